// Lets a lambda see a widget's events of one type before the widget does.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace semox {

// The handler returns true to keep the event from the widget. It lives as long as the widget.
inline void onEvent(QObject* watched, QEvent::Type type, std::function<bool(QEvent&)> handler)
{
    struct Filter : QObject {
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override
        {
            return event->type() == type && handler(*event);
        }

        QEvent::Type type;
        std::function<bool(QEvent&)> handler;
    };
    auto* filter = new Filter(watched);
    filter->type = type;
    filter->handler = std::move(handler);
    watched->installEventFilter(filter);
}

} // namespace semox
