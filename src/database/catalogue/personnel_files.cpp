// Applicants, appraisals, training, job groups and group insurance.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

// Field list for NCHK and WCHK, which tables() builds directly from it, so the two sections cannot
// differ in layout. The letters f, s and a in fscore, sscore and ascore return in the header's
// nchktotf, nchktots and nchktota.
Fields scoredLine()
{
    return {
        N("line_no", 5, 1),
        C("tradeno salesno", 10),
        D("datadate"),
        C("chktext", 50),
        N("fscore sscore ascore", 6, 1),
    };
}

// Field list for SCHK and ACHK, where a line names an item by chkitemno and has a quantity and
// unit instead of three scores. Chkitemno has the width of the code in CHKITEM, and the two must
// stay equal.
Fields countedLine()
{
    return {
        N("line_no", 5, 1),
        C("tradeno salesno", 10),
        D("datadate"),
        C("mp", 1),
        C("chkitemno", 10),
        N("bscore bqty", 4),
        C("bunit", 4),
        N("totscore", 4),
        C("rem", 50),
    };
}

// A field named as in SALES means what it does there.
TableDef applicant()
{
    // The row stores the department's code alone; INTVIEW_V fetches deptname from DEPT through
    // deptno. The other four applicant tables, INTCOM, INTRAN, INTFAM and INTDOC, hang on this row
    // by tradeno.
    const Fields fields = {
        C("tradeno", 10),
        D("datadate intervdate"),
        C("salesname", 20),
        G("gphoto"),
        N("sex", 1),
        C("deptno", 10),
        C("posin", 20),
        C("idno", 10),
        C("add1 add2", 60),
        C("tel fax mobtel bbcall", 20),
        C("email", 40),
        N("usetype", 1),
        D("usedate birthdate"),
        N("tallh wegt", 5, 2),
        N("bloodtype", 1),
        L("marr"),
        C("bornl", 20),
        C("cur1 cur2", 40),
        C("paspotno1 paspotno2 r1 r2", 20),
        N("atype", 1),
        D("adate"),
        C("akind", 10),
        C("attention", 20),
        C("relatn", 10),
        C("tel_att", 20),
        L("drvidbic drvidcar"),
        C("otherdrvid", 20),
        L("langche langtai langhawa langeng langjap"),
        C("langoth", 10),
        C("spec1 spec2 spec3 hobby1 hobby2 hobby3", 20),
        C("edu", 10),
        C("schoolname", 30),
        N("hpaytype", 1),
        N("hpay", 9),
        N("lpaytype", 1),
        N("lowpay", 9),
        D("workdate"),
        C("wkdur", 10),
        C("oask1 oask2 oask3", 60),
        M("remark"),
        C("photopath", 30),
    };
    return table("INTVIEW", fields).tag("intviewn", "tradeno");
}

// Holds one earlier job per row, so an applicant may have several or none. The tag is on tradeno
// alone: it brings an applicant's rows together but does not put them in order of line_no.
TableDef applicantEmployment()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        N("line_no", 4),
        C("befcom", 40),
        D("befstart befend"),
        C("befdept befposin", 20),
        N("befpay", 9),
        C("befrem", 40),
    };
    return table("INTCOM", fields).tag("intcomn", "tradeno");
}

TableDef applicantCourse()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        N("line_no", 4),
        C("tkind", 20),
        D("tbegdate tenddate"),
        C("trem", 60),
    };
    return table("INTRAN", fields).tag("intrann", "tradeno");
}

// The tag is called intfam, like the table, without the final n that the tags of the other
// applicant tables have. Code that selects it by name must use this spelling.
TableDef applicantFamily()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        N("line_no", 4),
        C("famp", 10),
        C("famname", 20),
        C("famlive", 4),
        D("fambdate"),
        C("famposn", 10),
        C("famcom", 40),
    };
    return table("INTFAM", fields).tag("intfam", "tradeno");
}

// Line_no is 10 wide here against 4 in the other lists of an applicant, so a number taken from
// this table may not fit theirs.
TableDef applicantAttachment()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        N("line_no", 10),
        C("dockind", 20),
        C("docrem", 40),
        C("docpath", 60),
    };
    return table("INTDOC", fields).tag("intdocn", "tradeno");
}

// With the totals of its sections n, w, s and a, whose lines are NCHK, WCHK, SCHK and ACHK.
TableDef appraisal()
{
    // Take care with sscore and ascore: here they are the scores of sections s and a, next to
    // nscore and wscore, while in the lines of NCHK and WCHK the same names belong to the set
    // fscore, sscore and ascore. Copying fields by name between header and lines would mix the two
    // meanings.
    const Fields fields = {
        C("tradeno salesno", 10),
        C("fman sman", 20),
        D("datadate"),
        C("yearno", 6),
        D("fdate sdate"),
        N("chkscore", 6, 1),
        C("chkgrade", 10),
        N("nchktotf nchktots nchktota ntotamo", 6, 1),
        N("nurate ndrate", 4),
        N("nscore", 6, 1),
        N("wchktotf wchktots wchktota wtotamo", 6, 1),
        N("wurate wdrate", 4),
        N("wscore", 6, 1),
        N("saddscore smisscore", 4),
        N("stotamo", 6, 1),
        N("surate sdrate", 4),
        N("sscore", 6, 1),
        N("aaddscore amisscore", 4),
        N("atotamo", 6, 1),
        N("aurate adrate", 4),
        N("ascore", 6, 1),
    };
    return table("CHECKER", fields).tag("checkern", "tradeno");
}

// These lines have text but no score, so nothing in them can add to the header's totals. As with
// the four section tables, the tag is on line_no, while RCHK_V goes by tradeno.
TableDef appraisalText()
{
    const Fields fields = {
        N("line_no", 5, 1),
        C("chktext", 50),
        C("tradeno salesno", 10),
        D("datadate"),
    };
    return table("RCHK", fields).tag("rchkn", "line_no");
}

// An item has both a line number and a code. CHKITEM_V works by line_no and CHKITEM_SV by
// chkitemno, the field that the lines of SCHK and ACHK store and the one that is tagged.
TableDef appraisalItem()
{
    const Fields fields = {
        N("line_no", 5, 1),
        C("chkitemno", 10),
        C("chkname", 30),
    };
    return table("CHKITEM", fields).tag("chkitemn", "chkitemno");
}

// Courses store trkdno alone, and TRPLAN_V brings in trkdname by a join. A kind renamed here
// therefore shows its new name on existing courses, whereas a changed trkdno would cut them off.
TableDef trainingKind()
{
    return table("TRKD", {C("trkdno", 10), C("trkdname", 20)}).tag("trkdn", "trkdno");
}

// Plandate and planedate are stored again in each row of TRPLANS, so moving a course means writing
// the participants' rows as well. The hours are there too, under the name planhrsi.
TableDef course()
{
    const Fields fields = {
        C("trplano", 10),
        C("planyear", 4),
        D("datadate"),
        C("planame", 30),
        C("planote", 40),
        C("trkdno", 10),
        N("trchage", 9),
        C("trplace", 20),
        D("plandate"),
        C("plantime", 15),
        N("planhrs", 7, 2),
        C("focusman", 20),
        N("plantype", 1),
        M("plamemo rem1 rem2 clasrep"),
        D("planedate"),
    };
    return table("TRPLAN", fields).tag("trplann", "trplano");
}

// The first tag gathers the participants of a course; the second goes straight to one employee in
// it, which also serves to see whether that employee is already on the list.
TableDef participant()
{
    const Fields fields = {
        C("trplano", 10),
        D("plandate"),
        N("line_no", 5, 1),
        C("salesno deptno", 10),
        C("posin", 20),
        L("ltmark outmark"),
        C("trgrade", 10),
        C("trem", 60),
        M("trem1"),
        N("planhrsi", 7, 2),
        D("planedate"),
    };
    return table("TRPLANS", fields).tag("trplansn", "trplano").tag("trplansp", "trplano salesno");
}

// Tradeno is 14 wide here, not 10 as in the other documents of this subject, and TRCKITEM has to
// keep the same width or its lines would lose their header. Planame and salesname are copies, so
// later changes to the course or the employee do not reach them.
TableDef evaluation()
{
    const Fields fields = {
        C("tradeno", 14),
        D("datadate"),
        C("trplano", 10),
        C("planame", 30),
        C("deptno salesno", 10),
        C("salesname", 20),
        M("hrem rem"),
    };
    return table("TRCK", fields).tag("trckn", "tradeno");
}

// Kind and content are stored as names, trckname and trciname, with the widths 40 and 60 that they
// have in TRCKKIND and TRCKCONT. A line therefore keeps the wording it was saved with when the
// lists change.
TableDef evaluationLine()
{
    const Fields fields = {
        C("tradeno", 14),
        C("trplano deptno salesno", 10),
        N("line_no", 5, 1),
        C("trckname", 40),
        C("trciname", 60),
        N("ckgrade", 4),
        M("trnote"),
        C("trrem", 40),
    };
    return table("TRCKITEM", fields).tag("trckitemn", "tradeno");
}

// A kind has no code: its name is what TRCKCONT refers to. Renaming one here means changing
// trckname there too, or its contents stay under the old name.
TableDef evaluationKind()
{
    const Fields fields = {
        N("line_no", 5, 1),
        C("trckname", 40),
    };
    return table("TRCKKIND", fields).tag("line_non", "line_no").tag("trcknamen", "trckname");
}

// The three tags follow the ways a content is reached: by position, by its own name, and by its
// kind. TRCKCONT_CV goes by trckname to list what belongs to one kind, while TRCKCONT_SV goes by
// trciname.
TableDef evaluationContent()
{
    const Fields fields = {
        N("line_no", 5, 1),
        C("trciname", 60),
        C("trckname", 40),
    };
    return table("TRCKCONT", fields)
        .tag("line_non", "line_no")
        .tag("trcinamen", "trciname")
        .tag("trcknamen", "trckname");
}

TableDef jobGroup()
{
    const Fields fields = {
        C("jbgpno", 10),
        D("datadate"),
        C("jbgpname", 60),
        C("caseno", 10),
        C("casename", 40),
        D("bokdate eokdate"),
        M("rem"),
    };
    return table("JOBGP", fields).tag("jbgpn", "jbgpno");
}

// Members have their own bokdate and eokdate, so someone can join late or leave early without
// touching the group's dates in JOBGP. Caseno is repeated from the header and has to be kept equal
// to it.
TableDef jobGroupMember()
{
    const Fields fields = {
        C("jbgpno caseno", 10),
        N("line_no", 5, 1),
        C("salesno deptno", 10),
        C("mainjob jobnote", 60),
        D("bokdate eokdate"),
    };
    return table("JOBGITEM", fields).tag("jbgpn", "jbgpno");
}

TableDef enrolment()
{
    const Fields fields = {
        C("tradeno", 10),
        C("ridno hidno", 20),
        C("idno", 10),
        D("datadate"),
        C("hcontrol", 20),
    };
    return table("RISKIN", fields).tag("riskinn", "tradeno");
}

// A row has room for an employee's number and for a family member's name, relationship and
// identity number, so one document can list both. The tag is riitem, again without a final n.
TableDef enrolledPerson()
{
    const Fields fields = {
        C("tradeno", 10),
        N("line_no", 5, 1),
        N("schk hchk", 1),
        C("salesno", 10),
        C("famname", 20),
        C("famp famidno", 10),
        D("fambdate"),
        C("rinwhy", 20),
        D("ridate insubdate"),
        C("famdisno", 10),
        N("ramount", 10),
    };
    return table("RIITEM", fields).tag("riitem", "tradeno");
}

TableDef withdrawal()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        C("ridno hidno", 20),
        C("idno", 10),
        C("hcontrol", 20),
    };
    return table("RISKOUT", fields).tag("riskoutn", "tradeno");
}

// Tradeno is the number of the withdrawal, not of the enrolment, and no other field names the
// enrolment. Matching a row to RIITEM therefore has to go by person, through salesno and famidno.
TableDef withdrawnPerson()
{
    const Fields fields = {
        C("tradeno", 10),
        D("datadate"),
        N("line_no", 5, 1),
        N("schk hchk", 1),
        C("salesno", 10),
        C("famname", 20),
        C("famidno", 10),
        C("rowhy", 20),
        N("rmark omark", 1),
        D("rodate"),
    };
    return table("ROITEM", fields).tag("roitemn", "tradeno");
}

std::vector<TableDef> tables()
{
    // The four section tables have no function of their own and are built in place from the two
    // shared field lists. Their tags are on line_no, although their views go by tradeno.
    return {
        applicant(),
        applicantEmployment(),
        applicantCourse(),
        applicantFamily(),
        applicantAttachment(),
        appraisal(),
        table("NCHK", {scoredLine()}).tag("nchkn", "line_no"),
        table("WCHK", {scoredLine()}).tag("wchkn", "line_no"),
        table("SCHK", {countedLine()}).tag("schkn", "line_no"),
        table("ACHK", {countedLine()}).tag("achkn", "line_no"),
        appraisalText(),
        appraisalItem(),
        trainingKind(),
        course(),
        participant(),
        evaluation(),
        evaluationLine(),
        evaluationKind(),
        evaluationContent(),
        jobGroup(),
        jobGroupMember(),
        enrolment(),
        enrolledPerson(),
        withdrawal(),
        withdrawnPerson(),
    };
}

std::vector<ViewDef> views()
{
    // CHECKER_SV matches by the start of tradeno: entering A1 finds A1 and A12 but not BA1.
    // TRCKKIND_SV and TRCKCONT_SV look up by name yet sort by line_no, so the lists appear in the
    // order given by their numbers and not alphabetically.
    return {
        editable("INTVIEW_V", "tradeno").joining("DEPT", "deptno", "deptname"),
        picker("INTVIEW_SV", "tradeno"),
        lines("INTCOM_V", "tradeno").orderedBy("tradeno"),
        lines("INTFAM_V", "tradeno").orderedBy("tradeno"),
        lines("INTRAN_V", "tradeno").orderedBy("tradeno"),
        lines("INTDOC_V", "tradeno"),
        editable("CHECKER_V", "tradeno").withEmployeeName(),
        picker("CHECKER_SV", "tradeno", Condition::Test::StartsWith).withEmployeeName(),
        lines("NCHK_V", "tradeno"),
        lines("WCHK_V", "tradeno"),
        lines("SCHK_V", "tradeno"),
        lines("ACHK_V", "tradeno"),
        lines("RCHK_V", "tradeno"),
        editable("CHKITEM_V", "line_no"),
        picker("CHKITEM_SV", "chkitemno"),
        editable("TRKD_V", "trkdno"),
        picker("TRKD_SV", "trkdno"),
        editable("TRPLAN_V", "trplano").joining("TRKD", "trkdno", "trkdname"),
        picker("TRPLAN_SV", "trplano"),
        lines("TRPLANS_V", "trplano"),
        editable("TRCK_V", "tradeno"),
        picker("TRCK_SV", "tradeno"),
        lines("TRCKITEM_V", "tradeno"),
        editable("TRCKKIND_V", "line_no"),
        picker("TRCKKIND_SV", "trckname").orderedBy("line_no"),
        editable("TRCKCONT_V", "trciname").orderedBy("line_no"),
        picker("TRCKCONT_SV", "trciname").orderedBy("line_no"),
        picker("TRCKCONT_CV", "trckname"),
        editable("JOBGP_V", "jbgpno"),
        picker("JOBGP_SV", "jbgpno"),
        lines("JOBGITEM_V", "jbgpno"),
        editable("RISKIN_V", "tradeno"),
        picker("RISKIN_SV", "tradeno"),
        lines("RIITEM_V", "tradeno"),
        editable("RISKOUT_V", "tradeno"),
        picker("RISKOUT_SV", "tradeno"),
        lines("ROITEM_V", "tradeno"),
    };
}

} // namespace

// The views lean on a table from outside this subject: INTVIEW_V joins DEPT, which the references
// define. The catalogue therefore needs that subject too, with deptno and deptname under these
// names.
Subject personnelFiles()
{
    return {tables(), views()};
}

} // namespace semox::notation
