// Writes the pictures and reports of tools/gallery.

#include "support/gallery.h"

#include <iostream>

// Takes pictures of the sample office's program on an offscreen display: the main window after
// each of three links and at 首頁, two windows opened from pcashd, then the named entries or,
// without names, the whole registry. The Clerk presses and the Gallery photographs what that left
// open, so the order of presses matters. The result is 1 when faults were collected, and 2 for
// wrong arguments or a Failure, which ends the run at once.
int main(int argc, char** argv)
{
    using namespace semox;
    useOffscreenDisplay();
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2 || arguments[1].startsWith('-')) {
        std::cerr << "usage: tools/gallery FOLDER [NAME...]\n";
        return 2;
    }

    const Office office(Office::Data::Sample);
    Clerk clerk;
    clerk.perform([&] { clerk.mainWindow().showOnDisplay(); });
    Gallery gallery(clerk, arguments[1]);
    for (int number = 1; const char* link : {"基本資料流程", "補助金作業流程", "收支帳款流程"}) {
        clerk.press(link);
        // The number is raised before use, so the three pictures are main-2, main-3 and main-4.
        gallery.photograph("main-" + QString::number(++number));
    }
    clerk.press("首頁");
    gallery.photograph("main");
    // A preview fills the display; where that has room for more, the picture shows as much as the main
    // window.
    for (const char* button : {"螢幕預視", "報表轉檔"}) {
        QWidget& preview = clerk.open("pcashd").press(button).window();
        if (clerk.mainWindow().size() == shell::MainWindow::usualSize)
            clerk.perform([&] {
                // The window state is cleared first because the size that follows is meant for a
                // normal window.
                preview.setWindowState(Qt::WindowNoState);
                preview.resize(shell::MainWindow::usualSize);
            });
        gallery.photograph(button == QString("螢幕預視") ? "preview" : "conversion");
        clerk.key(Qt::Key_Escape).press("結束離開");
    }
    for (const QString& name : arguments.size() > 2 ? arguments.mid(2) : registry().names())
        try {
            gallery.visit(name);
        } catch (const Failure& failure) {
            std::cerr << name.toStdString() << ": " << failure.what() << '\n';
            return 2;
        }
    for (const QString& fault : gallery.faults())
        std::cerr << fault.toStdString() << '\n';
    return gallery.faults().isEmpty() ? 0 : 1;
}
