// Today and tomorrow, always in the Gregorian calendar. Its marks show their tips and do nothing else.
#pragma once

#include <QDate>

class QWidget;

namespace semox::shell {

QWidget* calendarBox(QDate today);

} // namespace semox::shell
