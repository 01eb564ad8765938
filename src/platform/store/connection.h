// SQLite's handle as the rest of this folder uses it: failures become messages, a busy file is waited for,
// and prepared statements are kept for their next use.
#pragma once

#include "platform/store/sql.h"
#include "platform/store/store.h"

#include <unordered_map>

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

namespace semox {

// The cause is for the clerk; the path and the library's own words go to the detail.
StoreFailure storeFailure(const QString& path, const QString& cause, const QString& detail = {});
// Another workstation has deleted or changed the row that a save would write. The key, if any, names it.
StoreFailure rowDeleted(const Store& store, Name table, const QString& key = {});
StoreFailure rowChanged(const Store& store, Name table, const QString& key = {});
// A few milliseconds, never the same, so that workstations that wait for each other fall out of step.
void pauseBriefly();

class Connection {
public:
    enum class Open { Existing, OrCreate };

    Connection(const QString& path, Open open);
    ~Connection();

    sqlite3* handle() const { return handle_.get(); }
    // The data file as the system holds it open, for reading its bytes and taking its locks directly;
    // null if it is not open.
    sqlite3_file* file() const;
    const QString& path() const { return path_; }
    [[noreturn]] void fail(int code) const;

    void whileLocked(std::function<void()> notify) { notify_ = std::move(notify); }
    void withoutNotices(const std::function<void()>& work);
    void whileReading(std::function<void()> pulse) { pulse_ = std::move(pulse); }
    bool holdsLock() const;
    // While the file's pages are being replaced, every statement is refused.
    void setSuspended(bool suspended) { suspended_ = suspended; }

    int run(const Sql& sql); // the number of rows changed

    // These nest.
    void begin();
    void commit();
    void rollBack() noexcept;

private:
    friend class Statement;

    struct Closer {
        void operator()(sqlite3* handle) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    struct Prepared {
        std::unique_ptr<sqlite3_stmt, Closer> statement;
        std::vector<std::string> texts; // what the bound texts point to
    };
    using Cache = std::unordered_multimap<QString, Prepared>;

    // A statement in use is out of the cache, so the same SQL can run within itself.
    Cache::node_type borrow(const QString& sql);
    void giveBack(Cache::node_type statement);
    Prepared prepare(const QString& sql);
    void checkUsable() const;
    // Returns when the call that gave this code should be tried again; otherwise throws.
    void waitOrFail(int code);
    void countRow();

    QString path_;
    std::unique_ptr<sqlite3, Closer> handle_;
    Cache idle_;
    std::function<void()> notify_;
    std::function<void()> pulse_;
    int rowsSincePulse_ = 0;
    int depth_ = 0;
    bool notifying_ = false;
    bool suspended_ = false;
};

} // namespace semox
