// Draws pages on a screen, a picture or a printer.
#pragma once

#include "platform/report/pages.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace semox::report {

// The whole sheet is scaled to the target. The paper itself is not painted.
void paint(QPainter& painter, const Page& page, const QRectF& target);

// On white paper.
QImage picture(const Page& page, int dotsPerInch);

// Gives the printer the paper of the pages and prints them all (see Pages::range). Throws Failure.
void print(const Pages& pages, QPrinter& printer);

} // namespace semox::report
