/*
 * Works the settings console by typed lines and checks what it leaves in the settings file and the
 * database. The fixture puts the marker file into the office folder and then lets the clerk run
 * the console, which stays open until it is left by keys. Answers come back through the clerk as
 * dismissed messages or as the name of what is showing. The last test starts the whole program on
 * a marked folder instead.
 */
#include "shell/console.h"
#include "shell/start_up.h"
#include "support/clerk.h"
#include "support/database_server.h"

#include <QLineEdit>

namespace semox {
namespace {

const QString title = "參數設定管理系統";

struct Console : testing::Test {
    Console()
    {
        // The marker must be there before the console is asked to run, as it decides whether the
        // console opens.
        office.writeFile("SYSINIT.EXE", "");
        clerk.perform([this] { ran = shell::runConsoleIfMarked(); });
    }

    Settings saved() const { return readSettings(session().installation().settingsFile()); }

    Office office;
    bool ran = false;
    // Members are destroyed in reverse order, so the clerk goes first, while the office and the
    // flag that its action writes to still exist.
    Clerk clerk;
};

TEST_F(Console, SavesEachSettingAtOnce)
{
    EXPECT_EQ(clerk.keys("5\n9\n1\n").dismiss(), "參數設定完成");
    // The 1 of 401 cannot be typed.
    clerk.keys("a\n401\nx\n").dismiss();
    EXPECT_EQ(clerk.keys("D\nE\n?\nb\n_XTITLE\n 大同 \n").dismiss(), "變數設定完成");
    EXPECT_TRUE(clerk.keys("B\n_xsysmark\n").dismiss().contains("_xsysmark"));
    EXPECT_EQ(clerk.keys("G\ntemp\n").dismiss(), "暫存檔路徑設定完成");
    EXPECT_EQ(clerk.keys("K\n").dismiss(), "頁數選擇設定完成");
    // Escape comes before the last Enter, so the 1 for position 40 of string 1 is given up and the
    // login stays off.
    clerk.keys("1\n40\n1").key(Qt::Key_Escape);

    const Settings settings = saved();
    // Choice "a" stands for string 0, and 401 is cut to 40, so the x is found at {0, 40}.
    EXPECT_EQ(settings.flags.at({5, 9}) + settings.flags.at({0, 40}), "1x");
    EXPECT_EQ(settings.company.title + settings.tempPath, "大同temp\\");
    EXPECT_TRUE(settings.flags.asksForPages());
    EXPECT_FALSE(settings.flags.loginOn());
    // The empty line closes the console. By then the marker has been used up, so a second call
    // finds nothing to run and returns false.
    EXPECT_EQ(clerk.keys("\n").showing(), "");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(shell::runConsoleIfMarked());
}

TEST_F(Console, RunsOnlyTheNamedOperations)
{
    office.writeFile("upd/BANK.csv", "bankno\n004\n");
    EXPECT_EQ(clerk.keys("C\nCHECK\n").dismiss(), "完成CHECK指令");
    // A raw statement is not one of the named operations, so its answer does not report
    // completion.
    EXPECT_FALSE(clerk.keys("DELETE FROM BANK\n").dismiss().startsWith("完成"));
    clerk.keys("#BANK@LOAD\n").dismiss();
    EXPECT_EQ(office.stored("BANK", {"bankno"}), QStringList{"004"});
    EXPECT_EQ(clerk.keys("\n").showing(), title);
    EXPECT_EQ(clerk.keys("B\n\n").showing(), "");
}

TEST_F(Console, TestsAServerWithoutShowingThePassword)
{
    if (DatabaseServer::lack())
        GTEST_SKIP() << DatabaseServer::lack();
    const DatabaseServer source;
    // There is no Enter after the password, so the cursor is still in its field and the displayed
    // text can be examined.
    clerk.keys("J\nhost\n/nowhere/db\nsa\nsecret");
    EXPECT_FALSE(static_cast<QLineEdit*>(QApplication::focusWidget())->displayText().contains("secret"));
    EXPECT_EQ(clerk.keys("\n").dismiss(), "通道無法建立,測試失敗");
    EXPECT_EQ(clerk.keys("J\nhost\n" + source.database() + "\ns;a\n\n").dismiss(), "通道測試成功");
    EXPECT_TRUE(server::isConnected());
    EXPECT_EQ(clerk.keys("J\n\n").showing(), "");
}

TEST(MarkerFile, OpensTheConsoleInPlaceOfTheProgram)
{
    const QTemporaryDir folder;
    replaceFile(folder.filePath("sysinit.exe"), "");
    std::optional<int> code;
    Clerk clerk(Clerk::Start::Bare);
    EXPECT_EQ(clerk.perform([&] { code = shell::runProgram(folder.path()); }).showing(), title);
    clerk.keys("0\n");
    // The code is set when runProgram returns; had the program not ended, the optional would be
    // empty and differ from 0.
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("sysinit.exe")));
}

} // namespace
} // namespace semox
