// Stands in for the database server: the ODBC driver's name leads to SQLite's own ODBC driver.
#pragma once

#include "platform/files/atomic_file.h"
#include "runtime/library/server.h"
#include "support/system.h"

#include <QDir>
#include <QTemporaryDir>

namespace semox {

class DatabaseServer {
public:
    // Why a test cannot have one here, or nothing.
    static const char* lack()
    {
        return onWindows ? "SQLite's ODBC driver, which stands in for the server, is Debian's, for Linux only"
                         : nullptr;
    }

    DatabaseServer()
    {
        // The driver manager looks for its folder only once.
        static const QTemporaryDir drivers;
        replaceFile(drivers.filePath("odbcinst.ini"), "[SQL SERVER]\nDriver=libsqlite3odbc.so\n");
        qputenv("ODBCSYSINI", QFile::encodeName(drivers.path()));
    }
    ~DatabaseServer() { server::disconnect(); }

    QString database() const { return folder_.filePath("db"); }

    void connectAndRun(const QStringList& statements) const
    {
        if (!server::connect({"host", database()}))
            throw Failure("no ODBC connection");
        for (const QString& statement : statements)
            server::run(statement);
    }

private:
    QTemporaryDir folder_{QDir::tempPath() + "/XXXXXX"};
};

} // namespace semox
