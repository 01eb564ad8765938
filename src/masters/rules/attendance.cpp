#include "masters/rules/attendance.h"

namespace semox::masters {

namespace {

const QStringList dailyFields{"workday", "latert", "earlyt", "ot1h",    "ot2h",   "ot3h",
                              "ot4h",    "sday",   "eday",   "dday",    "hday",   "fday",
                              "spday",   "maday",  "pday",   "dother1", "dother2"};

// On the card, spday is the annual leave that is left; the leave taken is spdayt.
QString totalOf(const QString& dailyField)
{
    return dailyField == "spday" ? "spdayt" : dailyField;
}

} // namespace

QString attendanceKindName(const Options& options, int number)
{
    const QString name = options.attendanceKind(number);
    return name.isEmpty() ? "其他" + QString::number(number) : name;
}

void recountAttendance(Store& store, Record& employee, const Period& period)
{
    const Table days =
        store.from("WKDITEM").equal("salesno", employee["salesno"]).within("tradedate", period).rows();
    // A sum that does not fit must leave all the totals as they were.
    Record counted = employee;
    for (const QString& field : dailyFields)
        counted.set(totalOf(field), days.sum(field));
    employee = counted;
}

void clearAttendance(Record& employee)
{
    for (const QString& field : dailyFields)
        employee.set(totalOf(field), 0);
}

} // namespace semox::masters
