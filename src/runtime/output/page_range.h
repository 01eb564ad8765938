// Page ranges as they are typed: "5-9".
#pragma once

#include "runtime/output/output.h"

class QLineEdit;

namespace semox {

// The pages that a range typed by the clerk names, read one way wherever pages are chosen: all for "ALL" or
// nothing typed; otherwise the numbers before and after the dash, where a first page of 0 (or none) becomes
// 1, a last page of 0 (or none) becomes the first, and the two are put in order, so that "20-5" is 5 to 20.
PageRange chosenPages(const QString& scope);

// A box that takes two numbers of so many digits with a dash between them.
QLineEdit* newRangeBox(int digits);

// The page-range chooser's own answer: "ALL", the range typed, "NOPRT", or nothing from its close box.
QString askPageScope();

} // namespace semox
