#include "platform/store/copying.h"
#include "store_fixture.h"
#include "support/child.h"
#include "support/damage.h"
#include "support/system.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <sqlite3.h>
#include <thread>

namespace semox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DataFile : public StoreFixture {
protected:
    QStringList staff() { return column(store.from("STAFF").rows(), "no"); }
    QStringList files() const { return entriesOf(folder.path()); }
    // Enough for a copy to take several steps.
    void addBulk() { store.insert("STAFF", {{"no", "bulk"}, {"note", QString(10'000'000, u'x')}}); }

    static void overwrite(const QString& file, qint64 at, qint64 bytes)
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QFile::ReadWrite) && damaged.seek(at));
        damaged.write(QByteArray(bytes, 'x'));
    }
};

TEST_F(DataFile, CanBeCheckedAndWrittenByTheStockTool)
{
    const ReaderRun tool =
        runReader("sqlite3", {readerPath(path),
                              "INSERT INTO UNIT (unitno, unitname) VALUES ('U', 'first'), ('U', 'second');"
                              "INSERT INTO STAFF (no, unitno, pay) VALUES ('王', 'U', 1250), ('A', '', 150);"
                              "REINDEX; VACUUM; PRAGMA integrity_check;"
                              "SELECT unitname FROM STAFF_V; SELECT * FROM STAFF_SV; SELECT * FROM LINE_V"});
    ASSERT_TRUE(tool.succeeded) << tool.errors.toStdString();
    EXPECT_EQ(tool.errors, "");
    EXPECT_EQ(QString(tool.output), "ok\n\nfirst\n王|1250\n");
    EXPECT_EQ(store.lookup("STAFF", "no", "王", "pay"), Value(12.5_d));
}

TEST_F(DataFile, RecordsItsOwnStructure)
{
    const Catalogue stored = storedCatalogue(path);
    ASSERT_EQ(stored.databases().size(), 1);
    EXPECT_EQ(stored.databases()[0].tables.size(), 4);
    for (const TableDef& table : smallCatalogue().databases()[0].tables)
        EXPECT_EQ(stored.schema(table.name), table.fields);
}

TEST_F(DataFile, IsReplacedOnlyByACompleteBuild)
{
    // A file of its own, which no connection of the fixture holds open while a build replaces it.
    QTemporaryDir own;
    const QString other = own.filePath("資料.db");
    buildDatabase(other, smallCatalogue());
    Store(other, smallCatalogue()).insert("STAFF", {{"no", "A"}});
    QStringList shown;
    const auto failAtTheEnd = [&](const QString& status) {
        shown << status;
        if (status == "Finished.")
            throw Failure("stop");
    };
    EXPECT_THROW(buildDatabase(other, smallCatalogue(), failAtTheEnd), Failure);
    EXPECT_THAT(shown.first(2), ElementsAre("Creating database...", "Creating table UNIT..."));
    EXPECT_EQ(shown[5], "Creating view STAFF_V...");
    EXPECT_THAT(entriesOf(own.path()), ElementsAre("資料.db"));
    EXPECT_TRUE(Store(other, smallCatalogue()).from("STAFF").exists());

    buildDatabase(other, smallCatalogue());
    EXPECT_FALSE(Store(other, smallCatalogue()).from("STAFF").exists());
}

TEST_F(DataFile, SaysTheCauseWhenItCannotBeUsedAndLogsThePath)
{
    const QString other = folder.filePath("other.db");
    const auto opening = [&] { return failureOf([&] { Store(other, smallCatalogue()); }); };
    EXPECT_EQ(opening(), "找不到資料檔");
    EXPECT_EQ(detailOf([&] { Store(other, smallCatalogue()); }),
              QDir::toNativeSeparators(other).toStdString());
    overwrite(other, 0, 0);
    EXPECT_THAT(opening(), HasSubstr("已損毀"));
    overwrite(other, 0, 5000);
    EXPECT_THAT(opening(), HasSubstr("已損毀"));

    Store reader(path, smallCatalogue(), Store::Access::ReadOnly);
    EXPECT_THAT(failureOf([&] { reader.insert("STAFF", {{"no", "A"}}); }), HasSubstr("唯讀"));
}

const ChildJob writesIntoAReadOnlyFolder("writesIntoAReadOnlyFolder", [](const QStringList& path,
                                                                         const Ready&) {
    giveUpPrivileges();
    Store own(path[0], smallCatalogue());
    EXPECT_THAT(failureOf([&] { own.insert("STAFF", {{"no", "A"}}); }), HasSubstr("唯讀"));
});

// SQLite's own words go to the log; the clerk reads what happened and what to do.
TEST_F(DataFile, StatementsThatFailAreToldInTheClerksWords)
{
    store.execute("CREATE TRIGGER refusing BEFORE INSERT ON BILL BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store.execute("DROP TABLE UNIT");
    const std::tuple<std::function<void()>, const char*, const char*> cases[] = {
        {[&] {
             store.insert("BILL", {{"tradeno", "1"}});
         },
         "無法執行資料指令,請通知系統管理人員", "refused"},
        {[&] { store.from("UNIT").count(); }, "資料檔的結構不完整,請由完整的備份還原", "no such table: UNIT"},
        {[&] { store.from("STAFF_V").rows(); }, "資料檔的結構不完整,請由完整的備份還原", "no such table"},
    };
    for (const auto& [action, message, detail] : cases) {
        EXPECT_EQ(failureOf(action), message);
        EXPECT_THAT(detailOf(action),
                    AllOf(HasSubstr(detail), HasSubstr(QDir::toNativeSeparators(path).toStdString())));
    }
}

TEST_F(DataFile, SaysThatItsFolderIsReadOnly)
{
    if (onWindows)
        GTEST_SKIP() << "on Windows a folder's read-only mark does not keep files from being made in it";
    constexpr auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), readable));
    Child clerk(writesIntoAReadOnlyFolder, {path});
    EXPECT_TRUE(clerk.succeeds());
    QFile::setPermissions(folder.path(), readable | QFile::WriteOwner | QFile::WriteUser);
}

TEST_F(DataFile, IsCopiedOutAndBackUnderOpenConnections)
{
    const QString backup = folder.filePath("bak/copy.db");
    addBulk();
    std::vector<int> steps;
    copyTo(store, backup, [&](int done, int pages) { steps.push_back(done * 100 / pages); });
    ASSERT_GT(steps.size(), 2u);
    EXPECT_EQ(steps.front(), 0);
    EXPECT_TRUE(std::ranges::is_sorted(steps));
    EXPECT_GT(steps.back(), 60);

    Store other(path, smallCatalogue());
    other.insert("STAFF", {{"no", "later"}});
    copyFrom(store, backup);
    EXPECT_THAT(staff(), ElementsAre("bulk"));
    EXPECT_EQ(other.from("STAFF").count(), 1);
    EXPECT_THROW(copyTo(store, path), StoreFailure);
}

// Whatever another workstation saves meanwhile, a copy holds one state of the file: the two rows of each
// of its saves are there together or not at all.
// Saves two rows at once until it is killed.
const ChildJob savesPairs("savesPairs", [](const QStringList& path, const Ready& ready) {
    Store own(path[0], smallCatalogue());
    ready();
    for (int save = 0;; ++save) {
        Transaction saving(own);
        for (const char* half : {"a", "b"})
            own.insert("STAFF",
                       {{"no", QString("%1%2").arg(half).arg(save)}, {"note", QString(3'000, u'y')}});
        saving.commit();
    }
});

TEST_F(DataFile, IsCopiedAsOneStateWhileAnotherWorkstationSaves)
{
    addBulk();
    Child writer(savesPairs, {path});
    std::set<qint64> seen;
    for (int copy = 0; copy < 12; ++copy) {
        const QString backup = folder.filePath(QString("copy%1.db").arg(copy));
        copyTo(store, backup);
        Store copied(backup, smallCatalogue(), Store::Access::ReadOnly);
        EXPECT_EQ(integrityCheck(copied), QStringList());
        const qint64 rows = copied.from("STAFF").count();
        EXPECT_EQ(rows % 2, 1) << "the bulk row and whole pairs";
        seen.insert(rows);
    }
    writer.kill();
    EXPECT_GT(seen.size(), 2u) << "the other workstation saved while the copies were made";
}

// Saves once, a row at the start of the file and one at its end together, and is ready once the save is
// done or has to wait for a reader to let go of the file.
const ChildJob savesBothEnds("savesBothEnds", [](const QStringList& path, const Ready& ready) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(qUtf8Printable(path[0]), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto waiting = [](void* ready, int) {
        (*static_cast<const Ready*>(ready))();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 1;
    };
    sqlite3_busy_handler(raw, waiting, const_cast<Ready*>(&ready));
    const QString save =
        QString("PRAGMA journal_mode = %1; BEGIN IMMEDIATE; UPDATE UNIT SET unitname = 'after'; "
                "UPDATE STAFF SET note = '%2' WHERE no = 'end'; COMMIT")
            .arg(Store::journalMode(), QString(20'000, u'a'));
    EXPECT_EQ(sqlite3_exec(raw, qUtf8Printable(save), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(raw);
    ready();
    sqlite3_close(raw);
});

// The same, made certain: another workstation's save lands while the copy is half-way through the file, and
// changes a page that the copy has read and one that it has yet to read.
TEST_F(DataFile, IsCopiedAsOneStateThoughASaveLandsHalfWay)
{
    store.insert("UNIT", {{"unitno", "U"}, {"unitname", "before"}});
    addBulk();
    store.insert("STAFF", {{"no", "end"}, {"note", QString(20'000, u'b')}}); // past the bulk
    const QString backup = folder.filePath("copy.db");
    std::optional<Child> writer;
    copyTo(store, backup, [&](int done, int pages) {
        if (!writer && done > 0 && done < pages / 2)
            writer.emplace(savesBothEnds, QStringList{path});
    });
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->succeeds());
    EXPECT_EQ(store.lookup("UNIT", "unitno", "U", "unitname"), Value("after"));

    Store copied(backup, smallCatalogue(), Store::Access::ReadOnly);
    EXPECT_EQ(integrityCheck(copied), QStringList());
    const QString unit = copied.lookup("UNIT", "unitno", "U", "unitname").text();
    const QString note = copied.lookup("STAFF", "no", "end", "note").text();
    EXPECT_TRUE((unit == "before" && note == QString(20'000, u'b')) ||
                (unit == "after" && note == QString(20'000, u'a')))
        << "the unit's name is " << unit.toStdString() << ", and the note holds " << note.count(u'a')
        << " of the save's 20,000 characters";
}

TEST_F(DataFile, SurvivesAnInterruptedOrDamagedCopy)
{
    const QString backup = folder.filePath("copy.db");
    addBulk();
    copyTo(store, backup);
    addStaff({"later"});
    const auto interrupt = [](int done, int) {
        if (done > 0)
            throw Failure("stop");
    };
    EXPECT_THROW(copyTo(store, backup, interrupt), Failure);
    EXPECT_EQ(Store(backup, smallCatalogue()).from("STAFF").count(), 1);
    EXPECT_THROW(copyFrom(store, backup, interrupt), Failure);
    EXPECT_THROW(copyFrom(store, backup, [&](int, int) { staff(); }), StoreFailure);

    overwrite(backup, 1'000'000, 20'000);
    EXPECT_THAT(failureOf([&] { copyFrom(store, backup); }), HasSubstr("已損毀"));
    Store damaged(backup, smallCatalogue());
    EXPECT_FALSE(integrityCheck(damaged).isEmpty());
    EXPECT_THAT(staff(), ElementsAre("bulk", "later"));
    EXPECT_THAT(files(), ElementsAre("copy.db", "資料.db"));
}

// The check reads the file through a map, which would keep any other workstation on Windows from shortening
// the file for as long as the connection stays open.
TEST_F(DataFile, CanBeShortenedByOthersOnceChecked)
{
    addBulk();
    Store checked(path, smallCatalogue(), Store::Access::ReadOnly);
    EXPECT_TRUE(isSound(checked));
    store.from("STAFF").remove();
    pack(store);
    EXPECT_LT(QFile(path).size(), 1'000'000);
    EXPECT_TRUE(isSound(checked));
    EXPECT_EQ(checked.from("STAFF").count(), 0);
}

// The check goes a table at a time, on several threads for a large file, and a table that is sound on its own
// can still share a page with another or with the list of free pages, or leave one to nobody: each of these
// makes a later save overwrite rows or lose room. Where every page is well formed, an index can still hold
// another key or another row than its table, so that what is found through it is not what is stored. The
// clerk's own check of the file finds them too.
TEST_F(DataFile, IsFoundDamagedWhereverAPageIsAmiss)
{
    addBulk();
    addStaff({"A", "B", "K1AAAA", "K2BBBB"}); // the last two are rows 4 and 5
    store.insert("UNIT", {{"unitno", "U"}});
    store.from("STAFF").equal("no", "bulk").remove(); // some thousands of free pages
    const auto sql = [](const QString& file, const QString& text) {
        sqlite3* raw = nullptr;
        sqlite3_open(qUtf8Printable(file), &raw);
        ASSERT_EQ(sqlite3_exec(raw, qUtf8Printable(text), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    };
    const auto number = [](const QString& file, qint64 at) {
        QFile read(file);
        EXPECT_TRUE(read.open(QFile::ReadOnly) && read.seek(at));
        return qFromBigEndian<quint32>(read.read(4).constData());
    };
    const auto setNumber = [](const QString& file, qint64 at, quint32 value) {
        QFile written(file);
        ASSERT_TRUE(written.open(QFile::ReadWrite) && written.seek(at));
        written.write(QByteArray(reinterpret_cast<const char*>(&(value = qToBigEndian(value))), 4));
    };
    const auto rootOf = [](const QString& file, const QString& name) {
        sqlite3* raw = nullptr;
        sqlite3_stmt* query = nullptr;
        sqlite3_open(qUtf8Printable(file), &raw);
        sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, qUtf8Printable(name), -1, SQLITE_TRANSIENT);
        const qint64 root = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : 0;
        sqlite3_finalize(query);
        sqlite3_close(raw);
        EXPECT_GT(root, 1) << qPrintable(name);
        return root;
    };
    const qint64 pageSize = 4096;
    const auto firstFreeLeaf = [&](const QString& file) { return (number(file, 32) - 1) * pageSize + 8; };

    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> damages{
        {"a page that two indexes share",
         [&](const QString& file) {
             sql(file,
                 "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET rootpage = (SELECT rootpage FROM "
                 "sqlite_schema WHERE name = 'UNIT.unitn') WHERE name = 'STAFF.staffn'");
         }},
        {"a free page that a table uses",
         [&](const QString& file) { setNumber(file, firstFreeLeaf(file), quint32(rootOf(file, "STAFF"))); }},
        {"a page that belongs to nothing",
         [&](const QString& file) {
             QFile grown(file);
             ASSERT_TRUE(grown.open(QFile::Append));
             grown.write(QByteArray(pageSize, '\0'));
             grown.close();
             setNumber(file, 28, number(file, 28) + 1);
         }},
        {"a free page that the list names twice",
         [&](const QString& file) {
             setNumber(file, firstFreeLeaf(file) + 4, number(file, firstFreeLeaf(file)));
         }},
        {"a table's page overwritten",
         [&](const QString& file) { overwrite(file, (rootOf(file, "STAFF") - 1) * pageSize + 8, 600); }},
        {"a key changed in its table but not in its index",
         [&](const QString& file) { ASSERT_TRUE(damage::replaceIn(file, "STAFF", "K1AAAA", "K1AAAB")); }},
        {"an index's entry that names another row",
         [&](const QString& file) {
             ASSERT_TRUE(damage::replaceIn(file, "STAFF.staffn", "K1AAAA\x04", "K1AAAA\x05"));
         }},
    };
    ASSERT_GT(rootOf(path, "STAFF.staffn"), 1);
    ASSERT_GT(rootOf(path, "UNIT.unitn"), 1);

    const auto verdicts = [&](const QString& file) {
        Store checked(file, smallCatalogue(), Store::Access::ReadOnly);
        return std::tuple{isSoundTableByTable(checked, 2), isSound(checked),
                          integrityCheck(checked).isEmpty()};
    };
    EXPECT_EQ(verdicts(path), std::tuple(std::optional(true), true, true));
    for (const auto& [damage, make] : damages) {
        const QString file = folder.filePath("damaged.db");
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(path, file));
        make(file);
        EXPECT_EQ(verdicts(file), std::tuple(std::optional(false), false, false)) << damage;
    }
}

// Past a gigabyte a file holds the page of SQLite's lock bytes, which belongs to nothing and is no damage; a
// page beyond it that belongs to nothing is. The file is made quickly: its new pages are free, the list of
// them written after the pages in use, and the rest left as a hole that the system does not store.
TEST_F(DataFile, IsFoundSoundPastTheLockPage)
{
    const qint64 pageSize = 4096;
    const qint64 lockPage = (qint64(1) << 30) / pageSize + 1;
    const qint64 pages = lockPage + 64;
    const auto numberAt = [](const QByteArray& bytes, qint64 at) {
        return qint64(qFromBigEndian<quint32>(bytes.constData() + at));
    };
    const auto setNumber = [](QByteArray& bytes, qint64 at, qint64 value) {
        qToBigEndian(quint32(value), bytes.data() + at);
    };
    const QString big = folder.filePath("big.db");
    ASSERT_TRUE(QFile::copy(path, big));
    QFile file(big);
    ASSERT_TRUE(file.open(QFile::ReadWrite));
    QByteArray header = file.read(100);
    const qint64 used = numberAt(header, 28);
    ASSERT_EQ(numberAt(header, 36), 0) << "no free pages yet";
    ASSERT_EQ(file.size(), used * pageSize);

    // The trunks of the list first, each naming as many leaves as SQLite writes into one.
    constexpr qint64 leavesInATrunk = pageSize / 4 - 8;
    const qint64 free = pages - used - 1;
    const qint64 trunks = (free + leavesInATrunk) / (leavesInATrunk + 1);
    std::vector<qint64> leaves;
    for (qint64 page = used + trunks + 1; page <= pages; ++page)
        if (page != lockPage)
            leaves.push_back(page);
    ASSERT_EQ(qint64(leaves.size()) + trunks, free);
    ASSERT_TRUE(file.resize(pages * pageSize));
    const auto writeList = [&](qint64 leafCount) {
        for (qint64 trunk = 0, leaf = 0; trunk < trunks; ++trunk) {
            QByteArray page(pageSize, '\0');
            const qint64 number = used + 1 + trunk;
            setNumber(page, 0, trunk + 1 < trunks ? number + 1 : 0);
            const qint64 count = std::min(leavesInATrunk, leafCount - leaf);
            setNumber(page, 4, count);
            for (qint64 at = 0; at < count; ++at)
                setNumber(page, 8 + 4 * at, leaves[size_t(leaf++)]);
            ASSERT_TRUE(file.seek((number - 1) * pageSize) && file.write(page) == pageSize);
        }
        setNumber(header, 28, pages);
        setNumber(header, 32, used + 1);
        setNumber(header, 36, leafCount + trunks);
        ASSERT_TRUE(file.seek(0) && file.write(header) == 100 && file.flush());
    };
    const auto verdicts = [&] {
        Store checked(big, smallCatalogue(), Store::Access::ReadOnly);
        return std::tuple{isSoundTableByTable(checked, 2), isSound(checked),
                          integrityCheck(checked).isEmpty()};
    };

    writeList(qint64(leaves.size()));
    EXPECT_EQ(verdicts(), std::tuple(std::optional(true), true, true));
    writeList(qint64(leaves.size()) - 1); // the last leaf, past the lock page, left to nobody
    EXPECT_EQ(verdicts(), std::tuple(std::optional(false), false, false));
}

TEST_F(DataFile, PacksWithoutChangingOrReusingIds)
{
    addBulk();
    addStaff({"kept", "last"});
    store.from("STAFF").notEqual("no", "kept").remove();
    pack(store);
    reindex(store);
    EXPECT_LT(QFile(path).size(), 1'000'000);
    EXPECT_EQ(store.from("STAFF").first()->id(), 2);
    EXPECT_EQ(store.insert("STAFF", Record()), 4);
}

} // namespace
} // namespace semox
