/*
 * Builds the inputs, the line grid and the hooks that the subsidy screens have in common. A Lookup
 * names a table, its key and the field wanted; keptName and showName work as a pair and must be
 * given the same one, as the hook writes into the field that the input shows.
 */
#include "subsidy/screens/fields.h"

#include "subsidy/rules/lines.h"

namespace semox::subsidy {

Input itemProposingTitle()
{
    return code("科目代號", "seitemno", "seekseitem").onLeave([](Screen& screen, Record& header) {
        // A title already there is kept, so choosing another item later does not replace it.
        if (header.isEmpty("serptname"))
            header.set("serptname",
                       screen.store().lookup("SEITEM", "seitemno", header["seitemno"], "serptname"));
    });
}

int narrowAmountWidth()
{
    constexpr int wholePart = 7;
    const int decimals = session().flags().amountDecimals();
    // The extra 1 is for the decimal point: two decimals give 7 + 1 + 2 = 10, none gives 7.
    return decimals > 0 ? wholePart + 1 + decimals : wholePart;
}

Lines employeeLines(const QString& view, const std::vector<Input>& ownColumns)
{
    std::vector<Input> columns{
        {"項 次", "line_no"},
        code("單位代號", "mdeptno", "seekmdept").tip("按滑鼠二下可瀏覽資料").shownWidth(6),
        lookedUp("單位名稱", "mdeptno", unitName).shownWidth(9),
        code("員工代號", "salesno", "seeksales").shownWidth(7),
        lookedUp("員工名稱", "salesno", employeeName).shownWidth(8),
        lookedUp("身份證號", "salesno", employeeIdNumber),
    };
    columns.insert(columns.end(), ownColumns.begin(), ownColumns.end());
    columns.push_back(Input("識別序", "pkno").readOnly());
    return {
        .name = view,
        .columns = columns,
        .onNewLine = [](Screen& screen, Record& line) { giveIdentity(screen.record(), line); },
        .copyKeepsNumbers = true,
    };
}

Input keptName(const QString& caption, const Lookup& lookup)
{
    return text(caption, lookup.result).like(lookup.table, lookup.result).readOnly();
}

Hook showName(const Lookup& lookup)
{
    return [lookup](Screen& screen, Record& fields) {
        // The code is read from the field named like the lookup's key. A screen that holds it
        // under another name, as wkuser does for handlerName's salesno, cannot use this hook.
        if (const auto row = screen.store().find(lookup.table, lookup.key, fields[lookup.key]))
            fields.take(*row, {lookup.result});
    };
}

} // namespace semox::subsidy
