#include "runtime/ui/room.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace semox {

namespace {

// Until it has been shown, a window's frame may not be known: then a frame as thick as a usual one is
// assumed, with a caption as high as two lines of text.
QMargins frameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const int border = 8;
    return {border, border + 2 * window.fontMetrics().height(), border, border};
}

} // namespace

QRect roomFor(const QWidget& window)
{
    const QScreen* display = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return display->availableGeometry() - frameOf(window);
}

void fitIntoRoom(QWidget& window, QSize wanted)
{
    const QRect room = roomFor(window);
    window.resize(wanted.boundedTo(room.size()).expandedTo(window.minimumSize()));
    // One that has not been placed is placed by the system when it shows.
    if (window.testAttribute(Qt::WA_Moved)) {
        const QRect inside = window.geometry();
        const QPoint farthest = room.bottomRight() - QPoint(inside.width(), inside.height()) + QPoint(1, 1);
        const QPoint place(std::clamp(inside.x(), room.left(), std::max(room.left(), farthest.x())),
                           std::clamp(inside.y(), room.top(), std::max(room.top(), farthest.y())));
        window.move(window.pos() + place - inside.topLeft());
    }
}

} // namespace semox
