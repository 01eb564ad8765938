/*
 * Turns SALES rows into an editable table of label counts and later copies each row as often as
 * its count says, so the report prints one label per row.
 */
#include "reports/rules/labels.h"

namespace semox::reports {

Table addressees(Store& store, const CodeRange& employees)
{
    Table rows = store.from("SALES")
                     .columns({"salesno", "salesname", "fam", "areacode", "add1", "add2"})
                     .within("salesno", employees)
                     .orderBy({"salesno"})
                     .rows();
    rows.setAll({{"fam", 1}});
    return rows;
}

Report labels(const Table& addressees, LabelPaper paper, AddressKind address)
{
    Table rows(addressees.schema());
    // A fam of 3 adopts the record three times; zero or a negative number adds none.
    for (const Record& addressee : addressees)
        for (int copy = 0; !addressee.isEmpty("salesno") && copy < addressee.integer("fam"); ++copy)
            rows.adopt(addressee);
    return {paper == LabelPaper::A4 ? "lplabelc" : "lplabelt",
            std::move(rows),
            {{"nAddtype", int(address)}, {"nPaperno", int(paper)}}};
}

} // namespace semox::reports
