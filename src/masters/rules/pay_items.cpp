/*
 * Fills and cleans the pay part of an employee's card, with the amounts taken from Statutory.
 */
#include "masters/rules/pay_items.h"

namespace semox::masters {

void proposeGrades(Record& employee, const Statutory& statutory)
{
    const Grades grades = statutory.proposedGrades(employee.number("salaryb"));
    const Assignments proposals{
        {"laboinsu", grades.laboinsu}, {"healinsu", grades.healinsu}, {"retlabor", grades.retlabor}};
    // An amount already entered is kept, so a later change of salaryb does not move it; it must be
    // cleared before a new one is proposed.
    for (const auto& [field, amount] : proposals)
        if (employee.isEmpty(field))
            employee.set(field, amount);
}

void refillPayItems(Table& lines, const QStringList& items, const Record& employee,
                    const Statutory& statutory)
{
    lines.clear();
    // There can be one line more than there are items, because price may add the pension
    // compensation.
    for (const PricedItem& item : statutory.price(employee, items, Pricing::Card))
        lines.append({{"sitemno", item.sitemno}, {"payprice", item.payprice}});
}

void tidyPayItems(Table& lines, const Record& employee, const Statutory& statutory)
{
    // The empty code makes the test below catch lines without an item. A pension role that has no
    // item adds just another empty code.
    QStringList unwanted{QString()};
    if (employee.logical("oldmk"))
        for (const PayRole role : {PayRole::Pension, PayRole::PensionCompensation, PayRole::OwnPension})
            unwanted << statutory.itemOf(role);
    lines.removeIf([&](const Record& line) { return unwanted.contains(line.text("sitemno")); });
}

} // namespace semox::masters
