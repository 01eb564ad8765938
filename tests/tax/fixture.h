// Three employees of one unit, and the means to give them payouts, allocations and statements.
#pragma once

#include "support/clerk.h"

namespace semox::tax {

// There is no E3, so a line for E3 stands for an employee without a record. Of the others only E1
// has addmark set.
struct TaxOffice : testing::Test {
    TaxOffice()
    {
        office.setFlag({1, 270}, "T");
        office.setFlag({1, 113}, "1"); // no question after a save
        office.setFlag({1, 253, 8}, "12345675");
        office.setFlag({2, 10, 3}, "F31");
        office.setFlag({2, 40, 20}, "林主委");
        office.add("MDEPT", {{{"mdeptno", "M1"}, {"mdeptname", "總公司"}}});
        office.add("SALES",
                   {{{"salesno", "E1"}, {"salesname", "許功蓋"}, {"idno", "A123456789"}, {"addmark", true}},
                    {{"salesno", "E2"}, {"salesname", "陳美玲"}, {"idno", "B223456789"}},
                    {{"salesno", "E4"}, {"salesname", "王大同"}, {"idno", "C123456789"}}});
    }

    // To SEPITEM or SEBITEM.
    void addLine(const char* table, const char* employee, Decimal amount, Assignments more = {}) const
    {
        // The usual values go in front and the caller's follow, so a tradedate or mdeptno in more
        // comes second and is expected to replace the usual one.
        more.insert(more.begin(), {{"salesno", employee},
                                   {"saleprice", amount},
                                   {"mdeptno", "M1"},
                                   {"tradedate", QDate(2026, 6, 1)}});
        office.add(table, {more});
    }

    void addStatement(const char* number, const char* year, const char* format,
                      std::vector<Assignments> lines = {}) const
    {
        // The year is a ROC year as text: "0114" is read as 114 and gives 2025, so the period runs
        // from 2025-03-01 to 2025-09-30.
        const int calendarYear = QString(year).toInt() + rocYearOffset;
        office.add("TAXLT", {{{"tradeno", number},
                              {"tradedate", Office::today()},
                              {"tyear", year},
                              {"fmt", format},
                              {"bdate", QDate(calendarYear, 3, 1)},
                              {"edate", QDate(calendarYear, 9, 30)}}});
        // The lines are a copy, so the number can be appended to them. Without lines the statement
        // is a heading only.
        for (Assignments& line : lines)
            line.emplace_back("tradeno", number);
        office.add("TAXITEM", lines);
    }

    // The order matters: the clerk is made after the office and destroyed before it.
    Office office;
    Clerk clerk;
};

} // namespace semox::tax
