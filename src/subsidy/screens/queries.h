// What the query windows of applications, payouts and allocations do alike. Besides the number and the
// period each has one condition: a code with its name.
#pragma once

#include "classlib/kit.h"

namespace semox::subsidy {

// Sets the period and the condition to those of a document.
void showInQuery(Screen& query, const Record& document, const Lookup& condition);
// Does so for the document of that table whose number was entered.
Hook showingDocumentOf(const QString& table, const Lookup& condition);

// The documents of a table or view that match, in date order.
std::function<Table(Screen&)> searchIn(const QString& table, const Lookup& condition);

} // namespace semox::subsidy
