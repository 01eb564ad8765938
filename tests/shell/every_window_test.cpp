#include "support/child.h"
#include "support/gallery.h"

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
    for (const char* button : {"螢幕預視", "報表轉檔"}) {
        clerk.open("pcashd").press(button);
        gallery.photograph(button);
        clerk.key(Qt::Key_Escape).press("結束離開");
    }
    EXPECT_THAT(gallery.faults(), IsEmpty());
});

// Displays at 150 %, less their taskbars: a laptop's of 1366 by 768 and a desktop's of 1920 by 1080.
TEST(EveryWindow, CanBeWorkedWhollyOnSmallDisplays)
{
    std::vector<std::unique_ptr<Child>> displays;
    for (const QString display : {"1366x708", "1920x1020"})
        displays.push_back(
            std::make_unique<Child>(reachesEveryWindow, QStringList(),
                                    QStringList{"TEST_DISPLAY=" + display, "QT_SCALE_FACTOR=1.5"}));
    for (const auto& display : displays)
        EXPECT_TRUE(display->succeeds());
}

TEST(EveryWindow, OfTheMenuOpensInANewInstallation)
{
    const Office office;
    Clerk clerk;
    Gallery gallery(clerk);
    for (const shell::MenuFunction& function : shell::menuFunctions())
        gallery.visit(function.screen);
    EXPECT_THAT(gallery.faults(), IsEmpty());
}

} // namespace
} // namespace semox
