// How the cursor goes from field to field, and when a field is checked and its hooks run.

#include "classlib/screen.h"
#include "classlib/widgets/event_hook.h"

#include <QInputMethod>
#include <QTabBar>
#include <QTabWidget>

namespace semox {

namespace {

Grid* gridOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto* grid = dynamic_cast<Grid*>(widget))
            return grid;
    return nullptr;
}

void turnToPageOf(QWidget* widget)
{
    for (QWidget* parent = widget; parent; parent = parent->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(parent))
            for (int page = 0; page < pages->count(); ++page)
                if (pages->widget(page)->isAncestorOf(widget))
                    pages->setCurrentIndex(page);
}

// Buttons and cells are clicked without a change of focus, which is what ends a composition otherwise.
// Some input methods hand their text over on the one request, some on the other.
void finishComposing()
{
    QGuiApplication::inputMethod()->commit();
    QGuiApplication::inputMethod()->reset();
}

} // namespace

Control* Screen::controlOf(const QWidget* widget) const
{
    for (const auto& control : controls_)
        if (control->editor() == widget)
            return control.get();
    for (const Grid* grid : grids_)
        for (const auto& control : grid->columns())
            if (control->editor() == widget)
                return control.get();
    return nullptr;
}

void Screen::noteChange(Control& control)
{
    unchecked_ = &control;
}

void Screen::abandon()
{
    finishComposing();
    if (unchecked_ && unchecked_->traits().storedOnLeave)
        commit();
    if (Control* control = std::exchange(unchecked_, nullptr))
        control->abandon();
}

bool Screen::commit()
{
    finishComposing();
    // Taken first, so that a hook which moves the cursor or shows a message does not run again.
    Control* control = std::exchange(unchecked_, nullptr);
    if (!control)
        return true;
    bool accepted = false;
    ++working_;
    guarded([&] { namingFields([&] { accepted = control->leave(); }); });
    if (!accepted) {
        turnToPageOf(control->editor());
        if (control->grid())
            control->grid()->scrollToCursor();
        cursor_ = control->editor();
        control->editor()->show();
        control->editor()->setFocus();
        unchecked_ = control;
    }
    guarded([this] { refresh(); });
    --working_;
    return accepted;
}

void Screen::settleOn(Control* control, QWidget* widget)
{
    cursor_ = widget;
    if (!widget->isVisible() && control && control->grid())
        widget->show();
    widget->setFocus(Qt::TabFocusReason);
    if (control && control->isEditable()) {
        unchecked_ = control;
        ++working_;
        guarded([&] { control->enter(); });
        --working_;
    } else {
        guarded([this] { refresh(); });
    }
}

void Screen::arriveAt(QWidget* widget, Qt::FocusReason reason)
{
    Grid* grid = gridOf(widget);
    settleOn(grid ? nullptr : controlOf(widget), grid ? grid : widget);
    if (grid)
        command([&] { grid->arrive(reason); });
}

bool Screen::focus(Control& control)
{
    if (unchecked_ == &control)
        return true;
    if (!commit())
        return false;
    guarded([this] { refresh(); });
    turnToPageOf(control.editor());
    if (control.isEditable())
        settleOn(&control, control.editor());
    return true;
}

void Screen::focusAtEnd(const QString& name)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control(name).editor()); edit && focus(name)) {
        refresh();
        edit->end(false);
    }
}

// The cursor has moved by other means than ours: by a click, mostly.
void Screen::followFocus()
{
    QWidget* widget = focusWidget();
    if (!started_ || finished_ || working_ || !widget || widget == cursor_ || !widget->hasFocus())
        return;
    if (Control* control = controlOf(widget); control && control == unchecked_) {
        cursor_ = widget;
        return;
    }
    if (commit())
        arriveAt(widget, Qt::OtherFocusReason);
}

bool Screen::moveCursor(bool forward, QWidget* from, bool overButtons)
{
    const QPointer<QWidget> before = cursor_;
    if (!commit() || finished_ || cursor_ != before)
        return true; // refused, or a hook has put the cursor somewhere

    const auto takesCursor = [&](QWidget* widget) {
        const auto* button = dynamic_cast<Button*>(widget);
        if (overButtons &&
            ((button && button->face().place == ButtonFace::Place::Body) || qobject_cast<QTabBar*>(widget)))
            return false;
        return isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled() &&
               !widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus) &&
               (!gridOf(widget) || gridOf(widget) == widget);
    };
    const auto step = [forward](QWidget* widget) {
        return forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
    };
    QWidget* next = step(from);
    while (next != from && !takesCursor(next))
        next = step(next);
    if (takesCursor(next))
        arriveAt(next, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Screen::placeCursor()
{
    cursor_ = nullptr;
    for (const auto& control : controls_)
        if (control->isEditable() && control->editor()->isVisibleTo(this))
            return settleOn(control.get(), control->editor());
    // Wherever the cursor was in the grid before, it starts again at the row's first cell.
    if (!grids_.empty() && grids_.front()->isVisibleTo(this)) {
        grids_.front()->toRowStart();
        return arriveAt(grids_.front(), Qt::TabFocusReason);
    }
    if (isEditing())
        moveCursor(true, this);
    else
        settleOn(nullptr, this);
}

bool Screen::focusNextPrevChild(bool next)
{
    // Behind another screen's tab, the cursor and a half-typed value wait as they are.
    if (!isVisible())
        return false;
    // Qt asks for this too when the widget with the cursor is hidden or disabled.
    if (!started_ || refreshing_ || working_) {
        setFocus();
        return true;
    }
    return moveCursor(next, focusWidget() ? focusWidget() : this);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    auto* pages = findChild<QTabWidget*>();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        moveCursor(true, focusWidget() ? focusWidget() : this, true);
    } else if (pages && event->modifiers() == Qt::ControlModifier &&
               (key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        turnPage(*pages, key == Qt::Key_PageDown);
    } else if (key != Qt::Key_Escape) {
        event->ignore();
    }
}

void Screen::turnPage(QTabWidget& pages, bool forward)
{
    const int step = forward ? 1 : pages.count() - 1;
    if (command([&] { pages.setCurrentIndex((pages.currentIndex() + step) % pages.count()); }))
        moveCursor(true, pages.currentWidget(), true);
}

void Screen::guardPages(QTabWidget& pages)
{
    // Turning a page leaves the field, and puts the cursor on no field whose mere visit would fill it.
    QTabBar* tabs = pages.tabBar();
    onEvent(tabs, QEvent::MouseButtonPress, [this, tabs](QEvent&) {
        if (!commit())
            return true;
        settleOn(nullptr, tabs);
        return false;
    });
    onEvent(&pages, QEvent::KeyPress, [this, &pages](QEvent& event) {
        const auto& key = static_cast<QKeyEvent&>(event);
        const bool turns = key.modifiers().testFlag(Qt::ControlModifier) &&
                           (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab);
        if (turns)
            turnPage(pages, key.key() == Qt::Key_Tab);
        return turns;
    });
    onEvent(tabs, QEvent::Wheel, [](QEvent&) { return true; });
}

} // namespace semox
