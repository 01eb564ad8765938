// What the workstation has beside the program is looked up where the system keeps it, each time.

#include "platform/desktop/desktop.h"
#include "support/printers.h"
#include "support/system.h"

#include <QTemporaryDir>

namespace semox {
namespace {

struct Setting {
    const char* variable;
    QByteArray value;
};

// Sets the variables for one case and puts the old values back afterwards.
class Environment {
public:
    explicit Environment(const std::vector<Setting>& settings)
    {
        // The old value has to be read before it is overwritten, since the destructor restores
        // from before_ alone.
        for (const auto& [variable, value] : settings) {
            before_.push_back({variable, qgetenv(variable)});
            qputenv(variable, value);
        }
    }
    ~Environment()
    {
        for (const auto& [variable, value] : before_)
            qputenv(variable, value);
    }

private:
    std::vector<Setting> before_;
};

// A folder for the path, with the one program given, which answers as the script says.
struct Programs {
    // Without a name the folder stays empty, so a PATH of this folder alone leads to no program.
    explicit Programs(const QString& name = {}, const QByteArray& script = {})
    {
        if (name.isEmpty())
            return;
        // The file is closed when the constructor ends, so the script is written out before it is
        // run. It needs the owner's execute right to start.
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + script + "\n");
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    QByteArray path() const { return folder.path().toUtf8(); }

    // The folder is deleted with the object, so a Programs must outlive the cases that hold its
    // path.
    QTemporaryDir folder;
};

TEST(WorkstationNeeds, AreFoundOnlyWhereTheSystemKeepsThem)
{
    if (onWindows)
        GTEST_SKIP()
            << "Windows keeps its calculator, mail program and printers where a test cannot take them away";
    const Programs none;
    const Programs calculator("xcalc");
    // An xdg-mime that succeeds but prints nothing means there is no handler. The next one names a
    // program only when its third argument asks for mailto.
    const Programs noMailer("xdg-mime", "exit 0");
    const Programs mailer("xdg-mime", "[ \"$3\" = x-scheme-handler/mailto ] && echo mail.desktop");
    // CUPS_SERVER can name a socket by its path; this path is meant to have none.
    const QByteArray noPrinterServer = QDir::temp().filePath("no-such-print-server").toUtf8();
    struct Case {
        const char* what;
        Need need;
        std::vector<Setting> environment;
        bool has;
    };
    const std::vector<Case> cases{
        {"no calculator on the path", Need::Calculator, {{"PATH", none.path()}}, false},
        {"a calculator on the path", Need::Calculator, {{"PATH", calculator.path()}}, true},
        {"no desktop tools", Need::MailProgram, {{"PATH", none.path()}}, false},
        {"no mail handler", Need::MailProgram, {{"PATH", noMailer.path()}}, false},
        {"a mail handler", Need::MailProgram, {{"PATH", mailer.path()}}, true},
        {"no print server", Need::Printer, {{"CUPS_SERVER", noPrinterServer}}, false},
    };
    for (const Case& test : cases) {
        // Lives for one pass of the loop, so the old values are back before the next case sets its
        // own.
        const Environment environment(test.environment);
        EXPECT_EQ(workstationHas(test.need), test.has) << test.what;
    }
}

} // namespace
} // namespace semox
