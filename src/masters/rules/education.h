// The levels of education that the employee card offers.
#pragma once

#include <QStringList>

namespace semox::masters {

inline const QStringList educationLevels{"國小以下", "國小", "國中", "高中", "專科",
                                         "大學",     "碩士", "博士", "其他"};

} // namespace semox::masters
