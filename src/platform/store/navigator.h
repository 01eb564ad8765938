// Steps through a view or table one row at a time, at a cost that does not grow with its size.
#pragma once

#include "platform/store/store.h"

namespace semox {

// The order is one field in Big5 order and then the stored order; without a field, the stored order.
// The row to step from need not exist any more.
class Navigator {
public:
    Navigator(Store& store, Name tableOrView, QString orderField);

    std::optional<Record> first() const;
    std::optional<Record> last() const;
    std::optional<Record> after(const Record& row) const;
    std::optional<Record> before(const Record& row) const;

private:
    enum class Direction { Forward, Back };

    Query rows() const { return store_->from(source_); }
    std::optional<Record> nearest(Query candidates, Direction direction) const;
    std::optional<Record> step(const Record& row, Direction direction) const;

    Store* store_;
    QString source_;
    QString orderField_;
};

} // namespace semox
