/*
 * Shows a screen's table as a grid in which one control per column serves every row. The cursor is
 * row_ and column_, with pastEnd_ for the place after the last line. goTo moves it, refreshes the
 * screen, and then settles the focus on the column's editor or on the grid itself. refresh brings
 * model, hidden columns and editor back in step with the table, and placeEditor lays the current
 * column's editor over its cell. Column widths are worked out afresh when the grid's width or its
 * set of visible columns changes.
 */
#include "classlib/grid.h"

#include "classlib/screen.h"
#include "classlib/widgets/event_hook.h"
#include "classlib/widgets/grid_model.h"
#include "runtime/ui/look.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace semox {

using Kind = InputTraits::Kind;

namespace {

constexpr int markerWidth = 18;
constexpr int widestGrid = 950;
constexpr int cellPadding = 14;

int sum(const std::vector<int>& numbers)
{
    return std::reduce(numbers.begin(), numbers.end());
}

// Takes that much from the widths, from each column by its share of what it can give above its floor.
void narrow(std::vector<int>& widths, const std::vector<int>& floors, int excess)
{
    int room = 0;
    for (size_t column = 0; column < widths.size(); ++column)
        room += widths[column] - floors[column];
    // Dividing by the room still left lets the last column with room absorb the rounding. Widths
    // 100 and 60 with floors of 40 and an excess of 40: the first gives 40 * 60 / 80 = 30, the
    // second 10 * 20 / 20 = 10, leaving 70 and 50. No width may start below its floor, and an
    // excess larger than the room would push widths under it.
    for (size_t column = 0; column < widths.size() && room > 0; ++column) {
        const int given = widths[column] - floors[column];
        const int part = excess * given / room;
        widths[column] -= part;
        excess -= part;
        room -= given;
    }
}

// The rows' heading, which marks the current row with a small triangle drawn here rather than a character:
// the screen faces have no such triangle, and a face without it sends the text engine through every other
// face installed in search of one, which on a system whose faces are read into memory holds tens of
// megabytes.
class RowHeading : public QHeaderView {
public:
    explicit RowHeading(const Grid& grid) : QHeaderView(Qt::Vertical), grid_(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The style leaves the painter clipped to nothing once it has drawn the section.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        // Past the end of the list currentRow is -1, so no row gets the triangle.
        if (logicalIndex != grid_.currentRow())
            return;
        const QPointF centre = QRectF(rect).center();
        const double half = std::min(rect.width(), rect.height()) * 0.2;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(look::accent);
        painter->drawPolygon(QPolygonF{centre + QPointF(-half * 0.6, -half),
                                       centre + QPointF(-half * 0.6, half), centre + QPointF(half, 0)});
    }

private:
    const Grid& grid_;
};

} // namespace

Grid::Grid(Screen& screen, Lines lines) : screen_(screen), lines_(std::move(lines)), frame_(new QWidget)
{
    setObjectName(lines_.name);
    for (const Input& input : lines_.columns) {
        // The mask needs the table's schema, so the screen must be able to supply this table
        // before the grid is built.
        columns_.push_back(
            Control::create({screen, input.traits(), Mask(input.traits(), rows().schema()), this}));
        QWidget* editor = columns_.back()->editor();
        // As a child of the viewport the editor shares the coordinates of visualRect, which
        // placeEditor uses as its geometry.
        editor->setParent(viewport());
        editor->hide();
        onEvent(editor, QEvent::KeyPress, [this](QEvent& event) {
            // The current cell may have been scrolled out of sight, so a key that types text
            // brings it back first. handleKey gets only the keys that leavesEditor lets go.
            const auto& key = static_cast<QKeyEvent&>(event);
            if (!key.text().isEmpty())
                scrollToCursor();
            return leavesEditor(key) && handleKey(key);
        });
        // Text composed by an input method comes in events of its own, not as key presses, and
        // needs the same scrolling.
        onEvent(editor, QEvent::InputMethod, [this](QEvent&) {
            scrollToCursor();
            return false;
        });
    }
    // The heading is replaced before the settings below, which would otherwise go to the default
    // one.
    setVerticalHeader(new RowHeading(*this));
    setModel(model_ = new GridModel(*this));
    // A click on a cell brings the cursor itself; one on a scroll bar or a heading leaves it where it is.
    setFocusPolicy(Qt::TabFocus);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        // Lets fitColumns set narrow columns that the style's own minimum would widen.
        header->setMinimumSectionSize(1);
    }
    horizontalHeader()->setFixedHeight(look::rowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(look::rowHeight - 1);
    verticalHeader()->setFixedWidth(markerWidth);
    // The editor floats over its cell, so it has to follow when a column is resized, by hand or by
    // fitColumns.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    onEvent(horizontalHeader()->viewport(), QEvent::ContextMenu, [this](QEvent& event) {
        return rightClickHeading(columnAt(static_cast<QContextMenuEvent&>(event).x()));
    });

    auto* layout = new QHBoxLayout(frame_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // This makes the grid a child of frame_, so the frame is what a layout places, and deleting it
    // deletes the grid.
    layout->addWidget(this);
    if (!lines_.fixedRows && !lines_.readOnly)
        addLineButtons();
}

Table& Grid::rows() const
{
    return screen_.table(lines_.name);
}

int Grid::columnOf(const QString& name) const
{
    // The first column that matches either way wins, and a heading is compared as it reads at
    // present.
    for (int column = 0; const auto& control : columns_) {
        if (control->traits().name == name || control->caption() == name)
            return column;
        ++column;
    }
    throw Failure("明細中沒有此欄位:" + name);
}

bool Grid::isEditable() const
{
    return !lines_.readOnly && screen_.isEditing();
}

int Grid::currentRow() const
{
    // Rows may have gone since the cursor was set: row_ 5 in a list of three gives 2, and an empty
    // list gives -1.
    return pastEnd_ ? -1 : std::min(row_, rows().size() - 1);
}

Record* Grid::currentLine() const
{
    return currentRow() < 0 ? nullptr : &rows()[currentRow()];
}

void Grid::markColumn(int column)
{
    markedColumn_ = column;
    horizontalHeader()->viewport()->update();
}

void Grid::goTo(int row, int column)
{
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
    // order. The column is not checked and must be a valid index.
    row_ = std::clamp(row, 0, std::max(rows().size() - 1, 0));
    column_ = column;
    pastEnd_ = false;
    // Done before the refresh, so that whatever startLine changes in the row is shown by it.
    if (isEditable() && currentLine() && columns_[column_]->traits().name == numberField())
        startLine();
    screen_.refresh();
    scrollToCursor();

    Control& control = *columns_[column_];
    // Asked after the refresh, because whether the cell can be edited may depend on what has just
    // changed. Where no editor shows, as on a tick, the grid itself takes the focus.
    if (showsEditor(column_)) {
        placeEditor();
        screen_.settleOn(&control, control.editor());
    } else {
        screen_.settleOn(nullptr, this);
    }
}

void Grid::scrollToCursor()
{
    scrollTo(model_->index(currentRow(), column_));
}

void Grid::goPastEnd()
{
    // goTo clears pastEnd_, so the flag is set after it, and a second refresh then takes the mark
    // off the last row.
    goTo(rows().size());
    pastEnd_ = true;
    refresh();
}

void Grid::rewind()
{
    // Neither refreshes nor moves the focus; the new position shows with the next refresh.
    row_ = column_ = 0;
    pastEnd_ = false;
    scrollToTop();
    horizontalScrollBar()->setValue(0);
}

void Grid::arrive(Qt::FocusReason reason)
{
    if (rows().empty() && mayAppend())
        rows().append();
    // A mouse click picks its own cell, so only other ways in place the cursor here. The search
    // starts one column before the current one so that this column itself can be found; a negative
    // result becomes column 0.
    if (reason != Qt::MouseFocusReason && isEditable())
        goTo(row_, std::max(nextColumn(column_ - 1, 1, true), 0));
}

void Grid::refresh()
{
    // The table may have changed since the last refresh, so the model goes first: placeEditor and
    // the painting ask it for cells.
    model_->follow();
    bool columnsChanged = false;
    for (int column = 0; const auto& control : columns_) {
        const bool hidden = !control->isVisible();
        columnsChanged |= hidden != isColumnHidden(column);
        setColumnHidden(column, hidden);
        // Only the current column's control can lie over a cell. The others need a refresh only
        // when their heading can change.
        if (column == column_ || control->traits().changingCaption)
            control->refresh();
        ++column;
    }
    // Fitting only when a column comes or goes lets widths dragged by hand outlast an ordinary
    // refresh.
    if (columnsChanged)
        fitColumns();
    placeEditor();
    viewport()->update();
    verticalHeader()->viewport()->update();
    horizontalHeader()->viewport()->update();
}

bool Grid::showsEditor(int column) const
{
    return column == column_ && columns_[column]->traits().kind != Kind::Tick &&
           columns_[column]->isEditable();
}

void Grid::placeEditor()
{
    const QWidget* focused = screen_.focusWidget();
    // An editor shows only while the focus is within the grid; once it is left, the cell is
    // painted like the others.
    const bool cursorHere = focused == this || isAncestorOf(focused);
    for (int column = 0; const auto& control : columns_) {
        QWidget* editor = control->editor();
        const bool shown = cursorHere && showsEditor(column);
        if (shown)
            editor->setGeometry(visualRect(model_->index(currentRow(), column)));
        else if (editor == focused)
            setFocus();
        // isHidden tells the editor's own state, while isVisible would also be false whenever a
        // parent is hidden.
        if (editor->isHidden() == shown)
            editor->setVisible(shown);
        ++column;
    }
}

int Grid::contentWidth(int column) const
{
    constexpr int widestCell = 22;
    const Control& control = *columns_[column];
    // A width given by the column is taken as it is; otherwise the mask's size counts up to the
    // limit, so a text of 40 bytes asks for 22.
    const int bytes = control.traits().shownWidth ? control.traits().shownWidth
                                                  : std::min(control.mask().bytes(), widestCell);
    return control.traits().kind == Kind::DropDown ? control.editor()->sizeHint().width()
                                                   : Mask::pixels(fontMetrics(), bytes);
}

int Grid::naturalWidth(int column) const
{
    const int heading = horizontalHeader()->fontMetrics().horizontalAdvance(columns_[column]->caption());
    return std::max(contentWidth(column), heading) + cellPadding;
}

void Grid::fitColumns()
{
    // Spare width goes to the texts, by how much each can hold. Wanting width is taken from the long texts
    // first, then from the room that every column leaves around its content and heading. A list that needs
    // more has to scroll anyway, and keeps its columns roomy.
    constexpr int shortText = 10;
    constexpr int tightText = 4;
    constexpr int tightPadding = 8;
    constexpr int headingPadding = 10; // a heading is never cut
    const int digit = fontMetrics().horizontalAdvance('0');
    std::vector<int> widths, shares, roomy, tight;
    for (int column = 0; const auto& control : columns_) {
        const Field& field = control->mask().field();
        const bool longText = (field.type == Field::Type::Text || field.type == Field::Type::Memo) &&
                              control->mask().bytes() > shortText;
        const int heading = horizontalHeader()->fontMetrics().horizontalAdvance(control->caption());
        const int natural = isColumnHidden(column) ? 0 : naturalWidth(column);
        // Only long texts can give way at the roomy stage; for other columns the floor is the
        // natural width.
        const int roomyFloor =
            longText ? std::max(Mask::pixels(fontMetrics(), shortText), heading) + cellPadding : natural;
        // Numbers and dates are digits and marks no wider than a zero; letters of codes may be wider.
        const bool digits = control->mask().isNumeric() || field.type == Field::Type::Date;
        const int tightContent = longText ? Mask::pixels(fontMetrics(), tightText)
                                 : digits ? control->mask().bytes() * digit
                                          : contentWidth(column);
        const int tightFloor = std::max(tightContent + tightPadding, heading + headingPadding);
        widths.push_back(natural);
        // A hidden column has natural width 0 and gets no share, so it stays at 0 throughout.
        shares.push_back(natural == 0 ? 0 : longText ? control->mask().bytes() : 1);
        // The two minimums keep tight <= roomy <= natural, which narrow relies on. Without them a
        // long text with a small shown width could have a floor above its width.
        roomy.push_back(std::min(roomyFloor, natural));
        tight.push_back(std::min(tightFloor, roomy.back()));
        ++column;
    }
    const int room = viewport()->width();
    if (sum(widths) <= room) {
        int spare = room - sum(widths);
        int sharesLeft = sum(shares);
        // Dividing by the shares left hands out every pixel. A spare of 100 over shares 1, 40 and
        // 1 gives 2, then 98 * 40 / 41 = 95, then the last 3.
        for (size_t column = 0; column < widths.size(); ++column) {
            const int part = sharesLeft ? spare * shares[column] / sharesLeft : 0;
            widths[column] += part;
            spare -= part;
            sharesLeft -= shares[column];
        }
    } else if (sum(roomy) <= room) {
        narrow(widths, roomy, sum(widths) - room);
    } else if (sum(tight) <= room) {
        // The long texts are already down to their roomy floors here, and only what is still
        // lacking comes from the padding of all columns.
        const int excess = sum(roomy) - room;
        widths = roomy;
        narrow(widths, tight, excess);
    } else {
        // Even the tight widths do not fit, so the columns give up half of what they have above
        // their roomy floors: natural widths of 1000 with floors of 800 end at 900, and the grid
        // scrolls.
        narrow(widths, roomy, (sum(widths) - sum(roomy)) / 2);
    }
    // Each change of width fires sectionResized, which moves the editor along. Hidden columns, at
    // 0, are passed over.
    for (int column = 0; column < static_cast<int>(widths.size()); ++column)
        if (widths[column])
            setColumnWidth(column, widths[column]);
}

QSize Grid::sizeHint() const
{
    // Room for the vertical scroll bar is always counted, so its appearance does not squeeze the
    // columns.
    int width = markerWidth + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int column = 0; column < model_->columnCount(); ++column)
        width += isColumnHidden(column) ? 0 : naturalWidth(column);
    return {std::clamp(width, 380, widestGrid),
            look::rowHeight + lines_.rowsWanted * verticalHeader()->defaultSectionSize() + 2 * frameWidth()};
}

QSize Grid::minimumSizeHint() const
{
    return {200, 4 * look::rowHeight};
}

void Grid::paintEvent(QPaintEvent* event)
{
    // Names are looked up while they are painted, and no lock message may show in a painting.
    screen_.store().withoutNotices([&] { QTableView::paintEvent(event); });

    // The frame marks the current cell only while the grid itself has the focus; an open editor
    // shows the place by itself.
    if (hasFocus() && currentLine()) {
        QPainter painter(viewport());
        painter.setPen(look::accent);
        // drawRect with a thin pen reaches one pixel beyond the right and bottom edges, hence the
        // smaller rectangle.
        painter.drawRect(visualRect(model_->index(currentRow(), column_)).adjusted(0, 0, -1, -1));
    }
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // A change of height alone, such as a horizontal scroll bar appearing, leaves the widths as
    // they are.
    if (event->size().width() != event->oldSize().width())
        fitColumns();
}

void Grid::scrollContentsBy(int dx, int dy)
{
    // The view scrolls first, so that visualRect gives placeEditor the cell's new position.
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

} // namespace semox
