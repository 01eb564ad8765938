// What the change documents have in common, and the personnel change and the leaving document. In their
// field names "o" marks the value before the change and "n" the value after it.
#pragma once

#include "platform/store/document.h"

namespace semox::payroll {

// The values that a document gives its employee. It may write more of the employee's data meanwhile.
using Effect = std::function<Assignments(const Record& change, const Record& employee)>;

// Stores the document and changes the employee's card, both or neither. Every save does so, also of an old
// document; one whose employee is not on file is stored all the same.
void saveChange(Store& store, Document& document, const Effect& effect);

// A document's field without its "o" or "n", and the field of the card that it stands for.
struct Mirrored {
    QString stem;
    QString card;
};

// Both sides start as the employee is now.
void fillPersonnelChange(Store& store, Record& change, const Record& employee);
// Takes the names of one side's department and unit from their codes.
void nameDepartment(Store& store, Record& change, const QString& side);
void nameUnit(Store& store, Record& change, const QString& side);
void savePersonnelChange(Store& store, Document& document);

// A document of no kind counts as leaving.
bool isUnpaidLeave(const Record& leaving);
void saveLeaving(Store& store, Document& document);

} // namespace semox::payroll
