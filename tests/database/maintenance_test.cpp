#include "database/operations.h"
#include "database/structure_update.h"
#include "platform/files/atomic_file.h"
#include "platform/store/builder.h"
#include "platform/store/copying.h"
#include "support/child.h"
#include "support/clerk.h"
#include "support/failures.h"
#include "support/system.h"

#include <thread>

namespace semox::database {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

QString pathOf(const QString& relative)
{
    return session().installation().path(relative);
}

// Every value of every table, in stored order.
size_t fingerprint(const QString& file)
{
    Store store(file, catalogue());
    size_t hash = 0;
    for (const QString& table : listedTables(catalogue()))
        store.from(table).forEach([&](const Record& row) {
            for (const Value& value : row.values())
                hash = qHash(table + value.text(), hash);
        });
    return hash;
}

// A backup of an earlier version, whose only table has these fields.
void writeOldBanks(const Schema& fields, const Assignments& bank)
{
    const Catalogue old({DatabaseDef{"SA", {TableDef{"BANK", fields}}}});
    buildDatabase(pathOf("SMP/semox.db"), old);
    Store(pathOf("SMP/semox.db"), old).insert("BANK", bank);
}

TEST(StructureUpdate, KeepsEveryValueInOrderAndLeavesTwoBackups)
{
    const Office office(Office::Data::Sample);
    office.writeFile("data/note.txt", "kept");
    office.writeFile("bak/stale.txt", "gone");
    const QDateTime now({2024, 1, 31}, {14, 25, 1});
    QDir(pathOf("bak")).mkdir("20240131_142501");
    const size_t before = fingerprint(pathOf("data/semox.db"));

    int tables = 0;
    QStringList shown;
    updateStructure(session(), "Bak\\",
                    {.status = [&](const QString& text) { shown << text; },
                     .tableDone = [&](int done, int) { tables = done; }},
                    now);
    EXPECT_EQ(tables, 96);
    const qsizetype building = shown.indexOf("資料結構更新中,請稍後!.............");
    ASSERT_GE(building, 0);
    EXPECT_THAT(shown.mid(building + 1, 2), ElementsAre("Creating database...", "Creating table SALES..."));
    EXPECT_EQ(shown.count("Finished."), 3);
    EXPECT_EQ(shown.mid(shown.lastIndexOf("Finished."), 2),
              (QStringList{"Finished.", "資料回覆中請稍後!............."}));
    EXPECT_EQ(fingerprint(pathOf("data/semox.db")), before);
    EXPECT_THAT(entriesOf(pathOf("data")), ElementsAre("note.txt", "semox.db"));
    for (const QString folder : {"bak", "bak/20240131_142501_2"}) {
        EXPECT_EQ(fingerprint(pathOf(folder + "/semox.db")), before);
        EXPECT_THAT(entriesOf(pathOf(folder)), ElementsAre("note.txt", "semox.db", "semox.db.list"));
    }
}

TEST(StructureUpdate, FitsOlderFieldsOrKeepsTheOldData)
{
    const Office office;
    office.add("BANK", {{{"bankno", "OLD"}}});
    office.add("DEPT", {{{"deptno", "D1"}}});
    writeOldBanks({Field::text("bankno"), Field::text("cashday")}, {{"bankno", "B1"}, {"cashday", "三天"}});
    EXPECT_THAT(failureOf([] { updateStructure(session(), "SMP\\"); }), HasSubstr("銀行基本資料無法回覆"));
    for (const char* mistyped : {"..\\SMP", "nowhere\\", "new", "ZAP"})
        EXPECT_THROW(updateStructure(session(), mistyped), Refusal) << mistyped;
    EXPECT_THAT(office.stored("BANK", {"bankno"}), ElementsAre("OLD"));

    const int width = catalogue().schema("BANK")["bankno"].width;
    writeOldBanks({Field::text("bankno"), Field::number("cashday", 5, 2), Field::text("dropped")},
                  {{"bankno", QString(40, '7')}, {"cashday", 2.50_d}});
    updateStructure(session(), "..\\smp\\");
    EXPECT_THAT(office.stored("BANK", {"bankno", "cashday", "bankname"}),
                ElementsAre(QString(width, '7') + "|3|"));
    EXPECT_THAT(office.stored("DEPT", {"deptno"}), IsEmpty());
    EXPECT_THAT(QDir(pathOf("bak")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), IsEmpty());

    updateStructure(session(), "NEW");
    EXPECT_THAT(office.stored("BANK", {"bankno"}), IsEmpty());
}

TEST(StructureUpdate, RefusesASourceThatLacksATableItRecords)
{
    const Office office;
    office.add("BANK", {{{"bankno", "B1"}}});
    copyTo(office.store(), pathOf("SMP/semox.db"));
    Store(pathOf("SMP/semox.db"), catalogue()).execute("DROP TABLE CASH");
    EXPECT_THAT(
        [] { updateStructure(session(), "SMP\\"); },
        testing::ThrowsMessage<Refusal>(testing::StrEq("暫存目錄 SMP\\ 內的資料不完整,未變動任何資料\n"
                                                       "缺少:收入支出帳傳票\n請改用完整的資料")));

    // Its own backup would be made of the data that lacks it, over the last sound one.
    office.writeFile("bak/kept.txt", "kept");
    office.store().execute("DROP TABLE CASHI");
    session().closeStore();
    EXPECT_THAT([] { updateStructure(session(), backupSource); },
                testing::ThrowsMessage<Refusal>(
                    HasSubstr("目前的資料不完整,未變動任何資料\n缺少:收入支出帳傳票明細")));
    EXPECT_THAT(office.stored("BANK", {"bankno"}), ElementsAre("B1"));
    EXPECT_THAT(QDir(pathOf("bak")).entryList(QDir::Files), ElementsAre("kept.txt"));
}

TEST(StructureUpdate, BringsBackALostOrRuinedFileWithoutHarmingTheBackup)
{
    const Office office;
    office.add("BANK", {{{"bankno", "B1"}}});
    copyTo(office.store(), pathOf("bak/semox.db"));
    session().closeStore();
    office.writeFile("data/semox.db", QByteArray(8192, 'x'));
    EXPECT_THROW(updateStructure(session(), backupSource), StoreFailure);
    updateStructure(session(), pathOf("bak") + '/');
    EXPECT_THAT(office.stored("BANK", {"bankno"}), ElementsAre("B1"));

    session().closeStore();
    QDir(pathOf("data")).removeRecursively();
    updateStructure(session(), backupSource);
    EXPECT_THAT(office.stored("BANK", {"bankno"}), ElementsAre("B1"));
}

// Updates the structure from SMP\ in the folder, ready once that many tables are done.
const ChildJob updatesStructure("updatesStructure", [](const QStringList& arguments, const Ready& ready) {
    Session own(arguments[0], catalogue());
    const int table = arguments[1].toInt();
    if (table == 0)
        ready();
    updateStructure(own, "SMP\\", {.tableDone = [&](int done, int) {
                        if (done == table)
                            ready();
                    }});
});

TEST(StructureUpdate, KilledAtAnyPointLeavesTheOldDataOrTheNew)
{
    std::optional<Office> office(Office::Data::Sample);
    const QTemporaryDir folder;
    const Installation installation(folder.path());
    installation.setUp(catalogue());
    copyTo(office->store(), installation.path("SMP/semox.db"));
    office.reset();
    Store(installation.dataFile(), catalogue()).insert("BANK", {{"bankno", "OLD"}});
    const QByteArray oldFile = readFile(installation.dataFile());
    const size_t oldData = fingerprint(installation.dataFile());
    const size_t newData = fingerprint(installation.path("SMP/semox.db"));

    // Once amid the building, once amid the rows, and then ever later into the final step.
    const auto killedAfter = [&](int table, int milliseconds) {
        replaceFile(installation.dataFile(), oldFile);
        Child updating(updatesStructure, {folder.path(), QString::number(table)});
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        updating.kill();
        return fingerprint(installation.dataFile());
    };
    EXPECT_THAT(killedAfter(0, 20), testing::AnyOf(oldData, newData));
    EXPECT_THAT(killedAfter(50, 0), testing::AnyOf(oldData, newData));
    for (int wait = 0;; wait += 5 + wait / 3) {
        const size_t found = killedAfter(96, wait);
        if (found == newData)
            break;
        ASSERT_EQ(found, oldData);
        ASSERT_LT(wait, 30'000);
    }
}

TEST(Operations, LoadReplacesATableWhollyOrNotAtAll)
{
    const Office office;
    office.add("BANK", {{{"bankno", "OLD"}}});
    const std::pair<const char*, const char*> faults[] = {
        {"", "第 1 行"},
        {"bankno,nosuch\n1,2", "nosuch"},
        {"bankno,cashday\n1,2\n2,x", "第 3 行"},
        {"bankno,cashday\n1", "欄位數"},
        {"bankno\n1234567890123456789012345", "超過"},
        {"bankno\n\"1", "引號"},
    };
    for (const auto& [file, complaint] : faults) {
        office.writeFile("upd/BANK.csv", file);
        EXPECT_THAT(failureOf([] { runOperation(session(), "#BANK@LOAD"); }), HasSubstr(complaint));
    }
    office.writeFile("upd/USERMARK.csv", "logno,logid\nA,clear");
    EXPECT_THAT(failureOf([] { runOperation(session(), "#USERMARK@LOAD"); }), HasSubstr("密碼"));
    for (const char* line : {"@LOAD", "#bank@LOAD", "#BANK@ZAP", "DROP TABLE BANK", "#BANK_V@CHECK", ""})
        EXPECT_THROW(runOperation(session(), line), Refusal) << line;
    EXPECT_THAT(office.stored("BANK", {"bankno"}), ElementsAre("OLD"));

    office.writeFile("upd/bank.csv",
                     big5::encode(u"BANKNO,bankname,cashday\r\n004,\"台銀,\"\"總行\"\"\",2\r\n\r\n005,,"));
    runOperation(session(), "#BANK@LOAD");
    EXPECT_THAT(office.stored("BANK", {"bankno", "bankname", "cashday"}),
                ElementsAre("004|台銀,\"總行\"|2", "005||0"));
}

TEST(Operations, CheckFindsDamage)
{
    const Office office;
    runOperation(session(), "CHECK");
    runOperation(session(), "#BANK@CHECK");
    const Table root = office.store().select({Field::integer("page")},
                                             "SELECT rootpage FROM sqlite_schema WHERE name = 'BANK'");
    session().closeStore();
    constexpr int pageSize = 4096;
    office.writeFile(
        "data/semox.db",
        readFile(pathOf("data/semox.db")).replace((root[0].integer("page") - 1) * pageSize, 4, "torn"));
    runOperation(session(), "#DEPT@CHECK");
    EXPECT_THAT(failureOf([] { runOperation(session(), "@check"); }), HasSubstr("損毀"));
}

TEST(MaintenanceScreen, RunsItsKeywords)
{
    const Office office;
    office.add("BANK", {{{"bankno", "B1"}}});
    Clerk clerk;
    clerk.open("autondx").type("暫存目錄", "@CHECK").press("執行維護");
    EXPECT_EQ(clerk.dismiss(), "完成CHECK指令,請繼續<@QUIT結束>");
    EXPECT_EQ(clerk.type("暫存目錄", "@quit").press("執行維護").dismiss(), "結束資料維護");

    int questions = 0;
    for (clerk.type("暫存目錄", "DEMO").press("執行維護"); clerk.message() == "範例資料產生"; ++questions)
        clerk.answer(Answer::No);
    EXPECT_EQ(questions, 96);
    EXPECT_EQ(clerk.dismiss(), "資料索引完成");
    EXPECT_THAT(office.stored("BANK", {"bankno"}), ElementsAre("B1"));

    EXPECT_EQ(clerk.open("autondx").type("暫存目錄", "ZAP").press("執行維護").dismiss(), "資料索引完成");
    EXPECT_THAT(office.stored("BANK", {"bankno"}), IsEmpty());
}

const ChildJob usesTheData("usesTheData", [](const QStringList& folder, const Ready& ready) {
    const Session own(folder[0], catalogue());
    ready();
    waitToBeKilled();
});

TEST(MaintenanceScreen, RefusesWhileAnybodyElseUsesTheData)
{
    const QTemporaryDir folder;
    Child other(usesTheData, {folder.path()});
    const Office office(folder.path());
    office.add("BANK", {{{"bankno", "B1"}}});
    Clerk clerk;
    for (const auto& [text, button] : {std::pair{"ZAP", "執行維護"}, {"NEW", "結構更新"}}) {
        EXPECT_EQ(clerk.open("autondx").type("暫存目錄", text).press(button).dismiss(),
                  "資料庫:SA使用中,請離線後,確認無使用者正在使用");
        EXPECT_EQ(clerk.showing(), "");
    }
    other.kill();

    clerk.open("dept").open("autondx").type("暫存目錄", "ZAP").press("執行維護");
    EXPECT_EQ(clerk.dismiss(), "本系統目前有使用使用中,請使用者離線後,再執行");
    clerk.press("離開").press("離開").open("autondx").press("結構更新");
    EXPECT_EQ(clerk.dismiss(), "資料結構更新完成");
    EXPECT_THAT(office.stored("BANK", {"bankno"}), ElementsAre("B1"));
}

} // namespace
} // namespace semox::database
