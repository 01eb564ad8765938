// The helpers for data that lies on a database server.

#include "runtime/library/library.h"
#include "runtime/library/server.h"
#include "runtime/session.h"
#include "runtime/ui/messages.h"

#include <QEventLoop>
#include <QTimer>

namespace semox::library {
namespace {

using namespace std::chrono_literals;

// The pause between two tries, in which the user can do nothing but give up with Tab.
class Pause : public QEventLoop {
public:
    bool endsWithoutTab()
    {
        msgbox("C資料庫伺服器沒有回應,正在重試(按 Tab 鍵中止)");
        qApp->installEventFilter(this);
        QTimer::singleShot(200ms, this, &QEventLoop::quit);
        const bool tab = exec();
        clearStatus();
        return !tab;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
            exit(1);
        return event->isInputEvent() || event->type() == QEvent::Shortcut;
    }
};

Value getsqlname(const Values& keys, const QString& table, const QString& field)
{
    for (int tries = 1;; ++tries) {
        try {
            const server::Result result = server::select(table, field, keys);
            const Value value = (result.rows.empty() ? result.blank : result.rows.front()).begin()->second;
            return value.isText() && value.isEmpty() ? " " : value;
        } catch (const server::ServerFailure&) {
            if (!server::isConnected() || tries == session().flags().serverReadTries() ||
                !Pause().endsWithoutTab())
                throw;
        }
    }
}

int withTries(bool (*attempt)())
{
    constexpr int usualTries = 20;
    const int stated = session().flags().serverTransactionTries();
    for (int left = stated > 0 ? stated : usualTries; left > 0; --left)
        if (attempt())
            return 1;
    return -1;
}

bool sqlrun(Script& script, const QString& sql, const QString& cursor, const QJSValue& parameters)
{
    std::vector<Value> bound;
    for (const QJSValue& parameter : Script::toList(parameters))
        bound.push_back(Script::toValue(parameter));
    try {
        const server::Result result = server::run(sql, bound);
        if (!cursor.isEmpty())
            script.set(cursor, result.rows);
        return true;
    } catch (const server::ServerFailure&) {
        refuseWhileLocked();
        msgbox("W通道無法建立,請重新進入");
        return false;
    }
}

} // namespace

void addRemote(Script& script)
{
    script.globalObject().property("_xconnectionid", [] { return server::isConnected() ? 1 : 0; });
    // The program keeps no passwords, so a server that wants one must be given it.
    script.define("getcnt", [](QString host, QString database, QString password) {
        return server::connect({host, database, session().user(), password}) ? 1 : -1;
    });
    // The rows of a query become an array named as the cursor; the values for its "?" come third.
    script.define("sqlrun", [&script](QString sql, QString cursor, QJSValue parameters) {
        return sqlrun(script, sql, cursor.trimmed(), parameters);
    });
    script.define("sqlsettrans", [] { return withTries(server::begin); });
    script.define("sqlsetcomi", [] { return withTries(server::commit); });

    script.define("getsqlname", [](Value code, QString table, QString key, QString result) {
        return getsqlname({{key, code}}, table, result);
    });
    script.define("get2sqlname",
                  [](Value code1, Value code2, QString table, QString key1, QString key2, QString result) {
                      return getsqlname({{key1, code1}, {key2, code2}}, table, result);
                  });
    script.define("get3sqlname", [](Value code1, Value code2, Value code3, QString table, QString key1,
                                    QString key2, QString key3, QString result) {
        return getsqlname({{key1, code1}, {key2, code2}, {key3, code3}}, table, result);
    });
}

} // namespace semox::library
