// The users and their rights, with their picker and their print.

#include "shell/rules/users.h"
#include "shell/screens/screens.h"

#include <QScopeGuard>

namespace semox::shell {

namespace {

// The password field starts empty, so only this tells an emptied one from one left alone.
const QString passwordTyped = "passwordTyped";

std::vector<Input> rightsColumns()
{
    std::vector<Input> columns{text("代 號", "funno").readOnly(),
                               text("功 能 名 稱", "funname").shownWidth(24).readOnly()};
    // The place counts from 1 along with the headings and is cast to Right, so 可用 is value 1 and
    // 預3 is value 10. Moving a heading would tie it to another right.
    for (int place = 1; const char* heading :
                        {"可用", "新增", "查詢", "修改", "刪除", "列印", "金額", "金額2", "預2", "預3 "})
        columns.push_back(tick(heading, fieldOf(static_cast<Right>(place++))));
    // Index 2 is the 可用 tick, because two read-only columns stand before the ticks. A column put
    // in front of it would shift this index.
    columns[2].onChange([](Screen&, Record& row) { followUse(row); });
    columns.push_back(text("特  別  說  明", "rem").readOnly());
    return columns;
}

Item userFields()
{
    const auto noteTyping = [](Screen& screen, Record&) { screen.set(passwordTyped, true); };
    return Form{
        Row{mainKey("使用識別碼", "logno", "seekuser"), text("名        稱", "logname"),
            password("使用者密碼", "password").width(20).onChange(noteTyping).tip("不輸入則保留原密碼")},
        Row{text("連絡電話", "tel"), text("部        門", "deptno"), text("地            址", "address")},
        Row{text("一級主管", "logname2"), text("二級主管", "logname3")},
        Row{text("三級主管", "logname4"), text("四級主管", "logname5")},
        memo("備    註", "rem").lines(2),
    };
}

// The field and its mark are reset together. A mark left true beside an emptied field would make
// save() pass on an empty password.
void forgetPassword(EntryWindow& screen)
{
    screen.ownValues().set({{"password", ""}, {passwordTyped, false}});
}

// Compares the user's lines with the menu when editing starts. Only if they don't cover it are
// they seeded again and the user asked to define the rights anew; the grid is rewound in either
// case.
void checkAgainstMenu(EntryWindow& screen)
{
    msgbox("C項目檢核中,請稍待!");
    Document& user = screen.document();
    if (coversMenu(user.lines())) {
        msgbox("C檢核項目完成");
    } else {
        // The user's stored rows go in as well, unlike for a new user, whose lines are seeded
        // without them.
        seedRights(user.lines(), screen.store().from("USERITEM_V", user.key()).rows());
        screen.refresh();
        msgbox("S檢核項目有更新,請再定義權限");
    }
    screen.grid().rewind();
}

void save(EntryWindow& screen, Document& user)
{
    msgbox("C密碼設定檢核中,請稍待!");
    // Without typing this stays nullopt, which differs from an empty string: the latter means that
    // the user emptied the field.
    std::optional<QString> password;
    if (screen.value(passwordTyped).logical())
        password = screen.value("password").text();
    msgbox("C檢核完成,存檔中!");
    // The guard clears the status message also when saveUser() throws.
    const auto done = qScopeGuard(clearStatus);
    saveUser(screen.store(), user, password, screen.flags().loginOn());
}

EntryScreen usermark()
{
    return {
        .caption = "系統權限設定",
        .document = userShape,
        .allowsBlankKey = true,
        .body =
            Column{userFields(), Lines{.name = "USERITEM_V", .columns = rightsColumns(), .fixedRows = true}},
        .print = "pusermark",
        .onOpen =
            [](EntryWindow& screen) {
                screen.site().pscrprg = "Scr_stdforms";
                screen.button("showbtn").withhold();
                // The mark has no field in the body, so it must be declared here before typing,
                // forgetPassword() or save() can use it.
                screen.keep(Field::logical(passwordTyped));
            },
        .onShow = forgetPassword,
        .onNew =
            [](EntryWindow& screen) {
                msgbox("C功能表整理中,請稍待!");
                seedRights(screen.document().lines());
                clearStatus();
            },
        .onEdit = checkAgainstMenu,
        .write = save,
        .erase = [](EntryWindow& screen,
                    Document& user) { removeUser(screen.store(), user, screen.flags().loginOn()); },
    };
}

Picker seekuser()
{
    return {"密碼設定選擇視窗", "USERMARK_SV", {{"識別碼", "logno"}, {"名稱", "logname"}}};
}

// The number is captured at opening, and the field that shows it is read-only, so the report is
// for the user on display.
PrintScreen pusermark(const Opening& opening)
{
    return {
        .caption = "系統權限設定資料列印",
        .body = text("使用識別碼", "logno").width(20).initially(opening.start).readOnly(),
        .run = [logno = opening.start.text()](
                   Screen& screen, const Output& output) { output(rightsReport(screen.store(), logno)); },
        .adjusts = false,
    };
}

} // namespace

// These names are also used as text above: mainKey() names seekuser, and the print entry of
// usermark names pusermark. Renaming one means changing both places.
void registerUsers(Registry& screens)
{
    screens.add("usermark", usermark);
    screens.add("seekuser", seekuser);
    screens.add("pusermark", pusermark).exampleFrom("USERMARK_V", "logno");
}

} // namespace semox::shell
