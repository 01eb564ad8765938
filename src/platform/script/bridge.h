// The one object through which scripts reach C++: the engine can call nothing but a QObject's methods.
#pragma once

#include <QJSValue>
#include <QObject>
#include <functional>

namespace semox {

class ScriptBridge : public QObject {
    Q_OBJECT

public:
    using Dispatch = std::function<QJSValue(int native, const QJSValue& arguments)>;

    ScriptBridge(QObject* parent, Dispatch dispatch) : QObject(parent), dispatch_(std::move(dispatch)) {}

    Q_INVOKABLE QJSValue invoke(int native, const QJSValue& arguments)
    {
        return dispatch_(native, arguments);
    }

private:
    Dispatch dispatch_;
};

} // namespace semox
