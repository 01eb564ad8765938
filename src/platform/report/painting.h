// Draws pages on a screen, a picture or a printer.
#pragma once

#include "platform/report/pages.h"

#include <QImage>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace semox::report {

constexpr QRgb shadeColour = 0xeeeeee;

// The whole sheet is scaled to the target. The paper itself is not painted.
void paint(QPainter& painter, const Page& page, const QRectF& target);

// On white paper.
QImage picture(const Page& page, int dotsPerInch);

// Both give the device the paper of the pages, draw them all (see Pages::range), and throw Failure.
void paintAll(const Pages& pages, QPagedPaintDevice& device);
void print(const Pages& pages, QPrinter& printer);

} // namespace semox::report
