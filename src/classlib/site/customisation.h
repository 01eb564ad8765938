// A screen's customisation script: the site program that runs when the screen opens and sees it as ooKey.
//
//     ooKey.caption = "銀行資料";                      // and pscrprg, ptopic, pdelask, pcondflag
//     ooKey.tel.visible = false;                       // a field or button: caption, visible, enabled, value
//     ooKey.control("科目名稱").caption = "名稱";      // by name or caption, grid columns too
//     ooKey.pshortcut1 = "說明@msgbox('S請洽會計室')"; // a right-click entry
#pragma once

#include "platform/script/script.h"

namespace semox {

class Control;
class Screen;

// A screen, and one of its fields, as a script sees them.
ScriptObject describe(Script& script, Screen& screen);
ScriptObject describe(Script& script, Screen& screen, Control& control);

class Customisation {
public:
    // Null when the screen has no script. One that fails gets a warning, and the screen opens all the same.
    static std::unique_ptr<Customisation> run(Screen& screen);

    // The command of a right-click entry.
    void perform(const QString& command) { script_->run(command); }

private:
    std::unique_ptr<Script> script_;
};

} // namespace semox
