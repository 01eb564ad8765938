#include "support/readers.h"
#include "support/system.h"

#include "platform/files/atomic_file.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>

namespace semox {
namespace {

struct Run {
    bool succeeded = false;
    QString output;
    QString errors;
};

Run run(const QString& program, const QStringList& arguments)
{
    const ReaderRun done = runReader(program, arguments);
    return {done.succeeded, QString::fromUtf8(done.output), QString::fromUtf8(done.errors)};
}

QString outputOf(const QString& program, const QStringList& arguments)
{
    const Run done = run(program, arguments);
    EXPECT_TRUE(done.succeeded) << program.toStdString() << ": " << done.errors.toStdString();
    return done.output;
}

// Where LibreOffice puts what it makes of that file.
QString convertedPath(const QString& path, const QString& format, const QString& folder)
{
    return folder + '/' + QFileInfo(path).completeBaseName() + '.' + format.section(':', 0, 0);
}

Run convert(const QString& path, const QString& format, const QString& profile, const QString& folder)
{
    return run("soffice",
               {"-env:UserInstallation=" + QUrl::fromLocalFile(readerPath(profile)).toString(), "--headless",
                "--convert-to", format, "--outdir", readerPath(folder), readerPath(path)});
}

// LibreOffice now and then crashes while it makes a new profile with others starting beside it. So the
// profile is made once, under a lock, beside the test programs, and each conversion works on a copy.
std::optional<std::filesystem::path> warmProfile()
{
    const QString path = QCoreApplication::applicationDirPath() + "/office-profile";
    QLockFile lock(path + ".lock");
    lock.setStaleLockTime(0); // only a lock whose program has ended is stale
    if (!QFileInfo(path).isDir() && lock.lock())
        for (int attempt = 0; attempt < 2 && !QFileInfo(path).isDir(); ++attempt) {
            const QTemporaryDir draft(path + "-XXXXXX");
            const QString sample = draft.filePath("warm.csv");
            replaceFile(sample, "1,2\n");
            if (convert(sample, "xlsx", draft.filePath("profile"), draft.path()).succeeded &&
                QFileInfo(convertedPath(sample, "xlsx", draft.path())).isFile())
                QDir().rename(draft.filePath("profile"), path);
        }
    if (!QFileInfo(path).isDir())
        return std::nullopt;
    return path.toStdU16String();
}

} // namespace

// With a profile of its own, since tests run side by side. A crash that leaves no file is tried once more.
QString converted(const QString& path, const QString& format, const QTemporaryDir& folder)
{
    const auto warm = warmProfile();
    const std::filesystem::path profile = folder.filePath("profile").toStdU16String();
    const QString result = convertedPath(path, format, folder.path());
    QFile::remove(result);
    Run done;
    for (int attempt = 0; attempt < 2 && !QFileInfo(result).isFile(); ++attempt) {
        std::filesystem::remove_all(profile);
        if (warm)
            std::filesystem::copy(*warm, profile, std::filesystem::copy_options::recursive);
        done = convert(path, format, folder.filePath("profile"), folder.path());
    }
    EXPECT_TRUE(done.succeeded && QFileInfo(result).isFile()) << "soffice: " << done.errors.toStdString();
    return result;
}

QString pdfText(const QString& path)
{
    return outputOf("pdftotext", {"-layout", readerPath(path), "-"});
}

QString pdfInfo(const QString& path)
{
    return outputOf("pdfinfo", {readerPath(path)});
}

QString pdfFonts(const QString& path)
{
    return outputOf("pdffonts", {readerPath(path)});
}

QString spreadsheetText(const QString& path)
{
    const QTemporaryDir folder;
    const QString barsQuotesUtf8 = "csv:Text - txt - csv (StarCalc):124,34,76,1,,0,true,true,true";
    return QString::fromUtf8(readFile(converted(path, barsQuotesUtf8, folder)));
}

QString documentText(const QString& path)
{
    const QTemporaryDir folder;
    return pdfText(converted(path, "pdf", folder));
}

QStringList exchangeTableLines(const QString& path)
{
    const QString program = R"(
import sys, dbfread
def shown(value):
    return repr(value) if isinstance(value, str) else value.hex() if isinstance(value, bytes) else str(value)
table = dbfread.DBF(sys.argv[1])
print(hex(table.header.dbversion), table.encoding)
print('|'.join(f'{field.name} {field.type}{field.length}' for field in table.fields))
for row in table:
    print('|'.join(map(shown, row.values())))
)";
    // Debian's own interpreter, which has Debian's modules.
    return outputOf("/usr/bin/python3", {"-X", "utf8", "-c", program, readerPath(path)})
        .split('\n', Qt::SkipEmptyParts);
}

} // namespace semox
