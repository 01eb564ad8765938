// Which of an employee's pay amounts the user may see.
#pragma once

#include "runtime/session.h"

namespace semox::masters {

struct VisibleAmounts {
    bool salary;      // the base salary and the amounts of pay items
    bool insured;     // the labour and health insured amounts
    bool pensionWage; // the pension contribution wage
};

// Every screen follows places 7 to 9 of the rights to the pay-item report.
inline VisibleAmounts visibleAmounts(const Session& session)
{
    const Rights rights = session.rights({.pad = 6, .ordinal = 1});
    return {rights.allows(Right::Adjust), rights.allows(Right::Amounts2), rights.allows(Right::Spare2)};
}

} // namespace semox::masters
