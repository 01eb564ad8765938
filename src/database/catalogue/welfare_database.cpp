// The welfare database SE: applications, payouts, allocations and users. A line repeats some of its
// header's fields under the same names. It keeps its pkno for life, while line_no changes with every save;
// the header's imaxno is the last pkno given.

#include "database/catalogue/notation.h"
#include "database/databases.h"

namespace semox {
namespace {

using namespace notation;

TableDef subsidyItem()
{
    const Fields fields = {
        C("seitemno", 10),
        C("seitname", 100),
        C("serptname", 100), // report title
        C("serpt", 100),     // layout file
        C("itemno", 10),     // the account of COSTI that it books to
    };
    return table("SEITEM", fields).tag("seitemn", "seitemno");
}

TableDef application()
{
    const Fields fields = {
        C("tradeno", 10),
        C("yearno", 6), // scholarships: the year, as 0115
        D("tradedate"),
        C("seitemno", 10),
        C("orgno", 10),   // unused
        C("wkuser", 10),  // handler, SESALES
        C("appuser", 10), // applicant, SALES
        I("datakind"),    // 1 scholarship, 2 elder relative, 3 general
        D("efdate"),      // valid until
        M("remark"),
        I("imaxno"),
        C("serptname", 100),       // report title
        C("mdeptno", 10),          // unused
        I("ytype"),                // scholarships: the half-year, 1 or 2
        N("totpay totqty", 14, 4), // sum and number of the lines
    };
    return table("SEAPPLY", fields).primaryKey("seapplyn", "tradeno");
}

TableDef applicationLine()
{
    const Fields fields = {
        C("tradeno", 10),
        N("line_no", 5, 1),
        I("pkno"),
        C("salesno", 10),
        C("sdname", 20),       // scholarships: the child's name,
        C("sdidno", 10),       // identity number,
        C("sdschool", 30),     // school,
        C("sdskind", 20),      // its level, by the name in SCHD,
        C("sdyear", 10),       // and year
        N("saleprice", 14, 4), // applied for
        C("rem", 100),
        C("seitemno", 10),
        C("yearno", 6),
        D("tradedate"),
        C("appuser wkuser orgno", 10),
        D("efdate"),
        C("mdeptno", 10), // the employee's unit
        I("datakind"),
        C("famp famname", 20), // elder relatives: relationship, name
        I("famage"),           // and age
        I("ytype"),
        D("okdate"),      // general subsidies: in effect from,
        C("fileno", 80),  // file number
        N("tpay", 14, 4), // paid out so far
        I("clsmark"),     // 1 once tpay has reached saleprice
    };
    return table("SEAPITEM", fields)
        .tag("seapitemn", "tradeno line_no")
        .tag("seapitemp", "tradeno pkno")
        .index("tradedate")
        .index("salesno")
        .index("sdidno");
}

// One row: the last application, payout, allocation and voucher numbers.
TableDef lastNumbers()
{
    return table("SESEQNO", {C("apseqno pyseqno piseqno casseqno", 10)});
}

TableDef handler()
{
    return table("SESALES", {C("salesno", 10), C("salesname", 20)}).tag("sesalesn", "salesno");
}

TableDef unit()
{
    const Fields fields = {
        C("mdeptno", 10),
        C("mdeptname maddr", 60),
        C("mtel mfax matten", 20),
        M("remark"),
    };
    return table("MDEPT", fields).tag("mdeptn", "mdeptno");
}

TableDef payout()
{
    const Fields fields = {
        C("tradeno", 10),
        C("btradeno", 10), // the application paid
        D("tradedate"),    // entered
        C("wkuser", 10),
        C("paytype", 30), // way of payment
        D("paydate"),
        C("seitemno", 10),
        C("serptname", 100),
        M("remark"),
        I("imaxno"),
        C("cashno", 10), // the voucher posted for it
    };
    return table("SEPAY", fields).primaryKey("sepayn", "tradeno");
}

TableDef payoutLine()
{
    const Fields fields = {
        C("tradeno btradeno", 10),
        D("tradedate"),
        C("wkuser mdeptno", 10),
        I("pkno"),
        C("salesno", 10),
        N("saleprice", 14, 4), // paid
        C("gettype", 30),      // way of receipt
        C("gname", 20),        // recipient
        I("pkno2"),            // pkno of the application line paid
        C("paytype", 30),
        D("paydate"),
        C("seitemno", 10),
        N("line_no", 5, 1),
    };
    return table("SEPITEM", fields)
        .tag("sepitemn", "tradeno line_no")
        .index("btradeno pkno2")
        .index("tradedate")
        .index("salesno");
}

// What one month's pay gives to the fund.
TableDef allocation()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("mdeptno", 10), // unused
        C("wkuser", 10),
        C("monthno", 6), // salary month, free text
        M("remark"),
        I("imaxno"),
        C("cashno", 10), // the voucher posted for it
        C("seitemno", 10),
        N("totqty totpay", 14, 4), // number and sum of the lines
    };
    return table("SEBPAY", fields).primaryKey("sebpayn", "tradeno");
}

TableDef allocationLine()
{
    const Fields fields = {
        C("tradeno", 10),
        I("pkno"),
        N("line_no", 5, 1),
        C("salesno", 10),
        N("saleprice", 14, 4),
        C("rem", 100),
        C("mdeptno", 10),
        D("tradedate"),
        C("wkuser", 10),
        C("monthno", 6),
    };
    return table("SEBITEM", fields).tag("sebitemn", "tradeno line_no").index("tradedate").index("salesno");
}

TableDef schoolLevel()
{
    return table("SCHD", {C("sno", 10), C("schname", 20)}).tag("schdn", "sno");
}

TableDef user()
{
    const Fields fields = {
        C("logno logname", 20),
        C("logid", Field::unlimited), // salted hash of the password
        C("deptno", 10),
        C("logname2 logname3 logname4 logname5", 20), // supervisors
        C("rem", 120),
        C("address", 40),
        C("tel", 15),
    };
    return table("USERMARK", fields);
}

// One user's rights to one menu function.
TableDef userRights()
{
    const Fields fields = {
        C("logno", 20),
        C("logid", 20), // always empty
        C("funno", 5),  // menu pad in characters 1 and 2, its function in 4 and 5
        C("funname", 30),
        L("ok0 ok1 ok2 ok3 ok4 ok5"), // open, new, query, edit, delete, print
        L("ok6 ok7 ok8 ok9"),         // amounts, second amounts, two in reserve
        C("usright", 10),             // the same ten as 1 and 0; the login reads only this
        N("menucol menurow", 2),
        C("rem", 25),
    };
    return table("USERITEM", fields);
}

ViewNote ofKind(ViewNote view, int kind)
{
    return view.over("SEAPPLY").where("datakind", Condition::Test::Equal, {kind});
}

ViewNote linesByIdentity(const QString& name, const QString& table)
{
    return lines(name, "tradeno").over(table).keyedBy("tradeno pkno");
}

std::vector<TableDef> tables()
{
    return {
        subsidyItem(),
        application(),
        applicationLine(),
        lastNumbers(),
        handler(),
        unit(),
        payout(),
        payoutLine(),
        allocation(),
        allocationLine(),
        schoolLevel(),
        user(),
        userRights(),
    };
}

std::vector<ViewDef> views()
{
    return {
        editable("SEITEM_V", "seitemno"),
        ofKind(editable("SEAPPLY1_V", "tradeno"), 1),
        linesByIdentity("SEAPITEM1_V", "SEAPITEM"),
        picker("SEITEM_SV", "seitemno"),
        editable("SESALES_V", "salesno"),
        picker("SESALES_SV", "salesno"),
        ofKind(picker("SEAPPLY1_SV", "tradeno"), 1),
        picker("MDEPT_SV", "mdeptno"),
        ofKind(editable("SEAPPLY2_V", "tradeno"), 2),
        ofKind(picker("SEAPPLY2_SV", "tradeno"), 2),
        linesByIdentity("SEAPITEM2_V", "SEAPITEM"),
        linesByIdentity("SEAPITEM3_V", "SEAPITEM"),
        ofKind(editable("SEAPPLY3_V", "tradeno"), 3),
        ofKind(picker("SEAPPLY3_SV", "tradeno"), 3),
        editable("SEPAY_V", "tradeno"),
        linesByIdentity("SEPITEM_V", "SEPITEM"),
        picker("SEAPPLY_SV", "tradeno"),
        picker("SEPAY_SV", "tradeno"),
        editable("SEBPAY_V", "tradeno"),
        linesByIdentity("SEBITEM_V", "SEBITEM"),
        picker("SEBPAY_SV", "tradeno"),
        editable("USERMARK_V", "logno"),
        lines("USERITEM_V", "logno", "funno"),
        picker("USERMARK_SV", "logno").only("logno logname"),
        editable("SCHD_V", "sno"),
    };
}

} // namespace

DatabaseDef indexse()
{
    return {"SE", tables(), views()};
}

} // namespace semox
