#include "platform/store/connection.h"

#include "platform/files/atomic_file.h"
#include "platform/store/statement.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <sqlite3.h>
#include <thread>

namespace semox {
namespace {

constexpr size_t mostIdleStatements = 500;
constexpr int pausesBetweenNotices = 500; // about three seconds
constexpr int rowsBetweenPulses = 250;

int onBusy(void*, int pausesSoFar)
{
    pauseBriefly();
    return pausesSoFar < pausesBetweenNotices;
}

int collateBig5(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    return big5::compareUtf8({static_cast<const char*>(left), static_cast<size_t>(leftSize)},
                             {static_cast<const char*>(right), static_cast<size_t>(rightSize)});
}

int primary(int code)
{
    return code & 0xff;
}

QString causeOf(int code, const QString& detail)
{
    switch (primary(code)) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return "資料檔或其資料夾為唯讀,無法寫入";
    case SQLITE_CANTOPEN:
        return "無法開啟或建立資料檔,請檢查資料夾是否存在、是否為唯讀";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "資料檔已損毀或不是本系統的資料檔,請由備份回存";
    case SQLITE_FULL:
        return "磁碟空間不足,請清出空間後再試";
    case SQLITE_IOERR:
        return "磁碟讀寫錯誤,請檢查磁碟空間及網路連線";
    case SQLITE_BUSY:
        return "其他工作站正在寫入,請稍後再試";
    case SQLITE_NOMEM:
        return "記憶體不足";
    }
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return "編號重複,此編號已存在檔內";
    // A table or a field that the program reads is not in the file: a backup that was not whole, or data
    // of another version.
    if (detail.startsWith("no such table") || detail.startsWith("no such column") ||
        detail.contains("has no column"))
        return "資料檔的結構不完整,請由完整的備份還原";
    return "無法執行資料指令,請通知系統管理人員";
}

} // namespace

StoreFailure storeFailure(const QString& path, const QString& cause, const QString& detail)
{
    const QString file = QDir::toNativeSeparators(path);
    return StoreFailure(cause, detail.isEmpty() ? file : file + ": " + detail);
}

StoreFailure rowDeleted(const Store& store, Name table, const QString& key)
{
    return storeFailure(store.path(),
                        store.catalogue().describe(table, key) + "已被其他工作站刪除,請放棄後重新查詢",
                        "row of " + table.toString() + " gone");
}

StoreFailure rowChanged(const Store& store, Name table, const QString& key)
{
    return storeFailure(store.path(),
                        store.catalogue().describe(table, key) + "已被其他工作站修改,請放棄後重新查詢再修改",
                        "row of " + table.toString() + " changed");
}

void pauseBriefly()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::system()->bounded(1, 12)));
}

void Connection::Closer::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

void Connection::Closer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Connection::Connection(const QString& path, Open open) : path_(path)
{
    const QFileInfo file(path);
    if (open == Open::Existing && !file.exists())
        throw storeFailure(path, "找不到資料檔");
    // A pipe would keep the reader waiting, and a device is no data file either.
    if (file.exists() && !isRegularFile(path))
        throw storeFailure(path, causeOf(SQLITE_NOTADB, {}));

    // SQLite counts every allocation under one lock for the whole process, on which threads that read at once
    // wait for each other: opening a file takes six times as long on each of three. Nothing here reads the
    // count. It can be switched off only before SQLite's first use.
    static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(uncounted);

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE |
                      (open == Open::OrCreate ? SQLITE_OPEN_CREATE : 0);
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(qUtf8Printable(file.absoluteFilePath()), &opened, flags, nullptr);
    handle_.reset(opened);
    if (code != SQLITE_OK)
        fail(code);

    sqlite3_busy_handler(opened, onBusy, nullptr);
    sqlite3_create_collation(opened, "big5", SQLITE_UTF8, nullptr, collateBig5);
    // Otherwise a quoted name that the file lacks would be taken for a text.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

Connection::~Connection() = default;

sqlite3_file* Connection::file() const
{
    sqlite3_file* file = nullptr;
    sqlite3_file_control(handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
    return file && file->pMethods ? file : nullptr;
}

void Connection::fail(int code) const
{
    const QString detail = QString::fromUtf8(sqlite3_errmsg(handle()));
    throw storeFailure(path_, causeOf(code, detail), QString("%1 (%2)").arg(detail).arg(code))
        .setHeldElsewhere(primary(code) == SQLITE_BUSY || primary(code) == SQLITE_LOCKED);
}

void Connection::withoutNotices(const std::function<void()>& work)
{
    const QScopedValueRollback guard(notifying_, true);
    work();
}

bool Connection::holdsLock() const
{
    return depth_ > 0 || sqlite3_txn_state(handle(), nullptr) != SQLITE_TXN_NONE;
}

int Connection::run(const Sql& sql)
{
    return Statement(*this, sql).run();
}

void Connection::begin()
{
    run({depth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT nested"});
    ++depth_;
}

void Connection::commit()
{
    run({depth_ == 1 ? "COMMIT" : "RELEASE nested"});
    --depth_;
}

void Connection::rollBack() noexcept
{
    const auto execute = [this](const char* sql) {
        return sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    --depth_;
    if (sqlite3_get_autocommit(handle()))
        return;
    if (depth_ == 0 || !execute("ROLLBACK TO nested; RELEASE nested"))
        execute("ROLLBACK");
}

Connection::Cache::node_type Connection::borrow(const QString& sql)
{
    checkUsable();
    if (Cache::node_type idle = idle_.extract(sql))
        return idle;
    Prepared prepared = prepare(sql);
    return idle_.extract(idle_.emplace(sql, std::move(prepared)));
}

void Connection::giveBack(Cache::node_type statement)
{
    if (idle_.size() >= mostIdleStatements)
        idle_.clear();
    idle_.insert(std::move(statement));
}

Connection::Prepared Connection::prepare(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    while (const int code = sqlite3_prepare_v2(handle(), text.constData(), -1, &statement, &rest))
        waitOrFail(code);

    Prepared prepared{{statement, {}}, std::vector<std::string>(sqlite3_bind_parameter_count(statement))};
    if (!statement || !QByteArray(rest).trimmed().isEmpty())
        throw storeFailure(path_, "一次只能執行一個資料指令");
    return prepared;
}

void Connection::checkUsable() const
{
    if (suspended_)
        throw storeFailure(path_, "正在回存資料,請稍後再試");
    // After a full disk SQLite may roll back by itself. What followed would be stored without what came
    // before.
    if (depth_ > 0 && sqlite3_get_autocommit(handle()))
        throw storeFailure(path_, "先前的寫入失敗,本次存檔已全部取消");
}

void Connection::countRow()
{
    if (!pulse_ || notifying_ || ++rowsSincePulse_ < rowsBetweenPulses)
        return;
    rowsSincePulse_ = 0;
    withoutNotices(pulse_);
}

void Connection::waitOrFail(int code)
{
    // A reader that wants to write cannot wait: the other writer is waiting for it.
    if (primary(code) != SQLITE_BUSY || sqlite3_txn_state(handle(), nullptr) == SQLITE_TXN_READ)
        fail(code);
    pauseBriefly();

    // The notice comes from here and not from SQLite's busy handler, where no query may run.
    if (notify_ && !notifying_ && !holdsLock()) {
        const QScopedValueRollback guard(notifying_, true);
        const auto notify = notify_;
        notify();
    }
}

} // namespace semox
