/*
 * Checks that a file keeps its old contents when replacing it fails, alone or as one of several
 * staged files, and that the disk calls beneath report the cause. Each test works in a temporary
 * folder of its own and compares contents, and where leftovers matter also the list of files. The
 * calls that return an error code give an empty one for success, hence EXPECT_FALSE around calls
 * that must work.
 */
#include "platform/files/atomic_file.h"

#include "platform/files/disk.h"
#include "platform/values/failure.h"

namespace semox {
namespace {

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoOther)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("a.txt");
    replaceFile(path, "first");
    replaceFile(path, "old");
    // Writes half of the new text to the temporary file and then throws, like a write that breaks
    // off midway.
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
        // The folder takes the place of c only after all three files are staged, so it is the
        // commit that fails. Afterwards a must have its old text, and b, which did not exist
        // before, must be gone.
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
    // The folder is missing as well as the file, so reading and writing fail for the same cause.
    const auto named = ThrowsMessage<Failure>(
        AllOf(HasSubstr(QDir::toNativeSeparators(path).toStdString()), HasSubstr("找不到")));
    EXPECT_THAT([&] { readFile(path); }, named);
    EXPECT_THAT([&] { replaceFile(path, "new"); }, named);
}

// The system's own calls behind the one way to the disk, on Linux and on Windows.
TEST(Disk, EachCallDoesWhatItSaysOrNamesTheCause)
{
    using enum DiskCalls::Opening;
    const auto made = [](const QString& path, QByteArrayView bytes) {
        DiskFile file(path, New);
        return file.write(bytes) && file.sync() ? std::error_code() : file.error();
    };
    QTemporaryDir folder;
    const QString a = folder.filePath("a"), b = folder.filePath("b"), missing = folder.filePath("none/a");
    ASSERT_FALSE(made(a, "old"));
    ASSERT_FALSE(made(b, "new"));

    // The rows run in this order, and none may touch a; the check for "old" after the loop
    // confirms it.
    const std::pair<std::error_code, std::errc> failures[] = {
        {made(a, "again"), std::errc::file_exists},
        {made(missing, "new"), std::errc::no_such_file_or_directory},
        {DiskFile(missing, Existing).error(), std::errc::no_such_file_or_directory},
        {copyLastingFile(a, b), std::errc::file_exists},
        {renameFile(missing, a), std::errc::no_such_file_or_directory},
        {removeFile(missing), std::errc::no_such_file_or_directory},
    };
    for (int row = 0; const auto& [error, cause] : failures)
        EXPECT_EQ(error, cause) << "row " << row++ << ": " << error.message();
    EXPECT_EQ(readFile(a), "old");

    ASSERT_FALSE(renameFile(b, a));
    EXPECT_EQ(readFile(a), "new");
    EXPECT_FALSE(QFile::exists(b));
    {
        // The inner block closes the file before it is read and copied. One byte at offset 1 turns
        // new into nEw.
        DiskFile mended(a, Existing);
        EXPECT_TRUE(mended.writeAt(1, "E") && mended.sync());
    }
    EXPECT_FALSE(made(b, "made"));
    EXPECT_FALSE(copyLastingFile(a, folder.filePath("c")));
    EXPECT_EQ(readFile(a) + readFile(b) + readFile(folder.filePath("c")), "nEwmadenEw");
    EXPECT_TRUE(reachesDisk(a));
    EXPECT_FALSE(reachesDisk(missing));

    EXPECT_FALSE(makeLastingFolder(folder.filePath("x/y")));
    // A folder that is already there is no error.
    EXPECT_FALSE(makeLastingFolder(folder.filePath("x/y")));
    EXPECT_TRUE(QFileInfo(folder.filePath("x/y")).isDir());
    EXPECT_FALSE(moveIntoPlace(a, folder.filePath("x/y/a")));
    EXPECT_FALSE(syncFolder(folder.path()));
    EXPECT_FALSE(removeFile(folder.filePath("x/y/a")));
    EXPECT_EQ(QDir(folder.filePath("x/y")).entryList(QDir::Files), QStringList());
}

} // namespace
} // namespace semox
