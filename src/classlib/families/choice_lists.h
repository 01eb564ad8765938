// The three families of windows from which one row is chosen. Each returns that row's key, a blank when
// there is no row to choose, and nothing when it is cancelled.
#pragma once

#include "classlib/screen.h"

namespace semox {

// Lists a pick view from the typed value on. Its first column is the code.
struct Picker {
    QString caption;
    QString view;
    std::vector<Input> columns;
    // Instead of the view's rows from the start key on; rows handed over at opening go before either.
    std::function<Table(Store&, const Opening&)> rows;
    // Instead of the first column.
    std::function<Value(const Record&)> result;
    bool anyColumnChooses = false;

    CodeSource codes() const;
    std::unique_ptr<Screen> create(Opening opening) const;
};

// Shows the rows that a query has found and hands over at opening.
struct ResultList {
    QString caption;
    QString table; // where such rows come from
    std::vector<Input> columns;
    QString key = "tradeno";

    std::unique_ptr<Screen> create(Opening opening) const;
};

// Lists everything, with a choice of order and a quick find.
struct BrowseList {
    struct Order {
        QString caption;
        QString field; // that of one of the columns
    };

    QString caption;
    // Unless rows are handed over at opening. Read only the columns that the list needs.
    std::function<Table(Store&)> rows;
    std::vector<Input> columns;
    std::vector<Order> orders;
    QString key = "tradeno";
    QString findCaption = "速        查";
    bool anyColumnChooses = false;

    std::unique_ptr<Screen> create(Opening opening) const;
};

} // namespace semox
