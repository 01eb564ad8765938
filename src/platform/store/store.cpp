#include "platform/store/store.h"

#include "platform/store/row_writer.h"

#include <sqlite3.h>

namespace semox {

Store::Store(const QString& path, const Catalogue& catalogue, Access access)
    : catalogue_(&catalogue), connection_(std::make_unique<Connection>(path, Connection::Open::Existing))
{
    // SQLite would take a file that has been cut to nothing for a new one.
    if (!Statement(*connection_, {"SELECT 1 FROM sqlite_schema WHERE name = '_fields'"}).next())
        connection_->fail(SQLITE_NOTADB);
    // FULL would not sync the folder once the journal is deleted at the commit: after a power cut the
    // journal could come back and take a reported save back with it.
    execute("PRAGMA synchronous = EXTRA");
    execute(QString("PRAGMA journal_mode = ") + journalMode());
    // Pages that outgrow the cache are written early, which locks readers out until the commit. A file
    // that is only read through is quicker with the small cache that SQLite starts with.
    if (access == Access::ReadWrite)
        execute("PRAGMA cache_size = -65536");
    // Opened for writing all the same, so that it can roll back what a killed program left.
    if (access == Access::ReadOnly)
        execute("PRAGMA query_only = ON");
}

Store::~Store() = default;

const char* Store::journalMode()
{
#ifdef _WIN32
    // Windows syncs no folder, so the journal is emptied and synced at the commit instead of deleted.
    return "TRUNCATE";
#else
    return "DELETE";
#endif
}

const QString& Store::path() const
{
    return connection_->path();
}

const Catalogue& Store::catalogue() const
{
    return *catalogue_;
}

void Store::whileLocked(std::function<void()> notify)
{
    connection_->whileLocked(std::move(notify));
}

void Store::withoutNotices(const std::function<void()>& work)
{
    connection_->withoutNotices(work);
}

void Store::whileReading(std::function<void()> pulse)
{
    connection_->whileReading(std::move(pulse));
}

bool Store::inTransaction() const
{
    return connection_->holdsLock();
}

Query Store::from(Name tableOrView)
{
    return {*this, catalogue_->view(tableOrView), std::nullopt};
}

Query Store::from(Name view, const Value& parameter)
{
    return {*this, catalogue_->view(view), parameter};
}

std::optional<Record> Store::find(Name table, Name keyField, const Value& code)
{
    return from(table).equal(keyField, code).orderBy({}).first();
}

Value Store::lookup(Name table, Name keyField, const Value& code, Name resultField)
{
    Query query = from(table);
    const auto row = query.equal(keyField, code).orderBy({}).columns({resultField.toString()}).first();
    return row ? row->at(0) : query.schema().at(0).empty();
}

qint64 Store::insert(Name table, const Record& record)
{
    return RowWriter(*this, catalogue_->view(table), record.schema()).insert(record);
}

qint64 Store::insert(Name table, const Assignments& values)
{
    return insert(table, blank(table).set(values));
}

void Store::insertAll(Name table, const Table& rows)
{
    RowWriter writer(*this, catalogue_->view(table), rows.schema());
    Transaction transaction(*this);
    for (const Record& row : rows)
        writer.insert(row);
    transaction.commit();
}

bool Store::update(Name table, qint64 id, const Assignments& values)
{
    return from(table).withId(id).update(values) > 0;
}

void Store::remove(Name table, qint64 id)
{
    from(table).withId(id).remove();
}

Table Store::select(const Schema& columns, const QString& sql, const std::vector<Value>& bound)
{
    Table rows(columns);
    for (Statement statement(*connection_, {sql, bound}); statement.next();)
        rows.adopt(statement.record(columns));
    return rows;
}

int Store::execute(const QString& sql, const std::vector<Value>& bound)
{
    return connection_->run({sql, bound});
}

Value storedValue(const Field& field, const Value& value)
{
    const Value held = field.conform(value);
    if (held.isDate())
        return held.text();
    if (held.isNumber() || held.isLogical())
        return held.number().scaled(field.decimals);
    return held;
}

Transaction::Transaction(Store& store) : connection_(store.connection())
{
    connection_.begin();
}

Transaction::~Transaction()
{
    if (open_)
        connection_.rollBack();
}

void Transaction::commit()
{
    if (open_)
        connection_.commit();
    open_ = false;
}

// A statement that has given a row and is not finished keeps the file's read lock.
Snapshot::Snapshot(Store& store)
    : reading_(std::make_unique<Statement>(store.connection(), Sql{"SELECT 1 FROM sqlite_schema"}))
{
    reading_->next();
}

Snapshot::~Snapshot() = default;

} // namespace semox
