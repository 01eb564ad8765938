// An office with a few employees and items, for the tests of applications.
#pragma once

#include "subsidy/rules/application.h"
#include "support/office.h"

namespace semox::subsidy {

struct ApplicationOffice : testing::Test {
    using Kind = ApplicationKind;

    ApplicationOffice()
    {
        office.setFlag({5, 1}, "A");
        office.add("MDEPT", {{{"mdeptno", "U1"}, {"mdeptname", "台中營業所"}},
                             {{"mdeptno", "U2"}, {"mdeptname", "總公司"}}});
        office.add("DEPT", {{{"deptno", "D1"}}, {{"deptno", "D2"}}});
        // E02 is put in ahead of E01, so results can show whether lines were sorted. E03 left on
        // 2026-03-31, before the day the tests run on, and so draws the warning about leavers.
        office.add(
            "SALES",
            {{{"salesno", "E02"}, {"salesname", "林美玲"}, {"mdeptno", "U2"}, {"deptno", "D1"}},
             {{"salesno", "E01"},
              {"salesname", "許功蓋"},
              {"mdeptno", "U1"},
              {"deptno", "D1"},
              {"idno", "A123456789"}},
             {{"salesno", "E03"}, {"mdeptno", "U1"}, {"deptno", "D2"}, {"leftdate", QDate(2026, 3, 31)}}});
        office.add("SESALES", {{{"salesno", "H1"}, {"salesname", "石佩雲"}}});
        // S10 begins with S1, so a search for S1 shows that codes are compared whole.
        office.add("SEITEM", {{{"seitemno", "S1"}, {"seitname", "獎學金"}, {"serptname", "獎學金名冊"}},
                              {{"seitemno", "S10"}, {"seitname", "敬老金"}}});
    }

    // Under the item S1 unless the header says otherwise; a scholarship for the first half of 0115.
    Document draft(Kind kind, const char* number, const std::vector<Assignments>& lines,
                   const Assignments& header = {})
    {
        Document application(store.catalogue(), applicationShape(kind));
        application.header().set({{"tradeno", number}, {"seitemno", "S1"}, {"tradedate", Office::today()}});
        if (kind == Kind::Scholarship)
            application.header().set({{"yearno", "0115"}, {"ytype", 1}});
        // Set after the defaults so that the caller's values win.
        application.header().set(header);
        // A line given as {} stays E01 with 100; any other changes just the fields it names.
        for (const Assignments& line : lines)
            application.lines().append({{"salesno", "E01"}, {"saleprice", 100}}).set(line);
        return application;
    }

    // Takes its own copy, so the caller's document stays as it was before saving.
    void save(Kind kind, Document application) { saveApplication(store, application, kind, 0); }

    // Must stay above the reference below, which is initialised from it.
    Office office;
    Store& store = office.store();
};

} // namespace semox::subsidy
