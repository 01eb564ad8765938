/*
 * Finds the neighbour of a row, or the first or last row, by narrowing a query and taking its
 * nearest end. All four public methods end in nearest(), which gives nothing when no candidate is
 * left; step() first cuts away the rows on the wrong side.
 */
#include "platform/store/navigator.h"

namespace semox {

Navigator::Navigator(Store& store, Name tableOrView, QString orderField)
    : store_(&store), source_(tableOrView.toString()), orderField_(std::move(orderField))
{
}

std::optional<Record> Navigator::first() const
{
    return nearest(rows(), Direction::Forward);
}

std::optional<Record> Navigator::last() const
{
    return nearest(rows(), Direction::Back);
}

std::optional<Record> Navigator::after(const Record& row) const
{
    return step(row, Direction::Forward);
}

std::optional<Record> Navigator::before(const Record& row) const
{
    return step(row, Direction::Back);
}

// The key is found first and then its row, because sorting by Big5 would read every row.
std::optional<Record> Navigator::nearest(Query candidates, Direction direction) const
{
    const bool forward = direction == Direction::Forward;
    const Snapshot snapshot(*store_);
    // The lowest or highest key is worked out before this test is added. Rows that share it are
    // then told apart by id.
    if (!orderField_.isEmpty())
        candidates.equal(orderField_,
                         forward ? candidates.lowest(orderField_) : candidates.highest(orderField_));
    return candidates.orderBy({forward ? "_id" : "_id desc"}).first();
}

std::optional<Record> Navigator::step(const Record& row, Direction direction) const
{
    const auto beyond = [&](Name field, const Value& value) -> Query {
        return direction == Direction::Forward ? rows().above(field, value) : rows().below(field, value);
    };
    if (orderField_.isEmpty())
        return nearest(beyond("_id", row.id()), direction);

    const Snapshot snapshot(*store_);
    const Value& key = row[orderField_];
    // From key A with id 3, a row A with id 7 comes next; from that one no twin is left, and the
    // search goes on to the lowest key above A.
    if (auto twin = nearest(beyond("_id", row.id()).equal(orderField_, key), direction))
        return twin;
    return nearest(beyond(orderField_, key), direction);
}

} // namespace semox
