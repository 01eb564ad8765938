/*
 * Builds the query for a selection and later packs the resulting rows into a report. Both steps
 * use the same selection, so the limits that filtered the lines are the ones the layout is given.
 * An item or unit range that is not set is neither filtered by nor named.
 */
#include "subsidy/rules/line_selection.h"

namespace semox::subsidy {

Query LineSelection::linesOf(Store& store, Name table) const
{
    Query lines = store.from(table);
    lines.within("tradedate", period).within("salesno", employees).orderBy({"tradedate"});
    if (items)
        lines.within("seitemno", *items);
    if (units)
        lines.within("mdeptno", *units);
    return lines;
}

Report LineSelection::report(QString layout, Table rows, Values values) const
{
    requireRows(rows);
    const auto name = [&](const QString& field, const auto& range) {
        values.insert({{"lcB" + field, range.from}, {"lcE" + field, range.to}});
    };
    // The period filters tradedate but reaches the layout as lcBdayno and lcEdayno.
    name("dayno", period);
    name("salesno", employees);
    if (items)
        name("seitemno", *items);
    if (units)
        name("mdeptno", *units);
    return {std::move(layout), std::move(rows), std::move(values)};
}

Query withNames(Query lines, const QStringList& ofEmployee)
{
    lines.join({"SALES", "salesno", ofEmployee});
    if (lines.schema().has("seitemno"))
        lines.join({"SEITEM", "seitemno", {"seitname"}});
    return lines.join({"MDEPT", "mdeptno", {"mdeptname"}});
}

void requireRows(const Table& rows)
{
    if (rows.empty())
        throw Refusal("S 查無資料");
}

} // namespace semox::subsidy
