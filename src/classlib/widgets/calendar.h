// The "萬年曆" window.
#pragma once

#include <QDate>
#include <optional>

class QWidget;

namespace semox {

// A click or Enter chooses; nothing when the window is closed.
std::optional<QDate> chooseDate(QWidget* parent, QDate start);
// Only to look at.
void showCalendar(QWidget* parent);

} // namespace semox
