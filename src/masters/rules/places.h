// The address tree ADDR: counties and cities, their districts, and the roads of those.
#pragma once

#include "platform/store/store.h"

namespace semox::masters {

// One level in order; under a blank parent, the counties.
inline Query placesUnder(Store& store, const QString& fatherno)
{
    return store.from("ADDR").equal("fatherno", fatherno).orderBy({"serno"});
}

struct Place {
    QString name;
    QString serno;

    // The place picker hands a place back as one text: the name at its full width, then the number.
    static constexpr int nameWidth = 16;
    QString asPicked() const { return big5::padded(name, nameWidth) + serno; }
    static Place fromPicked(const QString& picked)
    {
        const QString name = big5::left(picked, nameWidth);
        return {name.trimmed(), picked.mid(name.size()).trimmed()};
    }
};

} // namespace semox::masters
