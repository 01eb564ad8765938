// The procedure library: what every site program can call. Each subject is one file and one line here.
#pragma once

#include "platform/script/script.h"

namespace semox::library {

void addMessages(Script& script);
void addSettings(Script& script);
void addData(Script& script);
void addFormats(Script& script);
void addFiles(Script& script);
void addOutput(Script& script);

inline constexpr std::array subjects{addMessages, addSettings, addData, addFormats, addFiles, addOutput};

// Throws Failure for a password field. Whatever lets a program name a field, to read it or to search by
// it, asks here first.
void refuseSecrets(const QString& table, const QStringList& fields);

} // namespace semox::library
