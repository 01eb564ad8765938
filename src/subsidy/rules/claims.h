// Compares the claims of an application with those stored in the others under the same item. A child
// claimed twice in one half-year is suspect; so is an elder relative never claimed before, whose papers the
// committee has yet to see. The results are coded messages that only inform.
#pragma once

#include "platform/store/document.h"
#include "subsidy/rules/application_kind.h"

namespace semox::subsidy {

// About one line, as it is typed.
std::optional<QString> claimWarning(Store& store, const Document& application, ApplicationKind kind,
                                    const Record& line);

// About all the lines, in one message.
std::optional<QString> claimListWarning(Store& store, const Document& application, ApplicationKind kind);

} // namespace semox::subsidy
