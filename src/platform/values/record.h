// One row, with its values by field name.
#pragma once

#include "platform/values/field.h"

namespace semox {

// {{"salesno", "A001"}, {"saleprice", 1500}}
using Assignments = std::vector<std::pair<QString, Value>>;

class Record {
public:
    Record() = default;
    explicit Record(Schema schema); // every field empty
    // For readers whose values already conform, one for each field.
    Record(Schema schema, RowValues values, qint64 id = 0);

    const Schema& schema() const { return schema_; }
    // The hidden identity of the stored row that this was read from, or 0.
    qint64 id() const { return id_; }
    void setId(qint64 id) { id_ = id; }

    // An unknown name throws Failure.
    const Value& operator[](Name field) const { return values_[schema_.indexOf(field)]; }
    const Value& at(int index) const { return values_[index]; }
    const RowValues& values() const { return values_; }
    QString text(Name field) const { return (*this)[field].text(); }
    Decimal number(Name field) const { return (*this)[field].number(); }
    int integer(Name field) const { return (*this)[field].integer(); }
    QDate date(Name field) const { return (*this)[field].date(); }
    bool logical(Name field) const { return (*this)[field].logical(); }
    bool isEmpty(Name field) const { return (*this)[field].isEmpty(); }

    // The value is made to fit its field (Field::conform).
    Record& set(Name field, const Value& value) { return setAt(schema_.indexOf(field), value); }
    Record& setAt(int index, const Value& value);
    Record& set(const Assignments& values);
    // Takes the named fields from another record; without names, every field that both have.
    Record& take(const Record& other, const QStringList& fields = {});

    // The same row under a schema that has further fields at its end.
    void widen(const Schema& wider);

    bool operator==(const Record& other) const { return values_ == other.values_; }

private:
    Schema schema_;
    RowValues values_;
    qint64 id_ = 0;
};

} // namespace semox
