#include "platform/desktop/desktop.h"

#include "platform/values/failure.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace semox {
namespace {

DesktopStandIn* standIn = nullptr;

bool startInstalled(const QString& program, const QStringList& arguments = {})
{
    const QString path = QStandardPaths::findExecutable(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}

bool startAnyCalculator()
{
#ifdef Q_OS_WIN
    return startInstalled("calc");
#else
    const QStringList known{"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"};
    return std::ranges::any_of(known, [](const QString& program) { return startInstalled(program); });
#endif
}

// A mailto address cannot carry a file, so each system is asked in its own way.
bool startMail(const Launch& mail)
{
#ifdef Q_OS_WIN
    // The values travel in the environment, where no character in them can become a command.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SEMOX_SUBJECT", mail.subject);
    environment.insert("SEMOX_FILE", QDir::toNativeSeparators(mail.path));
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.start("powershell", {"-NoProfile", "-Command",
                               "$ErrorActionPreference = 'Stop';"
                               "$m = (New-Object -ComObject Outlook.Application).CreateItem(0);"
                               "$m.Subject = $env:SEMOX_SUBJECT;"
                               "$m.Attachments.Add($env:SEMOX_FILE); $m.Display()"});
    return shell.waitForFinished() && shell.exitCode() == 0;
#else
    QProcess handler;
    handler.start("xdg-mime", {"query", "default", "x-scheme-handler/mailto"});
    return handler.waitForFinished() && !handler.readAllStandardOutput().trimmed().isEmpty() &&
           startInstalled("xdg-email", {"--utf8", "--subject", mail.subject, "--attach", mail.path});
#endif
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
    case Launch::Kind::Calculator:
        return startAnyCalculator();
    case Launch::Kind::File:
        return QDesktopServices::openUrl(QUrl::fromLocalFile(launch.path));
    case Launch::Kind::Mail:
        return startMail(launch);
    }
    return false;
}

} // namespace

void startCalculator()
{
    if (!start({Launch::Kind::Calculator}))
        throw Failure("這部電腦找不到計算機程式。");
}

void openInDesktop(const QString& path)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    if (!file.isFile())
        throw Failure("找不到檔案：\n" + shown);
    if (!start({Launch::Kind::File, file.absoluteFilePath()}))
        throw Failure("這部電腦沒有可以開啟這種檔案的程式。檔案存放在：\n" + shown);
}

bool composeMail(const QString& subject, const QString& attachment)
{
    return start({Launch::Kind::Mail, QFileInfo(attachment).absoluteFilePath(), subject});
}

DesktopStandIn::DesktopStandIn() : outer_(std::exchange(standIn, this)) {}

DesktopStandIn::~DesktopStandIn()
{
    standIn = outer_;
}

} // namespace semox
