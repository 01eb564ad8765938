// One object that a site program places on its screen. Its properties are those of the script's own
// object, so its widgets read them afresh at every refresh.
#pragma once

#include "classlib/library/tile.h"
#include "classlib/screen.h"
#include "platform/script/script.h"

namespace semox {

struct Placing {
    Script& script;
    Screen& screen;
    QJSValue form; // ooKey
    QJSValue self;
    QString name;

    // A property; the fallback when the script gives none that can be used.
    Value get(const QString& property, const Value& fallback = {}) const
    {
        return read(self, property, fallback);
    }
    static Value read(const QJSValue& object, const QString& property, const Value& fallback = {});
    // The caption that the script gives, as a screen can show it.
    QString caption(const QString& fallback) const;
    // Calls a function that the script may have put there.
    void callIfGiven(const QJSValue& function) const;
    // A tile under the object's name, which asks for its face at every refresh.
    Item tile(QSize size, std::function<Tile::Face()> face, std::function<void()> click = {}) const;
};

// The classes that paint themselves.
Item getphoto(const Placing& placing);
Item gobj(const Placing& placing);
Item thobj(const Placing& placing);
Item thobjs(const Placing& placing);

// By the name of its class; throws Failure for an unknown one.
Item placeable(const QString& className, const Placing& placing);

} // namespace semox
