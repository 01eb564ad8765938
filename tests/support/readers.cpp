#include "support/readers.h"

#include "platform/files/atomic_file.h"
#include "support/system.h"

#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

namespace semox {
namespace {

QString outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(hostProgram(program), arguments);
    // Under Wine a Linux program may have ended before the wait begins.
    const bool ended = process.waitForFinished(240'000) || process.state() == QProcess::NotRunning;
    EXPECT_TRUE(ended && process.error() != QProcess::FailedToStart && process.exitCode() == 0)
        << hostProgram(program).toStdString() << " (" << process.exitCode()
        << "): " << process.errorString().toStdString() << ' '
        << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// With a profile of its own, since tests run side by side.
QString converted(const QString& path, const QString& format, const QTemporaryDir& folder)
{
    outputOf("soffice",
             {"-env:UserInstallation=" + QUrl::fromLocalFile(hostPath(folder.filePath("profile"))).toString(),
              "--headless", "--convert-to", format, "--outdir", hostPath(folder.path()), hostPath(path)});
    return folder.filePath(QFileInfo(path).completeBaseName() + '.' + format.section(':', 0, 0));
}

QString pdfText(const QString& path)
{
    return outputOf("pdftotext", {"-layout", hostPath(path), "-"});
}

QString pdfInfo(const QString& path)
{
    return outputOf("pdfinfo", {hostPath(path)});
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
    return outputOf("/usr/bin/python3", {"-X", "utf8", "-c", program, hostPath(path)})
        .split('\n', Qt::SkipEmptyParts);
}

} // namespace semox
