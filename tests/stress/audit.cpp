/*
 * Checks the data file against its own rules and against the ledger, and puts each breach into
 * words. Triggers laid on the header tables before the trial note the writes in a history table;
 * replaying it in order gives the documents that ought to exist and the attempts that were stored.
 * The outcomes told are tested against these, and then the books. That order matters: the book
 * checks take each expected document away as they meet it, and what is left over is missing from
 * the file.
 */
#include "stress/audit.h"

namespace semox::stress {

namespace {

using Outcome = Attempt::Outcome;

// Each selects the numbers of the documents that break it.
const std::pair<const char*, const char*> rules[]{
    {"tpay is not the sum of the payouts",
     "SELECT tradeno FROM SEAPITEM a WHERE tpay <> "
     "(SELECT total(saleprice) FROM SEPITEM WHERE btradeno = a.tradeno AND pkno2 = a.pkno)"},
    {"two lines have one identity",
     "SELECT tradeno FROM SEAPITEM GROUP BY tradeno, pkno HAVING count(*) > 1"},
    {"two documents have one voucher",
     "SELECT cashno FROM (SELECT cashno FROM SEPAY UNION ALL SELECT cashno FROM SEBPAY) "
     "GROUP BY cashno HAVING count(*) > 1"},
    {"a line is not on the side of its voucher",
     "SELECT tradeno FROM CASHI l JOIN CASH h USING (tradeno) WHERE l.ttype <> h.ttype "
     "OR l.tpricea <> l.tprice * (h.ttype = 1) OR l.tpriceb <> l.tprice * (h.ttype = 2)"},
};

// A document as the saves that took effect must have left it.
struct Expected {
    QDate date;
    std::map<int, int> amounts; // by employee

    bool operator==(const Expected&) const = default;
};

// The constructor does all the work, so faults is complete once the object exists. Store, flags
// and ledger must outlive it.
class Audit {
public:
    Audit(Store& store, const Flags& flags, const Ledger& ledger)
        : store_(store), flags_(flags), ledger_(ledger)
    {
        for (const QString& verdict : select("PRAGMA integrity_check"))
            require(verdict == "ok", verdict, "the file is damaged");
        for (const auto& [broken, sql] : rules)
            forbid(sql, broken);
        replayHistory();
        checkOutcomes();
        for (int kind = 0; kind < kindCount; ++kind)
            checkBook(Kind(kind));
        // An employee whom no replayed attempt named gets a null date from the map, and the card
        // is held to that as well.
        for (const Record& card : store.from("SALES").rows())
            require(card["datadate"].date() == cardDates_[card.text("salesno").toInt()], card.text("salesno"),
                    "the card is not as its last change document left it");
    }

    QStringList faults;

private:
    void require(bool holds, const QString& where, const char* broken)
    {
        if (!holds)
            faults << where + ": " + broken;
    }

    QStringList select(const QString& sql)
    {
        QStringList texts;
        for (const Record& row : store_.select({Field::text("found", 200)}, sql))
            texts << row.text("found");
        return texts;
    }

    void forbid(const QString& sql, const char* broken)
    {
        for (const QString& number : select(sql))
            require(false, number, broken);
    }

    void replayHistory()
    {
        const Schema columns{Field::integer("kind"), Field::text("tradeno", 10), Field::date("written")};
        for (const Record& write : store_.select(columns, "SELECT * FROM history ORDER BY rowid")) {
            const Kind kind = Kind(write.integer("kind"));
            const QString number = write.text("tradeno");
            // The delete trigger notes an empty date. Erasing the entry drops its amounts along
            // with it.
            if (write.isEmpty("written")) {
                expected_.erase({kind, number});
                continue;
            }
            // A posting writes a voucher too, and a save may write its header twice.
            const Attempt& attempt = ledger_.writerOf(write["written"]);
            // The kind is compared first, so that a posting's voucher row does not mark the
            // attempt as stored. The set refuses an attempt it already has, so each is replayed
            // once.
            if (attempt.kind == kind && stored_.insert(&attempt).second)
                replay(attempt, expected_[{kind, number}]);
        }
    }

    // Payouts and allocations are stored whole; of the others, only what the clerk has changed.
    void replay(const Attempt& attempt, Expected& document)
    {
        const bool whole = attempt.kind == Kind::Payout || attempt.kind == Kind::Allocation;
        document.date = cardDates_[attempt.employee] = ledger_.dateOf(attempt);
        if (whole)
            document.amounts.clear();
        // Say a clerk read 100 and 50 and changed only the 50 to 70. Where a document is stored
        // whole, both are set. Elsewhere only the 70 is, and the first employee keeps what another
        // save may have put there meanwhile.
        for (const Attempt::Line& line : attempt.lines)
            if (line.after == 0)
                document.amounts.erase(line.employee);
            else if (whole || line.after != line.before)
                document.amounts[line.employee] = line.after;
    }

    void checkOutcomes()
    {
        std::set<std::pair<Kind, int>> issued;
        for (const Attempt& attempt : ledger_.attempts()) {
            const QString number = attempt.number(flags_);
            const bool done = attempt.outcome == Outcome::Done;
            // Checked whatever the outcome, so a number given to a save that failed may not be
            // given out again.
            if (attempt.isNew && attempt.serial != 0)
                require(issued.emplace(attempt.kind, attempt.serial).second, number, "issued twice");
            if (attempt.deletes && done)
                require(!expected_.contains({attempt.kind, number}), number, "deleted, but still there");
            // Relies on the order of the outcomes, which puts only Untold and Done here. A
            // deletion whose outcome was never told may or may not have taken effect.
            if (attempt.deletes && attempt.outcome <= Outcome::Done)
                mayBeGone_.emplace(attempt.kind, number);
            if (!attempt.deletes && attempt.outcome != Outcome::Untold)
                require(stored_.contains(&attempt) == done, number,
                        done ? "saved, but never stored" : "stored, although the save failed");
        }
        // Comes after the loop above, which must first gather every deletion that could explain a
        // missing document.
        for (const Attempt* attempt : stored_) {
            const std::pair document{attempt->kind, attempt->number(flags_)};
            require(expected_.contains(document) || mayBeGone_.contains(document), document.second,
                    "gone, although nobody deleted it");
        }
    }

    void checkBook(Kind kind)
    {
        const Book& book = bookOf(kind);
        const QString headers = book.counter.documents;
        forbid(QString("SELECT tradeno FROM %1 GROUP BY tradeno HAVING count(*) > 1").arg(headers),
               "the number occurs twice");
        // Number and date are compared together, so a line left from an earlier save is found
        // although its number still has a header.
        for (const QString& lines : book.shape.lists)
            forbid(QString("SELECT tradeno FROM %1 WHERE (tradeno, %3) NOT IN (SELECT tradeno, %3 FROM %2)")
                       .arg(store_.catalogue().view(lines).table, headers, book.date),
                   "a line has no header of its date");

        for (const Record& header : store_.from(book.shape.master).rows())
            checkDocument(kind, Document(store_, book.shape, header));
        for (const auto& [document, expected] : expected_)
            require(document.first != kind, document.second, "saved, but not on file");
    }

    void checkDocument(Kind kind, const Document& document)
    {
        const Book& book = bookOf(kind);
        const Record& header = document.header();
        Expected found{header[book.date].date()};
        if (!book.shape.lists.isEmpty()) {
            // Added up rather than assigned, so that a doubled line shows: 100 stored twice makes
            // 200, not the 100 expected.
            for (const Record& line : document.lines())
                found.amounts[line.text("salesno").toInt()] += line.integer(book.amount);
            checkTotal(kind, document);
        }
        // A voucher made by a posting bears the date of the payout or allocation, so its writer is
        // of another kind and it is not looked up here. A date outside the ledger's range makes
        // writerOf throw.
        if (ledger_.writerOf(found.date).kind == kind) {
            const auto expected = expected_.extract({kind, document.key()});
            require(expected && expected.mapped() == found, document.key(), "not what was saved");
        }
    }

    void checkTotal(Kind kind, const Document& document)
    {
        const Record& header = document.header();
        const Decimal total = document.lines().sum(bookOf(kind).amount);
        if (kind != Kind::Payout)
            require(header.number(kind == Kind::Voucher ? "tprice" : "totpay") == total, document.key(),
                    "the total is not that of the lines");
        // Payouts are held to side b of the voucher and allocations to side a. A voucher that
        // cannot be found is the same fault.
        if (kind == Kind::Payout || kind == Kind::Allocation) {
            const auto voucher = store_.find("CASH", "tradeno", header["cashno"]);
            require(voucher && (*voucher)["datadate"] == header["tradedate"] &&
                        voucher->number(kind == Kind::Payout ? "tpriceb" : "tpricea") == total,
                    document.key(), "differs from its voucher");
        }
    }

    Store& store_;
    const Flags& flags_;
    const Ledger& ledger_;
    std::set<const Attempt*> stored_;
    std::map<std::pair<Kind, QString>, Expected> expected_;
    std::set<std::pair<Kind, QString>> mayBeGone_;
    std::map<int, QDate> cardDates_;
};

} // namespace

void keepHistory(Store& store)
{
    Transaction transaction(store);
    store.execute("CREATE TABLE history (kind, tradeno, written)");
    for (int kind = 0; kind < kindCount; ++kind) {
        const Book& book = bookOf(Kind(kind));
        const QString written = QString("new.tradeno, new.") + book.date;
        // For kind 2 with a header table T this makes T_INSERT, T_UPDATE and T_DELETE. The first
        // two note 2, the number and the date; a deletion has no new row, so it notes the old
        // number.
        for (const auto& [event, noted] :
             {std::pair{"INSERT", written}, {"UPDATE", written}, {"DELETE", "old.tradeno, ''"}})
            store.execute(QString("CREATE TRIGGER %1_%2 AFTER %2 ON %1 "
                                  "BEGIN INSERT INTO history VALUES (%3, %4); END")
                              .arg(book.counter.documents, event, QString::number(kind), noted));
    }
    transaction.commit();
}

QStringList audit(Store& store, const Flags& flags, const Ledger& ledger)
{
    const Snapshot snapshot(store);
    return Audit(store, flags, ledger).faults;
}

} // namespace semox::stress
