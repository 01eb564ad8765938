// The structure of the data as plain descriptions: tables with their fields and tags, and views.
#pragma once

#include "platform/values/field.h"

#include <QHash>

namespace semox {

// An index. Texts are indexed as stored, so any SQLite tool can check the file.
struct Tag {
    QString name;
    QStringList fields;
    bool unique = false;
};

struct TableDef {
    QString name;
    Schema fields;
    std::vector<Tag> tags;
    // Further plain indexes that only serve the speed of queries.
    std::vector<QStringList> indexes;
    // What its rows are, in the clerk's words ("收支傳票").
    QString caption;
    // Fields in the clerk's words, for a message that has to name one that no screen shows ("底薪").
    QHash<QString, QString> fieldCaptions;
};

// Columns taken from the first row of another table that has the same code; empty when none has.
struct Join {
    QString table;
    QString on; // the code's field in the view's table
    QStringList columns;
    QString key; // its field in the joined table, when the name differs
};

struct Condition {
    enum class Test { Equal, NotEqual, OneOf, AtOrAfter, StartsWith };

    QString field;
    Test test = Test::Equal;
    // Without values the test is against the view's parameter: the header's key in a line view, the
    // start key in a pick list.
    std::vector<Value> values;
};

struct ViewDef {
    QString name;
    QString table;
    QStringList columns; // none: every field of the table
    std::optional<Join> join;
    std::vector<Condition> filter;
    QStringList order;
    QStringList keys;
    bool writes = false;
    QStringList unwritten; // columns of the table that a save leaves alone
};

struct DatabaseDef {
    QString name;
    std::vector<TableDef> tables;
    std::vector<ViewDef> views;
};

class Catalogue {
public:
    Catalogue() = default;
    explicit Catalogue(std::vector<DatabaseDef> databases);

    const std::vector<DatabaseDef>& databases() const { return databases_; }
    bool has(Name tableOrView) const;
    // These throw Failure for an unknown name.
    const TableDef& table(Name name) const;
    // A table counts as a view too: all of it, in stored order, writable, without key fields.
    const ViewDef& view(Name tableOrView) const;
    const Schema& schema(Name tableOrView) const;
    // The data in the clerk's words, a view's being those of its table; empty for an unknown name.
    QString caption(Name tableOrView) const;
    // A field in the clerk's words; empty when the catalogue has none. Without a table, the first
    // caption that any table has for a field of that name.
    QString fieldCaption(Name tableOrView, const QString& field) const;
    QString fieldCaption(const QString& field) const;
    // One row in the clerk's words: with a key, the row that has it.
    QString describe(Name tableOrView, const QString& key = {}) const;

private:
    struct Source {
        ViewDef view;
        Schema schema;
    };

    const Source& source(Name tableOrView) const;

    std::vector<DatabaseDef> databases_;
    std::vector<TableDef> tables_;
    NameIndex tableNames_;
    std::vector<Source> sources_;
    NameIndex sourceNames_;
};

} // namespace semox
