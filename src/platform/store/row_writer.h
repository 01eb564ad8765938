// Writes many records of one schema into a table with statements that are made only once.
#pragma once

#include "platform/store/statement.h"

namespace semox {

// Throws Failure for a view that does not write.
void requireWritable(const QString& view, bool writes);

class RowWriter {
public:
    // A field of the table, and where the records hold its value.
    struct Column {
        const Field* field;
        int source;
        bool conforms; // the records' field is of the same type and size
    };

    // Writes the fields of the view's table that the view writes and the schema has.
    RowWriter(Store& store, const ViewDef& view, const Schema& schema);

    const std::vector<Column>& columns() const { return columns_; }

    qint64 insert(const Record& row);
    // Only the columns at these positions of columns(). False when the row is gone.
    bool update(qint64 id, const Record& row, const std::vector<int>& changed);
    bool remove(qint64 id);

private:
    static void bind(Statement& statement, int position, const Column& column, const Record& row);
    Sql insertion() const;
    Sql updating(const std::vector<int>& changed) const;

    Connection& connection_;
    Schema schema_;
    QString table_;
    std::vector<Column> columns_;
    std::optional<Statement> insert_;
    std::map<std::vector<int>, Statement> updates_;
    std::optional<Statement> remove_;
};

} // namespace semox
