/*
 * Keeps an employee's certificate lines and reports on them. Saving goes through the loaded
 * document, whose header is the employee's record, while deletion and the report work on LICITEM
 * directly.
 */
#include "masters/rules/certificates.h"

#include "masters/rules/options.h"

namespace semox::masters {

void saveCertificates(Store& store, Document& certificates, const Flags& flags, QDate today)
{
    // The date goes into the header before the save, which stores header and lines together.
    if (Options(flags).stampsCardDate())
        certificates.header().set("datadate", today);
    certificates.lines().removeIf([](const Record& line) { return line.isEmpty("licno"); });
    certificates.save(store);
}

void removeCertificates(Store& store, const QString& salesno)
{
    store.from("LICITEM").equal("salesno", salesno).remove();
}

Report certificateReport(Store& store, const Flags& flags, const CertificateSelection& selection)
{
    // The report covers a single certificate type, so its code is required, while the two ranges
    // only narrow the result.
    if (selection.licno.isEmpty())
        throw Refusal("s請輸入証照代號");
    // The number does two jobs: captionOf takes it as a position counted from 1, so Employee,
    // which is 2, sorts by salesno, and the layout receives it as nOrder. The enum and the list of
    // columns must therefore stay in step.
    const int order = static_cast<int>(selection.order);
    const Options options(flags);
    return {"rpsallic",
            store.from("LICITEM")
                .equal("licno", selection.licno)
                .within("salesno", selection.employees)
                .where("EXISTS (SELECT 1 FROM SALES holder WHERE holder.salesno = t.salesno)")
                .join({"SALES", "salesno", {"deptno", "salesname", "posin", "jobno"}})
                .within("deptno", selection.departments)
                .orderBy({captionOf({"deptno", "salesno", "licno"}, order)})
                .rows(),
            {{"cLicno", selection.licno},
             {"cLicname", store.lookup("LICTYPE", "licno", selection.licno, "licname")},
             {"cBsalesno", selection.employees.from},
             {"cEsalesno", selection.employees.to},
             {"cBdeptno", selection.departments.from},
             {"cEdeptno", selection.departments.to},
             {"nOrder", order},
             {"cDaydec", QString::number(options.dayDecimals())},
             {"cUnino", options.unifiedNumber()}}};
}

} // namespace semox::masters
