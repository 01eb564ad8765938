// What a clerk has typed survives other windows, scrolling, input methods and a file that cannot be read.

#include "support/clerk.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace semox {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

struct Mishaps : testing::Test {
    void show(Item body)
    {
        registry().add("trial", [body] { return Dialog{.caption = "試", .body = body, .confirm = accept}; });
        clerk.open("trial");
    }

    void showLines(std::vector<Input> columns, int count, Hook onNewLine = {})
    {
        show(Lines{.name = "rows",
                   .columns = std::move(columns),
                   .scratch = {Field::integer("line_no"), Field::text("name", 10), Field::integer("kind")},
                   .onNewLine = std::move(onNewLine)});
        // Fills the grid directly instead of typing, then refreshes the screen to show the lines.
        // The loop goes by the size, so lines already there count towards the total.
        clerk.perform([&] {
            while (clerk.grid().rows().size() < count)
                clerk.grid().rows().append({{"kind", 1}});
            clerk.screen().refresh();
        });
    }

    // Takes a table away in the middle of a test, so that the next read of it fails; renaming it
    // back restores it with its contents.
    void rename(const QString& table, const QString& name) const
    {
        office.store().execute(QString("ALTER TABLE %1 RENAME TO %2").arg(table, name));
    }

    Office office;
    Clerk clerk;
};

TEST_F(Mishaps, AScreenLeftForAnotherWaitsAsItWas)
{
    // 115.1 is only half a date, which leaving the field would normally refuse. Going to another
    // screen must not trigger that check, and the keys typed on return complete it to 115.1.2.
    clerk.open("pcashlist").type("查詢期間從", "115.1").open("dept");
    EXPECT_EQ(clerk.message(), "");
    clerk.page("期間收支帳列印").keys(".2\n");
    EXPECT_EQ(clerk.shown("查詢期間從"), "0115.01.02");

    // The same for a cell: a lone minus is no number yet and must still be there when the 1
    // follows.
    clerk.page("部門資料建立").press("修改").typeCell(0, "層級", "-").page("期間收支帳列印");
    EXPECT_EQ(clerk.message(), "");
    EXPECT_EQ(clerk.page("部門資料建立").keys("1").cell(0, "層級"), "-1");
}

TEST_F(Mishaps, APageIsNotTurnedPastAFieldThatRefuses)
{
    show(Pages{Page{"一", date("甲", "a")}, Page{"二", text("乙", "b")}});
    // Ctrl+Tab turns the page, but the incomplete date holds it back, so 乙 on the second page
    // stays hidden until the date is whole.
    EXPECT_THAT(clerk.type("甲", "115.1").key(Qt::Key_Tab, Qt::ControlModifier).dismiss().toStdString(),
                StartsWith("日期不正確"));
    EXPECT_FALSE(clerk.field("乙").editor()->isVisible());
    EXPECT_EQ(clerk.type("甲", "115.1.2").key(Qt::Key_Tab, Qt::ControlModifier).cursor(), "b");
}

TEST_F(Mishaps, DecimalsTypedIntoAWholeAmountDoNotBecomeItsDigits)
{
    show(amount("金額", "price"));
    // Merely dropping the point would make 150,000 of this.
    EXPECT_EQ(clerk.type("金額", "1500.00\t").shown("金額"), "1,500");
}

TEST_F(Mishaps, NumbersAndDatesAreTypedPastTheInputMethod)
{
    clerk.open("cash").press("新增");
    // An input method would catch the digits for composing, so it is switched off for dates and
    // numbers.
    for (const char* name : {"傳票日期", "總計"})
        EXPECT_FALSE(clerk.field(name).editor()->testAttribute(Qt::WA_InputMethodEnabled)) << name;
}

TEST_F(Mishaps, AGridScrollsAwayFromItsCellAndBackWhenThatIsTypedInto)
{
    showLines({{"名", "name"}, options("類", "kind", {"甲", "乙"})}, 100);
    QScrollBar& bar = *clerk.typeCell(0, "名", "a").grid().verticalScrollBar();
    // Clicks low on the scroll bar, which moves the view but not the current cell. The b typed
    // next must still reach that cell, after the a, and bring it back into view.
    clerk.click(bar, Qt::LeftButton, QPoint(bar.width() / 2, bar.height() - 40));
    EXPECT_GT(bar.value(), 0);
    EXPECT_EQ(clerk.keys("b").cell(0, "名"), "ab");
    EXPECT_EQ(bar.value(), 0);

    clerk.clickCell(1, "類").perform([] {
        // One notch of the wheel downwards, sent to the focused option group. It must not move the
        // choice from 甲 to 乙.
        QWheelEvent turn({5, 5}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(QApplication::focusWidget(), &turn);
    });
    EXPECT_EQ(clerk.cell(1, "類"), "甲");
}

TEST_F(Mishaps, ANewLinesDefaultsDoNotOverwriteTheFirstKey)
{
    // The hook writes a default into the same cell that is being typed into; if it came after the
    // first key, the a would be lost.
    showLines({{"名", "name"}}, 1, [](Screen&, Record& line) { line.set("name", "預設"); });
    EXPECT_EQ(clerk.clickCell(0, "名").keys("ab").cell(0, "名"), "ab");
}

TEST_F(Mishaps, APickerExcusesOnlyItsOwnField)
{
    const auto anything = [](Screen&, const Record&) { return true; };
    show(Form{code("甲", "a", "seekcosti").check(anything), code("乙", "b", "seekcosti")});
    // The picker is opened and left on 甲, whose check accepts anything. The X typed in 乙 must
    // still meet that field's own check.
    EXPECT_EQ(clerk.key(Qt::Key_F2).press("離開").keys("\nX\n").message(), "此資料不在檔內");
}

TEST_F(Mishaps, ADoubleClickElsewhereDoesNotSkipTheCheck)
{
    show(Form{date("甲", "a"), code("乙", "b", "seekcosti")});
    // The double click would open the picker of 乙, but the unfinished date in 甲 refuses to be
    // left, so the dialog stays in front with the cursor in 甲.
    clerk.keys("115.1").doubleClick(*clerk.field("乙").editor(), QPoint(6, 10)).dismiss();
    EXPECT_EQ(clerk.showing(), "trial");
    EXPECT_EQ(clerk.cursor(), "a");
}

TEST_F(Mishaps, AbortRestoresTheDocumentAlthoughTheFileCannotBeRead)
{
    office.add("COSTI", {{{"itemno", "A"}}});
    office.add("CASH", {{{"tradeno", "V1"}, {"ttype", 1}}});
    office.add("CASHI", {{{"tradeno", "V1"}, {"line_no", 1}, {"itemno", "A"}, {"tprice", 5}}});
    clerk.open("cash").press("修改").typeCell(0, "金額", "7");
    // With the lines unreadable, 還原 can only take the 5 from what the screen still holds.
    rename("CASHI", "GONE");
    clerk.press("還原").dismiss();
    EXPECT_THAT(clerk.column("金額"), ElementsAre("5"));

    rename("GONE", "CASHI");
    clerk.press("修改").press("存檔").answer(Answer::No);
    // The header was filed without a total, so the 5 comes from the restored line; a leftover of
    // the abandoned entry would give 7.
    EXPECT_THAT(office.stored("CASH", {"tradeno", "tprice"}), ElementsAre("V1|5"));
}

TEST_F(Mishaps, ASaveThatCannotBeReadBackSaysThatItIsStored)
{
    // Saves first and then removes the table, so the writing succeeds and only the reading back
    // fails. Reporting that as a failed save would lead the clerk to enter the record twice.
    const auto write = [this](EntryWindow& screen, Document& unit) {
        unit.save(screen.store());
        rename("MDEPT", "GONE");
    };
    registry().add("trial", [write] {
        return EntryScreen{.document = {"MDEPT", "mdeptno"},
                           .body = mainKey("代號", "mdeptno", "seekmdept"),
                           .write = write};
    });
    EXPECT_THAT(clerk.open("trial").press("新增").keys("U1").press("存檔").dismiss().toStdString(),
                StartsWith("存檔完畢"));
    EXPECT_EQ(clerk.message(), "");
    rename("GONE", "MDEPT");
    EXPECT_EQ(clerk.press("首筆").shown("代號"), "U1");
}

TEST_F(Mishaps, AnUnreadableNameIsNotThatOfThePreviousCode)
{
    office.add("COSTI", {{{"itemno", "A"}, {"itemname", "甲科"}}});
    show(Form{code("科目", "itemno", "seekcosti").showing("itemname"),
              lookedUp("名稱", "itemno", {"COSTI", "itemno", "itemname"})});
    clerk.keys("A");
    rename("COSTI", "GONE");
    // The code is now A2 and cannot be looked up. Both places that show a name must turn to a
    // question mark instead of keeping the one found for A.
    EXPECT_EQ(clerk.keys("2").shown("名稱"), "?");
    EXPECT_EQ(clerk.field("科目").body()->findChild<QLabel*>()->text(), "?");
}

} // namespace
} // namespace semox
