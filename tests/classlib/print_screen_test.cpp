#include "support/clerk.h"

#include <QThread>

namespace semox {
namespace {

bool progressShows()
{
    return std::ranges::any_of(QApplication::allWidgets(), [](const QWidget* widget) {
        return widget->objectName() == "progress" && widget->isVisible();
    });
}

TEST(PrintScreens, ShowProgressFromASlowRuleUntilItsReportIsSent)
{
    Office office;
    office.add("MDEPT", std::vector<Assignments>(600));
    std::vector<bool> shown;
    const auto run = [&](Screen& screen, const Output& output) {
        for (const int milliseconds : {450, 0}) {
            QThread::msleep(milliseconds);
            const Table rows = screen.store().from("MDEPT").rows();
            shown.push_back(progressShows());
            output({"units", rows});
        }
    };
    Clerk clerk;
    registry().add("trial", [run] { return PrintScreen{.caption = "試", .body = note("試"), .run = run}; });

    EXPECT_EQ(clerk.open("trial").reports().at(0).rows.size(), 600);
    EXPECT_THAT(shown, testing::ElementsAre(true, false));
}

// Pages typed backwards on the print bar are the pages between them, as in the preview's own print.
TEST(PrintScreens, PrintThePagesChosenOnTheirPrintButtonsRightClick)
{
    std::vector<QString> sent;
    const auto run = [&](Screen&, const Output& output) {
        sent.push_back(QString("%1 %2 %3")
                           .arg(static_cast<int>(output.request.mode))
                           .arg(output.request.pages.first)
                           .arg(output.request.pages.last));
    };
    Office office;
    Clerk clerk;
    registry().add("pagetrial",
                   [run] { return PrintScreen{.caption = "試", .body = note("試"), .run = run}; });
    clerk.open("pagetrial");
    clerk.press("印表列印", Qt::RightButton).press("頁數").keys("4-2").press("確定列印");
    clerk.press("印表列印", Qt::RightButton).press("頁數").keys("20-").press("確定列印");
    clerk.press("印表列印", Qt::RightButton).press("確定列印");
    clerk.press("印表列印", Qt::RightButton).press("取消列印");
    clerk.press("印表列印");
    EXPECT_THAT(sent, testing::ElementsAre("1 2 4", "1 20 20", "1 0 0", "1 0 0"));
}

} // namespace
} // namespace semox
