#include "committee.h"
#include "subsidy/rules/allocation.h"
#include "support/child.h"

#include <QRandomGenerator>
#include <list>
#include <thread>

namespace semox::subsidy {
namespace {

using Payouts = Committee;

TEST_F(Payouts, CountEveryLineOnceHoweverOftenTheyAreSaved)
{
    store().from("SEAPITEM").equal("pkno", 7).update({{"tpay", 40}});
    Document payout = payoutOfA1(store(), "P1");
    Table& lines = payout.lines();
    lines[1].set("saleprice", 50);
    lines.append({{"salesno", "E2"}, {"saleprice", 60}, {"pkno2", 4}});
    lines.append({{"salesno", "E3"}, {"saleprice", 5}});
    lines.append({{"saleprice", 9}, {"pkno2", 4}});
    lines.append({{"salesno", "E2"}, {"pkno2", 4}});
    save(payout);
    save(stored("P1"));

    EXPECT_THAT(paid(), ElementsAre("340|1", "110|0"));
    EXPECT_THAT(office.stored("SEPITEM", {"line_no", "pkno", "pkno2", "btradeno", "seitemno", "tradedate"}),
                ElementsAre("1|1|7|A1|S1|2026-12-26", "2|2|4|A1|S1|2026-12-26", "3|4|4|A1|S1|2026-12-26",
                            "4|5|0|A1|S1|2026-12-26"));
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|415|415"));

    deletePayout(store(), stored("P1"));
    EXPECT_THAT(paid(), ElementsAre("40|0", "0|0"));
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|415|415"));
}

TEST_F(Payouts, FromAStaleScreenReplaceAllThatAnotherWorkstationStored)
{
    addApplication("A2");
    office.setFlag({5, 9}, "0");
    save(payoutOfA1(store(), "P1"));
    const Document stale = stored("P1");

    office.setFlag({5, 9}, "1");
    Document other = stored("P1");
    other.header().set("btradeno", "A2");
    fillFromApplication(store(), other);
    other.lines().remove(0);
    save(other);
    EXPECT_THAT(paid(), ElementsAre("0|0", "0|0", "0|0", "200|1"));

    save(stale);
    EXPECT_THAT(paid(), ElementsAre("300|1", "200|1", "0|0", "0|0"));
    EXPECT_THAT(office.stored("SEPAY", {"btradeno", "cashno"}), ElementsAre("A1|C00001"));
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|500|500"));

    deletePayout(store(), other);
    deletePayout(store(), stale);
    EXPECT_THROW(save(stale), StoreFailure);
    EXPECT_THAT(paid(), testing::Each("0|0"));
    EXPECT_EQ(store().from("SEPITEM").count(), 0);
    EXPECT_EQ(vouchers().size(), 1);
}

TEST_F(Payouts, UnderATakenNumberLeaveItsOwnerAlone)
{
    Document twin = payoutOfA1(store(), "P1");
    twin.lines().remove(0);
    save(payoutOfA1(store(), "P1"));
    EXPECT_THROW(save(twin), KeyTaken);
    EXPECT_THAT(paid(), ElementsAre("300|1", "200|1"));
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|500|500"));
}

TEST_F(Payouts, KeepTheirVoucherNumberWhateverHappensToTheVoucher)
{
    Document payout = payoutOfA1(store(), "P1");
    payout.lines().setAll({{"saleprice", 10.495_d}});
    save(payout);
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|20|20")) << "the total is rounded once, not twice";
    EXPECT_THAT(office.stored("CASHI", {"tprice"}), ElementsAre("10.5", "10.5"));

    office.setFlag({5, 9}, "0");
    payout = stored("P1");
    payout.lines().clear();
    save(payout);
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|20|20"));

    office.setFlag({5, 9}, "1");
    store().from("CASH").remove();
    save(stored("P1"), VoucherLines::Summed);
    EXPECT_THAT(vouchers(), ElementsAre("C00001|2|0|0|0"));
    EXPECT_THAT(office.stored("CASHI", {"line_no", "itemno", "tprice"}), ElementsAre("1|5101|0"));
}

// Allocations have no lines to pay, only a voucher to keep in step.
void workOnAllocation(Store& store, const Flags& flags, QRandomGenerator& dice)
{
    const QString number = "B" + QString::number(dice.bounded(3));
    Document allocation =
        Document::find(store, allocationShape, number).value_or(Document(catalogue(), allocationShape));
    std::this_thread::sleep_for(std::chrono::milliseconds(dice.bounded(4)));
    if (!allocation.isNew() && dice.bounded(5) == 0) {
        allocation.remove(store);
        return;
    }
    allocation.header().set({{"tradeno", number}, {"tradedate", QDate(2026, 1 + dice.bounded(12), 1)}});
    allocation.lines().removeIf([&](const Record&) { return dice.bounded(2) == 0; });
    for (int more = dice.bounded(40); more > 0; --more)
        allocation.lines().append({{"salesno", "E2"}, {"saleprice", dice.bounded(1, 20)}});
    saveAllocation(store, flags, allocation, VoucherLines::Itemised);
}

// Enters, changes and deletes payouts and allocations without end, with pauses in which what it has read
// goes stale.
[[noreturn]] void work(Store& store, const Flags& flags, quint32 seed)
{
    QRandomGenerator dice(seed);
    for (;;) {
        if (dice.bounded(3) == 0) {
            try {
                workOnAllocation(store, flags, dice);
            } catch (const KeyTaken&) {
            } catch (const StoreFailure& failure) {
                if (!failure.message().contains("已被其他工作站刪除"))
                    throw;
            }
            continue;
        }
        const QString number = "P" + QString::number(dice.bounded(4));
        Document payout =
            Document::find(store, payoutShape, number).value_or(Document(catalogue(), payoutShape));
        std::this_thread::sleep_for(std::chrono::milliseconds(dice.bounded(4)));
        if (!payout.isNew() && dice.bounded(5) == 0) {
            deletePayout(store, payout);
            continue;
        }
        payout.header().set({{"tradeno", number}, {"btradeno", dice.bounded(2) ? "A1" : "A2"}});
        payout.lines().removeIf([&](const Record&) { return dice.bounded(2) == 0; });
        for (int more = dice.bounded(40); more > 0; --more)
            payout.lines().append(
                {{"salesno", "E1"}, {"pkno2", dice.bounded(2) ? 7 : 4}, {"saleprice", dice.bounded(1, 20)}});
        try {
            savePayout(store, flags, payout, VoucherLines::Itemised);
        } catch (const KeyTaken&) {
        } catch (const StoreFailure& failure) {
            if (!failure.message().contains("已被其他工作站刪除"))
                throw;
        }
    }
}

void expectBooksAgree(Store& store)
{
    const Snapshot snapshot(store);
    for (const Record& line : store.from("SEAPITEM").rows()) {
        const Decimal paid = store.from("SEPITEM")
                                 .equal("btradeno", line["tradeno"])
                                 .equal("pkno2", line["pkno"])
                                 .sum("saleprice");
        EXPECT_EQ(line.number("tpay"), paid);
        EXPECT_EQ(line.logical("clsmark"), paid >= line.number("saleprice"));
    }
    int lines = 0;
    for (const Record& header : store.from("SEPAY").rows()) {
        const Document payout(store, payoutShape, header);
        const auto voucher = Document::find(store, cashbook::voucherShape, header["cashno"]);
        ASSERT_TRUE(voucher);
        EXPECT_EQ(voucher->header().number("tpriceb"), payout.lines().sum("saleprice"));
        EXPECT_EQ(listed(voucher->lines(), {"tpriceb"}), listed(payout.lines(), {"saleprice"}));
        EXPECT_THAT(listed(payout.lines(), {"btradeno"}), testing::Each(header.text("btradeno")));
        lines += payout.lines().size();
    }
    EXPECT_EQ(store.from("SEPITEM").count(), lines);

    lines = 0;
    for (const Record& header : store.from("SEBPAY").rows()) {
        const Document allocation(store, allocationShape, header);
        const auto voucher = Document::find(store, cashbook::voucherShape, header["cashno"]);
        ASSERT_TRUE(voucher);
        EXPECT_EQ(header.number("totpay"), allocation.lines().sum("saleprice"));
        EXPECT_EQ(header.integer("totqty"), allocation.lines().size());
        EXPECT_EQ(voucher->header().number("tpricea"), header.number("totpay"));
        EXPECT_EQ(voucher->header()["datadate"], header["tradedate"]);
        EXPECT_EQ(listed(voucher->lines(), {"tpricea"}), listed(allocation.lines(), {"saleprice"}));
        EXPECT_THAT(listed(allocation.lines(), {"tradedate"}), testing::Each(header.text("tradedate")));
        lines += allocation.lines().size();
    }
    EXPECT_EQ(store.from("SEBITEM").count(), lines);
}

const ChildJob worksOnPayouts("worksOnPayouts", [](const QStringList& arguments, const Ready& ready) {
    Session own(arguments[0], catalogue(), Office::today());
    ready();
    work(own.store(), own.flags(), arguments[1].toUInt());
});

TEST_F(Payouts, AndAllocationsAgreeWithApplicationsAndVouchersAmongWorkstationsThatDieInMidSave)
{
    addApplication("A2");
    const QString journal = store().path() + "-journal";
    int tornSaves = 0;
    for (int round = 0; (round < 12 || tornSaves < 3) && !HasFailure(); ++round) {
        ASSERT_LT(round, 200) << "no save was ever under way";
        std::list<Child> workstations;
        for (int seat = 0; seat < 3; ++seat)
            workstations.emplace_back(worksOnPayouts,
                                      QStringList{office.folder(), QString::number(round * 3 + seat)});
        // The others go on after each death.
        while (!workstations.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40 + round));
            EXPECT_TRUE(workstations.front().isRunning()) << "a save or delete has failed";
            workstations.pop_front();
        }
        tornSaves += QFile::exists(journal);
        expectBooksAgree(store());
    }
    EXPECT_GT(store().from("CASH").equal("ttype", int(cashbook::VoucherKind::Expense)).count(), 1);
    EXPECT_GT(store().from("CASH").equal("ttype", int(cashbook::VoucherKind::Income)).count(), 1);
}

} // namespace
} // namespace semox::subsidy
