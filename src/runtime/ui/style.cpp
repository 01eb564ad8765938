/*
 * Paints the program's controls and sets their sizes, spacing, hints and icons. Qt calls the
 * methods of Style; the painting ones hand the option to a short-lived Brush, which turns its
 * state and palette into colours and draws nearly everything with box() and stroke(). Cases not
 * handled here go on to QProxyStyle. Painting and geometry depend on each other: arrows are drawn
 * where subControlRect() puts them, and padding added to a size is taken off again in the text
 * rectangles.
 */
#include "runtime/ui/style.h"

#include "runtime/ui/look.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QStyleOption>

namespace semox::look {
namespace {

constexpr double radius = 4;
// Added on both sides of a field's width in sizeFromContents() and taken off its text in
// subElementRect(), so both must use the same value.
constexpr int fieldPadding = 3;

// Draws the parts of one control in the state that its option tells.
class Brush {
public:
    // Holds references to the painter and the option, so a Brush may not outlive the paint call.
    // The destructor restores pen, brush, hints and clip; tab() and progress() rely on that, since
    // they set a clip and leave it.
    Brush(QPainter* painter, const QStyleOption* option) : painter_(*painter), option_(*option)
    {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
    }
    ~Brush() { painter_.restore(); }

    void frame(const QColor& fill) { box(option_.rect, fill, rule()); }

    void field(bool readOnly)
    {
        const QColor base = colour(QPalette::Base);
        // Only a white base is tinted when read-only. A field whose palette was given another base
        // colour keeps it, so the colour's message is not lost.
        const bool tinted = readOnly && base == Qt::white;
        box(option_.rect, tinted ? mix(colour(QPalette::Window), ink, 0.025) : base,
            readOnly ? mix(rule(), border(), 0.4) : border());
        if (is(QStyle::State_HasFocus))
            focusRing(option_.rect);
    }

    void button(bool isDefault)
    {
        // A default button that is disabled gets the plain border, and hovered() is false for it
        // too, so the accent colour appears only on buttons that can be pressed.
        box(option_.rect, touched(colour(QPalette::Button)),
            (isDefault && enabled()) || hovered() ? accent : border());
        if (is(QStyle::State_HasFocus))
            focusRing(option_.rect);
    }

    void flatButton()
    {
        // At rest nothing is painted and the bar behind shows through. A checked button counts as
        // pressed and stays filled.
        if (hovered() || pressed())
            box(option_.rect, touched(colour(QPalette::Window)), Qt::transparent);
    }

    void focusRing(const QRect& rect) { box(rect, Qt::transparent, accent, 1.6); }

    void checkBox()
    {
        const QRect square = indicator();
        // On and partly checked share the filled square; only the white mark tells them apart, a
        // tick for the first and a dash for the second.
        const bool marked = is(QStyle::State_On) || is(QStyle::State_NoChange);
        box(square, marked ? mark() : colour(QPalette::Base), marked ? mark() : indicatorBorder(), 1, 3);
        const QPointF centre = QRectF(square).center();
        if (is(QStyle::State_On))
            stroke({centre + QPointF(-3.5, 0), centre + QPointF(-1, 2.7), centre + QPointF(3.7, -2.8)},
                   Qt::white, 1.8);
        else if (marked)
            stroke({centre - QPointF(3, 0), centre + QPointF(3, 0)}, Qt::white, 1.8);
    }

    void radioButton()
    {
        const QRect square = indicator();
        const bool on = is(QStyle::State_On);
        // A corner of half the side turns the square into a circle: 7.5 for a side of 15. The dot
        // inside is 9 pixels wide, and Qt limits the same corner to half of that, so it is round
        // as well.
        box(square, colour(QPalette::Base), on ? mark() : indicatorBorder(), 1, square.width() / 2.0);
        if (on)
            box(square.adjusted(3, 3, -3, -3), mark(), Qt::transparent, 0, square.width() / 2.0);
    }

    void chevron(const QRect& area, Qt::ArrowType direction, bool active = true)
    {
        // The points form a downward arrow when sign is 1, because y grows downwards: the tip is
        // at 1.8 and the ends at -1.7. With -1 it points up. Swapping x and y then turns down into
        // right and up into left.
        const double sign = direction == Qt::UpArrow || direction == Qt::LeftArrow ? -1 : 1;
        QPolygonF points({{-3.5, -1.7 * sign}, {0, 1.8 * sign}, {3.5, -1.7 * sign}});
        if (direction == Qt::LeftArrow || direction == Qt::RightArrow)
            for (QPointF& point : points)
                point = point.transposed();
        // An inactive arrow goes grey on its own while its control stays enabled, as when a spin
        // box has reached its limit.
        stroke(points.translated(QRectF(area).center()),
               enabled() && active ? quietInk : colour(QPalette::Mid), 1.4);
    }

    void tab()
    {
        const QRect rect = option_.rect;
        painter_.setClipRect(rect);
        if (is(QStyle::State_Selected)) {
            // The box reaches 8 pixels below the clip, which cuts off its lower corners and bottom
            // line. The tab therefore runs open into the page, which is filled with the same
            // page() colour.
            box(rect.adjusted(0, 0, 0, 8), page(), rule());
            // Replaces the clip with the top 2 pixels: a tab 28 high has its bottom moved by -26.
            // The accent box drawn next leaves only a strip that follows the rounded corners.
            painter_.setClipRect(rect.adjusted(0, 0, 0, 2 - rect.height()));
            box(rect, accent, accent);
        } else if (hovered()) {
            painter_.setClipRect(rect.adjusted(0, 0, 0, -2));
            box(rect.adjusted(1, 2, -1, 8), touched(colour(QPalette::Window)), Qt::transparent);
        }
    }

    void header()
    {
        const QRect rect = option_.rect;
        painter_.fillRect(rect,
                          mix(colour(QPalette::Window), accent, is(QStyle::State_Sunken) ? 0.16 : 0.07));
        // Each section draws just its right and bottom edge, so neighbours share a single line
        // between them.
        painter_.fillRect(rect.right(), rect.top(), 1, rect.height(), rule());
        painter_.fillRect(rect.left(), rect.bottom(), rect.width(), 1, mix(rule(), border(), 0.6));
    }

    void scrollBar(const QRect& slider)
    {
        painter_.fillRect(option_.rect, colour(QPalette::AlternateBase));
        // A disabled bar shows its track without a slider.
        if (enabled())
            box(slider.adjusted(3, 3, -3, -3),
                colour(hovered() || pressed() ? QPalette::Dark : QPalette::Mid), Qt::transparent, 0);
    }

    void progress(const QStyleOptionProgressBar& bar)
    {
        QRect done = bar.rect;
        if (bar.maximum > bar.minimum) {
            // The product is taken in 64 bits, so a large range cannot overflow it. With 300
            // pixels and a range of 0 to 1000, a progress of 250 fills 75. A bar that was reset
            // stands below its minimum; that counts as 0 and nothing is drawn.
            done.setWidth(done.width() * std::max<qint64>(bar.progress - bar.minimum, 0) /
                          (bar.maximum - bar.minimum));
        } else {
            // Without a range, a block a quarter as wide as the bar slides across, placed by the
            // clock so that no state is kept. In a bar of 320 the block is 80 wide and its offset
            // runs from -80 to 320, one pixel every 6 ms, about 2.4 seconds a pass. The clip hides
            // what sticks out at the ends, and the block moves only when something repaints the
            // bar.
            painter_.setClipRect(done);
            done.setWidth(done.width() / 4);
            done.translate(
                QTime::currentTime().msecsSinceStartOfDay() / 6 % (5 * done.width() + 1) - done.width(), 0);
        }
        if (!done.isEmpty())
            box(done, accent, Qt::transparent, 0);
    }

    void box(const QRect& rect, const QColor& fill, const QColor& line, double width = 1,
             double corner = radius)
    {
        // A pen draws half its width on either side of the path, so the path moves in by that half
        // and the outline stays within the rectangle.
        const double inset = width / 2;
        // A QPen of width 0 would still draw a line one pixel thick, hence no pen at all.
        painter_.setPen(width > 0 ? QPen(line, width) : QPen(Qt::NoPen));
        painter_.setBrush(fill);
        painter_.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), corner, corner);
    }

    bool is(QStyle::StateFlag state) const { return option_.state.testFlag(state); }
    QColor colour(QPalette::ColorRole role) const { return option_.palette.color(role); }
    QColor rule() const { return colour(QPalette::Midlight); }
    // A disabled control falls back to the lighter line that rule() gives.
    QColor border() const { return enabled() ? colour(QPalette::Mid) : rule(); }
    QColor page() const { return mix(colour(QPalette::Window), Qt::white, 0.5); }

private:
    bool enabled() const { return is(QStyle::State_Enabled); }
    bool hovered() const { return enabled() && is(QStyle::State_MouseOver); }
    // Does not ask whether the control is enabled, so a checked button keeps its shade when it is
    // disabled.
    bool pressed() const { return is(QStyle::State_Sunken) || is(QStyle::State_On); }
    QColor touched(const QColor& fill) const
    {
        // Pressed outranks hovered; with a share of 0 the fill stays as it is.
        return mix(fill, accent, pressed() ? 0.2 : hovered() ? 0.09 : 0);
    }
    QColor mark() const { return enabled() ? accent : mix(quietInk, Qt::white, 0.15); }
    QColor indicatorBorder() const
    {
        return hovered() ? accent : colour(enabled() ? QPalette::Dark : QPalette::Mid);
    }

    QRect indicator() const
    {
        // The largest centred square that fits: a rectangle of 20 by 15 gives one of 15, so the
        // mark is never stretched.
        const int side = std::min(option_.rect.width(), option_.rect.height());
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, option_.rect);
    }

    void stroke(const QList<QPointF>& points, const QColor& line, double width)
    {
        painter_.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.drawPolyline(points);
    }

    QPainter& painter_;
    const QStyleOption& option_;
};

bool hasFrame(const QStyleOption* option)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Any other kind of option casts to null and counts as having no frame.
    return frame && frame->lineWidth > 0;
}

bool liesInField(const QWidget* widget)
{
    // The combo or spin box around such an editor has already painted the field. Filling the
    // editor again would cover part of that, so drawPrimitive() leaves it out. Only the direct
    // parent is looked at.
    const QObject* parent = widget ? widget->parent() : nullptr;
    return qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent);
}

// This is how a list, which has no read-only state, is kept from being changed.
bool takesNoInput(const QWidget* widget)
{
    return widget && widget->testAttribute(Qt::WA_TransparentForMouseEvents);
}

bool isDefaultButton(const QStyleOption* option)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    return button && button->features.testFlag(QStyleOptionButton::DefaultButton);
}

} // namespace

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const
{
    // Made for every element, including those passed on below, so each way out restores the
    // painter.
    Brush brush(painter, option);
    switch (element) {
    case PE_PanelLineEdit:
        if (hasFrame(option))
            brush.field(brush.is(State_ReadOnly));
        else if (!liesInField(widget))
            painter->fillRect(option->rect, option->palette.base());
        return;
    case PE_PanelButtonCommand:
        return brush.button(isDefaultButton(option));
    case PE_PanelButtonTool:
        return brush.is(State_AutoRaise) ? brush.flatButton() : brush.button(false);
    case PE_FrameFocusRect:
        // Push buttons are left out because button() already draws their ring. Elsewhere the
        // rectangle shows only after the focus was moved by keyboard.
        if (brush.is(State_KeyboardFocusChange) && !qobject_cast<const QPushButton*>(widget))
            brush.box(option->rect, Qt::transparent, mix(accent, Qt::white, 0.3), 1, 3);
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        return brush.checkBox();
    case PE_IndicatorRadioButton:
        return brush.radioButton();
    case PE_IndicatorArrowUp:
        return brush.chevron(option->rect, Qt::UpArrow);
    case PE_IndicatorArrowDown:
        return brush.chevron(option->rect, Qt::DownArrow);
    case PE_IndicatorArrowLeft:
        return brush.chevron(option->rect, Qt::LeftArrow);
    case PE_IndicatorArrowRight:
        return brush.chevron(option->rect, Qt::RightArrow);
    case PE_IndicatorHeaderArrow:
        // Qt names the indicator of an ascending order SortDown.
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option))
            brush.chevron(option->rect, header->sortIndicator == QStyleOptionHeader::SortDown
                                            ? Qt::UpArrow
                                            : Qt::DownArrow);
        return;
    case PE_Frame:
    case PE_FrameMenu:
        return brush.box(option->rect, Qt::transparent, brush.border(), 1, 0);
    case PE_PanelMenu:
        return brush.box(option->rect, Qt::white, brush.border(), 1, 0);
    case PE_FrameGroupBox:
    case PE_FrameTabWidget:
        return brush.frame(brush.page());
    // Returning without painting is deliberate: the base style would add its own line below the
    // tabs and a frame around status bar items.
    case PE_FrameTabBarBase:
    case PE_FrameStatusBarItem:
        return;
    default:
        // The Brush has switched antialiasing on, which would blur the thin lines that the base
        // style draws.
        painter->setRenderHint(QPainter::Antialiasing, false);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                        const QWidget* widget) const
{
    switch (element) {
    case CE_TabBarTabShape:
        return Brush(painter, option).tab();
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        return Brush(painter, option).header();
    case CE_ProgressBarGroove:
        return Brush(painter, option)
            .box(option->rect, option->palette.midlight().color(), Qt::transparent, 0);
    case CE_ProgressBarContents:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option))
            Brush(painter, option).progress(*bar);
        return;
    case CE_MenuBarEmptyArea:
    case CE_ToolBar:
        return painter->fillRect(option->rect, option->palette.window());
    case CE_MenuBarItem:
        painter->fillRect(option->rect, option->palette.window());
        // The temporary Brush ends with its statement, so the text that follows is drawn with the
        // painter's earlier settings.
        if (option->state.testFlag(State_Selected))
            Brush(painter, option)
                .box(option->rect.adjusted(0, 2, 0, -2), mix(option->palette.window().color(), accent, 0.16),
                     Qt::transparent);
        // Goes past the proxied style to QCommonStyle, which draws just the item's text and icon
        // and so leaves the highlight above visible.
        return QCommonStyle::drawControl(element, option, painter, widget);
    case CE_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            // The option is const, so a copy is changed. Its selected state is cleared after the
            // highlight is painted; otherwise the base style would paint its own selection over
            // it.
            QStyleOptionMenuItem plain = *item;
            if (item->state.testFlag(State_Selected) && item->state.testFlag(State_Enabled))
                Brush(painter, option)
                    .box(option->rect.adjusted(3, 0, -3, 0), mix(Qt::white, accent, 0.16), Qt::transparent);
            plain.state.setFlag(State_Selected, false);
            plain.palette.setColor(QPalette::Disabled, QPalette::Text, mix(Qt::white, ink, 0.45));
            QProxyStyle::drawControl(element, &plain, painter, widget);
        }
        return;
    case CE_Splitter:
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                               const QWidget* widget) const
{
    // Calls this class's own subControlRect(), so arrows and slider follow any change made there.
    const auto part = [&](SubControl which) { return subControlRect(control, option, which, widget); };
    if (control == CC_ComboBox) {
        Brush brush(painter, option);
        // Fills the whole control, so it has to come before the arrow.
        brush.field(takesNoInput(widget));
        brush.chevron(part(SC_ComboBoxArrow), Qt::DownArrow);
    } else if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
        const auto* box = qobject_cast<const QAbstractSpinBox*>(widget);
        Brush brush(painter, option);
        brush.field((box && box->isReadOnly()) || takesNoInput(widget));
        if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
            return;
        // Both arrows move one pixel towards the middle of the field, away from its border.
        // stepEnabled greys the one whose direction is exhausted.
        brush.chevron(part(SC_SpinBoxUp).translated(0, 1), Qt::UpArrow,
                      spin->stepEnabled & QAbstractSpinBox::StepUpEnabled);
        brush.chevron(part(SC_SpinBoxDown).translated(0, -1), Qt::DownArrow,
                      spin->stepEnabled & QAbstractSpinBox::StepDownEnabled);
    } else if (control == CC_ScrollBar) {
        const bool across = option->state.testFlag(State_Horizontal);
        Brush brush(painter, option);
        // Paints the track over the full bar, so the arrows must follow it.
        brush.scrollBar(part(SC_ScrollBarSlider));
        brush.chevron(part(SC_ScrollBarSubLine), across ? Qt::LeftArrow : Qt::UpArrow);
        brush.chevron(part(SC_ScrollBarAddLine), across ? Qt::RightArrow : Qt::DownArrow);
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

QSize Style::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                              const QWidget* widget) const
{
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // Only text in a larger font, or on several lines, makes a control taller.
    const int height = std::max(rowHeight, contents.height() + 2);
    switch (type) {
    case CT_LineEdit:
    case CT_ComboBox:
    case CT_SpinBox:
        // The height comes from the font alone: one 30 pixels high needs at least 34, and a
        // smaller one keeps the common row height, so fields in a row line up.
        return {size.width() + 2 * fieldPadding, std::max(rowHeight, option->fontMetrics.height() + 4)};
    case CT_PushButton:
        // The base width is kept if it is larger, while the base height is ignored.
        return {std::max(size.width(), contents.width() + 2 * gap),
                std::max(rowHeight + 2, contents.height() + 6)};
    case CT_TabBarTab:
        return {size.width(), std::max(rowHeight + 4, option->fontMetrics.height() + 8)};
    case CT_MenuBarItem:
        return {contents.width() + 2 * gap + 2, height + 2};
    case CT_MenuItem: {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // A separator takes just a gap and its line. Should the cast fail, the entry gets the
        // normal height.
        return {size.width(),
                item && item->menuItemType == QStyleOptionMenuItem::Separator ? gap + 1 : height};
    }
    case CT_HeaderSection:
        return {size.width(), std::max(rowHeight, size.height() - 2)};
    case CT_GroupBox:
        // Makes up for the title, which subControlRect() moves right by one margin.
        return {size.width() + 2 * margin, size.height()};
    default:
        return size;
    }
}

QRect Style::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    // A field without a frame keeps the base rectangle, since no border has to be kept clear.
    return element == SE_LineEditContents && hasFrame(option)
               ? rect.adjusted(fieldPadding, 0, -fieldPadding, 0)
               : rect;
}

QRect Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                            const QWidget* widget) const
{
    const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    // A group's title lies inside its frame.
    if (control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox))
        return rect.translated(margin, gap - 2);
    const bool isText = (control == CC_ComboBox && part == SC_ComboBoxEditField) ||
                        (control == CC_SpinBox && part == SC_SpinBoxEditField);
    // Only the left edge moves, by 2 pixels, so the text area becomes that much narrower.
    return isText ? rect.adjusted(fieldPadding - 1, 0, 0, 0) : rect;
}

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin:
        return margin;
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
    case PM_SplitterWidth:
        // A splitter's handle is as wide as the spacing between widgets and is left unpainted, so
        // split panes look like any neighbours in a layout.
        return gap;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // The fixed offsets of the tick, dash and dot in Brush are measured for this size; change
        // them together.
        return 15;
    case PM_HeaderMargin:
        return 5;
    case PM_ButtonIconSize:
        return 18;
    case PM_MessageBoxIconSize:
        return 40;
    case PM_FocusFrameHMargin: // also what keeps a cell's text off its edges
    case PM_MenuVMargin:
        return 4;
    case PM_MenuPanelWidth:
    case PM_TabBarBaseOverlap:
        // As thick as the menu's outline. For tabs, the overlap lets the selected one cover the
        // page's top line.
        return 1;
    case PM_TabBarTabShiftVertical:
    case PM_TabBarTabOverlap:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                     QStyleHintReturn* result) const
{
    switch (hint) {
    case SH_LineEdit_PasswordCharacter:
        return '*';
    case SH_UnderlineShortcut:
        // Shortcut letters stay underlined without waiting for the Alt key.
        return true;
    case SH_EtchDisabledText:
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
        // For SH_ComboBox_Popup this means a drop-down list below the field instead of a menu laid
        // over it.
        return false;
    case SH_DialogButtonLayout:
        return QDialogButtonBox::WinLayout;
    case SH_Table_GridLineColor:
        // The hint travels as an int, and the table turns it back into a colour. The application's
        // palette is used because option may be null here.
        return static_cast<int>(mix(QApplication::palette().midlight().color(), Qt::white, 0.35).rgba());
    default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QIcon Style::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // QMessageBox asks the style for these four, so its boxes show the program's own icons, at the
    // 40 pixels set in pixelMetric().
    switch (which) {
    case SP_MessageBoxInformation:
        return icon(Icon::Information);
    case SP_MessageBoxCritical:
        return icon(Icon::Stop);
    case SP_MessageBoxQuestion:
        return icon(Icon::Question);
    case SP_MessageBoxWarning:
        return icon(Icon::Exclamation);
    default:
        return QProxyStyle::standardIcon(which, option, widget);
    }
}

} // namespace semox::look
