/*
 * Feeds short TOML layouts through parsing and pagination and compares the printed texts, or the
 * fault that is raised. The fixture's run() does both steps, so a fault may come from either.
 * Further tests cover sketches without data, the examples in the documentation and the rewriting
 * of paper settings within a layout's text.
 */
#include "fixture.h"
#include "platform/files/atomic_file.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace semox::report {
namespace {

TEST(Layout, FaultsNameTheLayoutAndTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"title = ", "語法錯誤"},
        {"titel = 'x'", "titel"},
        {"paper = 'A9'", "A4"},
        {"margins = 150", "邊界"},
        {"title = '{nobody}'", "nobody"},
        {"title = '{salesno'", "}"},
        {"title = '{mean(saleprice)}'", "mean"},
        {"title = '{sum(camodec)}'", "camodec"},
        {"columns = [{ field = 'saleprice', decimals = 'cnone' }]", "cnone"},
        {"columns = [{ field = 'rem', widht = 3 }]", "widht"},
        {"summary = { when = 'a b', text = 'x' }", "a b"},
        {"summary = { widths = [9, 9], rows = [['a', 'b', 'c']] }", "widths"},
        {"summary = { widths = [9], rows = [[{ down = 2 }]] }", "down"},
        {"labels = { across = 3, width = 100, height = 38 }", "標籤"},
    };
    for (const auto& [line, problem] : cases) {
        try {
            run(QString("# note\nsize = 9\n") + line, payouts(0));
            ADD_FAILURE() << line;
        } catch (const LayoutFault& fault) {
            // The message names the layout without its .toml ending.
            EXPECT_THAT(fault.what(),
                        testing::AllOf(testing::HasSubstr("rptest 第 3 行"), testing::HasSubstr(problem)));
        }
    }
}

// Whoever edits a layout reads the parser's complaint in words of their own, and where it is.
TEST(Layout, SyntaxFaultsAreToldInChinese)
{
    const std::pair<const char*, const char*> cases[] = {
        {"title = 'a'\x16", "控制字元"}, {"\x16", "控制字元"},     {"title = 'a'\ntitle = 'b'", "兩次"},
        {"title = \"abc", "沒有結束"},   {"title = 1__0", "數字"}, {"title \"x\"", "等號"},
        {"title = x", "引號"},           {"title = ", "語法錯誤"},
    };
    const QRegularExpression latin("[A-Za-z]");
    for (const auto& [text, problem] : cases) {
        try {
            run(QString("# note\nsize = 9\n") + text, payouts(0));
            ADD_FAILURE() << text;
        } catch (const LayoutFault& fault) {
            const QString message = fault.message();
            EXPECT_THAT(message.toStdString(),
                        testing::AllOf(testing::HasSubstr("rptest 第 "), testing::HasSubstr(problem)));
            // The layout's own name is in Latin letters and comes before 有誤, so the search starts
            // after that word.
            EXPECT_FALSE(message.section("有誤", 1).contains(latin)) << message.toStdString();
            EXPECT_FALSE(fault.detail().isEmpty());
        }
    }
}

TEST(Layout, TemplatesFormatByType)
{
    // A summary sees the last row, here the second, which pays 2000.5. The sum is 3000.75, and
    // 3000.75 - 2000.5 + 1 = 1001.25. Names ignore case, and qtydec, given as 1, sets one decimal.
    // A choice without a match prints nothing unless it has a * entry. 0.001 counts as zero for
    // blank. rem is both a field and a value: the field wins, and value(rem) reaches the other. {{
    // prints a single brace.
    const std::pair<QString, QString> cases[] = {
        {"{SalePrice} {saleprice:0} {saleprice:plain} {saleprice:qtydec}", "2,000.50 2,001 2000.5 2,000.5"},
        {"{sum(saleprice) - saleprice + 1} {count()} {row()}", "1,001.25 2 2"},
        {"{tradedate} {tradedate:long} {tradedate:year}", "0115.03.01 115年3月1日 115"},
        {"{sex:1=男,2=女}{yes:T=■,F=□}{sex:9=九}{sex:9=九,*=他}{yes}", "女■他是"},
        {"({zero:blank}) {rem} {value(rem)} {{x}", "() 生日禮金 值 {x}"},
    };
    for (const auto& [text, printed] : cases) {
        const Values values{{"qtydec", "1"}, {"yes", true}, {"zero", 0.001_d}, {"rem", "值"}};
        EXPECT_EQ(textsOf(run("summary = '" + text + "'", payouts(2), values).at(0)), QStringList{printed});
    }
}

TEST(Layout, ConditionsChooseWhatIsPrinted)
{
    // The one row has sex 1 and salesno E1. camodec is the text "2" and is compared as a number:
    // as texts, "2" would be greater than "10".
    const std::pair<QString, bool> cases[] = {
        {"rem", true},      {"!rem", false},          {"sex = 1", true},         {"sex != 1", false},
        {"sex < 1", false}, {"sex >= 1", true},       {"salesno = 'E1'", true},  {"camodec > 10", false},
        {"sex > -1", true}, {"sex = 2 || rem", true}, {"rem && sex = 2", false},
    };
    for (const auto& [condition, holds] : cases) {
        const Page page = run("detail = { text = 'x', when = \"" + condition + "\" }", payouts(1)).at(0);
        // The page's sole text is the x of the detail, so there is one text or none.
        EXPECT_EQ(page.texts.size(), size_t(holds)) << condition.toStdString();
    }
}

TEST(Layout, ASketchShowsUnknownNames)
{
    // No data is given, so fields appear as their names in brackets, and fixed words stay as they
    // are.
    EXPECT_THAT(textsOf(sketch(Layout::parse(payoutList, "rptest")).at(0)),
                testing::IsSupersetOf({"發放明細表", "部門 [deptno]", "[saleprice]", "合計"}));
}

TEST(Layout, TheDocumentedExamplesWork)
{
    const QFileInfo install(QCoreApplication::applicationDirPath() + "/../share/semox");
    // The canonical path resolves symbolic links first, so docs is looked up beside the real
    // folder and not beside a link to it.
    const QString reference = readFile(install.canonicalFilePath() + "/../docs/layouts.md");
    // The lazy match ends at the nearest closing fence, so each example is captured on its own.
    const QRegularExpression example("```toml(.*?)```", QRegularExpression::DotMatchesEverythingOption);
    int examples = 0;
    for (const auto& match : example.globalMatch(reference)) {
        EXPECT_FALSE(sketch(Layout::parse(match.captured(1), "example")).at(0).texts.empty());
        ++examples;
    }
    // Were no example found, the loop would check nothing and the test would still pass.
    EXPECT_GT(examples, 0);
}

TEST(Layout, RewritingThePaperKeepsEverythingElse)
{
    const auto rewritten = [](const QString& text, QSizeF size) {
        return withPaper(text, "rptest.toml", size, 4, 0).toStdString();
    };
    // 215.9 x 279.4 mm has a name and is written as Letter, while 101 x 38 has none and is written
    // in numbers. Keys that the layout lacks are not added: the first has no source and gets none,
    // and the last, with neither key, stays as it is. Comments and \r\n line ends are kept.
    EXPECT_EQ(rewritten("# 紙張\npaper = [210, 140] # 半張\nlandscape = true\ncopies = 2\n", {215.9, 279.4}),
              "# 紙張\npaper = \"Letter\" # 半張\nlandscape = true\ncopies = 1\n");
    EXPECT_EQ(rewritten("paper = 'A4'\r\nsource = 1", {101, 38}), "paper = [101.0, 38.0]\r\nsource = 4");
    EXPECT_EQ(rewritten("title = '表'\n", {101, 38}), "title = '表'\n");
}

} // namespace
} // namespace semox::report
