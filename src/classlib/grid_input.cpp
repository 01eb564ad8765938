// What the keyboard and the mouse do in a grid.

#include "classlib/grid.h"
#include "classlib/screen.h"

namespace semox {

using Kind = InputTraits::Kind;

// Fixed rows rule out new lines even while the grid is editable. The Down key and the three Ctrl
// line keys all depend on this answer.
bool Grid::mayAppend() const
{
    return isEditable() && !lines_.fixedRows;
}

// The search starts beside from, so from itself is never the answer. Passing -1 with step 1, or
// the column count with step -1, therefore searches the whole line. With three columns, from 2 and
// step 1 the loop never runs and the result is -1.
int Grid::nextColumn(int from, int step, bool editableOnly) const
{
    for (int column = from + step; column >= 0 && column < static_cast<int>(columns_.size());
         column += step) {
        const InputTraits& traits = columns_[column]->traits();
        if (!isColumnHidden(column) && !(editableOnly && (traits.readOnly || traits.compute)))
            return column;
    }
    return -1;
}

void Grid::move(int row, int column)
{
    // nextColumn answers -1 when there is nowhere to go, so Left in the first visible column does
    // nothing.
    if (column >= 0)
        screen_.command([&] { goTo(row, column); });
}

void Grid::moveDown(int column)
{
    screen_.command([&] {
        // The line must exist before goTo is asked for it: with 3 lines and the cursor on row 2, 2
        // + 1 >= 3 appends one, and goTo gets row 3.
        if (currentRow() + 1 >= rows().size() && mayAppend())
            rows().append();
        goTo(currentRow() + 1, column);
    });
}

// Enter and Tab go through the editable cells. False when that leads out of the grid.
bool Grid::moveOn(bool forward, bool appends)
{
    if (!isEditable() || !currentLine())
        return false;
    const int step = forward ? 1 : -1;
    if (const int column = nextColumn(column_, step, true); column >= 0) {
        move(currentRow(), column);
        return true;
    }
    // Nothing editable is left in this line, so the search starts again from outside the edge of
    // the neighbouring line: from -1 going forward, from the column count going back.
    const int column = nextColumn(forward ? -1 : static_cast<int>(columns_.size()), step, true);
    const int row = currentRow() + step;
    // Only Enter passes appends as true. On the last line Enter can thus add a line where Tab
    // leaves the grid.
    if (column < 0 || row < 0 || (row >= rows().size() && !(appends && mayAppend())))
        return false;
    forward ? moveDown(column) : move(row, column);
    // True means that a target was found, not that the cursor reached it, as move and moveDown
    // drop the result of the command.
    return true;
}

bool Grid::focusNextPrevChild(bool next)
{
    // True tells Qt that the Tab is dealt with, so the focus stays put during a refresh.
    if (screen_.isRefreshing())
        return true;
    return moveOn(next, false) || screen_.moveCursor(next, this);
}

bool Grid::leavesEditor(const QKeyEvent& key) const
{
    const auto* edit = qobject_cast<QLineEdit*>(columns_[column_]->editor());
    // An editor that is no line edit counts as wholly selected, and so does an empty one (0 == 0);
    // plain Left and Right leave both at once.
    const bool whole = !edit || edit->selectionLength() == edit->text().size();
    switch (key.key()) {
    case Qt::Key_Left:
        return !key.modifiers() && (whole || edit->cursorPosition() == 0);
    case Qt::Key_Right:
        return !key.modifiers() && (whole || edit->cursorPosition() == edit->text().size());
    case Qt::Key_Home:
    case Qt::Key_End:
        return key.modifiers() == Qt::ControlModifier;
    case Qt::Key_Space:
        return false;
    default:
        // Letters come out true here as well; handleKey returns false for the keys it does not
        // know.
        return key.modifiers() != Qt::AltModifier;
    }
}

bool Grid::handleKey(const QKeyEvent& key)
{
    const bool control = key.modifiers() == Qt::ControlModifier;
    const int page = std::max(viewport()->height() / look::rowHeight, 1);
    // Past the end the row counts as one below the last line: with 3 lines it is 3, and Up leads
    // to row 2.
    const int row = pastEnd_ ? rows().size() : currentRow();
    const auto lineKey = [&](const Action& replacement, void (Grid::*own)()) {
        if (control && mayAppend())
            screen_.command([&] { lineCommand(replacement, own); });
        // With Ctrl the key counts as handled even where no line may be added, so it goes no
        // further. Without Ctrl it is an ordinary letter.
        return control;
    };
    switch (key.key()) {
    case Qt::Key_Up:
        move(row - 1, column_);
        return true;
    case Qt::Key_Down:
        moveDown(column_);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        move(row, nextColumn(column_, key.key() == Qt::Key_Left ? -1 : 1, false));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Ctrl with a page key is left unhandled for others. The target is not clamped here: row 2
        // with a page of 10 gives goTo row -8.
        if (!control)
            move(row + (key.key() == Qt::Key_PageUp ? -page : page), column_);
        return !control;
    case Qt::Key_Home:
    case Qt::Key_End:
        move(key.key() == Qt::Key_Home ? 0 : rows().size(), column_);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a choosing grid Enter acts in column 0 only, and is swallowed in the others.
        if (choosing_ && column_ == 0)
            screen_.command(choosing_->choose);
        else if (!choosing_ && !moveOn(true, true))
            screen_.moveCursor(true, this);
        return true;
    case Qt::Key_Space:
        pressCell();
        return true;
    case Qt::Key_I:
        return lineKey(lines_.insert, &Grid::insertLine);
    case Qt::Key_D:
        return lineKey(lines_.remove, &Grid::deleteLine);
    case Qt::Key_R:
        return lineKey(lines_.copy, &Grid::copyLine);
    default:
        return false;
    }
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2 && hasFocus() && !columns_.empty())
        columns_[column_]->doubleClick();
    else
        event->setAccepted(hasFocus() && handleKey(*event));
}

// The space bar or a click on a tick or a button.
void Grid::pressCell()
{
    Control& control = *columns_[column_];
    if (control.traits().kind == Kind::CellButton) {
        control.doubleClick();
    } else if (control.traits().kind == Kind::Tick && control.isEditable()) {
        const bool ticked = !control.value().logical();
        guarded([&] {
            control.take(control.mask().field().isNumeric() ? Value(ticked ? 1 : 0) : Value(ticked));
        });
    }
}

bool Grid::rightClickHeading(int column)
{
    if (column < 0 || !isEditable() || !columns_[column]->traits().onHeadingRightClick)
        return false;
    screen_.command([&] { columns_[column]->traits().onHeadingRightClick(screen_); });
    return true;
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    const bool moved = screen_.command([&] {
        arrive(Qt::MouseFocusReason);
        cell.isValid() ? goTo(cell.row(), cell.column()) : goTo(currentRow());
    });
    // pressCell works on column_, not on the clicked cell. If the command failed, it would press
    // the cell where the cursor was kept.
    if (moved && cell.isValid() && event->button() == Qt::LeftButton)
        pressCell();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    // The first click of the pair has already moved the cursor here, unless that move failed.
    if (!cell.isValid() || cell.row() != currentRow() || cell.column() != column_)
        return;
    if (choosing_ && (choosing_->anyColumn || column_ < 2))
        screen_.command(choosing_->choose);
    else if (columns_[column_]->traits().kind != Kind::CellButton)
        columns_[column_]->doubleClick();
}

void Grid::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    // Both branches yield a temporary Hook, which the reference keeps alive to the end of the
    // function.
    const Hook& help = cell.isValid() ? columns_[cell.column()]->traits().onRightClick : Hook();
    if (help)
        guarded([&] { help(screen_, rows()[cell.row()]); });
    else
        event->ignore();
}

} // namespace semox
