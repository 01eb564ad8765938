/*
 * Fills a salary change from the employee's record, proposes insured grades for the new base
 * salary, and turns the finished document into new prices and new employee values. payFields
 * drives both filling and saving: it links each employee column to a document field that exists
 * twice, prefixed "o" for the value before the change and "n" for the one after. On saving, the
 * callback given to saveChange first reprices the pay items and then returns the employee's
 * assignments.
 */
#include "payroll/rules/salary_change.h"

#include "masters/rules/statutory.h"
#include "payroll/rules/changes.h"
#include "payroll/rules/pay_parameters.h"

namespace semox::payroll {

namespace {

using masters::PayRole;
using masters::Statutory;

// The document's stem comes first, then the employee's column: {"heainsu", "healinsu"} links
// oheainsu and nheainsu to healinsu.
const Mirrored payFields[] = {{"salaryb", "salaryb"}, {"insu", "laboinsu"}, {"heainsu", "healinsu"},
                              {"peo1", "people1"},    {"peo2", "people2"},  {"kindno", "kindno"},
                              {"jobno", "jobno"},     {"oldmk", "oldmk"},   {"retlabor", "retlabor"}};

enum class IfMissing { Add, Skip };

// An item already held gets a new price only; IfMissing decides whether one not held is inserted,
// dated from the change.
void priceItem(Store& store, const Record& change, const masters::PricedItem& item, IfMissing ifMissing)
{
    // A role with no pay item set up arrives here with an empty number, and nothing is written for
    // it.
    if (item.sitemno.isEmpty())
        return;
    if (const auto held =
            store.from("SAITEM").equal("salesno", change["salesno"]).equal("sitemno", item.sitemno).first())
        store.update("SAITEM", held->id(), {{"payprice", item.payprice}});
    else if (ifMissing == IfMissing::Add)
        store.insert("SAITEM", {{"salesno", change["salesno"]},
                                {"datadate", change["tradedate"]},
                                {"sitemno", item.sitemno},
                                {"payprice", item.payprice}});
}

// Base pay and pension are added when missing, whereas the premiums and the withheld tax are
// repriced only for those who already hold them.
void priceItems(Store& store, const Statutory& rates, const Record& change)
{
    const auto priceIfHeld = [&](PayRole role, Decimal amount) {
        priceItem(store, change, {rates.itemOf(role), amount}, IfMissing::Skip);
    };
    const Decimal salary = change.number("nsalaryb");
    priceItem(store, change, {rates.basePayItem(change.integer("nstype")), salary}, IfMissing::Add);
    priceIfHeld(PayRole::LabourPremium, rates.labourPremium(change.number("ninsu")));
    priceIfHeld(PayRole::HealthPremium,
                rates.healthPremium(change.number("nheainsu"), change.integer("npeo2")));
    priceIfHeld(PayRole::WithheldTax, rates.withheldTax(salary, change.integer("npeo1")));

    const masters::PricedItem pension{rates.itemOf(PayRole::Pension),
                                      rates.pension(change.number("nretlabor"))};
    // Under the old scheme, or without a pension item, the compensation is passed over too,
    // because it is worked out from the pension's price.
    if (change.logical("noldmk") || pension.sitemno.isEmpty())
        return;
    priceItem(store, change, pension, IfMissing::Add);
    if (const auto compensation = rates.compensation(pension.payprice))
        priceItem(store, change, *compensation, IfMissing::Add);
}

Assignments newPay(const Statutory& rates, const Record& change)
{
    // The counted number, not the typed one, goes into both fam and people2: with npeo1 at 2 and 3
    // counted, fam becomes 5.
    const int insured = rates.countedDependants(change.integer("npeo2"));
    Assignments values{{"salarytype", change["nstype"]}, {"fam", change.integer("npeo1") + insured}};
    for (const Mirrored& field : payFields)
        values.emplace_back(field.card, field.card == "people2" ? insured : change["n" + field.stem]);
    // The date of the last salary change moves only when the base salary differs; a new grade or
    // insured amount alone leaves it.
    if (change["nsalaryb"] != change["osalaryb"])
        values.emplace_back("lastsdd", change["tradedate"]);
    return values;
}

} // namespace

void fillSalaryChange(const Flags& flags, Record& change, const Record& employee, HiddenPay hidden)
{
    const bool proposesAll = salaryChangeStartsFromPresentPay(flags);
    // ostype receives the caption as text, while nstype holds the type's number, which priceItems
    // and newPay read later.
    change.set("ostype", masters::captionOf(masters::salaryTypes, employee.integer("salarytype")));
    if (proposesAll)
        change.set("nstype", employee["salarytype"]);
    for (const Mirrored& field : payFields) {
        change.set("o" + field.stem, employee[field.card]);
        if (proposesAll)
            change.set("n" + field.stem, employee[field.card]);
    }
    // This must follow the loop, which sets the "o" fields copied here.
    if (hidden.kindAndGrade)
        change.set("nkindno", change["okindno"]).set("njobno", change["ojobno"]);
    if (hidden.pensionWage)
        change.set("nretlabor", change["oretlabor"]);
}

void proposeGrades(Store& store, const Flags& flags, Record& change)
{
    const masters::Grades grades = Statutory(store, flags).proposedGrades(change.number("nsalaryb"));
    change.set("ninsu", grades.laboinsu).set("nheainsu", grades.healinsu).set("nretlabor", grades.retlabor);
}

void saveSalaryChange(Store& store, const Flags& flags, Document& document)
{
    // Only the step from new scheme to old is refused, and before saveChange is called.
    if (!document.header().logical("ooldmk") && document.header().logical("noldmk"))
        throw Refusal("w勞退原為新制,不可改為舊制!!");
    saveChange(store, document, [&](const Record& change, const Record&) {
        const Statutory rates(store, flags);
        priceItems(store, rates, change);
        return newPay(rates, change);
    });
}

} // namespace semox::payroll
