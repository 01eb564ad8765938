#include "cashbook/rules/voucher_forms.h"

#include "cashbook/rules/capital_numerals.h"
#include "cashbook/rules/voucher.h"

namespace semox::cashbook {

namespace {

constexpr int linesPerSheet = 5;

Report form(const Record& voucher, Table lines, const FormChoice& choice, const QString& recipient,
            int amountDecimals)
{
    const Decimal total = lines.roundedSum("tprice", amountDecimals);
    while (lines.size() % linesPerSheet != 0)
        lines.append();
    return {isIncome(voucher) ? "rpcashfmt2" : "rpcashfmt",
            std::move(lines),
            {{"nTprice", total},
             {"cPrice", capprice(total)},
             {"lctradeno", voucher["tradeno"]},
             {"ldDatadate", voucher["datadate"]},
             {"lnTtype", voucher["ttype"]},
             {"lcGname", recipient},
             {"lcBsalesno", choice.employees.from},
             {"lcEsalesno", choice.employees.to}}};
}

} // namespace

std::vector<Report> voucherForms(Store& store, const QString& tradeno, const FormChoice& choice,
                                 int amountDecimals)
{
    const Snapshot snapshot(store);
    const auto voucher = store.find("CASH", "tradeno", tradeno);
    if (!voucher)
        throw Refusal("W無此資料");

    Query lines = store.from("CASHI_V", tradeno).join(accountNames);
    if (!isIncome(*voucher))
        lines.within("salesno", choice.employees).equalIfGiven("gname", choice.recipient);
    if (isIncome(*voucher) || choice.merged)
        return {form(*voucher, lines.rows(), choice, choice.recipient, amountDecimals)};

    std::vector<Report> forms;
    for (const Table& own : lines.rows().groups({"gname"}))
        forms.push_back(form(*voucher, own, choice, own.front().text("gname"), amountDecimals));
    return forms;
}

} // namespace semox::cashbook
