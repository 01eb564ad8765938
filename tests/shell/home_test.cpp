/*
 * Follows the home page from its links and banner to the flow diagrams, and from their hotspots to
 * the screens. It also covers the calendar, the logging of departures, the adjustment button and
 * the help topics. The tests act through a clerk on a temporary office, and where a flag, marker
 * or script matters it is put in place before the step that reads it.
 */
#include "runtime/audit.h"
#include "shell/home/calendar_box.h"
#include "shell/rules/diagrams.h"
#include "shell/rules/help.h"
#include "support/clerk.h"

#include <QTextBrowser>

namespace semox::shell {
namespace {

using testing::ElementsAre;

TEST(Home, LinksAndBannerLeadToDiagramsOfFortySixHotspots)
{
    const Office office;
    Clerk clerk;
    // The hotspots add up to 15 + 11 + 20 = 46. Each diagram is reached twice, by its link and by
    // its region of the banner.
    const std::tuple<const char*, const char*, Diagram, size_t> panels[] = {
        {"基本資料流程", "基本資料", basicDataDiagram(), 15},
        {"收支帳款流程", "收支帳款", cashBookDiagram(), 11},
        {"補助金作業流程", "補助作業", subsidyDiagram(), 20},
    };
    for (const auto& [link, region, diagram, hotspots] : panels)
        for (const char* way : {link, region}) {
            // Going back to the home page first keeps a diagram from the previous pass from being
            // taken for the one just opened.
            EXPECT_FALSE(clerk.press("首頁").sees("sales"));
            clerk.press(way);
            EXPECT_EQ(std::ranges::count_if(diagram.boxes, [&](auto& box) { return clerk.sees(box.screen); }),
                      hotspots);
        }

    // Pressing the hotspot of a screen that is already open returns to it; a second copy would
    // make two open screens.
    clerk.press("基本資料流程").press("dept").page("首頁").press("dept");
    EXPECT_EQ(clerk.showing(), "dept");
    EXPECT_EQ(openScreens().size(), 1u);
}

TEST(Home, EveryHotspotOpensItsScreen)
{
    const Office office;
    Clerk clerk;
    for (const auto& [link, diagram] : {std::pair{"基本資料流程", basicDataDiagram()},
                                        {"收支帳款流程", cashBookDiagram()},
                                        {"補助金作業流程", subsidyDiagram()}})
        for (const Diagram::Box& box : diagram.boxes) {
            ASSERT_EQ(clerk.press(link).press(box.screen).showing(), box.screen);
            // Each screen is finished before the next hotspot is pressed, so the name showing is
            // that of the screen just opened.
            clerk.perform([&] { clerk.screen().finish(); });
        }
}

TEST(Home, TheCalendarGoesOnIntoTheNextYear)
{
    // From the last day of 2022 the day, month, year and weekday all have to move on, from
    // Saturday to Sunday. A day of one digit is padded, hence " 1".
    const std::unique_ptr<QWidget> box(calendarBox({2022, 12, 31}));
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_THAT(texts.mid(0, 6),
                ElementsAre("2022 年12 月", "31", "星 期 六", "2023 年 1 月", " 1", "星 期 日"));
}

TEST(Home, LoggingOutIsLoggedOnlyWhenTheFlagIsOne)
{
    const Office office;
    Clerk clerk;
    // The clerk goes through the same steps with the flag blank, 1 and 0, and the log must end up
    // with a single row.
    for (const char* flag : {" ", "1", "0"}) {
        office.setFlag({1, 104}, flag);
        clerk.press("登出離開").press("離開");
    }
    Store log(session().installation().auditFile(), auditCatalogue());
    EXPECT_THAT(listed(log.from("sysvqlog").rows(), {"sysname", "tradeno", "cmdname"}),
                ElementsAre("離開系統||MHMOX"));
}

TEST(Home, OffersItsAdjustmentOnlyWithTheMarkerFile)
{
    const Office office;
    EXPECT_FALSE(Clerk().sees("調整劃面"));
    office.writeFile("sysinit.set", "");
    // A second clerk is made after the marker exists, as the first began without it. The button
    // then reports that its script file is not there.
    EXPECT_EQ(Clerk().press("調整劃面").dismiss(),
              "欄位名稱及程式調整檔(" + QDir::toNativeSeparators("prg/Scr_fmenu.js") + "),不存在");
}

TEST(Help, HasATopicForEveryFunction)
{
    const Office office;
    const std::vector<HelpTopic> topics = helpTopics(session().installation());
    for (const MenuFunction& function : menuFunctions()) {
        const auto topic = std::ranges::find(topics, function.screen, &HelpTopic::name);
        EXPECT_TRUE(topic != topics.end() && !topic->text.isEmpty()) << function.screen.toStdString();
    }
    // The script names another topic, so help asked for on dept opens at the text for bank.
    office.writeFile("prg/Scr_dept.js", "ooKey.ptopic = 'bank';");
    Clerk clerk;
    clerk.open("dept").press("說明");
    EXPECT_TRUE(clerk.window().findChild<QTextBrowser*>()->toPlainText().startsWith("銀行資料建立"));
}

} // namespace
} // namespace semox::shell
