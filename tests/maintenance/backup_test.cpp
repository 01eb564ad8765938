#include "maintenance/rules/backup.h"

#include "platform/files/atomic_file.h"
#include "platform/store/builder.h"
#include "platform/store/presence.h"
#include "support/child.h"
#include "support/clerk.h"
#include "support/damage.h"
#include "support/system.h"

namespace semox::maintenance {
namespace {

using namespace testing;

const Folders outward{"DATA\\", "bak"};
const Folders homeward{"BAK\\", "data"};

// The data and the settings of a folder of the installation both show which state they are of.
QString stateIn(const Installation& installation, const QString& folder)
{
    Store store(installation.path(folder + "/semox.db"), catalogue());
    EXPECT_THAT(integrityCheck(store), IsEmpty());
    return listed(store.from("PHRASE").rows(), {"phrasename"}).join(',') +
           readSettings(installation.path(folder == "data" ? "sysinit.ovl" : folder + "/sysinit.ovl"))
               .company.title;
}

class Backup : public Test {
protected:
    Backup() { become("舊"); }

    // The data and the settings both show which state they are of.
    void become(const QString& state) const
    {
        office.store().from("PHRASE").remove();
        office.add("PHRASE", {{{"phrasename", state}}});
        Settings settings = session().settings();
        settings.company.title = state;
        session().saveSettings(settings);
    }

    QString stateOf(const QString& folder) const { return stateIn(session().installation(), folder); }

    QString path(const QString& relative) const { return session().installation().path(relative); }
    QStringList entries(const QString& folder) const
    {
        return entriesOf(path(folder), QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // So that the copy takes several steps.
    void grow() const { office.add("SALES", {{{"remark", QString(10'000'000, 'x')}}}); }

    // Windows replaces no file that is open, so the program's own connection goes first.
    void damageLastPage(const QString& file) const
    {
        session().closeStore();
        QByteArray bytes = readFile(path(file));
        replaceFile(path(file), bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xff')));
    }

    // Which, into this folder, erases every file that it does not write.
    void backUpAnOlderVersion() const
    {
        QFile::remove(path("bak/semox.db.list"));
        const Catalogue older({{"SA", {{"SALES", {Field::text("salesno", 6)}}}}});
        buildDatabase(path("bak/semox.db"), older);
        Store(path("bak/semox.db"), older).insert("SALES", {{"salesno", "A1"}});
    }

    static auto refusedWith(const char* text) { return ThrowsMessage<Refusal>(HasSubstr(text)); }

    Office office;
};

TEST_F(Backup, AndRestoreGiveBackDataSettingsAndFilesThroughTheirScreens)
{
    office.writeFile("data/kept.txt", "kept");
    office.writeFile("bak/stale.txt", "");
    makeFolder(path("bak/dated"));
    Clerk clerk;
    clerk.open("pbackup").press("確定").answer(Answer::No);
    EXPECT_THAT(entries("bak"), ElementsAre("dated", "stale.txt"));
    clerk.press("確定").answer(Answer::Yes);
    EXPECT_EQ(clerk.dismiss(), "資料庫備份完成，請重新進入系統");
    EXPECT_THAT(entries("bak"), ElementsAre("dated", "kept.txt", "semox.db", "semox.db.list", "sysinit.ovl"));

    become("新");
    office.writeFile("data/later.txt", "");
    clerk.press("離開").open("preduce").press("確定").answer(Answer::Yes);
    EXPECT_EQ(clerk.dismiss(), "資料庫還原成功，請重新進入系統");
    EXPECT_EQ(clerk.showing(), "preduce");
    EXPECT_EQ(stateOf("data"), "舊舊");
    EXPECT_EQ(session().settings().company.title, "舊");
    EXPECT_THAT(entries("data"), ElementsAre("kept.txt", "semox.db"));
}

TEST_F(Backup, ErasesNothingInAFolderOfTheClerksOwn)
{
    makeFolder(path("stick"));
    office.writeFile("stick/letter.doc", "");
    backUp(session(), {"data", path("stick")});
    EXPECT_THAT(entries("stick"), ElementsAre("letter.doc", "semox.db", "semox.db.list", "sysinit.ovl"));
}

TEST_F(Backup, RefusesFoldersThatWouldDestroyData)
{
    // The data folder under a second name: a link, or where none can be made (Wine makes no links) the
    // same folder written otherwise, which is one folder only where names ignore letter case.
    const QString link = linkFolder(path("data"), path("link")) ? "link" : ".\\Data\\";
    const std::tuple<decltype(&backUp), Folders, const char*> cases[] = {
        {backUp, {"data", " "}, "目錄不可為空白"},
        {backUp, {"none", "none"}, "資料庫來源目錄不存在"},
        {backUp, {"data", "none"}, "資料庫存放目錄不存在"},
        {backUp, {"data", link}, "不可相同"},
        {backUp, {"data", "bak/.."}, "程式目錄"},
        {backUp, {"bak", link}, "使用中的資料目錄"},
        {backUp, {"jpg", "bak"}, "沒有資料庫"},
        {restore, {"none", "data"}, "資料庫存放目錄不存在"},
        {restore, {"bak", "none"}, "資料庫還原目錄不存在"},
        {restore, {link, "data"}, "不可相同"},
        {restore, {"data", office.folder()}, "程式目錄"},
        {restore, homeward, "沒有資料庫"},
    };
    for (const auto& [copy, folders, message] : cases)
        EXPECT_THAT([&] { copy(session(), folders, {}); }, refusedWith(message));
    EXPECT_EQ(stateOf("data"), "舊舊");
}

TEST_F(Backup, NeverReplacesSoundDataWithDamaged)
{
    backUp(session(), outward);
    damageLastPage("data/semox.db");
    EXPECT_THAT([&] { backUp(session(), outward); }, refusedWith("已損毀"));
    EXPECT_THAT(entries("bak"), ElementsAre("semox.db", "semox.db.list", "sysinit.ovl"));
    restore(session(), homeward);

    for (const char* file : {"bak/semox.db", "bak/sysinit.ovl"}) {
        backUp(session(), outward);
        damageLastPage(file);
        become("新");
        EXPECT_THAT([&] { restore(session(), homeward); }, refusedWith("已損毀"));
        EXPECT_EQ(stateOf("data"), "新新");
    }
}

// Wherever the damage lies: in a table's rows, an index, the list of free pages, or where every page is well
// formed but an index holds another key or another row than its table, which the restored data would then
// show as two different employees. The last sound backup stays as it was, to be restored from, and damage in
// a backup keeps the data as it is.
TEST_F(Backup, NeverReplacesSoundDataWithDamagedWhereverTheDamageLies)
{
    std::vector<Assignments> employees;
    for (int employee = 1; employee <= 400; ++employee)
        employees.push_back(
            {{"salesno", QString("E%1").arg(employee, 5, 10, QChar('0'))}, {"remark", QString(200, u'r')}});
    office.add("SALES", employees);
    grow();
    office.store().from("SALES").equal("salesno", "").remove(); // some thousands of free pages
    backUp(session(), outward);
    session().closeStore();
    const QByteArray sound = readFile(path("data/semox.db"));
    const QByteArray backedUp = readFile(path("bak/semox.db"));

    const auto middle = [](const std::vector<qint64>& pages) { return pages[pages.size() / 2]; };
    const std::pair<const char*, std::function<void(const QString&)>> damages[] = {
        {"a table's page",
         [&](const QString& file) { damage::overwritePage(file, middle(damage::pagesOf(file, "SALES"))); }},
        {"an index's page",
         [&](const QString& file) {
             damage::overwritePage(file, damage::pagesOf(file, "SALES.salesn").back());
         }},
        {"a free page that a table uses",
         [&](const QString& file) { damage::freeListNames(file, middle(damage::pagesOf(file, "SALES"))); }},
        {"a key changed in its table",
         [&](const QString& file) { ASSERT_TRUE(damage::replaceIn(file, "SALES", "E00123", "E00124")); }},
        {"an index's entry that names another row",
         [&](const QString& file) {
             ASSERT_TRUE(damage::replaceIn(file, "SALES.salesn", "E00123\x7b", "E00123\x7c"));
         }},
    };
    for (const auto& [where, make] : damages) {
        make(path("data/semox.db"));
        EXPECT_THAT(
            [&] { backUp(session(), outward); },
            ThrowsMessage<Refusal>(StrEq("資料庫來源目錄 DATA\\ 內的資料庫已損毀，未備份；資料存放目錄 bak "
                                         "內原有的備份未變動，可由它還原")))
            << where;
        session().closeStore();
        EXPECT_TRUE(readFile(path("bak/semox.db")) == backedUp) << where << ": the backup changed";
        EXPECT_THAT(entries("bak"), ElementsAre("semox.db", "semox.db.list", "sysinit.ovl")) << where;

        replaceFile(path("data/semox.db"), sound);
        ASSERT_TRUE(QFile::copy(path("bak/semox.db"), path("bak/damaged.db")));
        make(path("bak/damaged.db"));
        replaceFile(path("bak/semox.db"), readFile(path("bak/damaged.db")));
        QFile::remove(path("bak/damaged.db"));
        EXPECT_THAT([&] { restore(session(), homeward); }, refusedWith("已損毀")) << where;
        session().closeStore();
        EXPECT_TRUE(readFile(path("data/semox.db")) == sound) << where << ": the data changed";
        replaceFile(path("bak/semox.db"), backedUp);
    }
    EXPECT_EQ(stateOf("bak"), "舊舊");
}

// The list of a backup's files measures each of them whole: an amount changed deep in the data file, which
// leaves the file sound, makes the file another backup's.
TEST_F(Backup, ChangedAnywhereInItsDataIsNotRestored)
{
    grow();
    std::vector<Assignments> employees;
    for (int employee = 1; employee <= 400; ++employee)
        employees.push_back({{"salesno", QString("E%1").arg(employee, 5, 10, QChar('0'))},
                             {"remark", QString(200, u'r')},
                             {"salaryb", employee == 400 ? 87'654'321 : 0}});
    office.add("SALES", employees);
    backUp(session(), outward);
    session().closeStore();
    QByteArray bytes = readFile(path("bak/semox.db"));
    const QByteArray amount = QByteArray::fromHex("05397fb1"); // as the file keeps 87,654,321
    const qsizetype at = bytes.indexOf(amount);
    ASSERT_GT(at, 8 << 20);
    ASSERT_EQ(bytes.indexOf(amount, at + 1), -1);
    bytes[at + 3] = '\xb2';
    replaceFile(path("bak/semox.db"), bytes);

    become("新");
    EXPECT_THAT([&] { restore(session(), homeward); }, refusedWith("不屬於這份備份:資料庫"));
    EXPECT_EQ(stateOf("data"), "新新");
}

TEST_F(Backup, LackingATableAFieldOrAViewIsNotRestored)
{
    const std::pair<QStringList, const char*> damages[] = {
        {{"DROP TABLE COSTI", "DROP TABLE CASH", "DROP TABLE CASHI"},
         "資料存放目錄 BAK\\ 內的資料不完整,未變動任何資料\n缺少:費用科目、收入支出帳傳票明細、收入支出帳傳票\n"
         "請改用完整的資料"},
        {{"DROP VIEW SEPAY_V"}, "不完整:補助金發放單\n"},
        // Rebuilt without a field, past the views that read it.
        {{"PRAGMA legacy_alter_table = ON", "CREATE TABLE bare AS SELECT _id, phraseno FROM PHRASE",
          "DROP TABLE PHRASE", "ALTER TABLE bare RENAME TO PHRASE"},
         "不完整:片語資料\n"},
    };
    for (const auto& [statements, message] : damages) {
        backUp(session(), outward);
        {
            Store backup(path("bak/semox.db"), catalogue());
            for (const QString& statement : statements)
                backup.execute(statement);
        }
        become("新");
        EXPECT_THAT([&] { restore(session(), homeward); }, refusedWith(message));
        EXPECT_EQ(stateOf("data"), "新新");
        become("舊");
    }
}

// Files put into the folder by hand, or left there by another backup, make it a mix, which a restore names
// and refuses. A backup from before the lists were kept is restored as it is.
TEST_F(Backup, MixedWithAnotherBackupsFilesIsNotRestored)
{
    office.writeFile("data/kept.txt", "kept");
    backUp(session(), outward);
    const QByteArray earlierSettings = readFile(path("bak/sysinit.ovl"));
    become("新");
    office.writeFile("data/kept.txt", "kept later");
    backUp(session(), outward);
    const auto mixed = [](const char* lines) {
        return "資料存放目錄 BAK\\ 內的備份不完整或混有其他備份的檔案,未變動任何資料\n" + std::string(lines) +
               "請改用完整的備份";
    };
    const std::pair<std::function<void()>, std::string> mixes[] = {
        {[&] { replaceFile(path("bak/sysinit.ovl"), earlierSettings); }, mixed("不屬於這份備份:系統設定\n")},
        {[&] { QFile::remove(path("bak/kept.txt")); }, mixed("缺少:kept.txt\n")},
        {[&] {
             QFile::remove(path("bak/kept.txt"));
             grow();
             backUp(session(), {"data", "jpg"});
             session().closeStore();
             QFile::remove(path("bak/semox.db"));
             QFile::copy(path("jpg/semox.db"), path("bak/semox.db"));
         },
         mixed("缺少:kept.txt\n不屬於這份備份:資料庫\n")},
        {[&] { replaceFile(path("bak/semox.db.list"), "?"); },
         "資料存放目錄 BAK\\ 內的備份清單已損毀,未變動任何資料\n請改用完整的備份"},
    };
    for (const auto& [mix, message] : mixes) {
        mix();
        become("今");
        EXPECT_THAT([&] { restore(session(), homeward); }, ThrowsMessage<Refusal>(Eq(message)));
        EXPECT_EQ(stateOf("data"), "今今");
        become("新");
        office.writeFile("data/kept.txt", "kept later");
        backUp(session(), outward);
    }

    // Only what the backup holds comes back; as a backup of old, one without a list brings everything.
    office.writeFile("bak/stray.txt", "");
    become("今");
    restore(session(), homeward);
    EXPECT_EQ(stateOf("data"), "新新");
    EXPECT_THAT(entries("data"), ElementsAre("kept.txt", "semox.db"));
    QFile::remove(path("bak/semox.db.list"));
    replaceFile(path("bak/sysinit.ovl"), earlierSettings);
    restore(session(), homeward);
    EXPECT_EQ(stateOf("data"), "新舊");
    EXPECT_THAT(entries("data"), ElementsAre("kept.txt", "semox.db", "stray.txt"));
}

// Backs up twice onto a disk of that size of its own, growing the data in between, and notes what the
// second backup said and what the backup folder then holds.
const ChildJob backsUpOntoASmallDisk("backsUpOntoASmallDisk", [](const QStringList& arguments, const Ready&) {
    Session own(arguments[0], catalogue());
    const OwnDisk disk(own.installation().path("bak"), arguments[1].toLongLong());
    if (!disk.isMounted())
        throw Failure("no disk of its own");
    if (arguments.size() > 2)
        return; // only asked whether it can have one
    backUp(own, outward);
    own.store().insert("SALES", {{"remark", QString(10'000'000, 'x')}});
    QString said;
    try {
        backUp(own, outward);
    } catch (const Refusal& refusal) {
        said = refusal.coded();
    }
    replaceFile(own.installation().path("said.txt"),
                (said + "\n" + stateIn(own.installation(), "bak")).toUtf8());
});

// On a disk of its own, which only a child process sees, where the user may mount one.
TEST_F(Backup, ThatRunsOutOfSpaceSaysSoAndKeepsTheEarlierBackup)
{
    if (!Child(backsUpOntoASmallDisk, {office.folder(), QString::number(1 << 20), "probe"}).succeeds())
        GTEST_SKIP() << "no disk of its own";

    const qint64 room = 3 * QFileInfo(path("data/semox.db")).size() + 65536;
    ASSERT_TRUE(Child(backsUpOntoASmallDisk, {office.folder(), QString::number(room)}).succeeds());
    EXPECT_EQ(QString::fromUtf8(readFile(path("said.txt"))),
              "S 資料庫備份未完成,資料存放目錄 bak 內原有的備份未變動\n磁碟空間不足,請清出空間後再試\n舊舊");
}

TEST_F(Backup, IsRestoredOverDataThatNoLongerOpens)
{
    backUp(session(), outward);
    session().closeStore();
    office.writeFile("data/semox.db", "ruined");
    restore(session(), homeward);
    EXPECT_THAT(office.stored("PHRASE", {"phrasename"}), ElementsAre("舊"));
}

TEST_F(Backup, IsNotRestoredUnderAnotherWorkstationOrAnOpenScreen)
{
    backUp(session(), outward);
    become("新");
    {
        const PresenceLock other(session().installation().presenceFile());
        EXPECT_THAT([&] { restore(session(), homeward); },
                    refusedWith("BAK\\資料被暫用，請確定其他人都退出系統"));
    }
    {
        makeFolder(path("branch/data"));
        const PresenceLock other(Installation(path("branch")).presenceFile());
        EXPECT_THAT([&] { restore(session(), {"bak", "branch/data"}); }, refusedWith("資料被暫用"));
    }
    Clerk clerk;
    clerk.open("phrase").open("preduce").press("確定").answer(Answer::Yes);
    EXPECT_TRUE(clerk.dismiss().contains("資料被暫用"));
    EXPECT_EQ(stateOf("data"), "新新");
}

const ChildJob staysOnTheData("staysOnTheData", [](const QStringList& folder, const Ready& ready) {
    const Session own(folder[0], catalogue());
    ready();
    waitToBeKilled();
});

TEST_F(Backup, IsRestoredOnceTheOtherWorkstationHasLeft)
{
    backUp(session(), outward);
    become("新");
    Child other(staysOnTheData, {office.folder()});
    EXPECT_THAT([&] { restore(session(), homeward); }, refusedWith("資料被暫用"));
    EXPECT_EQ(stateOf("data"), "新新");
    other.kill();
    restore(session(), homeward);
    EXPECT_EQ(stateOf("data"), "舊舊");
}

// Backs up or restores, and dies half-way, once it has left a mark that it got so far.
const ChildJob diesInMidCopy("diesInMidCopy", [](const QStringList& arguments, const Ready&) {
    const QString& folder = arguments[0];
    const QString& mark = arguments[1];
    const bool restoring = arguments[2] == "restore";
    Session alone(folder, catalogue());
    (restoring ? restore : backUp)(alone, restoring ? homeward : outward, [&](int done, int) {
        if (done > 1024) {
            replaceFile(mark, "");
            dieAtOnce();
        }
    });
});

TEST_F(Backup, AFailureOrAKillHalfWayLeavesTheTargetWhole)
{
    grow();
    backUp(session(), outward);
    become("新");
    session().closeStore();
    const auto halfWay = [](std::function<void()> act) {
        return [act](int done, int) { done > 1024 ? act() : void(); };
    };
    const QTemporaryDir marks;
    for (const auto& [copy, folders, name] :
         {std::tuple{&backUp, outward, "backUp"}, {&restore, homeward, "restore"}}) {
        EXPECT_THAT([&] { copy(session(), folders, halfWay([] { throw Failure("磁碟空間不足"); })); },
                    refusedWith("磁碟空間不足"));
        // The test's own session leaves, or the restore would take it for another workstation.
        office.awayWhile([&, folder = office.folder()] {
            Child doomed(diesInMidCopy, {folder, marks.filePath(name), name});
            EXPECT_FALSE(doomed.succeeds());
        });
        EXPECT_TRUE(QFile::exists(marks.filePath(name))) << name << " did not get half-way";
        EXPECT_EQ(stateOf("bak"), "舊舊");
        EXPECT_EQ(stateOf("data"), "新新");
    }
    backUp(session(), outward);
    EXPECT_THAT(entries("bak"), ElementsAre("semox.db", "semox.db.list", "sysinit.ovl"));
}

TEST_F(Backup, OfAnotherVersionLeadsToTheVersionCheck)
{
    backUpAnOlderVersion();
    Clerk clerk;
    clerk.open("preduce").press("確定").answer(Answer::Yes);
    clerk.dismiss();
    EXPECT_EQ(readSettings(path("sysinit.ovl")).savedVersion, std::nullopt);
    EXPECT_EQ(clerk.answer(Answer::Yes), "請確認已先作備份及所有使用者已離線,是否繼續");
    clerk.press("結構更新").dismiss();
    EXPECT_EQ(clerk.dismiss(), "版本已更新為" + programVersion);
    EXPECT_THAT(office.stored("SALES", {"salesno", "salesname"}), ElementsAre("A1|"));
}

TEST_F(Backup, OfAnotherVersionHasTheCheckDueBeforeTheDataChanges)
{
    backUp(session(), outward);
    backUpAnOlderVersion();
    const auto savedVersion = [&] { return readSettings(path("sysinit.ovl")).savedVersion; };
    std::optional<QString> whileCopying = programVersion;
    restore(session(), homeward, [&](int, int) { whileCopying = savedVersion(); });
    EXPECT_EQ(whileCopying, std::nullopt);
    EXPECT_EQ(savedVersion(), std::nullopt);
}

TEST_F(Backup, OfAnotherVersionEndsTheProgramWhenTheCheckIsDeclined)
{
    backUpAnOlderVersion();
    const auto decline = [&] {
        Clerk clerk;
        clerk.perform([&] {
            QEventLoop().exec(); // the program's own
            QDir(office.folder()).removeRecursively();
            _exit(0);
        });
        clerk.open("preduce").press("確定").answer(Answer::Yes);
        clerk.dismiss();
        clerk.answer(Answer::No);
        std::cerr << clerk.message().toStdString();
        clerk.dismiss();
        _exit(1);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(decline(), ExitedWithCode(0), "請重新確認後再執行本系統!");
}

} // namespace
} // namespace semox::maintenance
