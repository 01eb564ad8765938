// What site programs can do with screens beyond changing them: ask about them, and place the classes of
// the library that no screen of the system uses.
//
//     ooKey.addObject("mail1", "msmail", {pmailaddr: "hr@example.com", row: 0, column: 1});
#pragma once

#include "platform/script/script.h"

namespace semox {

class Screen;

// isnullobj and isSenabled, for every site program.
void addScreenQuestions(Script& script);
// ooKey.addObject and Showinit, for the script of that screen.
void addScreenOperations(Script& script, Screen& screen, ScriptObject& form);

} // namespace semox
