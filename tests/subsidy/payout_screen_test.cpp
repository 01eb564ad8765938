#include "committee.h"
#include "subsidy/rules/allocation.h"
#include "support/clerk.h"
#include "support/failures.h"
#include "support/readers.h"

namespace semox::subsidy {
namespace {

struct PayoutScreen : Committee {
    Clerk& enterPayoutOfA1()
    {
        return clerk.open("sepay").press("新增").type("申請單號", "A1").press("代申請");
    }

    Clerk clerk;
};

struct PostingMode {
    const char* flags; // voucher numbers typed, posting on, voucher lines
    std::optional<Answer> summed;
    QStringList booked;
};

struct PayoutInEveryMode : PayoutScreen, testing::WithParamInterface<PostingMode> {};

const QStringList itemised{"1|5101|E1|王太太|300", "2|5101|E2||150"};
const QStringList summed{"1|5101|||450"};

INSTANTIATE_TEST_SUITE_P(, PayoutInEveryMode,
                         testing::Values(PostingMode{"010", {}, itemised}, PostingMode{"011", {}, summed},
                                         PostingMode{"01x", {}, summed},
                                         PostingMode{"012", Answer::Yes, summed},
                                         PostingMode{"012", Answer::No, itemised}, PostingMode{"002"},
                                         PostingMode{"112"}));

TEST_P(PayoutInEveryMode, AgreesWithItsApplicationVoucherAndReports)
{
    const PostingMode& mode = GetParam();
    office.setFlag({5, 8, 3}, mode.flags);
    for (const char* table : {"SEAPPLY", "SEAPITEM"})
        store().from(table).remove();
    office.setFlag({5, 2}, "1");
    clerk.open("seapply3").press("新增").type("tradeno", "A1").type("科目代號", "S1");
    clerk.typeCell(0, "單位代號", "U1").typeCell(0, "員工代號", "E1").typeCell(0, "saleprice", "300");
    clerk.typeCell(1, "單位代號", "U2").typeCell(1, "員工代號", "E2").typeCell(1, "saleprice", "200");
    clerk.press("存檔").answer(Answer::No);
    clerk.press("離開");

    enterPayoutOfA1().typeCell(0, "領取人", "王太太").typeCell(1, "發放金額", "150").press("存檔");
    if (mode.summed) {
        EXPECT_EQ(clerk.answer(*mode.summed), "發放拋轉時是否加總?(Y/N)");
    }
    EXPECT_EQ(clerk.answer(Answer::No), "存檔完成,是否繼續");

    EXPECT_THAT(paid(), ElementsAre("300|1", "150|0"));
    EXPECT_EQ(office.stored("CASHI", {"line_no", "itemno", "salesno", "gname", "tpriceb"}), mode.booked);
    EXPECT_EQ(vouchers(), mode.booked.isEmpty() ? QStringList() : QStringList{"C00001|2|0|450|450"});
    EXPECT_THAT(office.stored("SEPAY", {"tradeno", "cashno"}),
                ElementsAre(mode.booked.isEmpty() ? "P00001|" : "P00001|C00001"));
    EXPECT_EQ(clerk.screen().control("cashno").isVisible(), mode.flags[1] == '1');

    clerk.press("離開");
    const auto printed = [&](const char* screen, const QStringList& fields) {
        const Table rows = clerk.open(screen).reports().at(0).rows;
        clerk.press("結束離開");
        return listed(rows, fields);
    };
    EXPECT_THAT(printed("pdaysepay", {"salesname", "saleprice"}), ElementsAre("王一|300", "林二|150"));
    EXPECT_THAT(printed("pdayseapy", {"salesname", "saleprice", "tpay"}), ElementsAre("林二|200|150"));
    EXPECT_THAT(printed("ptotapy", {"saleprice", "tpay"}), ElementsAre("300|300", "200|150"));
}

TEST_F(PayoutScreen, FillsFromTheOpenLinesOfAnApplication)
{
    EXPECT_EQ(clerk.open("sepay").press("新增").press("代申請").dismiss(), "申請單號不可為空白,請檢查");
    EXPECT_EQ(clerk.type("科目代號", "S1\t").shown("報表名稱"), "獎學金名冊");
    clerk.type("申請單號", "A1").press("代申請");
    EXPECT_EQ(clerk.shown("報表名稱"), "春季名冊");
    EXPECT_THAT(clerk.column("申請詳細資料"), ElementsAre("王小明國小", "810115.02.03"));

    clerk.typeCell(1, "發放金額", "80").press("覆製一行").clickCell(0, "領取人").press("插入一行");
    EXPECT_EQ(clerk.press("代申請").answer(Answer::No), "明細中已有資料,是否確定代入?");
    EXPECT_THAT(clerk.column("識別序"), ElementsAre("1", "5", "2", "4"));
    EXPECT_THAT(clerk.column("申請金額"), ElementsAre("300", "0", "200", "200"));
    clerk.press("存檔").answer(Answer::Yes);
    EXPECT_THAT(paid(), ElementsAre("300|1", "160|0"));

    clerk.type("申請單號", "A1").press("代申請");
    EXPECT_THAT(clerk.column("發放金額"), ElementsAre("200"));
    clerk.press("存檔").answer(Answer::No);
    clerk.press("修改").press("代申請").answer(Answer::Yes);
    EXPECT_EQ(clerk.dismiss(), "此申請單已發放,請選擇其它張申請單");
    EXPECT_THAT(clerk.column("發放金額"), ElementsAre("200"));

    EXPECT_EQ(clerk.press("還原").press("刪除").answer(Answer::Yes), "確定刪除本筆資料");
    EXPECT_THAT(clerk.dismiss().toStdString(), HasSubstr("收支傳票 C00002"));
    EXPECT_EQ(clerk.shown("發放單號"), "P00001");
    EXPECT_THAT(paid(), ElementsAre("300|1", "160|0"));
}

// The voucher is the cash book's own, which the clerk may have printed or completed since, so it stays;
// the clerk, told its number, decides.
TEST_F(PayoutScreen, DeletedTakesItsPaymentsBackAndNamesTheVoucherLeftInTheCashBook)
{
    enterPayoutOfA1().press("存檔").answer(Answer::No);
    EXPECT_THAT(paid(), ElementsAre("300|1", "200|1"));
    EXPECT_EQ(clerk.press("刪除").answer(Answer::Yes), "確定刪除本筆資料");
    const std::string told = clerk.dismiss().toStdString();
    EXPECT_THAT(told, HasSubstr("收支傳票 C00001 仍在收支帳中"));
    EXPECT_THAT(told, HasSubstr("收入支出傳票建立"));
    EXPECT_THAT(paid(), ElementsAre("0|0", "0|0"));
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|500|500"));
}

TEST_F(PayoutScreen, NeverCarriesLinesOverToAnotherApplication)
{
    addApplication("A2");
    enterPayoutOfA1()
        .typeCell(2, "員工代號", "E3")
        .typeCell(2, "發放金額", "5")
        .type("申請單號", "A2")
        .alt('S');
    EXPECT_THAT(clerk.answer(Answer::No).toStdString(), HasSubstr("A1"));
    clerk.answer(Answer::No);
    EXPECT_THAT(paid(), ElementsAre("300|1", "200|1", "0|0", "0|0"));

    clerk.press("修改").type("申請單號", "A1").key(Qt::Key_F2).pick("A2").press("存檔").answer(Answer::No);
    EXPECT_THAT(paid(), ElementsAre("300|1", "200|1", "0|0", "0|0"));

    clerk.press("修改").type("申請單號", "A2\t").answer(Answer::Yes);
    EXPECT_THAT(clerk.column("員工代號"), ElementsAre("E3"));
    EXPECT_EQ(clerk.press("存檔").message(), "");
    EXPECT_THAT(paid(), testing::Each("0|0"));
}

TEST_F(PayoutScreen, ReportsASaveOfAPayoutThatIsGone)
{
    const std::array payouts{payoutOfA1(store(), "P1"), payoutOfA1(store(), "P2"), payoutOfA1(store(), "P3")};
    for (const Document& payout : payouts)
        save(payout);
    clerk.open("sepay").press("下筆").press("修改");
    deletePayout(*office.otherWorkstation(), stored("P2"));
    EXPECT_THAT(clerk.press("存檔").dismiss().toStdString(), HasSubstr("存檔不成功,請重存!"));
    EXPECT_EQ(clerk.screen().mode(), Mode::Edit) << "what was typed stays until the clerk gives it up";
    EXPECT_THAT(paid(), ElementsAre("600|1", "400|1"));
    EXPECT_EQ(clerk.press("還原").shown("發放單號"), "P3");
}

TEST_F(PayoutScreen, AFailedSaveKeepsThePayoutAndTheNumbersItTookForTheNextTry)
{
    FailingWrites failing(store(), "CASHI");
    enterPayoutOfA1().press("存檔");
    EXPECT_THAT(clerk.dismiss().toStdString(), HasSubstr("存檔不成功,請重存!"));
    EXPECT_EQ(clerk.screen().mode(), Mode::New);
    EXPECT_THAT(clerk.column("員工代號"), ElementsAre("E1", "E2"));
    EXPECT_THAT(paid(), testing::Each("0|0"));

    failing.mend();
    EXPECT_EQ(clerk.press("存檔").answer(Answer::No), "存檔完成,是否繼續");
    EXPECT_THAT(office.stored("SEPAY", {"tradeno", "cashno"}), ElementsAre("P00001|C00001"));
    EXPECT_THAT(office.stored("SESEQNO", {"pyseqno", "casseqno"}), ElementsAre("P00001|C00001"));
    EXPECT_THAT(paid(), ElementsAre("300|1", "200|1"));
}

TEST_F(PayoutScreen, FindsAndPrintsAPayout)
{
    Document earlier = payoutOfA1(store(), "P2");
    earlier.header().set("tradedate", QDate(2026, 5, 5));
    earlier.lines()[0].set("mdeptno", "U3");
    save(payoutOfA1(store(), "P1"));
    save(earlier);

    clerk.open("sepay").press("查詢").type("發放單號", "P2\t");
    EXPECT_EQ(clerk.shown("科目名稱") + clerk.shown("至"), "獎學金0115.05.05");
    EXPECT_EQ(clerk.type("發放單號", "P9").press("確定").dismiss(), "此資料不在檔內");
    EXPECT_EQ(clerk.shown("科目名稱") + clerk.shown("至"), "");
    clerk.type("發放單號", "P2\t").type("發放單號", "\t").type("至", "1151226").press("確定");
    EXPECT_THAT(clerk.column("發放單號"), ElementsAre("P2", "P1"));

    clerk.pick("P2").press("列印").choose("列印格式", "具領清冊");
    const Report receipts = clerk.reports().at(0);
    EXPECT_EQ(receipts.layout, "rpsepay2");
    EXPECT_EQ(receipts.values.at("cSerptname"), "春季名冊");
    EXPECT_THAT(listed(receipts.rows, {"salesname", "mdeptname"}), ElementsAre("林二|新竹廠", "王一|"));
    EXPECT_THAT(listed(clerk.choose("排序方式", "員工").reports().at(0).rows, {"salesno"}),
                ElementsAre("E1", "E2"));
    EXPECT_THAT(clerk.type("單位代號", "U1\t").reports(), IsEmpty());
    EXPECT_EQ(clerk.dismiss(), "查無資料");
}

TEST_F(PayoutScreen, ListsForSigningAddUpToTheirVouchers)
{
    Document payout = payoutOfA1(store(), "P1");
    payout.lines().setAll({{"saleprice", 100.4_d}});
    save(payout);
    Document allocation(catalogue(), allocationShape);
    allocation.header().set("tradeno", "B1");
    for (const Record& line : payout.lines())
        allocation.lines().appendCopy(line);
    saveAllocation(store(), session().flags(), allocation, VoucherLines::Itemised);
    ASSERT_THAT(office.stored("CASH", {"tprice"}), ElementsAre("200", "200"));

    const QString path = office.folder() + "/list.pdf";
    for (const Report& report :
         {payoutPrint(store(), {"P1"}), payoutPrint(store(), {"P1", PayoutPrint::Form::Receipts}),
          allocationPrint(store(), "B1")}) {
        writePdf(report, path);
        EXPECT_THAT(pdfText(path).remove(' ').toStdString(), HasSubstr("合計2筆200"));
    }
}

} // namespace
} // namespace semox::subsidy
