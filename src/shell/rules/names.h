// How the system names itself and the company that uses it.
#pragma once

#include "runtime/session.h"

namespace semox::shell {

inline const QString editionName = "晟嵐福委會管理系統[標準版]";
inline const QString versionName = "Ver " + programVersion;

inline QString companyName()
{
    return QString(session().settings().company.title).remove(' ');
}

} // namespace semox::shell
