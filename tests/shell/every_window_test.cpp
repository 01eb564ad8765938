/*
 * Opens the program's windows one after another through a gallery, which collects faults and the
 * names of the report layouts that ran. One test does so on the sample data, another opens the
 * menu's functions on an office without it. The job reachesEveryWindow repeats the tour in child
 * processes, because the display size and scale come from environment variables set for a process.
 * It also walks a long page by Tab to see that the cursor never lands out of sight.
 */
#include "support/child.h"
#include "support/gallery.h"

#include <QScrollArea>
#include <QScrollBar>

namespace semox {
namespace {

using testing::IsEmpty;

TEST(EveryWindow, OpensAndFitsAndEveryLayoutRunsOverTheSample)
{
    const Office office(Office::Data::Sample);
    Clerk clerk;
    Gallery gallery(clerk);
    for (const QString& name : registry().names())
        gallery.visit(name);

    EXPECT_THAT(gallery.faults(), IsEmpty());
    // Going by the shipped files, not by what ran, also catches a layout that no window uses.
    for (const QFileInfo& layout : QDir(Installation::shippedFolder() + "/rpt").entryInfoList({"*.toml"}))
        EXPECT_TRUE(gallery.layouts().contains(layout.baseName()))
            << layout.baseName().toStdString() << " never ran";
}

const ChildJob reachesEveryWindow("reachesEveryWindow", [](const QStringList&, const Ready& ready) {
    ready();
    const Office office(Office::Data::Sample);
    Clerk clerk;
    clerk.perform([&] { clerk.mainWindow().showOnDisplay(); });
    Gallery gallery(clerk);
    gallery.photograph("main");
    for (const QString& name : registry().names())
        gallery.visit(name);
    // Escape closes the window opened over pcashd and the last button leaves pcashd itself, so the
    // next pass starts afresh.
    for (const char* button : {"螢幕預視", "報表轉檔"}) {
        clerk.open("pcashd").press(button);
        gallery.photograph(button);
        clerk.key(Qt::Key_Escape).press("結束離開");
    }
    EXPECT_THAT(gallery.faults(), IsEmpty());

    // The keyboard goes on past the fold to the lowest field, and each comes into view as the cursor arrives.
    clerk.open("setmark");
    auto* area = clerk.screen().findChild<QScrollArea*>();
    // If the page fitted without scrolling, the walk below would prove nothing.
    ASSERT_TRUE(area && area->verticalScrollBar()->isVisible());
    // Positions are mapped to the scrolled page, since a field's own y counts from its direct
    // parent. Of fields at the same height the first found is kept.
    const QWidget* lowest = nullptr;
    for (const QWidget* field : area->widget()->findChildren<QWidget*>())
        if (field->isVisible() && field->focusPolicy() & Qt::TabFocus &&
            (!lowest ||
             field->mapTo(area->widget(), QPoint()).y() > lowest->mapTo(area->widget(), QPoint()).y()))
            lowest = field;
    QStringList hidden;
    // The limit ends the walk if Tab goes round without meeting the lowest field; the comparison
    // after the loop then fails instead of the test hanging.
    for (int step = 0; step < 150 && QApplication::focusWidget() != lowest; ++step) {
        clerk.key(Qt::Key_Tab);
        const QWidget* field = QApplication::focusWidget();
        ASSERT_TRUE(field);
        // Tab may also stop at widgets outside the scrolled page, which are not judged. Within it
        // the field's whole rectangle must lie in the viewport, so one that is partly cut off
        // counts as hidden.
        if (area->widget()->isAncestorOf(field) &&
            !area->viewport()->rect().contains(
                QRect(field->mapTo(area->viewport(), QPoint()), field->size())))
            hidden << clerk.cursor();
    }
    EXPECT_EQ(QApplication::focusWidget(), lowest);
    EXPECT_THAT(hidden, IsEmpty());
});

// Displays at 150 %, less their taskbars: a laptop's of 1366 by 768 and a desktop's of 1920 by 1080.
TEST(EveryWindow, CanBeWorkedWhollyOnSmallDisplays)
{
    std::vector<std::unique_ptr<Child>> displays;
    // Sixty pixels go to the taskbar: 768 - 60 = 708 and 1080 - 60 = 1020. At a scale of 1.5 the
    // smaller display leaves about 910 by 472 units for a window.
    for (const QString display : {"1366x708", "1920x1020"})
        displays.push_back(
            std::make_unique<Child>(reachesEveryWindow, QStringList(),
                                    QStringList{"TEST_DISPLAY=" + display, "QT_SCALE_FACTOR=1.5"}));
    for (const auto& display : displays)
        EXPECT_TRUE(display->succeeds());
}

TEST(EveryWindow, OfTheMenuOpensInANewInstallation)
{
    // This office has no sample data, so the windows must cope with having no such records to
    // show.
    const Office office;
    Clerk clerk;
    Gallery gallery(clerk);
    for (const shell::MenuFunction& function : shell::menuFunctions())
        gallery.visit(function.screen);
    EXPECT_THAT(gallery.faults(), IsEmpty());
}

} // namespace
} // namespace semox
