// Dates as the clerk reads and types them. The empty date is QDate(), which sorts before all others.
#pragma once

#include <QDate>
#include <optional>

namespace semox {

enum class DateFormat {
    Roc,        // 0115.12.26, the Republic-of-China calendar
    MonthFirst, // 12/26/2026
    YearFirst,  // 2026/12/26
    DayFirst,   // 26/12/2026
};

constexpr int rocYearOffset = 1911;

inline int rocYear(QDate date)
{
    return date.year() - rocYearOffset;
}

// Ten characters, or none for the empty date.
QString formatDate(QDate date, DateFormat format);

// Takes '.', '/' or '-' between the parts, parts without leading zeros, and digits alone (1151226,
// 20261226). A blank text is the empty date; a text that is no date gives nothing.
std::optional<QDate> parseDate(QStringView text, DateFormat format);

// Both ends belong to it.
struct Period {
    QDate from;
    QDate to;

    bool contains(QDate date) const { return from <= date && date <= to; }
};

} // namespace semox
