#include "support/user_interface.h"

#include "support/system.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <utility>

namespace semox {

void useOffscreenDisplay()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
