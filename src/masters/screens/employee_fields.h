// The fields that the employee card and the certificate register share.
#pragma once

#include "classlib/kit.h"
#include "masters/rules/options.h"

namespace semox::masters {

inline Options installedOptions()
{
    return Options(session().flags());
}

inline Input creationDate()
{
    return date("建檔日期", "datadate").todayWhenEmpty().enabledIf([](Screen&, const Record&) {
        return !installedOptions().stampsCardDate();
    });
}

// Opens a picture viewer on the record, and takes over what was changed there.
Hook viewIn(const QString& viewer);

} // namespace semox::masters
