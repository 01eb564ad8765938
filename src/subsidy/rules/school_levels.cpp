/*
 * Assigns school levels to report columns: the constructor reads the first three names by sno, and
 * columnOf and titles both count from that list, so amounts and headings match.
 */
#include "subsidy/rules/school_levels.h"

namespace semox::subsidy {

SchoolLevels::SchoolLevels(Store& store)
{
    for (const Record& level : store.from("SCHD").orderBy({"sno"}).limit(columns - 1).rows())
        names_ << level.text("schname");
}

int SchoolLevels::columnOf(const QString& name) const
{
    const auto place = name.isEmpty() ? -1 : names_.indexOf(name);
    // The second name has index 1 and goes to column 2; an unknown or blank one goes to 4.
    return place < 0 ? columns : static_cast<int>(place) + 1;
}

Values SchoolLevels::titles() const
{
    Values titles;
    for (int column = 1; column <= columns; ++column)
        titles["cCname" + QString::number(column)] = column < columns ? names_.value(column - 1) : "其它";
    return titles;
}

} // namespace semox::subsidy
