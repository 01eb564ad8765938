// The salary change, which also brings the employee's standing pay items into line.
#pragma once

#include "platform/store/document.h"
#include "runtime/flags.h"

namespace semox::payroll {

// The parts of the document that a user may be unable to see.
struct HiddenPay {
    bool kindAndGrade = false;
    bool pensionWage = false;
};

// The values before the change are the employee's present ones. So are those after it where the
// installation asks for that, and those that nobody could fill in because they are hidden.
void fillSalaryChange(const Flags& flags, Record& change, const Record& employee, HiddenPay hidden);
// Sets the insured amounts and the pension wage that go with the new base salary.
void proposeGrades(Store& store, const Flags& flags, Record& change);
// Throws Refusal for a return to the old pension scheme.
void saveSalaryChange(Store& store, const Flags& flags, Document& document);

} // namespace semox::payroll
