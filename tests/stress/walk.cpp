/*
 * Drives the program's windows with random keys, clicks, text and file choices, and collects in
 * faults_ what went wrong. through() seeds the dice and takes steps, opening the window again
 * whenever a step has led back home; leave() then works its way out. A step lets answerDialog()
 * deal with messages and system dialogs first, and otherwise acts on whatever front() returns.
 * note() writes the trail and restarts the time limit. The order of draws from dice_ matters: one
 * draw more or less changes the rest of that window's walk for the same seed.
 */
#include "stress/walk.h"

#include <QAbstractItemView>
#include <QAbstractPrintDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QRegularExpression>
#include <QTabBar>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace semox::stress {

namespace {

constexpr int secondsForAStep = 120;
constexpr int triesToLeave = 80;

// Ends the process once a step has taken longer than its time, from the first step on.
void giveTheStepItsTime()
{
    using Clock = std::chrono::steady_clock;
    // Atomic because the walking thread writes it while the watcher reads it. It must be set
    // before the watcher starts, which would otherwise find zero and end the process at once.
    static std::atomic<Clock::rep> deadline;
    deadline = (Clock::now() + std::chrono::seconds(secondsForAStep)).time_since_epoch().count();
    // A static is initialised once, so the first call starts the one watcher and later calls just
    // move the deadline. The watcher looks once a second, so a stuck step ends after roughly 120
    // to 121 seconds.
    [[maybe_unused]] static const bool watched = [] {
        std::thread([] {
            while (Clock::now().time_since_epoch().count() < deadline)
                std::this_thread::sleep_for(std::chrono::seconds(1));
            std::fputs("a step has never ended\n", stderr);
            // Skips destructors and exit handlers, which could wait for whatever the stuck step
            // still holds.
            std::_Exit(1);
        }).detach();
        return true;
    }();
}

// Repeated entries are weights: Return has 3 of the 22 places, and Tab, Down and F2 have two each.
const QKeyCombination keys[]{Qt::Key_Return, Qt::Key_Return,    Qt::Key_Return,
                             Qt::Key_Tab,    Qt::Key_Tab,       Qt::SHIFT | Qt::Key_Backtab,
                             Qt::Key_Down,   Qt::Key_Down,      Qt::Key_Up,
                             Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Home,
                             Qt::Key_End,    Qt::Key_PageUp,    Qt::Key_PageDown,
                             Qt::Key_Space,  Qt::Key_Backspace, Qt::Key_Delete,
                             Qt::Key_Insert, Qt::Key_Escape,    Qt::Key_F2,
                             Qt::Key_F2};

// Input that tends to break parsers: twenty nines overflow 64 bits, 20260229 is no date because
// 2026 is not a leap year, 𠀋 takes two UTF-16 units, and others hold quotes, SQL wildcards, markup
// or a path. The last one tests length.
const QStringList texts{"0",        "1",
                        "2",        "12",
                        "500",      "-7",
                        "3.14159",  "99999999999999999999",
                        "115",      "2026",
                        "202612",   "1151226",
                        "20260229", "20261226",
                        "00010101", "99991231",
                        "A",        "A123456789",
                        "Y",        " ",
                        "王小明",   "堃𠀋",
                        "'\"%_\\",  "<b>&{x}",
                        "../x",     QString(45, u'福')};

// The failures by which the kit tells a developer that a description or a rule is wrong, among them a
// value of the wrong kind that no caption names.
const QRegularExpression programmingFault(
    "未預期的錯誤|找不到欄位|找不到資料表|找不到此畫面|不是選擇視窗|沒有此項目|沒有此欄位|沒有明細 |僅供查詢|"
    "無法執行資料指令|一次只能執行|未換算|不是欄位|欄位 \\w+ 重複|%[1-9]|^「[^」]*」不是正確的");
const QRegularExpression chinese("\\p{Han}");
// Three words in a row, the latter two in small letters: "no such table" matches, a single "Excel"
// among Chinese words does not.
const QRegularExpression english("[A-Za-z]{2,} [a-z]{2,} [a-z]{2,}");
// What the walk has typed into one of these is no fault of the program.
const QRegularExpression siteFile("\\.(js|toml)\\b");
const QRegularExpression wayOut("離開|還原|放棄|取消|關閉|結束");

template <typename Widget>
QList<Widget*> usable(const QWidget& window)
{
    // findChildren also descends into dialogs owned by the window. Comparing window() drops their
    // widgets, which are not part of what is in front. Dropping empty sizes gives clickAnywhere()
    // at least one pixel to draw from.
    QList<Widget*> widgets = window.findChildren<Widget*>();
    widgets.removeIf([&](const QWidget* widget) {
        return !widget->isVisible() || !widget->isEnabled() || widget->window() != window.window() ||
               widget->size().isEmpty();
    });
    return widgets;
}

bool leadsOut(const QAbstractButton* button)
{
    // The tooltip counts too, so a button that shows just an icon is recognised.
    return (button->text() + button->toolTip()).contains(wayOut);
}

bool takesInput(const QWidget* widget)
{
    // The last test finds the viewport of a table, list or text area: the viewport is a child of
    // the scroll area and is what receives the mouse.
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QTabBar*>(widget) || qobject_cast<QAbstractScrollArea*>(widget->parent());
}

} // namespace

Walk::Walk(Clerk& clerk, QString folder, QIODevice& trail)
    : clerk_(clerk), folder_(std::move(folder)), trail_(trail)
{
}

void Walk::through(const QString& name, quint32 seed, int steps)
{
    name_ = name;
    // Mixing in the name gives each window its own sequence, whatever was walked before it, so a
    // fault can be repeated by walking that window alone with the same seed.
    dice_.seed(seed + qChecksum(name.toUtf8()));
    // open() runs just when the walk is home. If it fails, the loop ends, as there is no window to
    // take steps in.
    for (int taken = 0; taken < steps && (!isHome() || open(name)); ++taken)
        step();
    leave();
}

bool Walk::open(const QString& name)
{
    note("open");
    // An earlier step may have switched it on.
    if (session().flags().loginOn()) {
        Settings settings = session().settings();
        settings.flags.put({1, 40}, "0");
        session().useSettings(settings);
    }

    const auto& examples = registry().entry(name).examples;
    try {
        clerk_.open(name, examples.empty() ? Opening() : anyOf(examples)(session().store()));
    } catch (const Failure& failure) {
        judge(failure.message());
        return false;
    }
    return true;
}

bool Walk::isHome() const
{
    return !QApplication::activePopupWidget() && !QApplication::activeModalWidget() &&
           clerk_.mainWindow().workspace().screens().empty();
}

QWidget& Walk::front() const
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? *popup : clerk_.window();
}

// A step that never ends is a trap too.
void Walk::note(const QString& step)
{
    giveTheStepItsTime();
    // The arg() with several strings fills all places in one pass, so a "%1" inside a step's text
    // is not taken for a place.
    trail_.write(QString("%1 > %2: %3\n").arg(name_, clerk_.showing(), step).toUtf8());
}

void Walk::judge(const QString& message)
{
    if (message.isEmpty())
        return;
    note("says " + message.simplified());
    // A "%1" still in the message is a placeholder nobody filled, and counts as a fault. Naming a
    // .js or .toml file excuses these patterns, but not a message without any Chinese.
    const bool isWrong = message.contains(programmingFault) || message.contains(english);
    if (!message.contains(chinese) || (isWrong && !message.contains(siteFile)))
        faults_ << name_ + ": " + message;
}

void Walk::step()
{
    if (answerDialog())
        return;
    const int roll = dice_.bounded(100);
    auto buttons = usable<QAbstractButton>(front());
    // Rolls 0 to 2 keep the buttons that lead out, 3 to 27 remove them, so that the walk seldom
    // leaves a window by its buttons early on.
    if (roll >= 3)
        buttons.removeIf(leadsOut);
    // Without a button to press, a roll below 28 is also below 52 and becomes a click.
    if (roll < 28 && !buttons.isEmpty())
        pressButton(buttons);
    else if (roll < 52)
        clickAnywhere();
    else if (roll < 75)
        type();
    else
        pressKey();
}

// Message boxes, and whatever leads out of the program.
bool Walk::answerDialog()
{
    // A dialog may be deleted as it closes. The QPointer then turns null, which ends the loop
    // below instead of leaving it with a dangling pointer.
    const QPointer window = &front();
    if (clerk_.mainWindow().isHidden()) {
        clerk_.perform([this] { clerk_.mainWindow().show(); });
    } else if (!clerk_.message().isEmpty() && window == &clerk_.window()) {
        judge(clerk_.message());
        pressButton(usable<QAbstractButton>(*window));
    } else if (qobject_cast<QFileDialog*>(window)) {
        const QString path =
            folder_ + anyOf(QStringList{"", "/new", "/no/such/file", "/damaged.xlsx", "/damaged.txt"});
        note("choose " + path);
        clerk_.chooseFile(path);
        // It may ask or complain first, in Qt's words.
        while (window && window->isVisible())
            clerk_.perform([this] { front().close(); });
    } else if (qobject_cast<QAbstractPrintDialog*>(window) || qobject_cast<QPageSetupDialog*>(window)) {
        clerk_.perform([window] { window->close(); });
    } else {
        return false;
    }
    return true;
}

void Walk::pressKey()
{
    const Qt::Key letter = Qt::Key(Qt::Key_A + dice_.bounded(26));
    // All of these are drawn even if the next line picks from keys. Braces evaluate from left to
    // right, so the draws keep their order.
    const QKeyCombination others[]{Qt::ALT | letter, Qt::CTRL | letter, Qt::CTRL | anyOf(keys).key(),
                                   Qt::Key(Qt::Key_F1 + dice_.bounded(12))};
    const QKeyCombination key = dice_.bounded(4) ? anyOf(keys) : anyOf(others);
    note("key " + QKeySequence(key).toString());
    clerk_.key(key.key(), key.keyboardModifiers());
}

void Walk::type()
{
    const QString text = anyOf(texts);
    note("type " + text);
    // Selects what is there half the time, so that the text replaces it instead of joining it.
    if (dice_.bounded(2))
        clerk_.key(Qt::Key_A, Qt::ControlModifier);
    // A full field passes the cursor on, which may raise a message.
    for (const char32_t character : (dice_.bounded(2) ? text + '\n' : text).toUcs4())
        if (clerk_.message().isEmpty() && !qobject_cast<QFileDialog*>(&front()))
            clerk_.keys(QString::fromUcs4(&character, 1));
}

void Walk::pressButton(const QList<QAbstractButton*>& buttons)
{
    QAbstractButton& button = *anyOf(buttons);
    note("press " + button.objectName() + ' ' + button.text());
    // Near the left edge, where a check box has its mark: the empty rest of a wide one may not
    // react. A button 10 wide is hit at 5, one 100 wide at 8.
    clerk_.click(button, Qt::LeftButton, QPoint(std::min(8, button.width() / 2), button.height() / 2));
}

void Walk::clickAnywhere()
{
    QList<QWidget*> widgets = usable<QWidget>(front());
    // Four times in five the click goes to something that takes input; otherwise labels, frames
    // and the like have their turn.
    if (dice_.bounded(5))
        widgets.removeIf(std::not_fn(takesInput));
    QWidget& widget = widgets.isEmpty() ? front() : *anyOf(widgets);
    // The rows of a short list are at its top.
    const int height = dice_.bounded(2) ? widget.height() : std::min(widget.height(), 3 * look::rowHeight);
    const QPoint at{dice_.bounded(widget.width()), dice_.bounded(height)};
    const QString how = anyOf(QStringList{"click", "click", "click", "click", "double-click", "right-click"});
    note(QString("%1 %2 %3 at %4,%5")
             .arg(how, widget.metaObject()->className(), widget.objectName())
             .arg(at.x())
             .arg(at.y()));
    if (how == "double-click")
        clerk_.doubleClick(widget, at);
    else
        clerk_.click(widget, how == "click" ? Qt::LeftButton : Qt::RightButton, at);
}

// With nothing but Escape, the buttons that say so (any, where none does), and answers to questions.
void Walk::leave()
{
    for (int tries = 0; tries < triesToLeave && !isHome(); ++tries) {
        if (answerDialog())
            continue;
        Workspace& tabs = clerk_.mainWindow().workspace();
        if (&front() == &clerk_.mainWindow() && !tabs.current())
            clerk_.perform([&] { tabs.bringForward(*tabs.screens().front()); });
        auto buttons = usable<QAbstractButton>(front());
        // If any button leads out, the others are dropped; if none does, all stay, and one of them
        // may still help.
        if (std::ranges::any_of(buttons, leadsOut))
            buttons.removeIf(std::not_fn(leadsOut));
        // Three tries in four press a button. The fourth is Escape, which gets past a button that
        // changes nothing.
        if (!buttons.isEmpty() && dice_.bounded(4)) {
            pressButton(buttons);
        } else {
            note("key Esc");
            clerk_.key(Qt::Key_Escape);
        }
    }
    if (isHome())
        return;
    note("trapped");
    faults_ << name_ + ": no way out of " + clerk_.showing() + ' ' + clerk_.message();
    // Clears away by force what is still open, so that the next window starts from home and one
    // trap is not reported again under another name.
    clerk_.closeModalWindows();
    for (Screen* screen : clerk_.mainWindow().workspace().screens())
        clerk_.perform([screen] { screen->finish(); });
}

} // namespace semox::stress
