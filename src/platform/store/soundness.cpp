#include "platform/store/soundness.h"

#include "platform/files/paths.h"
#include "platform/store/connection.h"
#include "platform/store/statement.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace semox {
namespace {

// Below this the other connections' opening costs more than the threads save.
constexpr qint64 apartFrom = 16 << 20;
// The look at the pages of the largest table, which no thread can share, takes about a sixth of the check's
// time: on the large sample six threads take the check from about 500 to 400 ms on Linux, where the copy
// beside it takes 300. Under Wine more than four gain nothing, and lose nothing either.
constexpr int mostThreads = 6;
// Of a table's rows, as many as take about as long to read as the look at the pages of the largest table.
constexpr qint64 rowsAtATime = 150'000;
// Each time a workstation's save may land while the check is under way.
constexpr int attempts = 3;

// Where the file's header keeps what the accounting of its pages needs.
constexpr qint64 changeCounterAt = 24;
constexpr qint64 firstFreeTrunkAt = 32;
constexpr qint64 freePagesAt = 36;
// The page that holds SQLite's lock bytes belongs to nothing.
constexpr qint64 lockByte = 0x40000000;

QStringList findings(Store& store, const QString& check)
{
    QStringList problems;
    try {
        for (Statement statement(store.connection(), {check}); statement.next();)
            problems << statement.text(0);
    } catch (const StoreFailure& failure) {
        problems << failure.message();
    }
    return problems == QStringList{"ok"} ? QStringList() : problems;
}

qint64 pragma(Store& store, const char* name)
{
    Statement statement(store.connection(), {QString("PRAGMA ") + name});
    return statement.next() ? statement.integer(0) : 0;
}

// The check reads every page once, one at a time, and on Windows each read costs more than the check of the
// page: through a map of the file it costs no call at all, and the check takes a third of the time. The map
// lasts only as long as the check, since while a file is mapped Windows lets nobody shorten it. A file on a
// share is read as usual: a mapped page that cannot be read is no error that SQLite could report but ends
// the program.
class MappedWhileChecked {
public:
    explicit MappedWhileChecked(Store& store) : store_(store), mapped_(isOnFixedDisk(store.path()))
    {
        if (mapped_)
            store.execute("PRAGMA mmap_size = " + QString::number(QFileInfo(store.path()).size()));
    }
    ~MappedWhileChecked()
    {
        if (mapped_)
            sqlite3_exec(store_.connection().handle(), "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
    }
    MappedWhileChecked(const MappedWhileChecked&) = delete;
    MappedWhileChecked& operator=(const MappedWhileChecked&) = delete;

private:
    Store& store_;
    bool mapped_;
};

// Bytes of the file as the connection's read lock keeps it.
QByteArray bytesOf(Connection& connection, qint64 at, int length)
{
    QByteArray bytes(length, '\0');
    sqlite3_file* file = connection.file();
    if (!file)
        connection.fail(SQLITE_CANTOPEN);
    if (const int code = file->pMethods->xRead(file, bytes.data(), length, at); code != SQLITE_OK)
        connection.fail(code);
    return bytes;
}

quint32 numberAt(const QByteArray& bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Which save last wrote the file: every save moves the counter on.
quint32 changeCounter(Connection& connection)
{
    return numberAt(bytesOf(connection, changeCounterAt, 4), 0);
}

// An index as the agreement with its table is counted: its columns, and for an index of only some rows, the
// condition that picks them.
struct IndexOfTable {
    QString name;
    QStringList columns;
    QString only;
};

struct TableToCheck {
    QString name;
    double rows = 0; // its highest row id, a guess at its size that costs next to nothing
    int columns = 0;
    std::vector<IndexOfTable> indexes;
    // Whether its indexes can be compared with it here; if not, SQLite's whole check of it does so.
    bool comparable = true;
};

// The condition of an index of only some rows, as this program's builder writes it; nothing when the index
// was made otherwise, whose condition is then left to SQLite's own check.
std::optional<QString> conditionOf(const QString& table, const IndexOfTable& index, const QString& sql)
{
    for (const char* kind : {"CREATE INDEX ", "CREATE UNIQUE INDEX "}) {
        const QString made = kind + quotedName(index.name) + " ON " + quotedName(table) + " (" +
                             quotedNames(index.columns) + ") WHERE ";
        if (sql.startsWith(made) && sql.size() > made.size())
            return sql.mid(made.size());
    }
    return std::nullopt;
}

TableToCheck describe(Store& store, const QString& name, int columns, bool hasIndexes)
{
    TableToCheck table{name, 0, columns};
    Statement rows(store.connection(), {"SELECT max(rowid) FROM " + quotedName(name)});
    table.rows = rows.next() ? double(rows.integer(0)) : 0;
    if (!hasIndexes)
        return table;
    Statement listed(store.connection(),
                     {"SELECT l.name, l.partial, coalesce(s.sql, '') FROM pragma_index_list(?) l LEFT JOIN "
                      "sqlite_schema s ON s.type = 'index' AND s.name = l.name ORDER BY l.name",
                      {Value(name)}});
    while (listed.next()) {
        IndexOfTable index{listed.text(0)};
        Statement key(
            store.connection(),
            {"SELECT cid, name FROM pragma_index_xinfo(?) WHERE key ORDER BY seqno", {Value(index.name)}});
        while (key.next()) {
            // A column of an expression, or the row id itself, is left to SQLite.
            if (key.integer(0) < 0)
                table.comparable = false;
            index.columns << key.text(1);
        }
        if (listed.integer(1) != 0) {
            const std::optional<QString> only = conditionOf(name, index, listed.text(2));
            table.comparable = table.comparable && only.has_value();
            index.only = only.value_or(QString());
        }
        table.indexes.push_back(index);
    }
    return table;
}

// The tables, each with its indexes. Their own rows and those of their indexes are what the check reads.
std::vector<TableToCheck> tablesToCheck(Store& store)
{
    std::vector<std::tuple<QString, int, bool>> names;
    Statement listed(store.connection(),
                     {"SELECT name, (SELECT count(*) FROM pragma_table_info(m.name)), EXISTS (SELECT 1 FROM "
                      "sqlite_schema i WHERE i.type = 'index' AND i.tbl_name = m.name) FROM sqlite_schema m "
                      "WHERE m.type = 'table' AND m.rootpage > 0"});
    while (listed.next())
        names.emplace_back(listed.text(0), int(listed.integer(1)), listed.integer(2) != 0);
    std::vector<TableToCheck> tables;
    for (const auto& [name, columns, hasIndexes] : names)
        tables.push_back(describe(store, name, columns, hasIndexes));
    return tables;
}

// One part of the check, which any thread can take: the pages of a table and of its indexes; its rows as its
// indexes should hold them; what one index holds; or SQLite's whole check of a table, which also compares.
struct Piece {
    enum class Kind { Pages, Rows, Entries, Whole };
    Kind kind;
    const TableToCheck* table;
    const IndexOfTable* index = nullptr;
    double weight = 0;
    // Of the rows, those whose ids lie from the first to the second.
    std::pair<qint64, qint64> ids{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
};

// Largest first by the guess of what each costs, so that no thread is left with a large piece at the end.
std::vector<Piece> piecesLargestFirst(const std::vector<TableToCheck>& tables)
{
    std::vector<Piece> pieces;
    for (const TableToCheck& table : tables) {
        const double indexes = double(table.indexes.size());
        if (!table.comparable) {
            pieces.push_back(
                {Piece::Kind::Whole, &table, nullptr, table.rows * (table.columns + 20 * indexes)});
            continue;
        }
        pieces.push_back({Piece::Kind::Pages, &table, nullptr, table.rows * (table.columns + 4 * indexes)});
        if (table.indexes.empty())
            continue;
        double held = 1;
        for (const IndexOfTable& index : table.indexes) {
            held += double(index.columns.size()) + 1;
            pieces.push_back(
                {Piece::Kind::Entries, &table, &index, table.rows * 3 * (index.columns.size() + 2)});
        }
        // A large table's rows are read in parts, so that reading them takes no longer than the look at its
        // pages, which cannot be shared out.
        const qint64 parts = std::max<qint64>(1, qint64(table.rows) / rowsAtATime);
        const qint64 each = qint64(table.rows) / parts + 1;
        for (qint64 part = 0; part < parts; ++part) {
            Piece rows{Piece::Kind::Rows, &table, nullptr, table.rows * 2 * held / double(parts)};
            if (part > 0)
                rows.ids.first = part * each;
            if (part < parts - 1)
                rows.ids.second = (part + 1) * each - 1;
            pieces.push_back(rows);
        }
    }
    std::ranges::stable_sort(pieces, std::ranges::greater(), &Piece::weight);
    // The table of the tables, with which SQLite also checks the list of free pages, goes first.
    std::ranges::stable_partition(pieces,
                                  [](const Piece& piece) { return piece.table->name == "sqlite_schema"; });
    return pieces;
}

// What a check of single tables leaves out: that every page belongs to exactly one table or index or lies
// in the list of free pages.
bool pagesAccountedFor(Store& store)
{
    const qint64 pageSize = pragma(store, "page_size");
    const qint64 pages = pragma(store, "page_count");
    if (pageSize <= 0 || pages <= 0)
        return false;
    std::vector<bool> used(size_t(pages) + 1);
    qint64 counted = 0;
    const auto use = [&](qint64 page) {
        if (page < 1 || page > pages || used[size_t(page)])
            return false;
        used[size_t(page)] = true;
        ++counted;
        return true;
    };
    if (const qint64 lockPage = lockByte / pageSize + 1; lockPage <= pages)
        use(lockPage);

    for (Statement tree(store.connection(), {"SELECT pageno FROM dbstat"}); tree.next();)
        if (!use(tree.integer(0)))
            return false;

    const QByteArray header = bytesOf(store.connection(), 0, 100);
    const qint64 free = numberAt(header, freePagesAt);
    qint64 found = 0;
    for (qint64 trunk = numberAt(header, firstFreeTrunkAt); trunk != 0;) {
        if (!use(trunk))
            return false;
        ++found;
        const QByteArray page = bytesOf(store.connection(), (trunk - 1) * pageSize, int(pageSize));
        const qint64 leaves = numberAt(page, 4);
        if (leaves > pageSize / 4 - 2)
            return false;
        for (qint64 leaf = 0; leaf < leaves; ++leaf)
            if (!use(numberAt(page, 8 + 4 * leaf)))
                return false;
        found += leaves;
        trunk = numberAt(page, 0);
    }
    return found == free && counted == pages;
}

// Pointer-map pages would need an accounting of their own.
bool canAccountForPages(Store& store)
{
    return sqlite3_compileoption_used("ENABLE_DBSTAT_VTAB") && pragma(store, "auto_vacuum") == 0;
}

// What an index holds beside what its table says that it should hold, each added up into a sum that no order
// of the rows changes: equal sums and counts mean the same entries. Damage that changed a row's key in the
// table, or the row that an entry names, shows here, where a look at the pages alone finds every page well
// formed.
class Tally {
public:
    void add(const IndexOfTable& index, bool ofTheTable, quint64 sum, qint64 count)
    {
        const std::scoped_lock lock(mutex_);
        Sums& sums = (ofTheTable ? table_ : index_)[&index];
        sums.sum += sum;
        sums.count += count;
    }
    bool agrees() const
    {
        const std::scoped_lock lock(mutex_);
        return table_ == index_;
    }

private:
    struct Sums {
        quint64 sum = 0;
        qint64 count = 0;
        friend bool operator==(const Sums&, const Sums&) = default;
    };
    mutable std::mutex mutex_;
    std::map<const IndexOfTable*, Sums> table_, index_;
};

// Well-mixed numbers: one for each value, made of its type and stored form, and one for each entry, made of
// its values' in order.
quint64 mixed(quint64 state, quint64 word)
{
    quint64 x = (state ^ word) + 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

quint64 valueHash(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    quint64 hash = mixed(0x6a09e667f3bcc908ULL, quint64(type));
    if (type == SQLITE_INTEGER)
        return mixed(hash, quint64(sqlite3_value_int64(value)));
    if (type == SQLITE_FLOAT) {
        const double real = sqlite3_value_double(value);
        quint64 bits = 0;
        std::memcpy(&bits, &real, sizeof bits);
        return mixed(hash, bits);
    }
    if (type == SQLITE_NULL)
        return hash;
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(value));
    const int length = sqlite3_value_bytes(value);
    hash = mixed(hash, quint64(length));
    for (int at = 0; at < length; at += 8) {
        quint64 chunk = 0;
        std::memcpy(&chunk, bytes + at, size_t(std::min(8, length - at)));
        hash = mixed(hash, chunk);
    }
    return hash;
}

// The sum of the entries that a statement reads, and their count, as one SQL function adds them up within
// the statement, which spares handing back each row: the same function reads an index and its table.
struct EntrySums {
    quint64 sum = 0;
    qint64 count = 0;
};

void addEntry(sqlite3_context* context, int count, sqlite3_value** values)
{
    auto* sums = static_cast<EntrySums*>(sqlite3_aggregate_context(context, sizeof(EntrySums)));
    if (!sums) {
        sqlite3_result_error_nomem(context);
        return;
    }
    quint64 hash = 0xbb67ae8584caa73bULL;
    for (int value = 0; value < count; ++value)
        hash = mixed(hash, valueHash(values[value]));
    sums->sum += hash;
    ++sums->count;
}

void giveSums(sqlite3_context* context)
{
    const auto* sums = static_cast<EntrySums*>(sqlite3_aggregate_context(context, 0));
    const EntrySums none;
    sqlite3_result_blob(context, sums ? sums : &none, sizeof(EntrySums), SQLITE_TRANSIENT);
}

constexpr const char* entrySums = "semox_entry_sums";

void letAddEntries(Store& store)
{
    sqlite3_create_function_v2(store.connection().handle(), entrySums, -1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr, nullptr,
                               addEntry, giveSums, nullptr);
}

QString sumOf(const IndexOfTable& index)
{
    return QString(entrySums) + "(" + quotedNames(index.columns) + (index.columns.isEmpty() ? "" : ", ") +
           "rowid)";
}

// What a statement of the check's own finds in each of its columns; nothing when SQLite cannot read it all,
// which is damage.
std::optional<std::vector<EntrySums>> sumsFound(Store& store, const QString& sql, int columns)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    std::optional<std::vector<EntrySums>> found;
    if (sqlite3_prepare_v2(store.connection().handle(), text.constData(), int(text.size()), &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        found.emplace();
        for (int column = 0; column < columns; ++column) {
            EntrySums sums;
            if (sqlite3_column_bytes(statement, column) == int(sizeof sums))
                std::memcpy(&sums, sqlite3_column_blob(statement, column), sizeof sums);
            found->push_back(sums);
        }
        if (sqlite3_step(statement) != SQLITE_DONE)
            found.reset();
    }
    sqlite3_finalize(statement);
    return found;
}

// The rows of the table, as each of its indexes should hold them. False when the rows cannot be read.
bool tallyRows(Store& store, const TableToCheck& table, std::pair<qint64, qint64> ids, Tally& tally)
{
    QStringList sums;
    for (const IndexOfTable& index : table.indexes)
        sums << sumOf(index) + (index.only.isEmpty() ? "" : " FILTER (WHERE " + index.only + ")");
    const auto found = sumsFound(store,
                                 QString("SELECT %1 FROM %2 NOT INDEXED WHERE rowid BETWEEN %3 AND %4")
                                     .arg(sums.join(", "), quotedName(table.name))
                                     .arg(ids.first)
                                     .arg(ids.second),
                                 int(sums.size()));
    if (!found)
        return false;
    for (size_t index = 0; index < found->size(); ++index)
        tally.add(table.indexes[index], true, (*found)[index].sum, (*found)[index].count);
    return true;
}

// What one index holds, read from the index alone.
bool tallyEntries(Store& store, const TableToCheck& table, const IndexOfTable& index, Tally& tally)
{
    const auto found =
        sumsFound(store,
                  "SELECT " + sumOf(index) + " FROM " + quotedName(table.name) + " INDEXED BY " +
                      quotedName(index.name) + (index.only.isEmpty() ? "" : " WHERE " + index.only),
                  1);
    if (!found)
        return false;
    tally.add(index, false, found->front().sum, found->front().count);
    return true;
}

bool isPieceSound(Store& store, const Piece& piece, Tally& tally)
{
    const QString table = quotedName(piece.table->name);
    switch (piece.kind) {
    case Piece::Kind::Pages:
        return findings(store, "PRAGMA quick_check(" + table + ")").isEmpty();
    case Piece::Kind::Whole:
        return findings(store, "PRAGMA integrity_check(" + table + ")").isEmpty();
    case Piece::Kind::Rows:
        return tallyRows(store, *piece.table, piece.ids, tally);
    case Piece::Kind::Entries:
        return tallyEntries(store, *piece.table, *piece.index, tally);
    }
    return false;
}

// The pieces that are left to check, taken by whichever thread is free.
class Queue {
public:
    explicit Queue(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}

    const Piece* next()
    {
        const std::scoped_lock lock(mutex_);
        return taken_ == pieces_.size() ? nullptr : &pieces_[taken_++];
    }
    void drop()
    {
        const std::scoped_lock lock(mutex_);
        taken_ = pieces_.size();
    }

    // One connection at a time: opening reads the file's whole structure into many small pieces of memory,
    // which Windows hands out to one thread at a time, so that three threads opening at once each take as
    // long as the three in turn, and the one that takes the largest piece starts last. No lock of the file
    // is held while waiting here.
    std::unique_ptr<Store> openInTurn(const QString& path, const Catalogue& catalogue)
    {
        const std::scoped_lock turn(opening_);
        return std::make_unique<Store>(path, catalogue, Store::Access::ReadOnly);
    }

private:
    std::mutex mutex_;
    std::mutex opening_;
    std::vector<Piece> pieces_;
    size_t taken_ = 0;
};

// Checks pieces until none is left, on a connection of its own under its own read lock, and says which save
// it saw.
quint32 checkPieces(const QString& path, Queue& queue, Tally& tally, std::atomic<bool>& damaged)
{
    const Catalogue none;
    const std::unique_ptr<Store> store = queue.openInTurn(path, none);
    letAddEntries(*store);
    const MappedWhileChecked mapped(*store);
    const Snapshot reading(*store);
    const quint32 counter = changeCounter(store->connection());
    while (const Piece* piece = queue.next()) {
        if (!isPieceSound(*store, *piece, tally)) {
            damaged = true;
            queue.drop();
        }
    }
    return counter;
}

int threadsToUse()
{
    return std::min(mostThreads, int(std::thread::hardware_concurrency()) - 1);
}

} // namespace

// SQLite's own check of the whole file leaves out the list of free pages and whether every page is used once
// when the file holds views, as each data file does: so the check is taken apart even where one thread does
// all of it.
bool isSound(Store& store)
{
    const int threads = QFileInfo(store.path()).size() >= apartFrom ? std::max(1, threadsToUse()) : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (const std::optional<bool> sound = isSoundTableByTable(store, threads))
            return *sound;
    const MappedWhileChecked mapped(store);
    return findings(store, "PRAGMA integrity_check").isEmpty();
}

// The check is bound by the processor: on a large file it takes longer than copying the file. SQLite looks at
// the pages of a table at a time, with its indexes, and then leaves out only whether every page is used once,
// which is counted here from SQLite's own list of the pages of each table and index, beside the tables'
// checks. SQLite's whole check also compares each index with its table, by seeking each row in each index,
// which takes four times as long as the look at the pages and cannot be shared out within a table; here each
// index and each table is read once in its own order, which any thread can do, and the two are compared by
// their sums. Each thread reads under a read lock of its own, and none may wait for another while it holds
// its lock: a workstation's save may be waiting for that lock while the other waits for the save. So each
// says which save it saw, and if they differ, the caller looks again.
std::optional<bool> isSoundTableByTable(Store& store, int threads)
{
    if (!canAccountForPages(store))
        return std::nullopt;
    const MappedWhileChecked mapped(store);
    std::optional<Snapshot> reading;
    quint32 counter = 0;
    std::vector<TableToCheck> tables{{"sqlite_schema"}};
    try {
        reading.emplace(store);
        counter = changeCounter(store.connection());
        std::ranges::move(tablesToCheck(store), std::back_inserter(tables));
    } catch (const StoreFailure&) {
        return false;
    }

    Queue queue(piecesLargestFirst(tables));
    Tally tally;
    std::atomic<bool> damaged = false;
    std::vector<std::future<quint32>> checks;
    for (int thread = 0; thread < threads; ++thread)
        checks.push_back(std::async(std::launch::async, checkPieces, store.path(), std::ref(queue),
                                    std::ref(tally), std::ref(damaged)));
    bool accounted = false;
    try {
        accounted = pagesAccountedFor(store);
    } catch (const StoreFailure&) {
    }
    if (!accounted)
        queue.drop();
    reading.reset();

    bool sameSave = true;
    std::exception_ptr failed;
    for (auto& check : checks) {
        try {
            sameSave = check.get() == counter && sameSave;
        } catch (...) {
            failed = std::current_exception();
        }
    }
    if (damaged || !accounted)
        return false;
    if (failed)
        std::rethrow_exception(failed);
    if (!sameSave)
        return std::nullopt;
    return tally.agrees();
}

// SQLite's own check of the whole file leaves out the same as its quick look, and is taken whole all the
// same, since it also compares each index with its table; what it leaves out is looked at beside it.
QStringList integrityCheck(Store& store, const QString& table)
{
    if (!table.isEmpty())
        return findings(store, "PRAGMA integrity_check(" + quotedName(table) + ")");
    const Snapshot reading(store);
    QStringList problems =
        findings(store, "PRAGMA integrity_check") + findings(store, "PRAGMA integrity_check(sqlite_schema)");
    problems.removeDuplicates();
    if (problems.isEmpty() && canAccountForPages(store)) {
        try {
            if (!pagesAccountedFor(store))
                problems << "資料頁的配置不一致:有的頁同時屬於兩處,或不屬於任何一處";
        } catch (const StoreFailure& failure) {
            problems << failure.message();
        }
    }
    return problems;
}

} // namespace semox
