/*
 * Stores change documents and carries their values over to the employee's card. saveChange does
 * the common work in one transaction, and each kind of document gives it an effect that turns the
 * document into assignments for the card. A personnel change is first filled from the card on both
 * sides, and on saving its new side goes back. A leaving writes either a leaving date or a period
 * of unpaid leave.
 */
#include "payroll/rules/changes.h"

namespace semox::payroll {

namespace {

// Filling and saving both run through this table, so a field added here is copied in both
// directions. Stem and card name may differ: pos stands for opos and npos in the document and for
// posin on the card.
const Mirrored postFields[] = {{"deptno", "deptno"},   {"pos", "posin"},   {"epos", "eposin"},
                               {"wktype", "worktype"}, {"jobno", "jobno"}, {"mdeptno", "mdeptno"}};

Value nameOf(Store& store, const Value& code, Name table, Name key, Name name)
{
    // An empty code gives an empty name without a lookup.
    return code.isEmpty() ? Value() : store.lookup(table, key, code, name);
}

} // namespace

void saveChange(Store& store, Document& document, const Effect& effect)
{
    Transaction transaction(store);
    document.save(store);
    const Record& change = document.header();
    const auto employee = store.find("SALES", "salesno", change["salesno"]);
    // The number is tested as well, so a document without one changes no card even if a card with
    // a blank number is found.
    if (employee && !change.isEmpty("salesno")) {
        Assignments values = effect(change, *employee);
        // Whatever the effect returns, the card's datadate takes the date of the document.
        values.emplace_back("datadate", change["tradedate"]);
        store.update("SALES", employee->id(), values);
    }
    transaction.commit();
}

void fillPersonnelChange(Store& store, Record& change, const Record& employee)
{
    for (const QString side : {"o", "n"}) {
        for (const Mirrored& field : postFields)
            change.set(side + field.stem, employee[field.card]);
        // The names come after the loop because they are looked up from the codes it has just set.
        nameDepartment(store, change, side);
        nameUnit(store, change, side);
    }
}

void nameDepartment(Store& store, Record& change, const QString& side)
{
    change.set(side + "dtname", nameOf(store, change[side + "deptno"], "DEPT", "deptno", "deptname"));
}

void nameUnit(Store& store, Record& change, const QString& side)
{
    change.set(side + "mdtname", nameOf(store, change[side + "mdeptno"], "MDEPT", "mdeptno", "mdeptname"));
}

void savePersonnelChange(Store& store, Document& document)
{
    saveChange(store, document, [](const Record& change, const Record&) {
        Assignments values;
        // The new side alone goes to the card; the old side stays in the document as a record of
        // what was there before.
        for (const Mirrored& field : postFields)
            values.emplace_back(field.card, change["n" + field.stem]);
        return values;
    });
}

bool isUnpaidLeave(const Record& leaving)
{
    return leaving.integer("leftype") == 2;
}

void saveLeaving(Store& store, Document& document)
{
    saveChange(store, document, [](const Record& leaving, const Record& employee) -> Assignments {
        // The card's own remark stays in front and the document's two follow: A, B and C become
        // A/B/C.
        const QString remark =
            QStringList{employee.text("remark").trimmed(), leaving.text("remark1").trimmed(),
                        leaving.text("remark2").trimmed()}
                .join('/');
        if (!isUnpaidLeave(leaving))
            return {{"leftdate", leaving["tradedate"]}, {"remark", remark}};
        // An unpaid leave leaves leftdate alone. It marks the card and sets the period from the
        // document's date to the date of return.
        return {{"npaytype", true},
                {"npbdate", leaving["tradedate"]},
                {"npedate", leaving["backdate"]},
                {"remark", remark}};
    });
}

} // namespace semox::payroll
