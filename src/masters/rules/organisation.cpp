/*
 * Selects the departments that can stand under a head, saves a structure with its lines
 * renumbered, and reports the stored structures.
 */
#include "masters/rules/organisation.h"

namespace semox::masters {

Query departmentsUnder(Store& store, const Value& level)
{
    return store.from("DEPT").above("deptleve", level).orderBy({"deptno"});
}

void saveOrganisation(Store& store, Document& structure)
{
    Table& lines = structure.lines();
    // Lines without a number go first, since renumber would otherwise give them one. Sorting must
    // also precede it: lines numbered 5, 2 and 9 are stored as 2, 1 and 3.
    lines.removeIf([](const Record& line) { return line.isEmpty("line_no"); });
    lines.sortBy({"line_no"});
    lines.renumber();
    for (Record& line : lines)
        line.set("datadate", structure.header()["datadate"]).setId(0); // written anew, in this order
    structure.save(store);
}

Report organisationReport(Store& store, const CodeRange& structures)
{
    return {"rpdeptorg",
            store.from("DORGITEM")
                .within("orgno", structures)
                .join({"DEPTORG", "orgno", {"orgname", "deptleve"}})
                .join({"DEPT", "deptno", {"deptname"}})
                .orderBy({"deptleve", "orgno", "line_no"})
                .rows(),
            {{"cBorgno", structures.from}, {"cEorgno", structures.to}}};
}

} // namespace semox::masters
