// Mailing labels for employees.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::reports {

// Both in the order of the screen's options.
enum class LabelPaper { Continuous = 1, A4 };
enum class AddressKind { Registered = 1, Mailing };

// One row for each employee, also one who has left. Its fam is the number of labels wanted: 1 at first.
Table addressees(Store& store, const CodeRange& employees);

// One row for each label. An addressee without a code gets none.
Report labels(const Table& addressees, LabelPaper paper, AddressKind address);

} // namespace semox::reports
