/*
 * Resolves the names that site programs and clerks give for files, and refuses those they may not
 * touch. A name is first checked for control characters, then trimmed and turned into a path by
 * the installation or matched within the temporary folder. That path is then held against the kept
 * files in isKeptFile, which the refusals share. Each check throws before a path is returned, so
 * callers must resolve every name here before they touch the disk.
 */
#include "runtime/site_files.h"

#include "platform/files/paths.h"
#include "platform/values/failure.h"
#include "runtime/session.h"

#include <QDir>

namespace semox {
namespace {

// Blanks around a name are no part of it; a line break or any other control character is.
QString withoutBlanksAround(const QString& given)
{
    qsizetype from = 0;
    qsizetype to = given.size();
    const auto blank = [&](qsizetype at) { return given[at] == ' ' || given[at] == '\t'; };
    while (from < to && blank(from))
        ++from;
    while (to > from && blank(to - 1))
        --to;
    // Unlike trimmed(), this leaves a line break at the end in place, so refuseControlCharacters
    // sees it before the callers trim the name.
    return given.mid(from, to - from);
}

QString shown(const QString& given)
{
    return withControlsShown(QDir::toNativeSeparators(withoutBlanksAround(given)));
}

bool climbs(const QString& given)
{
    // Whole parts are compared: "a\..\b" climbs, while "a..b" is an ordinary name.
    return QString(given).replace('\\', '/').split('/').contains("..");
}

void refuseKept(const Installation& installation, const QString& path, const QString& given)
{
    if (isKeptFile(installation, path))
        throw Failure("程式不可更動資料檔、系統設定檔或稽核記錄檔:" + shown(given));
}

} // namespace

bool isKeptFile(const Installation& installation, const QString& path)
{
    const QString journal = "-journal";
    for (const QString& kept : {installation.dataFile(), installation.settingsFile(),
                                installation.auditFile(), installation.presenceFile()})
        if (isSamePath(path, kept) || isSamePath(path, kept + journal))
            return true;
    return false;
}

void refuseKeptTarget(const Installation& installation, const QString& path)
{
    // The leading "s" is no part of the sentence: msgbox reads the first letter as the kind of
    // box.
    if (isKeptFile(installation, path))
        throw Refusal("s此檔案是系統本身使用的檔案,不可覆寫,請另選檔名");
}

void refuseControlCharacters(const QString& given)
{
    if (hasControlCharacter(withoutBlanksAround(given)))
        throw Failure("程式指定的名稱含有控制字元,不可使用:" + shown(given));
}

QString fileToOpen(const Session& session, const QString& given)
{
    refuseControlCharacters(given);
    const QString path = session.installation().path(given.trimmed());
    refuseKept(session.installation(), path, given);
    return path;
}

QString fileToWrite(const Session& session, const QString& given)
{
    refuseControlCharacters(given);
    const QString path = session.installation().path(given.trimmed());
    // The name as given is tested for "..", so even one that leads back into an allowed folder is
    // refused.
    if (given.trimmed().isEmpty() || climbs(given) ||
        !(liesIn(path, session.installation().folder()) || liesIn(path, session.tempFolder())))
        throw Failure("程式只能在安裝資料夾或暫存資料夾內建立或更改檔案:" + shown(given));
    refuseKept(session.installation(), path, given);
    return path;
}

QStringList temporaryFiles(const Session& session, const QString& given)
{
    refuseControlCharacters(given);
    const QString name = QString(given.trimmed()).replace('\\', '/');
    if (name.isEmpty())
        return {};
    const QString folder = session.tempFolder();
    const QFileInfo base(QDir(folder), name);
    if (climbs(name) || base.fileName().isEmpty() || !isSamePath(base.absolutePath(), folder))
        throw Failure("erasetemp 只能刪除暫存資料夾內的暫存檔:" + shown(given));
    QStringList files;
    const QDir temporary(folder);
    // The dot keeps longer names out: "_AB" takes "_AB.dbf" but not "_ABC.dbf". One kept file
    // among the matches throws, and the caller then gets no list at all.
    for (const QString& file : temporary.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (file.startsWith(base.fileName() + '.', Qt::CaseInsensitive)) {
            refuseKept(session.installation(), temporary.filePath(file), given);
            files << temporary.filePath(file);
        }
    return files;
}

} // namespace semox
