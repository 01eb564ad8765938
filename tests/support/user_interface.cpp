#include "support/user_interface.h"

#include "support/system.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <stdexcept>
#include <utility>

namespace semox {

void useOffscreenDisplay()
{
    // A desktop's display, or another, "1366x768" in its own pixels: QT_SCALE_FACTOR=1.5 then shows it as a
    // system that is set to 150 % does. Its taskbar is left out by giving a display that much lower.
    const QString display = qEnvironmentVariable("TEST_DISPLAY", "1920x1080");
    const QStringList sides = display.split('x');
    if (sides.size() != 2 || sides[0].toInt() <= 0 || sides[1].toInt() <= 0)
        throw std::invalid_argument("TEST_DISPLAY is not WIDTHxHEIGHT: " + display.toStdString());
    // The plugin's options are separated by colons, so the file is named without a drive: among the
    // temporary files where they are on the current drive, as on Linux, or else in the current folder.
    QString folder = QDir::tempPath();
    if (QDir::current().relativeFilePath(folder).contains(':'))
        folder = QDir::currentPath();
    const QString path = folder + "/semox-display-" + display + ".json";
    QSaveFile settings(path);
    if (!QFile::exists(path) && settings.open(QIODevice::WriteOnly)) {
        settings.write(
            QString(R"({"screens": [{"name": "test", "width": %1, "height": %2, "logicalDpi": 96}]})")
                .arg(sides[0], sides[1])
                .toUtf8());
        settings.commit();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QDir::current().relativeFilePath(path).toUtf8());
    // Only Qt's own event dispatcher says truly when it is idle.
    qputenv("QT_NO_GLIB", "1");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    QApplication::setQuitOnLastWindowClosed(false);
}

struct UserInterface::Stacks {
    // Window events arrive a round or two after what caused them.
    static constexpr int roundsUntilIdle = 3;

    void runLoop()
    {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                         [this] { idle(); });
        loop.exec();
    }

    void idle()
    {
        if (++idleRounds >= roundsUntilIdle) {
            program.leave();
            idleRounds = 0;
            QMetaObject::invokeMethod(
                &loop, [this] { act(); }, Qt::QueuedConnection);
        }
        QAbstractEventDispatcher::instance()->wakeUp();
    }

    void act()
    {
        try {
            std::exchange(action, {})();
        } catch (...) {
            thrown = std::current_exception();
        }
        idleRounds = 0;
    }

    SideStack program{[this] { runLoop(); }};
    QEventLoop loop;
    std::function<void()> action;
    std::exception_ptr thrown;
    int idleRounds = 0;
};

UserInterface::UserInterface() : stacks_(std::make_unique<Stacks>())
{
    stacks_->program.enter();
}

UserInterface::~UserInterface()
{
    stacks_->action = [this] { stacks_->loop.quit(); };
    stacks_->program.enter();
}

void UserInterface::perform(std::function<void()> action)
{
    stacks_->action = std::move(action);
    stacks_->program.enter();
    if (stacks_->thrown)
        std::rethrow_exception(std::exchange(stacks_->thrown, {}));
}

} // namespace semox
