// Attendance documents, the holiday calendar and the leave due by seniority.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

// A field in t is the total of the like-named one of its days.
TableDef attendanceSheet()
{
    // A run gives all its names the same width and decimals, and numbered() writes out the series:
    // tot%1h with 4 becomes tot1h to tot4h, the totals of ot1h to ot4h in WKDITEM. Lengthening a
    // series there calls for the same change here.
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        C("salesno deptno", 10),
        C("deptname", 20),
        N("twkday tdyoff", 10, 5),
        N(numbered("tot%1h", 4), 7, 2),
        N("tlatert tearlyt", 4),
        N("tsday teday tdday thday tfday tspday tmaday tpday tdother1 tdother2", 10, 5),
        N(numbered("tpnote%1", 20), 14, 4),
        N(numbered("tud%1day", 6), 10, 5),
    };
    return table("WKDAY", fields).tag("wkdayn", "tradeno").tag("wkdays", "salesno");
}

// The employee card sums these by tradedate into the like-named totals of SALES.
TableDef attendanceDay()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        C("salesno", 10),
        D("tradedate"),
        N("workday dayoff", 10, 5),
        C("worktype", 10),
        N(numbered("ot%1h", 4), 7, 2),
        N("latert earlyt", 4),
        N("sday dday hday fday spday maday pday dother1 dother2 eday", 10, 5),
        C("remark", 40),
        N(numbered("pnote%1", 20), 14, 4),
        N(numbered("ud%1day", 6), 10, 5),
    };
    // The second tag takes salesno before tradedate, which keeps one employee's days together and
    // in date order.
    return table("WKDITEM", fields).tag("wkditemn", "tradeno").tag("wkditemsd", "salesno tradedate");
}

TableDef calendarMonth()
{
    const Fields fields = {
        C("hmonth", 6),
        N("monthday hwkday hold", 2),
        C("holdrem", 40),
    };
    return table("HOLIDAY", fields).tag("holidayn", "hmonth");
}

TableDef holiday()
{
    const Fields fields = {
        C("hmonth", 6),
        N("line_no", 5, 1),
        D("holdate"),
        C("holdnote holdrem", 40),
    };
    return table("HOLITEM", fields).tag("holitemn", "hmonth");
}

TableDef leaveBySeniority()
{
    const Fields fields = {
        N("line_no", 4),
        C("ymno", 4),
        C("gettym", 10),
        N("spday", 10, 5),
        C("remark", 40),
        N("tyear tmonth", 2),
    };
    return table("TYM", fields).tag("tymn", "ymno");
}

std::vector<TableDef> tables()
{
    return {attendanceSheet(), attendanceDay(), calendarMonth(), holiday(), leaveBySeniority()};
}

std::vector<ViewDef> views()
{
    // Later calls override the presets. WKDAY_V is still keyed by tradeno alone though sorted by
    // tradeno and salesno; WKDITEM_V keeps the order tradeno, tradedate from lines() but takes
    // salesno into its key as well.
    return {
        editable("WKDAY_V", "tradeno").withEmployeeName().orderedBy("tradeno salesno"),
        picker("WKDAY_SV", "tradeno").withEmployeeName(),
        lines("WKDITEM_V", "tradeno", "tradedate").keyedBy("tradeno salesno tradedate"),
        editable("HOLIDAY_V", "hmonth"),
        picker("HOLIDAY_SV", "hmonth"),
        lines("HOLITEM_V", "hmonth"),
        editable("TYM_V", "line_no ymno"),
    };
}

} // namespace

// The order of these lists does not settle the order of creation: indexsa() sorts them afterwards,
// and puts WKDITEM well before WKDAY.
Subject attendance()
{
    return {tables(), views()};
}

} // namespace semox::notation
