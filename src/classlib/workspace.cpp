/*
 * Shows each open screen as a tab and keeps a map from tab page to screen, because a page is
 * either the screen itself or a card built around it. Adding a screen registers its page, selects
 * the tab and hooks the screen's end, which undoes all this. Both ways pass through one refresh
 * that locks the other tabs while an exclusive screen is open and then notifies the listener.
 */
#include "classlib/workspace.h"

#include "classlib/widgets/event_hook.h"

#include <QGridLayout>
#include <QTabBar>

namespace semox {

namespace {

// The layouts make page the ancestor of all that is built here and of the screen, so deleting page
// deletes them too. The rows around the card share spare height 2 to 3: of 500 pixels, 200 go
// above it and 300 below.
QWidget* asCard(Screen* screen)
{
    auto* title = new QLabel(screen->windowTitle());
    title->setTextFormat(Qt::PlainText);
    title->setContentsMargins(look::margin, 6, look::margin, 6);
    title->setAutoFillBackground(true);
    QPalette colours = title->palette();
    colours.setColor(QPalette::Window, look::accent);
    colours.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(colours);

    auto* card = new QFrame;
    card->setFrameShape(QFrame::StyledPanel);
    card->setMinimumWidth(420);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    inside->addWidget(title);
    inside->addWidget(screen);

    auto* page = new QWidget;
    onEvent(page, QEvent::Paint, [page](QEvent&) {
        QPainter(page).fillRect(page->rect(), page->palette().color(QPalette::Window).darker(106));
        return true;
    });
    auto* around = new QGridLayout(page);
    around->addWidget(card, 1, 1);
    around->setRowStretch(0, 2);
    around->setRowStretch(2, 3);
    around->setColumnStretch(0, 1);
    around->setColumnStretch(2, 1);
    return page;
}

} // namespace

Workspace::Workspace()
{
    setDocumentMode(true);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    onEvent(tabBar(), QEvent::Wheel, [](QEvent&) { return true; });
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // The home tab is not in pages_, so selecting it moves no focus here.
        if (Screen* screen = current())
            (screen->focusWidget() ? screen->focusWidget() : screen)->setFocus();
    });
}

void Workspace::setHome(QWidget* home, const QString& caption)
{
    insertTab(0, home, look::icon(look::Icon::Program), caption);
}

void Workspace::add(std::unique_ptr<Screen> owned)
{
    if (owned->isFinished())
        return;
    Screen* screen = owned.release();
    QWidget* page = screen->grows() ? screen : asCard(screen);
    // Must precede addTab: the first tab becomes current at once, and the currentChanged handler
    // looks its page up here.
    pages_[page] = screen;
    screen->whenFinished([this, page] {
        // Erased before changed(), so that a closing exclusive screen no longer counts as
        // blocking.
        pages_.erase(page);
        changed();
        removeTab(indexOf(page));
        page->hide();
        // removeTab leaves the page alive; deleteLater puts its end off until control is back in
        // the event loop.
        page->deleteLater();
    });
    setCurrentIndex(addTab(page, screen->windowTitle()));
    changed();
    screen->placeCursor();
}

Screen* Workspace::find(const QString& name) const
{
    for (Screen* screen : screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

Screen* Workspace::current() const
{
    const auto found = pages_.find(currentWidget());
    return found == pages_.end() ? nullptr : found->second;
}

// The map is sorted by page address, so this is not the order of the tabs.
std::vector<Screen*> Workspace::screens() const
{
    std::vector<Screen*> screens;
    for (const auto& [page, screen] : pages_)
        screens.push_back(screen);
    return screens;
}

void Workspace::bringForward(Screen& screen)
{
    for (const auto& [page, shown] : pages_)
        if (shown == &screen)
            setCurrentWidget(page);
}

bool Workspace::isBlocked() const
{
    return std::ranges::any_of(screens(), &Screen::isExclusive);
}

void Workspace::changed()
{
    const bool blocked = isBlocked();
    for (int tab = 0; tab < count(); ++tab)
        setTabEnabled(tab, !blocked || tab == currentIndex());
    if (notify_)
        notify_();
}

std::vector<Screen*> openScreens()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (const auto* workspace = dynamic_cast<Workspace*>(widget))
            return workspace->screens();
    return {};
}

} // namespace semox
