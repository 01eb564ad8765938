// The login dialog. It returns a result once somebody has logged in.

#include "runtime/audit.h"
#include "shell/home/artwork.h"
#include "shell/rules/names.h"
#include "shell/rules/passwords.h"
#include "shell/rules/users.h"
#include "shell/screens/screens.h"

namespace semox::shell {

namespace {

// The time is that of opening the window and does not run on. All four values go in with one arg()
// call, so a "%1" inside a computer or user name is not replaced in turn.
QString loginCaption()
{
    return QString("系統登入處理%1[%2]#%3#%4")
        .arg(QString(10, ' '), QDateTime::currentDateTime().toString("yyyyMMdd-HH:mm:ss"), computerName(),
             systemUser());
}

class LoginWindow : public Screen {
public:
    explicit LoginWindow(const Opening& opening)
        : Screen({.caption = loginCaption(), .formSet = "password", .customisable = false}, opening)
    {
        setBackgroundRole(QPalette::Base);
        addBar(new Landscape(systemTitle, companyName()));
        // Both fields take 20, the same width to which asTaken() cuts an id or a password.
        addBody(Row{
            stretch(),
            Form{text("使用識別碼", "logno").width(20).shownWidth(26),
                 password("使用者密碼", "password").width(20).shownWidth(26)},
            stretch(),
        });
        auto* buttons = new QWidget;
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(look::margin, 0, look::margin, look::wideGap);
        row->setAlignment(Qt::AlignCenter);
        constexpr auto place = ButtonFace::Place::Footer;
        row->addWidget(&addButton({.caption = "進入系統", .icon = look::Icon::Confirm, .place = place},
                                  [this] { logIn(); }));
        row->addWidget(&addButton({.caption = "放棄登入", .icon = look::Icon::Cancel, .place = place},
                                  [this] { finish(); }));
        addBar(buttons);
    }

private:
    void logIn()
    {
        // From here on the id is the one on file where there is one, so the session is given that
        // spelling and not the typed one.
        const QString logno = loginId(store(), value("logno").text(), flags().upperCasesCodes());
        // checkLogin() is evaluated as an argument, so when it throws a Refusal, session().logIn()
        // is not called at all. The window then stays open for another try, with the cursor in the
        // id field.
        if (guarded([&] { session().logIn(logno, checkLogin(store(), logno, value("password").text())); }))
            accept(*this);
        else
            focus("logno");
    }
};

} // namespace

void registerLogin(Registry& screens)
{
    screens.add("getpass", [](const Opening& opening) { return std::make_unique<LoginWindow>(opening); });
}

} // namespace semox::shell
