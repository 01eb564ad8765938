// The little language inside a layout: templates such as "共 {count()} 筆" and conditions such as "sex = 1".
#pragma once

#include "platform/values/value.h"

#include <vector>

namespace semox::report {

struct Term {
    enum class Kind { Literal, Name, NamedValue, Sum, RoundedSum, Running, Count, Number, Row };

    Kind kind = Kind::Literal;
    QString name; // in lower case
    QString spelling;
    Value literal;
    bool subtracted = false;
};

// Terms added up. A single term keeps its kind of value.
using Expression = std::vector<Term>;

struct Format {
    enum class DatePart { Whole, Year, Month, Day, Long };

    Expression decimals;
    bool plain = false;
    bool blankWhenZero = false;
    DatePart datePart = DatePart::Whole;
    std::vector<std::pair<QString, QString>> choices;
};

// Fixed text, followed by an expression unless it is the last piece.
struct Piece {
    QString text;
    Expression expression;
    Format format;
};

using Template = std::vector<Piece>;

struct Comparison {
    enum class Test { Filled, Empty, Equal, Unequal, Less, AtMost, Greater, AtLeast };

    Expression left;
    Test test = Test::Filled;
    Expression right;
};

// It holds when all comparisons of one alternative do.
struct Condition {
    std::vector<std::vector<Comparison>> alternatives;

    static Condition constant(bool holds) { return {std::vector<std::vector<Comparison>>(holds ? 1 : 0)}; }
};

// Each throws Failure for a text that it cannot read.
Expression parseExpression(const QString& text);
Template parseTemplate(const QString& text);
Condition parseCondition(const QString& text);

// Every term that occurs, so that names can be checked before anything is printed.
std::vector<Term> termsOf(const Template& text);
std::vector<Term> termsOf(const Condition& condition);

} // namespace semox::report
