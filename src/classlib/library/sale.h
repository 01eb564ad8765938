// Selling one item of goods: its price, its lines and the document's totals. It shows nothing.
#pragma once

#include "runtime/flags.h"

#include <functional>

namespace semox::sale {

// The rows of goods, endsales, ctm, cgitem, bom or bitem that have these keys.
using Source = std::function<std::vector<Values>(const QString& table, const Values& keys)>;

// Where the two kinds of tile differ.
struct Terms {
    FlagPosition priceRule;
    FlagPosition showsOnDisplay;
    FlagPosition editsAfterAdding;
    std::optional<FlagPosition> addsComponents; // always, without one
    int dealerLevels;
    bool hasSpecialGoods;  // compound bar codes, discount items and marked goods
    bool keepsLineAmounts; // gamount
};

inline constexpr Terms local{{3, 133}, {3, 91}, {7, 255}, FlagPosition{7, 84}, 10, true, false};
inline constexpr Terms remote{{4, 79}, {4, 80}, {4, 81}, std::nullopt, 5, false, true};

struct Document {
    QString customer;
    int lastIdentity = 0; // iMaxno
    std::vector<Values> lines;
};

struct Totals {
    Decimal quantity;
    Decimal amount;
    Decimal tax;

    Decimal total() const { return amount + tax; }
};

class Till {
public:
    Till(const Terms& terms, Source source, const Flags& flags, QDate today);

    // Adds the item's line and then its components' lines; false for a code that is no goods. Throws
    // Refusal, before anything is added, while the item's sale is stopped.
    bool sell(const QString& code, Document& document) const;
    bool isMarked(const QString& code) const; // pgmark
    QString nameOf(const QString& goodno) const;

    Decimal amountOf(Values line) const;
    // Only the invoice kind "三聯" computes the tax; any other keeps it.
    Totals totals(const Document& document, const QString& invoiceKind, Decimal presentTax) const;

private:
    struct Item {
        Values goods;
        std::optional<Decimal> price; // from a compound bar code, like the remark
        QString remark;
    };

    std::optional<Values> first(const QString& table, const Values& keys) const;
    void refuseStopped(const QString& code) const;
    std::optional<Values> goodsOf(const QString& code) const;
    std::optional<Item> itemOf(const QString& code) const;
    Decimal priceOf(Item item, const QString& customer) const;
    Decimal priceByRule(Values goods, const QString& customer) const;
    Decimal costOf(Values goods) const;
    void addLine(Document& document, Values line) const;
    void addComponents(Document& document, Values product) const;

    Terms terms_;
    Source source_;
    const Flags& flags_;
    QDate today_;
};

} // namespace semox::sale
