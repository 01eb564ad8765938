/*
 * Prepares the year's statement lines as a query its callers run, and looks up employee fields for
 * many rows with a single read of SALES.
 */
#include "tax/rules/earners.h"

namespace semox::tax {

Query linesOfYear(Store& store, const QString& year)
{
    return store.from("TAXITEM")
        .where("t.tradeno IN (SELECT tradeno FROM TAXLT WHERE tyear = ?)", {withoutTrailingBlanks(year)})
        .join({"TAXLT", "tradeno", {"tyear", "fmt"}})
        .orderBy({"tradeno"});
}

void addEmployeeFields(Store& store, Table& rows, const QStringList& fields)
{
    const Table employees = store.from("SALES").columns(QStringList{"salesno"} + fields).rows();
    const QHash<QString, Record> byCode = employees.indexBy("salesno");
    // The fields must be in the table before the loop below can fill them.
    for (const QString& field : fields)
        rows.addField(employees.schema()[field]);
    for (Record& row : rows)
        if (const auto employee = byCode.find(row.text("salesno")); employee != byCode.end())
            row.take(*employee, fields);
}

} // namespace semox::tax
