// The columns of a table: what each is called and what it can hold.
#pragma once

#include "platform/values/names.h"
#include "platform/values/row_memory.h"
#include "platform/values/value.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace semox {

struct Field {
    enum class Type { Text, Number, Integer, Date, Logical, Memo, Picture };

    static constexpr int unlimited = 0;

    QString name;
    Type type = Type::Text;
    int width = unlimited; // Big5 bytes of a text; characters of a number's whole part with its sign
    int decimals = 0;

    static Field text(QString name, int width = unlimited) { return {std::move(name), Type::Text, width}; }
    static Field number(QString name, int width = unlimited, int decimals = 0)
    {
        return {std::move(name), Type::Number, width, decimals};
    }
    // Wide enough for any sum of stored amounts.
    static Field amount(QString name) { return number(std::move(name), 14, 4); }
    static Field integer(QString name) { return {std::move(name), Type::Integer}; }
    static Field date(QString name) { return {std::move(name), Type::Date}; }
    static Field logical(QString name) { return {std::move(name), Type::Logical}; }
    static Field memo(QString name) { return {std::move(name), Type::Memo}; }
    static Field picture(QString name) { return {std::move(name), Type::Picture}; }

    bool isNumeric() const { return type == Type::Number || type == Type::Integer; }
    Field renamed(QString other) const { return {std::move(other), type, width, decimals}; }
    // A number field with room for a sum of this one's values.
    Field widenedForSums() const;
    Value empty() const;
    bool fits(Decimal number) const;
    // The most digits that the whole part of a number here may have.
    int wholeDigits() const;
    // The value as this field holds it: a text cut at a whole character and without trailing blanks, a
    // number rounded. Throws UnfitValue for a number that does not fit or a value of the wrong kind.
    Value conform(const Value& value) const;

    bool operator==(const Field&) const = default;
};

// A value that a field cannot hold. Its message names no field: whoever knows the field's caption names
// it by that, and whoever wrote a site program knows the field by its name.
class UnfitValue : public Failure {
public:
    const QString& field() const { return field_; }
    // As a field's own check says it: "給付總額:數字太大,此欄位無法存放(最多9位整數)"; itself when the
    // caption is empty.
    Failure namedAs(const QString& caption) const;
    const Failure& forWriter() const { return forWriter_; }

protected:
    // Its own message is the words, unless another is given.
    UnfitValue(const Field& field, const QString& words, const QString& forWriter,
               const QString& message = {});

private:
    QString field_;
    QString words_;
    Failure forWriter_;
};

class TooLarge : public UnfitValue {
public:
    TooLarge(const Field& field, Decimal number);

    // What follows the caption.
    static QString words(const Field& field);
};

// Text in a number field, a date that is none, a logical that is neither T nor F.
class WrongKind : public UnfitValue {
public:
    WrongKind(const Field& field, const Value& value);
};

// The values of one row, one for each field of its schema.
using RowValues = std::vector<Value, RowAllocator<Value>>;

// An unchanging list of fields, cheap to copy, that finds a name without allocating.
class Schema {
public:
    Schema() = default;
    Schema(std::vector<Field> fields);
    Schema(std::initializer_list<Field> fields) : Schema(std::vector<Field>(fields)) {}

    const std::vector<Field>& fields() const;
    int size() const { return static_cast<int>(fields().size()); }
    auto begin() const { return fields().begin(); }
    auto end() const { return fields().end(); }
    QStringList names() const;
    const RowValues& emptyValues() const;

    int find(Name name) const;    // -1 when there is none
    int indexOf(Name name) const; // throws Failure when there is none
    bool has(Name name) const { return find(name) >= 0; }
    const Field& at(int index) const { return fields()[index]; }
    const Field& operator[](Name name) const { return at(indexOf(name)); }

    Schema plus(const std::vector<Field>& more) const;

    bool operator==(const Schema& other) const;

private:
    struct Shared;
    const Shared& shared() const;

    std::shared_ptr<const Shared> shared_;
};

} // namespace semox
