// A connection to the shared data file. It holds no lock and no open statement between calls.
#pragma once

#include "platform/store/catalogue.h"
#include "platform/store/query.h"

namespace semox {

class Connection;
class Statement;

// The file could not be read or written. The message gives the cause in the clerk's words; the detail names
// the path.
class StoreFailure : public Failure {
public:
    using Failure::Failure;

    // Whether it failed only because another workstation held the file.
    bool heldElsewhere() const { return heldElsewhere_; }
    StoreFailure& setHeldElsewhere(bool held)
    {
        heldElsewhere_ = held;
        return *this;
    }

private:
    bool heldElsewhere_ = false;
};

class Store {
public:
    enum class Access { ReadWrite, ReadOnly };

    // How the connections to a data file keep its journal on this system. Every connection that shares a
    // file must use it: on Windows one that deletes the journal at its commit fails while another holds it.
    static const char* journalMode();

    // Opens an existing file. The catalogue must outlive the connection.
    Store(const QString& path, const Catalogue& catalogue, Access access = Access::ReadWrite);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& path() const;
    const Catalogue& catalogue() const;

    // A busy file is waited for without end. This is called every few seconds of such a wait, but
    // never inside a transaction and never within itself.
    void whileLocked(std::function<void()> notify);
    // For work during which no notice can be shown, such as painting.
    void withoutNotices(const std::function<void()>& work);
    // Called after every few hundred rows read, never within itself. It may read, but not write.
    void whileReading(std::function<void()> pulse);
    // Whether a lock is held: in a Transaction, a Snapshot or a visitor of rows.
    bool inTransaction() const;

    // The rows of a table, or of a view with its join, fixed filter and order.
    Query from(Name tableOrView);
    // The same with the view's parameter: a header's key or a picker's start key.
    Query from(Name view, const Value& parameter);

    // The first row with that code.
    std::optional<Record> find(Name table, Name keyField, const Value& code);
    // One field of that row, or the field's empty value.
    Value lookup(Name table, Name keyField, const Value& code, Name resultField);

    Record blank(Name tableOrView) const { return Record(catalogue().schema(tableOrView)); }
    // Fields go by name; those that the record lacks are stored empty. Returns the new row's id.
    qint64 insert(Name table, const Record& record);
    qint64 insert(Name table, const Assignments& values);
    // All or none.
    void insertAll(Name table, const Table& rows);
    // False when the row is gone.
    bool update(Name table, qint64 id, const Assignments& values);
    void remove(Name table, qint64 id);

    // For what Query cannot say. Every value is bound, in its stored form (storedValue); the result's
    // columns are read by the given fields. Order texts with COLLATE big5.
    Table select(const Schema& columns, const QString& sql, const std::vector<Value>& bound = {});
    // Returns the number of rows changed.
    int execute(const QString& sql, const std::vector<Value>& bound = {});

    // For this folder's own use.
    Connection& connection() { return *connection_; }

private:
    const Catalogue* catalogue_;
    std::unique_ptr<Connection> connection_;
};

// A value as the file holds it in that field: a number is a whole number of its smallest unit.
Value storedValue(const Field& field, const Value& value);

// Everything written until commit() is stored together or not at all. One inside another is a
// savepoint. No dialog may show while one is open.
class Transaction {
public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

// Several reads that must see one state of the data. To write as well, use a Transaction instead.
class Snapshot {
public:
    explicit Snapshot(Store& store);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    std::unique_ptr<Statement> reading_;
};

} // namespace semox
