#include "platform/store/soundness.h"

#include "platform/files/paths.h"
#include "platform/store/connection.h"
#include "platform/store/statement.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace semox {
namespace {

// Below this the other connections' opening costs more than the threads save.
constexpr qint64 apartFrom = 16 << 20;
// A few threads suffice: the largest table, which no thread can share, takes about half of the time.
constexpr int mostThreads = 3;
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

// The tables, the largest first by a guess that costs next to nothing, so that no thread is left with a
// large table at the end. Their own rows and those of their indexes are what the check reads.
QStringList tablesLargestFirst(Store& store)
{
    std::vector<std::pair<double, QString>> tables;
    Statement listed(store.connection(),
                     {"SELECT name, (SELECT count(*) FROM pragma_table_info(m.name)), (SELECT count(*) FROM "
                      "sqlite_schema i WHERE i.type = 'index' AND i.tbl_name = m.name) FROM sqlite_schema m "
                      "WHERE m.type = 'table' AND m.rootpage > 0"});
    while (listed.next())
        tables.emplace_back(listed.integer(1) + 4.0 * listed.integer(2), listed.text(0));
    for (auto& [weight, name] : tables) {
        Statement rows(store.connection(), {"SELECT max(rowid) FROM " + quotedName(name)});
        weight *= rows.next() ? double(rows.integer(0)) : 0;
    }
    std::ranges::stable_sort(tables, std::ranges::greater(), &std::pair<double, QString>::first);
    // The table of the tables, with which SQLite also checks the list of free pages.
    QStringList names{"sqlite_schema"};
    for (const auto& table : tables)
        names << table.second;
    return names;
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

// The tables that are left to check, taken by whichever thread is free.
class Queue {
public:
    explicit Queue(QStringList tables) : tables_(std::move(tables)) {}

    std::optional<QString> next()
    {
        const std::scoped_lock lock(mutex_);
        if (taken_ == tables_.size())
            return std::nullopt;
        return tables_[taken_++];
    }
    void drop()
    {
        const std::scoped_lock lock(mutex_);
        taken_ = tables_.size();
    }

    // One connection at a time: opening reads the file's whole structure into many small pieces of memory,
    // which Windows hands out to one thread at a time, so that three threads opening at once each take as
    // long as the three in turn, and the one that takes the largest table starts last. No lock of the file
    // is held while waiting here.
    std::unique_ptr<Store> openInTurn(const QString& path, const Catalogue& catalogue)
    {
        const std::scoped_lock turn(opening_);
        return std::make_unique<Store>(path, catalogue, Store::Access::ReadOnly);
    }

private:
    std::mutex mutex_;
    std::mutex opening_;
    QStringList tables_;
    qsizetype taken_ = 0;
};

// Checks tables until none is left, on a connection of its own under its own read lock, and says which save
// it saw.
quint32 checkTables(const QString& path, Queue& queue, std::atomic<bool>& damaged)
{
    const Catalogue none;
    const std::unique_ptr<Store> store = queue.openInTurn(path, none);
    const MappedWhileChecked mapped(*store);
    const Snapshot reading(*store);
    const quint32 counter = changeCounter(store->connection());
    while (const std::optional<QString> table = queue.next()) {
        if (!findings(*store, "PRAGMA quick_check(" + quotedName(*table) + ")").isEmpty()) {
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
    return findings(store, "PRAGMA quick_check").isEmpty();
}

// The check is bound by the processor: on a large file it takes longer than copying the file. SQLite checks
// a table at a time as well, with its indexes, and then leaves out only whether every page is used once,
// which is counted here from SQLite's own list of the pages of each table and index, beside the tables'
// checks. Each thread reads under a read lock of its own, and none may wait for another while it holds its
// lock: a workstation's save may be waiting for that lock while the other waits for the save. So each says
// which save it saw, and if they differ, the caller looks again.
std::optional<bool> isSoundTableByTable(Store& store, int threads)
{
    if (!canAccountForPages(store))
        return std::nullopt;
    const MappedWhileChecked mapped(store);
    std::optional<Snapshot> reading;
    quint32 counter = 0;
    QStringList tables;
    try {
        reading.emplace(store);
        counter = changeCounter(store.connection());
        tables = tablesLargestFirst(store);
    } catch (const StoreFailure&) {
        return false;
    }

    Queue queue(tables);
    std::atomic<bool> damaged = false;
    std::vector<std::future<quint32>> checks;
    for (int thread = 0; thread < threads; ++thread)
        checks.push_back(
            std::async(std::launch::async, checkTables, store.path(), std::ref(queue), std::ref(damaged)));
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
    return true;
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
