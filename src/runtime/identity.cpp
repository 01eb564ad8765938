#include "runtime/identity.h"

namespace semox {
namespace {

// Anything but a digit counts as 0, and so does a place beyond the end.
int digitAt(const QString& number, qsizetype index)
{
    const char16_t character = index < number.size() ? number[index].unicode() : u'0';
    return character >= u'0' && character <= u'9' ? character - u'0' : 0;
}

bool isBusinessNumber(const QString& number)
{
    constexpr std::array weights{1, 2, 1, 2, 1, 2, 4, 1};
    if (number.size() != std::ssize(weights))
        return false;
    int total = 0;
    for (int index = 0; index < number.size(); ++index) {
        const int product = digitAt(number, index) * weights[index];
        total += product / 10 + product % 10;
    }
    return total % 10 == 0 || (number[6] == '7' && (total + 1) % 10 == 0);
}

bool isPersonalNumber(const QString& number)
{
    static const QString lettersFromTen = "ABCDEFGHJKLMNPQRSTUVXYWZIO";
    const int letter = number.isEmpty() ? -1 : lettersFromTen.indexOf(number.front().toUpper());
    if (letter < 0)
        return false;
    const int code = letter + 10;
    int total = code / 10 + code % 10 * 9 + digitAt(number, number.size() - 1);
    for (int index = 1; index <= 8; ++index)
        total += digitAt(number, index) * (9 - index);
    return total % 10 == 0;
}

} // namespace

bool chkid(const QString& kind, const QString& number)
{
    if (kind == "C")
        return isBusinessNumber(number.trimmed());
    return kind == "P" && isPersonalNumber(number.trimmed());
}

} // namespace semox
