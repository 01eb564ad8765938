/*
 * Turns dates into text and typed text back into dates. parseDate has partsOf split the text,
 * reads three numbers, brings them into the order year, month, day and lets QDate decide whether
 * such a day exists. An empty optional means unreadable input, while a QDate() inside one means
 * that no date was given.
 */
#include "platform/values/dates.h"

#include <QList>
#include <algorithm>

namespace semox {
namespace {

constexpr int firstWesternYear = 1000;

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

bool isSeparator(QChar character)
{
    return character == u'.' || character == u'/' || character == u'-';
}

// The three parts in the order in which they were typed, or some other number of them.
QList<QStringView> partsOf(QStringView text, bool yearFirst)
{
    if (std::ranges::all_of(text, isDigit)) {
        if (text.size() < 6)
            return {};
        // Month and day take the last four digits and the year whatever precedes them: 1151226
        // gives 115, 12 and 26.
        if (yearFirst)
            return {text.chopped(4), text.last(4).first(2), text.last(2)};
        return {text.first(2), text.sliced(2, 2), text.sliced(4)};
    }
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) { // a leading '-' is the sign of a year before the Republic
        // The end of the text closes the last part. Two separators in a row give an empty part,
        // which parseDate refuses as no number.
        if (i == text.size() || isSeparator(text[i])) {
            parts << text.sliced(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

QString formatDate(QDate date, DateFormat format)
{
    if (!date.isValid())
        return {};
    int year, month, day;
    date.getDate(&year, &month, &day);
    switch (format) {
    case DateFormat::Roc:
        return QString::asprintf("%04d.%02d.%02d", year - rocYearOffset, month, day);
    case DateFormat::MonthFirst:
        return QString::asprintf("%02d/%02d/%04d", month, day, year);
    case DateFormat::YearFirst:
        return QString::asprintf("%04d/%02d/%02d", year, month, day);
    case DateFormat::DayFirst:
        return QString::asprintf("%02d/%02d/%04d", day, month, year);
    }
    return {};
}

std::optional<QDate> parseDate(QStringView text, DateFormat format)
{
    // Also true of an empty text and of separators alone.
    if (std::ranges::all_of(text, [](QChar typed) { return typed.isSpace() || isSeparator(typed); }))
        return QDate();

    const bool yearFirst = format == DateFormat::Roc || format == DateFormat::YearFirst;
    const QList<QStringView> parts = partsOf(text.trimmed(), yearFirst);
    if (parts.size() != 3)
        return std::nullopt;
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool isNumber = false;
        numbers[i] = parts[i].toInt(&isNumber);
        if (!isNumber || parts[i].size() > 4)
            return std::nullopt;
    }

    // 12, 26, 2026 becomes 2026, 12, 26; with the day first, month and day still have to change
    // places.
    if (!yearFirst)
        std::rotate(numbers, numbers + 2, numbers + 3);
    auto [year, month, day] = numbers;
    if (format == DateFormat::DayFirst)
        std::swap(month, day);
    // 115 becomes 2026, but a typed 2026 stays a Western year.
    if (format == DateFormat::Roc && year < firstWesternYear)
        year += rocYearOffset;
    const QDate date(year, month, day);
    // The second test refuses a short Western year such as 26, which QDate would accept.
    if (!date.isValid() || year < firstWesternYear)
        return std::nullopt;
    return date;
}

} // namespace semox
