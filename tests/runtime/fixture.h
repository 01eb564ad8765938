// What the runtime's tests share: an installation of their own, and other workstations.
#pragma once

#include "database/databases.h"
#include "runtime/session.h"
#include "support/child.h"

namespace semox {

struct InSession : testing::Test {
    void setFlag(FlagPosition where, const QString& value)
    {
        Settings settings = session.settings();
        settings.flags.put(where, value);
        session.useSettings(settings);
    }

    QTemporaryDir folder;
    Session session{folder.path(), catalogue(), QDate(2025, 3, 4)};
};

} // namespace semox
