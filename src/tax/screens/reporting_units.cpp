// The units that file, and the accounting firms and agents that file for them.

#include "tax/screens/screens.h"

namespace semox::tax {

namespace {

// Makes a step that opens the window and shows the unit whose key it returns. The name is captured
// by value because the step runs long after this function has returned. When the window returns
// nothing, showKey gets an empty key.
EntryScreen::Step showChosenIn(const QString& window)
{
    return [window](EntryWindow& units) { units.showKey(units.open(window).value_or("")); };
}

// The record is a single TAXWK row keyed by twkno, without lines. Both ways of finding one, query
// and browse, end in showChosenIn and so differ just in the window they open.
EntryScreen taxwk()
{
    return {
        .caption = "申報單位/會計師事務所(代理人)建立系統",
        .document = {"TAXWK", "twkno"},
        .counter = counters::reportingUnit,
        .proposesTypedNumber = true,
        .body =
            Form{
                mainKey("申報單位/會計師/代理人代號", "twkno", "seektwk"),
                text("統一編號", "idno"),
                text("單位名稱", "twkname"),
                text("單位地址", "twkadd"),
                text("聯絡人姓名", "contact"),
                text("聯絡人電話", "tel"),
                text("E-MAIL帳號", "email"),
                tick("股票上市(櫃)", "mark1"),
                tick("金融機構", "mark2"),
                tick("事務所代理", "mark3"),
            },
        .onQuery = showChosenIn("twkfmt"),
        .onBrowse = showChosenIn("looktwkbrs"),
    };
}

// The row that the list was left on counts, even when it was cancelled.
Value chooseByBusinessNumber(Screen& query, const QString& number)
{
    // The number is a lower bound, not an exact match, so the beginning of a number is enough to
    // get a list. The rows come in order of twkno, not of the number sought.
    const Table found = query.store().from("TAXWK").atLeast("idno", number).orderBy({"twkno"}).rows();
    const auto list = query.visit("looktwk", {.rows = found});
    // The grid is read after the visit has ended. Without a current line the clerk gets the
    // message, and the empty value becomes the result of twkfmt.
    if (const Record* unit = list->grid().currentLine())
        return (*unit)["twkno"];
    msgbox("W資料不在檔內");
    return {};
}

// Finds a unit by its code or by its business number. Each field is enabled while the other is
// empty, so the two cannot be filled in together and confirm need not weigh one against the other.
Dialog twkfmt()
{
    // The captured pointer outlives this function because the names passed are string literals.
    const auto blank = [](const char* other) {
        return [other](Screen&, const Record& fields) { return fields.isEmpty(other); };
    };
    return {
        .caption = "申報單位/會計師事務所(代理人)查詢視窗",
        .body =
            Form{
                code("序        號", "twkno", "seektwk").enabledIf(blank("idno")),
                text("統一編號", "idno").like("TAXWK", "idno").enabledIf(blank("twkno")),
            },
        .confirm =
            [](Screen& query) {
                // A number of blanks alone counts as none. Then the typed code is returned as it
                // stands, without a look into the store; otherwise the clerk chooses from the
                // list.
                const QString number = query.value("idno").text().trimmed();
                query.finish(number.isEmpty() ? query.value("twkno") : chooseByBusinessNumber(query, number));
            },
    };
}

// Shows the rows that chooseByBusinessNumber passes in the opening.
ResultList looktwk()
{
    return {
        .caption = "申報單位/會計師事務所資料瀏覽",
        .table = "TAXWK",
        .columns = {{"序    號", "twkno"}, {"統一編號", "idno"}, {"單位名稱", "twkname"}},
        .key = "twkno",
    };
}

BrowseList looktwkbrs()
{
    // Turns a logical field into a one character column, V for true and blank for false. These
    // columns are computed for showing and are not offered among the orders below.
    const auto mark = [](const char* caption, const char* field) {
        return shown(caption, [field](Screen&, const Record& unit) { return unit.logical(field) ? "V" : ""; })
            .width(1);
    };
    return {
        .caption = "申報單位/會計師事務所(代理人)資料瀏覽",
        .rows = [](Store& store) { return store.from("TAXWK").rows(); },
        .columns = {text("代號", "twkno").shownWidth(7),
                    {"單位名稱", "twkname"},
                    {"統一編號", "idno"},
                    text("單位地址", "twkadd").shownWidth(12),
                    text("聯絡人姓名", "contact").shownWidth(8),
                    text("聯絡人電話", "tel").shownWidth(12),
                    text("E-mail", "email").shownWidth(10),
                    mark("股市上市(櫃)", "mark1"),
                    mark("金融機構", "mark2"),
                    mark("事務所代理", "mark3")},
        .orders = {{"代號", "twkno"},
                   {"單位名稱", "twkname"},
                   {"統一編號", "idno"},
                   {"單位地址", "twkadd"},
                   {"聯絡人姓名", "contact"},
                   {"聯絡人電話", "tel"}},
        .key = "twkno",
    };
}

// Serves both the main key of taxwk and the code field of twkfmt, which name it as a string.
Picker seektwk()
{
    return {"申報單位/會計師事務所選擇視窗",
            "TAXWK_SV",
            {{"序號", "twkno"}, {"統一編號", "idno"}, {"單位名稱", "twkname"}}};
}

} // namespace

void registerReportingUnits(Registry& screens)
{
    // These strings are how the windows find each other, so renaming one means changing the places
    // that open it too.
    screens.add("taxwk", taxwk);
    screens.add("twkfmt", twkfmt);
    screens.add("looktwk", looktwk);
    screens.add("looktwkbrs", looktwkbrs);
    screens.add("seektwk", seektwk);
}

} // namespace semox::tax
