// Pay items, shifts, salary structures and the rate tables that give an employee's standing amounts.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

// The sign in itemtype decides which of the two filtered pickers offers the item. Sitemno is 6
// wide, as are the codes in STERM, JOBSITEM and the twenty noa and nob fields of PAYEX, so these
// widths have to change together.
TableDef payItem()
{
    const Fields fields = {
        C("sitemno", 6),
        C("itemtype", 1), // + an addition, - a deduction
        C("itemname", 20),
        N("payprice", 9), // default amount
    };
    return table("SITEM", fields).tag("sitemn", "sitemno").tag("itemname", "itemname");
}

// Screens edit its code worktype, workname, payrate, sttime, endtime and the hours worktime.
TableDef shift()
{
    // Two pairs look alike: start and end are 6 wide, sttime and endtime 8. The screens use the
    // second pair, and worktime rather than whours for the hours, so code that reads the other
    // fields does not see what was typed there.
    const Fields fields = {
        C("workno", 10),
        C("worktype", 4),
        C("workname", 20),
        N("grade", 2),
        C("start end", 6),
        N("payrate", 6, 3),
        N("whours", 7, 2),
        C("sttime endtime addtime outtime", 8),
        N("chklate", 1),
        N("lateno", 2),
        N("chkin chkpre", 1),
        N("preoutno", 2),
        N("chkout dayout chkadd", 1),
        M("rem"),
        C("lasttime", 8),
        N("worktime", 5, 2),
        C("lbtime letime", 8),
        N("eattime", 5, 2),
        N("chkhold unchk", 1),
        C("untime", 8),
        N("unhour", 5, 2),
        N("ovradchk", 1),
        N("ablate about", 4),
        C("letime2", 8),
        I("setchktime"),
    };
    return table("WITEM", fields).tag("witemn", "workno").tag("witemt", "worktype");
}

// The items are columns, not lines: noa1 to noa20 and nob1 to nob20. A structure thus holds at
// most 20 additions and 20 deductions, and looking for one code means going through the columns of
// its set.
TableDef salaryStructure()
{
    const Fields fields = {
        C("tradeno", 10),
        C(numbered("noa%1", 20), 6), // additions, codes of SITEM
        C(numbered("nob%1", 20), 6), // deductions
        C("struname", 40),
    };
    return table("PAYEX", fields).tag("payexn", "tradeno");
}

// Only setupmk is read: while it is false, the item's amount comes from the rate tables.
TableDef payItemTerms()
{
    // Itemname is a second copy of the name in SITEM, and STERM_SV shows this one. An item renamed
    // in SITEM keeps its old name here until this row is written too.
    const Fields fields = {
        C("sitemno", 6),
        L("setupmk"),
        C("setupi", 254),
        N("daypay hourpay basepay", 7, 4),
        L("fremark"),
        N("salesprice", 9),
        L("prmark"),
        N("tradeqty", 9),
        C("qtysetup", 100),
        L("wkdmark dfdmark wkhmark ot1mark ot2mark ot3mark othmark taxmark"),
        N("taxrate", 6, 2),
        N("paytype", 1),
        L("tpaymark"),
        C("itemname", 20),
        L("latmark earmark smark emark dmark hmark fmark spmark"),
        L("mamark pmark do1mark do2mark awkmark ytotmark nmpymark nmallpy"),
        L(numbered("pnote%1mk", 15)),
        L(numbered("ud%1mk", 6)),
    };
    return table("STERM", fields).tag("stermn", "sitemno");
}

// Since both bounds belong to the band, neighbouring rows must not share a value. With bands 1000
// to 1999 and 2000 to 2999, a salary of 1999 falls in the first and 2000 in the second. The
// dependants then choose the column: none reads tcost, three reads tcost3, and there is no column
// beyond tcost11.
TableDef taxBand()
{
    const Fields fields = {
        C("line_no", 4),
        N("taxdown taxup", 9),         // base salaries, both included
        N("tcost", 6),                 // withheld without dependants
        N(numbered("tcost%1", 11), 6), // and with 1 to 11
    };
    return table("TAX", fields).tag("taxn", "line_no");
}

// The second tag is on the insured salary, so a grade can be found by that amount as well as by
// its line number. Laboprice is the share to take from the employee; comprice and govprice are
// separate fields.
TableDef labourGrade()
{
    const Fields fields = {
        C("line_no gradeno", 4),
        N("laboinsu", 9), // insured salary
        C("insuday", 10),
        N("laboprice", 9), // the employee's premium
        N("comprice govprice", 9),
        D("datadate"),
        N("lrate sefrate bossrate govrate", 6, 2),
        N("jbrate pyrate wrate", 6, 3),
    };
    return table("LABOR", fields).tag("laborn", "line_no").tag("laborm", "laboinsu");
}

// The column goes by the number of dependants: none reads hcost, two reads hcost2, and the last is
// hcost5. A caller with a larger number has to settle on a column first. As in LABOR, the second
// tag finds a row by insured salary.
TableDef healthGrade()
{
    const Fields fields = {
        D("datadate"),
        N("hrate sefrate bossrate govrate", 6, 2),
        C("line_no gradeno", 4),
        N("healinsu", 9),             // insured salary
        N("hcost", 5),                // premium without dependants
        N(numbered("hcost%1", 5), 5), // and with 1 to 5
        N("comcost", 6),
        N("hfamrate", 6, 2),
    };
    return table("HEALTH", fields).tag("healthn", "line_no").tag("healthm", "healinsu");
}

// A wage is matched against paydown and payup, and the row's retlabor is the result. Both bounds
// count: in a row from 1501 to 3000, wages of 1501 and 3000 give the same retlabor, and 3001 needs
// the next row.
TableDef pensionGrade()
{
    const Fields fields = {
        N("line_no", 5, 1),
        C("teamno", 10),
        N("gitem", 4),
        N("paydown payup", 9), // wages, both included
        N("retlabor", 9),      // their contribution wage
        C("rem", 40),
    };
    return table("RETLAB", fields).tag("retlabn", "line_no");
}

// This is the header of JOBSITEM, joined to it by tradeno. Both tables name their tag jobsn, so a
// tag name identifies an index only together with its table.
TableDef amountTable()
{
    return table("JOBS", {C("tradeno", 10), C("sitemno", 5), C("kindno", 10)}).tag("jobsn", "tradeno");
}

// What a pay item is worth for one identity kind and job grade.
TableDef amountByGrade()
{
    // Item, identity kind and job grade together pick the amount, but the tags cover just tradeno
    // and line_no. Kindno and jobno are as wide as the keys of KIND and JOBGRADE, which they have
    // to match.
    const Fields fields = {
        C("tradeno", 10),
        C("sitemno", 6),
        C("kindno", 10),
        N("line_no", 5, 1),
        C("jobno", 10),
        N("amount", 14, 4),
        C("remark", 60),
    };
    return table("JOBSITEM", fields).tag("jobsn", "tradeno").tag("jobss", "line_no");
}

std::vector<TableDef> tables()
{
    return {
        payItem(),
        shift(),
        salaryStructure(),
        payItemTerms(),
        taxBand(),
        labourGrade(),
        healthGrade(),
        pensionGrade(),
        amountTable(),
        amountByGrade(),
    };
}

std::vector<ViewDef> views()
{
    // SITEMA_SV and SITEMB_SV are two filtered looks at SITEM, hence over(). Each accepts the
    // ordinary and the full-width form of its sign, so items entered with either are offered. An
    // item with a blank itemtype appears in neither, though SITEM_SV has no such filter.
    return {
        editable("SITEM_V", "sitemno"),
        picker("SITEM_SV", "sitemno"),
        picker("SITEMA_SV", "sitemno").over("SITEM").where("itemtype", Condition::Test::OneOf, {"+", "＋"}),
        picker("SITEMB_SV", "sitemno").over("SITEM").where("itemtype", Condition::Test::OneOf, {"-", "－"}),
        editable("WITEM_V", "worktype").keyedBy("workno worktype"),
        picker("WITEM_SV", "worktype"),
        picker("PAYEX_SV", "tradeno"),
        picker("STERM_SV", "sitemno").only("sitemno itemname"),
        editable("TAX_V", "line_no"),
        editable("LABOR_V", "line_no"),
        editable("HEALTH_V", "line_no"),
        editable("RETLAB_V", "line_no"),
        editable("JOBS_V", "tradeno"),
        picker("JOBS_SV", "tradeno"),
        lines("JOBSITEM_V", "tradeno"),
    };
}

} // namespace

// Hands the catalogue this file's tables together with their views. Some views depend on tables of
// the same list by name, so renaming a table means renaming its views or their over() argument.
Subject paySettings()
{
    return {tables(), views()};
}

} // namespace semox::notation
