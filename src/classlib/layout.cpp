/*
 * Holds the constructors and helpers from which a window's layout expression is nested. A field,
 * grid or button description is moved behind a shared pointer to const, so copying an item into
 * its container copies the pointer and not the description. Captions, child items and widget
 * makers are kept in the item itself. No widget is made here.
 */
#include "classlib/layout.h"

#include "classlib/screen.h"

namespace semox {

Item::Item(Kind kind, QString caption, std::vector<Item> children)
    : kind(kind), caption(std::move(caption)), children(std::move(children))
{
}

Item::Item(Input input) : kind(Kind::Input), input(std::make_shared<Input>(std::move(input))) {}

// The start is child 0 and the end child 1. The builder's range() reads them by these positions.
Item::Item(Range range) : Item(Kind::Range, {}, {std::move(range.from), std::move(range.to)}) {}

Item::Item(Lines lines) : kind(Kind::Lines), lines(std::make_shared<Lines>(std::move(lines))) {}

Item::Item(Command command) : kind(Kind::Command), command(std::make_shared<Command>(std::move(command))) {}

Item& Item::labelsLeft()
{
    labelSide = Qt::AlignLeft;
    return *this;
}

Item& Item::visibleIf(std::function<bool(Screen&)> test)
{
    visible = std::move(test);
    return *this;
}

Item label(QString text)
{
    return {Item::Kind::Label, std::move(text), {}};
}

Item note(QString text)
{
    return {Item::Kind::Note, std::move(text), {}};
}

Item heading(QString text)
{
    return {Item::Kind::Heading, std::move(text), {}};
}

Item stretch()
{
    return {Item::Kind::Stretch, {}, {}};
}

Item custom(std::function<QWidget*(Screen&)> make)
{
    Item item(Item::Kind::Custom, {}, {});
    item.make = std::move(make);
    return item;
}

Item getimage(const QString& pathField, Hook onDoubleClick)
{
    Input frame = picture(pathField);
    if (onDoubleClick)
        frame.onDoubleClick(std::move(onDoubleClick)).tip("按滑鼠二下可放大照片");
    // The button looks its control up by name at the click, because no control exists while the
    // layout is being described.
    return Column{
        frame,
        Row{picturePath("照片檔名", pathField).shownWidth(12).stretching(),
            Command{.action = [pathField](Screen& screen) { screen.control(pathField).doubleClick(); },
                    .icon = look::Icon::Picture,
                    .tip = "選擇圖形檔",
                    .onlyWhileEditing = true}},
    };
}

} // namespace semox
