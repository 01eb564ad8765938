/*
 * Checks what happens when several connections or programs use one data file. The first group
 * covers Transaction and Snapshot: nesting, failure in the middle, taking turns and waiting for a
 * lock. The second covers PresenceLock, with which programs see each other and keep each other out
 * during maintenance. Child processes stand in for other workstations where real concurrency or
 * sudden death matters; elsewhere a second object in the same process is enough.
 */
#include "platform/store/presence.h"
#include "store_fixture.h"

#include <list>

namespace semox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Transactions = StoreFixture;

TEST_F(Transactions, Nest)
{
    Transaction outer(store);
    addStaff({"kept"});
    {
        // Ends without a commit, which undoes its own rows but neither those added before it nor
        // the outer transaction.
        Transaction abandoned(store);
        addStaff({"lost"});
    }
    addStaff({"too"});
    outer.commit();
    EXPECT_THAT(column(store.from("STAFF").rows(), "no"), ElementsAre("kept", "too"));
}

TEST_F(Transactions, StoreNothingOnceSqliteHasRolledBackByItself)
{
    // Limits the file to 40 pages, so the note of a million characters brings on a full disk.
    store.execute("PRAGMA max_page_count = 40");
    {
        Transaction transaction(store);
        addStaff({"before"});
        const auto tooLarge = [&] { store.insert("STAFF", {{"note", QString(1000000, u'x')}}); };
        EXPECT_EQ(failureOf(tooLarge), "磁碟空間不足,請清出空間後再試");
        EXPECT_THAT(detailOf(tooLarge), HasSubstr(path.toStdString()));
        // SQLite has dropped the transaction by now and would store this row at once on its own.
        // The store has to refuse all work until the Transaction object is gone.
        EXPECT_THROW(store.insert("STAFF", {{"no", "after"}}), StoreFailure);
        EXPECT_THROW(transaction.commit(), StoreFailure);
    }
    addStaff({"later"});
    EXPECT_THAT(column(store.from("STAFF").rows(), "no"), ElementsAre("later"));
}

TEST_F(Transactions, OfSeveralProcessesTakeTurns)
{
    const qint64 id = store.insert("BILL", {{"total", 0}});
    std::list<Child> clerks;
    for (int clerk = 0; clerk < 4; ++clerk) {
        clerks.emplace_back([&](const auto& ready) {
            ready();
            Store own(path, smallCatalogue());
            for (int turn = 0; turn < 25; ++turn) {
                // The transaction begins before the total is read. Otherwise two clerks could both
                // read 7 and both write 8, and the result would fall short of 4 x 25 = 100.
                Transaction transaction(own);
                own.update("BILL", id, {{"total", own.from("BILL").sum("total") + 1}});
                transaction.commit();
            }
        });
    }
    for (Child& clerk : clerks)
        EXPECT_TRUE(clerk.succeeds());
    EXPECT_EQ(store.from("BILL").sum("total"), 100);
}

TEST_F(Transactions, WaitWithANoticeThatMayQuery)
{
    Store other(path, smallCatalogue());
    Transaction blocking(other);
    other.insert("STAFF", {{"no", "first"}});

    int notices = 0;
    // Called while the insertion below waits for the other connection. The store is not yet in a
    // transaction, so the notice may query, and it sees no uncommitted row.
    store.whileLocked([&] {
        ++notices;
        EXPECT_FALSE(store.inTransaction());
        EXPECT_EQ(store.from("STAFF").count(), 0);
        // Releases the lock from within the wait; both connections belong to this thread, so
        // nothing else would.
        blocking.commit();
    });
    addStaff({"second"});
    EXPECT_EQ(notices, 1);
    EXPECT_THAT(column(store.from("STAFF").rows(), "no"), ElementsAre("first", "second"));
}

TEST_F(Transactions, FailRatherThanDeadlockInsideASnapshot)
{
    Store other(path, smallCatalogue());
    // The snapshot keeps a read lock that the other writer needs released in order to commit. If
    // this store waited for that writer, neither could go on, so it must fail.
    const Snapshot snapshot(store);
    const Transaction blocking(other);
    EXPECT_THAT(failureOf([&] { addStaff({"A"}); }), HasSubstr("其他工作站正在寫入"));
}

// Needs only a lock file in a folder of its own, not a data file.
class Presence : public testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath("presence");
};

TEST_F(Presence, SeesAnotherProgramUntilItDies)
{
    Child other([&](const auto& ready) {
        PresenceLock lock(path);
        ready();
        // Holds the lock until the process is killed. It gets no chance to tidy up, so the lock
        // has to vanish with the process.
        pause();
    });
    PresenceLock lock(path);
    EXPECT_TRUE(lock.othersPresent());
    other.kill();
    EXPECT_FALSE(lock.othersPresent());
}

TEST_F(Presence, KeepsProgramsFromStartingDuringMaintenance)
{
    Child maintenance([&](const auto& ready) {
        PresenceLock lock(path);
        const PresenceLock::Exclusive exclusive(lock);
        lock.othersPresent(); // must not give the lock up
        ready();
        pause();
    });
    EXPECT_THAT(failureOf([&] { PresenceLock lock(path); }), HasSubstr("資料庫維護"));
}

TEST_F(Presence, FallsBackToShared)
{
    PresenceLock first(path);
    // The temporary gives up exclusiveness at the end of this statement, or the second lock could
    // not be made.
    EXPECT_TRUE(PresenceLock::Exclusive(first).held());
    PresenceLock second(path);
    // Locks within one process must count against each other too, which classic POSIX record locks
    // do not do. The failed attempt leaves the first lock shared: the second still sees it and a
    // third can join.
    const PresenceLock::Exclusive vain(first);
    EXPECT_FALSE(vain.held());
    EXPECT_TRUE(second.othersPresent());
    EXPECT_NO_THROW(PresenceLock{path});
}

} // namespace
} // namespace semox
