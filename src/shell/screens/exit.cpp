// The exit screen. It returns a result when the program is to end.

#include "classlib/workspace.h"
#include "shell/screens/screens.h"

namespace semox::shell {

namespace {

void confirmLeaving(Screen& screen)
{
    QStringList unsaved;
    for (const Screen* open : openScreens())
        if (open->holdsEntry())
            unsaved << "　" + open->windowTitle();
    if (unsaved.isEmpty() ||
        askDefaultNo("下列視窗的資料尚未存檔:\n" + unsaved.join('\n') + "\n是否放棄這些資料並結束系統?"))
        accept(screen);
}

Dialog logout()
{
    return {
        .caption = "結束系統",
        .formSet = "stdforms",
        .body = label("結束系統時請檢查所有視窗是否已關閉"),
        .confirm = confirmLeaving,
    };
}

} // namespace

void registerExit(Registry& screens)
{
    screens.add("logout", logout);
}

} // namespace semox::shell
