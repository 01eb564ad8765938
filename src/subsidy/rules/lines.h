// What the lines of applications, payouts and allocations have in common.
#pragma once

#include "platform/store/document.h"

namespace semox::subsidy {

// A line's identity (pkno) is the one after the last that its header has given (imaxno).
void giveIdentity(Record& header, Record& line);
// To the lines that have none, in their order.
void giveMissingIdentities(Record& header, Table& lines);

// Makes the rows the only lines: new ones, with the fields that they share by name, numbered from 1 and
// still without identities. When that fails the lines stay as they were.
void replaceLines(Table& lines, const Table& rows);
// The same with the identities 1 to n, for a payout or an allocation, whose lines nothing else names.
void startAfresh(Document& document, const Table& rows);

// The stored lines of a document, in their order.
Table storedLines(Store& store, Name table, const QString& tradeno);

// Readies the lines for saving: drops those without an employee or an amount, and gives the rest the named
// fields of the header, their numbers and missing identities.
void tidyLines(Document& document, const QStringList& headerFields);
// The same for an application or an allocation, whose header also holds the totals.
void settleLines(Document& document, const QStringList& headerFields, int amountDecimals);

} // namespace semox::subsidy
