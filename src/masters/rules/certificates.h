// The certificates that employees hold, and their list.
#pragma once

#include "platform/report/report.h"
#include "platform/store/document.h"
#include "runtime/flags.h"

namespace semox::masters {

// Its header is the employee's own record.
inline const DocumentShape certificatesShape{"SALES_V", "salesno", {"LICITEM_V"}};

void saveCertificates(Store& store, Document& certificates, const Flags& flags, QDate today);
// The employee stays.
void removeCertificates(Store& store, const QString& salesno);

struct CertificateSelection {
    enum class Order { Department = 1, Employee, Type };

    QString licno;
    CodeRange employees;
    CodeRange departments;
    Order order = Order::Department;
};

Report certificateReport(Store& store, const Flags& flags, const CertificateSelection& selection);

} // namespace semox::masters
