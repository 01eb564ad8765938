// Keeps the data file in order. All of this needs every other workstation out, and throws InUse otherwise.
#pragma once

#include "platform/store/presence.h"
#include "runtime/session.h"

namespace semox::database {

class InUse : public Refusal {
public:
    // The three databases share one file, so the first is named.
    InUse() : Refusal("W資料庫:SA使用中,請離線後,確認無使用者正在使用") {}
};

// While it lives no other workstation is running and none can start.
class SoleUse {
public:
    explicit SoleUse(Session& session);

private:
    PresenceLock::Exclusive lock_;
};

// How long work tells of itself.
struct Watcher {
    std::function<void(const QString&)> status = [](const QString&) {};
    // After each of the listed tables.
    std::function<void(int done, int tables)> tableDone = [](int, int) {};
    // Often, so that windows can be painted. The session's store cannot be used meanwhile.
    std::function<void()> pulse = [] {};
};

// The tables of SA, OI and SE, alphabetical within each.
QStringList listedTables(const Catalogue& catalogue);

// Packs the file and rebuilds the indexes of every table.
void packAndReindex(Session& session, const Watcher& watcher = {});
// ZAP: all tables or none.
void emptyAllTables(Session& session);

} // namespace semox::database
