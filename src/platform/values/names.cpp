/*
 * Names are lowered once when an index is built and once for each lookup, then matched through an
 * open-addressing hash table. A slot holds a position in folded_, so a lookup hashes, probes from
 * slot to slot and compares the stored text. Building and finding must fold, hash and step alike,
 * or names that are present would be missed.
 */
#include "platform/values/names.h"

#include <bit>

namespace semox {
namespace {

constexpr size_t longestQuickName = 32;

std::string folded(const QString& name)
{
    return name.toLower().toStdString();
}

// False when the name is not plain ASCII.
template <typename Unit>
bool foldAscii(const void* name, size_t size, char* out)
{
    const auto* units = static_cast<const Unit*>(name);
    for (size_t i = 0; i < size; ++i) {
        const Unit unit = units[i];
        if (unit > 0x7f)
            return false;
        out[i] = static_cast<char>(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit);
    }
    return true;
}

size_t hashOf(std::string_view name)
{
    size_t hash = 0;
    for (const char letter : name)
        hash = hash * 31 + letter;
    return hash;
}

} // namespace

// More than three slots for each name, rounded up to a power of two so that a mask can replace a
// division: 5 names give 16 slots, 6 give 32. Some slot therefore stays free, which ends every
// probe.
NameIndex::NameIndex(const QStringList& names) : slots_(std::bit_ceil<size_t>(names.size() * 3 + 1), -1)
{
    const size_t mask = slots_.size() - 1;
    for (const QString& name : names) {
        size_t slot = hashOf(folded_.emplace_back(folded(name))) & mask;
        // A repeated name lands further along the same probe path than its first occurrence, so
        // find meets the first one.
        while (slots_[slot] >= 0)
            slot = (slot + 1) & mask;
        slots_[slot] = static_cast<int>(folded_.size()) - 1;
    }
}

int NameIndex::find(Name name) const
{
    // A default-built index has no slots at all, and the mask below would point outside the empty
    // vector.
    if (folded_.empty())
        return -1;
    char quick[longestQuickName];
    const size_t size = name.size();
    // One byte per unit means Latin-1 or UTF-8, which agree on ASCII; otherwise the units are
    // UTF-16. Long or non-ASCII names take the allocating path below.
    const auto fold = name.size_bytes() == name.size() ? foldAscii<unsigned char> : foldAscii<char16_t>;
    if (size <= longestQuickName && fold(name.data(), size, quick))
        return findFolded({quick, size});
    return findFolded(folded(name.toString()));
}

int NameIndex::findFolded(std::string_view name) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hashOf(name) & mask;; slot = (slot + 1) & mask) {
        const int position = slots_[slot];
        if (position < 0 || folded_[position] == name)
            return position;
    }
}

} // namespace semox
