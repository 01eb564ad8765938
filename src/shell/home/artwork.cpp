#include "shell/home/artwork.h"

#include "runtime/ui/look.h"

#include <QPainterPath>
#include <cmath>

namespace semox::shell {

QFont artwork::font(int pixels, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QLabel* artwork::lettering(const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

namespace {

// The picture is 1000 units wide; its origin is the lower left corner, so all heights are negative.
constexpr int pictureWidth = 1000;

const QColor dawn{0xfd, 0xf3, 0xdf};
const QColor sun{0xf4, 0xc2, 0x6b};
const QColor roof{0xc9, 0x6f, 0x4e};

struct Ridge {
    double height;
    double swell;
    double length;
    double phase;
    QColor colour;

    double at(double x) const
    {
        return -height -
               swell * (std::sin(x / length + phase) + 0.35 * std::sin(2.3 * x / length + 2 * phase));
    }
};

const Ridge mountains{290, 42, 105, 0.2, {0xcb, 0xdf, 0xe0}};
const Ridge foothills{225, 30, 140, 2.6, {0xa5, 0xc9, 0xc9}};
const Ridge meadow{150, 18, 210, 0.4, {0x6f, 0xab, 0xad}};
const Ridge foreground{72, 24, 260, 4.4, {0x35, 0x80, 0x93}};

void paintRidge(QPainter& painter, const Ridge& ridge)
{
    QPolygonF outline{{pictureWidth + 4, 4}, {-4, 4}};
    for (int x = -4; x <= pictureWidth + 4; x += 4)
        outline << QPointF(x, ridge.at(x));
    QLinearGradient haze(0, -ridge.height - ridge.swell, 0, -ridge.height + 130);
    haze.setColorAt(0, ridge.colour);
    haze.setColorAt(1, &ridge == &foreground ? look::accent : look::mix(ridge.colour, dawn, 0.3));
    painter.setBrush(haze);
    painter.drawPolygon(outline);
}

void paintSun(QPainter& painter)
{
    const QPointF centre(745, -335);
    for (const auto& [radius, alpha] : {std::pair{120, 26}, {88, 44}, {60, 255}}) {
        painter.setBrush(QColor(sun.red(), sun.green(), sun.blue(), alpha));
        painter.drawEllipse(centre, radius, radius);
    }
}

void paintHouse(QPainter& painter, double x, double width, double height)
{
    const QRectF wall(x, meadow.at(x) - height, width, height + 12);
    painter.setBrush(QColor(0xff, 0xfb, 0xf2));
    painter.drawRect(wall);
    painter.setBrush(roof);
    painter.drawPolygon(QPolygonF{wall.topLeft() + QPointF(-5, 0), wall.topLeft() + QPointF(7, -16),
                                  wall.topRight() + QPointF(-7, -16), wall.topRight() + QPointF(5, 0)});
    painter.setBrush(sun);
    for (double top = wall.top() + 8; top + 24 < wall.bottom(); top += 16)
        for (double left = wall.left() + 8; left + 12 < wall.right(); left += 14)
            painter.drawRect(QRectF(left, top, 7, 8));
}

void paintTree(QPainter& painter, const Ridge& ground, double x, double size, const QColor& leaves)
{
    const double foot = ground.at(x) + 4;
    painter.setBrush(look::mix(leaves, artwork::night, 0.6));
    painter.drawRect(QRectF(x - size / 28, foot - size / 2, size / 14, size / 2));
    painter.setBrush(leaves);
    painter.drawEllipse(QPointF(x, foot - size * 0.72), size * 0.27, size * 0.28);
    for (const double side : {-1.0, 1.0})
        painter.drawEllipse(QPointF(x + side * size * 0.19, foot - size * 0.5), size * 0.22, size * 0.2);
}

void paintPerson(QPainter& painter, double x, double height, const QColor& colour)
{
    const double foot = foreground.at(x) + 8;
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(x, foot - height), height * 0.15, height * 0.15);
    painter.drawRoundedRect(QRectF(x - height * 0.17, foot - height * 0.8, height * 0.34, height),
                            height * 0.17, height * 0.17);
}

void paintLand(QPainter& painter)
{
    const QColor leaves{0x4f, 0x94, 0x8a};
    paintSun(painter);
    paintRidge(painter, mountains);
    paintRidge(painter, foothills);
    paintHouse(painter, 150, 51, 28);
    paintHouse(painter, 214, 37, 46);
    paintHouse(painter, 264, 65, 28);
    paintTree(painter, meadow, 112, 56, leaves);
    paintTree(painter, meadow, 366, 48, leaves);
    paintTree(painter, meadow, 404, 36, leaves);
    paintRidge(painter, meadow);
    paintTree(painter, foreground, 868, 170, QColor(0x2c, 0x77, 0x7c));
    paintPerson(painter, 690, 56, artwork::night);
    paintPerson(painter, 714, 34, sun);
    paintPerson(painter, 737, 51, roof);
    paintPerson(painter, 765, 47, dawn);
    paintRidge(painter, foreground);
}

} // namespace

Landscape::Landscape(QString title, QString subtitle)
    : title_(std::move(title)), subtitle_(std::move(subtitle))
{
}

void Landscape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height() * 0.7);
    sky.setColorAt(0, QColor(0xe4, 0xf0, 0xf4));
    sky.setColorAt(1, dawn);
    painter.fillRect(rect(), sky);

    painter.save();
    const double scale = double(width()) / pictureWidth;
    painter.translate(0, height());
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    paintLand(painter);
    painter.restore();
    paintWords(painter);
}

void Landscape::paintWords(QPainter& painter) const
{
    const int size = std::clamp(width() / 22, 22, 44);
    const int left = width() / 14;
    const int baseline = height() / 5;
    QFont large = artwork::font(size, QFont::Bold);
    large.setLetterSpacing(QFont::AbsoluteSpacing, size / 10);
    painter.setPen(artwork::night);
    painter.setFont(large);
    painter.drawText(left, baseline, title_);
    painter.setPen(look::accent);
    painter.setFont(artwork::font(std::max(size / 2, 13)));
    painter.drawText(left, baseline + size,
                     painter.fontMetrics().elidedText(subtitle_, Qt::ElideRight, width() - left));
}

FlatButton::FlatButton(const QString& caption, std::function<void()> press)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, std::move(press));
}

void FlatButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

} // namespace semox::shell
