/*
 * Lays out tables of made-up rows with a report definition, either the shared payoutList or one
 * written inline as TOML, and checks the pages that come back. Most tests compare the flat list of
 * strings from textsOf, so the order in which text is placed matters as much as its wording. Where
 * geometry counts, they read the boxes of the placed texts and of their lines directly. payouts(3,
 * 2) gives rows E1 to E3, two to a department, with amounts of 1,000.25 times the row's number.
 */
#include "fixture.h"

#include <gmock/gmock.h>

namespace semox::report {
namespace {

using testing::IsSupersetOf;

TEST(Pagination, AListHasHeadingsSubtotalsAndATotal)
{
    EXPECT_EQ(textsOf(run(payoutList, payouts(3, 2), {{"company", "大同"}}).at(0)).join('|').toStdString(),
              "大同|發放明細表|列印日期：0115.12.26|頁次：1 / 1|日期|代號|姓名|摘要|金額|"
              "部門 D1|0115.03.01|E1|王碁堃|生日禮金|1,000.25|E2|王碁堃|生日禮金|2,000.50|小計|3,000.75|"
              "部門 D2|0115.03.01|E3|王碁堃|生日禮金|3,000.75|小計|3,000.75|合計|6,001.50|會計：|製表：");
    EXPECT_THAT(textsOf(run(payoutList, payouts(0)).at(0)),
                IsSupersetOf({"金額", "（無資料）", "0.00", "會計："}));
}

TEST(Pagination, WhereverAPageBreaksNoRowIsLostAndNoTotalStandsAlone)
{
    for (int count = 25; count < 75; ++count) {
        // Group sizes run from 2 to 10, so page breaks fall at many different points within a
        // group.
        const Pages pages = run(payoutList, payouts(count, count % 9 + 2));
        qsizetype printed = 0;
        for (int index = 0; index < pages.count(); ++index) {
            const Page page = pages.at(index);
            const QStringList texts = textsOf(page);
            printed += texts.count("王碁堃");
            ASSERT_EQ(texts[2], QString("頁次：%1 / %2").arg(index + 1).arg(pages.count()));
            // Without a company the title is text 0 and the five column headings are texts 3 to 7.
            // Text 8 must therefore be a department heading, repeated if the group goes on, and
            // text 9 a row's date, not a subtotal.
            ASSERT_TRUE(texts[8].startsWith("部門") && texts[9] == "0115.03.01") << count;
            ASSERT_FALSE(texts.back().startsWith("部門")) << count;
            ASSERT_LE(page.texts.back().box.bottom(), 285.1);
        }
        ASSERT_EQ(printed, count);
    }
}

TEST(Pagination, GroupsCanBePapersOfTheirOwnWithFillerRows)
{
    const Pages pages = run(R"toml(
        pageHeader = "{deptno} {page}/{nTotpage} {count()}"
        pageFooter = { text = "完", when = "page = nTotpage" }
        columns = [{ text = "{number()} {running(sex)}" }]
        fill = 2
        rowsPerPage = 2
        group = { by = "deptno", resetPages = true })toml",
                            payouts(4, 3));
    ASSERT_EQ(pages.count(), 3);
    // The page number, page total, count() and running() belong to the group: D1 fills two pages
    // and its sum runs on from 3 to 4, then D2 starts afresh.
    EXPECT_EQ(textsOf(pages.at(0)), QStringList({"D1 1/2 3", "1 1", "2 3"}));
    EXPECT_EQ(textsOf(pages.at(1)), QStringList({"D1 2/2 3", "3 4", "完"}));
    EXPECT_EQ(textsOf(pages.at(2)), QStringList({"D2 1/1 1", "1 2", "完"}));
    // D2 has one row where a page takes two; filler makes up the ruled lines.
    EXPECT_EQ(pages.at(2).rules.size(), pages.at(0).rules.size());
}

TEST(Pagination, AnInnerGroupStartsItsPageAlsoAtTheStartOfAnOuterOne)
{
    const Pages pages = run(R"(group = [{ by = "deptno", header = "{deptno}" },
        { by = "salesno", header = "{salesno}", newPage = true }])",
                            payouts(3, 2));
    // D2 and E3 start at the same row, which must cause one page break, not two.
    ASSERT_EQ(pages.count(), 3);
    EXPECT_EQ(textsOf(pages.at(1)), QStringList({"D1", "E2"}));
    EXPECT_EQ(textsOf(pages.at(2)), QStringList({"D2", "E3"}));
}

TEST(Pagination, TextStaysInItsColumnAndAmountsStayWhole)
{
    Table rows = payouts(1);
    rows[0].set({{"rem", QString(80, u'長')}, {"saleprice", 123456789012_d}});
    const Page page = run(R"(columns = [{ field = "rem", width = 20 }, { field = "saleprice", width = 10 },
        { text = "計 {saleprice} 元", width = 10 }, { field = "sex", when = "!camodec" }, {}])",
                          rows)
                          .at(0);
    for (const PlacedText& text : page.texts) {
        for (const TextLine& line : text.lines)
            EXPECT_TRUE(text.box.adjusted(0, -0.01, 0, 0.01).contains(line.box)) << line.text.toStdString();
    }
    // The conditional column and the empty one must place no text.
    ASSERT_EQ(page.texts.size(), 3u);
    EXPECT_TRUE(page.texts[0].lines.back().text.endsWith("…"));
    // Long text may be cut with an ellipsis, but an amount must keep all its digits, also inside a
    // template.
    EXPECT_EQ(textsOf(page).filter("123,456,789,012.00").size(), 2);
}

TEST(Pagination, AMemoTallerThanAPageGoesOnAndLosesNothing)
{
    Table rows = payouts(3);
    rows[1].set("rem", QString(4000, u'長') + "\r\n尾");
    const Pages pages = run(payoutList, rows);
    QString printed;
    for (int index = 0; index < pages.count(); ++index) {
        const Page page = pages.at(index);
        printed += textsOf(page).join("");
        EXPECT_LE(page.texts.back().lines.back().box.bottom(), 285.1);
    }
    EXPECT_GT(pages.count(), 2);
    EXPECT_EQ(printed.count(u'長'), 4000);
    // The row spans several pages, yet its amount is not repeated on them.
    EXPECT_EQ(printed.count("2,000.50"), 1);
    EXPECT_LT(printed.indexOf("尾"), printed.indexOf("E3"));
}

TEST(Pagination, FormsPlaceCellsOnTheirColumns)
{
    const Page page = run(R"(margins = 10
        [[summary]]
        for = [1, 2, 3]
        when = "name#"
        widths = [30, "*", 40]
        rows = [[{ text = "人", down = 2 }, "{name#}", "甲"], ["乙"]])",
                          {}, {{"name1", "一"}, {"name2", ""}, {"name3", "三"}})
                          .at(0);
    ASSERT_EQ(textsOf(page).join(""), "人一甲乙人三甲乙");
    EXPECT_EQ(page.texts[0].box, QRectF(10, 10, 30, 16));
    // The star column gets 120, and the last cell of a short row also takes the columns left over:
    // 120 + 40 = 160. Its x is 40 because the cell with down = 2 still holds the first column.
    EXPECT_EQ(page.texts[3].box, QRectF(40, 18, 160, 8));
    // name2 is empty, so its block is skipped without a gap: the third starts at 10 + 2 * 8 = 26.
    EXPECT_EQ(page.texts[5].box, QRectF(40, 26, 120, 8));
}

TEST(Pagination, LabelsGoAcrossAndThenDown)
{
    const Pages pages = run(R"(margins = [18, 5, 0, 5]
        labels = { across = 2, width = 100, height = 38 }
        detail = "{salesno}")",
                            payouts(15));
    ASSERT_EQ(pages.count(), 2);
    // The fourth label is second in the second row: 5 + 100 across, 18 + 38 down.
    EXPECT_EQ(pages.at(0).texts.at(3).box.topLeft(), QPointF(105, 56));
    EXPECT_EQ(textsOf(pages.at(1)), QStringList{"E15"});
}

TEST(Pagination, FindsTextAlsoAcrossALineEnd)
{
    const Page page = run("summary.items = [{ text = 'ab甲乙丙AB', width = 13, wrap = true }]").at(0);
    // textsOf gives an entry for each line, though this is a single placed text.
    ASSERT_EQ(textsOf(page), QStringList({"ab甲乙", "丙AB"}));
    const auto places = find(page, "Ab");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_NEAR(places[1].right(), page.texts[0].lines[1].box.right(), 0.01);
    EXPECT_EQ(find(page, "乙丙").size(), 1u);
}

} // namespace
} // namespace semox::report
