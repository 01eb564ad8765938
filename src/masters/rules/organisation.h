// An organisation structure: a head department in DEPTORG and the departments under it in DORGITEM.
#pragma once

#include "platform/report/report.h"
#include "platform/store/document.h"

namespace semox::masters {

inline const DocumentShape organisationShape{"DEPTORG_V", "orgno", {"DORGITEM_V"}};

// The departments that may be listed under a head of that level, in code order.
Query departmentsUnder(Store& store, const Value& level);

// Numbers the lines 1 to n in the order of their numbers, without those that have none.
void saveOrganisation(Store& store, Document& structure);

Report organisationReport(Store& store, const CodeRange& structures);

} // namespace semox::masters
