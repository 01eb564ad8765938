/*
 * Covers users from their entry on the usermark screen to their login: rights, password hashes,
 * password changes and the rule that somebody must be able to manage them. A user is one USERMARK
 * row with a USERITEM row for each menu function, and the tests change these through the clerk or
 * straight in the store, as another workstation would. Results are judged by logging in with
 * checkLogin or by reading the stored rows.
 */
#include "shell/accounts.h"
#include "support/clerk.h"

namespace semox::shell {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// A login fails either by a refusal or by coming back without rights, and both give false. Other
// exceptions pass through and fail the test.
bool logsIn(const QString& id, const QString& password)
{
    try {
        return !checkLogin(session().store(), id, password).empty();
    } catch (const Refusal&) {
        return false;
    }
}

// A refusal is not caught here, so a wrong password ends the test instead of looking like an empty
// cell.
QString cellOf(const QString& id, Function function, const QString& password = {})
{
    return checkLogin(session().store(), id, password).at(function).text();
}

TEST(Users, TicksBecomeRightsAndThePasswordAHash)
{
    const Office office;
    office.setFlag({1, 113}, "1");
    Clerk clerk;
    clerk.open("usermark").press("新增").type("使用識別碼", "amy").type("使用者密碼", "secret");
    // Clearing 可用 empties a row, and ticking it on an empty row fills it, as rows 1 and 2 show. In
    // row 3 列印 was ticked in between, so 可用 adds just itself: 1000010000.
    clerk.clickCell(0, "新增").clickCell(1, "可用").clickCell(2, "可用").clickCell(2, "可用");
    clerk.clickCell(3, "可用").clickCell(3, "列印").clickCell(3, "可用").press("存檔");
    const QStringList cells = office.stored("USERITEM", {"usright"});
    EXPECT_EQ(cells.size(), 66);
    EXPECT_THAT(cells.mid(0, 4), ElementsAre("1011111111", "0000000000", "1111111111", "1000010000"));
    EXPECT_TRUE(office.stored("USERMARK", {"logid"}).front().startsWith("$argon2id$"));
    EXPECT_EQ(clerk.shown("使用者密碼"), "");

    // The password field is blank after saving, so a save that does not touch it must keep the
    // stored hash.
    clerk.press("修改").type("名稱", "艾美").press("存檔");
    EXPECT_TRUE(logsIn("amy", "secret"));
    // A password typed and then undone must not be picked up by the next save.
    clerk.press("修改").type("使用者密碼", "other").press("還原").press("修改").press("存檔");
    EXPECT_TRUE(logsIn("amy", "secret"));
    // Typing a letter and deleting it does count as a change, to an empty password.
    clerk.press("修改").type("使用者密碼", "x").key(Qt::Key_Backspace).press("存檔");
    EXPECT_TRUE(logsIn("amy", ""));

    clerk.press("刪除").answer(Answer::Yes);
    EXPECT_EQ(office.store().from("USERITEM").count(), 0);
}

TEST(Users, NeverShareAnIdEvenABlankOne)
{
    const Office office;
    Clerk clerk;
    clerk.open("usermark").press("新增");
    // The same blank id is stored elsewhere while this entry is open. The save must then be
    // refused, and the other user's password and rights stay as they were.
    addUser(*office.otherWorkstation(), "", "first", {{"01-01", "0000000000"}});
    EXPECT_EQ(clerk.press("存檔").dismiss(), "此編號已存在檔內");
    EXPECT_EQ(cellOf("", {1, 1}, "first"), "0000000000");

    // The refused entry is still open and can be saved under another id.
    clerk.type("使用識別碼", "bob").press("存檔").answer(Answer::No);
    EXPECT_TRUE(logsIn("bob", ""));
}

TEST(Users, RightsFollowAFunctionByItsNameWhenTheMenuChanges)
{
    const Office office;
    addUser(office.store(), "amy", "");
    const auto row = [&](const char* funno) { return office.store().from("USERITEM").equal("funno", funno); };
    // Two rows are put out of step with the menu, each with its fifth right off. One has the right
    // name under a wrong number, the other the right number under an unknown name.
    row("01-02").update({{"ok4", false}, {"funno", "30-01"}});
    row("01-03").update({{"ok4", false}, {"funname", "舊名"}});
    Clerk clerk;
    EXPECT_EQ(clerk.open("usermark").press("修改").dismiss(), "檢核項目有更新,請再定義權限");
    clerk.press("存檔").answer(Answer::Yes);
    EXPECT_EQ(clerk.message(), "");
    // The row with the known name keeps its missing right under the number 01-02, while the one
    // with the unknown name gives way to a new row with full rights. The count stays at 66.
    EXPECT_EQ(cellOf("amy", {1, 2}), "1111011111");
    EXPECT_EQ(cellOf("amy", {1, 3}), "1111111111");
    EXPECT_EQ(office.store().from("USERITEM").count(), 66);
}

TEST(Users, NoScriptOrReportGetsAtTheHash)
{
    const Office office;
    addUser(office.store(), "amy", "secret");
    // The script tries five ways to the hash and shows how many did not throw. The "S" just picks
    // the kind of box, so the message is the bare number, which must be 0.
    office.writeFile("prg/Scr_stdforms.js", R"(
        const ways = [() => ooKey.logid.value, () => ooKey.password.value,
                      () => ooKey.control("使用者密碼").value,
                      () => getname("amy", "usermark_v", "logno", "LOGID"),
                      () => getbfldname("$", "usermark", "logid", "logno", "C", 1)];
        msgbox("S" + ways.filter(way => { try { way(); return true; } catch (e) { return false; } }).length);)");
    Clerk clerk;
    EXPECT_EQ(clerk.open("usermark").dismiss(), "0");

    const Report report = clerk.press("列印").reports().at(0);
    QStringList printed = listed(report.rows, report.rows.schema().names());
    for (const auto& [name, value] : report.values)
        printed << value.text();
    // Finding amy proves that the gathered text really holds the report's contents, without which
    // the next check would mean little.
    EXPECT_TRUE(printed.contains("amy"));
    EXPECT_FALSE(printed.join("").contains("argon"));
}

TEST(Users, ChangeTheirOwnPassword)
{
    const Office office;
    EXPECT_FALSE(Clerk().canPress("修改密碼"));
    // This id begins with the other one, so a password change that matched loosely would touch it
    // as well.
    addUser(office.store(), "TESTER2", "other");
    addUser(office.store(), "TESTER", "old");
    office.logIn({{{1, 1}, Rights()}});
    Clerk clerk;
    // "other" is the password of TESTER2 and must not serve for TESTER. It is checked before the
    // confirmation, so the mistyped "nwe" is reported only on the next try.
    EXPECT_EQ(clerk.press("修改密碼").keys("other\nnew\nnwe").press("更改").dismiss(),
              "原密碼不正確,請重新輸入!");
    EXPECT_EQ(clerk.type("原密碼", "old").press("更改").dismiss(), "確認碼不正確,請重新輸入!");
    EXPECT_EQ(clerk.cursor(), "confirmation");
    EXPECT_EQ(clerk.type("確認碼", "new").press("更改").dismiss(), "密碼更新完成,請重新進入系統!");
    EXPECT_FALSE(clerk.sees("更改"));
    EXPECT_TRUE(logsIn("TESTER", "new") && logsIn("TESTER2", "other"));

    // With the account gone in the meantime, the change is refused and the main window closes.
    office.store().from("USERMARK").equal("logno", "TESTER").remove();
    EXPECT_EQ(clerk.press("修改密碼").press("更改").dismiss(), "權限已被移除,無法執行!");
    EXPECT_FALSE(clerk.mainWindow().isVisible());
}

// With the login on, only a user who may open the users' screen can give anybody rights; so the login is
// switched on only while there is one, and such a user is kept until another may open it too.
TEST(Users, TheLoginIsOnOnlyWhileSomebodyMayManageThem)
{
    const Office office;
    // Reads the file, so it tells what the next start would find, not what the screen shows.
    const auto loginIsOn = [] {
        return readSettings(session().installation().settingsFile()).flags.loginOn();
    };
    Clerk clerk;
    const auto switchOn = [&] {
        return clerk.open("setmark").choose("[02]密碼檢查", "啟動密碼").press("確定").dismiss().toStdString();
    };
    const auto managing = [&](const char* logno) {
        return office.store().from("USERITEM").equal("logno", logno).equal("funno", "09-03");
    };
    EXPECT_THAT(switchOn(), HasSubstr("請先在「系統密碼設定」建立使用者"));
    EXPECT_EQ(clerk.message(), "");
    EXPECT_EQ(clerk.press("離開").showing(), "");
    addUser(office.store(), "amy", "", {{"09-03", "0111111111"}});
    // addUser changed only the text in usright, so the separate ok0 of the row is put out as well
    // to agree with it.
    managing("amy").update({{"ok0", false}});
    EXPECT_THAT(switchOn(), HasSubstr("請先在「系統密碼設定」建立使用者"));
    clerk.press("離開");
    EXPECT_FALSE(loginIsOn());
    // bob has the seeded rights, among them the one to open the users' screen, so the login may
    // now be switched on.
    addUser(office.store(), "bob", "");
    EXPECT_EQ(switchOn(), "系統參數更新完成,請關閉本系統,重新進入");
    EXPECT_TRUE(loginIsOn());

    office.setFlag({1, 113}, "1");
    session().logIn("bob", {{{9, 3}, Rights()}});
    clerk.open("usermark").press("尾筆").press("修改");
    // The row is looked up by function number, so the test does not depend on its place in the
    // list.
    const int row = static_cast<int>(clerk.column("代 號").indexOf("09-03"));
    clerk.clickCell(row, "可用").press("存檔");
    EXPECT_THAT(clerk.dismiss().toStdString(), StartsWith("密碼檢查已啟動,存檔後將沒有任何使用者可使用"));
    // The refused save has written nothing, and the entry is still open. Deleting bob is refused
    // too, and his 66 rows remain.
    EXPECT_EQ(managing("bob").first()->text("usright"), "1111111111");
    EXPECT_TRUE(clerk.screen().isEditing());
    clerk.press("還原").press("刪除").answer(Answer::Yes);
    EXPECT_THAT(clerk.dismiss().toStdString(), HasSubstr("再刪除本使用者"));
    EXPECT_EQ(office.stored("USERMARK", {"logno"}), QStringList({"amy", "bob"}));
    EXPECT_EQ(office.store().from("USERITEM").equal("logno", "bob").count(), 66);

    // Once amy may open the users' screen, bob is no longer the last who can, and the deletion
    // refused before goes through.
    clerk.press("首筆").press("修改").clickCell(row, "可用").press("存檔");
    EXPECT_EQ(clerk.message(), "");
    EXPECT_EQ(managing("amy").first()->text("usright"), "1111111111");
    clerk.press("尾筆").press("刪除").answer(Answer::Yes);
    EXPECT_EQ(clerk.message(), "");
    EXPECT_EQ(office.stored("USERMARK", {"logno"}), QStringList({"amy"}));
}

} // namespace
} // namespace semox::shell
