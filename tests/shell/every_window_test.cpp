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
