// The yearly withholding statements and the units that file them.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

TableDef statement()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("gov", 10),      // tax office
        C("fmt", 4),       // income format
        C("bossname", 20), // withholding agent
        D("bdate edate"),  // income period
        C("tyear", 4),     // income year, as 0114
        N("sdprice", 9),   // the least gross that is read in
    };
    return table("TAXLT", fields).tag("taxltn", "tradeno");
}

TableDef statementLine()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("salesno", 10),
        N("amounta", 9), // gross
        N("tax", 9),
        N("trate", 5, 2),      // percent withheld
        N("tamount", 9),       // net
        C("fmtmark", 1),       // letter of a special case
        C("taxidno", 12),      // the earner's code
        N("retlabor", 9),      // own pension contributions
        N("pricea priceb", 9), // paid out and paid in during the period
    };
    return table("TAXITEM", fields).tag("taxitemn", "tradeno").tag("taxitems", "salesno");
}

// Also an accounting firm or an agent.
TableDef reportingUnit()
{
    const Fields fields = {
        C("twkno", 10),
        C("idno", 8), // unified business number
        C("twkname", 20),
        C("twkadd", 52),
        C("contact", 10),
        C("tel", 15),
        C("email", 30),
        L("mark1 mark2 mark3"), // listed company, financial institution, files through an agent
    };
    return table("TAXWK", fields).tag("taxwkn", "twkno").tag("taxwkd", "idno");
}

std::vector<TableDef> tables()
{
    return {statement(), statementLine(), reportingUnit()};
}

std::vector<ViewDef> views()
{
    return {
        editable("TAXLT_V", "tradeno"),
        lines("TAXITEM_V", "tradeno", "salesno"),
        picker("TAXLT_SV", "tradeno"),
        editable("TAXWK_V", "twkno"),
        picker("TAXWK_SV", "twkno"),
    };
}

} // namespace

Subject withholding()
{
    return {tables(), views()};
}

} // namespace semox::notation
