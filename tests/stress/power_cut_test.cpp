// Power cuts in the middle of saves of every kind, on a disk that keeps no more than a real one promises.

#include "maintenance/rules/backup.h"
#include "maintenance/rules/employee_exchange.h"
#include "platform/files/atomic_file.h"
#include "platform/files/disk.h"
#include "platform/store/new_file.h"
#include "runtime/audit.h"
#include "runtime/output/output.h"
#include "runtime/ui/site_program.h"
#include "stress/audit.h"
#include "stress/power_cut.h"
#include "subsidy/rules/allocation.h"
#include "subsidy/rules/application.h"
#include "subsidy/rules/payout.h"
#include "support/clerk.h"
#include "support/office.h"
#include "support/system.h"

#include <QPlainTextEdit>

namespace semox::stress {
namespace {

using namespace subsidy;

// The installation is set up once per test, so each cut falls on a folder that already works.
// Tests that need another starting point, such as an empty folder, do not use this fixture.
struct PowerCuts : testing::Test {
    // The members are initialised before this body runs, so the folder exists by the time the
    // Office is given its path. The Office ends with the constructor, and the tests then open
    // their own on the same folder.
    PowerCuts() { const Office installs(folder.path()); }

    QString root() const { return QDir::cleanPath(folder.path()); }

    // Removes the folder and all that the test left in it when the fixture is destroyed.
    QTemporaryDir folder;
};

// A committee with posting switched on and one application, whose saves are told to the disk.
struct PowerCutsInSaves : PowerCuts {
    PowerCutsInSaves()
    {
        const Office office(folder.path());
        office.setFlag({5, 9}, "1"); // posting
        for (int employee = 1; employee <= 3; ++employee)
            office.add("SALES", {{{"salesno", employeeCode(employee)}}});
        keepHistory(office.store());
        // The disk is still null here, so this save is marked Done at once. It becomes the fixed
        // ground for the payouts and is not among the saves that get cut.
        applied = application(std::nullopt, {{1, 300}, {2, 400}});
        // Counted after the application above, so tell() leaves that attempt alone and judges just
        // those that follow.
        noted = int(ledger->attempts().size());
    }

    // Enters the save in the ledger before anything of it is written, so a cut in the middle finds
    // an attempt to compare the data with. Callers fill in the amounts through the returned
    // reference.
    Attempt& begin(Kind kind, bool stored)
    {
        Attempt& attempt = ledger->begin();
        attempt.kind = kind;
        attempt.isNew = !stored;
        attempt.outcome = Attempt::Outcome::Untold;
        return attempt;
    }

    // The common end of each save. A new document takes its number first, since the serial is read
    // from the key; an edited or deleted one keeps the number that it has. The serial is noted
    // before save() runs, so the attempt can be matched to its document even if the save is cut.
    void numberAndSave(Attempt& attempt, Document& document, const std::function<void()>& save)
    {
        if (attempt.isNew)
            document.header().set("tradeno",
                                  takeNumber(store(), session().flags(), bookOf(attempt.kind).counter));
        // Drops the leading letter and reads the rest as a number: "B0001" gives 1.
        attempt.serial = document.key().mid(1).toInt();
        save();
        // While a disk records, the report is set down as a point among its writes, and tell()
        // later decides the outcome for each cut. Without one there is no cut to fear, and the
        // save is done. Should save() throw, neither happens.
        if (disk)
            disk->saveReported();
        else
            attempt.outcome = Attempt::Outcome::Done;
    }

    // Each line's amount, by employee; a missing one is taken off.
    void setLines(Attempt& attempt, Document& document, const std::map<int, int>& amounts)
    {
        // The column that holds the amount differs by kind of document, so it is looked up rather
        // than fixed.
        const char* amount = bookOf(attempt.kind).amount;
        std::map<int, int> left = amounts;
        int count = 0;
        // First the lines already there, each noted with its amount before and after. With lines
        // {1: 100, 3: 200} and amounts {1: 150, 2: 50}, employee 1 is noted as 100 to 150 and
        // employee 3 as 200 to 0, because left[3] makes a missing entry as 0.
        for (Record& line : document.lines()) {
            const int employee = line.text("salesno").toInt();
            attempt.lines[count++] = {employee, line.integer(amount), left[employee]};
            line.set(amount, left[employee]);
            // What has been used is taken out, so the loop below does not append it again. A
            // second line of the same employee would therefore get 0.
            left.erase(employee);
        }
        // What is left has no line yet. In the example above that is employee 2, noted as 0 to 50
        // and appended.
        for (const auto& [employee, after] : left) {
            attempt.lines[count++] = {employee, 0, after};
            document.lines().append({{"salesno", employeeCode(employee)}, {amount, after}});
        }
        // The lines set to 0 go after they have been noted, so the ledger still knows that
        // employee 3 went from 200 to nothing. Renumbering comes last, when both the appended and
        // the removed lines are settled.
        document.lines().removeIf([&](const Record& line) { return line.isEmpty(amount); });
        document.lines().renumber();
    }

    // Without a stored number this makes a new application; with one it edits that application,
    // which must exist because the result of find() is dereferenced unchecked. The returned key
    // lets a caller edit the same document later.
    QString application(std::optional<QString> stored, const std::map<int, int>& amounts)
    {
        const DocumentShape shape = applicationShape(ApplicationKind::General);
        Attempt& attempt = begin(Kind::Application, bool(stored));
        Document application =
            stored ? *Document::find(store(), shape, *stored) : Document(catalogue(), shape);
        application.header().set({{"tradedate", ledger->dateOf(attempt)}});
        setLines(attempt, application, amounts);
        numberAndSave(attempt, application, [&] {
            saveApplication(store(), application, ApplicationKind::General,
                            session().flags().amountDecimals());
        });
        return application.key();
    }

    QString allocation(std::optional<QString> stored, const std::map<int, int>& amounts,
                       VoucherLines voucherLines)
    {
        Attempt& attempt = begin(Kind::Allocation, bool(stored));
        Document allocation = stored ? *Document::find(store(), allocationShape, *stored)
                                     : Document(catalogue(), allocationShape);
        allocation.header().set("tradedate", ledger->dateOf(attempt));
        setLines(attempt, allocation, amounts);
        numberAndSave(attempt, allocation,
                      [&] { saveAllocation(store(), session().flags(), allocation, voucherLines); });
        return allocation.key();
    }

    // Like allocation(), but a new payout starts from the lines of the application in `applied`,
    // which setLines() then adjusts, so the amounts given are the final ones and not additions.
    QString payout(std::optional<QString> stored, const std::map<int, int>& amounts,
                   VoucherLines voucherLines)
    {
        Attempt& attempt = begin(Kind::Payout, bool(stored));
        Document payout =
            stored ? *Document::find(store(), payoutShape, *stored) : Document(catalogue(), payoutShape);
        payout.header().set("tradedate", ledger->dateOf(attempt));
        if (!stored) {
            // Must be set before the filling, which is handed nothing but the payout and so can
            // learn from it alone which application to read.
            payout.header().set("btradeno", applied);
            fillFromApplication(store(), payout);
        }
        setLines(attempt, payout, amounts);
        numberAndSave(attempt, payout, [&] { savePayout(store(), session().flags(), payout, voucherLines); });
        return payout.key();
    }

    // Goes the way of an edit: the attempt is not new, so no number is taken, and the serial comes
    // from the stored key.
    void deletePayout(const QString& number)
    {
        Attempt& attempt = begin(Kind::Payout, true);
        attempt.deletes = true;
        Document payout = *Document::find(store(), payoutShape, number);
        // The namespace must be named, since inside this struct the plain name finds the member
        // function, which takes a number and not a document.
        numberAndSave(attempt, payout, [&] { subsidy::deletePayout(store(), payout); });
    }

    void voucher()
    {
        Attempt& attempt = begin(Kind::Voucher, false);
        Document voucher(catalogue(), cashbook::voucherShape);
        voucher.header().set({{"datadate", ledger->dateOf(attempt)}, {"ttype", 1}});
        // Noted by hand as a change from 0 to 700 for employee 3, the same figures as the line
        // below, because setLines() is not used here.
        attempt.lines[0] = {3, 0, 700};
        voucher.lines().append({{"salesno", employeeCode(3)}, {"tprice", 700}, {"itemno", "5101"}});
        voucher.lines().renumber();
        numberAndSave(attempt, voucher,
                      [&] { cashbook::saveVoucher(store(), voucher, session().flags().amountDecimals()); });
    }

    // Those that the clerk had been told of are done; of the others nobody knows.
    void tell(int reported)
    {
        // Called again for each cut, as the same attempts count as done after a late cut and as
        // unknown after an early one. With noted at 3 and one save reported, attempt 3 is Done and
        // attempt 4 is Untold.
        for (int index = noted; index < int(ledger->attempts().size()); ++index)
            ledger->room[index].outcome =
                index - noted < reported ? Attempt::Outcome::Done : Attempt::Outcome::Untold;
    }

    // Asked anew each time, because each case opens its own Office and a kept reference would
    // outlive the store that it came from.
    static Store& store() { return session().store(); }

    std::shared_ptr<Ledger> ledger = Ledger::shared();
    QString applied; // the application that the payouts pay
    int noted = 0;   // the attempts made before the cuts
    // Set just while a case's saves run. It points into a PowerCut local to the loop, so it must
    // be null again before that goes.
    Disk* disk = nullptr;
};

TEST_F(PowerCutsInSaves, NeverUndoASaveThatWasReportedDone)
{
    using Saves = std::function<void(PowerCutsInSaves&)>;
    // The cases run in this order on one installation and one ledger, so each starts from what the
    // earlier ones saved, and the audit covers their documents too.
    const std::pair<const char*, Saves> cases[] = {
        {"applications",
         [](PowerCutsInSaves& in) {
             const QString number = in.application(std::nullopt, {{1, 100}, {3, 200}});
             in.application(number, {{1, 150}, {2, 50}});
         }},
        {"allocations with their vouchers",
         [](PowerCutsInSaves& in) {
             const QString number = in.allocation(std::nullopt, {{1, 500}, {2, 600}}, VoucherLines::Itemised);
             // The edit takes employee 1 off, raises employee 2 from 600 to 650 and asks for the
             // other form of voucher lines, so one save changes, removes and rewrites rows
             // together.
             in.allocation(number, {{2, 650}}, VoucherLines::Summed);
         }},
        {"payouts",
         [](PowerCutsInSaves& in) {
             // The payouts stay within the application's 300 and 400: employee 1 reaches at most
             // 150 + 120 = 270, and employee 2 at most 50 + 130 = 180.
             const QString first = in.payout(std::nullopt, {{1, 100}, {2, 150}}, VoucherLines::Itemised);
             in.payout(first, {{1, 150}, {2, 50}}, VoucherLines::Summed);
             in.payout(std::nullopt, {{1, 120}, {2, 130}}, VoucherLines::Itemised);
             // Deleted while the second payout of the same application stays, so the audit can
             // tell a half-made deletion from one that took too much.
             in.deletePayout(first);
             in.voucher();
         }},
    };
    for (const auto& [kind, saves] : cases) {
        PowerCut cut(root(), {"data"});
        {
            // Opened after the PowerCut, so that its files go through the recording disk, and
            // closed at the end of this block, so that the writes made in closing are recorded
            // before the cuts are tried.
            const Office office(root());
            disk = &cut.disk;
            saves(*this);
            disk = nullptr;
        }
        // A second Office, for the flags that the audit reads from the session. The data of each
        // cut is opened separately, from its own folder.
        const Office office(root());
        // The callback gets a folder as one cut left it and the number of saves reported by then.
        // It returns what is wrong, and an empty list means that the cut did no harm.
        cutEverywhere(kind, cut.disk, [&](const QString& after, int reported) {
            tell(reported);
            Store store(Installation(after).dataFile(), catalogue());
            return audit(store, session().flags(), *ledger);
        });
        // With the count of all attempts as the limit, each one of this case becomes Done. Moving
        // noted past them then keeps the next case's cuts from making them doubtful again.
        tell(int(ledger->attempts().size()));
        noted = int(ledger->attempts().size());
    }
}

TEST_F(PowerCuts, LeaveTheOldSettingsOrTheNewWhole)
{
    // Just the name, because the same file is looked for in the folder that each cut leaves.
    const QString name = QFileInfo(Installation(root()).settingsFile()).fileName();
    QStringList titles;
    PowerCut cut(root(), {});
    {
        const Office office(root());
        // The title before the first save comes first in the list, so titles[n] is the title after
        // n saves.
        titles << session().settings().company.title;
        for (const QString title : {"甲公司福委會", "乙公司福委會", "丙公司福委會"}) {
            Settings settings = session().settings();
            settings.company.title = titles.emplace_back(title);
            session().saveSettings(settings);
            cut.disk.saveReported();
        }
    }
    cutEverywhere("settings", cut.disk, [&](const QString& after, int reported) -> QStringList {
        const QString found = readSettings(after + "/" + name).company.title;
        // After n reported saves the file may hold title n, or title n + 1 if that save was under
        // way. After the third, mid(3, 2) has one title left, and nothing but the last is
        // accepted.
        if (titles.mid(reported, 2).contains(found))
            return {};
        return {QString("the settings hold \"%1\"").arg(found)};
    });
}

// Files that a screen writes whole, each saved over the one before through the screen's own code: a cut
// leaves the older or the newer whole, and once the screen has said that it is done, the newer. Each spans
// several pages of the disk, as a file of any size may.
TEST_F(PowerCuts, LeaveTheOldFileOrTheNewWhole)
{
    {
        const Office office(root());
        office.setFlag({1, 270}, "T"); // the withholding menu
        office.setFlag({1, 113}, "1"); // no question after a save
        office.setFlag({1, 253, 8}, "12345675");
        office.setFlag({2, 10, 3}, "F31");
        office.add("TAXLT", {{{"tradeno", "T1"}, {"tyear", "0115"}, {"fmt", "92"}}});
        // Sixty employees with a tax row each make the media file long enough for the size check
        // further down. The codes run from E01 to E60.
        for (int employee = 1; employee <= 60; ++employee) {
            const QString code = QString("E%1").arg(employee, 2, 10, QChar('0'));
            office.add("SALES", {{{"salesno", code},
                                  {"salesname", "員工" + code},
                                  {"idno", QString("A1234567%1").arg(employee, 2, 10, QChar('0'))}}});
            office.add("TAXITEM", {{{"tradeno", "T1"},
                                    {"salesno", code},
                                    {"amounta", 1000 + employee},
                                    {"tamount", 1000 + employee}}});
        }
        // Has to be there before the cut is set up on it, and before the clerk names a file in it.
        makeFolder(root() + "/filing");
    }
    // The version stands in each line, so a file with pages of two versions equals neither. The
    // 400 lines come to more than 8192 bytes in UTF-8.
    const auto text = [](const char* first, int version) {
        QString text = QString(first).arg(version);
        for (int line = 1; line <= 400; ++line)
            text += QString("// 第 %1 版,第 %2 行\n").arg(version).arg(line);
        return text;
    };
    const auto edit = [](Clerk& clerk, const QString& text) {
        clerk.window().findChild<QPlainTextEdit*>()->setPlainText(text);
        clerk.press("存檔").press("離開");
    };

    struct Case {
        const char* kind;
        QString file;
        std::function<void(Clerk&, int version)> save;
    };
    const Case cases[] = {
        {"media filing", "filing/12345675.115",
         [&](Clerk& clerk, int version) {
             // The screen is opened once, and versions 2 and 3 are saved from it again. The
             // starting number of 1000, 2000 or 3000 is what makes the three files differ.
             if (version == 1)
                 clerk.open("taxltcopy");
             clerk.type("所得年度", "0115\n").type("起始編號", QString::number(version * 1000));
             clerk.type("目的目錄檔名", root() + "/filing/12345675.115").press("確定");
             // The message is awaited before the test reports the save to the disk, so the report
             // stands where the clerk was told.
             EXPECT_EQ(clerk.dismiss(), "存檔完成");
         }},
        {"layout from the editor", "rpt/rpcut.toml",
         [&](Clerk& clerk, int version) {
             clerk.perform([] { editLayout("rpcut"); });
             // The layout is TOML, whose comments begin with #, so the script comments of the
             // shared text are turned into those.
             edit(clerk, text("title = \"第 %1 版\"\n", version).replace("//", "#"));
         }},
        {"site program from the editor", "prg/cut.js",
         [&](Clerk& clerk, int version) {
             clerk.perform([this] { editProgram(root() + "/prg/cut.js"); });
             edit(clerk, text("var version = %1;\n", version));
         }},
    };
    for (const Case& test : cases) {
        const QString path = root() + '/' + test.file;
        // Begins with what held() gives before the first save, so versions[n] is the file after n
        // saves. A cut folder is read through the same function, so a file not yet there compares
        // equal to that first entry.
        QList<QByteArray> versions{held(path)};
        PowerCut cut(root(), {QFileInfo(test.file).path()});
        {
            const Office office(root());
            Clerk clerk;
            for (int version = 1; version <= 3; ++version) {
                test.save(clerk, version);
                cut.disk.saveReported();
                versions << held(path);
            }
        }
        // Guards for the test itself: a file that fits in two pages of 4096 bytes would prove
        // little about torn writes, and two equal versions would hide a lost save.
        ASSERT_GT(versions.back().size(), 8192) << test.kind;
        ASSERT_NE(versions[2], versions[3]) << test.kind;
        cutEverywhere(test.kind, cut.disk, [&](const QString& after, int reported) {
            return versions.mid(reported, 2).contains(held(after + '/' + test.file))
                       ? QStringList()
                       : QStringList{test.file + " is neither the file last saved nor the one being saved"};
        });
    }
}

// A set whose files lie in different folders, as the settings and the data folder's files that a restore
// puts in place together: once the program has started again, every file is of one save; and the next save
// there first finishes what the cut interrupted, which would otherwise be finished over it at the next start.
TEST_F(PowerCuts, LandFilesSavedTogetherInSeveralFoldersWholeOrNone)
{
    const QStringList files{"data/pair.txt", "pair.txt"};
    const auto save = [&](const QString& into, int version) {
        StagedFiles set;
        for (const QString& file : files)
            set.add(into + '/' + file, QString("第 %1 版").arg(version).toUtf8());
        set.commit();
    };
    const auto found = [&](const QString& in) {
        QStringList texts;
        for (const QString& file : files)
            texts << QString::fromUtf8(held(in + '/' + file));
        return texts;
    };
    // Saved before the disk begins to record, so even the earliest cut has a whole older set to
    // fall back on.
    save(root(), 0);
    PowerCut cut(root(), {"data"});
    for (int version = 1; version <= 3; ++version) {
        save(root(), version);
        cut.disk.saveReported();
    }
    cutEverywhere(
        "files in two folders, at the next start", cut.disk, [&](const QString& after, int reported) {
            // Starting the program comes before the files are read, as it is the start that
            // finishes an interrupted set. Read earlier, the two files could rightly differ.
            const Session started(after, catalogue(), Office::today());
            const QStringList texts = found(after);
            // After n reports both files hold version n or both hold n + 1. After the third,
            // version 4 is on the list but was not saved, so version 3 is the one that can match.
            const QStringList whole{QString("第 %1 版").arg(reported), QString("第 %1 版").arg(reported + 1)};
            if (texts[0] != texts[1] || !whole.contains(texts[0]))
                return QStringList{"the files hold " + texts.join(" and ")};
            return QStringList();
        });
    cutEverywhere("files in two folders, at the next save", cut.disk, [&](const QString& after, int) {
        // Version 9 is none of those saved before the cut. If the start that follows still
        // finished the interrupted set, an older text would replace it and show.
        save(after, 9);
        const Session started(after, catalogue(), Office::today());
        const QStringList texts = found(after);
        return texts == QStringList{"第 9 版", "第 9 版"}
                   ? QStringList()
                   : QStringList{"the files hold " + texts.join(" and ")};
    });
}

// As the backup that a structure update makes first, and a layout saved where there was no folder for it.
TEST_F(PowerCuts, KeepTheFoldersMadeForAFile)
{
    const QStringList files{"bak/20261229_101500/semox.db", "rpt/own/list.toml"};
    PowerCut cut(root(), {"bak", "rpt"});
    // Each file's content is its own path, so the check below needs no other record of what was
    // written. The callback writes to the draft path that it is given, not to the final name.
    makeFile(root() + '/' + files[0], [&](const QString& draft) {
        DiskFile copy(draft, DiskCalls::Opening::New);
        ASSERT_TRUE(copy.write(files[0].toUtf8()));
    });
    cut.disk.saveReported();
    makeFolder(root() + "/rpt/own");
    replaceFile(root() + '/' + files[1], files[1].toUtf8());
    cut.disk.saveReported();

    cutEverywhere("new folders", cut.disk, [&](const QString& after, int reported) {
        QStringList faults;
        // Just the files reported by then are asked for. Of a later one nothing has been promised,
        // so it may be there or not.
        for (const QString& file : files.mid(0, reported))
            if (held(after + '/' + file) != file.toUtf8())
                faults << file + " is missing";
        return faults;
    });
}

// A half set-up looks like none, so that the next start sets the folder up again.
TEST(PowerCutsInSetUp, LeaveANewInstallationWholeOrNone)
{
    // A plain test with its own empty folder, since the fixture would already have installed into
    // it.
    const QTemporaryDir folder;
    PowerCut cut(folder.path(), {});
    Installation(folder.path()).setUp(catalogue());
    cut.disk.saveReported();
    cutEverywhere("new installation", cut.disk, [&](const QString& after, int reported) -> QStringList {
        const Installation installation(after);
        // Looking new is right until the set-up has been reported; after that it means that the
        // installation was lost.
        if (installation.isNew())
            return reported == 0 ? QStringList() : QStringList{"the installation is gone"};
        Store store(installation.dataFile(), catalogue(), Store::Access::ReadOnly);
        if (const QStringList problems = integrityCheck(store); !problems.isEmpty())
            return problems;
        // The result is not needed: the call is there to show that the settings can be read at
        // all.
        readSettings(installation.settingsFile());
        return store.from("SALES").rows().empty() ? QStringList() : QStringList{"employees out of nowhere"};
    });
}

// The data and the settings of an installation's folder both tell which state they are of: "舊" or "新".
struct PowerCutsInMaintenance : PowerCuts {
    // Leaves the backup in "bak" all old and the installation all new, so whichever way files are
    // copied, a mix of the two shows.
    PowerCutsInMaintenance() : office(root())
    {
        become("舊");
        office.writeFile("data/notes.txt", "舊");
        maintenance::backUp(session(), {"data", "bak"});
        become("新");
        office.writeFile("data/notes.txt", "新");
    }

    void become(const QString& state) const
    {
        // All rows go before the one is added, so the table names a single state. The notes file
        // is not touched here; callers write it themselves.
        office.store().from("PHRASE").remove();
        office.add("PHRASE", {{{"phrasename", state}}});
        Settings settings = session().settings();
        settings.company.title = state;
        session().saveSettings(settings);
    }

    // The data's state and then the settings', or what is wrong with them.
    static QString stateIn(const QString& root, const QString& folder)
    {
        const Installation installation(root);
        const QString data = installation.path(folder + "/semox.db");
        if (!QFile::exists(data))
            return "(no data)";
        Store store(data, catalogue());
        if (const QStringList problems = integrityCheck(store); !problems.isEmpty())
            return problems.join(' ');
        // Three marks in a row, for the data, the settings and the notes: "舊新新" is old data beside
        // new settings and new notes. In a backup the settings lie in the folder itself, whereas
        // those of "data" lie where the installation keeps them.
        return listed(store.from("PHRASE").rows(), {"phrasename"}).join(',') +
               readSettings(folder == "data" ? installation.settingsFile()
                                             : installation.path(folder + "/sysinit.ovl"))
                   .company.title +
               held(installation.path(folder + "/notes.txt"));
    }

    Office office;
};

// A disk may also keep each rename as soon as it is made, before its folder is synced; files saved together
// are then whole once the program has finished what the cut interrupted, as it does before it reads them:
// at its start, at the start of a restore, in an import, and before the next such save.
struct RenamesLastingAtOnce {
    explicit RenamesLastingAtOnce(PowerCut& cut, std::function<bool(const QString& to)> refuses = {})
        : cut_(cut)
    {
        // The hook is asked about each rename and uses the moment to have the disk write back what
        // it holds. The callback is copied in, as the parameter ends with the constructor, and is
        // tested first because calling an empty one would throw.
        cut.calls.refusesRename = [&cut, refuses](const QString& to) {
            cut.disk.writesBack();
            return refuses && refuses(to);
        };
    }
    // Takes the hook away, so the renames made while the cuts are checked run without it. The
    // PowerCut must outlive this object.
    ~RenamesLastingAtOnce() { cut_.calls.refusesRename = nullptr; }

private:
    PowerCut& cut_;
};

TEST_F(PowerCutsInMaintenance, BackUpOrRestoreAllOrNothing)
{
    // A restore puts the data in place first, and then the settings and the other files together, so the
    // settings may be older than the data until the end.
    struct Case {
        const char* kind;
        maintenance::Folders folders;
        // The folder copied into, which is also the one whose state is judged.
        const char* into;
        // What a cut may leave as long as nothing has been reported, as written by stateIn().
        QStringList before;
        // The one state allowed once the end, or the failure, has been reported.
        QString after;
        bool fails = false; // the settings cannot be put in place, and the failure is reported
    };
    const Case cases[] = {
        {"backup", {"data", "bak"}, "bak", {"舊舊舊", "新新新"}, "新新新"},
        {"restore", {"bak", "data"}, "data", {"新新新", "舊新新", "舊舊舊"}, "舊舊舊"},
        // Cut before the failure is reported, a restore that the program finishes afterwards is whole.
        {"restore that fails", {"bak", "data"}, "data", {"新新新", "舊新新", "舊舊舊"}, "舊新新", true},
    };
    for (const bool eachRenameLasting : {false, true})
        for (const Case& test : cases) {
            const std::string kind =
                test.kind + std::string(eachRenameLasting ? ", each rename lasting" : "");
            // As the fixture began, whatever the case before left.
            QFile::remove(root() + "/data/leftover.txt");
            become("舊");
            office.writeFile("data/notes.txt", "舊");
            maintenance::backUp(session(), {"data", "bak"});
            become("新");
            office.writeFile("data/notes.txt", "新");
            // Which the target does not keep.
            office.writeFile(test.into + QString("/leftover.txt"), "x");
            PowerCut cut(root(), {"data", "bak"});
            session().closeStore(); // to be opened again through the disk above
            {
                // The settings are refused once the other files are in place.
                const auto refused = [&](const QString& to) {
                    const bool refused = test.fails && to.endsWith("sysinit.ovl");
                    // With each rename lasting, the wrapper has already written back before it
                    // asks. Otherwise it is done here, so that the renames made before the refusal
                    // are on the disk when the failure is dealt with.
                    if (refused && !eachRenameLasting)
                        cut.disk.writesBack();
                    return refused;
                };
                // The object is built in place. A temporary that was copied from and then
                // destroyed would take the hook away before the run began.
                const std::optional<RenamesLastingAtOnce> lasting =
                    eachRenameLasting ? std::make_optional<RenamesLastingAtOnce>(cut, refused) : std::nullopt;
                if (!eachRenameLasting)
                    cut.calls.refusesRename = refused;
                // Both functions have the same signature, so one pointer serves for either.
                // Default arguments do not go through a pointer, which is why the calls below pass
                // the last one as {}.
                const auto run = test.kind == QString("backup") ? maintenance::backUp : maintenance::restore;
                if (test.fails)
                    EXPECT_THROW(run(session(), test.folders, {}), Failure) << kind;
                else
                    EXPECT_NO_THROW(run(session(), test.folders, {})) << kind;
                // Also after a failure, since from then on the clerk knows how it ended and the
                // state must stay as told.
                cut.disk.saveReported();
                session().closeStore(); // before the disk goes
                // The cut comes after the failure, not the other way round.
                cut.calls.refusesRename = nullptr;
            }
            // The program finishes what a cut interrupted in its folders as it starts, and a restore what was
            // interrupted in the folder that it restores from: a backup that a cut left unlike its list is
            // found as a restore of it finds it.
            office.awayWhile([&] {
                cutEverywhere(kind.c_str(), cut.disk, [&](const QString& after, int reported) -> QStringList {
                    const Session started(after, catalogue(), Office::today());
                    QStringList faults;
                    // A copy that succeeded must have cleared the target of files that its source
                    // lacks. Before the report, or after a failed restore, the leftover may still
                    // be there.
                    if (reported > 0 && !test.fails &&
                        QFile::exists(after + '/' + test.into + "/leftover.txt"))
                        faults << "a file that the backup does not hold is left";
                    const auto asListed = [&] {
                        const auto listed = ListedFiles::read(after + "/bak/semox.db.list");
                        return listed && !listed->damaged() &&
                               (listed->missing() + listed->changed()).isEmpty();
                    };
                    // A backup cut part way need not match its list yet. It is then restored and
                    // judged by what arrives in "data", as somebody using that backup would meet
                    // it.
                    const bool partWay = test.into == QString("bak") && !asListed();
                    if (partWay)
                        maintenance::restore(session(), {"bak", "data"});
                    // Closed before stateIn() opens the same data file through a store of its own.
                    session().closeStore();
                    const QString found = stateIn(after, partWay ? "data" : test.into);
                    if (reported > 0 ? found != test.after : !test.before.contains(found))
                        faults << test.into + QString(" holds ") + found;
                    // Looked at again after any restore above, so a backup that was part way must
                    // by now agree with its list.
                    if (!asListed())
                        faults << "the backup's files are not those that it lists";
                    return faults;
                });
            });
        }
}

TEST_F(PowerCutsInMaintenance, ImportOrExportEmployeesAllOrNothing)
{
    const maintenance::EmployeeSelection everybody{{{}, Office::today()}, {"", "ZZ"}};
    office.add("SALES", {{{"salesno", "A1"}, {"remark", "舊"}}, {{"salesno", "A2"}, {"remark", "舊"}}});
    const QString sent = root() + "/bak/sent";
    makeFolder(sent);
    maintenance::exportEmployees(office.store(), everybody, {sent, DateFormat::Roc, Office::today()});
    const QStringList names = QDir(sent).entryList(QDir::Files);
    // With few files, a half-made export could hardly be told from a whole one.
    ASSERT_GE(names.size(), 5);
    const auto contents = [&](const QString& folder) {
        std::map<QString, QByteArray> files;
        for (const QString& name : names)
            files[name] = held(folder + '/' + name);
        return files;
    };
    // The round that succeeds comes first and leaves "新" in the folder. The one that fails then
    // tries "更新" and must leave "新" there, which the import further down relies on.
    for (const bool fails : {false, true}) {
        const auto before = contents(sent);
        office.store().from("SALES").update({{"remark", fails ? "更新" : "新"}});
        // What the save would write.
        const QString scratch = root() + "/bak/" + (fails ? "failed" : "wanted");
        // The same export into a folder of its own, made before the disk records, gives the bytes
        // to expect, so the test need not know the file format.
        makeFolder(scratch);
        maintenance::exportEmployees(office.store(), everybody, {scratch, DateFormat::Roc, Office::today()});
        const auto wanted = contents(scratch);
        ASSERT_NE(wanted, before);

        PowerCut cut(root(), {"bak", "bak/sent"});
        // The last file, once the others are in place; the failure is reported as a save is.
        if (fails)
            cut.calls.refusesRename = [&](const QString& to) {
                const bool refused = to.endsWith(names.back());
                if (refused)
                    cut.disk.writesBack();
                return refused;
            };
        try {
            maintenance::exportEmployees(office.store(), everybody, {sent, DateFormat::Roc, Office::today()});
            // Reached just when nothing was thrown, so together with the handler it checks that
            // the export fails exactly when a rename is refused.
            EXPECT_FALSE(fails);
        } catch (const Failure&) {
            EXPECT_TRUE(fails);
        }
        cut.disk.saveReported();
        const auto told = fails ? before : wanted;
        EXPECT_EQ(contents(sent), told);
        cutEverywhere(fails ? "employee export that fails" : "employee export", cut.disk,
                      [&](const QString& after, int reported) {
                          QStringList faults;
                          const auto found = contents(after + "/bak/sent");
                          // The files are judged one by one here, so before the report a mix of
                          // old and new passes, as nothing has yet finished the interrupted save.
                          // After it each file must be what the clerk was told.
                          for (const QString& name : names)
                              if (reported > 0 ? found.at(name) != told.at(name)
                                               : found.at(name) != before.at(name) &&
                                                     found.at(name) != wanted.at(name))
                                  faults << name + (reported > 0 ? " is not what the clerk was told"
                                                                 : " is neither the old file nor the new");
                          return faults;
                      });
    }

    const QStringList exported{"A1|新", "A2|新"}; // as the last export that succeeded wrote them
    // The table is emptied before the disk records, so a cut import leaves either no employees or
    // both. One alone is a fault, and so is none once the import has been reported.
    office.store().from("SALES").remove();
    const QString table = sent + '/' + names.filter("B1.DBF", Qt::CaseInsensitive).first();
    PowerCut cut(root(), {"data"});
    // Closed so that the import opens the data again through the recording disk.
    session().closeStore();
    maintenance::importEmployees(office.store(), table);
    cut.disk.saveReported();
    session().closeStore();
    cutEverywhere("employee import", cut.disk, [&](const QString& after, int reported) {
        Store store(Installation(after).dataFile(), catalogue());
        const QStringList found = listed(store.from("SALES").rows(), {"salesno", "remark"});
        return found == exported || (reported == 0 && found.isEmpty())
                   ? QStringList()
                   : QStringList{"the employees are " + found.join(',')};
    });
}
TEST_F(PowerCutsInMaintenance, ExportEmployeesWholeThoughEachRenameLastsAtOnce)
{
    const maintenance::EmployeeSelection everybody{{{}, Office::today()}, {"", "ZZ"}};
    office.add("SALES", {{{"salesno", "A1"}, {"remark", "舊"}}, {{"salesno", "A2"}, {"remark", "舊"}}});
    office.add("SAFAM", {{{"salesno", "A1"}, {"line_no", 1}}});
    const auto exportInto = [&](const QString& folder) {
        makeFolder(folder);
        maintenance::exportEmployees(office.store(), everybody, {folder, DateFormat::Roc, Office::today()});
    };
    const auto contents = [](const QString& folder, const QStringList& names) {
        std::map<QString, QByteArray> files;
        for (const QString& name : names)
            files[name] = held(folder + '/' + name);
        return files;
    };
    const QString sent = root() + "/bak/sent";
    exportInto(sent);
    const QStringList names = QDir(sent).entryList(QDir::Files);
    ASSERT_GE(names.size(), 5);
    const auto before = contents(sent, names);
    // Two of its tables change, so that a mix would show.
    office.store().from("SALES").update({{"remark", "新"}});
    office.store().from("SAFAM").update({{"line_no", 2}});
    exportInto(root() + "/bak/wanted");
    const auto wanted = contents(root() + "/bak/wanted", names);
    ASSERT_NE(wanted, before);

    PowerCut cut(root(), {"bak", "bak/sent"});
    {
        // Ends with this block, before the cuts are checked, so the imports made there rename
        // files without the hook.
        const RenamesLastingAtOnce lasting(cut);
        exportInto(sent);
        cut.disk.saveReported();
    }
    // An import from the folder finishes what the cut interrupted there before it reads the file.
    const QString table = names.filter("B1.DBF", Qt::CaseInsensitive).first();
    cutEverywhere("employee export, each rename lasting", cut.disk, [&](const QString& after, int reported) {
        // Run for what it does to the folder, not for the employees that it brings in: the check
        // below compares the exported files.
        maintenance::importEmployees(office.store(), after + "/bak/sent/" + table);
        const auto found = contents(after + "/bak/sent", names);
        // The whole maps are compared, so a new file for one table beside an old one for the other
        // matches neither.
        return found == wanted || (reported == 0 && found == before)
                   ? QStringList()
                   : QStringList{"the export is neither the earlier one whole nor the new one"};
    });
}

TEST_F(PowerCuts, KeepEveryAuditRowReported)
{
    const Office office(root());
    office.setFlag({1, 104}, "1");
    // With the file gone, the first row has to create the log while the disk records, so cuts fall
    // in its making as well.
    QFile::remove(session().installation().auditFile());
    PowerCut cut(root(), {});
    for (const QString note : {"一", "二", "三"}) {
        insertlog(session(), {"發放", "B0001", "SAVEBTN", "Y", note});
        cut.disk.saveReported();
    }
    cutEverywhere("audit log", cut.disk, [&](const QString& after, int reported) -> QStringList {
        const QString file = Installation(after).auditFile();
        if (!QFile::exists(file))
            return reported == 0 ? QStringList() : QStringList{"the log is gone"};
        Store log(file, auditCatalogue());
        if (const QStringList problems = integrityCheck(log); !problems.isEmpty())
            return problems;
        const QStringList notes = listed(log.from("sysvqlog").rows(), {"transnote"});
        // The notes must be the first ones in order, and no fewer than were reported. With one
        // reported, "一" or "一,二" passes, while an empty log or "二" alone does not.
        return notes.size() >= reported && QStringList{"一", "二", "三"}.mid(0, notes.size()) == notes
                   ? QStringList()
                   : QStringList{"the log holds " + notes.join(',')};
    });
}

} // namespace
} // namespace semox::stress
