// Masks and written forms of numbers and dates.
#pragma once

#include "platform/values/value.h"

namespace semox {

// An input mask of that length: "9999.99".
QString getimk(int length, int decimals);
// A display picture with thousands separators: "999,999.99".
QString getpiccomma(int width, int decimals);
// With separators, right-aligned in the width widened by the separators that it can hold.
QString getcomma(Decimal value, int width, int decimals);
// In a cost code, whose 13 characters stand for the digits 0 to 9, the point, "+" and "-".
QString ntop(Decimal value, const QString& code, int decimals);

// The days of a month, whose year counts as the format does.
int GetMmaxday(DateFormat format, int year, int month);
// In English: "MAY 5 ,2024".
QString capdate(QDate date);

} // namespace semox
