/*
 * Runs the program from start to exit code on a temporary folder, through logins, version updates
 * and the choice of folder. Between runs a test edits the settings file or the database directly,
 * then calls start and drives the windows by the clerk. The exit code is empty while the program
 * runs and is filled when it returns, so it also tells whether the program has ended.
 */
#include "platform/desktop/workstation.h"
#include "shell/accounts.h"
#include "shell/start_up.h"
#include "support/clerk.h"
#include "support/system.h"

#include <QScopeGuard>

namespace semox::shell {
namespace {

// The whole program, from its start to its end.
class StartUp : public testing::Test {
protected:
    // The installation is set up beforehand so that a test has a settings file to edit before the
    // first start.
    StartUp() { installation.setUp(catalogue()); }

    // Works on the file itself rather than on a session, so it is called between runs, before the
    // start that is to see the change.
    void change(const std::function<void(Settings&)>& edit) const
    {
        Settings settings = readSettings(installation.settingsFile());
        edit(settings);
        writeSettings(installation.settingsFile(), settings);
    }
    void switchLoginOn() const
    {
        change([](Settings& settings) { settings.flags.put({1, 40}, "1"); });
    }
    void comeFromOlderVersion() const
    {
        change([](Settings& settings) { settings.savedVersion = "04"; });
    }
    // The file must hold a version, since the optional is read without a check.
    QString savedVersion() const { return *readSettings(installation.settingsFile()).savedVersion; }

    Clerk& start()
    {
        // Without this the 0 of an earlier run could pass for the result of the new one.
        exitCode.reset();
        return clerk.perform([this] { exitCode = runProgram(folder.path()); });
    }
    Clerk& logIn(const QString& id, const QString& password)
    {
        return clerk.type("使用識別碼", id).type("使用者密碼", password).press("進入系統");
    }

    // Members are initialised in this order, and the installation takes its path from the folder,
    // so the folder must stay ahead of it.
    QTemporaryDir folder;
    Installation installation{folder.path()};
    Clerk clerk{Clerk::Start::Bare};
    std::optional<int> exitCode;
};

TEST_F(StartUp, LeavingAsksBeforeAnEntryIsLost)
{
    // On the leaving page 離開 goes back to work and 確定 ends the program.
    start().press("登出離開").press("離開");
    clerk.press("基本資料流程").press("dept").press("修改").page("首頁").press("登出離開").press("確定");
    // The entry left open in dept is named in the question. No keeps the program running, so the
    // exit code is still empty; Yes gives the entry up and ends it.
    EXPECT_THAT(clerk.answer(Answer::No).toStdString(), testing::HasSubstr("部門"));
    EXPECT_FALSE(exitCode);
    clerk.press("確定").answer(Answer::Yes);
    EXPECT_EQ(exitCode, 0);
}

TEST_F(StartUp, TheLoginLoadsTheRights)
{
    {
        // The enclosing block closes this store before the program opens the same data file.
        Store store(installation.dataFile(), catalogue());
        addUser(store, "amy", "secret", {{"05-02", "1000000000"}, {"05-04", "0111111111"}});
        addUser(store, "idle", "");
        // Adding a user also seeds rights, so they are removed again to leave one who has an
        // account but no rights.
        store.from("USERITEM").equal("logno", "idle").remove();
    }
    switchLoginOn();
    start().press("放棄登入");
    EXPECT_EQ(exitCode, 0);

    start();
    // Capitals matter in the id here, so "AMY" is unknown. The two messages differ in one mark: a
    // comma for an unknown id, a semicolon for a wrong password.
    EXPECT_EQ(logIn("AMY", "secret").dismiss(), "密碼不符,請重新輸入");
    EXPECT_EQ(logIn("amy", "Secret").dismiss(), "密碼不符;請重新輸入");
    EXPECT_EQ(logIn("idle", "").dismiss(), "使用等級未建立,請洽系統管理員");
    EXPECT_EQ(clerk.cursor(), "logno");
    // Blanks around the id and after the password do not keep amy out, and Enter alone leads
    // through to the login.
    clerk.type("使用識別碼", " amy\nsecret \n\n");
    EXPECT_EQ(clerk.shown("帳號"), "amy");

    // The cell of bank lacks the first right, so it does not open. The cell of dept has nothing
    // else, so it opens but Alt+E starts no editing.
    EXPECT_EQ(clerk.press("基本資料流程").press("bank").dismiss(), "使用權限不足,不可使用此功能");
    EXPECT_FALSE(clerk.press("dept").alt('E').screen().isEditing());
    clerk.press("離開").press("登出離開").press("確定");
    EXPECT_EQ(exitCode, 0);
}

// Where codes are kept in capitals, the users' screen stores "amy" as "AMY", and the login takes "amy" for
// it. Nobody on file logs in under any id.
TEST_F(StartUp, TheLoginTakesAnIdAsTheUsersScreenStoredIt)
{
    change([](Settings& settings) { settings.flags.put({1, 80}, "1"); });
    switchLoginOn();
    start();
    EXPECT_EQ(logIn("", "").dismiss(), "密碼不符,請重新輸入");
    EXPECT_EQ(logIn("amy", "").dismiss(), "密碼不符,請重新輸入");
    clerk.press("放棄登入");

    // With nobody on file no login could succeed, so it is switched off while the first user is
    // entered and on again afterwards.
    change([](Settings& settings) { settings.flags.put({1, 40}, "0"); });
    start().open("usermark").press("新增").type("使用識別碼", "amy").type("使用者密碼", "secret");
    clerk.press("存檔").answer(Answer::No);
    clerk.press("離開").press("登出離開").press("確定");
    EXPECT_EQ(Store(installation.dataFile(), catalogue()).from("USERMARK").first()->text("logno"), "AMY");

    switchLoginOn();
    start();
    EXPECT_EQ(logIn("amy", "secret").shown("帳號"), "AMY");
    clerk.press("登出離開").press("確定");
    EXPECT_EQ(exitCode, 0);
}

TEST_F(StartUp, ANewVersionIsStoredOnlyAfterASoundUpdate)
{
    comeFromOlderVersion();
    // Declining the update ends the program with 0 before any work can be done.
    start().answer(Answer::No);
    EXPECT_EQ(clerk.dismiss(), "請重新確認後再執行本系統!");
    EXPECT_EQ(exitCode, 0);

    start().answer(Answer::Yes);
    // The temporary folder does not exist, so the update cannot succeed. The user may work on, but
    // the stored version stays at 04 and the next start asks again.
    clerk.type("暫存目錄", "nowhere\\").press("結構更新").dismiss();
    EXPECT_EQ(clerk.press("離開").message(), "");
    clerk.press("登出離開").press("確定");
    EXPECT_EQ(savedVersion(), "04");

    switchLoginOn();
    start().answer(Answer::Yes);
    EXPECT_FALSE(clerk.field("暫存目錄").isEditable()) << "nobody has logged in yet";
    clerk.press("結構更新").dismiss();
    // The first message was dismissed just above; this second one comes from the update that went
    // through. The version is then stored even though the login is given up.
    EXPECT_EQ(clerk.dismiss(), "版本已更新為05.00.0024");
    clerk.press("放棄登入");
    EXPECT_EQ(savedVersion(), programVersion);
}

// Started with no folder, the program runs on the shared folder that the installer recorded, and with none
// recorded it says so and leaves the disk as it was: it never makes a company beside itself.
TEST_F(StartUp, WithoutAFolderItRunsOnTheRecordedOne)
{
    const QString program = QCoreApplication::applicationFilePath();
    // A folder given as an argument is taken as it stands, before any recorded one is considered.
    EXPECT_EQ(programFolder({program, "S:/福委會"}), "S:/福委會");
    const std::optional<QString> before = recordedFolder();
    // The record outlasts the test, so whatever was there is put back on leaving, also when an
    // assertion returns early.
    const auto restore = qScopeGuard([&] { recordFolder(before); });
    recordFolder(std::nullopt);
    const auto contents = [](const QString& folder) { return QDir(folder).entryList(QDir::AllEntries); };
    // Both folders where files might wrongly appear are listed before the start and compared after
    // it.
    const QStringList beside = contents(QCoreApplication::applicationDirPath());
    const QStringList current = contents(QDir::currentPath());

    clerk.perform([&] { exitCode = startProgram({program}); });
    EXPECT_THAT(clerk.dismiss().toStdString(), testing::HasSubstr("找不到本工作站的共用資料夾"));
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(contents(QCoreApplication::applicationDirPath()), beside);
    EXPECT_EQ(contents(QDir::currentPath()), current);

    const QTemporaryDir recorded;
    ASSERT_EQ(recordFolder(recorded.path()), onWindows) << "only the Windows installer records a folder";
    if (onWindows) {
        clerk.perform([&] { exitCode = startProgram({program}); }).press("登出離開").press("確定");
        EXPECT_EQ(exitCode, 0);
        // Starting on the recorded folder, which was empty, must have set up an installation
        // there.
        EXPECT_FALSE(Installation(recorded.path()).isNew());
    }
}

} // namespace
} // namespace semox::shell
