// What one field of one record holds: a text, a number, a date, a truth value or a picture's bytes.
#pragma once

#include "platform/values/big5.h"
#include "platform/values/dates.h"
#include "platform/values/decimal.h"
#include "platform/values/failure.h"

#include <map>
#include <variant>

namespace semox {

class Value {
public:
    Value() = default; // the empty text
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString::fromUtf8(text)) {}
    Value(Decimal number) : held_(number) {}
    template <std::integral Whole>
    Value(Whole number) : held_(Decimal(number))
    {
    }
    Value(bool truth) : held_(truth) {}
    Value(QDate date) : held_(date) {}
    explicit Value(QByteArray bytes) : held_(std::move(bytes)) {}
    Value(double) = delete;

    bool isText() const { return std::holds_alternative<QString>(held_); }
    bool isNumber() const { return std::holds_alternative<Decimal>(held_); }
    bool isDate() const { return std::holds_alternative<QDate>(held_); }
    bool isLogical() const { return std::holds_alternative<bool>(held_); }
    bool isBytes() const { return std::holds_alternative<QByteArray>(held_); }
    // Blank, 0, the empty date, false or no bytes.
    bool isEmpty() const;

    // Each reading works on any kind and never fails. As text, a date is YYYY-MM-DD and a truth value
    // "T" or "F"; as a number, a text is its leading number and true is 1; whatever is not empty is true.
    QString text() const;
    Decimal number() const;
    int integer() const;
    QDate date() const;
    bool logical() const { return !isEmpty(); }
    QByteArray bytes() const;

    // Texts go by Big5 without their trailing blanks. Different kinds are never equal.
    friend std::weak_ordering operator<=>(const Value& a, const Value& b);
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<QString, Decimal, QDate, bool, QByteArray> held_;
};

// Values by name, such as those that a report prints beside its rows.
using Values = std::map<QString, Value>;

} // namespace semox
