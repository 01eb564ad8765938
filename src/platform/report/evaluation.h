// What a layout's templates and conditions come to over the rows and values of a run.
#pragma once

#include "platform/report/expression.h"
#include "platform/values/table.h"

namespace semox::report {

// The rows from `begin` up to but without `end`.
struct RowRange {
    int begin = 0;
    int end = 0;

    int size() const { return end - begin; }
};

// Where in the run a band is printed.
struct Scope {
    static constexpr int noRow = -1;

    int row = noRow;
    RowRange range; // what sums and counts cover
    int page = 1;
    int pageCount = 1;
};

struct Printed {
    QString text;
    Value value; // the number, date or bytes when the template is nothing else
    int decimals = 0;
    bool holdsFigures = false; // such a text must not be cut
};

class Source {
public:
    // A sketch lets an unknown name stand for itself, and every condition on one hold.
    enum class Mode { Run, Sketch };

    Source(Table rows, const Values& values, DateFormat dates, Mode mode);

    int rowCount() const { return rows_.size(); }
    bool knows(const Term& term) const;
    Value value(const Expression& expression, const Scope& scope) const;
    Printed print(const Template& text, const Scope& scope) const;
    bool holds(const Condition& condition, const Scope& scope) const;

private:
    struct Result {
        Value value;
        int decimals = 0;
        bool grouped = false;
    };

    bool isImagined(const Expression& expression) const;
    Result result(const Expression& expression, const Scope& scope) const;
    Result result(const Term& term, const Scope& scope) const;
    Result named(const QString& name, const Scope& scope) const;
    Result ofField(int field, Value value) const;
    Result sum(const Term& term, RowRange range) const;
    Printed print(const Piece& piece, const Scope& scope) const;
    bool holds(const Comparison& comparison, const Scope& scope) const;

    Table rows_;
    QHash<QString, Value> values_;
    DateFormat dates_;
    Mode mode_;
    int amountDecimals_ = 0;
    // For each summed field, exact or rounded, the total before each row.
    mutable std::map<std::pair<int, bool>, std::vector<Decimal>> totals_;
};

} // namespace semox::report
