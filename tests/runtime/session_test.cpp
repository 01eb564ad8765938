/*
 * Covers what lies under the windows: the flags, the settings file, the installation's folders and
 * set-up, the rights, the audit log and temporary files. Tests with InSession have a session open
 * on a folder of their own; those on setting up make the folder themselves, because they need it
 * before any session has opened it. Where workstations matter, child processes open the same
 * folder, and what they share is only what is on disk.
 */
#include "fixture.h"
#include "platform/files/atomic_file.h"
#include "runtime/audit.h"
#include "runtime/numbering.h"
#include "runtime/temporary.h"
#include "support/office.h"
#include "support/system.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

namespace semox {
namespace {

TEST(Flags, ChineseNamesShiftNothing)
{
    Flags flags;
    flags.put({1, 281, 6}, "next");
    // In Big5 the text takes 1 + 2 + 2 + 2 = 7 bytes for a field of 6. The last character is
    // dropped whole and one blank fills up, so the flags from 281 on stay in place.
    flags.put({1, 275, 6}, "A颱風假");
    flags.put({1, 499, 2}, "yz");
    EXPECT_EQ(flags.at({1, 275, 12}), "A颱風 next  ");
    // A row ends at position 500. Reading past it gives what is there, but writing past it throws,
    // as the text would be lost.
    EXPECT_EQ(flags.at({1, 499, 5}), "yz");
    EXPECT_EQ(flags.at({3, 400, 2}), "0 ");
    EXPECT_THROW(flags.put({1, 500, 2}, "ab"), Failure);
}

TEST_F(InSession, ANewInstallationIsReadyForWork)
{
    EXPECT_EQ(session.settings().savedVersion, programVersion);
    EXPECT_FALSE(session.flags().loginOn());
    EXPECT_EQ(session.flags().at({1, 396, 5}), "36530");
    QSet<QString> numbers;
    for (const Counter& counter : counters::all) {
        EXPECT_TRUE(isSerial(session.flags(), counter));
        // The set drops repeats, so its size below shows that no two counters gave the same
        // number.
        numbers << takeNumber(session.store(), session.flags(), counter);
    }
    EXPECT_EQ(numbers.size(), std::ssize(counters::all));
}

// Opening the session sets up the empty folder, and four processes do so together; a set-up that
// ran twice could lose a department already saved.
const ChildJob startsAndSaves("startsAndSaves", [](const QStringList& folder, const Ready&) {
    Session(folder[0], catalogue()).store().insert("DEPT", {{"deptno", "A"}});
});

TEST(Installation, IsSetUpOnceWhenWorkstationsStartTogether)
{
    QTemporaryDir folder;
    ASSERT_TRUE(onWorkstations(4, startsAndSaves, {folder.path()}));
    EXPECT_EQ(Session(folder.path(), catalogue()).store().from("DEPT").count(), 4);
}

TEST(Installation, FinishesASetUpThatBrokeOffButNeverReplacesLostSettings)
{
    QTemporaryDir folder;
    const Installation installation(folder.path());
    installation.setUp(catalogue());
    // Leaves the state of a set-up that stopped before its last step: the settings written, but
    // still under the name sysinit.new.
    QFile::rename(installation.settingsFile(), folder.filePath("sysinit.new"));
    EXPECT_NO_THROW(Session(folder.path(), catalogue()));

    // Now there is data but no settings under either name. Fresh settings would hide the loss, so
    // the session must not open.
    QFile::remove(installation.settingsFile());
    EXPECT_THROW(Session(folder.path(), catalogue()), Failure);
}

TEST_F(InSession, FindsSiteFilesInAnyLetterCase)
{
    const Installation& installation = session.installation();
    const QString program = folder.filePath("prg/SCR_Sales.JS");
    replaceFile(program, "");
    // The same file by the system's rule: on Windows, in any letter case.
    EXPECT_EQ(QFileInfo(installation.programFile("Scr_sales")), QFileInfo(program));
    // New.js does not exist: its folder is found in any letter case, while the name stays as
    // written.
    EXPECT_EQ(QFileInfo(installation.path("PRG\\New.js")), QFileInfo(folder.filePath("prg/New.js")));
    EXPECT_EQ(QFileInfo(session.locate("scr_sales.js")), QFileInfo(program));
    EXPECT_EQ(installation.relative(program), "prg/SCR_Sales.JS");
    // The neighbouring folder's path begins with the same letters, but it is not inside the
    // installation and is returned unchanged.
    EXPECT_EQ(installation.relative(folder.path() + "2/a"), folder.path() + "2/a");
    // A layout is named without a folder; a separator or a drive would lead out of the layouts'
    // folder.
    for (const char* name : {"../a", "a/b", "a\\b", "c:a"})
        EXPECT_THROW(installation.layoutFile(name), Refusal) << name;
}

// A saved search path too short to be meant is taken for the usual one.
TEST_F(InSession, SearchesTheSavedPathOrTheUsualOne)
{
    replaceFile(folder.filePath("rpt/ex_a.js"), "");
    makeFolder(folder.filePath("own"));
    replaceFile(folder.filePath("own/ex_b.js"), "");
    // The file ex_a.js lies in rpt and ex_b.js in own. The usual path reaches only the first, so
    // the letters found tell which path was used. The second entry differs from the third by its
    // blanks and the missing last semicolon, and falls back to the usual path.
    for (const auto& [saved, found] : std::map<QString, QString>{
             {"", "a"}, {" jpg;prg;own ", "a"}, {"jpg;prg;own;", "b"}, {"own;rpt;prg;", "ab"}}) {
        Settings settings = session.settings();
        settings.searchPath = saved;
        // Saved and loaded again, so the path is judged as it comes from the file.
        session.saveSettings(settings);
        session.reloadSettings();
        QString seen;
        for (const char* name : {"a", "b"})
            if (QFile::exists(session.locate(QString("ex_%1.js").arg(name))))
                seen += name;
        EXPECT_EQ(seen, found) << saved.toStdString();
    }
}

TEST_F(InSession, SettingsKeepEveryBlank)
{
    Settings settings = session.settings();
    // Blanks at both ends, a wide blank, both kinds of quotes and a backslash at the end are what
    // a careless writer or reader would drop or take for syntax.
    settings.company.title = " 宏堃\"實業'　  ";
    settings.tempPath = "C:\\temp\\";
    settings.formColour = 255;
    settings.savedVersion.reset();
    settings.flags.put({0, 40, 20}, " 許功蓋");
    session.saveSettings(settings);

    // Read from the file itself, since the session already holds these values in memory.
    const Settings read = readSettings(session.installation().settingsFile());
    EXPECT_EQ(read.company.title, settings.company.title);
    EXPECT_EQ(read.tempPath, settings.tempPath);
    EXPECT_EQ(read.formColour, 255);
    EXPECT_FALSE(read.savedVersion);
    EXPECT_TRUE(read.flags == settings.flags);
}

// Only an edit by hand makes them longer, and a title of megabytes kept every window that shows it busy.
TEST_F(InSession, TextsOfTheSettingsAreHeldToTheirFields)
{
    Settings settings = session.settings();
    const QString endless = "A" + QString(1 << 20, u'宏');
    settings.company.title = settings.company.tel = settings.tempPath = endless;
    writeSettings(session.installation().settingsFile(), settings);

    const Settings read = readSettings(session.installation().settingsFile());
    // A takes one byte and the others two in Big5: 1 + 29 * 2 is 59, and one more character would
    // reach 61. The telephone number stops at 29 in the same way, while the path is not cut.
    EXPECT_EQ(read.company.title, "A" + QString(29, u'宏'));
    EXPECT_EQ(read.company.tel, "A" + QString(14, u'宏'));
    EXPECT_EQ(read.tempPath, endless);
}

TEST_F(InSession, DamagedSettingsAreRefusedAndLeftAlone)
{
    const QString path = session.installation().settingsFile();
    // In turn: an empty file, a text without its closing quote, a number where text belongs, and
    // bytes that are not UTF-8.
    for (const char* damaged : {"", "_xsysmark = \"0", "_xsysmark = 1", "\xff\xfe"}) {
        replaceFile(path, damaged);
        EXPECT_THROW(session.reloadSettings(), Failure) << damaged;
        EXPECT_EQ(readFile(path), damaged);
    }
}

TEST_F(InSession, ACellThatWasNeverLoadedDeniesOnceLoginIsOn)
{
    session.logIn("amy", {{Function::fromFunno("01-02"), Rights("1010000000")}});
    // With login off, a function without loaded rights is open; with login on, the same question
    // is denied.
    EXPECT_TRUE(session.rights({4, 3}).allows(Right::Use));
    setFlag({1, 40}, "1");
    EXPECT_EQ(session.rights({4, 3}).text(), Rights::none().text());
    EXPECT_TRUE(session.rights({1, 2}).allows(Right::Query));
    // Only the right to adjust is taken over from the other cell. It is 0 there, so one place
    // changes and the other nine stay 1.
    EXPECT_EQ(Rights().following(session.rights({1, 2}), Right::Adjust).text(), "1111110111");
}

// Waits for the department that the test saves, then saves one of its own.
const ChildJob answersASave("answersASave", [](const QStringList& folder, const Ready& ready) {
    Session own(folder[0], catalogue());
    // Reported only once the session is open, so the save that follows reaches a store already in
    // use.
    ready();
    // Gives up after a minute with a failure, so a save that never shows cannot hang the whole
    // run.
    for (const QDeadlineTimer patience(60'000); !own.store().from("DEPT").equal("deptno", "A").exists();) {
        if (patience.hasExpired())
            throw Failure("the other workstation's save never arrived");
        QThread::msleep(5);
    }
    own.store().insert("DEPT", {{"deptno", "B"}});
});

TEST_F(InSession, WorkstationsSeeEachOthersSaves)
{
    Child other(answersASave, {folder.path()});
    session.store().insert("DEPT", {{"deptno", "A"}});
    // Success means that the child saw department A; the count below then shows that its B arrived
    // here.
    ASSERT_TRUE(other.succeeds());
    EXPECT_EQ(session.store().from("DEPT").count(), 2);
}

const ChildJob logsASave("logsASave", [](const QStringList& folder, const Ready&) {
    Session own(folder[0], catalogue(), QDate(2025, 3, 4));
    Settings settings = own.settings();
    // The flag is set in this process only and is not saved, so each child has to turn its own log
    // on.
    settings.flags.put({1, 104}, "1");
    own.useSettings(settings);
    insertlog(own, {QString(30, 'x'), "A1", " savebtn"});
});

TEST_F(InSession, TheAuditLogIsMadeOnDemandAndSharedByAll)
{
    setFlag({1, 104}, "0");
    insertlog(session, {"off"});
    // Even opening the log would create the file, so its absence shows that the flag is asked
    // first.
    EXPECT_FALSE(QFile::exists(session.installation().auditFile()));

    setFlag({1, 104}, "1");
    ASSERT_TRUE(onWorkstations(4, logsASave, {folder.path()}));
    const Table log = Store(session.installation().auditFile(), auditCatalogue()).from("sysvqlog").rows();
    ASSERT_EQ(log.size(), 4);
    // The command was logged as savebtn with a blank in front, and the log holds its Chinese name.
    // The 30 letters of the system's name are cut to 20.
    EXPECT_EQ(log[0].text("cmdname"), "存檔");
    EXPECT_EQ(log[0].text("sysname").size(), 20);
    EXPECT_EQ(log[0].date("datadate"), session.today());
}

// A program need not be started with USERNAME or USER; the log then names the account that runs it, as
// the system reports it to a program of its own.
TEST_F(InSession, TheAuditLogNamesTheAccountWithoutTheVariables)
{
    const QByteArray variables[] = {"USERNAME", "USER"};
    // An unset variable is kept apart from an empty one, so that it can be put back as it was.
    std::vector<std::optional<QByteArray>> before;
    for (const QByteArray& variable : variables) {
        before.push_back(qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable))
                                                             : std::nullopt);
        qunsetenv(variable);
    }
    // Runs on leaving the test by any way, including a failed ASSERT, so later tests find their
    // variables again.
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < 2; ++i)
            before[i] ? qputenv(variables[i], *before[i]) : qunsetenv(variables[i]);
    });
    setFlag({1, 104}, "1");
    insertlog(session, {"unnamed"});
    // Changed while the session is open: the name is looked up at each entry, not once at the
    // start.
    qputenv("USER", "clerk1");
    insertlog(session, {"named"});

    const QStringList users = listed(
        Store(session.installation().auditFile(), auditCatalogue()).from("sysvqlog").rows(), {"osuser"});
    ASSERT_EQ(users.size(), 2);
    EXPECT_FALSE(users[0].isEmpty());
    // Where there is no such tool, only the check that the name is not empty remains.
    if (const ReaderRun account = runReader("id", {"-un"}); account.succeeded) {
        EXPECT_EQ(users[0], QString(account.output).trimmed());
    }
    EXPECT_EQ(users[1], "clerk1");
}

TEST_F(InSession, ErasesOnlyTheTemporaryFilesOfThatName)
{
    Settings settings = session.settings();
    settings.tempPath = "temp\\";
    session.useSettings(settings);
    const QString first = tempfile(session);
    const QString second = tempfile(session);
    // The name from tempfile has no extension, and one name may have several files.
    for (const QString& path : {first + ".csv", first + ".idx", second + ".csv"})
        replaceFile(path, "");
    // The star is taken as a plain name here; used as a pattern it would erase the second file
    // too.
    erasetemp(session, "*");
    erasetemp(session, QFileInfo(first).fileName());
    // The last ten characters of the path are the file's name without its folder.
    EXPECT_EQ(QDir(folder.filePath("temp")).entryList(QDir::Files), QStringList{second.right(10) + ".csv"});
}

} // namespace
} // namespace semox
