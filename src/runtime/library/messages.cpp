#include "runtime/ui/messages.h"

#include "runtime/library/library.h"
#include "runtime/library/prompts.h"
#include "runtime/ui/site_program.h"

namespace semox::library {

void addMessages(Script& script)
{
    // nchoice is the answer of the last box.
    script.set("nchoice", 0);
    script.define("msgbox", [&script](QString coded) {
        if (!coded.startsWith('C', Qt::CaseInsensitive))
            refuseWhileLocked();
        const int answer = static_cast<int>(msgbox(siteText(coded, siteMessageWidth + 1)));
        script.set("nchoice", answer);
        return answer;
    });
    // Turns Enter into a step down while a screen is in New (1) or Edit (3).
    script.define("appendkey", [](int key, int mode) {
        if (QWidget* focused = QApplication::focusWidget();
            focused && key == '\r' && (mode == 1 || mode == 3))
            QApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    });
    script.define("errHandler", [](int number, QString message, QString code, QString program, int line) {
        refuseWhileLocked();
        msgbox(siteText("D" + QStringList{"Error number: " + QString::number(number),
                                          "Error message: " + message, "Line of code with error: " + code,
                                          "Line number of error: " + QString::number(line),
                                          "Program with error: " + program}
                                  .join('\n'),
                        siteMessageWidth + 1));
    });
    script.define("tool_menu_model", [] { tool_menu_model(QApplication::focusWidget()); });
    script.define("nothing", [] {});
}

} // namespace semox::library
