/*
 * Writes the sample database into temporary folders and checks it as a whole. One test opens it
 * and holds its tables against each other through SQL conditions, then checks its dates and
 * identity numbers; the other compares two samples byte by byte and tries to write over one.
 */
#include "database/databases.h"
#include "platform/store/store.h"
#include "runtime/identity.h"
#include "runtime/installation.h"
#include "sample/sample.h"
#include "support/printers.h"

using namespace semox;

TEST(Sample, ItsDocumentsAgreeWithEachOther)
{
    const QTemporaryDir folder;
    writeSample(folder.path());
    Store store(Installation(folder.path()).dataFile(), catalogue());

    // Each test holds for every row t of its table. Amounts are stored with 4 decimals in the welfare
    // database, 2 in the cash book and none in a statement.
    const std::pair<const char*, const char*> agreements[] = {
        {"SEAPPLY",
         "(totpay, totqty) IS (SELECT sum(saleprice), count(*) * 10000 FROM SEAPITEM WHERE tradeno = t.tradeno)"},
        {"SEBPAY",
         "(totpay, totqty) IS (SELECT sum(saleprice), count(*) * 10000 FROM SEBITEM WHERE tradeno = t.tradeno)"},
        {"SEAPITEM",
         "tpay = (SELECT total(saleprice) FROM SEPITEM WHERE btradeno = t.tradeno AND pkno2 = t.pkno)"},
        {"SEAPITEM", "clsmark = (tpay >= saleprice)"},
        {"SEPAY",
         "(SELECT sum(saleprice) FROM SEPITEM WHERE tradeno = t.tradeno) IS (SELECT tpriceb * 100 FROM CASH WHERE tradeno = t.cashno)"},
        {"SEBPAY", "totpay IS (SELECT tpricea * 100 FROM CASH WHERE tradeno = t.cashno)"},
        {"CASH",
         "(tprice, tpricea, tpriceb) IS (SELECT sum(tprice), sum(tpricea), sum(tpriceb) FROM CASHI WHERE tradeno = t.tradeno)"},
        {"CASH", "(SELECT sum(tpricea - tpriceb) FROM CASH WHERE datadate <= t.datadate) > 0"},
        {"TAXITEM",
         "amounta * 10000 IS (SELECT sum(saleprice) FROM SEPITEM WHERE salesno = t.salesno AND tradedate < '2026') - (SELECT sum(saleprice) FROM SEBITEM WHERE salesno = t.salesno AND tradedate < '2026')"},
    };
    // The factors bring the scales together: an amount of 1 is 10000 in the welfare tables, 100 in
    // the cash book and 1 in a statement. IS also holds between two nulls, where = would yield
    // null and the row would not be counted.
    for (const auto& [table, test] : agreements) {
        // On an empty table both counts are 0 and the condition would pass unseen, so a row is
        // required first.
        EXPECT_TRUE(store.from(table).exists()) << table;
        EXPECT_EQ(store.from(table).where(test).count(), store.from(table).count()) << test;
    }
    // The sample must include an application that is paid in part.
    EXPECT_TRUE(store.from("SEAPITEM").equal("clsmark", 0).above("tpay", 0).exists());
    // The counter stands at the highest number in use.
    EXPECT_EQ(store.from("SESEQNO").highest("casseqno"), store.from("CASH").highest("tradeno"));
    EXPECT_LE(store.from("CASH").highest("datadate").date(), sampleToday);
    for (const Record& employee : store.from("SALES").rows())
        EXPECT_TRUE(chkid("P", employee.text("idno")));
    for (const Record& unit : store.from("TAXWK").rows())
        EXPECT_TRUE(chkid("C", unit.text("idno")));
}

TEST(Sample, IsTheSameEveryTimeAndOverwritesNothing)
{
    // A file that cannot be opened gives an empty array. Two of those would be equal, hence the
    // check for emptiness before the comparison.
    const auto dataOf = [](const QTemporaryDir& folder) {
        QFile file(Installation(folder.path()).dataFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QTemporaryDir one;
    const QTemporaryDir other;
    writeSample(one.path(), {20, 1});
    writeSample(other.path(), {20, 1});
    // The refused call asks for other contents, so the comparison below would also reveal a file
    // that was changed before the failure.
    EXPECT_THROW(writeSample(one.path(), {30, 1}), Failure);
    EXPECT_FALSE(dataOf(one).isEmpty());
    // EXPECT_EQ would print both databases in full on a mismatch.
    EXPECT_TRUE(dataOf(one) == dataOf(other));
}
