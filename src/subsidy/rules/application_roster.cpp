/*
 * Reads the header, the lines in line_no order and the item's name of one application under a
 * single snapshot, so that the parts of the printout agree. It prints what is stored, not unsaved
 * changes. A number that isn't found gives blank header values instead of an error.
 */
#include "subsidy/rules/application_roster.h"

namespace semox::subsidy {

Report applicationRoster(Store& store, const QString& number, const QString& layout)
{
    const Snapshot snapshot(store);
    const Record header = store.find("SEAPPLY", "tradeno", number).value_or(store.blank("SEAPPLY"));
    Table lines = store.from("SEAPITEM")
                      .equal("tradeno", number)
                      .join({"SALES", "salesno", {"idno", "salesname"}})
                      .join({"MDEPT", "mdeptno", {"mdeptname"}})
                      .orderBy({"line_no"})
                      .rows();
    Values values{
        {"ctradeno", number},
        {"cSerptname", header["serptname"]},
        {"dTradedate", header["tradedate"]},
        {"cSeitemno", header["seitemno"]},
        {"cSeitname", store.lookup("SEITEM", "seitemno", header["seitemno"], "seitname")},
        {"cYearno", header["yearno"]},
        {"nYtype", header["ytype"]},
    };
    return {layout, std::move(lines), std::move(values)};
}

} // namespace semox::subsidy
