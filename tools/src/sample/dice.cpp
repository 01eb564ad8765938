/*
 * Supplies the fixed lists of districts and roads, and draws names, identity numbers, addresses
 * and telephone numbers. Random choices go through among or between to one seeded engine, so the
 * order of the calls decides the results: a draw added or moved changes whatever is drawn after
 * it. The identity serial comes from a counter instead.
 */
#include "sample/dice.h"

namespace semox::sample {

const std::vector<District>& districts()
{
    static const std::vector<District> all = {
        {"台北市", "中正區", "100"}, {"台北市", "大安區", "106"}, {"台北市", "內湖區", "114"},
        {"新北市", "板橋區", "220"}, {"新北市", "新店區", "231"}, {"新北市", "新莊區", "242"},
        {"桃園市", "中壢區", "320"}, {"桃園市", "龜山區", "333"}, {"台中市", "西屯區", "407"},
    };
    return all;
}

const QStringList& roads()
{
    static const QStringList all = {"中山路", "民生路", "光明街", "和平路", "文化路", "自強街"};
    return all;
}

QString padded(int number, int digits)
{
    // A number with more digits than asked for is kept whole.
    return QString::number(number).rightJustified(digits, '0');
}

QString Dice::digits(int count)
{
    QString text;
    while (text.size() < count)
        text += QChar('0' + between(0, 9));
    return text;
}

QString Dice::surname()
{
    // A repeated character is a weight: 陳 stands here three times, so it comes up three times as
    // often as 劉.
    static const QString common =
        "陳陳陳林林林黃黃張張李李王王吳吳劉蔡楊許鄭謝洪郭邱曾廖賴徐周葉蘇莊呂江何蕭羅高潘";
    return among(common);
}

QString Dice::givenName(Sex sex)
{
    static const QString first[] = {"志俊建家冠承宗柏彥文明信政育哲國", "雅怡淑佳惠美欣詩婉靜佩郁思宜麗筱"};
    static const QString second[] = {"豪宏偉傑廷翰霖瑋銘賢仁德安勳達憲", "婷君芬玲慧雯琪萱如華涵蓉珊瑜芳潔"};
    const int which = sex == Sex::Male ? 0 : 1;
    return QString(among(first[which])).append(among(second[which]));
}

QString Dice::name(Sex sex)
{
    return surname().append(givenName(sex));
}

QString Dice::identityNumber(Sex sex)
{
    // A to H stand for 10 to 17. The step shares no factor with the modulus, so no serial repeats.
    const int letter = between(0, 7);
    const int serial = static_cast<int>(++identities_ * 6'180'339LL % 10'000'000);
    const QString body = QString::number(static_cast<int>(sex)) + padded(serial, 7);
    // The letter adds 1 for A and 10 for B. With A and the body 16180339 the total is 121 and the
    // check digit 10 - 1 = 9. The outer remainder turns a 10 into 0.
    int total = 1 + 9 * letter;
    for (int place = 0; place < 8; ++place)
        total += body[place].digitValue() * (8 - place);
    return QChar('A' + letter) + body + QString::number((10 - total % 10) % 10);
}

QString Dice::address(const District& district)
{
    return QString("%1%2%3%4號%5樓")
        .arg(district.city, district.name, among(roads()))
        .arg(between(1, 320))
        .arg(between(2, 12));
}

QString Dice::telephone()
{
    return QString("02-2%1-%2").arg(digits(3)).arg(digits(4));
}

} // namespace semox::sample
