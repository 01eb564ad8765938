// Page ranges as they are typed: "5-9".
#pragma once

#include "runtime/output/output.h"

class QLineEdit;

namespace semox {

// The numbers before and after the dash as they stand; one that is missing is 0.
PageRange typedRange(const QString& text);
// A first page of 0 becomes 1, a last page of 0 the first, and the two are put in order.
PageRange completed(PageRange range);

// A box that takes two numbers of so many digits with a dash between them.
QLineEdit* newRangeBox(int digits);

// The page-range chooser's own answer: "ALL", the range typed, "NOPRT", or nothing from its close box.
QString askPageScope();

} // namespace semox
