/*
 * Prepares INSERT, UPDATE and DELETE statements for the table behind a view and runs them for one
 * record after another. The constructor settles which fields are written and where a record holds
 * them; each statement is then built on first use and kept, so later calls only bind and run it.
 */
#include "platform/store/row_writer.h"

#include <sqlite3.h>

namespace semox {

void requireWritable(const QString& view, bool writes)
{
    if (!writes)
        throw Failure(QString("%1 僅供查詢,不可寫入").arg(view));
}

// Keeps pointers to the catalogue's fields and a reference to the store's connection, so both must
// outlive the writer.
RowWriter::RowWriter(Store& store, const ViewDef& view, const Schema& schema)
    : connection_(store.connection()), schema_(schema)
{
    requireWritable(view.name, view.writes);
    const TableDef& table = store.catalogue().table(view.table);
    table_ = quotedName(table.name);

    const NameIndex leftAlone(view.unwritten + (view.join ? view.join->columns : QStringList()));
    const Schema& shown = store.catalogue().schema(view.name);
    for (const Field& field : table.fields) {
        const int source = schema.find(field.name);
        if (source >= 0 && shown.has(field.name) && leftAlone.find(field.name) < 0)
            columns_.push_back({&field, source, schema.at(source) == field});
    }
}

void RowWriter::bind(Statement& statement, int position, const Column& column, const Record& row)
{
    if (column.conforms)
        statement.bind(position, *column.field, row.at(column.source));
    else
        statement.bind(position, *column.field, column.field->conform(row.at(column.source)));
}

Sql RowWriter::insertion() const
{
    // SQLite accepts no empty column list, hence its own form for a row of defaults.
    if (columns_.empty())
        return {"INSERT INTO " + table_ + " DEFAULT VALUES"};
    QStringList names;
    for (const Column& column : columns_)
        names << column.field->name;
    return {QString("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table_, quotedNames(names), placeholders(names.size()))};
}

qint64 RowWriter::insert(const Record& row)
{
    // The sources in columns_ are positions in schema_, so a record of another schema is first
    // taken over into one that fits. update() has no such step and needs records of schema_.
    if (row.schema() != schema_)
        return insert(Record(schema_).take(row));
    if (!insert_)
        insert_.emplace(connection_, insertion());
    int position = 0;
    for (const Column& column : columns_)
        bind(*insert_, position++, column, row);
    insert_->run();
    return sqlite3_last_insert_rowid(connection_.handle());
}

// The list must not be empty, since SET needs at least one column.
Sql RowWriter::updating(const std::vector<int>& changed) const
{
    QStringList settings;
    for (const int column : changed)
        settings << quotedName(columns_[column].field->name) + " = ?";
    return {QString("UPDATE %1 SET %2 WHERE _id = ?").arg(table_, settings.join(", "))};
}

bool RowWriter::update(qint64 id, const Record& row, const std::vector<int>& changed)
{
    // The key is the exact list, so {0, 2} and {2, 0} make two statements.
    auto found = updates_.find(changed);
    if (found == updates_.end())
        found = updates_.try_emplace(changed, connection_, updating(changed)).first;
    Statement& statement = found->second;
    int position = 0;
    for (const int column : changed)
        bind(statement, position++, columns_[column], row);
    // With changed {0, 2} the values took positions 0 and 1, and the id goes to 2, the last
    // placeholder.
    statement.bind(position, id);
    return statement.run() > 0;
}

bool RowWriter::remove(qint64 id)
{
    if (!remove_)
        remove_.emplace(connection_, Sql{"DELETE FROM " + table_ + " WHERE _id = ?"});
    remove_->bind(0, id);
    return remove_->run() > 0;
}

} // namespace semox
