/*
 * Looks up rows by code and gives back a field to show. The lookups for a whole code share one
 * search for the first matching row, and differ in how they form its keys and in what they give
 * when there is none. The lookup by the beginning of a key searches for itself, and can join or
 * add up several fields and rows.
 */
#include "runtime/lookups.h"

namespace semox {
namespace {

// All keys must match. No result means no row, which callers must be able to tell from a row whose
// field is empty, as each puts in a default of its own.
std::optional<Value> firstMatch(Store& store, const Assignments& keys, Name table, Name resultField)
{
    Query query = store.from(table);
    for (const auto& [field, code] : keys)
        query.equal(field, code);
    const auto row = query.columns({resultField.toString()}).first();
    return row ? std::optional((*row)[resultField]) : std::nullopt;
}

const Tag& tagOf(const TableDef& table, const QString& name)
{
    for (const Tag& tag : table.tags)
        if (tag.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return tag;
    throw Failure(QString("資料表 %1 沒有索引 %2").arg(table.name, name));
}

Assignments keysOf(const TableDef& table, const Tag& tag, const Value& code)
{
    // Only a text code for a tag of several fields is cut up; any other goes to the tag's first
    // field as it is.
    if (tag.fields.size() == 1 || !code.isText())
        return {{tag.fields.front(), code}};
    Assignments keys;
    QString rest = code.text();
    for (const QString& name : tag.fields) {
        const Field& field = table.fields[name];
        if (field.type != Field::Type::Text)
            break;
        // Widths count Big5 bytes, where a Chinese character takes two, while remove counts the
        // characters actually taken. With fields of widths 4 and 3, A001B02 gives A001 and B02. At
        // a field that is not text the cutting stops, and the fields before it are the keys.
        const QString part = big5::left(rest, field.width);
        keys.emplace_back(name, part);
        rest.remove(0, part.size());
    }
    return keys;
}

} // namespace

Value getname(Store& store, const Value& code, Name table, Name keyField, Name resultField)
{
    return firstMatch(store, {{keyField.toString(), code}}, table, resultField).value_or(Value());
}

Value getseekname(Store& store, const Value& code, Name table, Name resultField, const QString& tag)
{
    // Tags belong to the table beneath a view, so that one is asked for them, while the search
    // itself runs on the view.
    const TableDef& tagged = store.catalogue().table(store.catalogue().view(table).table);
    return firstMatch(store, keysOf(tagged, tagOf(tagged, tag), code), table, resultField).value_or(Value());
}

Value getfldname(Store& store, const Value& code, Name table, Name keyField, Name resultField)
{
    return getfldname(store, {{keyField.toString(), code}}, table, resultField);
}

Value getfldname(Store& store, const Assignments& keys, Name table, Name resultField)
{
    return firstMatch(store, keys, table, resultField)
        .value_or(store.catalogue().schema(table)[resultField].empty());
}

Value getbfldname(Store& store, const QString& start, Name table, Name keyField, const RowsWanted& wanted,
                  DateFormat format)
{
    if (start.trimmed().isEmpty())
        return {};
    // Blanks at the end of the text belong to it, and stored keys have none.
    const auto begins = [&](const Record& row) {
        // For the start "A " the query looks for "A" and also finds the key AB, which is dropped
        // here. The key A is padded to two columns and stays.
        return big5::padded(row.text(keyField), big5::width(start)) == start;
    };
    const Table rows =
        store.from(table).startsWith(keyField, withoutTrailingBlanks(start)).rows().where(begins);

    Value result;
    for (int index = 0; index < std::min(rows.size(), wanted.limit); ++index) {
        QString text;
        Decimal number;
        for (const QString& field : wanted.fields) {
            const Value& value = rows[index][field];
            if (wanted.type == "N")
                number += value.number();
            else
                text += wanted.type == "D" ? formatDate(value.date(), format) : value.text();
        }
        // A number replaces that of the row before, while texts grow: with limit 3, rows 5 and 7
        // of type N give 7, and rows a and b give "a,b,".
        result =
            wanted.type == "N" ? Value(number) : Value(result.text() + text + (wanted.limit > 1 ? "," : ""));
    }
    return result;
}

} // namespace semox
