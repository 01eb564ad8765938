// Users who can log in.
#pragma once

#include "shell/rules/users.h"

namespace semox::shell {

// With every right, but for the cells given by function code.
inline void addUser(Store& store, const QString& logno, const QString& password,
                    const std::map<QString, QString>& cells = {})
{
    Document user(store.catalogue(), userShape);
    user.header().set("logno", logno);
    seedRights(user.lines());
    saveUser(store, user, password);
    for (const auto& [funno, cell] : cells)
        store.from("USERITEM").equal("logno", logno).equal("funno", funno).update({{"usright", cell}});
}

} // namespace semox::shell
