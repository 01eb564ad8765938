// The cash-book database OI: accounts and vouchers.

#include "database/catalogue/notation.h"
#include "database/databases.h"

namespace semox {
namespace {

using namespace notation;

TableDef account()
{
    const Fields fields = {
        C("itemno", 10),
        C("itemname", 30),
        C("ctmno", 10),   // unused
        C("salesno", 10), // an employee linked to the account
    };
    return table("COSTI", fields).tag("itemn", "itemno");
}

TableDef voucherLine()
{
    const Fields fields = {
        C("tradeno", 10),
        N("line_no", 5, 1),
        C("itemno", 10), // COSTI
        C("rem", 50),
        N("tpricea tpriceb", 14, 2), // tprice again, as income or as expense
        C("checkno", 10),            // a cheque's number,
        D("cashdate"),               // date,
        C("paybank", 20),            // bank
        N("amount", 10, 4),          // and face amount
        D("datadate"),               // the voucher's
        C("ctmno", 10),              // unused
        C("goodno", 20),             // unused
        C("salesno", 10),
        C("gname", 30),     // recipient
        I("ttype"),         // the voucher's
        N("tprice", 14, 2), // amount
    };
    return table("CASHI", fields).tag("cashin", "tradeno").index("datadate");
}

TableDef voucher()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        N("tpricea tpriceb", 14, 2), // tprice again, as income or as expense
        I("ttype"),                  // 1 income, 2 expense
        N("tprice", 14, 2),          // total
    };
    return table("CASH", fields).tag("cashn", "tradeno").index("datadate");
}

std::vector<TableDef> tables()
{
    return {account(), voucherLine(), voucher()};
}

std::vector<ViewDef> views()
{
    return {
        editable("COSTI_V", "itemno"),
        editable("CASH_V", "tradeno"),
        lines("CASHI_V", "tradeno"),
        picker("CASH_SV", "tradeno"),
        picker("COSTI_SV", "itemno"),
    };
}

} // namespace

DatabaseDef indexoi()
{
    return {"OI", tables(), views()};
}

} // namespace semox
