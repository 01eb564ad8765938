// Functions of the engine's own made from the host's C++: the engine calls one as it calls its own built-ins,
// which costs a small part of a call through the bridge that lends the host's other natives.
#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QString>
#include <private/qv4functionobject_p.h>

namespace semox {

// A function named name, of the given length, that runs code. The code reads what it is given as the engine's
// own values, throws by the engine's throwing, and lets no C++ exception out.
QJSValue builtInFunction(QJSEngine& engine, const QString& name, QV4::VTable::Call code, int length);

} // namespace semox
