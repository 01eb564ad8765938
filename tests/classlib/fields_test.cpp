/*
 * Tries the input fields one kind at a time on small throwaway dialogs: what they accept, how they
 * show it and when their checks and hooks run. Most tests build a form, register it as "trial"
 * through the fixture and open it; the clerk then types, clicks or picks as a user would. Results
 * are read back as displayed text, as the value the screen holds, or as the settings file written
 * on confirming. Flags that alter a field's behaviour are set on the shared office.
 */
#include "support/clerk.h"

#include <QClipboard>
#include <QRadioButton>

namespace semox {
namespace {

using testing::ElementsAre;

struct Fields : testing::Test {
    void show(Item body)
    {
        // The body is captured by value, because the registered function builds the dialog later,
        // when the clerk opens it. Registering under the same name again lets a test show several
        // dialogs in turn.
        registry().add("trial", [body] { return Dialog{.caption = "試", .body = body, .confirm = accept}; });
        clerk.open("trial");
    }

    Office office;
    Clerk clerk;
};

TEST_F(Fields, TakeOnlyWhatTheyCanHold)
{
    show(Form{text("名", "name").width(5), text("碼", "code").width(4).upperCase(),
              number("數", "count").like("DEPT", "wkhrs"), date("日", "day")});
    // A Chinese character takes two places of the width: 許功 fills four of five, 蓋 no longer fits,
    // a takes the last place and b is refused.
    EXPECT_EQ(clerk.type("名", "許功蓋ab").shown("名"), "許功a");
    EXPECT_EQ(clerk.type("碼", "ab12c").shown("碼"), "AB12");
    // The x is ignored and the third decimal is cut off, since rounding would give 175.57.
    EXPECT_EQ(clerk.type("數", "1x75.567\t").shown("數"), "175.56");
    EXPECT_EQ(clerk.type("數", "123456\t").dismiss(), "數:數字太大,此欄位無法存放(最多5位整數)");
    EXPECT_EQ(clerk.type("數", "\t").shown("數"), "0.00");

    // Year 115 is 2026, which has no 30 February. The year 113 in the next case is 2024, a leap
    // year, so its 29 February is accepted even without separators.
    EXPECT_EQ(clerk.type("日", "115.2.30").press("確定").dismiss(), "日期不正確,請依此格式輸入:0115.12.26");
    EXPECT_EQ(clerk.type("日", "1130229\t").shown("日"), "0113.02.29");
    clerk.type("日", "115.3.1").key(Qt::Key_F2).key(Qt::Key_Right).key(Qt::Key_Return);
    EXPECT_EQ(clerk.screen().value("day"), QDate(2026, 3, 2));
    EXPECT_EQ(clerk.type("日", "\t").screen().value("day"), QDate());
}

TEST_F(Fields, HooksRunOncePerVisitAndBeforeAButton)
{
    QStringList calls;
    const auto noting = [&](const char* what) { return [&calls, what](Screen&, Record&) { calls << what; }; };
    show(Form{text("甲", "a").onEnter(noting("enter")).onLeave([&](Screen&, Record&) {
                  calls << "leave";
                  msgbox("S提醒");
              }),
              date("乙", "b").todayWhenEmpty()});
    // The message box raised on leaving takes the focus away and gives it back, which must not
    // count as another visit to 甲.
    clerk.keys("x\n").dismiss();
    EXPECT_EQ(clerk.shown("乙"), "0115.12.26");
    // Alt+Y confirms while the cursor is still in 甲, so the leave hook has to run before the
    // dialog closes.
    clerk.type("甲", "y").alt('Y').dismiss();
    EXPECT_THAT(calls, ElementsAre("enter", "leave", "enter", "leave"));
    EXPECT_TRUE(clerk.result());
}

TEST_F(Fields, DatesAreTypedAndPickedInEachFormat)
{
    struct Case {
        const char* flag;
        const char* typed;
        const char* shown;
    };
    for (const Case& format : {Case{"0", "115.3.1", "0115.03.01"}, Case{"1", "3/1/2026", "03/01/2026"},
                               Case{"2", "2026/3/1", "2026/03/01"}, Case{"3", "1/3/2026", "01/03/2026"}}) {
        office.setFlag({1, 31}, format.flag);
        show(Form{date("日", "day"), text("別處", "other")});
        EXPECT_EQ(clerk.type("日", format.typed).keys("\t").shown("日"), format.shown) << format.flag;
        // The picker must start from the typed day, so one step right gives 2 March. A format that
        // swapped day and month would land on another date.
        clerk.click(*clerk.field("日").editor()).key(Qt::Key_F2).key(Qt::Key_Right).key(Qt::Key_Return);
        EXPECT_EQ(clerk.screen().value("day"), QDate(2026, 3, 2)) << format.flag;
        EXPECT_EQ(clerk.type("日", "\t").screen().value("day"), QDate()) << format.flag;
        clerk.press("離開");
    }
}

TEST_F(Fields, RangesOpenOnTheFileAndCopyTheirBeginning)
{
    office.add("COSTI", {{{"itemno", "B"}}, {{"itemno", "十"}}, {{"itemno", "A1"}}});
    show(Form{codeRange("科目 從", "accounts", "seekcosti"),
              dateRange("期間 從", "period", "迄").spanning("CASH", "datadate")});
    // The file is filled out of order; sorted, it runs A1, B, 十, and the range opens on the first
    // and the last. CASH is empty, so the end of the period stays blank.
    EXPECT_EQ(clerk.screen().codeRange("accounts").from, "A1");
    EXPECT_EQ(clerk.shown("至"), "十");
    EXPECT_EQ(clerk.shown("迄"), "");

    EXPECT_EQ(clerk.click(*clerk.field("至").label(), Qt::RightButton).shown("至"), "A1");
    EXPECT_EQ(clerk.type("科目從", "A\t").dismiss(), "此資料不在檔內");
    // With this flag set, the unknown code A that was just refused may be left without a message.
    office.setFlag({1, 61}, "1");
    EXPECT_EQ(clerk.keys("\t").message(), "");
}

TEST_F(Fields, ListsPhrasesAndGridTicks)
{
    office.add("PHRASE", {{{"phraseno", "00001"}, {"phrasename", "敬請核發"}}});
    show(Column{Form{suggested("學歷", "edu", {"高中", "大學"}),
                     dropDown("班別", "shift", {{"A", "A\t早班"}, {"B", "B\t晚班"}}),
                     text("備註", "note").phrases()},
                Lines{.name = "rows",
                      .columns = {{"名", "name"}, {"選", "chosen"}},
                      .scratch = {Field::text("name", 10), Field::logical("chosen")}}});
    EXPECT_EQ(clerk.key(Qt::Key_F2).chooseFromMenu("大學").shown("學歷"), "大學");
    // A suggested list also takes words that are not on it, while the drop-down shows code and
    // name but holds only the code.
    EXPECT_EQ(clerk.type("學歷", "私塾").choose("班別", "B 晚班").screen().value("shift"), "B");
    EXPECT_EQ(clerk.type("備註", " 急件 ")
                  .doubleClick(*clerk.field("備註").editor())
                  .pick("敬請核發")
                  .shown("備註"),
              "急件敬請核發");

    // Space ticks the first line, and the later click on the same cell clears it again. The second
    // line is clicked once and ends up ticked.
    clerk.typeCell(0, "名", "甲\n").key(Qt::Key_Space).keys("\n乙").clickCell(0, "選").clickCell(1, "選");
    EXPECT_THAT(listed(clerk.screen().table(), {"name", "chosen"}), ElementsAre("甲|F", "乙|T"));
}

TEST_F(Fields, AnOptionGroupMayHaveNothingChosen)
{
    show(Form{options("性別", "sex", {"男", "女"}).unbound().like("SALES", "sex")});
    const auto chosen = [&] {
        QStringList captions;
        for (const QRadioButton* option : clerk.field("性別").editor()->findChildren<QRadioButton*>())
            if (option->isChecked())
                captions << option->text();
        return captions;
    };
    EXPECT_THAT(chosen(), testing::IsEmpty());
    clerk.choose("性別", "女");
    EXPECT_THAT(chosen(), ElementsAre("女"));
    // Sets the value from the program, past the buttons, which could not produce a 7.
    clerk.perform([&] { clerk.screen().command([&] { clerk.screen().set("sex", 7); }); });
    EXPECT_THAT(chosen(), testing::IsEmpty()) << "a value that is no choice shows none";
}

TEST_F(Fields, APasswordIsNeitherCopiedNorCut)
{
    show(Form{password("密碼", "secret"), text("別處", "other")});
    // A known text on the clipboard beforehand shows whether Ctrl+C or Ctrl+X put anything there.
    QApplication::clipboard()->setText("剪貼簿");
    clerk.type("密碼", "abc").key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clerk.screen().value("secret"), "abc");
    clerk.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "剪貼簿");

    clerk.click(*clerk.field("密碼").editor(), Qt::RightButton);
    for (const char* entry : {"複  製", "剪  下"})
        EXPECT_THROW(clerk.chooseFromMenu(entry), Failure) << entry;
    clerk.key(Qt::Key_Escape);
    EXPECT_EQ(clerk.showing(), "trial");
}

TEST_F(Fields, AnOptionPageWritesOnlyItsOwnPositions)
{
    // Nine positions from 10 on: a blank, 1, x, 王明 over 13 to 16, y at 17 and 7 at 18. The page
    // has no field for 12 and 17, so x and y must survive. Saving turns the blank choice into 0
    // and the cleared tick into 0, and pads 李 with two spaces to fill its four positions.
    office.setFlag({3, 10, 9}, " 1x王明y7");
    registry().add("trial", [] {
        return OptionScreen{.body = Form{flagChoice("選", {3, 10}, {"是", "否"}), flagTick("勾", {3, 11}),
                                         flagText("名", {3, 13, 4}), flagSpin("位", {3, 18})}};
    });
    clerk.open("trial");
    EXPECT_EQ(clerk.shown("名"), "王明");
    clerk.tick("勾", false).type("名", " 李").press("確定");
    EXPECT_EQ(readSettings(session().installation().settingsFile()).flags.at({3, 10, 9}), "00x李  y7");
}

} // namespace
} // namespace semox
