// A random walk over every window. WALK_STEPS (in each window) and WALK_SEED make it a longer or another
// one, WALK_WINDOWS="cash sepay" keeps it to those, and WALK_TRAIL=1 prints all the steps.

#include "stress/walk.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/printer.h"
#include "platform/files/atomic_file.h"
#include "support/child.h"
#include "support/system.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace semox::stress {
namespace {

constexpr int usualSteps = 12;
constexpr int parts = 4; // which ctest runs side by side

QStringList walk(Office::Data data, int part, const QString& folder, QIODevice& trail)
{
    const DesktopStandIn desktop;
    setCurrentPrinter({.file = folder + "/printed.pdf"});
    for (const char* name : {"/damaged.xlsx", "/damaged.txt"})
        replaceFile(folder + name, "PK\x03\x04,\xff\n\"");

    const Office office(data);
    Clerk clerk;
    Walk walk(clerk, folder, trail);
    const QStringList wanted = qEnvironmentVariable("WALK_WINDOWS").split(' ', Qt::SkipEmptyParts);
    const QStringList names = wanted.isEmpty() ? registry().names() : wanted;
    const int steps = qEnvironmentVariableIntValue("WALK_STEPS");
    for (int index = part; index < names.size(); index += parts)
        walk.through(names[index], qEnvironmentVariableIntValue("WALK_SEED"), steps ? steps : usualSteps);
    return walk.faults();
}

// Walks the part of the windows over the data, confined to the folder, and notes each step on the trail.
const ChildJob walksThrough("walksThrough", [](const QStringList& arguments, const Ready&) {
    const QString& folder = arguments[0];
    QFile trail(arguments[1]);
    EXPECT_NO_THROW({
        confineTo(folder);
        ASSERT_TRUE(trail.open(QIODevice::Append | QIODevice::Unbuffered));
        EXPECT_EQ(walk(Office::Data(arguments[2].toInt()), arguments[3].toInt(), folder, trail),
                  QStringList());
    });
#ifdef __SANITIZE_ADDRESS__
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
});

using RandomWalk = testing::TestWithParam<std::tuple<Office::Data, int>>;

TEST_P(RandomWalk, MeetsNoCrashNoTrapAndNoMessageForDevelopers)
{
    if (!canConfine())
        GTEST_SKIP() << "without Landlock the walk could write anywhere";
    const QTemporaryDir folder;
    const QString trail = folder.filePath("trail");
    replaceFile(trail, "");

    const auto [data, part] = GetParam();
    Child walker(walksThrough, {folder.path(), trail, QString::number(int(data)), QString::number(part)});
    const bool arrived = walker.succeeds();

    const QByteArrayList steps = readFile(trail).split('\n');
    if (qEnvironmentVariableIsSet("WALK_TRAIL"))
        std::cout << steps.join('\n').toStdString();
    EXPECT_TRUE(arrived) << "the last steps:\n" << steps.mid(steps.size() - 15).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RandomWalk,
                         testing::Combine(testing::Values(Office::Data::Empty, Office::Data::Sample),
                                          testing::Range(0, parts)));

} // namespace
} // namespace semox::stress
