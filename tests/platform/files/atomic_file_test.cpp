#include "platform/files/atomic_file.h"

#include "platform/values/failure.h"

namespace semox {
namespace {

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoOther)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.txt");
    replaceFile(path, "first");
    replaceFile(path, "old");
    const auto breakOff = [](const QString& temporary) {
        replaceFile(temporary, "half");
        throw Failure("broke off");
    };
    EXPECT_THROW(replaceFile(path, breakOff), Failure);
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.txt"});
}

TEST(AtomicFile, StagedFilesAreTakenBackWhenALaterOneCannotBePlaced)
{
    QTemporaryDir folder;
    replaceFile(folder.filePath("a"), "old");
    {
        StagedFiles files;
        for (const char* name : {"a", "b", "c"})
            files.add(folder.filePath(name), "new");
        makeFolder(folder.filePath("c"));
        EXPECT_THROW(files.commit(), Failure);
    }
    EXPECT_EQ(readFile(folder.filePath("a")), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a"});
}

TEST(AtomicFile, FailuresNameThePathAndTheCause)
{
    using namespace testing;
    QTemporaryDir folder;
    const QString path = folder.filePath("missing/a.txt");
    const auto named = ThrowsMessage<Failure>(
        AllOf(HasSubstr(QDir::toNativeSeparators(path).toStdString()), HasSubstr("找不到")));
    EXPECT_THAT([&] { readFile(path); }, named);
    EXPECT_THAT([&] { replaceFile(path, "new"); }, named);
}

} // namespace
} // namespace semox
