// Turns a layout's items into widgets.

#include "classlib/layout.h"

#include "classlib/screen.h"
#include "classlib/widgets/button.h"
#include "classlib/widgets/event_hook.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>

namespace semox {

namespace {

using Kind = Item::Kind;
constexpr int rowGap = 5;

// What one item comes to before it has a place. The container around it puts label and body where
// they belong, and passes wide and tall outwards so that the next container knows where spare room
// is of use.
struct Piece {
    QLabel* label = nullptr;
    QWidget* body = nullptr; // none for a stretch or an empty place
    bool wide = false;       // takes spare width
    bool tall = false;       // takes spare height
    bool follows = false;    // stays with the piece before it
    bool stretch = false;
};

// Layouts nest here, and a style's default margins would add up with each level, so they are set
// to zero and the spacing is given by the caller.
template <typename Layout>
Layout* bare(QWidget* owner, int spacing)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A label stands level with the first line of what it names.
constexpr Qt::Alignment labelPlace = Qt::AlignRight | Qt::AlignTop;

// Puts label and body of each piece into one row widget. The labels end up inside that widget, so
// the result has no label of its own.
Piece sideBySide(const std::vector<Piece>& pieces, int gapBeforeLabel)
{
    Piece row{.body = new QWidget};
    auto* layout = bare<QHBoxLayout>(row.body, look::gap);
    for (const Piece& piece : pieces) {
        if (piece.stretch)
            layout->addStretch(1);
        // The layout itself already puts look::gap between neighbours, so only the rest is added.
        // With gapBeforeLabel equal to look::gap, as joined() passes it, nothing is added.
        if (piece.label && layout->count() > 0)
            layout->addSpacing(gapBeforeLabel - look::gap);
        if (piece.label)
            layout->addWidget(piece.label, 0, labelPlace);
        // A tall body gets no alignment, since an aligned widget would not fill the height of the
        // row.
        if (piece.body)
            layout->addWidget(piece.body, piece.wide, piece.tall ? Qt::Alignment() : Qt::AlignTop);
        row.wide |= piece.wide || piece.stretch;
        row.tall |= piece.tall;
    }
    // If no piece takes the spare width, a stretch at the end does, and the pieces stay together
    // at the left.
    if (!row.wide)
        layout->addStretch();
    return row;
}

// Makes one piece of a run and hands the first label out, so that a form can set it in its label
// column. Needs at least one piece. A single piece passes through with its flags unchanged.
Piece joined(std::vector<Piece> pieces)
{
    if (pieces.size() == 1)
        return pieces.front();
    // The label must be gone from the first piece before sideBySide() sees it, or it would be
    // placed inside the row.
    QLabel* label = std::exchange(pieces.front().label, nullptr);
    Piece whole = sideBySide(pieces, look::gap);
    whole.label = label;
    return whole;
}

// Walks the items depth first through make() and registers fields, grids and buttons with the
// screen on the way, in the order of the layout. The callbacks it leaves behind hold the screen
// and the widgets but not the builder, which may therefore be a temporary.
class Builder {
public:
    explicit Builder(Screen& screen) : screen_(screen) {}

    // Stacks the items and is also the body of groups, pages and the whole window. It is tall as
    // soon as one of its items is.
    Piece column(const std::vector<Item>& items)
    {
        Piece column{.body = new QWidget};
        auto* layout = bare<QVBoxLayout>(column.body, look::gap);
        bool stretched = false;
        for (const Item& item : items) {
            Piece piece = make(item);
            if (piece.stretch)
                layout->addStretch(1);
            // Noted before the test below, because a stretch has no body and leaves the loop
            // there.
            stretched |= piece.stretch;
            if (!piece.body)
                continue;
            // A label is placed only by wrapping it together with its body. A field or button is
            // wrapped even without a label, since the column would otherwise pull it to the full
            // width.
            if (piece.label || item.kind == Kind::Input || item.kind == Kind::Command)
                piece = sideBySide({piece}, look::gap);
            layout->addWidget(piece.body, piece.tall);
            column.wide |= piece.wide;
            column.tall |= piece.tall;
        }
        // With nothing to take the spare height, it goes below the last item instead of between
        // the items.
        if (!column.tall && !stretched)
            layout->addStretch();
        return column;
    }

private:
    // Every child that needs a visibility test must come through here, since makeByKind() does not
    // look at the test.
    Piece make(const Item& item)
    {
        const Piece piece = makeByKind(item);
        // The test is copied, because it runs at later refreshes when the layout expression may be
        // gone. The label is switched with the body, as the two can sit in different cells of a
        // form.
        if (item.visible && piece.body)
            screen_.whenRefreshed([piece, visible = item.visible, screen = &screen_] {
                const bool shown = visible(*screen);
                piece.body->setVisible(shown);
                if (piece.label)
                    piece.label->setVisible(shown);
            });
        return piece;
    }

    Piece makeByKind(const Item& item)
    {
        switch (item.kind) {
        case Kind::Nothing:
            return {};
        case Kind::Stretch:
            return {.stretch = true};
        case Kind::Input:
            return input(item.input->traits());
        case Kind::Range:
            return range(item);
        case Kind::Lines:
            return {.body = screen_.addGrid(*item.lines).frame(), .wide = true, .tall = true};
        case Kind::Command:
            return command(*item.command);
        case Kind::Label:
        case Kind::Note:
            return words(item);
        case Kind::Heading:
            return sectionTitle(item.caption);
        case Kind::Custom:
            return own(item.make(screen_));
        case Kind::Row:
            return sideBySide(all(item.children), look::wideGap);
        case Kind::Joined:
            return joined(all(item.children));
        case Kind::Column:
            return column(item.children);
        case Kind::Form:
            return form(item.children, item.labelSide);
        case Kind::Labelled:
            return labelled(item);
        case Kind::Group:
            return group(item);
        case Kind::Pages:
            return pages(item.children);
        }
        // Each kind above returns, so only a value outside the enumeration gets here.
        return {};
    }

    // Keeps the order and also the pieces without a body, so that stretches and empty places still
    // count.
    std::vector<Piece> all(const std::vector<Item>& items)
    {
        std::vector<Piece> pieces;
        for (const Item& item : items)
            pieces.push_back(make(item));
        return pieces;
    }

    // A memo with lines at 0 grows with the window, while one with 4 lines keeps its height. A
    // field with neither a caption nor a changing one follows its neighbour in a form.
    Piece input(const InputTraits& traits)
    {
        Control& control = screen_.addControl(traits);
        const InputTraits::Kind kind = control.traits().kind;
        const bool isMemo = kind == InputTraits::Kind::Memo;
        const bool isPicture = kind == InputTraits::Kind::Picture;
        return {.label = control.label(),
                .body = control.body(),
                .wide = traits.stretches || isMemo || isPicture,
                .tall = (isMemo && traits.lines == 0) || isPicture,
                .follows = traits.caption.isEmpty() && !traits.changingCaption};
    }

    // A right click on either label or on the end box copies the start into the end: with 100 in
    // the first box, the second becomes 100 too. The start box itself is left out of this.
    Piece range(const Item& item)
    {
        const std::vector<Piece> boxes = all(item.children);
        const QString from = item.children[0].input->traits().name;
        const QString to = item.children[1].input->traits().name;
        QWidget* endBox = screen_.control(to).editor();
        // A box without a caption has no label, hence the test for null.
        for (QWidget* widget : std::initializer_list<QWidget*>{boxes[0].label, boxes[1].label, endBox})
            if (widget)
                onEvent(widget, QEvent::ContextMenu, [screen = &screen_, from, to](QEvent&) {
                    // Asked at the click and not while building, because whether the field can be
                    // edited may change in between.
                    if (screen->control(to).isEditable())
                        screen->command([&] { screen->set(to, screen->value(from)); });
                    return true;
                });
        return joined(boxes);
    }

    Piece command(const Command& command)
    {
        Button& button = screen_.addButton(
            {.name = command.name, .caption = command.caption, .icon = command.icon, .tip = command.tip},
            [screen = &screen_, action = command.action] { action(*screen); });
        // The description is captured by copy, since the refresh outlives the layout. A button
        // marked onlyWhileEditing is off outside editing, and its own test is then not asked.
        screen_.whenRefreshed([&button, command, screen = &screen_] {
            button.setOn((!command.onlyWhileEditing || screen->isEditing()) &&
                         (!command.enabled || command.enabled(*screen)));
        });
        return {.body = &button, .follows = true};
    }

    // Captions are plain text, so one with angle brackets appears as written. A note wraps, needs
    // width and starts its own place in a form, while a label follows the field before it.
    static Piece words(const Item& item)
    {
        const bool wraps = item.kind == Kind::Note;
        auto* words = new QLabel(item.caption);
        words->setTextFormat(Qt::PlainText);
        words->setWordWrap(wraps);
        words->setMinimumHeight(look::rowHeight);
        return {.body = words, .wide = wraps, .follows = !wraps};
    }

    // The line is a widget one pixel high, filled with a palette colour. Its stretch of 1 lets it
    // run from the title to the right edge.
    static Piece sectionTitle(const QString& text)
    {
        auto* title = new QLabel(text);
        QPalette colours = title->palette();
        colours.setColor(QPalette::WindowText, look::accent);
        title->setPalette(colours);
        auto* rule = new QWidget;
        rule->setFixedHeight(1);
        rule->setAutoFillBackground(true);
        rule->setBackgroundRole(QPalette::Mid);

        Piece whole{.body = new QWidget, .wide = true};
        auto* layout = bare<QHBoxLayout>(whole.body, look::gap);
        layout->addWidget(title);
        layout->addWidget(rule, 1);
        return whole;
    }

    // The widget's own size policy decides whether it takes spare room, so it must be set before
    // the maker returns the widget.
    static Piece own(QWidget* widget)
    {
        const Qt::Orientations grows = widget->sizePolicy().expandingDirections();
        return {.body = widget, .wide = grows.testFlag(Qt::Horizontal), .tall = grows.testFlag(Qt::Vertical)};
    }

    // The places of one row of a form.
    std::vector<Piece> places(const Item& row)
    {
        // Anything but a Row is one place of its own, also a Column or a Joined.
        if (row.kind != Kind::Row)
            return {make(row)};
        std::vector<std::vector<Piece>> runs;
        for (Item item : row.children) {
            // A Row inside a form never becomes a widget that could be hidden, so its test is
            // handed to the items. An item with a test of its own keeps that one instead.
            if (row.visible && !item.visible)
                item.visible = row.visible;
            const Piece piece = make(item);
            // A captioned field, an uncaptioned one, a button and a second captioned field give
            // two runs, of three pieces and of one. Nothing joins a run that begins without a
            // body, so an empty place stays empty.
            if (runs.empty() || !piece.follows || !runs.back().front().body)
                runs.emplace_back();
            runs.back().push_back(piece);
        }
        std::vector<Piece> places;
        for (const auto& run : runs)
            places.push_back(joined(run));
        return places;
    }

    // Lays the rows on one grid. If the longest row has two places, there are 6 columns: labels in
    // 0 and 3, fields in 1 and 4, gaps in 2 and 5.
    Piece form(const std::vector<Item>& items, Qt::Alignment labelSide)
    {
        // Each place has three columns: label, field, and the gap before the next label.
        constexpr int perPlace = 3;
        // All rows are made before the grid is filled, because the span of a last field depends on
        // the longest row.
        std::vector<std::vector<Piece>> rows;
        int columns = 0;
        for (const Item& item : items) {
            rows.push_back(places(item));
            columns = std::max(columns, static_cast<int>(rows.back().size()) * perPlace);
        }

        Piece form{.body = new QWidget};
        auto* grid = bare<QGridLayout>(form.body, rowGap);
        grid->setHorizontalSpacing(look::gap);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            int column = items[row].kind == Kind::Heading ? -1 : 0; // it begins under the labels
            for (const Piece& piece : rows[row]) {
                const bool last = &piece == &rows[row].back();
                if (piece.label)
                    grid->addWidget(piece.label, row, column, labelSide | Qt::AlignTop);
                if (piece.body) {
                    Qt::Alignment place;
                    place.setFlag(Qt::AlignLeft, !piece.wide).setFlag(Qt::AlignTop, !piece.tall);
                    // The last field reaches to the right edge. With 6 columns, the field of a
                    // row's only place spans 6 - 0 - 1 = 5, that of a second place 6 - 3 - 1 = 2,
                    // and a heading, starting at -1, all 6.
                    grid->addWidget(piece.body, row, column + 1, 1, last ? columns - column - 1 : 1, place);
                }
                if (piece.tall)
                    grid->setRowStretch(row, 1);
                // The grid adds look::gap on both sides of the gap column, so these two are taken
                // off to leave look::wideGap in all.
                if (!last)
                    grid->setColumnMinimumWidth(column + 2, look::wideGap - 2 * look::gap);
                form.wide |= piece.wide;
                form.tall |= piece.tall;
                column += perPlace;
            }
        }
        // The last column takes the spare width, and the last fields span it. A form without
        // places has 0 columns, and the lower bound keeps the index from becoming -1.
        grid->setColumnStretch(std::max(columns - 1, 0), 1);
        return form;
    }

    // The caption takes the place of any label the body brought along. A visibility test on the
    // body was bound before this label existed and switches the body alone, so a test meant for
    // both belongs on the labelled item.
    Piece labelled(const Item& item)
    {
        Piece piece = make(item.children.front());
        piece.label = new QLabel(item.caption);
        piece.label->setFixedHeight(look::rowHeight);
        return piece;
    }

    // The frame is always wide, but it asks for height only if something inside has use for it.
    Piece group(const Item& item)
    {
        const Piece inner = column(item.children);
        auto* box = new QGroupBox(item.caption);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(look::margin, look::gap, look::margin, look::gap);
        layout->addWidget(inner.body);
        return {.body = box, .wide = true, .tall = inner.tall};
    }

    Piece pages(const std::vector<Item>& items)
    {
        auto* frame = new QTabWidget;
        for (const Item& page : items) {
            QWidget* body = column(page.children).body;
            // column() leaves no margins, so a page gets its own here to keep its contents off the
            // tab frame.
            body->layout()->setContentsMargins(look::margin, look::margin, look::margin, look::gap);
            frame->addTab(body, page.caption);
        }
        screen_.guardPages(*frame);
        return {.body = frame, .wide = true, .tall = true};
    }

    Screen& screen_;
};

} // namespace

Built build(const Item& item, Screen& screen)
{
    // Wrapping the item in a column gives a single field its label and keeps a window without tall
    // items packed at the top.
    const Piece piece = Builder(screen).column({item});
    return {piece.body, piece.tall};
}

} // namespace semox
