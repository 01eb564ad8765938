#include "support/user_interface.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <sanitizer/common_interface_defs.h>
#include <ucontext.h>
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
    static constexpr size_t stackSize = 16 << 20;
    // Window events arrive a round or two after what caused them.
    static constexpr int roundsUntilIdle = 3;
    static inline Stacks* current = nullptr;

    struct Side {
        ucontext_t context{};
        const void* bottom = nullptr;
        size_t size = 0;
    };

    static void leave([[maybe_unused]] void** state, [[maybe_unused]] const Side& to)
    {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_start_switch_fiber(state, to.bottom, to.size);
#endif
    }

    static void arrive([[maybe_unused]] void* state, [[maybe_unused]] Side& from)
    {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_finish_switch_fiber(state, &from.bottom, &from.size);
#endif
    }

    static void jump(Side& from, Side& to)
    {
        void* state = nullptr;
        leave(&state, to);
        swapcontext(&from.context, &to.context);
        arrive(state, to);
    }

    static void runLoop()
    {
        Stacks& self = *current;
        arrive(nullptr, self.test);
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         &self.loop, [&self] { self.idle(); });
        self.loop.exec();
        leave(nullptr, self.test);
    }

    void idle()
    {
        if (++idleRounds >= roundsUntilIdle) {
            jump(program, test);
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

    std::unique_ptr<char[]> stack{new char[stackSize]};
    Side test;
    Side program;
    QEventLoop loop;
    std::function<void()> action;
    std::exception_ptr thrown;
    int idleRounds = 0;
};

UserInterface::UserInterface() : stacks_(std::make_unique<Stacks>())
{
    Stacks::current = stacks_.get();
    Stacks::Side& program = stacks_->program;
    program.bottom = stacks_->stack.get();
    program.size = Stacks::stackSize;
    getcontext(&program.context);
    program.context.uc_stack = {.ss_sp = stacks_->stack.get(), .ss_size = Stacks::stackSize};
    program.context.uc_link = &stacks_->test.context;
    makecontext(&program.context, Stacks::runLoop, 0);
    Stacks::jump(stacks_->test, program);
}

UserInterface::~UserInterface()
{
    stacks_->action = [this] { stacks_->loop.quit(); };
    Stacks::jump(stacks_->test, stacks_->program);
}

void UserInterface::perform(std::function<void()> action)
{
    stacks_->action = std::move(action);
    Stacks::jump(stacks_->test, stacks_->program);
    if (stacks_->thrown)
        std::rethrow_exception(std::exchange(stacks_->thrown, {}));
}

} // namespace semox
