// The documents that change one employee. A field in o holds the value before, one in n the value after.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

TableDef personnelChange()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("salesno", 10),
        C("salesname", 20),
        C("odeptno", 10),      // department
        C("odtname opos", 20), // its name; the title
        C("oepos", 40),        // title in English
        C("owktype", 1),       // shift
        C("ojobno", 10),       // job grade
        C("ndeptno", 10),
        C("ndtname npos", 20),
        C("nepos", 40),
        C("nwktype", 1),
        C("njobno", 10),
        C("omdeptno", 10), // welfare unit
        C("omdtname", 20),
        C("nmdeptno", 10),
        C("nmdtname", 20),
    };
    return table("SALESMV", fields)
        .tag("salesmvn", "tradeno")
        .tag("salesmvs", "salesno")
        .tag("salesmvd", "salesno tradedate");
}

TableDef salaryChange()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("salesno", 10),
        C("salesname", 20),
        C("ostype optype", 6),  // salary type, as its name; unused
        N("osalaryb", 9),       // base salary
        N("oinsu oheainsu", 9), // insured salaries: labour and health
        N("opeo1 opeo2", 4),    // dependants: tax and health
        N("nstype nptype", 1),  // salary type, as its number; unused
        N("nsalaryb ninsu nheainsu", 9),
        N("npeo1 npeo2", 4),
        C("okindno nkindno ojobno njobno", 10),
        N("ooldmk", 1),    // 1 under the old pension scheme
        N("oretlabor", 9), // pension contribution wage
        N("noldmk", 1),
        N("nretlabor", 9),
    };
    return table("PAYMV", fields)
        .tag("paymvn", "tradeno")
        .tag("paymvs", "salesno")
        .tag("paymvd", "salesno tradedate");
}

TableDef leaving()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("salesname", 20),
        C("salesno", 10),
        M("remark1 remark2"), // reason and note
        N("leftype", 1),      // 1 leaving, 2 unpaid leave
        D("backdate"),        // end of the unpaid leave
    };
    return table("SALEFT", fields).tag("saleftn", "tradeno").tag("salefts", "salesno");
}

std::vector<TableDef> tables()
{
    return {personnelChange(), salaryChange(), leaving()};
}

std::vector<ViewDef> views()
{
    return {
        picker("SALESMV_SV", "tradeno"),
        picker("PAYMV_SV", "tradeno"),
        picker("SALEFT_SV", "tradeno"),
    };
}

} // namespace

Subject changeDocuments()
{
    return {tables(), views()};
}

} // namespace semox::notation
