// Turns a view, and what a query adds to it, into SQL. It touches no file.
#pragma once

#include "platform/store/catalogue.h"
#include "platform/store/sql.h"

namespace semox {

enum class Comparison { Equal, NotEqual, Below, Above, AtLeast, AtMost };

class Selection {
public:
    // The views that are kept in the file go without the Big5 collation, which other tools lack.
    enum class Collation { Big5, Plain };

    struct Column {
        Field field;
        QString sql;
    };

    // Without a parameter, the tests against it are left out.
    Selection(const Catalogue& catalogue, const ViewDef& view, const std::optional<Value>& parameter = {},
              Collation collation = Collation::Big5);

    void compare(Name field, Comparison comparison, const Value& value);
    void oneOf(Name field, const std::vector<Value>& values);
    void startsWith(Name field, const QString& text);
    void like(Name field, const QString& pattern);
    void require(const Sql& test);

    void setColumns(const QStringList& fields) { named_ = fields; }
    void join(const Join& join);
    void setOrder(const QStringList& fields) { order_ = fields; }
    void limit(int rows);

    const TableDef& table() const { return *table_; }
    Column column(Name name) const;
    QString collated(const Field& field, const QString& sql) const;
    Schema schema() const;
    QString columnList(const Schema& schema) const;
    QString aliasedTable() const;

    // The selected rows in their order, with these result columns.
    Sql ordered(const QString& results) const;
    // The same in any order, for sums and counts.
    Sql unordered(const QString& results) const;
    // The WHERE clause that holds for exactly the selected rows.
    Sql filter() const;

private:
    void apply(const Condition& condition, const std::vector<Value>& values);
    void compareText(const QString& column, Comparison comparison, const QString& text);
    void compareNumber(const Column& column, Comparison comparison, Decimal number);
    const Column* joined(Name name) const;
    QString orderTerms() const;

    const Catalogue* catalogue_;
    const TableDef* table_;
    Collation collation_;
    QStringList named_;
    std::vector<Column> joined_;
    size_t joinedByView_ = 0;
    Sql tests_{" WHERE 1"};
    QStringList order_;
    std::optional<int> limit_;
};

} // namespace semox
