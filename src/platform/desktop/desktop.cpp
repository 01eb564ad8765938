/*
 * Hands work to the workstation's other programs and reports when one is lacking. The public calls
 * for the calculator, a file and mail each build a Launch and pass it to start, which either notes
 * it in the living DesktopStandIn or really launches it; a false result becomes a Failure. The
 * lookups for the calculator and the mail program also serve workstationHas, so a command can ask
 * beforehand. What differs between Windows and other systems is kept in functions of the same name
 * defined once for each.
 */
#include "platform/desktop/desktop.h"

#include "platform/values/failure.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shlwapi.h>
#endif

namespace semox {
namespace {

DesktopStandIn* standIn = nullptr;

#ifdef Q_OS_WIN

// From the system's own folder: a calculator elsewhere on the path is nobody's choice.
QString calculator()
{
    std::array<wchar_t, MAX_PATH> folder{};
    // The length leaves out the terminating null and is 0 on failure, which the return below tests
    // before it trusts the path.
    const UINT length = GetSystemDirectoryW(folder.data(), UINT(folder.size()));
    const QString path = QString::fromWCharArray(folder.data(), int(length)) + "\\calc.exe";
    return length > 0 && QFileInfo::exists(path) ? path : QString();
}

// The shell opens a mailto address with whatever program the user has chosen for it.
bool hasMailProgram()
{
    // Without a buffer the query only reports the size needed, and says so with S_FALSE. That size
    // includes the terminating null, so 1 would mean an empty program path.
    DWORD length = 0;
    return AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L"mailto", L"open", nullptr, &length) ==
               S_FALSE &&
           length > 1;
}

// False sends startMail on to its other way, the message with the file's folder beside it.
bool startMailWithAttachment(const QFileInfo&, const QUrl&)
{
    return false;
}

#else

bool startInstalled(const QString& program, const QStringList& arguments = {})
{
    // Empty when the program is not on the path. A detached program goes on running after this one
    // ends.
    const QString path = QStandardPaths::findExecutable(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}

QString calculator()
{
    for (const char* program :
         {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"})
        if (const QString path = QStandardPaths::findExecutable(program); !path.isEmpty())
            return path;
    return {};
}

// The desktop's opener reports success before it has looked for a mail program.
bool hasMailProgram()
{
    // The tool prints the handler's name, or nothing when none is set. If the tool itself is not
    // installed, waiting fails and the answer is no as well.
    QProcess query;
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
    return query.waitForFinished() && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool startMailWithAttachment(const QFileInfo& file, const QUrl& message)
{
    return startInstalled("xdg-email", {"--attach", file.absoluteFilePath(), message.toEncoded()});
}

#endif

// Subject and note are encoded before they are joined, so an ampersand inside them cannot start
// another field. Blank ones are left out: the subject "Pay 5%" without a note gives
// "?subject=Pay%205%25", and with neither there is no question mark.
QUrl mailto(const Mail& mail)
{
    QByteArrayList fields;
    if (!mail.subject.trimmed().isEmpty())
        fields << "subject=" + QUrl::toPercentEncoding(mail.subject);
    if (!mail.note.trimmed().isEmpty())
        fields << "body=" + QUrl::toPercentEncoding(mail.note);
    return QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(mail.address.trimmed(), "@") +
                             (fields.isEmpty() ? "" : "?") + fields.join('&'));
}

bool startMail(const Mail& mail)
{
    if (!hasMailProgram())
        return false;
    if (mail.attachment.trimmed().isEmpty())
        return QDesktopServices::openUrl(mailto(mail));
    // A mailto address cannot carry a file. Where nothing else can, its folder opens beside the message.
    const QFileInfo file(mail.attachment);
    // The folder is opened only once the message has been, and the result is true only if both
    // opened.
    return startMailWithAttachment(file, mailto(mail)) ||
           (QDesktopServices::openUrl(mailto(mail)) &&
            QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath())));
}

bool start(const Launch& launch)
{
    if (standIn) {
        standIn->launches.push_back(launch);
        return standIn->hasPrograms;
    }
    // Without a screen there is no desktop to show anything on.
    if (QGuiApplication::platformName() == "offscreen")
        return false;
    switch (launch.kind) {
    case Launch::Kind::Calculator: {
        const QString path = calculator();
        return !path.isEmpty() && QProcess::startDetached(path, {});
    }
    case Launch::Kind::File:
        return QDesktopServices::openUrl(QUrl::fromLocalFile(launch.path));
    case Launch::Kind::Mail:
        return startMail(launch.mail);
    }
    return false;
}

} // namespace

bool workstationHas(Need need)
{
    switch (need) {
    case Need::Calculator:
        return !calculator().isEmpty();
    case Need::MailProgram:
        return hasMailProgram();
    case Need::Printer:
        return !QPrinterInfo::availablePrinterNames().isEmpty();
    }
    return false;
}

void lacking(Need need)
{
    // The printer's case leaves the switch for the text after it, which also gives the lambda a
    // return on every path.
    const auto text = [need] {
        switch (need) {
        case Need::Calculator:
            return "這部電腦找不到計算機程式,請洽硬體資訊人員安裝。";
        case Need::MailProgram:
            return "電子郵件服務程式未安裝完整,請洽硬體資訊人員";
        case Need::Printer:
            break;
        }
        return "這部電腦沒有可用的印表機,請洽硬體資訊人員安裝。\n要存成 PDF 檔,請用「報表轉檔」。";
    };
    throw Failure(text());
}

void startCalculator()
{
    if (!start({Launch::Kind::Calculator}))
        lacking(Need::Calculator);
}

void openInDesktop(const QString& path)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    // Tested before the launch so that a missing file and a missing program get different
    // messages. A folder counts as missing here.
    if (!file.isFile())
        throw Failure("找不到檔案：\n" + shown);
    if (!start({Launch::Kind::File, file.absoluteFilePath()}))
        throw Failure("這部電腦沒有可以開啟這種檔案的程式。檔案存放在：\n" + shown);
}

void composeMail(const Mail& mail)
{
    if (!start({.kind = Launch::Kind::Mail, .mail = mail}))
        lacking(Need::MailProgram);
}

DesktopStandIn::DesktopStandIn() : outer_(std::exchange(standIn, this)) {}

DesktopStandIn::~DesktopStandIn()
{
    standIn = outer_;
}

} // namespace semox
