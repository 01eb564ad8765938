// What the workstations of a trial have tried to store and what they were told, kept in a file that all
// their processes map into memory, so that it outlives a kill. The disk that they share with the data can
// fill up or turn read-only; the ledger's cannot.
#pragma once

#include "platform/store/document.h"
#include "runtime/numbering.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <span>

namespace semox::stress {

enum class Kind { Application, Payout, Allocation, Voucher, PersonnelChange, SalaryChange, Leaving };
inline constexpr int kindCount = 7;

struct Book {
    Counter counter;
    DocumentShape shape;
    const char* date = "tradedate";
    const char* amount = "saleprice";
};
const Book& bookOf(Kind kind);

// Employees are the numbers from 1. Only the first few have a card; each further one is on one new line, and
// tells that line from all others.
inline constexpr int employeesOnFile = 5;
inline QString employeeCode(int employee)
{
    return QString::number(employee);
}

// One press of Save or Delete.
struct Attempt {
    static constexpr int mostLines = 24;
    enum class Outcome { Untold, Done, Overtaken, Failed };

    struct Line {
        int employee; // 0 where there is no line
        int before;   // the amount as it was read, or 0 for a new line
        int after;    // 0 for a line that was removed
    };

    Kind kind;
    Outcome outcome;
    bool isNew;
    bool deletes;
    std::atomic<int> serial; // the digits of the document's number; 0 while it has none
    int employee;            // of a change document
    std::array<Line, mostLines> lines;

    QString number(const Flags& flags) const
    {
        return flags.at(bookOf(kind).counter.prefix) + QString::number(serial).rightJustified(5, '0');
    }
};

struct Ledger {
    // Each attempt gives its document a date of its own, by which the file shows who wrote it.
    static inline const QDate firstDate{2000, 1, 1};

    // The ledger in that file, empty when the first of them makes it.
    static std::shared_ptr<Ledger> in(const QString& path)
    {
        const auto file = std::make_shared<QFile>(path);
        uchar* memory = nullptr;
        if (file->open(QIODevice::ReadWrite) &&
            (file->size() >= qint64(sizeof(Ledger)) || file->resize(sizeof(Ledger))))
            memory = file->map(0, sizeof(Ledger));
        if (!memory)
            throw Failure("cannot keep the ledger in " + path);
        return {reinterpret_cast<Ledger*>(memory), [file](Ledger*) { file->close(); }};
    }

    // One in a temporary file of its own, for the processes of one test program.
    static std::shared_ptr<Ledger> shared()
    {
        const auto folder = std::make_shared<QTemporaryDir>();
        const std::shared_ptr<Ledger> ledger = in(folder->filePath("ledger"));
        return {ledger.get(), [ledger, folder](Ledger*) {}};
    }

    Attempt& begin() { return room.at(begun++); }
    std::span<const Attempt> attempts() const { return {room.data(), size_t(begun)}; }
    QDate dateOf(const Attempt& attempt) const { return firstDate.addDays(&attempt - room.data()); }
    const Attempt& writerOf(const Value& date) const { return room.at(firstDate.daysTo(date.date())); }

    std::atomic<int> begun, done, failed, lastEmployee;
    std::atomic<int> troubles;       // counts each start and each end, so it is odd during one
    std::atomic<qint64> largestFile; // writes beyond this fail; 0 for no limit
    std::array<Attempt, 1'000'000> room;
};

} // namespace semox::stress
