/*
 * Packs and reindexes the data file, or empties its tables, while a SoleUse keeps other
 * workstations out. Both jobs walk the tables that listedTables() gives.
 */
#include "database/maintenance.h"

#include "platform/store/copying.h"

namespace semox::database {

// Throwing here means that a SoleUse which exists does hold the lock; its destruction ends the
// hold.
SoleUse::SoleUse(Session& session) : lock_(session.presence())
{
    if (!lock_.held())
        throw InUse();
}

QStringList listedTables(const Catalogue& catalogue)
{
    QStringList all;
    for (const DatabaseDef& database : catalogue.databases()) {
        QStringList names;
        for (const TableDef& table : database.tables)
            names << table.name;
        // Sorted per database, not over the whole list.
        names.sort();
        all << names;
    }
    return all;
}

void packAndReindex(Session& session, const Watcher& watcher)
{
    const SoleUse alone(session);
    pack(session.store());
    const QStringList tables = listedTables(session.catalogue());
    for (int done = 0; const QString& table : tables) {
        reindex(session.store(), table);
        watcher.tableDone(++done, tables.size());
    }
}

void emptyAllTables(Session& session)
{
    const SoleUse alone(session);
    // An exception before commit() leaves no table emptied.
    Transaction transaction(session.store());
    for (const QString& table : listedTables(session.catalogue()))
        session.store().from(table).remove();
    transaction.commit();
}

} // namespace semox::database
