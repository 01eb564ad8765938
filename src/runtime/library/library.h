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
void addBytes(Script& script);
void addFlagStrings(Script& script);
void addLists(Script& script);
void addRemote(Script& script);
void addTables(Script& script);

inline constexpr std::array subjects{addMessages, addSettings,    addData,  addFormats, addFiles, addOutput,
                                     addBytes,    addFlagStrings, addLists, addRemote,  addTables};

// Throws Failure for a password field. Whatever lets a program name a field, to read it or to search by
// it, asks here first.
void refuseSecrets(const QString& table, const QStringList& fields);
// The array that the program keeps in its variable rows. Throws Failure when there is none.
QJSValue rowsOf(const Script& script);
// Throws Failure while a program holds a lock on the data: everybody would wait for one user's answer.
void refuseWhileLocked();

} // namespace semox::library
