// The inside of the main window, where each screen opened from the menu has a tab.
#pragma once

#include "classlib/screen.h"

#include <QTabWidget>

namespace semox {

class Workspace : public QTabWidget {
public:
    Workspace();

    // The first tab, which never closes.
    void setHome(QWidget* home, const QString& caption);
    // Takes a started screen. It fills the room, or stands as a card in the middle when it is small.
    void add(std::unique_ptr<Screen> screen);
    // Null when no screen of that name is open.
    Screen* find(const QString& name) const;
    Screen* current() const;
    std::vector<Screen*> screens() const;
    void bringForward(Screen& screen);

    // A modal screen is open, so nothing else can be chosen.
    bool isBlocked() const;
    void whenChanged(std::function<void()> notify) { notify_ = std::move(notify); }

private:
    void changed();

    std::map<QWidget*, Screen*> pages_;
    std::function<void()> notify_;
};

// The screens that are open from the menu on this workstation.
std::vector<Screen*> openScreens();

} // namespace semox
