/*
 * Issues document numbers from counter fields that hold the last number issued. The next number is
 * worked out from the stored one without writing anything; taking it or stepping back puts that
 * reading and the write into one transaction. Each function at the end builds a Sequence for a
 * single call, so nothing but the stored counter lasts between calls.
 */
#include "runtime/numbering.h"

namespace semox {
namespace {

constexpr int digits = 5;
constexpr int lastSerial = 99999;

// One counter field with the prefix that its numbers get.
class Sequence {
public:
    Sequence(Store& store, const Flags& flags, const Counter& counter)
        : Sequence(store, counter.table, counter.field, flags.at(counter.prefix))
    {
    }

    // An empty prefix is padded to one blank, because last() skips exactly one character before
    // the digits.
    Sequence(Store& store, QString table, QString field, const QString& prefix)
        : store_(store), table_(std::move(table)), field_(std::move(field)), prefix_(big5::padded(prefix, 1))
    {
        // A field found here has a documents table that next() can search for numbers already
        // used. For any other field the number simply follows the counter.
        for (const Counter& counter : counters::all)
            if (table_.compare(counter.table, Qt::CaseInsensitive) == 0 &&
                field_.compare(counter.field, Qt::CaseInsensitive) == 0)
                counter_ = &counter;
    }

    QString next() const
    {
        // A stored A00012 gives A00013. The search through higher numbers runs only if that one is
        // on file. After A99999 the serial is 100000, which no longer fits five digits and is
        // refused.
        int serial = last() + 1;
        if (counter_ && documents().equal(counter_->key, number(serial)).exists())
            serial = firstFreeAfter(serial);
        if (serial > lastSerial)
            throw Refusal("W流水號已用到 " + number(lastSerial) +
                          ",請至[系統參數設定]更換起始字元並重設目前編碼");
        return number(serial);
    }

    QString take()
    {
        Transaction transaction(store_);
        const QString taken = next();
        write(taken);
        transaction.commit();
        return taken;
    }

    QString stepBackFrom(const QString& expected)
    {
        Transaction transaction(store_);
        QString result = next();
        // With A00012 stored and A00013 expected, A00011 is written and returned. If another
        // number is next by now, the counter stays as it is and that number is returned. The step
        // never goes below zero.
        if (big5::compare(result, expected) == 0) {
            result = number(std::max(last() - 1, 0));
            write(result);
        }
        transaction.commit();
        return result;
    }

    QString stored() const
    {
        const auto row = store_.from(table_).columns({field_}).first();
        return row ? row->text(field_) : QString();
    }

    void write(const QString& issued)
    {
        const Assignments values{{field_, issued}};
        // The counters are fields of the table's first row; an empty table gets that row with the
        // first write.
        if (const auto row = store_.from(table_).first())
            store_.update(table_, row->id(), values);
        else
            store_.insert(table_, values);
    }

private:
    QString number(int serial) const { return prefix_ + QString::number(serial).rightJustified(digits, '0'); }
    Query documents() const { return store_.from(counter_->documents); }

    int last() const { return std::max<int>(Decimal::leading(big5::mid(stored(), 1, digits)).whole(), 0); }

    int firstFreeAfter(int serial) const
    {
        // May give back the serial it was given. One query fetches all used numbers from there on:
        // with 13, 14 and 16 on file, 13 leads to 15. Comparing them as text works because the
        // digits are filled up with zeros. If all are used, the loop stops at 100000, and next()
        // refuses it.
        const QString key = counter_->key;
        QSet<QString> used;
        documents()
            .columns({key})
            .between(key, number(serial), number(lastSerial))
            .forEach([&](const Record& row) { used.insert(row.text(key)); });
        while (used.contains(number(serial)))
            ++serial;
        return serial;
    }

    Store& store_;
    QString table_;
    QString field_;
    QString prefix_;
    const Counter* counter_ = nullptr; // none for a field that no screen numbers by
};

} // namespace

bool isSerial(const Flags& flags, const Counter& counter)
{
    // The flag sits one position after the prefix: a prefix at 384 of string 1 has it at 385.
    return flags.is({counter.prefix.string, counter.prefix.position + 1}, '0');
}

QString previewNumber(Store& store, const Flags& flags, const Counter& counter)
{
    // Nothing is reserved, so the number taken later can be a different one if another workstation
    // takes one in between.
    return Sequence(store, flags, counter).next();
}

QString takeNumber(Store& store, const Flags& flags, const Counter& counter)
{
    return Sequence(store, flags, counter).take();
}

QString lastNumber(Store& store, const Counter& counter)
{
    // stored() and write() handle the counter's whole text and do not use the prefix, so none is
    // given.
    return Sequence(store, counter.table, counter.field, {}).stored();
}

void setLastNumber(Store& store, const Counter& counter, const QString& number)
{
    Transaction transaction(store);
    Sequence(store, counter.table, counter.field, {}).write(number);
    transaction.commit();
}

std::optional<QString> getbotno(Store& store, const QString& table, const QString& field,
                                const QString& prefix, const QString& mode, const QString& number)
{
    Sequence sequence(store, table, field, prefix);
    if (mode == "0")
        return sequence.next();
    if (mode == "1")
        return sequence.take();
    if (mode == "2")
        return sequence.stepBackFrom(number);
    return std::nullopt;
}

} // namespace semox
