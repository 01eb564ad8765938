// The named maintenance operations, which the maintenance screen and the console share.
#pragma once

#include "runtime/session.h"

namespace semox::database {

// Runs one line:
//
//     CHECK or @CHECK    checks the data file for damage
//     #TAX@CHECK         the same for one table
//     #TAX@LOAD          replaces the table's rows with those of upd/TAX.csv, all or nothing
//
// Throws Refusal for any other line and while another workstation is running, and Failure for damage or a
// file that cannot be loaded.
void runOperation(Session& session, const QString& line);

} // namespace semox::database
