/*
 * Turns a C++ function pointer into an engine function object and hands it out as an ordinary
 * QJSValue.
 */
#include "platform/script/built_in.h"

#include <private/qjsvalue_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4scopedvalue_p.h>

namespace semox {

QJSValue builtInFunction(QJSEngine& js, const QString& name, QV4::VTable::Call code, int length)
{
    QV4::ExecutionEngine* const engine = js.handle();
    QV4::Scope scope(engine);
    // Rooted in the scope, since the next allocation may run the garbage collector.
    QV4::ScopedString named(scope, engine->newString(name));
    const QV4::ScopedFunctionObject made(
        scope, QV4::FunctionObject::createBuiltinFunction(engine, named, code, length));
    return QJSValuePrivate::fromReturnedValue(made->asReturnedValue());
}

} // namespace semox
