// What the writers of the sample share, and the writers themselves in the order in which they run.
#pragma once

#include "runtime/numbering.h"
#include "sample/dice.h"
#include "sample/sample.h"

namespace semox::sample {

inline const QString companyName = "青禾精密工業股份有限公司";
inline const QString committeeAddress = "新北市新店區光明街168號8樓";
inline const QString committeeTelephone = "02-2555-0168";
inline const QString businessNumber = "53190872";
inline const QString chairperson = "沈立群";
inline const QString taxOffice = "F31";

struct Relative {
    QString relationship;
    QString name;
    QString idno;
    QDate born;
};

struct Employee {
    Record card;
    std::optional<Relative> child; // of school age
    std::optional<Relative> elder;

    // Both the startdate and the leftdate count as days employed. An empty leftdate leaves the end
    // open.
    bool employedOn(QDate day) const
    {
        return card.date("startdate") <= day && (card.isEmpty("leftdate") || day <= card.date("leftdate"));
    }
};

// The writers take it by reference and share its dice and its counters, so the order in which they
// run shapes both what is drawn and how documents are numbered. The store is a reference and must
// outlive the Office.
struct Office {
    Store& store;
    Flags flags;
    SampleSize size;
    Dice dice{};
    // Filled by writeEmployees, in order of place.
    std::vector<Employee> staff{};

    // Counts the current year: with three years of books, the first is two years before that of
    // sampleToday.
    int firstYear() const { return sampleToday.year() - size.years + 1; }
    QString number(const Counter& counter) { return takeNumber(store, flags, counter); }
    void fill(Name table, const QStringList& fields, const std::vector<std::vector<Value>>& rows);
};

void writeReferences(Office& office);
void writePaySettings(Office& office);
void writeEmployees(Office& office);
void writeChangeDocuments(Office& office);
void writeBooks(Office& office);
void writeWithholding(Office& office);
void writeUsers(Office& office);

} // namespace semox::sample
