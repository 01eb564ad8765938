// A random walk over every window. WALK_STEPS (in each window) and WALK_SEED make it a longer or another
// one, WALK_WINDOWS="cash sepay" keeps it to those, and WALK_TRAIL=1 prints all the steps.

#include "stress/walk.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/printer.h"
#include "platform/files/atomic_file.h"
#include "support/child.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sanitizer/lsan_interface.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace semox::stress {
namespace {

constexpr int usualSteps = 12;
constexpr int parts = 4; // which ctest runs side by side

bool canConfine()
{
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
}

// A walk types any path into any field. From here on the kernel lets this process start no program, and
// write nowhere but in the folder.
void confineTo(const QString& folder)
{
    constexpr quint64 reading = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
    const landlock_ruleset_attr forbidden{(2 * LANDLOCK_ACCESS_FS_MAKE_SYM - 1) & ~reading};
    const landlock_path_beneath_attr allowed{forbidden.handled_access_fs & ~LANDLOCK_ACCESS_FS_EXECUTE,
                                             open(qPrintable(folder), O_PATH)};
    const int rules = syscall(SYS_landlock_create_ruleset, &forbidden, sizeof forbidden, 0);
    if (syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &allowed, 0) ||
        prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) || syscall(SYS_landlock_restrict_self, rules, 0))
        throw Failure("cannot be confined");

    for (const char* variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME"})
        qputenv(variable, QFile::encodeName(folder));
    QDir::setCurrent(folder);
}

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

using RandomWalk = testing::TestWithParam<std::tuple<Office::Data, int>>;

TEST_P(RandomWalk, MeetsNoCrashNoTrapAndNoMessageForDevelopers)
{
    if (!canConfine())
        GTEST_SKIP() << "without Landlock the walk could write anywhere";
    const QTemporaryDir folder;
    QFile trail(folder.filePath("trail"));
    ASSERT_TRUE(trail.open(QIODevice::WriteOnly | QIODevice::Unbuffered));

    const auto [data, part] = GetParam();
    Child walker([&](const auto&) {
        EXPECT_NO_THROW({
            confineTo(folder.path());
            EXPECT_EQ(walk(data, part, folder.path(), trail), QStringList());
        });
#ifdef __SANITIZE_ADDRESS__
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
        std::fflush(stdout);
        _exit(HasFailure());
    });
    const bool arrived = walker.succeeds();

    const QByteArrayList steps = readFile(trail.fileName()).split('\n');
    if (qEnvironmentVariableIsSet("WALK_TRAIL"))
        std::cout << steps.join('\n').toStdString();
    EXPECT_TRUE(arrived) << "the last steps:\n" << steps.mid(steps.size() - 15).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, RandomWalk,
                         testing::Combine(testing::Values(Office::Data::Empty, Office::Data::Sample),
                                          testing::Range(0, parts)));

} // namespace
} // namespace semox::stress
