// The kinds of file that a report can be converted into.
#pragma once

#include "platform/report/pages.h"

namespace semox {

struct Conversion {
    QString code;      // cTarget: "XLS"
    QString extension; // the true one: "XLSX"
    QString format;    // its entry in the conversion dialog's list
    QString button;
    QString tip;
    QString hint;
    // Throws Failure and leaves no partial file. For pictures the path is the main name of their files.
    void (*write)(const report::Pages& pages, const QString& path);
};

// In the order of the toolbar.
const std::vector<Conversion>& conversions();

} // namespace semox
