/*
 * Rebuilds the database under a draft name beside the live file, fills it from a chosen copy of
 * the data, and then lets it take the live file's place. The source text decides which file is
 * read and whether a backup is made first; the draft always gets the tables of the session's
 * catalogue, whatever structure the source has. Checks and refusals come before the build, and the
 * live file is replaced as the very last step. The watcher is told of each stage and pulsed during
 * long copies.
 */
#include "database/structure_update.h"

#include "database/data_folder.h"
#include "platform/store/builder.h"
#include "platform/store/new_file.h"

#include <QScopeGuard>

namespace semox::database {
namespace {

// Bounds the rows held in memory while a table is copied.
constexpr int rowsAtATime = 1000;

// Serves a single run: it keeps references to the session and the watcher, so both must outlive
// it.
class StructureUpdate {
public:
    StructureUpdate(Session& session, const Watcher& watcher)
        : session_(session), installation_(session.installation()), watcher_(watcher),
          live_(installation_.dataFile()), draft_(live_.filePath() + ".draft"),
          tables_(listedTables(session.catalogue()))
    {
    }

    void run(const QString& source, const QDateTime& now)
    {
        watcher_.status("資料庫離線檢查中,請稍後!");
        // Declared ahead of the guard below, so it is destroyed after it: the draft is removed
        // before sole use ends.
        const SoleUse alone(session_);
        // The draft's journal too, which Windows keeps, emptied, once the draft has been written.
        const auto tidy = qScopeGuard([this] {
            for (const QString& file : {draft_, journalOf(draft_)})
                if (QFile::exists(file))
                    removeFile(file);
        });
        // Only this source is matched in any case. "new" or "smp\" in small letters would be taken
        // as folders inside the data folder.
        const bool ownBackup = source.compare(backupSource, Qt::CaseInsensitive) == 0;
        // Without a live file there is nothing to back up, and the source is what the bak folder
        // already holds.
        if (ownBackup && live_.exists()) {
            // The backup is the source, so the data is checked before it is backed up over the last one.
            requireWhole(live_.filePath(), storedCatalogue(live_.filePath()), session_.catalogue(), {},
                         "目前");
            backUp(now);
        }

        // Plain joining of text, hence the closing separator: "OLD\" leads to the data file inside
        // data/OLD, whereas "OLD" would run into the file name and find nothing.
        const QString folder = ownBackup || source == "SMP\\" || isAbsolute(source) ? "" : "data/";
        const QString file = installation_.path(folder + source + live_.fileName().toLower());
        // An empty catalogue stands for "no source", so neither the check nor the copying below
        // takes place.
        const Catalogue found = source != "NEW" && QFile::exists(file) ? storedCatalogue(file) : Catalogue();
        if (!ownBackup && !found.databases().empty())
            requireWhole(file, found, session_.catalogue(), {}, "暫存目錄 " + source + " 內");
        const bool hasRows = std::ranges::any_of(tables_, [&](auto& table) { return found.has(table); });
        // Without live data a missing source is no error: there is nothing to lose, and the tables
        // are created empty.
        if (!hasRows && source != "NEW" && live_.exists())
            throw Refusal("W暫存目錄 " + source + " 內找不到任何資料表,資料未變動\n目錄名稱須以 \\ 結尾");

        watcher_.status("資料結構更新中,請稍後!.............");
        // The builders name each table and view as they make it, so a failing step is the one on show.
        buildDatabase(draft_, session_.catalogue(), [this](const QString& step) {
            watcher_.status(step);
            watcher_.pulse();
        });
        if (hasRows)
            fillFrom(file, found);
        // Both stores opened by fillFrom are local to it, so the draft is no longer open through
        // them when it is moved into place.
        replaceLiveData(session_, draft_, pulses());
    }

private:
    // Takes its own copy, because replace changes the string in place.
    static bool isAbsolute(QString path) { return QDir::isAbsolutePath(path.replace('\\', '/')); }

    CopyProgress pulses() const
    {
        // The copy's counts are dropped: the watcher only learns that work goes on.
        return [this](int, int) { watcher_.pulse(); };
    }

    // The earlier backup goes only once the new one stands.
    void backUp(const QDateTime& now)
    {
        watcher_.status("資料備份中(1)......,請稍後!");
        const QDir bak(installation_.path("bak"));
        const DataFolder plain(bak.path());
        plain.eraseAllBut(copyDataInto(plain));

        watcher_.status("資料備份中(2)......,請稍後!");
        const QString stamp = now.toString("yyyyMMdd_HHmmss");
        QString dated = stamp;
        // Two backups within one second get different folders: 20300105_101500, then
        // 20300105_101500_2, then _3.
        for (int number = 2; bak.exists(dated); ++number)
            dated = stamp + '_' + QString::number(number);
        copyDataInto(DataFolder(bak.filePath(dated)));
    }

    // With the other files of the data folder, all or none, as the backup screen's backups are.
    QStringList copyDataInto(const DataFolder& folder)
    {
        makeFolder(folder.path());
        StagedFiles files(folder.listFile());
        QStringList copied = DataFolder(live_.path()).stageOtherFiles(files, folder);
        files.add(folder.dataFile(),
                  [&](const QString& draft) { copyTo(session_.store(), draft, pulses()); });
        // A journal left there belongs to the former data file and must not lie beside the new
        // one, so it goes before the commit.
        discardJournal(folder.dataFile());
        files.commit();
        // The list is named too, so that eraseAllBut spares it.
        return copied << folder.listFile();
    }

    // Each store is opened with its own structure, the source with the one found in it. One
    // transaction spans all tables, and a table that the source lacks stays empty but still counts
    // as done.
    void fillFrom(const QString& file, const Catalogue& found)
    {
        watcher_.status("資料回覆中請稍後!.............");
        Store source(file, found, Store::Access::ReadOnly);
        Store draft(draft_, session_.catalogue());
        Transaction transaction(draft);
        for (int done = 0; const QString& table : tables_) {
            try {
                // The handler for an unfit value comes first, as it alone can add the caption of
                // the field to the message.
                if (found.has(table))
                    copyRows(source, draft, table);
            } catch (const UnfitValue& unfit) {
                refuseToRestore(table,
                                unfit.namedAs(session_.catalogue().fieldCaption(table, unfit.field())));
            } catch (const Failure& failure) {
                refuseToRestore(table, failure);
            }
            watcher_.tableDone(++done, tables_.size());
        }
        transaction.commit();
    }

    // Keeps the cause's message and detail, and puts the table in front: its caption for the user,
    // its name in the detail.
    [[noreturn]] void refuseToRestore(const QString& table, const Failure& failure) const
    {
        const QString caption = session_.catalogue().caption(table);
        throw Failure((caption.isEmpty() ? "資料" : caption) + "無法回覆:" + failure.message(),
                      table + ": " + failure.detail());
    }

    // With 2,500 rows it writes 1,000 twice and the last 500 after the loop. That last write also
    // runs with no rows left, so insertAll must accept an empty table.
    void copyRows(Store& source, Store& draft, const QString& table)
    {
        Table rows(source.catalogue().schema(table));
        const auto write = [&] {
            draft.insertAll(table, rows);
            rows.clear();
            watcher_.pulse();
        };
        source.from(table).forEach([&](const Record& row) {
            rows.adopt(row);
            if (rows.size() == rowsAtATime)
                write();
        });
        write();
    }

    // The order of these members matters: live_ is made from installation_, and draft_ from live_.
    Session& session_;
    const Installation& installation_;
    const Watcher& watcher_;
    QFileInfo live_;
    QString draft_;
    QStringList tables_;
};

} // namespace

void updateStructure(Session& session, const QString& source, const Watcher& watcher, const QDateTime& now)
{
    StructureUpdate(session, watcher).run(source, now);
}

} // namespace semox::database
