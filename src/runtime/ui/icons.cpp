// The program's icons: two-tone line drawings on a grid of 24 units.

#include "runtime/ui/look.h"

#include <QIconEngine>
#include <QPainterPath>
#include <sstream>

namespace semox::look {
namespace {

const QColor green{0x2e, 0x7d, 0x4f};
const QColor amber{0xb8, 0x74, 0x0f};

// Paths are letters with their numbers: M x y moves, L x y and H x and V y draw lines, C and Q curves,
// Z closes, O x y radius is a circle and R x y width height radius a rounded rectangle.
struct Drawing {
    std::string body; // outlined and tinted
    std::string lines;
    std::string mark; // bolder, in the colour
    QColor colour = accent;
    bool solid = false; // the body in full colour and the mark white
};

// The values stand in the order of Drawing's fields, and those left off at the end keep their
// defaults: Previous is a body alone, in the accent colour. An empty text gives an empty path,
// which paints nothing.
Drawing drawingOf(Icon which)
{
    // These pieces are shared, so a change to one shows in several icons: sheet and fold in New
    // and File, tray in Export and Import, lens and handle in Query and both zooms.
    const std::string sheet = "M5 3 H14 L19 8 V21 H5 Z";
    const std::string fold = "M14 3 V8 H19";
    const std::string disc = "O12 12 10";
    const std::string rows = "R3 4 18 5 1";
    const std::string tray = "M4 15 V20 H20 V15";
    const std::string lens = "O10.5 10.5 6.5";
    const std::string handle = "M15.5 15.5 L20.5 20.5";
    // The dot under the hook is a circle of radius .25. Its pen of 1.8 units covers the middle and
    // makes it 0.5 + 1.8 = 2.3 units across.
    const std::string question = "M9.2 9.6 C9.2 6 14.8 6 14.8 9.5 C14.8 11.6 12 11.6 12 13.6 O12 16.9 .25";
    switch (which) {
    case Icon::Program:
        return {"R2 2 20 20 5", "", "M12 17.5 C3 12 7.5 4.5 12 9.3 C16.5 4.5 21 12 12 17.5 Z", accent, true};
    case Icon::New:
        return {sheet, fold, "M12 11.5 V17.5 M9 14.5 H15", green};
    case Icon::Query:
        return {lens, "", handle};
    case Icon::Edit:
        return {"M4 20 L5 15 L16 4 L20 8 L9 19 Z", "M13.5 6.5 L17.5 10.5", "M14 20.5 H20", amber};
    case Icon::Delete:
        return {"M6 7 H18 L17 21 H7 Z", "M4 7 H20 M9 7 V4 H15 V7", "M10.2 11 V17 M13.8 11 V17", alert};
    case Icon::Close:
        return {"M4 4 L11 6 V22 L4 20 Z", "M4 4 H15 V7 M15 17 V20 H11",
                "M14 12 H21.5 M18.5 9 L21.5 12 L18.5 15"};
    case Icon::Save:
        return {"M4 4 H17 L20 7 V20 H4 Z", "M8 4 V9 H15 V4", "M8 19.5 V14 H16 V19.5"};
    case Icon::Undo:
        return {"", "", "M8.5 4.5 L4 9 L8.5 13.5 M4 9 H14 C22 9 22 19.5 14 19.5 H9", amber};
    case Icon::Print:
        return {"M7 17 H3 V8 H21 V17 H17 V13 H7 Z", "M7 8 V3 H17 V8 M7 17 V21 H17 V17", "M10.3 17 H13.7"};
    case Icon::Adjust:
        // The lines stop short of the knobs: the first knob spans 6.8 to 11.2, so its line breaks
        // from 6 to 12. A knob that moves needs its gap moved too.
        return {"O9 6 2.2 O16 12 2.2 O8 18 2.2", "",
                "M3.5 6 H6 M12 6 H20.5 M3.5 12 H13 M19 12 H20.5 M3.5 18 H5 M11 18 H20.5"};
    case Icon::First:
        // First and Last mirror each other about x = 12, as do Previous and Next: 9.5 here is 24 -
        // 9.5 = 14.5 in Last.
        return {"M18 6 L9.5 12 L18 18 Z", "", "M6 6 V18"};
    case Icon::Previous:
        return {"M15.5 6 L7 12 L15.5 18 Z"};
    case Icon::Next:
        return {"M8.5 6 L17 12 L8.5 18 Z"};
    case Icon::Last:
        return {"M6 6 L14.5 12 L6 18 Z", "", "M18 6 V18"};
    case Icon::Browse:
        return {"R3 4 18 16 1.5", "M3 9 H21 M9 9 V20", "M12.5 12.7 H17.5 M12.5 16.3 H17.5"};
    case Icon::InsertLine:
        return {rows, "M3 14 H9 M3 19 H9", "M16.5 12.5 V20.5 M12.5 16.5 H20.5", green};
    case Icon::DeleteLine:
        return {rows, "M3 14 H9 M3 19 H9", "M13.5 13.5 L19.5 19.5 M19.5 13.5 L13.5 19.5", alert};
    case Icon::CopyLine:
        return {"R8 8 13 13 1.5", "M5 16 H3 V3 H16 V5", "M12 12.7 H17 M12 16.3 H17"};
    case Icon::Confirm:
        return {"", "", "M4.5 12.5 L10 18 L19.5 6.5", green};
    case Icon::Cancel:
        return {"", "", "M6 6 L18 18 M18 6 L6 18", alert};
    case Icon::Calculator:
        return {"R5 3 14 18 1.5", "O8.7 13 .3 O12 13 .3 O15.3 13 .3 O8.7 17 .3 O12 17 .3 O15.3 17 .3",
                "M8.7 7.7 H15.3"};
    case Icon::Help:
        return {"O12 12 9", "", question};
    case Icon::Calendar:
        return {"R4 5 16 15 1.5", "M4 10 H20 O8.3 13.5 .2 O12 13.5 .2 O15.7 13.5 .2 O8.3 16.7 .2 O12 16.7 .2",
                "M8.5 3 V6.5 M15.5 3 V6.5"};
    case Icon::Folder:
        return {"M3 5 H9.5 L11.5 7.5 H21 V19 H3 Z", "M3 11 H21", "", amber};
    case Icon::Picture:
        return {"R3 4 18 16 1.5", "O16 9 1.3", "M6 16.5 L10 11 L13.5 15.5 L15.5 13.7 L18 16.5", green};
    case Icon::More:
        return {"", "", "O5.5 12 .7 O12 12 .7 O18.5 12 .7"};
    case Icon::Preview:
        return {"M2 12 C7 3.5 17 3.5 22 12 C17 20.5 7 20.5 2 12 Z", "", "O12 12 2.8"};
    case Icon::Convert:
        return {"", "M20 16.5 H4.5 M8 13 L4.5 16.5 L8 20", "M4 7.5 H19.5 M16 4 L19.5 7.5 L16 11"};
    case Icon::PrinterSetup:
        // The curve cuts away the lower right of the printer, from 19,11 to 11,15, to leave room
        // for the wheel around 17.5,17.5.
        return {
            "M2 7 H19 V11 Q11.5 10.5 11 15 H2 Z", "M6 7 V3 H15 V7 M6 15 V19 H10",
            "O17.5 17.5 2.4 M17.5 13.3 V14.5 M17.5 20.5 V21.7 M13.9 15.4 L14.9 16 M20.1 19 L21.1 19.6 M13.9 19.6 L14.9 19 M20.1 16 L21.1 15.4"};
    case Icon::Export:
        return {"", tray, "M12 15.5 V4 M7.5 8.5 L12 4 L16.5 8.5", green};
    case Icon::Import:
        return {"", tray, "M12 4 V15.5 M7.5 11 L12 15.5 L16.5 11"};
    case Icon::Fill:
        return {"R3 4 10 4 1 R3 10 10 4 1 R3 16 10 4 1", "", "M18.5 4.5 V19.5 M16 17 L18.5 19.5 L21 17"};
    case Icon::ZoomIn:
        return {lens, "", handle + " M7.8 10.5 H13.2 M10.5 7.8 V13.2"};
    case Icon::ZoomOut:
        return {lens, "", handle + " M7.8 10.5 H13.2"};
    case Icon::Mail:
        return {"R3 5 18 14 1.5", "", "M6.5 9 L12 13.3 L17.5 9"};
    case Icon::File:
        return {sheet, fold, "M9 12.7 H15 M9 16.5 H15"};
    case Icon::Information:
        return {disc, "", "M12 11 V17 O12 7.3 .25", accent, true};
    case Icon::Stop:
        return {disc, "", "M8.5 8.5 L15.5 15.5 M15.5 8.5 L8.5 15.5", alert, true};
    case Icon::Question:
        return {disc, "", question, accent, true};
    case Icon::Exclamation:
        return {"M12 3 L22 20.5 H2 Z", "", "M12 9.5 V14 O12 17.3 .25", amber, true};
    }
    // Reached only by a value that is no Icon. The switch has no default, so a compiler that
    // checks enum switches can point out an icon without a drawing.
    return {};
}

QPainterPath pathOf(const std::string& text)
{
    std::istringstream input(text);
    // The numbers are written with a decimal point. Under a global locale with a decimal comma,
    // "10.5" would be read as 10 and the rest of the path would go astray.
    input.imbue(std::locale::classic());
    const auto number = [&] {
        double value = 0;
        input >> value;
        return value;
    };
    // Braces evaluate from left to right, so x is read before y; a call in parentheses would not
    // promise that order.
    const auto point = [&] { return QPointF{number(), number()}; };

    QPainterPath path;
    // The order of the tests is part of the parsing. Z, H and V must come before the branch that
    // reads the first point, and M, L and O before the one that reads the second; a letter tested
    // too late would lose numbers that belong to what follows.
    for (char letter; input >> letter;) {
        if (letter == 'Z') {
            path.closeSubpath();
        } else if (letter == 'H') {
            path.lineTo(number(), path.currentPosition().y());
        } else if (letter == 'V') {
            path.lineTo(path.currentPosition().x(), number());
        } else if (const QPointF first = point(); letter == 'M') {
            path.moveTo(first);
        } else if (letter == 'L') {
            path.lineTo(first);
        } else if (letter == 'O') {
            const double radius = number();
            path.addEllipse(first, radius, radius);
        } else if (const QPointF second = point(); letter == 'Q') {
            path.quadTo(first, second);
        } else if (letter == 'C') {
            path.cubicTo(first, second, point());
        } else {
            // Whatever letter was not matched above is taken as R. The size becomes the opposite
            // corner: "R3 4 18 5 1" runs from 3,4 to 21,9.
            const double radius = number();
            path.addRoundedRect(QRectF(first, first + second), radius, radius);
        }
    }
    return path;
}

// Parses the three texts once, when the icon is made, and keeps only paths, so each painting
// merely scales and strokes them.
class Engine : public QIconEngine {
public:
    explicit Engine(const Drawing& drawing)
        : body_(pathOf(drawing.body)), lines_(pathOf(drawing.lines)), mark_(pathOf(drawing.mark)),
          colour_(drawing.colour), solid_(drawing.solid)
    {
    }

    QIconEngine* clone() const override { return new Engine(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const auto pen = [](const QColor& colour, double width) {
            return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        };
        const bool disabled = mode == QIcon::Disabled;
        // A disabled icon loses its own colour, whatever that was, for one pale grey: quietInk
        // 102,110,120 moved 0.48 of the way to white gives 175,180,185.
        const QColor faded = mix(quietInk, Qt::white, 0.48);
        const QColor colour = disabled ? faded : colour_;
        const QColor outline = disabled || solid_ ? colour : mix(ink, quietInk, 0.45);
        // The shorter side decides, so a drawing stays square and centred: in 32 by 48 pixels a
        // unit is 32 / 24 = 1.33 pixels. Pen widths are in units too and grow with it.
        const double scale = std::min(rect.width(), rect.height()) / 24.0;

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(QRectF(rect).center());
        painter->scale(scale, scale);
        // Runs in grid units because it follows the scaling; it brings the grid's middle, 12,12,
        // to the centre of the rectangle.
        painter->translate(-12, -12);
        // The tint is nearly white: accent 31,111,139 becomes 221,233,238. The fill comes first,
        // since the strokes must lie on top of it.
        painter->fillPath(body_, solid_ ? colour : mix(colour, Qt::white, 0.85));
        painter->strokePath(body_, pen(outline, 1.4));
        painter->strokePath(lines_, pen(outline, 1.4));
        // A mark without a body, such as Confirm or Undo, has to carry the icon by itself and gets
        // the broader pen.
        painter->strokePath(mark_, pen(solid_ ? Qt::white : colour, body_.isEmpty() ? 2.2 : 1.8));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // An empty size gives a null pixmap, on which no painter can work.
        if (picture.isNull())
            return picture;
        // A new pixmap's contents are undefined until it is filled.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    // What a window manager may choose from.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {32, 32}, {64, 64}}; }

private:
    QPainterPath body_;
    QPainterPath lines_;
    QPainterPath mark_;
    QColor colour_;
    bool solid_;
};

} // namespace

QIcon icon(Icon which)
{
    // The QIcon takes ownership of the engine and deletes it with its last copy.
    return QIcon(new Engine(drawingOf(which)));
}

} // namespace semox::look
