// The screen that writes the media-filing file.

#include "platform/desktop/workstation.h"
#include "platform/files/atomic_file.h"
#include "runtime/site_files.h"
#include "tax/rules/filing.h"
#include "tax/rules/statement.h"
#include "tax/screens/screens.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>

namespace semox::tax {

namespace {

// With its closing separator.
QString usualFolder()
{
    if (const std::optional<QString> diskette = disketteFolder())
        return *diskette;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be named without existing, in which case the home folder serves.
    // proposeName appends the file name directly, hence the separator.
    return QDir::toNativeSeparators((QFileInfo(documents).isDir() ? documents : QDir::homePath()) + '/');
}

bool isFolder(const QString& target)
{
    return QFileInfo(session().installation().path(target)).isDir();
}

QString folderOf(const QString& target)
{
    // C:\tax\old.114 gives C:\tax\, and so does C:\tax if that is an existing folder. A bare name
    // gives an empty folder.
    static const QRegularExpression separator(R"([/\\])");
    if (target.isEmpty())
        return usualFolder();
    const QString folder = target.left(target.lastIndexOf(separator) + 1);
    return folder != target && isFolder(target) ? target + QDir::separator() : folder;
}

void proposeYear(Screen&, Record& fields)
{
    if (fields.isEmpty("year"))
        fields.set("year", incomeYear(session().today()));
}

void proposeName(Screen& screen, Record& fields)
{
    // Leaving the year keeps the folder but replaces the file name, including one typed by hand.
    fields.set("target", folderOf(fields.text("target").trimmed()) +
                             filingName(Withholder(screen.flags()), fields.text("year")));
}

void remindOfTarget(Screen&, Record& fields)
{
    // Only a reminder, which does not hold the user in the field; file refuses an empty target.
    if (fields.isEmpty("target"))
        msgbox("s請輸入目的檔名");
}

FilingRequest requestOf(const Record& fields)
{
    // In the order of the choices in taxltcopy, which count from 1: choice 1 is Tape. A number
    // outside the list makes at() throw.
    constexpr std::array media{Medium::Tape, Medium::Diskette, Medium::OpticalDisc};
    return {
        .year = fields.text("year"),
        .firstSerial = fields.number("serial").rounded(),
        .unit = fields.text("unit"),
        .accountant = fields.text("accountant"),
        .withTotals = fields.logical("totals"),
        .medium = media.at(fields.integer("medium") - 1),
        .length = fields.integer("length") == 1 ? RecordLength::Bytes160 : RecordLength::Bytes200,
        .today = session().today(),
    };
}

// Returns whose texts could not be carried whole.
QStringList writeFiling(Screen& screen, const QString& target)
{
    msgbox("C存檔中,請稍待 ");
    // Clears the waiting message even when makeFiling throws.
    const auto done = qScopeGuard(clearStatus);
    const Filing filing = makeFiling(screen.store(), Withholder(screen.flags()), requestOf(screen.record()));
    // Comes after makeFiling has returned all the bytes, so a refused filing leaves an existing
    // target as it was.
    replaceFile(session().installation().path(target), filing.bytes);
    return filing.garbled;
}

void file(Screen& screen)
{
    const QString target = screen.value("target").text().trimmed();
    // Without a name after the folder there is nothing to write to, so an existing folder is
    // refused just like an empty target.
    if (target.isEmpty() || isFolder(target))
        throw Refusal("s請輸入目的目錄及檔名");
    refuseKeptTarget(session().installation(), session().installation().path(target));
    try {
        // By now the file is written, question marks included; this is a warning and the success
        // message still follows.
        if (const QStringList garbled = writeFiling(screen, target); !garbled.isEmpty())
            msgbox("s下列資料含有Big5沒有的字,已以「？」代替:\n" + garbled.join('\n'));
        msgbox("s存檔完成");
    } catch (const IncompleteEarner& earner) {
        // Shows one message for each missing particular of the first incomplete employee. Other
        // refusals are not caught here and pass to the caller.
        for (const QString& missing : earner.coded())
            msgbox(missing);
    }
}

Dialog taxltcopy()
{
    // requestOf reads these fields by name and the medium and length by the position of the
    // choice, so names and order must change together with it.
    return {
        .caption = "媒體申報所得資料複製至磁片",
        .modal = true,
        .body =
            Form{
                text("所得年度", "year").like("TAXLT", "tyear").onEnter(proposeYear).onLeave(proposeName),
                text("起始編號", "serial").width(8).hint("(最多可輸入8位數值)"),
                code("申報單位代號", "unit", "seektwk").showing("twkname"),
                code("會計師代號", "accountant", "seektwk").showing("twkname"),
                tick("合計所得申報書資料", "totals"),
                text("目的目錄檔名", "target")
                    .shownWidth(50)
                    .initially(usualFolder())
                    .onLeave(remindOfTarget),
                options("存入類別", "medium", {"磁帶", "磁片", "光碟片"}).initially(1),
                options("匯出格式", "length", {"160Bytes", "200Bytes"}).initially(1),
            },
        .confirm = file,
    };
}

} // namespace

void registerFiling(Registry& screens)
{
    screens.add("taxltcopy", taxltcopy);
}

} // namespace semox::tax
