/*
 * Ties a document's number to the period and condition of a query window. Entering a number copies
 * the document's date to both ends of the period and its code to the condition, so a search then
 * finds that day's documents with the same code.
 */
#include "subsidy/screens/queries.h"

namespace semox::subsidy {

void showInQuery(Screen& query, const Record& document, const Lookup& condition)
{
    const Value& code = document[condition.key];
    query.record().set(
        {{condition.key, code},
         {condition.result, query.store().lookup(condition.table, condition.key, code, condition.result)},
         {Range::beginning("period"), document["tradedate"]},
         {Range::end("period"), document["tradedate"]}});
}

Hook showingDocumentOf(const QString& table, const Lookup& condition)
{
    // A number that is not found leaves the other fields alone.
    return [table, condition](Screen& query, Record& fields) {
        if (const auto document = query.store().find(table, "tradeno", fields["tradeno"]))
            showInQuery(query, *document, condition);
    };
}

std::function<Table(Screen&)> searchIn(const QString& table, const Lookup& condition)
{
    return [table, field = condition.key](Screen& query) {
        return query.store()
            .from(table)
            .within("tradedate", query.period("period"))
            .equalIfGiven(field, query.value(field))
            .orderBy({"tradedate"})
            .rows();
    };
}

} // namespace semox::subsidy
