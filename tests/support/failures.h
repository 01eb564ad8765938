// What an action fails with.
#pragma once

#include "platform/store/store.h"

#include <functional>

namespace semox {

// The message of the Failure that the action throws.
inline std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no failure";
}

// What the log keeps of the Failure that the action throws.
inline std::string detailOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure.detail().toStdString();
    }
    return "no failure";
}

// Every write of a table fails, as on a share that has gone away, until mend() or the end of the scope.
class FailingWrites {
public:
    FailingWrites(Store& store, const QString& table) : store_(store), name_("failing_" + table)
    {
        for (const char* write : {"INSERT", "UPDATE", "DELETE"})
            store_.execute(
                QString("CREATE TRIGGER %1_%2 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, '無法寫入'); END")
                    .arg(name_, write, table));
    }
    ~FailingWrites() { mend(); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    void mend()
    {
        for (const char* write : {"INSERT", "UPDATE", "DELETE"})
            store_.execute(QString("DROP TRIGGER IF EXISTS %1_%2").arg(name_, write));
    }

private:
    Store& store_;
    QString name_;
};

} // namespace semox
