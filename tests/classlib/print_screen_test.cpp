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

} // namespace
} // namespace semox
