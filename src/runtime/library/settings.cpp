/*
 * Gives scripts the marks, rights and settings of the current session. Functions are defined for
 * what needs arguments, and global properties for the rest. The properties are handed over as
 * functions that ask the session, not as values taken while addSettings runs.
 */
#include "runtime/library/library.h"
#include "runtime/session.h"

namespace semox::library {
namespace {

// Pointers to members let one loop define all of these, so another company text needs only an
// entry here.
const std::map<QString, QString Company::*> companyTexts{
    {"_xtitle", &Company::title},
    {"_xaddress", &Company::address},
    {"_xetitle", &Company::etitle},
    {"_xeaddress1", &Company::eaddress1},
    {"_xeaddress2", &Company::eaddress2},
    {"_xtel", &Company::tel},
    {"_xfax", &Company::fax},
    {"_xmail", &Company::mail},
    {"_xip", &Company::web},
};

QString getNmark(int string, int position, int width)
{
    // Only the string number is checked here: 10 or -1 throws before the flags are asked, while
    // position and width go on as given.
    if (string < 0 || string > 9)
        throw Failure(QString("沒有第 %1 組參數").arg(string));
    return session().flags().at({string, position, width});
}

} // namespace

void addSettings(Script& script)
{
    script.define("getmark", [](int position, int width) { return getNmark(1, position, width); });
    script.define("get2mark", [](int position, int width) { return getNmark(2, position, width); });
    script.define("getNmark", getNmark);
    script.define("getnmark", getNmark);
    // True means that the right is missing: the answer of allows() is turned round.
    script.define("isgetright", [](int pad, int ordinal) {
        return !session().rights({pad, ordinal}).allows(Right::Use);
    });

    ScriptObject globals = script.globalObject();
    // Each function copies its own member pointer, because the loop variable is gone by the time a
    // script reads the property.
    for (const auto& [name, text] : companyTexts)
        globals.property(name, [text = text] { return session().settings().company.*text; });
    // The folder gets a closing slash, so a script can put a file name straight after it. The
    // three numbers of decimals are given as text.
    globals.property("_xverno", [] { return programVersion; })
        .property("_xtoday", [] { return session().today(); })
        .property("_xnowuser", [] { return session().user(); })
        .property("_xformrgb", [] { return session().settings().formColour; })
        .property("_xtemppath", [] { return session().tempFolder() + '/'; })
        .property("cqtydec", [] { return QString::number(session().flags().quantityDecimals()); })
        .property("cpridec", [] { return QString::number(session().flags().priceDecimals()); })
        .property("camodec", [] { return QString::number(session().flags().amountDecimals()); });
}

} // namespace semox::library
