/*
 * Turns a code into document lines and adds up the document. A sale runs in a fixed order: a
 * stopped item is refused, the code is resolved to goods, a price is chosen, the line is added and
 * then the lines of its components. Rows come through the Source and settings through the flags,
 * while Terms selects which flags and features apply. The Till itself changes nothing of its own;
 * what a sale alters is the Document passed in.
 */
#include "classlib/library/sale.h"

namespace semox::sale {
namespace {

constexpr FlagPosition dealerLevelsOn{1, 274};
constexpr FlagPosition costBasis{1, 328};
constexpr FlagPosition compoundCodes{5, 206};
// Each is two digits of start and two of length.
constexpr int goodsPart = 207;
constexpr int pricePart = 211;
constexpr int remarkPart = 215;

// The start counts from one: the digits 0306 at the position take six places of the code from the
// third on. A start or length of zero means that the code has no such part.
QString partOf(const QString& code, const Flags& flags, int position)
{
    const int start = flags.digit({compoundCodes.string, position, 2});
    const int length = flags.digit({compoundCodes.string, position + 2, 2});
    return start > 0 && length > 0 ? big5::mid(code, start - 1, length).trimmed() : QString();
}

// The rate is a percentage, so 85 gives 0.85. Zero counts as no discount, since otherwise a blank
// rate would make the goods free.
Decimal rateOf(const Value& discrate)
{
    return discrate.number().isZero() ? Decimal(1) : discrate.number() * 0.01_d;
}

} // namespace

Till::Till(const Terms& terms, Source source, const Flags& flags, QDate today)
    : terms_(terms), source_(std::move(source)), flags_(flags), today_(today)
{
}

std::optional<Values> Till::first(const QString& table, const Values& keys) const
{
    const std::vector<Values> rows = source_(table, keys);
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

// A row with a gmark other than zero does not stop the sale, nor does a period that today lies
// outside.
void Till::refuseStopped(const QString& code) const
{
    auto stop = first("endsales", {{"goodno", code}});
    if (!stop || !(*stop)["gmark"].number().isZero())
        return;
    if (const Period period{(*stop)["besdate"].date(), (*stop)["eesdate"].date()}; period.contains(today_))
        throw Refusal("S 此商品目前於" + formatDate(period.from, flags_.dateFormat()) + '~' +
                      formatDate(period.to, flags_.dateFormat()) + "停賣狀態,請選擇其它商品");
}

// The goods number wins over the bar code when both match. An empty code is turned away first, or
// it would match goods whose bar code is blank.
std::optional<Values> Till::goodsOf(const QString& code) const
{
    if (code.isEmpty())
        return std::nullopt;
    const auto byNumber = first("goods", {{"goodno", code}});
    return byNumber ? byNumber : first("goods", {{"gbarcode", code}});
}

// A compound code is tried first; when its goods part finds nothing, the whole code is looked up
// as an ordinary one. A price part that reads as zero still counts as given, so priceOf then takes
// the list price without asking the rule.
std::optional<Till::Item> Till::itemOf(const QString& code) const
{
    if (terms_.hasSpecialGoods && flags_.is(compoundCodes, '1'))
        if (const auto goods = goodsOf(partOf(code, flags_, goodsPart)))
            return Item{*goods, Decimal::leading(partOf(code, flags_, pricePart)),
                        partOf(code, flags_, remarkPart)};
    const auto goods = goodsOf(code);
    return goods ? std::optional(Item{*goods}) : std::nullopt;
}

// Level 0 reads listprice and level 3 reads listprice3. A level above terms_.dealerLevels gives
// zero, which priceOf replaces with the list price, as it does with any zero from here.
Decimal Till::priceByRule(Values goods, const QString& customerCode) const
{
    Values customer = first("ctm", {{"ctmno", customerCode}}).value_or(Values());
    const int level = flags_.is(dealerLevelsOn, '0') ? 0 : customer["outside"].integer();
    const Decimal dealerPrice = level > terms_.dealerLevels
                                    ? Decimal()
                                    : goods["listprice" + (level > 0 ? QString::number(level) : "")].number();
    switch (flags_.digit(terms_.priceRule)) {
    case 1:
        return dealerPrice;
    case 2:
        // A dealer price of 200 with a rate of 90 gives 180.
        return (dealerPrice * rateOf(goods["discrate"])).rounded(flags_.priceDecimals());
    case 3:
        return (dealerPrice * rateOf(customer["discrate"])).rounded(flags_.priceDecimals());
    case 4: {
        Values agreed =
            first("cgitem", {{"goodno", goods["goodno"]}, {"ctmno", customerCode}}).value_or(Values());
        // An agreement holds through its last day, and one without a valid last day does not
        // lapse. A lapsed one gives zero and so leads back to the list price.
        const QDate lastDay = agreed["edate"].date();
        return lastDay.isValid() && lastDay < today_ ? Decimal() : agreed["saleprice"].number();
    }
    default:
        return goods["listprice"].number();
    }
}

Decimal Till::priceOf(Item item, const QString& customer) const
{
    const Decimal listPrice = item.goods["listprice"].number();
    const bool isDiscount =
        terms_.hasSpecialGoods && listPrice.isNegative() && item.goods["kindno"].text().startsWith("折扣");
    // The price in the bar code comes first, then the negative list price of a discount item, then
    // the rule. A discount item skips the rule so that no customer's terms alter the deduction.
    const Decimal price = item.price   ? *item.price
                          : isDiscount ? listPrice
                                       : priceByRule(item.goods, customer);
    return price.isZero() ? listPrice : price;
}

Decimal Till::costOf(Values goods) const
{
    return goods[flags_.is(costBasis, '0') ? "scost" : "cost"].number();
}

// A line that brings no number takes its identity as one.
void Till::addLine(Document& document, Values line) const
{
    // With lastIdentity 4 and a highest line_no of 2, sell adds pkno 5 with line_no 3, and a first
    // component then gets 6 for both. try_emplace leaves a number that the line brought untouched.
    line["pkno"] = ++document.lastIdentity;
    line.try_emplace("line_no", document.lastIdentity);
    // Needs tradeqty and saleprice, so the line must be complete when it is handed over.
    if (terms_.keepsLineAmounts)
        line["gamount"] = amountOf(line);
    document.lines.push_back(std::move(line));
}

void Till::addComponents(Document& document, Values product) const
{
    // Components need the flag, where the terms name one, as well as a cobmk of 1 and a bom row.
    const Values key{{"prodno", product["goodno"]}};
    if ((terms_.addsComponents && !flags_.is(*terms_.addsComponents, '1')) ||
        product["cobmk"].integer() != 1 || !first("bom", key))
        return;
    std::vector<Values> parts = source_("bitem", key);
    std::ranges::stable_sort(parts, {}, [](Values part) { return part["line_no"].number(); });
    // The quantities are taken as they stand because sell adds one unit of the product. The price
    // is zero, since the product's line already carries it, but each part brings its own cost.
    for (Values& part : parts)
        addLine(document, {{"goodno", part["goodno"]},
                           {"tradeqty", part["bomqty"].number()},
                           {"saleprice", 0},
                           {"cost", costOf(first("goods", {{"goodno", part["goodno"]}}).value_or(Values()))},
                           {"okind", "附"}});
}

bool Till::sell(const QString& code, Document& document) const
{
    refuseStopped(code);
    auto item = itemOf(code);
    if (!item)
        return false;
    // Numbering goes on from the highest line_no present, not from the count of lines, so gaps do
    // not lead to a number used twice.
    int lastLine = 0;
    for (Values& line : document.lines)
        lastLine = std::max(lastLine, line["line_no"].integer());
    const Decimal price = priceOf(*item, document.customer);
    addLine(document, {{"line_no", lastLine + 1},
                       {"goodno", item->goods["goodno"]},
                       {"tradeqty", 1},
                       {"saleprice", price},
                       {"saleprice2", price},
                       {"rem", item->remark},
                       {"cost", costOf(item->goods)}});
    addComponents(document, item->goods);
    return true;
}

bool Till::isMarked(const QString& code) const
{
    return terms_.hasSpecialGoods &&
           first("goods", {{"goodno", code}}).value_or(Values())["pgmark"].integer() == 1;
}

QString Till::nameOf(const QString& goodno) const
{
    return first("goods", {{"goodno", goodno}}).value_or(Values())["goodname"].text();
}

Decimal Till::amountOf(Values line) const
{
    return (line["tradeqty"].number() * line["saleprice"].number()).rounded(flags_.amountDecimals());
}

Totals Till::totals(const Document& document, const QString& invoiceKind, Decimal presentTax) const
{
    const int decimals = flags_.amountDecimals();
    Totals totals;
    // Each line is rounded before it is added, so the total agrees with the amounts shown. Without
    // decimals, two lines of 10.4 make 20, where rounding the sum would give 21. Quantities are
    // rounded once, after the sum.
    for (Values line : document.lines) {
        totals.quantity += line["tradeqty"].number();
        totals.amount +=
            terms_.keepsLineAmounts ? line["gamount"].number().rounded(decimals) : amountOf(line);
    }
    totals.quantity = totals.quantity.rounded(flags_.quantityDecimals());
    totals.tax = invoiceKind.trimmed() == "三聯" ? (totals.amount * 0.05_d).rounded(decimals) : presentTax;
    return totals;
}

} // namespace semox::sale
