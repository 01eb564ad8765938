/*
 * Works the voucher screen as a clerk would, by keys, buttons and cells, and then compares what it
 * shows and what the tables CASH and CASHI hold. Every test starts with a fresh office of two
 * accounts and one employee. Vouchers that must exist beforehand are written straight into the
 * tables, which bypasses the screen's own rules and allows states that it would not save. Flags
 * are set before the screen is opened, and where one changes midway the screen is left and opened
 * again.
 */
#include "support/clerk.h"

#include <QLineEdit>
#include <QToolTip>

namespace semox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct VoucherScreen : testing::Test {
    VoucherScreen()
    {
        office.setFlag({5, 7}, "V");
        office.add("COSTI", {{{"itemno", "4100"}, {"itemname", "福利金收入"}},
                             {{"itemno", "5100"}, {"itemname", "旅遊補助"}}});
        office.add("SALES", {{{"salesno", "E01"}, {"salesname", "許功蓋"}}});
    }

    // Writes a header and a single line of income, with the amount in both tprice and tpricea. The
    // account may be empty, which makes a line without account.
    void addVoucher(const char* number, QDate date, const char* account, int amount)
    {
        office.add("CASH", {{{"tradeno", number},
                             {"datadate", date},
                             {"ttype", 1},
                             {"tprice", amount},
                             {"tpricea", amount}}});
        office.add("CASHI", {{{"tradeno", number},
                              {"datadate", date},
                              {"ttype", 1},
                              {"line_no", 1},
                              {"itemno", account},
                              {"tprice", amount},
                              {"tpricea", amount}}});
    }

    // The office is declared first, so it exists before the clerk and outlives it.
    Office office;
    Clerk clerk;
};

TEST_F(VoucherScreen, IsWorkedByKeyboardAlone)
{
    clerk.open("cash").alt('A');
    EXPECT_EQ(clerk.shown("收支單號"), "V00001");
    // Each line break moves on to the next field. The 2 chooses expense; then follow account, memo
    // and an amount typed with its thousands separator.
    clerk.keys("\n2\n\n\n5100\n員工旅遊\n1,200\n");
    EXPECT_EQ(clerk.shown("總計"), "1,200");
    EXPECT_EQ(clerk.cell(0, "科目名稱"), "旅遊補助");

    // Moves to a second line and back to its account, where F2 opens the picker. One step down
    // reaches the second account, 5100, and the memo is passed over empty.
    clerk.key(Qt::Key_Down);
    for (int step = 0; step < 4; ++step)
        clerk.key(Qt::Key_Left);
    clerk.key(Qt::Key_F2).key(Qt::Key_Down).keys("\n\n\n300").alt('S');
    // Answering yes goes straight on to a new voucher, hence V00002 below.
    EXPECT_EQ(clerk.answer(Answer::Yes), "存檔完畢!是否繼續");

    EXPECT_EQ(clerk.shown("收支單號"), "V00002");
    // For an expense the total of 1200 + 300 goes into tpriceb, and tpricea stays 0.
    EXPECT_THAT(office.stored("CASH", {"tradeno", "datadate", "ttype", "tpricea", "tpriceb", "tprice"}),
                ElementsAre("V00001|2026-12-26|2|0|1500|1500"));
    EXPECT_THAT(
        office.stored("CASHI", {"tradeno", "line_no", "itemno", "rem", "tpriceb", "ttype", "datadate"}),
        ElementsAre("V00001|1|5100|員工旅遊|1200|2|2026-12-26", "V00001|2|5100||300|2|2026-12-26"));
}

TEST_F(VoucherScreen, ChangingTheKindMovesEveryAmountAndKeepsAPostedLineWithoutAccount)
{
    addVoucher("V00001", Office::today(), "", 10);
    // addVoucher takes whole amounts only, so the fraction is put in afterwards. The header still
    // says 10 until the screen saves it.
    office.store().from("CASHI").update({{"tprice", 10.40_d}});
    office.add("CASHI", {{{"tradeno", "V00001"}, {"line_no", 2}, {"itemno", "4100"}, {"tprice", 10.40_d}}});

    // The third line gets a memo but no account and is not stored, whereas the first line, stored
    // without account before, is kept.
    clerk.open("cash")
        .press("修改")
        .choose("單據性質", "支出")
        .typeCell(2, "摘要說明", "沒有科目")
        .press("存檔")
        .answer(Answer::No);

    // The header counts each line as 10, which makes 20; rounding the exact 20.8 would give 21.
    // The lines themselves keep their 10.4.
    EXPECT_THAT(office.stored("CASH", {"tpricea", "tpriceb", "tprice"}), ElementsAre("0|20|20"));
    EXPECT_THAT(office.stored("CASHI", {"itemno", "tpricea", "tpriceb"}),
                ElementsAre("|0|10.4", "4100|0|10.4"));
}

TEST_F(VoucherScreen, TotalsWhatAnotherWorkstationAddedAndNeverChangesAStrangersLine)
{
    addVoucher("V1", Office::today(), "4100", 100);
    const Assignments strangers{{"tradeno", "V1"}, {"itemno", "4100"}, {"tprice", 7}};
    clerk.open("cash").press("修改").choose("單據性質", "支出");
    // Inserted after the screen has read the voucher, so the screen does not know of this line
    // when it saves.
    office.store().insert("CASHI", office.store().blank("CASHI").set(strangers).set("line_no", 2));
    clerk.press("存檔").closeModalWindows();
    // The total is made from the stored lines, 100 + 7, and the line added from outside has moved
    // to the expense side as well.
    EXPECT_THAT(office.stored("CASH", {"tpricea", "tpriceb"}), ElementsAre("0|107"));
    EXPECT_THAT(office.stored("CASHI", {"tpriceb"}), ElementsAre("100", "7"));

    clerk.press("修改").typeCell(0, "金額", "150");
    // The line under edit is replaced by another one with the same number. Saving by line number
    // alone would overwrite the 7 with 150.
    office.store().from("CASHI").remove();
    office.store().insert("CASHI", office.store().blank("CASHI").set(strangers).set("line_no", 1));
    EXPECT_THAT(clerk.press("存檔").dismiss().toStdString(), HasSubstr("已被其他工作站修改"));
    EXPECT_THAT(office.stored("CASHI", {"tprice"}), ElementsAre("7"));
}

TEST_F(VoucherScreen, ShowsAChequesFaceAmountAsEveryOtherAmount)
{
    addVoucher("V1", Office::today(), "4100", 100);
    // This line has a face amount but no amount of its own, so the two columns show their zeros on
    // different lines.
    office.add("CASHI", {{{"tradeno", "V1"}, {"line_no", 2}, {"checkno", "AB1"}, {"amount", 150000}}});
    clerk.open("cash");
    EXPECT_THAT(clerk.column("票面金額"), ElementsAre("0", "150,000"));
    EXPECT_THAT(clerk.column("金額"), ElementsAre("100", "0"));

    office.setFlag({1, 266}, "2");
    // The screen is left and opened again so that it is built with the new decimals.
    clerk.press("離開").open("cash");
    EXPECT_THAT(clerk.column("票面金額"), ElementsAre("0.00", "150,000.00"));
}

// What a cell cannot take is refused aloud, and the amount stored is what the cell showed.
TEST_F(VoucherScreen, RefusesDigitsThatACellCannotHoldAndSaysWhereAmountDecimalsAreSet)
{
    // One setting of the decimals with what the cell accepts, the digits typed next that it must
    // refuse, a part of the tip, and the amount stored in the end.
    struct Case {
        const char* decimals;
        const char* taken;
        const char* refused;
        const char* hint;
        const char* stored;
    };
    // With no decimals the point itself is still taken, so 1234. stays in the cell and is stored
    // as 1234.
    const std::vector<Case> cases{
        {"0", "1234.", "56", "只能輸入整數", "1234"},
        {"2", "1234.56", "7", "最多輸入2位小數", "1234.56"},
    };
    // Reads the editor that has the focus, so a cell must be under edit when it is called.
    const auto typed = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(); };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.decimals);
        office.setFlag({1, 266}, each.decimals);
        clerk.open("cash").press("新增").typeCell(0, "科目代號", "4100").typeCell(0, "金額", each.taken);
        // No tip may be showing yet; otherwise the one found below could be an old one.
        EXPECT_EQ(QToolTip::text(), "");
        clerk.keys(each.refused);
        EXPECT_EQ(typed(), each.taken);
        EXPECT_THAT(QToolTip::text().toStdString(), HasSubstr(each.hint));
        EXPECT_THAT(QToolTip::text().toStdString(), HasSubstr("「系統參數設定」的[10]計件總價小數"));
        clerk.press("存檔").answer(Answer::No);
        // Each round adds a voucher, so the last row is the one just saved.
        EXPECT_EQ(office.stored("CASHI", {"tprice"}).back(), each.stored);
        clerk.press("離開");
    }

    // Eleven characters are typed into a cell that holds ten, and the last is dropped.
    clerk.open("cash").press("修改").typeCell(0, "支票號碼", "AB123456789");
    EXPECT_EQ(typed(), "AB12345678");
    EXPECT_THAT(QToolTip::text().toStdString(), HasSubstr("最多輸入10個字元"));
}

TEST_F(VoucherScreen, QueryAndBrowseBringAVoucherOnScreen)
{
    office.setFlag({1, 31}, "1");
    addVoucher("V00001", QDate(2026, 2, 1), "4100", 1);
    addVoucher("V00002", QDate(2025, 11, 5), "5100", 2);
    addVoucher("V00003", Office::today(), "4100", 3);

    // The dates proposed by the query leave out the two earlier vouchers, so only today's is
    // listed.
    clerk.open("cash").press("查詢").press("確定");
    EXPECT_THAT(clerk.column("收支單號"), ElementsAre("V00003"));
    EXPECT_EQ(clerk.pick("V00003").shown("總計"), "3");

    // The tab leaves the number field. With a number given, the end of the period can no longer be
    // edited.
    clerk.press("查詢").type("收支單號數支", "V00002\t");
    EXPECT_FALSE(clerk.field("至").isEditable());
    EXPECT_EQ(clerk.press("確定").shown("總計"), "2");
    // Leaving the query window itself keeps the voucher on the screen; leaving the list that
    // follows a search does not.
    EXPECT_EQ(clerk.press("查詢").press("離開").shown("總計"), "2");
    EXPECT_EQ(clerk.press("查詢").press("確定").press("離開").shown("總計"), "1")
        << "a cancelled list leads to the first";

    clerk.press("瀏灠").choose("排序欄位", "傳票日期");
    // Ordered by date and not by the text shown, which would put 02/01/2026 before 11/05/2025.
    EXPECT_THAT(clerk.column("傳票日期"), ElementsAre("11/05/2025", "02/01/2026", "12/26/2026"));
    // No voucher has this date, so the search stops at the next later one, that of 12/26/2026.
    EXPECT_EQ(clerk.type("速查", "03/01/2026\n").press("確定").shown("收支單號"), "V00003");
    EXPECT_EQ(clerk.press("瀏灠").type("速查", "W").press("確定").shown("收支單號"), "V00003")
        << "past the end, nothing is chosen";
    clerk.press("瀏灠").choose("排序欄位", "傳票日期");
    EXPECT_EQ(clerk.type("速查", "02/\n").press("確定").shown("收支單號"), "V00001")
        << "a part of a date is sought in what is shown";
}

TEST_F(VoucherScreen, AStockPhraseFollowsTheMemoDirectlyAndIsCutToItsWidth)
{
    const QString phrase(20, QChar(u'費'));
    office.add("PHRASE", {{{"phraseno", "1"}, {"phrasename", phrase}}});
    addVoucher("V1", Office::today(), "4100", 1);
    // The memo is typed with a blank at its end, and the phrase must follow without it.
    clerk.open("cash").press("修改").typeCell(0, "摘要說明", "交通 ").doubleClickCell(0, "摘要說明");
    EXPECT_EQ(clerk.pick(phrase).cell(0, "摘要說明"), "交通" + phrase);
    clerk.doubleClickCell(0, "摘要說明").press("離開");
    EXPECT_EQ(clerk.cell(0, "摘要說明"), "交通" + phrase) << "a cancelled pick changes nothing";

    // A second pick makes 2 + 20 + 20 = 42 characters, of which the first 25 are stored: 交通 and 23
    // of the phrase.
    clerk.doubleClickCell(0, "摘要說明").pick(phrase).press("存檔").answer(Answer::No);
    EXPECT_THAT(office.stored("CASHI", {"rem"}), ElementsAre("交通" + QString(23, QChar(u'費'))));
}

TEST_F(VoucherScreen, AccountListRefusesARepeatedCode)
{
    // Row 2 is the empty one below the two accounts. The refused row keeps its place, so the code
    // is corrected there and saved again.
    clerk.open("costi").press("修改").typeCell(2, "科目代號", "4100").press("存檔");
    EXPECT_EQ(clerk.dismiss(), "科目代號已重複4100");
    clerk.typeCell(2, "科目代號", "4200").typeCell(2, "員工代號", "E01").press("存檔").dismiss();
    // The name appears from the employee code alone; the two accounts without one stay blank.
    EXPECT_THAT(clerk.column("員工名稱"), ElementsAre("", "許功蓋", ""));
}

} // namespace
} // namespace semox
