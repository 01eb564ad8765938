// Pay sheets, advances, piece work, allowances, premium records and column formats.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

// Both PAYITEMA and PAYITEMB begin with this block, so a change here alters both tables at once.
// Whatever follows price belongs to the caller: the two tables then differ in their fields and in
// the order of those they share, such as remark and amount.
Fields paySheetLine()
{
    return {
        C("tradeno", 10),
        D("tradedate"),
        C("salesno", 10),
        C("sitemno", 6),
        N("tradeqty saleprice", 14, 4),
        C("unit", 2),
        N("price", 9),
    };
}

// One row is a whole pay sheet, tagged by its number and by employee. Its item lines live in
// PAYITEMA and PAYITEMB and lead back to it through tradeno.
TableDef paySheet()
{
    // The numbered patterns stand for ot1h to ot4h, pnote1 to pnote15 and ud1day to ud6day. STERM
    // has marks pnote1mk to pnote15mk and ud1mk to ud6mk, so its counts of 15 and 6 have to stay
    // in step with these.
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("pmonth lmonth1 lmonth2 lmonth3", 8),
        N("paytype", 1),
        C("salesno deptno", 10),
        C("deptname", 20),
        N("awkday bwkday cwkday dwkday ewkday fwkday dayoff", 10, 5),
        N(numbered("ot%1h", 4), 7, 2),
        N("latert earlyt", 4),
        N("sday eday dday hday fday spday maday pday dother1 dother2", 10, 5),
        N("amounta amountb amount tax tamount", 9),
        C("other1 other2", 10),
        M("rem"),
        D("bpdate epdate bwdate ewdate"),
        N(numbered("pnote%1", 15), 14, 4),
        N(numbered("ud%1day", 6), 10, 5),
    };
    return table("PAY", fields).tag("payn", "tradeno").tag("pays", "salesno");
}

// The second tag has the same three fields as payLineKey in views(). Remark is part of that key,
// so two lines for one item on one sheet are told apart by their remarks; with equal remarks they
// share a key.
TableDef addition()
{
    const Fields fields = {
        paySheetLine(),
        N("amounta amount tax tamount", 9),
        C("remark", 40),
        C("rem", 20),
        C("rem1", 40),
        N("btradeqty bsaleprice", 14, 4),
        C("bunit", 2),
        C("pmonth", 8),
    };
    return table("PAYITEMA", fields).tag("payiteman", "tradeno").tag("payitemas", "tradeno sitemno remark");
}

TableDef deduction()
{
    // Amountb here stands where additions have amounta, and PAY carries both names side by side.
    // Code that handles both line tables therefore cannot use one field name for the two.
    const Fields fields = {
        paySheetLine(),
        C("remark", 40),
        N("amountb amount tax tamount", 9),
        C("rem", 20),
        C("pmonth", 8),
    };
    return table("PAYITEMB", fields).tag("payitembn", "tradeno").tag("payitembs", "tradeno sitemno remark");
}

TableDef advanceItem()
{
    const Fields fields = {
        C("bitemno", 4),
        C("bitemname", 20),
    };
    return table("BITEM", fields).tag("bitemn", "bitemno").tag("bitemname", "bitemname");
}

// The header carries two totals, tbwprice and tbkprice, beside the bwprice and bkprice of the
// lines in SABWITEM. They are stored fields, so a changed line leaves them as they were until they
// are written too.
TableDef advance()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        N("tbwprice tbkprice", 9),
        C("remark", 40),
    };
    return table("SALBW", fields).tag("salbwn", "tradeno");
}

// The second tag covers the document, the employee and the item. SABWITEM_V adds remark to these
// three for its key, so one employee can have the same item twice in a document under different
// remarks.
TableDef advanceLine()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("salesno", 10),
        C("bitemno", 4),
        N("bwprice bkprice", 9),
        C("remark", 40),
    };
    return table("SABWITEM", fields).tag("sabwitemn", "tradeno").tag("sabwitems", "tradeno salesno bitemno");
}

TableDef repayment()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        N("tamount", 9),
        C("remark", 40),
        N("givetype", 1),
    };
    return table("SALBK", fields).tag("salbkn", "tradeno");
}

// A line has two numbers: tradeno ties it to its header in SALBK, while bwno leads the second tag,
// so that lines can be found by bwno and employee without knowing the repayment document.
TableDef repaymentLine()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("bwno salesno", 10),
        C("bitemno", 4),
        N("bwprice bkprice saleprice", 9),
        C("remark", 40),
    };
    return table("SABKITEM", fields).tag("sabkitemn", "tradeno").tag("sabkitems", "bwno salesno");
}

TableDef pieceWork()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        N("givetype", 1),
        N("amount ttax tamount", 14, 4),
    };
    return table("QTY", fields).tag("qtyn", "tradeno");
}

TableDef pieceWorkLine()
{
    const Fields fields = {
        C("tradeno", 10),
        D("tradedate"),
        C("salesno qitemno", 10),
        N("tradeqty", 14, 4),
        C("caseno", 10),
        C("remark", 60),
        N("saleprice tax", 14, 4),
        C("fmt", 4),
        C("engeno", 10),
        C("wkgroup", 20),
    };
    return table("QTITEM", fields).tag("qtitemn", "tradeno").tag("qtitems", "tradeno salesno qitemno");
}

// Not the shifts: those are WITEM.
TableDef pieceWorkItem()
{
    // Qitemno must stay as wide as in QTITEM, where the lines refer to a row here by that code;
    // both are 10 now.
    const Fields fields = {
        C("qitemno", 10),
        C("qitemname", 60),
        C("unit", 6),
        N("unitprice", 14, 4),
        C("pri_rule", 30),
    };
    return table("WORKTYPE", fields).tag("worktypen", "qitemno");
}

// The header is dated by datadate, not tradedate as in PAY, SALBW and QTY, and its lines use the
// same name. Repno has the name and width of the key of AUTOFMT.
TableDef allowanceBatch()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        N("givetype", 1),
        C("repno", 4),
        C("remnote", 200),
    };
    return table("WKPAY", fields).tag("wkpayn", "tradeno");
}

// The pattern gives a fixed set of amount1 to amount13, so a fourteenth amount needs a new column.
// The table is tagged by tradeno alone, though WKPITEM_V tells lines apart by employee, item and
// remark as well.
TableDef allowanceLine()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        C("salesno", 10),
        C("sitemno", 6),
        N("payprice", 9),
        N("tax", 14, 4),
        C("remark", 60),
        N("price2", 9),
        C("fmt", 4),
        C("caseno", 10),
        N(numbered("amount%1", 13), 14, 4),
    };
    return table("WKPITEM", fields).tag("wkpitemn", "tradeno");
}

TableDef premiumRecord()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        C("salesno deptno", 10),
        C("pmonth", 8),
        N("hcomcost lcomcost healp labop", 9),
        N("oldmk", 1),
        N("retlabm retlabself laboinsu healinsu", 9),
        N("people2 people1", 4),
    };
    return table("HLT", fields).tag("hltn", "tradeno");
}

// Line_no is part of the tag because one tradeno covers several dependants. The two editable views
// HLTITEM_TV and HLTITEM_TV1 use the same pair as their key, so a line must keep its number while
// it is being edited through them.
TableDef dependantPremium()
{
    const Fields fields = {
        C("tradeno", 10),
        N("line_no", 5, 1),
        C("salesno", 10),
        C("pmonth", 8),
        C("famidno famp", 10),
        C("famname", 20),
        N("famcost", 9),
        C("hltnote", 60),
    };
    return table("HLTITEM", fields).tag("hltitemn", "tradeno line_no");
}

// Each format is one wide row with three parallel sets, col1, frule1 and stype1 up to col23,
// frule23 and stype23. Changing the number of columns means changing 23 in all three patterns.
TableDef columnFormat()
{
    const Fields fields = {
        C("repno", 4),
        C("repname", 40),
        N("repfmt", 1),
        C(numbered("col%1", 23), 12),
        C(numbered("frule%1", 23), 200),
        N(numbered("stype%1", 23), 1),
        C("remnote", 200),
        N("repkind", 1),
        C("fincol", 200),
    };
    return table("AUTOFMT", fields).tag("autofmtn", "repno");
}

// The functions above are local to this file, so a new table joins the database only once it is
// listed here.
std::vector<TableDef> tables()
{
    return {
        paySheet(),
        addition(),
        deduction(),
        advanceItem(),
        advance(),
        advanceLine(),
        repayment(),
        repaymentLine(),
        pieceWork(),
        pieceWorkLine(),
        pieceWorkItem(),
        allowanceBatch(),
        allowanceLine(),
        premiumRecord(),
        dependantPremium(),
        columnFormat(),
    };
}

std::vector<ViewDef> views()
{
    // Six views share this key, three for additions and three for deductions. Keeping it in one
    // place stops them from drifting apart; it should also match the second tag of PAYITEMA and
    // PAYITEMB.
    const QString payLineKey = "tradeno sitemno remark";
    // Each view name is the name of a table in tables() plus a suffix, and none of these entries
    // calls over(). A view whose name does not begin with its table's needs that call, as
    // SITEMA_SV has in the pay settings.
    return {
        editable("PAY_V", "tradeno").withEmployeeName().orderedBy("tradeno salesno"),
        picker("PAY_SV", "tradeno").withEmployeeName().orderedBy("tradeno salesno"),
        editable("PAY_TV", "tradeno"),
        editable("PAY_TV1", "tradeno"),
        lines("PAYITEMA_V", "tradeno", "sitemno").keyedBy(payLineKey),
        editable("PAYITEMA_TV", payLineKey).orderedBy("tradeno sitemno"),
        editable("PAYITEMA_TV1", payLineKey).orderedBy("tradeno sitemno"),
        lines("PAYITEMB_V", "tradeno", "sitemno").keyedBy(payLineKey),
        editable("PAYITEMB_TV", payLineKey).orderedBy("tradeno sitemno"),
        editable("PAYITEMB_TV1", payLineKey).orderedBy("tradeno sitemno"),
        editable("BITEM_V", "bitemno"),
        picker("BITEM_SV", "bitemno"),
        editable("SALBW_V", "tradeno"),
        lines("SABWITEM_V", "tradeno", "salesno bitemno").keyedBy("tradeno salesno bitemno remark"),
        picker("SABWITEM_SV", "tradeno").withEmployeeName(),
        editable("SALBK_V", "tradeno"),
        lines("SABKITEM_V", "tradeno", "salesno").keyedBy("tradeno bwno salesno remark"),
        picker("SABKITEM_SV", "tradeno").withEmployeeName(),
        editable("QTY_V", "tradeno"),
        lines("QTITEM_V", "tradeno", "salesno qitemno").keyedBy("tradeno salesno qitemno remark engeno"),
        picker("QTITEM_SV", "tradeno").orderedBy("tradeno salesno qitemno"),
        editable("WORKTYPE_V", "qitemno"),
        picker("WORKTYPE_SV", "qitemno"),
        editable("WKPAY_V", "tradeno"),
        picker("WKPAY_SV", "tradeno"),
        lines("WKPITEM_V", "tradeno", "salesno sitemno").keyedBy("tradeno salesno sitemno remark"),
        picker("WKPITEM_SV", "tradeno").withEmployeeName().orderedBy("tradeno salesno"),
        editable("HLT_V", "tradeno"),
        picker("HLT_SV", "tradeno").withEmployeeName(),
        editable("HLT_TV", "tradeno").neverWriting("tradeno"),
        editable("HLT_TV1", "tradeno"),
        lines("HLTITEM_V", "tradeno"),
        editable("HLTITEM_TV", "tradeno line_no"),
        editable("HLTITEM_TV1", "tradeno line_no"),
        picker("AUTOFMT_SV", "repno"),
    };
}

} // namespace

// Puts the two lists together afresh on each call. The helpers sit in an unnamed namespace, which
// lets the other subjects have their own tables() and views() without a clash at link time.
Subject payRuns()
{
    return {tables(), views()};
}

} // namespace semox::notation
