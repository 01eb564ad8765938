#include "cashbook/rules/capital_numerals.h"

namespace semox::cashbook {

namespace {

QString fourDigits(qint64 number)
{
    static const QString digits = "零壹貳參肆伍陸柒捌玖";
    QString words;
    for (const char* unit : {"", "拾", "佰", "仟"}) {
        if (number % 10 != 0)
            words.prepend(digits[number % 10] + QString(unit));
        number /= 10;
    }
    return words;
}

} // namespace

QString capprice(Decimal amount)
{
    QString words = "圓整";
    qint64 rest = amount.abs().rounded().whole();
    for (const char* unit : {"", "萬", "億", "兆", "京"}) {
        if (rest % 10000 != 0)
            words.prepend(fourDigits(rest % 10000) + unit);
        rest /= 10000;
    }
    return amount.isNegative() ? "＜負＞" + words : words;
}

} // namespace semox::cashbook
