// Two users for whoever switches the sample's login on. Both have the empty password.

#include "shell/rules/users.h"
#include "sample/office.h"

namespace semox::sample {

void writeUsers(Office& office)
{
    // Hashing anew would give every sample another salt.
    const char* const emptyPassword =
        "$argon2id$v=19$m=65536,t=2,p=1$9QGtj0azcmAG2UTdWjg8uA$ODUbR2H/NfOIXBWP6L4TQJeNNOuwQn6rWIC3Z5rFjyE";
    office.fill("USERMARK", {"logno", "logname", "logid", "rem"},
                {{"ADMIN", "系統管理員", emptyPassword, "可使用全部功能"},
                 {"CLERK", "福委會幹事", emptyPassword, "不可使用系統維護"}});

    constexpr int maintenancePad = 9;
    for (const QString logno : {"ADMIN", "CLERK"}) {
        Table rights(office.store.catalogue().schema("USERITEM"));
        shell::seedRights(rights);
        for (Record& row : rights) {
            const bool allowed = logno == "ADMIN" || row.integer("menucol") != maintenancePad;
            shell::followUse(row.set(shell::fieldOf(Right::Use), allowed));
            row.set({{"logno", logno}, {"usright", QString(10, allowed ? '1' : '0')}});
        }
        office.store.insertAll("USERITEM", rights);
    }
}

} // namespace semox::sample
