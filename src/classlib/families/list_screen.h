// The family of screens that edit a small table whole in one grid: the list bar cmdmenu2.
#pragma once

#include "classlib/screen.h"
#include "platform/store/working_copy.h"

namespace semox {

struct ListScreen {
    QString caption;
    bool modal = false;
    QString view;
    std::vector<Input> columns;
    QString pdelkey; // rows in which this field is blank are dropped by the save
    // Checks and arranges a copy of the rows before that. A Refusal keeps the edit.
    std::function<void(Table&)> beforeSave;
    // Opened by the print button with the rows as they stand; without it the button is hidden.
    QString print;
    Item below; // remarks under the grid

    std::unique_ptr<Screen> create(Opening opening) const;
};

// Throws the coded message, followed by the lowest code that two rows have.
void refuseRepeats(const Table& rows, const QString& field, const QString& coded);

} // namespace semox
