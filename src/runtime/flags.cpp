/*
 * Reads and writes options by byte position in strings that setString brings to 500 Big5 bytes;
 * put relies on that length when it joins the parts around the new value.
 */
#include "runtime/flags.h"

namespace semox {

Flags::Flags()
{
    for (int number = 0; number < std::ssize(strings_); ++number)
        setString(number, {});
}

QString Flags::at(FlagPosition where) const
{
    const int start = where.position - 1;
    if (start < 0 || start >= length || where.width < 1)
        return {};
    // Position 499 with width 5 is cut to the last 2 bytes.
    return big5::mid(string(where.string), start, std::min(where.width, length - start));
}

void Flags::put(FlagPosition where, const QString& value)
{
    const int after = where.position + where.width;
    if (where.position < 1 || where.width < 1 || after > length + 1)
        throw Failure(QString("參數位置 %1 超出範圍").arg(where.position));
    // For an option at the very end after is 501, and at then returns an empty text.
    strings_.at(where.string) = at({where.string, 1, where.position - 1}) + big5::padded(value, where.width) +
                                at({where.string, after, length});
}

void Flags::setString(int number, const QString& text)
{
    constexpr int zeros = 400;
    // The zeros make an unset option read as 0; string 1 stays blank.
    const bool neverWritten = number != 1 && text.trimmed().isEmpty();
    strings_.at(number) = big5::padded(neverWritten ? QString(zeros, '0') : text, length);
}

DateFormat dateFormatOf(int choice)
{
    switch (choice) {
    case 1:
        return DateFormat::MonthFirst;
    case 2:
        return DateFormat::YearFirst;
    case 3:
        return DateFormat::DayFirst;
    default:
        return DateFormat::Roc;
    }
}

} // namespace semox
