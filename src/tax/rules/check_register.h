// The tax check register: a year's payouts by kind of subsidy, and its allocations, per unit and employee.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"

namespace semox::tax {

struct RegisterRequest {
    static constexpr int itemColumns = 10;

    CodeRange employees;
    CodeRange units;
    QString year; // as typed, in the calendar of the date format
    DateFormat dates = DateFormat::Roc;
    std::array<QString, itemColumns> items; // the general subsidies that get a column of their own
    bool secondHalf = false;                // of the sheet, which is too wide for one page
};

// Its amount columns: a1 to a10 those items and a11 other subsidies; b1 to b4 scholarships by school level,
// b5 and b6 the same by half-year; c1 elder relatives; saleprice all payouts; saleprice2 and bsaleprice
// both the allocations. Throws Refusal when there are no lines.
Report checkRegister(Store& store, const RegisterRequest& request);

} // namespace semox::tax
