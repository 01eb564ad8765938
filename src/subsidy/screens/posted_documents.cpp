#include "subsidy/screens/posted_documents.h"

namespace semox::subsidy {

Input voucherNumber()
{
    return text("收支單號", "cashno").readOnly().hidden(!postingSwitchedOn(session().flags()));
}

EntryScreen posted(EntryScreen entry, std::function<VoucherLines(Screen&)> askVoucherLines, PostingSave save)
{
    const auto chosen = std::make_shared<VoucherLines>();
    entry.onNew = [](EntryWindow& screen) { screen.set("tradedate", session().today()); };
    entry.beforeSave = [chosen, askVoucherLines](EntryWindow& screen) {
        const auto preset = presetVoucherLines(screen.flags());
        *chosen = preset ? *preset : askVoucherLines(screen);
        return true;
    };
    entry.write = [chosen, save](EntryWindow& screen, Document& document) {
        save(screen.store(), screen.flags(), document, *chosen);
    };
    entry.failedSaveShowsFirst = true;
    entry.texts.saveFailed = "S存檔不成功,請重存!";
    entry.texts.goOn = "Y存檔完成,是否繼續";
    entry.goOn = EntryScreen::GoOn::AfterNew;
    return entry;
}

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
