/*
 * Presents the grid's own rows and columns to Qt's table view, asking the grid for each cell on
 * demand. The only thing kept here is the row count last told to the view, which changes in
 * follow() alone, between Qt's begin and end calls. After rows are added or removed, follow() must
 * run before the view can show the new count. Headings take their alignment from the same helper
 * as their cells.
 */
#include "classlib/widgets/grid_model.h"

#include "classlib/grid.h"

namespace semox {

namespace {

using Kind = InputTraits::Kind;

const QColor chosenRow(128, 255, 255);
const QColor sortedColumn(128, 255, 128);
const QColor currentLine(0xe6, 0xf1, 0xf5);
const QColor fixedCell(0xf5, 0xf5, 0xf2);

// A heading stands as its cells do.
int alignmentOf(const Control& column)
{
    if (column.traits().kind == Kind::CellButton)
        return Qt::AlignCenter;
    return Qt::AlignVCenter | (column.mask().isNumeric() ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace

GridModel::GridModel(Grid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

// Compares counts only and reports the difference at the end: going from 5 rows to 3 announces
// that rows 3 and 4 are gone, whichever were really removed. An equal count announces nothing.
void GridModel::follow()
{
    const int rows = grid_.rows().size();
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

int GridModel::columnCount(const QModelIndex&) const
{
    return static_cast<int>(grid_.columns().size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // The grid may already have fewer rows than the view was last told of, until follow() runs.
    if (index.row() >= grid_.rows().size())
        return {};
    const Control& column = *grid_.columns()[index.column()];
    const Record& line = grid_.rows()[index.row()];
    const Kind kind = column.traits().kind;
    try {
        switch (role) {
        case Qt::DisplayRole:
            // A tick column shows its value as the check box alone, without text beside it.
            return kind == Kind::Tick ? QVariant() : column.textIn(line);
        case Qt::CheckStateRole:
            return kind != Kind::Tick               ? QVariant()
                   : column.valueIn(line).logical() ? Qt::Checked
                                                    : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            return alignmentOf(column);
        case Qt::ForegroundRole:
            return kind == Kind::CellButton ? look::accent : look::ink;
        case Qt::BackgroundRole:
            return background(index);
        case Qt::ToolTipRole:
            return column.traits().tip;
        }
    } catch (const Failure&) {
        // Painting cannot show a message; the next command that needs the file will.
        return role == Qt::DisplayRole ? QVariant("?") : QVariant();
    }
    return {};
}

QVariant GridModel::background(const QModelIndex& index) const
{
    // The first match wins: the marked column, then the current row, then cells that cannot be
    // edited. While choosing, the row is coloured only if marksRow is set.
    const auto& choosing = grid_.choosing();
    const InputTraits& traits = grid_.columns()[index.column()]->traits();
    if (index.column() == grid_.markedColumn())
        return sortedColumn;
    if (index.row() == grid_.currentRow() && (!choosing || choosing->marksRow))
        return choosing ? chosenRow : currentLine;
    if (grid_.isEditable() && (traits.readOnly || traits.compute))
        return fixedCell;
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool heading = orientation == Qt::Horizontal;
    if (role == Qt::DisplayRole)
        return heading ? grid_.columns()[section]->caption() : QString();
    if (role == Qt::ToolTipRole && heading)
        return grid_.columns()[section]->traits().headingTip;
    if (role == Qt::ForegroundRole && heading && section == grid_.markedColumn())
        return look::accent;
    if (role == Qt::TextAlignmentRole)
        return heading ? alignmentOf(*grid_.columns()[section]) : int(Qt::AlignCenter);
    return {};
}

} // namespace semox
