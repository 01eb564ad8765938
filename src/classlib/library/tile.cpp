/*
 * Paints a button from a Face that its owner hands over. setFace trims the texts, keeps the face
 * and asks for a repaint; paintEvent then draws from the kept copy alone, so a later change shows
 * only after another setFace.
 */
#include "classlib/library/tile.h"

#include "runtime/ui/look.h"
#include "runtime/ui/site_program.h"

namespace semox {

Tile::Tile(QSize size)
{
    setFixedSize(size);
    setFocusPolicy(Qt::TabFocus);
}

// A face comes from a site program, whose texts may be of any length.
void Tile::setFace(Face face)
{
    face.text = siteText(face.text, siteLabelWidth);
    // An absent strip stays absent, since the optional decides whether it is painted at all.
    for (std::optional<QString>* strip : {&face.name, &face.price})
        if (*strip)
            **strip = siteText(**strip, siteLabelWidth);
    face_ = std::move(face);
    update();
}

void Tile::paintEvent(QPaintEvent*)
{
    constexpr int padding = 5;
    constexpr int stripHeight = 20;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The order is that of layers: ground, picture, text, strips and last the frame, which would
    // otherwise be covered by the strips.
    if (face_.ground.isValid())
        painter.fillRect(rect(), face_.ground);
    painter.drawImage(rect(), face_.picture);
    painter.setPen(look::ink);
    painter.drawText(rect().adjusted(padding, padding, -padding, -padding),
                     face_.textPlace | Qt::TextWordWrap, face_.text);

    const auto frame = [&](const QRect& place, const QColor& colour) {
        painter.setPen(colour);
        // drawRect with a thin pen reaches one pixel past the width and height, so the right and
        // bottom edges would fall outside the tile.
        painter.drawRect(place.adjusted(0, 0, -1, -1));
    };
    const auto strip = [&](int top, const QString& text, Qt::Alignment side) {
        const QRect place(0, top, width(), stripHeight);
        painter.fillRect(place, palette().base());
        frame(place, palette().color(QPalette::Mid));
        painter.setPen(look::ink);
        painter.drawText(place.adjusted(padding, 0, -padding, 0), side | Qt::AlignVCenter,
                         fontMetrics().elidedText(text, Qt::ElideRight, width() - 2 * padding));
    };
    if (face_.name)
        strip(0, *face_.name, Qt::AlignLeft);
    if (face_.price)
        strip(height() - stripHeight, *face_.price, Qt::AlignRight);
    frame(rect(), hasFocus() || isDown() ? look::accent : palette().color(QPalette::Mid));
}

} // namespace semox
