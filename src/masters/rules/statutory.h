// The amounts of the pay items that follow from an employee's pay data and the rate tables: base pay,
// premiums, withheld tax and pension. The card, the salary change and the transfer all get them here.
#pragma once

#include "masters/rules/options.h"
#include "platform/store/store.h"

namespace semox::masters {

struct Grades {
    Decimal laboinsu; // labour insured amount
    Decimal healinsu; // health insured amount
    Decimal retlabor; // pension contribution wage
};

struct PricedItem {
    QString sitemno;
    Decimal payprice;
};

enum class Pricing {
    // Tax and pension go by the whole code, the old scheme contributes nothing, and the amounts by identity
    // kind and job grade apply where the installation uses them.
    Card,
    // Every role goes by the first three characters, and the old scheme has its own rate.
    Transfer,
};

// It reads the tables once, so make one for each piece of work. Whatever is not in a table gives 0.
class Statutory {
public:
    Statutory(Store& store, const Flags& flags);

    // Empty while the slot is unset: blank, or the zeros of a new installation with no such item.
    QString itemOf(PayRole role) const;
    // Also empty for a salary type other than 1 to 4.
    QString basePayItem(int salarytype) const;

    // All 0 for a salary of 0.
    Grades proposedGrades(Decimal salary) const;
    Decimal labourPremium(Decimal insured) const;
    // No more than the installation's limit.
    int countedDependants(int dependants) const;
    Decimal healthPremium(Decimal insured, int dependants) const;
    Decimal withheldTax(Decimal salary, int dependants) const;
    Decimal pension(Decimal wage, bool oldScheme = false) const;
    // The item that takes a contribution out of the pay again; none unless the pension is added on top and
    // that role has an item.
    std::optional<PricedItem> compensation(Decimal contribution) const;

    // What an item without a role starts with on the card. The employee is a record with the fields of SALES.
    Decimal defaultAmount(const Record& employee, const QString& sitemno) const;
    // These items in order, then the compensation of a contribution among them that is not 0.
    std::vector<PricedItem> price(const Record& employee, const QStringList& items, Pricing pricing) const;

private:
    bool followsRateTable(PayRole role) const;
    Decimal itemPrice(const QString& sitemno) const;
    std::optional<Decimal> priceByGrade(const Record& employee, const QString& sitemno) const;
    Decimal amountOf(PayRole role, const Record& employee, Pricing pricing) const;
    std::optional<PayRole> roleOf(const QString& sitemno) const;

    Options options_;
    Table labour_;
    Table health_;
    Table tax_;
    Table pension_;
    Table byGrade_;
    QHash<QString, Record> terms_;
    QHash<QString, Record> items_;
};

// The item codes of a salary structure, additions first; nothing when it is not on file.
std::optional<QStringList> structureItems(Store& store, const QString& tradeno);

} // namespace semox::masters
