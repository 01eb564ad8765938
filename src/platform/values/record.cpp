/*
 * Values enter a record through setAt, which conforms each one to its field, except where whole
 * sets of conforming values are copied. Throughout, values_ runs parallel to the fields of
 * schema_.
 */
#include "platform/values/record.h"

namespace semox {

Record::Record(Schema schema) : schema_(std::move(schema)), values_(schema_.emptyValues()) {}

Record::Record(Schema schema, RowValues values, qint64 id)
    : schema_(std::move(schema)), values_(std::move(values)), id_(id)
{
}

Record& Record::setAt(int index, const Value& value)
{
    values_[index] = schema_.at(index).conform(value);
    return *this;
}

Record& Record::set(const Assignments& values)
{
    // Assignments apply in order, so a failure midway leaves the earlier ones in place.
    for (const auto& [field, value] : values)
        set(field, value);
    return *this;
}

Record& Record::take(const Record& other, const QStringList& fields)
{
    if (!fields.isEmpty()) {
        for (const QString& field : fields)
            set(field, other[field]);
    } else if (schema_ == other.schema_) {
        // Under equal schemas the values conform already and are copied as they are; id_ stays
        // this record's own.
        values_ = other.values_;
    } else {
        for (int index = 0; index < schema_.size(); ++index) {
            if (const int theirs = other.schema_.find(schema_.at(index).name); theirs >= 0)
                setAt(index, other.at(theirs));
        }
    }
    return *this;
}

void Record::widen(const Schema& wider)
{
    const RowValues& empty = wider.emptyValues();
    // Only the tail is added: 5 values under a schema of 7 fields gain the empty values of the
    // last two. The first 5 fields must therefore be the same in both schemas.
    values_.insert(values_.end(), empty.begin() + values_.size(), empty.end());
    schema_ = wider;
}

} // namespace semox
