/*
 * Carries out random saves and deletes on a shared folder without end, and writes into the ledger
 * what was intended and how it went. workOnce() begins an attempt, work() takes a recent document
 * or a new one, edit() changes it and notes the changes, and save() passes it to the rules for its
 * kind. The notes and the serial are in the ledger before the save or delete, so an attempt cut
 * short by a kill still tells what it was about; keep that order. The ledger also brings in the
 * file size limit and the count of troubles.
 */
#include "stress/workstation.h"

#include "payroll/rules/changes.h"
#include "payroll/rules/salary_change.h"
#include "subsidy/rules/allocation.h"
#include "subsidy/rules/application.h"
#include "subsidy/rules/payout.h"
#include "support/office.h"

#include "support/system.h"

#include <QRandomGenerator>
#include <thread>

namespace semox::stress {

namespace {

using namespace subsidy;
using Outcome = Attempt::Outcome;

class Workstation {
public:
    Workstation(const QString& folder, Ledger& ledger, quint32 seed)
        : folder_(folder), ledger_(ledger), dice_(seed)
    {
    }

    void workOnce()
    {
        // The count goes up when a trouble begins and again when it ends, so an odd number means
        // one is going on. It is read before the work starts, to notice a change during it.
        const int troubles = ledger_.troubles;
        limitFileSize(ledger_.largestFile);

        Attempt& attempt = ledger_.begin();
        // Two times in three one of the first four kinds, otherwise any kind, so those four come
        // up more often.
        attempt.kind = Kind(dice_.bounded(3) ? dice_.bounded(4) : dice_.bounded(kindCount));
        try {
            // Opening the office can fail during a trouble. office_ then stays empty and the next
            // attempt tries again; once open, it is kept.
            if (!office_)
                office_.emplace(folder_);
            work(attempt);
            attempt.outcome = Outcome::Done;
            ++ledger_.done;
        } catch (const Failure& failure) {
            const bool overtaken = failure.message().contains("已被其他工作站");
            // With 4 before and 4 now there was no trouble, and the failure ends the process. With
            // 4 before and 5 now, or 5 before, the trouble may explain it.
            if (!overtaken && troubles % 2 == 0 && troubles == ledger_.troubles)
                throw;
            attempt.outcome = overtaken ? Outcome::Overtaken : Outcome::Failed;
            ledger_.failed += !overtaken;
        }
    }

private:
    // Needs office_, so call it only after workOnce() has opened it.
    Store& store() const { return office_->store(); }
    bool oneIn(int times) { return dice_.bounded(times) == 0; }
    // From 1 to 4999, as the upper bound is excluded. Zero must not come up, because a zero amount
    // removes a line.
    int anyAmount() { return dice_.bounded(1, 5000); }

    // One that somebody has had in hand just now, so that workstations meet.
    std::optional<Document> recent(Kind kind)
    {
        const auto attempts = ledger_.attempts();
        // Skips up to two matches: 0 takes the newest, 2 the third newest. The count falls for
        // matching attempts alone, since it is tested last. With too few matches the caller gets
        // nothing.
        int passed = dice_.bounded(3);
        for (auto other = attempts.rbegin(); other != attempts.rend(); ++other)
            if (other->serial != 0 && other->kind == kind && passed-- == 0)
                return Document::find(store(), bookOf(kind).shape, other->number(session().flags()));
        return std::nullopt;
    }

    void work(Attempt& attempt)
    {
        const Book& book = bookOf(attempt.kind);
        auto stored = oneIn(5) ? std::nullopt : recent(attempt.kind);
        Document document = stored ? *stored : Document(catalogue(), book.shape);
        attempt.isNew = !stored;
        attempt.deletes = stored && oneIn(8);
        if (!attempt.deletes)
            edit(attempt, document);
        // What is on screen goes stale meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(dice_.bounded(20)));

        if (attempt.isNew)
            document.header().set("tradeno", takeNumber(store(), session().flags(), book.counter));
        // Drops the key's first character and reads the rest as a number. It has to follow
        // takeNumber(), which gives a new document its key.
        attempt.serial = document.key().mid(1).toInt();
        if (!attempt.deletes)
            save(attempt.kind, document);
        else if (attempt.kind == Kind::Payout)
            deletePayout(store(), document);
        else
            document.remove(store());
    }

    void edit(Attempt& attempt, Document& document)
    {
        const Book& book = bookOf(attempt.kind);
        Record& header = document.header();
        header.set(book.date, ledger_.dateOf(attempt));
        if (book.shape.lists.isEmpty()) {
            if (document.isNew())
                header.set("salesno", employeeCode(1 + dice_.bounded(employeesOnFile)));
            // Read back from the record, so that it is also right for a stored document, whose
            // employee is left alone.
            attempt.employee = header.text("salesno").toInt();
            return;
        }
        if (attempt.kind == Kind::Voucher && (document.isNew() || oneIn(4)))
            header.set("ttype", dice_.bounded(1, 3));
        if (attempt.kind == Kind::Payout && (document.isNew() || oneIn(4)))
            takeApplication(document);
        editLines(attempt, document.lines());
    }

    void takeApplication(Document& payout)
    {
        const auto application = recent(Kind::Application);
        if (!application)
            return;
        payout.header().set("btradeno", application->key());
        // The old lines go first. If the filling is refused, the payout goes on without them, and
        // editLines() may still add some.
        payout.lines().clear();
        try {
            fillFromApplication(store(), payout);
        } catch (const Refusal&) { // all is paid
        }
    }

    void editLines(Attempt& attempt, Table& lines)
    {
        const char* amount = bookOf(attempt.kind).amount;
        int noted = 0;
        for (Record& line : lines) {
            if (noted == Attempt::mostLines)
                break;
            const int before = line.integer(amount);
            // One line in five is set to zero and so removed; of the rest, a third get a new
            // amount and the others keep theirs. From the ninth line on it is always zero, which
            // keeps documents short.
            const int after = oneIn(5) || noted >= 8 ? 0 : oneIn(3) ? anyAmount() : before;
            attempt.lines[noted++] = {line.text("salesno").toInt(), before, after};
            line.set(amount, after);
        }
        // Runs after the loop, as removing lines inside it would disturb the iteration. The ledger
        // already holds the removed ones with 0 as their new amount.
        lines.removeIf([&](const Record& line) { return line.isEmpty(amount); });

        for (int more = dice_.bounded(3); more > 0 && noted < 8; --more) {
            // The counter starts at the employees on file, so an added line gets a number above
            // theirs. A former amount of 0 marks the line as new.
            const auto& added = attempt.lines[noted++] = {++ledger_.lastEmployee, 0, anyAmount()};
            Record& line = lines.append({{"salesno", employeeCode(added.employee)}, {amount, added.after}});
            if (attempt.kind == Kind::Voucher)
                line.set("itemno", "5101");
        }
        lines.renumber();
    }

    void save(Kind kind, Document& document)
    {
        const Flags& flags = session().flags();
        const auto voucherLines = oneIn(2) ? VoucherLines::Itemised : VoucherLines::Summed;
        switch (kind) {
        case Kind::Application:
            return saveApplication(store(), document, ApplicationKind::General, flags.amountDecimals());
        case Kind::Payout:
            return savePayout(store(), flags, document, voucherLines);
        case Kind::Allocation:
            return saveAllocation(store(), flags, document, voucherLines);
        case Kind::Voucher:
            return cashbook::saveVoucher(store(), document, flags.amountDecimals());
        case Kind::PersonnelChange:
            return payroll::savePersonnelChange(store(), document);
        case Kind::SalaryChange:
            return payroll::saveSalaryChange(store(), flags, document);
        case Kind::Leaving:
            return payroll::saveLeaving(store(), document);
        }
    }

    QString folder_;
    Ledger& ledger_;
    QRandomGenerator dice_;
    std::optional<Office> office_;
};

} // namespace

const Book& bookOf(Kind kind)
{
    // Indexed by the number of the kind, so the rows must keep the order of Kind. Being local, the
    // table is built at the first call and does not depend on the order in which globals are
    // initialised.
    static const Book books[kindCount]{{counters::application, applicationShape(ApplicationKind::General)},
                                       {counters::payout, payoutShape},
                                       {counters::allocation, allocationShape},
                                       {counters::voucher, cashbook::voucherShape, "datadate", "tprice"},
                                       {counters::personnelChange, {"SALESMV"}},
                                       {counters::salaryChange, {"PAYMV"}},
                                       {counters::leaving, {"SALEFT"}}};
    return books[int(kind)];
}

void keepWorking(const QString& folder, Ledger& ledger, quint32 seed)
{
    Workstation workstation(folder, ledger, seed);
    for (;;)
        workstation.workOnce();
}

} // namespace semox::stress
