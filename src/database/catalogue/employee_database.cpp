// The employee database SA: its subjects, brought into the order of creation.

#include "database/catalogue/subjects.h"
#include "database/databases.h"

namespace semox {
namespace {

// The literals join into one string, so each line but the last must end in a blank. Without it
// SEQNO and PHRASE would become one unknown name, and both tables would move to the end.
constexpr auto tableOrder =
    "SALES SAITEM BANK BITEM ADDR TAX LABOR HEALTH WKDITEM STERM WKPAY WKPITEM PAY PAYITEMA PAYITEMB SEQNO "
    "PHRASE SALESMV PAYMV SALEFT SABKITEM PAYEX WORKTYPE QTY QTITEM INTVIEW INTCOM INTRAN INTFAM WKDAY "
    "SALBW SALBK TAXLT TAXITEM HOLIDAY SACOM SAFAM SATRAN CHECKER NCHK WCHK SCHK ACHK RCHK CHKITEM HOLITEM "
    "TAXWK JOBGRADE TYM TRKD TRPLAN TRPLANS DEPT DEPTORG DORGITEM HLT HLTITEM WITEM AUTOFMT SABWITEM SITEM "
    "SADOC INTDOC TRCK TRCKITEM TRCKKIND TRCKCONT JOBGP JOBGITEM SASIG KIND LICTYPE LICITEM RISKIN RIITEM "
    "RISKOUT ROITEM JOBS JOBSITEM RETLAB";

// Names are matched exactly, case included, against those given in the subjects' views().
constexpr auto viewOrder =
    "SAITEM_V DEPT_V BITEM_V BANK_V SITEM_V WITEM_V ADDR_SV SALES_SV HEALTH_V TAX_V LABOR_V STERM_SV "
    "WKDAY_V WKDITEM_V WKDAY_SV WKPAY_V WKPITEM_V WKPITEM_SV SITEM_SV PAY_V PAYITEMA_V PAYITEMB_V PAY_SV "
    "DEPT_SV PHRASE_V PHRASE_SV SALES_V SALESMV_SV SALEFT_SV SALBW_V SABWITEM_V SABWITEM_SV BITEM_SV "
    "SALBK_V SABKITEM_V SABKITEM_SV SITEMA_SV SITEMB_SV PAYEX_SV QTY_V QTITEM_V WORKTYPE_V WORKTYPE_SV "
    "QTITEM_SV PAYITEMA_TV PAYITEMB_TV PAYITEMA_TV1 PAYITEMB_TV1 PAY_TV PAY_TV1 INTVIEW_V INTCOM_V INTFAM_V "
    "INTRAN_V INTVIEW_SV TAXLT_V TAXITEM_V TAXLT_SV HOLIDAY_V SACOM_V SAFAM_V SATRAN_V CHECKER_V NCHK_V "
    "WCHK_V SCHK_V CHKITEM_V CHKITEM_SV ACHK_V RCHK_V CHECKER_SV HOLITEM_V HOLIDAY_SV TAXWK_V TAXWK_SV "
    "WKPAY_SV JOBGRADE_V TYM_V TRKD_V TRPLAN_V TRPLAN_SV DEPTORG_V DEPTORG_SV DORGITEM_V HLT_V HLT_SV "
    "HLTITEM_V HLT_TV HLTITEM_TV WITEM_SV HLT_TV1 HLTITEM_TV1 JOBGRADE_SV AUTOFMT_SV INTDOC_V SADOC_V "
    "TRKD_SV TRPLANS_V TRCK_V TRCKITEM_V TRCK_SV TRCKKIND_V TRCKCONT_V TRCKCONT_SV JOBGP_V JOBGP_SV "
    "JOBGITEM_V SASIG_SV RISKIN_V RIITEM_V RISKIN_SV LICTYPE_V LICITEM_V LICTYPE_SV RISKOUT_SV RISKOUT_V "
    "ROITEM_V KIND_V KIND_SV JOBS_V JOBS_SV JOBSITEM_V PAYMV_SV TRCKCONT_CV RETLAB_V TRCKKIND_SV";

// Whatever the order does not name comes last.
template <typename Definition>
void arrange(std::vector<Definition>& definitions, const QStringList& order)
{
    // The size before an insertion is the next free place: SALES gets 0, SAITEM 1, BANK 2. A name
    // may stand only once in the order, since a repeat would take a later place and share it with
    // the name after it.
    QHash<QString, qsizetype> places;
    for (const QString& name : order)
        places.insert(name, places.size());
    // Unlisted names all get order.size(), which is past every listed place. The sort is stable,
    // so they keep the order in which the subjects supplied them.
    std::ranges::stable_sort(definitions, {},
                             [&](const Definition& one) { return places.value(one.name, order.size()); });
}

} // namespace

DatabaseDef indexsa()
{
    using namespace notation;
    DatabaseDef database{"SA", {}, {}};
    for (const auto describe : {employees, references, paySettings, changeDocuments, withholding,
                                personnelFiles, payRuns, attendance}) {
        Subject subject = describe();
        std::ranges::move(subject.tables, std::back_inserter(database.tables));
        std::ranges::move(subject.views, std::back_inserter(database.views));
    }
    // Sorting has to wait until all subjects are gathered, because the order runs across them:
    // WKDITEM, from attendance, stands among the first tables, far ahead of most others from its
    // subject.
    arrange(database.tables, words(tableOrder));
    arrange(database.views, words(viewOrder));
    return database;
}

} // namespace semox
