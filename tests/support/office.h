// An installation in a temporary folder with a session on it, for tests of rules and of screens.
#pragma once

#include "database/databases.h"
#include "runtime/session.h"
#include "support/printers.h"

#include <QTemporaryDir>
#include <functional>

namespace semox {

class Office {
public:
    enum class Data { Empty, Sample };

    static constexpr int year = 2026;
    static QDate today() { return {year, 12, 26}; }

    explicit Office(Data data = Data::Empty);
    // Over a folder that exists already.
    explicit Office(const QString& folder);

    QString folder() const { return session().installation().folder(); }
    Store& store() const { return session().store(); }
    // The connection of another workstation.
    std::unique_ptr<Store> otherWorkstation() const;

    void add(const char* table, const std::vector<Assignments>& rows) const;
    // The stored rows in stored order, each as its fields joined by "|": {"A001|王小明", ...}.
    QStringList stored(const char* table, const QStringList& fields) const;
    // Before the screen that reads it is opened.
    void setFlag(FlagPosition where, const QString& value) const;
    // Switches the login on, for a user who has these cells.
    void logIn(const RightsMatrix& rights) const;
    void writeFile(const QString& relativePath, const QByteArray& contents) const;
    // The data file, the settings and the audit log as a clerk may type them for a file to write: whole
    // paths with backslashes, and in capitals where the system finds a file in any letter case.
    QStringList keptPaths() const;
    // What they hold, byte for byte, to show that nothing wrote them. Makes an audit log that is missing.
    QList<QByteArray> keptContents() const;
    // Ends the session, as a workstation that has left, while `meanwhile` runs; then starts it again.
    void awayWhile(const std::function<void()>& meanwhile);

private:
    QTemporaryDir temporary_;
    std::optional<Session> session_;
};

// The same for any rows.
QStringList listed(const Table& rows, const QStringList& fields);

} // namespace semox
