/*
 * Opens a month calendar as a modal dialog over the caller's window, either to pick a date or only
 * to look at. Both functions build the same dialog on the stack, so it and the calendar it owns
 * are gone when they return. Only chooseDate connects the calendar's signals to accept, and it
 * reads the selected date while the dialog still exists.
 */
#include "classlib/widgets/calendar.h"

#include "platform/script/script.h"
#include "runtime/session.h"

#include <QCalendarWidget>

namespace semox {

namespace {

struct CalendarWindow : QDialog {
    CalendarWindow(QWidget* parent, QDate start) : QDialog(parent->window()), calendar(new QCalendarWidget)
    {
        setWindowTitle("萬年曆");
        calendar->setLocale(QLocale(QLocale::Chinese, QLocale::Taiwan));
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Its own typed-date editor is never freed; dates are typed into the field itself.
        calendar->setDateEditEnabled(false);
        // Paging could otherwise lead to a year that no field holds.
        calendar->setDateRange({1900, 1, 1}, {9999, 12, 31});
        // An invalid start, such as the {} from showCalendar, opens at the session's today.
        calendar->setSelectedDate(start.isValid() ? start : session().today());
        calendar->setMinimumSize(300, 192);
        (new QVBoxLayout(this))->addWidget(calendar);
        calendar->setFocus();
    }

    QCalendarWidget* calendar;
};

} // namespace

std::optional<QDate> chooseDate(QWidget* parent, QDate start)
{
    CalendarWindow window(parent, start);
    QObject::connect(window.calendar, &QCalendarWidget::clicked, &window, &QDialog::accept);
    QObject::connect(window.calendar, &QCalendarWidget::activated, &window, &QDialog::accept);
    const ClerksTurn clerksTurn;
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    // Escape or closing the window ends exec without Accepted, so this line sees only a date that
    // was really chosen.
    return window.calendar->selectedDate();
}

void showCalendar(QWidget* parent)
{
    const ClerksTurn clerksTurn;
    CalendarWindow(parent, {}).exec();
}

} // namespace semox
