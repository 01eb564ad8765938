// One record with its lists of lines, read, saved and deleted as a whole.
#pragma once

#include "platform/store/working_copy.h"

namespace semox {

struct DocumentShape {
    QString master;          // a view or table
    QString key = "tradeno"; // the master's main key, which is the parameter of the line views
    QStringList lists;       // line views
};

// A write of the save failed and all were taken back.
class SaveFailure : public StoreFailure {
public:
    SaveFailure(const QString& cause, QString resultCode, const QString& detail = {})
        : StoreFailure(cause, detail), resultCode_(std::move(resultCode))
    {
    }

    // Eleven characters, for the master and up to ten lists: "0" where the write failed, else "1".
    const QString& resultCode() const { return resultCode_; }

private:
    QString resultCode_;
};

// The main key of a new document is already on file.
class KeyTaken : public Refusal {
public:
    KeyTaken() : Refusal("W此編號已存在檔內") {}
};

class Document {
public:
    Document() = default;
    // A new document: an empty header and no lines.
    Document(const Catalogue& catalogue, DocumentShape shape);
    // The stored document of a row of the master, with its lines.
    Document(Store& store, DocumentShape shape, const Record& header);
    static std::optional<Document> find(Store& store, const DocumentShape& shape, const Value& key);

    const DocumentShape& shape() const { return shape_; }
    // Never stored; it stays so after save().
    bool isNew() const { return master_.fetched().empty(); }
    Record& header() { return master_[0]; }
    const Record& header() const { return master_[0]; }
    const Record& fetchedHeader() const { return master_.fetched().front(); } // not of a new document
    QString key() const { return header().text(shape_.key); }
    WorkingCopy& lines(int list = 0) { return lists_[list]; }
    const WorkingCopy& lines(int list = 0) const { return lists_[list]; }
    WorkingCopy& list(Name view);
    const WorkingCopy& list(Name view) const;

    // Takes back every change, without reading the file. Not of a new document.
    void revert();
    // Gives every line the header's key and writes the header and every list in one transaction, or as
    // part of the caller's. Throws KeyTaken when a new document's key is in the master's table already,
    // and SaveFailure. Afterwards the header has its id; read the document again to go on with it.
    void save(Store& store, Conflicts conflicts = Conflicts::LastWins);
    // Deletes the header and all lines stored under its key, likewise.
    void remove(Store& store) const;

private:
    DocumentShape shape_;
    WorkingCopy master_;
    std::vector<WorkingCopy> lists_;
};

} // namespace semox
