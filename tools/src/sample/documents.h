// Writes the committee's documents so that headers, lines, paid amounts and vouchers agree.
#pragma once

#include "sample/office.h"

namespace semox::sample {

enum class Direction { Income = 1, Expense = 2 };

// The lines are rows of CASHI with their account and tprice. Returns the voucher's number.
QString writeVoucher(Office& office, Direction direction, QDate date, Table lines);

// The lines are rows of SEBITEM. Its voucher has one summed line.
void writeAllocation(Office& office, QDate date, const QString& item, Table lines);

enum class Paid {
    Fully,
    Mostly, // of every eight lines one is left unpaid and one half paid
    NotYet,
};

// The header names the item, the kind and the date, and the lines are rows of SEAPITEM. The payout follows a
// week later, and its voucher has a line for each of its own.
void writeApplication(Office& office, const Assignments& header, Table lines, Paid paid = Paid::Fully);

} // namespace semox::sample
