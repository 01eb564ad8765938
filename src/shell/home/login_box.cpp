/*
 * Builds the login part of the side panel, which switches between telling about the session and
 * asking for a new password. One shared flag decides: the lines below the account show for one of
 * its two values, and the commands set it. tryNewPassword() does the check, and its answer says
 * whether the flag may fall. Logging out leads through the window's exit screen.
 */
#include "shell/home/login_box.h"

#include "runtime/audit.h"
#include "shell/main_window.h"
#include "shell/rules/users.h"

namespace semox::shell {

namespace {

// False while the user has yet to correct something.
bool tryNewPassword(Screen& screen, MainWindow& window)
{
    const auto typed = [&](const char* field) { return screen.value(field).text(); };
    const auto refuse = [&](const QString& coded, const char* field) {
        msgbox(coded);
        screen.focus(field);
        return false;
    };
    // A refusal puts the cursor in the field to correct and keeps the fields open; a removed user
    // counts as finished, since leave() then ends the window's loop.
    switch (changePassword(screen.store(), session().user(), typed("oldpass"), typed("newpass"),
                           typed("confirmation"))) {
    case PasswordChange::WrongPassword:
        return refuse("W原密碼不正確,請重新輸入!", "oldpass");
    case PasswordChange::NotConfirmed:
        return refuse("W確認碼不正確,請重新輸入!", "confirmation");
    case PasswordChange::UserRemoved:
        msgbox("W權限已被移除,無法執行!");
        window.leave();
        break;
    case PasswordChange::Done:
        msgbox("W密碼更新完成,請重新進入系統!");
        break;
    }
    return true;
}

void logOut(MainWindow& window)
{
    // A log that cannot be written keeps nobody from leaving.
    if (session().flags().auditsLogOut())
        guarded([] { insertlog(session(), {.sysname = "離開系統", .cmdname = "MHMOX"}); });
    window.askToLeave();
}

} // namespace

Item loginBox(MainWindow& window, QTime loginTime)
{
    // Shared, because the lambdas copied into the items outlive this function and all of them must
    // see one flag.
    const auto changing = std::make_shared<bool>(false);
    const auto whileChanging = [changing](bool wanted, Item item) {
        return item.visibleIf([=](Screen&) { return *changing == wanted; });
    };
    const auto secret = [](const char* caption, const char* name) {
        return password(caption, name).width(20).shownWidth(10).stretching();
    };
    const Command begin{.caption = "修改密碼",
                        .action =
                            [changing](Screen& screen) {
                                // The exchange returns the old value, so only the press that opens
                                // the fields moves the cursor; a second press leaves it where the
                                // user is typing.
                                if (!std::exchange(*changing, true))
                                    screen.focus("oldpass");
                            },
                        .enabled = [](Screen&) { return session().isLoggedIn(); }};
    const Command change{
        "更改", [changing, &window](Screen& screen) { *changing = !tryNewPassword(screen, window); }};
    // The system's name is cut before its first " (" and stays whole if it has none.
    return Column{
        Form{
            fact("帳號:", "user", session().user()),
            whileChanging(false, fact("時間:", "time", loginTime.toString("HH:mm:ss"))),
            whileChanging(false, fact("電腦:", "computer", computerName())),
            whileChanging(false, fact("ＯＳ:", "os", QSysInfo::prettyProductName().section(" (", 0, 0))),
            whileChanging(true, secret("原密碼", "oldpass")),
            whileChanging(true, secret("新密碼", "newpass")),
            whileChanging(true, secret("確認碼", "confirmation")),
            whileChanging(true, Joined{change, Command{"放棄", [changing](Screen&) { *changing = false; }}}),
        },
        Row{stretch(), begin, Command{"登出離開", [&window](Screen&) { logOut(window); }}},
    };
}

Item fact(QString caption, QString name, QString value)
{
    // The tip repeats the value, as a long one may not fit the field.
    return text(caption, name).shownWidth(10).stretching().initially(value).tip(value).readOnly();
}

} // namespace semox::shell
