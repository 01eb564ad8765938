/*
 * Lays out and paints a strip of buttons that wraps into further rows when the window gets narrow.
 * Bar creates its buttons through the screen, so the screen knows them too, and hands them to its
 * private layout Rows. Qt asks that layout for a height at a given width and later sets its
 * geometry; both requests go through arrange, which measures or places with the same row breaks.
 * Rights and settings act on the buttons by withholding them, and a hidden button takes no room.
 */
#include "classlib/widgets/bar.h"

#include "classlib/widgets/calendar.h"
#include "platform/desktop/desktop.h"

namespace semox {

using look::Icon;

namespace {

// The width of 9 includes the gap on both sides of the one-pixel line, which matters because the
// bar's layout works without spacing.
class Separator : public QWidget {
public:
    Separator() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
    QSize sizeHint() const override { return {9, 36}; }

private:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(width() / 2, 0, 1, height(), palette().mid());
    }
};

bool isStretch(QLayoutItem* item)
{
    return item->spacerItem() && item->expandingDirections() & Qt::Horizontal;
}

} // namespace

// The buttons in a row, and in more rows where the window is too narrow for one, so that every button
// stays in view. What follows a stretch keeps to the far end; a separator at the end of a row is left out.
class Bar::Rows : public QLayout {
public:
    explicit Rows(QWidget* bar) : QLayout(bar) {}
    // A Qt layout owns its items, though not the widgets inside them; those belong to their parent
    // widget.
    ~Rows() override { qDeleteAll(items_); }

    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    // Qt walks a layout until it gets null, so an index past the end must not fail.
    QLayoutItem* itemAt(int index) const override { return index < count() ? items_.value(index) : nullptr; }
    QLayoutItem* takeAt(int index) override { return index < count() ? items_.takeAt(index) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }

    // The wish is one single row: widths added up, height of the tallest item. Hidden buttons and
    // stretches count as empty and add nothing.
    QSize sizeHint() const override
    {
        QSize row(0, 0);
        for (const QLayoutItem* item : items_)
            if (!item->isEmpty())
                row = {row.width() + item->sizeHint().width(),
                       std::max(row.height(), item->sizeHint().height())};
        return row.grownBy(contentsMargins());
    }

    // The widest single item is enough, because the rest can wrap into rows below.
    QSize minimumSize() const override
    {
        QSize widest(0, 0);
        for (const QLayoutItem* item : items_)
            if (!item->isEmpty())
                widest = widest.expandedTo(item->sizeHint());
        return widest.grownBy(contentsMargins());
    }

    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    static bool isSeparator(QLayoutItem* item) { return dynamic_cast<Separator*>(item->widget()); }

    // The height that the items take at the width of the rectangle.
    int arrange(const QRect& rect, bool place) const
    {
        const QRect room = rect.marginsRemoved(contentsMargins());
        const auto widthOf = [](QLayoutItem* item) { return isStretch(item) ? 0 : item->sizeHint().width(); };
        // The buttons between two separators stay together where they can.
        std::vector<std::vector<QLayoutItem*>> groups(1);
        for (QLayoutItem* item : items_) {
            // A spacer always reports itself as empty, so stretches need the exception to get
            // through.
            if (item->isEmpty() && !isStretch(item))
                continue;
            // A separator opens a new group and a stretch stands in one of its own. Buttons A and
            // B, a separator, C, a stretch and D give the groups A B, separator C, stretch, D.
            if ((isSeparator(item) || isStretch(item)) && !groups.back().empty())
                groups.emplace_back();
            groups.back().push_back(item);
            if (isStretch(item))
                groups.emplace_back();
        }
        std::vector<std::vector<QLayoutItem*>> rows(1);
        int used = 0;
        const auto startRow = [&] {
            // With nothing used yet, the row is kept, so an item wider than the room does not
            // leave an empty row above it.
            if (used > 0)
                rows.emplace_back();
            used = 0;
        };
        for (const std::vector<QLayoutItem*>& group : groups) {
            int width = 0;
            for (QLayoutItem* item : group)
                width += widthOf(item);
            // The whole group moves down if it does not fit in what is left. With room for 200 and
            // 150 used, a group of 97 starts a new row.
            if (used + width > room.width())
                startRow();
            for (QLayoutItem* item : group) {
                // Breaks inside a group when the group alone is wider than the room.
                if (used + widthOf(item) > room.width())
                    startRow();
                rows.back().push_back(item);
                used += widthOf(item);
            }
        }
        int top = room.top();
        bool pastStretch = false;
        for (std::vector<QLayoutItem*>& row : rows) {
            std::vector<QLayoutItem*> shown = row;
            while (!shown.empty() && isSeparator(shown.front()))
                shown.erase(shown.begin());
            while (!shown.empty() && isSeparator(shown.back()))
                shown.pop_back();
            int width = 0;
            int height = 0;
            bool stretches = false;
            for (QLayoutItem* item : shown) {
                stretches |= isStretch(item);
                width += isStretch(item) ? 0 : item->sizeHint().width();
                height = std::max(height, isStretch(item) ? 0 : item->sizeHint().height());
            }
            // Never negative, even when a single item is wider than the room.
            const int spare = std::max(room.width() - width, 0);
            // Buttons that wrapped to a row after the stretch still keep to the far end: with room
            // for 300 and 132 taken, they start 168 in. A row with its own stretch starts at the
            // near side and lets the stretch take the spare width.
            int left = room.left() + (pastStretch && !stretches ? spare : 0);
            for (QLayoutItem* item : row) {
                if (!place)
                    break;
                if (std::ranges::find(shown, item) == shown.end()) {
                    // A separator left out is shrunk to nothing rather than hidden. A hidden one
                    // would count as empty and be passed over even after the window had become
                    // wide enough to need it again.
                    item->setGeometry(QRect(room.topLeft(), QSize(0, 0)));
                    continue;
                }
                // Each stretch gets all the spare width, so this counts on no more than one in a
                // row.
                const int itemWidth = isStretch(item) ? spare : item->sizeHint().width();
                const int itemHeight = std::min(item->sizeHint().height(), height);
                // Lower items are centred in the row: a separator of 36 in a row of 52 sits 8
                // below its top.
                item->setGeometry(QRect(left, top + (height - itemHeight) / 2, itemWidth, itemHeight));
                left += itemWidth;
            }
            pastStretch |= stretches;
            top += height;
        }
        return top - room.top() + contentsMargins().top() + contentsMargins().bottom();
    }

    QList<QLayoutItem*> items_;
};

Bar::Bar(Screen& screen, Edge edge) : screen_(screen), edge_(edge), row_(new Rows(this))
{
    row_->setContentsMargins(6, 3, 6, 3);
    row_->setSpacing(0);
}

Button& Bar::add(ButtonFace face, std::optional<Right> right, std::function<void()> press)
{
    // Set before the button is made, because the place decides its icon size, its style and where
    // the caption goes.
    face.place = ButtonFace::Place::Bar;
    Button& button = screen_.addButton(std::move(face), std::move(press));
    row_->addWidget(&button);
    // Without a right this passes false, which changes nothing.
    button.withhold(right && !screen_.rights().allows(*right));
    // A bar on top is worked by its access keys; Enter after the last field must not land on it.
    if (edge_ == Edge::Top)
        button.setFocusPolicy(Qt::NoFocus);
    return button;
}

Button& Bar::addAdjust(ButtonFace face)
{
    face.icon = Icon::Adjust;
    Button& button = add(std::move(face), Right::Adjust, [this] { screen_.openAdjustment(); });
    // Withholding adds up, so a false here does not bring back a button that add has already
    // withheld for lack of the right.
    button.withhold(screen_.flags().hidesAdjustButton());
    return button;
}

void Bar::addSeparator()
{
    row_->addWidget(new Separator);
}

void Bar::addStretch()
{
    row_->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
}

void Bar::addTools()
{
    // Comes first so that the three tools after it land at the far end.
    addStretch();
    add({"cacul", "計算", 'X', Icon::Calculator, "計算機"}, {}, startCalculator);
    add({"vqhelp", "說明", 'Z', Icon::Help, "操作說明"}, {}, [this] {
        // The topic is read at the press, so one set by the site's script counts. A blank topic
        // opens nothing.
        if (const QString topic = screen_.site().ptopic.trimmed(); !topic.isEmpty())
            screen_.open("helpvq", {.start = topic});
    });
    add({"cale", "日曆", 'Y', Icon::Calendar, "萬年曆"}, {}, [this] { showCalendar(this); });
}

void Bar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).lighter(105));
    // The line runs along the edge that faces the window's content: the last pixel row of a top
    // bar, the first of a bottom one.
    painter.fillRect(0, edge_ == Edge::Top ? height() - 1 : 0, width(), 1, palette().mid());
}

} // namespace semox
