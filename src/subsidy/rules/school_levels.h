// The four columns into which reports split scholarships: the first three school levels, and all others.
#pragma once

#include "platform/store/store.h"

namespace semox::subsidy {

class SchoolLevels {
public:
    static constexpr int columns = 4;

    explicit SchoolLevels(Store& store);

    // From 1: that of the first level with this name (a line's sdskind), or else the last.
    int columnOf(const QString& name) const;
    // cCname1 to cCname4; blank where there are fewer levels.
    Values titles() const;

private:
    QStringList names_;
};

} // namespace semox::subsidy
