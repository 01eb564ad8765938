// The paper font, and how a text is made to fit its room. Lengths are millimetres, type sizes points.
#pragma once

#include "platform/report/design.h"

#include <QFont>

namespace semox::report {

constexpr double millimetresPerInch = 25.4;
constexpr double millimetresPerPoint = millimetresPerInch / 72;
constexpr double sizeStep = 0.5; // every type size on a page is a multiple of it

// It measures the same at every size and on every device.
QFont paperFont(int pixels, bool bold);

double textWidth(QStringView text, double size);
double lineHeight(double size);
QStringList wrapped(const QString& text, double size, double width);

enum class Overflow { Elide, Shrink };

// Gives the text its lines within the room. What does not fit is set smaller; what still does not, ends
// in an ellipsis or shrinks further.
void typeset(PlacedText& text, const QRectF& room, VerticalAlign verticalAlign, Overflow overflow);

} // namespace semox::report
