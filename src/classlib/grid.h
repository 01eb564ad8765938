// The grid behind every list: xbrowse where lines are edited, showgrid where one is chosen.
#pragma once

#include "classlib/control.h"
#include "classlib/layout.h"

#include <QTableView>

namespace semox {

class GridModel;

// It holds no rows: they are the screen's table of the same name, which anybody may change before the
// next refresh. While the current cell is editable its control lies over it, so typing, Chinese input
// and checks work as in a form.
class Grid : public QTableView {
public:
    // How a list from which a row is chosen behaves.
    struct Choosing {
        std::function<void()> choose;
        bool anyColumn = false; // a double click chooses beyond the first two columns too
        bool marksRow = true;
    };

    Grid(Screen& screen, Lines lines);

    const QString& name() const { return lines_.name; }
    // The grid with its line buttons.
    QWidget* frame() const { return frame_; }
    Table& rows() const;
    const std::vector<std::unique_ptr<Control>>& columns() const { return columns_; }
    // By field name or heading; throws Failure when there is none.
    int columnOf(const QString& name) const;

    bool isEditable() const;
    // -1, and no line, when the list is empty or the cursor stands past its end.
    int currentRow() const;
    Record* currentLine() const;
    // Puts the cursor there. The caller has committed the field being typed, as every command has.
    void goTo(int row, int column);
    void goTo(int row) { goTo(row, column_); }
    void goPastEnd();
    // Back to the first cell, for another document's lines.
    void rewind();
    // Back to the first column of the same row; the cursor goes there when the grid is next entered.
    void toRowStart() { column_ = 0; }

    void insertLine();
    void deleteLine();
    void copyLine();

    void offerChoice(Choosing choosing) { choosing_ = std::move(choosing); }
    const std::optional<Choosing>& choosing() const { return choosing_; }
    void markColumn(int column);
    int markedColumn() const { return markedColumn_; }

    // For the screen and the controls.
    void refresh();
    void arrive(Qt::FocusReason reason);
    void prepareChange(const Control& control);
    void noteChange();
    void scrollToCursor();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void addLineButtons();
    void lineCommand(const Action& replacement, void (Grid::*own)());
    QString numberField() const;
    void renumber();
    int nextNumber(const QString& field) const;
    void startLine();
    void announceLine(int row);

    bool handleKey(const QKeyEvent& key);
    bool leavesEditor(const QKeyEvent& key) const;
    void move(int row, int column);
    void moveDown(int column);
    bool moveOn(bool forward, bool mayAppend);
    int nextColumn(int from, int step, bool editableOnly) const;
    bool mayAppend() const;
    void pressCell();
    bool rightClickHeading(int column);

    bool showsEditor(int column) const;
    void placeEditor();
    int contentWidth(int column) const;
    int naturalWidth(int column) const;
    void fitColumns();

    Screen& screen_;
    Lines lines_;
    std::vector<std::unique_ptr<Control>> columns_;
    GridModel* model_;
    QWidget* frame_;
    std::optional<Choosing> choosing_;
    int row_ = 0;
    int column_ = 0;
    int markedColumn_ = -1;
    bool pastEnd_ = false;
};

} // namespace semox
