// The withholding certificates that the earners get. A layout prints one or two at a time, from named values.
#pragma once

#include "platform/report/report.h"
#include "platform/store/store.h"
#include "tax/rules/withholder.h"

namespace semox::tax {

struct CertificateForm {
    const char* caption;
    const char* layout;
    int places; // certificates on a sheet
};

inline constexpr std::array certificateForms{
    CertificateForm{"A4不套表第一聯", "rptaxlt11", 2},
    CertificateForm{"A4不套表第二聯", "rptaxlt21", 2},
    CertificateForm{"A5不套表第二聯", "rptaxlt31", 1},
    CertificateForm{"套表(版面長1397mm*寬2100mm)", "rptaxlt", 1},
};

struct Certificates {
    Values heading; // what they all say alike
    Table earners;  // statement lines with their employees' particulars

    int sheets(const CertificateForm& form) const;
    // From 0. Its rows are those of its own earners.
    Report sheet(const CertificateForm& form, int index) const;
};

// One for each line of a statement. Both throw Refusal when there is none to print.
Certificates statementCertificates(Store& store, const Withholder& withholder, const Record& statement,
                                   const Table& lines, const CodeRange& employees);
// One for each employee, summing all statements of a year and a format.
Certificates yearCertificates(Store& store, const Withholder& withholder, const QString& year,
                              const QString& format, const CodeRange& employees);

} // namespace semox::tax
