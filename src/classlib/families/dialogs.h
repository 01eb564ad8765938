// Windows of fields with a confirm and a close button: any dialog, the query window and the option page.
#pragma once

#include "classlib/screen.h"

namespace semox {

struct Dialog {
    QString caption;
    QString formSet; // see Window
    bool modal = false;
    Item body;
    Action onOpen;
    // It ends the dialog with Screen::finish, or leaves it open. Without it there is only a close button.
    Action confirm;

    std::unique_ptr<Screen> create(Opening opening) const;
};

// A confirm action that just closes the dialog, whose fields the opener then reads (Screen::visit).
void accept(Screen& screen);

// Finds a document by its number, or by a period and further conditions. It returns the number; a blank
// when its result list was cancelled; nothing when it was cancelled itself.
struct QueryWindow {
    QString caption;
    // The field named "tradeno". While it holds a number the others are disabled.
    Input number;
    // The heading of the range named "period", which opens on today.
    QString periodCaption;
    std::vector<Input> conditions;
    std::function<Table(Screen&)> search;
    QString resultList;

    std::unique_ptr<Screen> create(Opening opening) const;
};

// Fills its flag fields from the settings, and on confirming writes them back and saves the file.
struct OptionScreen {
    QString caption;
    Item body;
    Action onOpen;
    // Puts what is no flag into the settings about to be saved.
    std::function<void(Screen&, Settings&)> collect;
    // After a successful save; without it the screen closes.
    Action afterSave;

    std::unique_ptr<Screen> create(Opening opening) const;
};

// The fields of an option page. Each is named by its position (flagName) and owns nothing else.
QString flagName(FlagPosition where);
// The first choice is stored as "0", and is also what a blank shows.
Input flagChoice(QString caption, FlagPosition where, const QStringList& choices);
Input flagTick(QString caption, FlagPosition where);
Input flagSpin(QString caption, FlagPosition where, int highest = 9);
Input flagText(QString caption, FlagPosition where);
// Any field, with its own way to read and write the stored characters.
Input storedAt(Input input, FlagStorage storage);

} // namespace semox
