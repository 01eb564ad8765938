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
    // Turns Enter into a step down while a screen is in New (1) or Edit (3).
    script.define("appendkey", [](int key, int mode) {
        if (QWidget* focused = QApplication::focusWidget();
            focused && key == '\r' && (mode == 1 || mode == 3))
            QApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
    });
    script.define("nothing", [] {});
}

} // namespace semox::library
