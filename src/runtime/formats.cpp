/*
 * Builds masks, pictures and written forms as strings; no function here depends on another or on
 * an earlier call.
 */
#include "runtime/formats.h"

namespace semox {

QString getimk(int length, int decimals)
{
    if (decimals <= 0)
        return QString(length, '9');
    return QString(length - decimals - 1, '9') + '.' + QString(decimals, '9');
}

QString getpiccomma(int width, int decimals)
{
    QString picture = "9,999,999,999,999,999,999";
    if (decimals > 0)
        picture += '.' + QString(std::min(decimals, 7), '9');
    picture = picture.right(width);
    // With 2 decimals, width 10 gives "999,999.99"; width 7 cuts to ",999.99", which becomes
    // "9,999.99", one longer than asked.
    return picture.startsWith(',') ? '9' + picture : picture;
}

QString getcomma(Decimal value, int width, int decimals)
{
    // Width 10 with 2 decimals leaves 7 whole digits, which take 6 / 3 = 2 separators, so 12 in
    // all.
    return value.grouped(decimals).rightJustified(width + (width - decimals - 2) / 3);
}

QString ntop(Decimal value, const QString& code, int decimals)
{
    static const QString plain = "0123456789.+-";
    // A short code is padded with blanks so that coded[index] stays in range.
    const QString coded = code.leftJustified(plain.size());
    QString text = value.toString(decimals);
    for (int index = 0; index < plain.size(); ++index)
        text.replace(plain[index], coded[index]);
    return text;
}

int GetMmaxday(DateFormat format, int year, int month)
{
    return QDate(format == DateFormat::Roc ? year + rocYearOffset : year, month, 1).daysInMonth();
}

QString capdate(QDate date)
{
    static const QStringList months{"JAN.", "FEB.", "MAR.", "APR.", "MAY",  "JUN.",
                                    "JUL.", "AUG.", "SEP.", "OCT.", "NOV.", "DEC."};
    // An invalid date has month 0, which would index the list at -1.
    return date.isValid() ? months[date.month() - 1] + date.toString(" d ,yyyy") : QString();
}

} // namespace semox
