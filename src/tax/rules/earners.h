// What the certificates, the filing and the check register all read about those who were paid.
#pragma once

#include "platform/store/store.h"

namespace semox::tax {

// The amounts that add up when several statement lines become one.
inline const QStringList summedAmounts{"amounta", "tax", "tamount", "retlabor"};

// The lines of an income year's statements, with their tyear and fmt, lowest statement number first.
Query linesOfYear(Store& store, const QString& year);

// Adds these fields of SALES to rows that have a salesno. They stay empty for an unknown employee.
void addEmployeeFields(Store& store, Table& rows, const QStringList& fields);

} // namespace semox::tax
