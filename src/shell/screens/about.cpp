// The about box.

#include "shell/home/artwork.h"
#include "shell/rules/names.h"
#include "shell/screens/screens.h"

namespace semox::shell {

namespace {

class AboutWindow : public Screen {
public:
    explicit AboutWindow(const Opening& opening) : Screen({"關於晟嵐ERP管理系統"}, opening)
    {
        setBackgroundRole(QPalette::Base);
        addBar(new Landscape(systemTitle));
        // Both fields are read-only and filled from fixed texts, so the window has nothing to
        // save.
        addBody(Form{
            text("系統名稱", "system").shownWidth(30).initially(editionName).readOnly(),
            text("版        序", "version").shownWidth(30).initially(versionName).readOnly(),
        });
        addFooter({});
    }
};

} // namespace

// "versview" has no row in the menu table, so menuFunctionOf() returns null for it.
void registerAbout(Registry& screens)
{
    screens.add("versview", [](const Opening& opening) { return std::make_unique<AboutWindow>(opening); });
}

} // namespace semox::shell
