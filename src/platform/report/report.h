// What a rule hands to the report writer. It needs no window, so rules are tested on it directly.
#pragma once

#include "platform/values/table.h"

namespace semox {

struct Report {
    QString layout; // its name in the rpt folder, such as "rpcash"
    Table rows;
    Values values; // printed by name beside the rows: the period, a total in words, ...
};

} // namespace semox
