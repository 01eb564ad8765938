#include "runtime/identity.h"

#include "platform/values/big5.h"

namespace semox {
namespace {

// Both checks count Big5 bytes, as the numbers were always typed in them. Anything but a digit counts
// as 0, and so does a place beyond the end.
int digitAt(const QByteArray& number, qsizetype index)
{
    const char character = index < number.size() ? number[index] : '0';
    return character >= '0' && character <= '9' ? character - '0' : 0;
}

bool isBusinessNumber(const QByteArray& number)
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

bool isPersonalNumber(const QByteArray& number)
{
    static const QByteArray lettersFromTen = "ABCDEFGHJKLMNPQRSTUVXYWZIO";
    const int letter = number.isEmpty() ? -1 : lettersFromTen.indexOf(number.left(1).toUpper());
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
    const QByteArray bytes = big5::encode(number.trimmed());
    if (kind == "C")
        return isBusinessNumber(bytes);
    return kind == "P" && isPersonalNumber(bytes);
}

} // namespace semox
