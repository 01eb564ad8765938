#include "runtime/ui/messages.h"

#include "runtime/library/library.h"

namespace semox::library {

void addMessages(Script& script)
{
    // nchoice is the answer of the last box.
    script.set("nchoice", 0);
    script.define("msgbox", [&script](QString coded) {
        const int answer = static_cast<int>(msgbox(coded));
        script.set("nchoice", answer);
        return answer;
    });
    script.define("nothing", [] {});
}

} // namespace semox::library
