// The voucher print and the eight cash reports.

#include "cashbook/rules/cash_reports.h"
#include "cashbook/rules/voucher_forms.h"
#include "cashbook/screens/screens.h"

namespace semox::cashbook {

namespace {

Range periodOf(const char* table, const char* caption)
{
    return dateRange(caption, "period").spanning(table, "datadate");
}

Range accounts()
{
    return codeRange("科目代號 從", "accounts", "seekcosti");
}

Range employees()
{
    return codeRange("員工代號 從", "employees", "seeksales");
}

Input oneEmployee()
{
    return code("員工代號", "salesno", "seeksales").hint("(空白表示全部)");
}

LineSelection selectionOf(Screen& screen)
{
    return {screen.period("period"), screen.codeRange("accounts"), screen.value("salesno").text()};
}

PrintScreen pcashfmt(const Opening& opening)
{
    const auto voucher = session().store().find("CASH", "tradeno", opening.start);
    const bool income = !voucher || isIncome(*voucher);
    Range range = employees().both([&](Input& box) { box.hidden(income); });
    range.from.initially("");
    return {
        .caption = "收支帳款列印",
        .body =
            Form{
                text("收支單號", "tradeno").width(10).initially(opening.start).readOnly(),
                range,
                text("領  取  人", "gname").width(30).hidden(income),
                tick("合併列印", "merged").hidden(income),
            },
        .run =
            [](Screen& screen, const Output& output) {
                const FormChoice choice{screen.codeRange("employees"), screen.value("gname").text(),
                                        screen.value("merged").logical()};
                for (const Report& form : voucherForms(screen.store(), screen.value("tradeno").text(), choice,
                                                       screen.flags().amountDecimals()))
                    output(form);
            },
    };
}

PrintScreen pcashd()
{
    return {
        .caption = "期間科目收支表列印",
        .body = Form{periodOf("CASH", "收支期間從"), accounts(), oneEmployee()},
        .run = [](Screen& screen,
                  const Output& output) { output(accountLines(screen.store(), selectionOf(screen))); },
    };
}

PrintScreen pcash()
{
    return {
        .caption = "期間科目收支統計表",
        .body = Form{accounts(), periodOf("CASHI", "收支期間 從")},
        .run =
            [](Screen& screen, const Output& output) {
                output(accountTotals(screen.store(), screen.period("period"), screen.codeRange("accounts"),
                                     cashListDecimals(screen.flags())));
            },
    };
}

PrintScreen pdcash()
{
    return {
        .caption = "員工收支明細報表",
        .body = Form{periodOf("CASHI", "傳票日期 從"), employees()},
        .run =
            [](Screen& screen, const Output& output) {
                output(employeeLines(screen.store(), screen.period("period"), screen.codeRange("employees")));
            },
    };
}

PrintScreen pcashio()
{
    return {
        .caption = "收支損益表",
        .body = Form{accounts(), periodOf("CASHI", "收支期間 從"), oneEmployee()},
        .run = [](Screen& screen,
                  const Output& output) { output(resultStatement(screen.store(), selectionOf(screen))); },
    };
}

PrintScreen pcashlist()
{
    return {
        .caption = "期間收支帳列印",
        .body = periodOf("CASH", "查詢期間從"),
        .run =
            [](Screen& screen, const Output& output) {
                output(journal(screen.store(), screen.period("period"), cashListDecimals(screen.flags())));
            },
    };
}

PrintScreen pcashdd()
{
    return {
        .caption = "期間收支日計表列印",
        .body = periodOf("CASH", "查詢期間從"),
        .run =
            [](Screen& screen, const Output& output) {
                output(dailyTotals(screen.store(), screen.period("period"), screen.flags()));
            },
    };
}

PrintScreen byMonth(const char* caption, VoucherKind kind)
{
    const DateFormat format = session().flags().dateFormat();
    const QDate today = session().today();
    return {
        .caption = caption,
        .body = Form{accounts(), oneEmployee(),
                     number("年        度", "year")
                         .width(4)
                         .initially(format == DateFormat::Roc ? rocYear(today) : today.year())},
        .run =
            [=](Screen& screen, const Output& output) {
                output(monthlyAnalysis(screen.store(), kind, screen.value("year").integer(), format,
                                       screen.codeRange("accounts"), screen.value("salesno").text()));
            },
    };
}

auto firstVoucher(VoucherKind kind)
{
    return [kind](Store& store) {
        return Opening{.start = store.from("CASH").equal("ttype", int(kind)).lowest("tradeno")};
    };
}

} // namespace

void registerPrints(Registry& screens)
{
    screens.add("pcashfmt", pcashfmt)
        .example(firstVoucher(VoucherKind::Expense))
        .example(firstVoucher(VoucherKind::Income));
    screens.add("pcashd", pcashd);
    screens.add("pcash", pcash);
    screens.add("pdcash", pdcash);
    screens.add("pcashio", pcashio);
    screens.add("pcashlist", pcashlist);
    screens.add("pcashdd", pcashdd);
    screens.add("pycashi", [] { return byMonth("月收入分析表列印", VoucherKind::Income); });
    screens.add("pycasho", [] { return byMonth("月支出分析表列印", VoucherKind::Expense); });
}

} // namespace semox::cashbook
