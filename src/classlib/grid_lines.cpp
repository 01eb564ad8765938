// The line buttons of a grid, and the numbering of its lines.

#include "classlib/grid.h"
#include "classlib/screen.h"

namespace semox {

void Grid::addLineButtons()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    const auto add = [&](const char* name, look::Icon icon, const QString& tip, bool abandons,
                         std::function<void()> press) {
        Button& button = screen_.addButton({.name = name, .icon = icon, .tip = tip, .abandons = abandons},
                                           std::move(press));
        // A click leaves the focus in the cell being edited.
        button.setFocusPolicy(Qt::NoFocus);
        // The capture refers to the button itself, not to the local name, so it holds after this
        // lambda returns for as long as the button exists.
        screen_.whenRefreshed([this, &button] { button.setOn(isEditable()); });
        column->addWidget(&button);
    };
    add("Scmdbtn1", look::Icon::InsertLine, "插入一行 (Ctrl+I)", false,
        [this] { lineCommand(lines_.insert, &Grid::insertLine); });
    add("Scmdbtn2", look::Icon::DeleteLine, "刪除一行 (Ctrl+D)", false,
        [this] { lineCommand(lines_.remove, &Grid::deleteLine); });
    add("Scmdbtn3", look::Icon::CopyLine, "覆製一行 (Ctrl+R)", false,
        [this] { lineCommand(lines_.copy, &Grid::copyLine); });
    column->addStretch();
    static_cast<QBoxLayout*>(frame_->layout())->addLayout(column);
}

// A replacement runs instead of the grid's own method, so numbering and onNewLine are then left to
// it.
void Grid::lineCommand(const Action& replacement, void (Grid::*own)())
{
    if (replacement)
        replacement(screen_);
    else
        (this->*own)();
}

// "line_no" wins over "no", and a field of either name that is not numeric is passed over. An
// empty result means that the lines carry no numbers.
QString Grid::numberField() const
{
    const Schema& schema = rows().schema();
    for (const char* name : {"line_no", "no"})
        if (schema.has(name) && schema[name].isNumeric())
            return name;
    return {};
}

void Grid::renumber()
{
    if (const QString field = numberField(); !field.isEmpty())
        rows().renumber(field);
}

// One past the highest, not the line's place: where a delete left a gap, the place is another line's number.
int Grid::nextNumber(const QString& field) const
{
    // Lines numbered 1, 2 and 5 give 6; a grid without lines gives 1.
    qint64 highest = 0;
    for (const Record& line : rows())
        highest = std::max(highest, line.number(field).whole());
    return static_cast<int>(highest + 1);
}

void Grid::announceLine(int row)
{
    if (lines_.onNewLine)
        lines_.onNewLine(screen_, rows()[row]);
}

// A line that the grid itself added is numbered when it is first typed into.
void Grid::startLine()
{
    const QString field = numberField();
    // The number doubles as the mark of a started line, so later changes to the same line do not
    // run onNewLine again.
    if (field.isEmpty() || !currentLine()->isEmpty(field))
        return;
    currentLine()->set(field, nextNumber(field));
    if (currentLine()->id() == 0)
        announceLine(currentRow());
}

// Before the typed value is stored, which a new line's defaults would otherwise replace.
void Grid::prepareChange(const Control& control)
{
    // Typing in the number column itself must not first fill it with the next number.
    if (control.traits().name != numberField())
        startLine();
}

void Grid::noteChange()
{
    if (lines_.onEdit)
        lines_.onEdit(screen_, *currentLine());
}

void Grid::insertLine()
{
    // The new line goes below the current one, or to the end when there is none.
    const int row = currentLine() ? currentRow() + 1 : rows().size();
    rows().insert(row);
    // Numbering comes before the announcement, so that onNewLine finds the number in place and
    // startLine later leaves the line alone.
    renumber();
    announceLine(row);
    goTo(row, 0);
}

void Grid::deleteLine()
{
    const int row = currentRow();
    if (row < 0)
        return;
    rows().remove(row);
    if (screen_.flags().renumbersAfterDelete())
        renumber();
    goTo(row - 1, 0);
}

void Grid::copyLine()
{
    if (!currentLine())
        return;
    // A copy by value, as the changes below must not reach the line being copied.
    Record original = *currentLine();
    for (const Field& field : original.schema())
        if (field.type == Field::Type::Memo)
            original.set(field.name, field.empty());
    // Here the existing lines keep their numbers and the copy alone gets a new one: beside 1, 2
    // and 5 it becomes 6. Otherwise all lines are renumbered once the copy is among them.
    if (lines_.copyKeepsNumbers)
        original.set(numberField(), nextNumber(numberField()));
    rows().appendCopy(original);
    if (!lines_.copyKeepsNumbers)
        renumber();
    announceLine(rows().size() - 1);
    goTo(rows().size() - 1, 0);
}

} // namespace semox
