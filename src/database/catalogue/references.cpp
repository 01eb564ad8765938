// The organisation, the code lists, the address tree and the counters of SA.

#include "database/catalogue/subjects.h"

namespace semox::notation {
namespace {

TableDef department()
{
    const Fields fields = {
        C("deptno", 10),
        C("deptname", 20),
        N("deptleve", 2), // greater further down the organisation
        C("charger", 20), // its head
        C("remark", 30),
        N("wkhrs", 5, 2),
    };
    return table("DEPT", fields).tag("deptn", "deptno");
}

// Its code and level are those of the department at its head.
TableDef organisation()
{
    const Fields fields = {
        C("orgno", 10),
        C("orgname", 20),
        D("datadate"),
        N("deptleve", 2),
    };
    return table("DEPTORG", fields).tag("deptorgn", "orgno");
}

TableDef organisationMember()
{
    const Fields fields = {
        C("orgno", 10),
        D("datadate"),
        N("line_no", 5, 1),
        C("deptno", 10),
        C("remark", 30),
    };
    return table("DORGITEM", fields).tag("dorgitemn", "deptno");
}

TableDef jobGrade()
{
    const Fields fields = {
        C("jobno", 10),
        C("jobgrade", 20),
        N("jobgrate", 10, 4),
    };
    return table("JOBGRADE", fields).tag("jobgdn", "jobno");
}

// cashday is the days that a cheque takes to clear.
TableDef bank()
{
    const Fields fields = {
        C("bankno", 8),
        C("bankname", 20),
        N("cashday", 3),
        C("address", 50),
        C("tel", 20),
    };
    return table("BANK", fields).tag("bankn", "bankno");
}

TableDef identityKind()
{
    return table("KIND", {N("line_no", 5, 1), C("kindno", 10), C("kindname", 40)}).tag("kindn", "kindno");
}

TableDef certificateType()
{
    const Fields fields = {
        N("line_no", 5, 1),
        C("licno", 10),
        C("licname licnote licrem", 40),
    };
    return table("LICTYPE", fields).tag("lictypen", "licno");
}

// Three levels: county or city, township or district, road.
TableDef place()
{
    const Fields fields = {
        C("serno", 5),
        C("fatherno", 5), // the parent's serno; blank at the top
        C("name", 16),
        C("areano", 3), // postal area
        C("type", 4),   // level code
    };
    return table("ADDR", fields).index("fatherno");
}

TableDef phrase()
{
    return table("PHRASE", {C("phraseno", 5), C("phrasename", 40)});
}

// One row: the last number issued for each kind of document.
TableDef lastNumbers()
{
    const Fields fields = {
        C("payseqno wkpayseqno wkdayseqno salmvseqno paymvseqno leftseqno sabwseqno", 10),
        C("sabkseqno payexseqno qtyseqno intvseqno taxseqno chkseqno twkseqno", 10),
        C("trpnseqno hltseqno trckseqno riskinseqno jobsseqno", 10),
    };
    return table("SEQNO", fields);
}

TableDef signatureBlock()
{
    return table("SASIG", {C("signo", 2), C(numbered("line_%1", 8), 250)}).tag("sign", "signo");
}

std::vector<TableDef> tables()
{
    return {
        department(),
        organisation(),
        organisationMember(),
        jobGrade(),
        bank(),
        identityKind(),
        certificateType(),
        place(),
        phrase(),
        lastNumbers(),
        signatureBlock(),
    };
}

std::vector<ViewDef> views()
{
    return {
        editable("DEPT_V", "deptno"),
        picker("DEPT_SV", "deptno"),
        editable("DEPTORG_V", "orgno"),
        picker("DEPTORG_SV", "orgno"),
        lines("DORGITEM_V", "orgno").joining("DEPT", "deptno", "deptname deptleve"),
        editable("JOBGRADE_V", "jobno"),
        picker("JOBGRADE_SV", "jobno"),
        editable("BANK_V", "bankno"),
        editable("KIND_V", "kindno"),
        picker("KIND_SV", "kindno").only("kindno kindname"),
        editable("LICTYPE_V", "licno").orderedBy("line_no licno"),
        picker("LICTYPE_SV", "licno"),
        picker("ADDR_SV", "serno"),
        editable("PHRASE_V", "phrasename").orderedBy("phraseno"),
        ViewNote("PHRASE_SV", false).orderedBy("phraseno"),
        picker("SASIG_SV", "signo").only("signo line_1"),
    };
}

} // namespace

Subject references()
{
    return {tables(), views()};
}

} // namespace semox::notation
