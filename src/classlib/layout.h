// A window's contents as one nested expression whose shape is the shape on screen:
//
//     Column{
//         Form{
//             Row{mainKey("收支單號", "tradeno", "seekcash"), date("傳票日期", "datadate")},
//             Row{options("單據性質", "ttype", {"收入", "支出"}), amount("總    計", "tprice")},
//         },
//         Lines{"CASHI_V", voucherColumns()},
//     }
#pragma once

#include "classlib/input.h"
#include "runtime/ui/look.h"

class QWidget;

namespace semox {

// xbrowse: a grid over one of the screen's tables, editable in New and Edit.
struct Lines {
    QString name; // a list of the document, a view, or any name for scratch rows
    std::vector<Input> columns;
    Schema scratch; // the fields of scratch rows

    // A line has come into being: by the insert or the copy button, or by getting its number.
    Hook onNewLine;
    // A cell of the line was changed by the user.
    Hook onEdit;
    // The copy takes the last number plus one, and the other lines keep theirs.
    bool copyKeepsNumbers = false;
    // These replace what the line buttons do.
    Action insert;
    Action copy;
    Action remove;

    bool fixedRows = false; // no line buttons and no new rows
    bool readOnly = false;
    int rowsWanted = 12; // of a window that takes its size from the grid
};

// A button in the body of a window. It first commits the field being typed.
struct Command {
    QString caption; // "&F" marks an access key
    Action action;
    std::optional<look::Icon> icon;
    QString tip;
    bool onlyWhileEditing = false;
    std::function<bool(Screen&)> enabled;
    QString name; // for site programs
};

struct Item {
    enum class Kind {
        Nothing,
        Input,
        Range,
        Lines,
        Command,
        Label,
        Note,
        Heading,
        Custom,
        Stretch,
        Row,
        Column,
        Form,
        Joined,
        Labelled,
        Group,
        Pages
    };

    Item() = default;
    Item(Input input);
    Item(Range range);
    Item(Lines lines);
    Item(Command command);

    // The whole item is there only while the test holds.
    Item& visibleIf(std::function<bool(Screen&)> test);

    // Of a form whose labels begin with numbers, which then line up.
    Item& labelsLeft();

    Kind kind = Kind::Nothing;
    QString caption;
    std::vector<Item> children;
    std::shared_ptr<const Input> input;
    std::shared_ptr<const Lines> lines;
    std::shared_ptr<const Command> command;
    std::function<QWidget*(Screen&)> make;
    std::function<bool(Screen&)> visible;
    Qt::Alignment labelSide = Qt::AlignRight;

protected:
    Item(Kind kind, QString caption, std::vector<Item> children);
    friend Item label(QString), note(QString), heading(QString), stretch(),
        custom(std::function<QWidget*(Screen&)>);
};

template <Item::Kind container>
struct Container : Item {
    Container(std::initializer_list<Item> items) : Item(container, {}, items) {}
    explicit Container(std::vector<Item> items) : Item(container, {}, std::move(items)) {}
};

// Side by side.
using Row = Container<Item::Kind::Row>;
// One below another; grids, pages and memos without a number of lines take the spare height.
using Column = Container<Item::Kind::Column>;
// Rows whose labels and fields line up. A row's last field may reach across the remaining columns. A
// button, or a field without a caption, stays with the field before it. Item() leaves a place empty.
using Form = Container<Item::Kind::Form>;
// Several fields in one place of a form, under the first one's label.
using Joined = Container<Item::Kind::Joined>;
// stdpage: a page frame. Its items are Pages.
using Pages = Container<Item::Kind::Pages>;

// A label for what has none of its own, such as a row of ticks.
struct Labelled : Item {
    Labelled(QString caption, Item body) : Item(Kind::Labelled, std::move(caption), {std::move(body)}) {}
};

// A titled frame.
struct Group : Item {
    Group(QString caption, Item body) : Item(Kind::Group, std::move(caption), {std::move(body)}) {}
};

struct Page : Item {
    Page(QString caption, Item body) : Item(Kind::Column, std::move(caption), {std::move(body)}) {}
};

Item label(QString text);
// Running text, wrapped to the width that there is.
Item note(QString text);
// Opens a section of a form with a title and a rule across all its columns.
Item heading(QString text);
// Pushes what follows to the far end.
Item stretch();
// A widget of the screen's own. Screen::whenRefreshed keeps it up to date.
Item custom(std::function<QWidget*(Screen&)> make);

// getimage: a picture, the field with its path, and the button that chooses a file.
Item getimage(const QString& pathField, Hook onDoubleClick = {});

struct Built {
    QWidget* widget;
    bool grows; // it has use for more height
};
Built build(const Item& item, Screen& screen);

} // namespace semox
