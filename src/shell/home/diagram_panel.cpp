/*
 * Lays a Diagram out over the panel's current size and paints lanes, arrows and remarks behind one
 * button per box. The constructor makes the buttons, resizeEvent() places them on the grid, and
 * paintFlows() reads their geometry back, so that geometry is the one record of where a box lies.
 * Qt paints child widgets after their parent, which keeps the buttons on top. The sums divide by
 * the number of columns and take the largest row, so a diagram needs at least one column and one
 * box.
 */
#include "shell/home/diagram_panel.h"

#include "runtime/ui/look.h"
#include "shell/home/artwork.h"

#include <QPainterPath>

namespace semox::shell {

namespace {

constexpr int border = 14;
constexpr int laneGap = 6;
constexpr int headingHeight = 40;
constexpr int laneRoom = 34;   // beside a box, for the arrows that leave it
constexpr int boxPadding = 12; // around a box's caption

class Hotspot : public FlatButton {
public:
    Hotspot(const MenuFunction& function, Diagram::Role role, std::function<void()> open)
        : FlatButton(QString(function.prompt).remove(' '), std::move(open)), role_(role)
    {
        setObjectName(function.screen);
    }

private:
    void paintEvent(QPaintEvent*) override
    {
        const bool solid = role_ == Diagram::Role::Document;
        const QColor colour = role_ == Diagram::Role::Report ? artwork::ochre : look::accent;
        const QColor ground = solid ? look::mix(colour, artwork::night, isLit() ? 0.55 : 0)
                                    : look::mix(Qt::white, colour, isLit() ? 0.16 : 0);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(solid || isLit() ? colour : look::mix(Qt::white, colour, 0.55));
        painter.setBrush(ground);
        // A one-pixel outline is centred on its path; half a pixel inwards puts it on whole
        // pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        painter.setPen(solid ? Qt::white : look::ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

    Diagram::Role role_;
};

// Down or up within a column; otherwise to the right, turning in the first gap between columns.
QPolygonF route(const QRectF& from, const QRectF& to, int gap)
{
    // The exact comparison works because the boxes of a panel have one size and are centred in
    // their lanes.
    if (from.left() == to.left()) {
        const bool down = from.top() < to.top();
        return QList<QPointF>{{from.center().x(), down ? from.bottom() : from.top()},
                              {from.center().x(), down ? to.top() - 1 : to.bottom() + 1}};
    }
    // The 3 is half of laneGap, so the line turns about where the first box's lane ends: lanes 180
    // wide and boxes 146 leave a gap of 40, and the turn comes 17 beyond the box. A flow that
    // skips a column runs straight through it at the height of its target, so that row must be
    // free there.
    const double turn = from.right() + gap / 2 - 3;
    return QList<QPointF>{{from.right(), from.center().y()},
                          {turn, from.center().y()},
                          {turn, to.center().y()},
                          {to.left() - 1, to.center().y()}};
}

QPolygonF arrowHead(const QPointF& tip, const QPointF& behind)
{
    // For an arrow pointing right, unit is (-1, 0), back (-8, 0) and aside (0, 5): a head 8 long
    // and 10 wide.
    const QLineF unit = QLineF(tip, behind).unitVector();
    const QPointF back(unit.dx() * 8, unit.dy() * 8);
    const QPointF aside(unit.dy() * 5, -unit.dx() * 5);
    return QList<QPointF>{tip, tip + back + aside, tip + back - aside};
}

} // namespace

DiagramPanel::DiagramPanel(Diagram diagram, const std::function<void(const MenuFunction&)>& open)
    : diagram_(std::move(diagram))
{
    for (const Diagram::Box& box : diagram_.boxes) {
        // Each box has to name a screen that the menu knows, and the entry has to outlive the
        // panel, since the click uses the reference.
        const MenuFunction& function = *menuFunctionOf(box.screen);
        auto* hotspot = new Hotspot(function, box.role, [open, &function] { open(function); });
        hotspot->setParent(this);
        hotspots_[box.screen] = hotspot;
    }
}

QRect DiagramPanel::lane(int column) const
{
    // Each step includes a gap but the last lane needs none, so one is added first: 768 wide with
    // 4 columns gives steps of 186 and lanes of 180, from x = 14, 200, 386 and 572.
    const int step = (width() - 2 * border + laneGap) / diagram_.columns.size();
    return {border + column * step, border, step - laneGap, height() - 2 * border};
}

// Room for the longest caption in a box, and for a line of text in each.
QSize DiagramPanel::minimumSizeHint() const
{
    int widest = 0;
    for (const auto& [screen, hotspot] : hotspots_)
        widest = std::max(
            widest, hotspot->fontMetrics().horizontalAdvance(static_cast<QAbstractButton*>(hotspot)->text()));
    const int lanes = static_cast<int>(diagram_.columns.size());
    const int rows = std::ranges::max(diagram_.boxes, {}, &Diagram::Box::row).row + 1;
    // The sums of lane() and resizeEvent() turned round; a change there has to be made here too.
    return {2 * border - laneGap + lanes * (widest + boxPadding + laneRoom + laneGap),
            2 * border + headingHeight + look::gap + rows * (fontMetrics().height() + boxPadding + 12)};
}

void DiagramPanel::resizeEvent(QResizeEvent*)
{
    const double rows = std::ranges::max(diagram_.boxes, {}, &Diagram::Box::row).row + 1;
    const int room = lane(0).height() - headingHeight - look::gap;
    const int step = static_cast<int>(room / rows) / 4 * 4; // half and quarter rows fall on whole pixels
    // With 500 pixels for 9 rows, step is 55 cut to 52, and half of the 32 left over goes above
    // the grid.
    const int top = border + headingHeight + qRound((room - rows * step) / 2);
    // Even sizes put the arrows on whole pixels.
    const QSize size(std::min(lane(0).width() - laneRoom, 200) / 2 * 2, std::min(step - 12, 46));
    for (const Diagram::Box& box : diagram_.boxes) {
        QRect place({}, size);
        place.moveCenter({lane(box.column).center().x(), top + qRound((box.row + 0.5) * step)});
        hotspots_[box.screen]->setGeometry(place);
    }
}

void DiagramPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLanes(painter);
    paintFlows(painter);
}

void DiagramPanel::paintLanes(QPainter& painter) const
{
    for (int column = 0; const QString& heading : diagram_.columns) {
        const QRect place = lane(column++);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::mix(Qt::white, look::accent, 0.055));
        painter.drawRoundedRect(place, 10, 10);
        painter.setPen(look::accent);
        painter.setFont(artwork::font(14, QFont::Bold));
        painter.drawText(QRect(place.topLeft(), QSize(place.width(), headingHeight)), Qt::AlignCenter,
                         heading);
    }
}

void DiagramPanel::paintFlows(QPainter& painter) const
{
    const QColor colour = look::mix(Qt::white, artwork::night, 0.33);
    // One path, so that lines which run together are drawn once.
    QPainterPath lines;
    std::map<std::pair<double, double>, QPolygonF> heads;
    painter.setPen(look::quietInk);
    painter.setFont(artwork::font(12));
    for (const Diagram::Flow& flow : diagram_.flows)
        for (const QString& from : flow.from)
            for (const QString& to : flow.to) {
                const int gap = lane(0).width() + laneGap - placeOf(from).width();
                QPolygonF points = route(placeOf(from), placeOf(to), gap);
                const QPolygonF head = arrowHead(points.back(), points[points.size() - 2]);
                // Arrows that enter a box at the same point share a tip, so the map keeps one head
                // for them.
                heads[{points.back().x(), points.back().y()}] = head;
                painter.drawText(points.boundingRect().center() + QPointF(10, 4), flow.remark);
                // The line stops at the base of the head, or its square end would show beside the
                // point. Key, head and remark are taken before this, from the real tip.
                points.back() = (head[1] + head[2]) / 2;
                lines.addPolygon(points);
            }
    painter.strokePath(lines, QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const auto& [tip, head] : heads)
        painter.drawPolygon(head);
}

} // namespace semox::shell
