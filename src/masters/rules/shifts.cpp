#include "masters/rules/shifts.h"

namespace semox::masters {

Table shiftTimes(Store& store)
{
    Table shifts({Field::text("worktype"), Field::text("times")});
    for (const Record& shift : store.from("WITEM").orderBy({"workno"}).rows()) {
        // No screen fills start and end, so the times of the shift list stand in for them.
        const bool timed = !shift.isEmpty("start") || !shift.isEmpty("end");
        const QString times =
            shift.text(timed ? "start" : "sttime") + " ~ " + shift.text(timed ? "end" : "endtime");
        shifts.append({{"worktype", shift["worktype"]}, {"times", times}});
    }
    return shifts;
}

} // namespace semox::masters
