// The subjects that make up the employee database SA.
#pragma once

#include "database/catalogue/notation.h"

namespace semox::notation {

Subject employees();
Subject references();
Subject paySettings();
Subject changeDocuments();
Subject withholding();

// SA is laid out for a whole personnel office. The tables of these subjects are kept and carried through
// maintenance, but no screen fills them.
Subject personnelFiles();
Subject payRuns();
Subject attendance();

} // namespace semox::notation
