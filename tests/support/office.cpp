/*
 * Keeps one session on an installation folder and offers tests short ways to fill, configure and
 * read it. Nearly everything goes through that session, so it must exist whenever a method is
 * called; only awayWhile leaves a gap. The folder is either the object's own temporary one or one
 * that the caller names.
 */
#include "support/office.h"

#include "platform/files/atomic_file.h"
#include "runtime/audit.h"
#include "sample/sample.h"

#include <QScopeGuard>

namespace semox {

Office::Office(Data data)
{
    // The sample is written before the session opens on the folder.
    if (data == Data::Sample)
        writeSample(temporary_.path());
    session_.emplace(temporary_.path(), catalogue(), today());
}

Office::Office(const QString& folder)
{
    session_.emplace(folder, catalogue(), today());
}

void Office::awayWhile(const std::function<void()>& meanwhile)
{
    // Copied first, because folder() asks the session that the next line ends.
    const QString here = folder();
    session_.reset();
    // The guard starts the session again even when the action throws. Until then the action must
    // not call store() or anything else that needs the session.
    const auto back = qScopeGuard([&] { session_.emplace(here, catalogue(), today()); });
    meanwhile();
}

std::unique_ptr<Store> Office::otherWorkstation() const
{
    return std::make_unique<Store>(session().installation().dataFile(), catalogue());
}

void Office::add(const char* table, const std::vector<Assignments>& rows) const
{
    // The commit comes after the last row, so an insert that throws leaves it undone.
    Transaction transaction(store());
    for (const Assignments& row : rows)
        store().insert(table, row);
    transaction.commit();
}

QStringList Office::stored(const char* table, const QStringList& fields) const
{
    return listed(store().from(table).rows(), fields);
}

void Office::setFlag(FlagPosition where, const QString& value) const
{
    // The whole settings are read, changed in one flag and saved, which keeps the other flags.
    Settings settings = session().settings();
    settings.flags.put(where, value);
    session().saveSettings(settings);
}

void Office::logIn(const RightsMatrix& rights) const
{
    setFlag({1, 40}, "1");
    session().logIn("TESTER", rights);
}

void Office::writeFile(const QString& relativePath, const QByteArray& contents) const
{
    replaceFile(session().installation().path(relativePath), contents);
}

QStringList Office::keptPaths() const
{
    const Installation& installation = session().installation();
    QStringList paths;
    for (const QString& kept :
         {installation.dataFile(), installation.settingsFile(), installation.auditFile()}) {
        // Replaces in a copy, so C:/a/b gives C:\a\b; on Windows the capitals below keep their
        // forward slashes and make two entries for each file.
        paths << QString(kept).replace('/', '\\');
#ifdef Q_OS_WIN
        paths << kept.toUpper();
#endif
    }
    return paths;
}

QList<QByteArray> Office::keptContents() const
{
    const Installation& installation = session().installation();
    // A new installation has no audit log until something is logged.
    if (!QFile::exists(installation.auditFile()))
        Crtvqlog(installation);
    // The order is fixed, so lists taken before and after an action can be compared directly.
    QList<QByteArray> contents;
    for (const QString& kept :
         {installation.dataFile(), installation.settingsFile(), installation.auditFile()})
        contents << readFile(kept);
    return contents;
}

QStringList listed(const Table& rows, const QStringList& fields)
{
    QStringList lines;
    for (const Record& row : rows) {
        QStringList values;
        for (const QString& field : fields)
            values << row.text(field);
        // Fields follow the order asked for, and a "|" inside a value is not escaped.
        lines << values.join('|');
    }
    return lines;
}

} // namespace semox
