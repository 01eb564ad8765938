/*
 * Runs a list of file readers over paths that are no ordinary files and compares what each one
 * reports with the words expected of it. Readers that throw, return a code or count pictures are
 * wrapped to give a string, so one loop can check them together. A second test covers the size
 * limit on ordinary files.
 */
#include "platform/files/atomic_file.h"
#include "platform/files/comma_separated.h"
#include "platform/files/exchange_table.h"
#include "platform/files/header_repair.h"
#include "platform/files/text_file.h"
#include "platform/files/workbook_reader.h"
#include "platform/report/layout.h"
#include "platform/script/script.h"
#include "platform/store/store.h"
#include "support/system.h"

#include <cerrno>

namespace semox {
namespace {

using testing::HasSubstr;

// Every reader of a file that somebody names: what it says of a folder, a device or a pipe, which it
// refuses without reading (a device never ends) and without opening (a pipe waits for a writer).
TEST(UnfitFiles, AreRefusedByEveryReaderWithItsOwnWords)
{
    const QTemporaryDir folder;
    const UnfitFiles unfit(folder.path());
    // Gives the message of a Failure, or "read" if nothing was thrown. No expected message
    // contains "read", so a reader that accepts the path fails the comparison. Other exceptions
    // pass through and fail the test.
    const auto failureOf = [](const std::function<void()>& read) -> std::string {
        try {
            read();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "read";
    };
    // A layout does not throw for a picture it cannot use, so the pictures placed on the page are
    // counted instead. The path goes in as the value that {photo} names.
    const auto picturesOf = [](const QString& path) {
        const report::Pages pages = report::paginate(
            report::Layout::parse(
                "[[pageHeader]]\nitems = [{ picture = '{photo}', width = 20, height = 20 }]", "rptest.toml"),
            Table(), {{"photo", path}}, DateFormat::Roc);
        return pages.at(0).pictures.size();
    };
    const std::vector<std::pair<const char*, std::function<std::string(const QString&)>>> readers{
        {"file", [&](const QString& path) { return failureOf([&] { readFile(path); }); }},
        {"text", [&](const QString& path) { return failureOf([&] { readTextFile(path); }); }},
        {"comma-separated",
         [&](const QString& path) { return failureOf([&] { readCommaSeparated(path); }); }},
        {"workbook", [&](const QString& path) { return failureOf([&] { readWorkbook(path, 3); }); }},
        {"exchange table", [&](const QString& path) { return failureOf([&] { readExchangeTable(path); }); }},
        {"site program", [&](const QString& path) { return failureOf([&] { Script().runFile(path); }); }},
        {"table header", [](const QString& path) { return std::to_string(UFIXDBF(path)); }},
        {"memo header", [](const QString& path) { return std::to_string(UFIXFPT(path)); }},
        {"layout picture", [&](const QString& path) { return std::to_string(picturesOf(path)); }},
        {"data file",
         [&](const QString& path) {
             return failureOf([&] { Store(path, Catalogue(), Store::Access::ReadOnly); });
         }},
    };
    // Keyed by the names in readers. The lookup uses at(), which throws for a missing key, so a
    // new reader needs an entry here too.
    const std::map<std::string, std::string> said{
        {"file", "不是一般的檔案"},
        {"text", "不是一般的檔案"},
        {"comma-separated", "不是一般的檔案"},
        {"workbook", "檔案已損壞或不是 .xlsx 活頁簿"},
        {"exchange table", "不是資料表檔案"},
        {"site program", "不是一般的檔案"},
        {"table header", std::to_string(-EINVAL)},
        {"memo header", std::to_string(-EINVAL)},
        {"layout picture", "0"}, // its place is left empty, as for a picture that is not there
        {"data file", onWindows ? "資料檔" : "資料檔已損毀或不是本系統的資料檔"},
    };
    for (const auto& [what, path] : unfit.paths)
        for (const auto& [reader, read] : readers)
            EXPECT_THAT(read(path), HasSubstr(said.at(reader))) << reader << " of a " << what.toStdString();
    // Asked after the loops, when each reader has tried each path.
    EXPECT_EQ(unfit.heldReaders(), 0);
}

TEST(UnfitFiles, AFileIsReadOnlyUpToItsReadersBound)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("large.txt");
    QFile file(path);
    // Resizing gives the file its length without writing any content, and takes effect while the
    // file is still open.
    ASSERT_TRUE(file.open(QFile::WriteOnly) && file.resize(ordinaryReadBound + 1));
    // The bound is inclusive: a file of exactly that many bytes is read whole. The same file is
    // one byte too long for the default bound used below.
    EXPECT_EQ(readFile(path, ordinaryReadBound + 1).size(), ordinaryReadBound + 1);
    for (const auto& read :
         std::initializer_list<std::function<void()>>{[&] { readFile(path); }, [&] { readTextFile(path); }})
        EXPECT_THAT(read, testing::ThrowsMessage<UnfitFile>(HasSubstr("檔案過大")));
}

} // namespace
} // namespace semox
