// What the card fills in by itself from the base salary and a salary structure.
#pragma once

#include "masters/rules/statutory.h"

namespace semox::masters {

// Fills the insured amounts and the pension wage that are still 0.
void proposeGrades(Record& employee, const Statutory& statutory);

// Replaces the standing pay items by these, each with its amount.
void refillPayItems(Table& lines, const QStringList& items, const Record& employee,
                    const Statutory& statutory);
// Drops the lines without an item, and under the old scheme those of the pension.
void tidyPayItems(Table& lines, const Record& employee, const Statutory& statutory);

} // namespace semox::masters
