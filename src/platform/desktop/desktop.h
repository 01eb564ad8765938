// The other programs of the workstation: the calculator, whatever opens a file, and mail.
#pragma once

#include <QString>
#include <vector>

namespace semox {

// What commands ask of the workstation beyond this program.
enum class Need { Calculator, MailProgram, Printer };

// Looked at each time, since one may be installed while the program runs.
bool workstationHas(Need need);

// Tells the clerk, as a Failure, what the workstation lacks and whom to ask. Every command that finds a
// need unmet says it through this, so that the same lack reads the same everywhere.
[[noreturn]] void lacking(Need need);

// Throws Failure when the desktop has none.
void startCalculator();

// Shows a file in the desktop's own program for its kind. Throws a Failure that names the file when it
// is missing or the desktop has no such program.
void openInDesktop(const QString& path);

struct Mail {
    QString address;
    QString subject;
    QString note;
    QString attachment; // a file's path
};

// Opens a new message for the user to finish and send. Throws Failure without a mail program.
void composeMail(const Mail& mail);

// A request to the desktop.
struct Launch {
    enum class Kind { Calculator, File, Mail };

    Kind kind;
    QString path;
    semox::Mail mail;
};

// While one lives, requests are noted in it and nothing is started.
class DesktopStandIn {
public:
    DesktopStandIn();
    ~DesktopStandIn();
    DesktopStandIn(const DesktopStandIn&) = delete;
    DesktopStandIn& operator=(const DesktopStandIn&) = delete;

    std::vector<Launch> launches;
    bool hasPrograms = true;

private:
    DesktopStandIn* outer_;
};

} // namespace semox
