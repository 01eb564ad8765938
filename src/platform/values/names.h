// The names of fields, tables and views, in which letter case does not matter.
#pragma once

#include <QAnyStringView>
#include <QStringList>
#include <string>
#include <vector>

namespace semox {

using Name = QAnyStringView;

inline bool sameName(Name a, Name b)
{
    return Name::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Finds a name's position in a list. Every reading of a field comes through here, so it does not allocate.
class NameIndex {
public:
    NameIndex() = default;
    explicit NameIndex(const QStringList& names);

    int find(Name name) const; // the first such name, or -1

private:
    int findFolded(std::string_view folded) const;

    std::vector<std::string> folded_;
    std::vector<int> slots_; // a hash table of positions, with -1 where it is free
};

} // namespace semox
