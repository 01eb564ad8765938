// Eight workstations on one folder, through kills and a failing disk. STRESS_SECONDS=300 makes it a long
// trial.

#include "stress/audit.h"
#include "stress/workstation.h"
#include "support/child.h"
#include "support/office.h"
#include "support/system.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <thread>

namespace semox::stress {
namespace {

using namespace std::chrono_literals;

// A temporary folder: on a disk of its own, which only this process and its children see, where the user
// may mount one.
class Share {
public:
    ~Share() { setWritable(true); }

    QString folder() const { return folder_.path(); }
    QString dataFile() const { return Installation(folder()).dataFile(); }
    bool isOwnDisk() const { return disk_.isMounted(); }

    void leaveFree(int blocks) { disk_.leaveFree(blocks); }
    void makeRoom() { disk_.makeRoom(); }

    void setWritable(bool writable)
    {
        const auto mode =
            QFile::ReadOwner | QFile::ExeOwner | (writable ? QFile::WriteOwner : QFile::ReadOwner);
        for (const QString& path : {folder(), folder() + "/data"})
            QFile::setPermissions(path, mode);
    }

private:
    QTemporaryDir folder_;
    OwnDisk disk_{folder_.path()};
};

// Enters, changes and deletes documents in the folder, keeping the ledger, until it is killed.
const ChildJob keepsWorking("keepsWorking", [](const QStringList& arguments, const Ready& ready) {
    giveUpPrivileges(); // otherwise the administrator would write into a read-only folder
    const std::shared_ptr<Ledger> ledger = Ledger::in(arguments[1]);
    ready();
    try {
        keepWorking(arguments[0], *ledger, arguments[2].toUInt());
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        throw;
    }
});

// It waits for what the workstations have done and never for the clock, so a slow machine only takes longer.
struct Workstations : testing::Test {
    Workstations()
    {
        const Office office(share.folder());
        office.setFlag({5, 9}, "1"); // posting
        for (int employee = 1; employee <= employeesOnFile; ++employee)
            office.add("SALES", {{{"salesno", employeeCode(employee)}}});
        ledger->lastEmployee = employeesOnFile;
        keepHistory(office.store());
    }

    void start(std::unique_ptr<Child>& seat)
    {
        seat = std::make_unique<Child>(
            keepsWorking, QStringList{share.folder(), ledgerFile, QString::number(dice.generate())});
    }

    void waitUntil(const std::function<bool()>& reached)
    {
        for (const QDeadlineTimer patience(2min); !reached() && !HasFailure();) {
            EXPECT_TRUE(std::ranges::all_of(seats, &Child::isRunning)) << "a workstation has broken down";
            EXPECT_FALSE(patience.hasExpired()) << "the work stands still";
            std::this_thread::sleep_for(200us);
        }
    }

    void waitFor(const std::atomic<int>& count, int more)
    {
        waitUntil([&, wanted = count + more] { return count >= wanted; });
    }

    bool isWriting() const { return QFile::exists(share.dataFile() + "-journal"); }

    void killSome()
    {
        const bool powerCut = dice.bounded(4) == 0;
        std::ranges::shuffle(seats, dice);
        const auto victims = std::span(seats).first(powerCut ? seats.size() : dice.bounded(1, 4));
        for (auto& seat : victims)
            seat.reset();
        kills += victims.size();
        tornWrites += powerCut && isWriting();
        for (auto& seat : victims)
            start(seat);
    }

    void suffer(const char* trouble, const std::function<void()>& begin, const std::function<void()>& end)
    {
        const int before = ledger->failed;
        ++ledger->troubles;
        begin();
        waitFor(ledger->failed, 8);
        killSome();
        end();
        ++ledger->troubles;
        failures[trouble] += ledger->failed - before;
        waitFor(ledger->done, 20);
    }

    void liveThroughEveryTrouble()
    {
        for (int time = 0; time < 4; ++time) {
            waitFor(ledger->done, dice.bounded(5, 30));
            waitUntil([&] { return isWriting(); });
            killSome();
        }
        if (!onWindows) // where the permissions of a folder keep nobody from writing in it
            suffer(
                "read-only folder", [&] { share.setWritable(false); }, [&] { share.setWritable(true); });
        // This one also strikes in the middle of the file, and keeps the writer from taking its save back.
        if (limitFileSize(0))
            suffer(
                "failing writes",
                [&] { ledger->largestFile = dice.bounded(1, int(QFile(share.dataFile()).size() / 2)); },
                [&] { ledger->largestFile = 0; });
        if (share.isOwnDisk())
            suffer(
                "full disk", [&] { share.leaveFree(dice.bounded(6)); }, [&] { share.makeRoom(); });
    }

    void printFigures() const
    {
        const auto count = [&](Attempt::Outcome outcome) {
            return std::ranges::count(ledger->attempts(), outcome, &Attempt::outcome);
        };
        std::cout << count(Attempt::Outcome::Done) << " saves and deletes done, "
                  << count(Attempt::Outcome::Overtaken) << " overtaken by another workstation, " << kills
                  << " kills, " << tornWrites << " power cuts in mid-write\n";
        for (const auto& [trouble, failed] : failures)
            std::cout << failed << " failed by " << trouble << '\n';
    }

    Share share;
    QTemporaryDir ledgerFolder;
    QString ledgerFile = ledgerFolder.filePath("ledger");
    std::shared_ptr<Ledger> ledger = Ledger::in(ledgerFile);
    QRandomGenerator dice{1};
    std::array<std::unique_ptr<Child>, 8> seats;
    int kills = 0;
    int tornWrites = 0;
    std::map<std::string, int> failures;
};

TEST_F(Workstations, LoseNothingThroughKillsAndAFailingDisk)
{
    const QDeadlineTimer trial(qEnvironmentVariableIntValue("STRESS_SECONDS") * 1s);
    for (auto& seat : seats)
        start(seat);
    for (int round = 0; (round < 5 || !trial.hasExpired()) && !HasFailure(); ++round)
        liveThroughEveryTrouble();
    seats = {};

    printFigures();
    const Office office(share.folder());
    EXPECT_EQ(audit(office.store(), session().flags(), *ledger).mid(0, 20), QStringList());
}

} // namespace
} // namespace semox::stress
