// Small rate tables and the roles of a few pay items, for the tests of what is computed from them.
#pragma once

#include "masters/rules/options.h"
#include "support/office.h"

namespace semox::masters {

// Call this before a screen is opened, on an office without these rows. The rate rows are partly
// in descending order, so a lookup has to go by the values and not by position.
inline void setUpPay(const Office& office)
{
    using enum PayRole;
    const std::map<PayRole, QString> roles{
        {MonthlyPay, "101"},  {AttendanceBonus, "111"}, {LabourPremium, "201"},       {HealthPremium, "202"},
        {WithheldTax, "203"}, {Pension, "204"},         {PensionCompensation, "205"}, {OwnPension, "206"}};
    // Every role item is priced at 7, so a 7 in a result means the item's own price was taken and
    // nothing was computed.
    for (const auto& [role, item] : roles) {
        office.setFlag(slotOf(role), item);
        office.add("SITEM", {{{"sitemno", item}, {"payprice", 7}}});
    }
    office.add("SITEM", {{{"sitemno", "112"}, {"itemname", "伙食津貼"}, {"payprice", 3000}},
                         {{"sitemno", "203A"}, {"payprice", 7}}});
    // Percentages are held as text: 06.00 of a 32,000 pension grade makes 1,920.
    office.setFlag({2, 366, 5}, "06.00");
    office.setFlag({2, 134, 5}, "02.50");
    office.add("STERM", {{{"sitemno", "203"}}, {{"sitemno", "204"}}});
    office.add("LABOR",
               {{{"laboinsu", 40000}, {"laboprice", 960}}, {{"laboinsu", 30000}, {"laboprice", 720}}});
    office.add("HEALTH", {{{"healinsu", 31000}, {"hcost", 480}, {"hcost3", 1920}},
                          {{"healinsu", 50000}, {"hcost", 775}}});
    office.add("TAX",
               {{{"line_no", "9"}, {"taxdown", 50001}, {"taxup", 60000}, {"tcost", 900}, {"tcost7", 70}},
                {{"line_no", "10"}, {"taxdown", 20000}, {"taxup", 40000}, {"tcost", 300}}});
    // A pay of 25,000 falls between 20000 and 33000 and so gets grade 32000.
    office.add("RETLAB", {{{"line_no", 1}, {"paydown", 100}, {"payup", 900}, {"retlabor", 825}},
                          {{"line_no", 2}, {"paydown", 20000}, {"payup", 33000}, {"retlabor", 32000}}});
}

} // namespace semox::masters
