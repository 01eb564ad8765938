/*
 * Builds windows that show rows in a read-only grid and finish with a value taken from the current
 * one. Each create settles its rows first, preferring those handed over in the Opening, and then
 * passes the Opening on to the window. The window keeps the rows as one named table, on which the
 * grid and the choose action work. The browse window also sorts that table by the order picked in
 * a drop-down, and its quick find depends on that sorting because it searches by halves.
 */
#include "classlib/families/choice_lists.h"

namespace semox {

namespace {

const QString listName = "list";
// Pickers and result lists share one customisation script.
const QString sharedFormSet = "stdforms";

class ChoiceWindow : public Screen {
public:
    using Result = std::function<Value(const Record&)>;

    ChoiceWindow(Window window, Opening opening, Table rows, const std::vector<Input>& columns, Result result,
                 Grid::Choosing choosing = {}, const Item& tools = {})
        : Screen(std::move(window), std::move(opening))
    {
        table(listName) = std::move(rows);
        // The closure holds its own copy of result, since it runs long after the constructor's
        // parameter is gone. With no current line it finishes with a blank Value, which the opener
        // can tell from a cancelled window.
        choosing.choose = [this, result] {
            const Record* row = grid().currentLine();
            finish(row ? result(*row) : Value());
        };
        addBody(Lines{.name = listName, .columns = columns, .readOnly = true, .rowsWanted = 15});
        // The footer takes its copy of choose here, so this has to come before choosing is moved
        // into the grid.
        addFooter(choosing.choose, tools);
        grid().offerChoice(std::move(choosing));
    }

    // With no column marked, a negative index becomes column 0.
    void placeCursor() override { grid().goTo(0, std::max(grid().markedColumn(), 0)); }
};

ChoiceWindow::Result fieldOfRow(const QString& field)
{
    return [field](const Record& row) { return row[field]; };
}

// Dates in these formats order as their shown texts do, so part of one can be compared with the texts.
bool showsInDateOrder(DateFormat format)
{
    return format == DateFormat::Roc || format == DateFormat::YearFirst;
}

// The first row at or after the text. A whole date is read as a date, and part of one as the dates are
// shown: in a format whose texts do not order as the dates, it finds the first date that begins with it.
int nearestRow(const Table& rows, const QString& field, const QString& text)
{
    const Field& sorted = rows.schema()[field];
    // Numeric fields compare as numbers: in 5, 9, 10, 20 the text "10" finds row 2, whereas as
    // texts "10" would come before "9".
    Value sought = sorted.isNumeric() ? Value(Decimal::leading(text)) : Value(text);
    if (sorted.type == Field::Type::Date) {
        const DateFormat format = session().flags().dateFormat();
        const auto shown = [&](const Record& row) { return session().showDate(row.date(field)); };
        // A whole date only replaces the sought value and goes on to the search at the end, which
        // compares dates and not texts.
        if (const auto date = parseDate(text, format)) {
            sought = *date;
        } else if (showsInDateOrder(format)) {
            const auto before = [&](const Record& row) { return shown(row) < text; };
            return static_cast<int>(std::partition_point(rows.begin(), rows.end(), before) - rows.begin());
        } else {
            // No halving is possible here, so the rows are tried one by one. Without a match the
            // result is rows.size(), as in the other searches.
            const auto begins = [&](const Record& row) { return shown(row).startsWith(text); };
            return static_cast<int>(std::ranges::find_if(rows, begins) - rows.begin());
        }
    }
    // Needs rows in ascending order of the field. In 100, 200, 300 the text "250" gives row 2, and
    // "400" gives 3, one past the last row.
    const auto before = [&](const Record& row) { return row[field] < sought; };
    return static_cast<int>(std::partition_point(rows.begin(), rows.end(), before) - rows.begin());
}

class BrowseWindow : public ChoiceWindow {
public:
    BrowseWindow(const BrowseList& list, Table rows, Opening opening)
        : ChoiceWindow({list.caption}, std::move(opening), std::move(rows), list.columns,
                       fieldOfRow(list.key), {.anyColumn = list.anyColumnChooses, .marksRow = false},
                       tools(list)),
          orders_(list.orders)
    {
    }

private:
    // Static, because its result is an argument to the base constructor, when orders_ does not
    // exist yet. The hooks therefore reach the window through the screen they are given.
    static Item tools(const BrowseList& list)
    {
        QStringList captions;
        for (const BrowseList::Order& order : list.orders)
            captions << order.caption;
        return Row{
            dropDown("排序欄位", "order", numbered(captions))
                .initially(1)
                .onChange([](Screen& screen, Record&) {
                    screen.as<BrowseWindow>().sort();
                    screen.command([&] { screen.placeCursor(); });
                }),
            text(list.findCaption, "find").onLeave([](Screen& screen, Record&) {
                screen.as<BrowseWindow>().seek();
            }),
        };
    }

    // The drop-down counts from 1, so its value 1 means orders_[0]. There must be at least one
    // order.
    const QString& sortField() { return orders_[value("order").integer() - 1].field; }

    void opened() override { sort(); }

    void sort()
    {
        table(listName).sortBy({sortField()});
        // The marked column is where placeCursor and seek put the cursor, so it has to follow each
        // change of order.
        grid().markColumn(grid().columnOf(sortField()));
    }

    void seek()
    {
        const QString text = value("find").text().trimmed();
        if (text.isEmpty())
            return grid().rewind();
        const int row = nearestRow(table(listName), sortField(), text);
        grid().goTo(row, grid().markedColumn());
        if (row >= table(listName).size())
            grid().goPastEnd();
    }

    std::vector<BrowseList::Order> orders_;
};

Table takeRows(Opening& opening)
{
    // Call it only when rows were handed over. They are moved out and the Opening is left without
    // them.
    return *std::exchange(opening.rows, std::nullopt);
}

} // namespace

CodeSource Picker::codes() const
{
    return {session().catalogue().view(view).table, columns.front().traits().name};
}

std::unique_ptr<Screen> Picker::create(Opening opening) const
{
    // Put off in a lambda, so that the store is queried only when neither the Opening nor the
    // description supplies rows.
    const auto fetch = [&] {
        Query query = session().store().from(view, opening.start);
        // A computed column or result may read any field; otherwise the shown ones are enough.
        QStringList fields;
        for (const Input& column : columns)
            fields << column.traits().name;
        if (!result && !fields.contains(QString()))
            query.columns(fields);
        return query.rows();
    };
    // Kept as a statement of its own: it reads the Opening, which the next one moves away.
    Table listed = opening.rows ? takeRows(opening) : rows ? rows(session().store(), opening) : fetch();
    return std::make_unique<ChoiceWindow>(Window{caption, sharedFormSet}, std::move(opening),
                                          std::move(listed), columns,
                                          result ? result : fieldOfRow(columns.front().traits().name),
                                          Grid::Choosing{.anyColumn = anyColumnChooses});
}

std::unique_ptr<Screen> ResultList::create(Opening opening) const
{
    Table listed = opening.rows ? takeRows(opening) : session().store().from(table).rows();
    return std::make_unique<ChoiceWindow>(Window{caption, sharedFormSet}, std::move(opening),
                                          std::move(listed), columns, fieldOfRow(key));
}

std::unique_ptr<Screen> BrowseList::create(Opening opening) const
{
    Table listed = opening.rows ? takeRows(opening) : rows(session().store());
    return std::make_unique<BrowseWindow>(*this, std::move(listed), std::move(opening));
}

} // namespace semox
