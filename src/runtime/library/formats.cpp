/*
 * Makes the formatting functions and chkid callable by site programs under the same names.
 */
#include "runtime/formats.h"

#include "runtime/flags.h"
#include "runtime/identity.h"
#include "runtime/library/library.h"

namespace semox::library {

void addFormats(Script& script)
{
    script.define("getimk", getimk);
    script.define("getpiccomma", getpiccomma);
    script.define("getcomma", getcomma);
    script.define("ntop", ntop);
    script.define("chkid", chkid);
    script.define("capdate", capdate);
    // A program gives the format as a number, which dateFormatOf turns into a DateFormat.
    script.define("GetMmaxday", [](int format, int year, int month) {
        return GetMmaxday(dateFormatOf(format), year, month);
    });
}

} // namespace semox::library
