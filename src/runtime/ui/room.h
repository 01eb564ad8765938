// Keeps a window within the part of its display that windows may take: the taskbar and the frame aside.
#pragma once

#include <QSize>

class QRect;
class QWidget;

namespace semox {

// Where the inside of a window may lie on its display (or, before it has one, on the primary display).
QRect roomFor(const QWidget& window);
// Gives a window that is about to show the size that it wants, or as much of it as there is room for.
void fitIntoRoom(QWidget& window, QSize wanted);

} // namespace semox
