// A small committee with posting switched on and one application, for the tests of payouts and allocations.
#pragma once

#include "subsidy/rules/payout.h"
#include "support/office.h"

#include <gmock/gmock.h>

namespace semox::subsidy {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Committee : testing::Test {
    Committee()
    {
        office.setFlag({5, 9}, "1");
        office.add("MDEPT", {{{"mdeptno", "U1"}, {"mdeptname", "總公司"}},
                             {{"mdeptno", "U2"}, {"mdeptname", "新竹廠"}}});
        office.add("SESALES", {{{"salesno", "H1"}, {"salesname", "經辦甲"}}});
        office.add("SALES",
                   {{{"salesno", "E2"}, {"salesname", "林二"}, {"mdeptno", "U2"}, {"salaryb", 30100}},
                    {{"salesno", "E1"}, {"salesname", "王一"}, {"mdeptno", "U1"}, {"salaryb", 40000}},
                    {{"salesno", "E3"},
                     {"salesname", "陳三"},
                     {"mdeptno", "U1"},
                     {"salaryb", 20000},
                     {"leftdate", QDate(2026, 6, 30)}}});
        office.add(
            "SEITEM",
            {{{"seitemno", "S1"}, {"seitname", "獎學金"}, {"serptname", "獎學金名冊"}, {"itemno", "5101"}},
             {{"seitemno", "S9"}, {"seitname", "提撥"}, {"itemno", "4101"}}});
        addApplication("A1");
    }

    // E1 asks for 300 on the line of identity 7, and E2 for 200 on that of identity 4.
    void addApplication(const char* number)
    {
        const Assignments shared{
            {"tradeno", number}, {"tradedate", QDate(2026, 3, 1)}, {"seitemno", "S1"}, {"wkuser", "H1"}};
        store().insert("SEAPPLY", store().blank("SEAPPLY").set(shared).set("serptname", "春季名冊"));
        Table lines(catalogue().schema("SEAPITEM"));
        lines.append({{"pkno", 7},
                      {"salesno", "E1"},
                      {"mdeptno", "U1"},
                      {"saleprice", 300},
                      {"sdname", "王小明"},
                      {"sdskind", "國小"}});
        lines.append({{"pkno", 4},
                      {"salesno", "E2"},
                      {"mdeptno", "U2"},
                      {"saleprice", 200},
                      {"famage", 81},
                      {"okdate", QDate(2026, 2, 3)}});
        lines.setAll(shared);
        store().insertAll("SEAPITEM", lines);
    }

    // Not yet saved.
    static Document payoutOfA1(Store& store, const QString& number)
    {
        Document payout(catalogue(), payoutShape);
        payout.header().set({{"tradeno", number}, {"btradeno", "A1"}, {"tradedate", Office::today()}});
        fillFromApplication(store, payout);
        return payout;
    }

    void save(Document payout, VoucherLines lines = VoucherLines::Itemised)
    {
        savePayout(store(), session().flags(), payout, lines);
    }

    Store& store() const { return office.store(); }
    Document stored(const char* number) const { return Document::find(store(), payoutShape, number).value(); }
    QStringList paid() const { return office.stored("SEAPITEM", {"tpay", "clsmark"}); }
    QStringList vouchers() const
    {
        return office.stored("CASH", {"tradeno", "ttype", "tpricea", "tpriceb", "tprice"});
    }

    Office office;
};

} // namespace semox::subsidy
