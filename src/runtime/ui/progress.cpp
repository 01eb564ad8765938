/*
 * Keeps one notice with a bar up to date while the caller's work blocks the event loop. say() and
 * step() store the newest text and share and then call refresh(), which repaints at intervals and
 * lets Qt process events. The application-wide event filter sees those events first, sets the stop
 * flag and swallows other input; step() hands the flag back to the work.
 */
#include "runtime/ui/progress.h"

#include "runtime/ui/notice.h"

#include <QDeadlineTimer>
#include <QProgressBar>

namespace semox {

using namespace std::chrono_literals;

struct Progress::Window : QObject {
    static constexpr int barSteps = 1000;

    // The front window is the notice's parent and usually outlives the work, so the notice is
    // deleted here.
    ~Window() override { delete notice; }

    void refresh()
    {
        // A call that comes too early costs almost nothing; what it stored shows at the next
        // repaint that is due.
        if (!due.hasExpired())
            return;
        if (!notice)
            open();
        // A range of 0 to 0 turns QProgressBar into a busy bar.
        bar->setRange(0, share ? barSteps : 0);
        bar->setValue(share.value_or(0));
        notice->say(text);
        // Input is held back only during this call, so a dialog that the work opens with its own
        // event loop stays usable.
        painting = true;
        QCoreApplication::processEvents();
        painting = false;
        due.setRemainingTime(50ms);
    }

    void open()
    {
        notice = new Notice("progress");
        bar = new QProgressBar;
        bar->setTextVisible(false);
        bar->setMinimumWidth(320);
        bar->setFixedHeight(8);
        notice->layout()->addWidget(bar);
        if (stop == Stop::NotOffered)
            return;
        button = new QPushButton("中止 (Esc)");
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this] { stopped = true; });
        notice->layout()->addWidget(button);
        notice->layout()->setAlignment(button, Qt::AlignRight);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        return stopsAtF4(event) || (painting && holdsBack(event));
    }

    bool stopsAtF4(const QEvent* event)
    {
        if (stop == Stop::NotOffered || event->type() != QEvent::KeyPress ||
            static_cast<const QKeyEvent*>(event)->keyCombination() != QKeyCombination(Qt::Key_F4))
            return false;
        stopped = true;
        // The dialog that was already open when the work began is left alone.
        if (QWidget* front = QApplication::activeModalWidget(); front && front != modalAtStart)
            front->close();
        return true;
    }

    // Nothing may start a second command in the middle of the work.
    bool holdsBack(QEvent* event)
    {
        if (const auto* mouse = dynamic_cast<QSinglePointEvent*>(event))
            return !button ||
                   !button->rect().contains(button->mapFromGlobal(mouse->globalPosition().toPoint()));
        // Escape is noted here and still swallowed below as an input event.
        if (event->type() == QEvent::KeyPress && button)
            stopped |= static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return event->isInputEvent() || event->type() == QEvent::Shortcut ||
               event->type() == QEvent::InputMethod;
    }

    QString text;
    Stop stop = Stop::NotOffered;
    std::optional<int> share;
    bool stopped = false;
    bool painting = false;
    const QWidget* modalAtStart = QApplication::activeModalWidget();
    QDeadlineTimer due{400ms};
    QPointer<Notice> notice;
    QProgressBar* bar = nullptr;
    QPointer<QPushButton> button;
};

Progress::Progress(const QString& text, Stop stop) : window_(std::make_unique<Window>())
{
    window_->text = text;
    window_->stop = stop;
    qApp->installEventFilter(window_.get());
}

Progress::~Progress() = default;

void Progress::say(const QString& text)
{
    window_->text = text;
    window_->refresh();
}

bool Progress::step(qint64 done, qint64 total)
{
    window_->share.reset();
    // Multiplied before dividing, so 50 of 200 gives 250 of 1000 steps.
    if (total > 0)
        window_->share = std::min(done, total) * Window::barSteps / total;
    window_->refresh();
    return !window_->stopped;
}

std::function<void(int, int)> watched(const QString& text)
{
    // std::function must be copyable, so its copies share one Progress.
    return
        [progress = std::make_shared<Progress>(text)](int done, int total) { progress->step(done, total); };
}

} // namespace semox
