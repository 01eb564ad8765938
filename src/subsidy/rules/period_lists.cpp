/*
 * Makes the three lists of a period by the same steps: the selection gives the lines, listed adds
 * names and sorts, and the selection packs the rows into a report. The lists differ in table, sort
 * orders and extra filters. The chosen order also goes to the layout, as lnSort. Without any
 * lines, report throws its Refusal.
 */
#include "subsidy/rules/period_lists.h"

#include "subsidy/rules/payout.h"

namespace semox::subsidy {

namespace {

// What each ListOrder sorts by before the date.
using Orders = std::array<QStringList, 4>;

const Orders subsidyOrders{{{}, {"salesno"}, {"seitemno"}, {"salesno", "seitemno"}}};
// The last entry puts the unit before the employee, whereas that of the subsidy lists begins with
// the employee.
const Orders allocationOrders{{{}, {"salesno"}, {"mdeptno"}, {"mdeptno", "salesno"}}};

// ListOrder counts from 1 and the array from 0: SubjectAndDate is 3 and picks entry 2, which is
// seitemno or mdeptno, and tradedate follows.
Table listed(const Query& lines, const Orders& orders, ListOrder order)
{
    return withNames(lines).orderBy(orders.at(int(order) - 1) + QStringList{"tradedate"}).rows();
}

} // namespace

Report applicationList(Store& store, const LineSelection& selection, const QString& unit, ListOrder order,
                       bool openOnly)
{
    const Query lines = selection.linesOf(store, "SEAPITEM").equalIfGiven("mdeptno", unit);
    return selection.report("rpdayseapy", listed(openOnly ? stillOpen(lines) : lines, subsidyOrders, order),
                            {{"lcMdeptno", unit}, {"lnSort", int(order)}, {"lChk", openOnly}});
}

Report payoutList(Store& store, const LineSelection& selection, const QString& unit, ListOrder order)
{
    const Query lines = selection.linesOf(store, "SEPITEM").equalIfGiven("mdeptno", unit);
    return selection.report("rpdaysepay", listed(lines, subsidyOrders, order),
                            {{"lcMdeptno", unit}, {"lnSort", int(order)}});
}

Report allocationList(Store& store, const LineSelection& selection, ListOrder order)
{
    return selection.report("rpdaysebpay",
                            listed(selection.linesOf(store, "SEBITEM"), allocationOrders, order),
                            {{"lnSort", int(order)}});
}

} // namespace semox::subsidy
