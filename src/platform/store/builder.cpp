/*
 * Turns a catalogue into CREATE statements run in one transaction, and finds out later what
 * structure a file has. Building writes each table's fields a second time, as rows of _fields, and
 * storedCatalogue puts tables together again from those rows, relying on the order in which they
 * were inserted. shortfallIn goes past that list to SQLite's own schema, so it also notices a
 * table that the list still names but the file has lost. A failed statement leaves any of these as
 * a StoreFailure.
 */
#include "platform/store/builder.h"

#include "platform/store/new_file.h"
#include "platform/store/statement.h"

#include <sqlite3.h>

namespace semox {
namespace {

// In the order of Field::Type.
const QStringList typeNames = {"text", "number", "integer", "date", "logical", "memo", "picture"};
// Both lists are indexed by the number of the Field::Type, so a new type needs an entry at the
// same place in each. The names above are written into data files: after a renaming,
// storedCatalogue would refuse the files that hold the old word.
const QStringList columnTypes = {"TEXT", "INTEGER", "INTEGER", "TEXT", "INTEGER", "TEXT", "BLOB"};

// The file's own record of its fields.
const TableDef& fieldList()
{
    // Creating, filling and reading the list all use this one definition, so the three cannot
    // drift apart.
    static const TableDef table{"_fields",
                                {Field::text("database"), Field::text("table"), Field::text("name"),
                                 Field::text("type"), Field::integer("width"), Field::integer("decimals")}};
    return table;
}

// The fields by which views look rows of a table up: joined codes, and the header's key in lines.
QStringList soughtFields(const Catalogue& catalogue, const TableDef& table)
{
    QStringList fields;
    for (const DatabaseDef& database : catalogue.databases()) {
        for (const ViewDef& view : database.views) {
            // The looked-up field is the one in the joined table: with on "code" and no key it is
            // "code", with key "id" it is "id".
            if (view.join && sameName(view.join->table, table.name))
                fields << (view.join->key.isEmpty() ? view.join->on : view.join->key);
            for (const Condition& condition : view.filter) {
                const bool isLink = condition.test == Condition::Test::Equal && condition.values.empty();
                // A filter may also test a column that comes from the join. This table has no such
                // field, and an index on it could not be created.
                if (isLink && sameName(view.table, table.name) && table.fields.has(condition.field))
                    fields << condition.field;
            }
        }
    }
    // A field that several views use appears several times; createIndexes drops the repeats.
    return fields;
}

class Builder {
public:
    Builder(Connection& connection, const Catalogue& catalogue, const StatusLine& status)
        : connection_(connection), catalogue_(catalogue), status_(status)
    {
    }

    void build()
    {
        // The single transaction keeps a half-made structure from being committed. Inside it
        // _fields comes first, because recordFields inserts into it after each table.
        connection_.begin();
        createTable(fieldList());
        for (const DatabaseDef& database : catalogue_.databases()) {
            show("Creating database...");
            for (const TableDef& table : database.tables) {
                show("Creating table " + table.name + "...");
                createTable(table);
                createIndexes(table);
                recordFields(database, table);
            }
            for (const ViewDef& view : database.views) {
                show("Creating view " + view.name + "...");
                createView(view);
            }
            show("Finished.");
        }
        connection_.commit();
    }

private:
    void show(const QString& text) const
    {
        if (status_)
            status_(text);
    }

    void createTable(const TableDef& table)
    {
        QStringList columns{"_id INTEGER PRIMARY KEY AUTOINCREMENT"};
        for (const Field& field : table.fields) {
            // The arg call with several arguments fills all places in one pass, so a "%2" inside a
            // name would stay as it is.
            columns << QString("%1 %2 NOT NULL DEFAULT %3")
                           .arg(quotedName(field.name), columnTypes[static_cast<int>(field.type)],
                                emptyLiteral(field));
        }
        connection_.run({QString("CREATE TABLE %1 (%2)").arg(quotedName(table.name), columns.join(", "))});
    }

    void createIndex(const TableDef& table, const Tag& tag, const QString& only = {})
    {
        connection_.run({QString("CREATE %1INDEX %2 ON %3 (%4)%5")
                             .arg(tag.unique ? "UNIQUE " : "", quotedName(table.name + "." + tag.name),
                                  quotedName(table.name), quotedNames(tag.fields),
                                  only.isEmpty() ? "" : " WHERE " + only)});
    }

    // Makes the declared tags, then whatever plain indexes the queries need beyond them. The
    // additions go to a local copy of the tags, so each candidate is also checked against those
    // added before it.
    void createIndexes(const TableDef& table)
    {
        std::vector<Tag> tags = table.tags;
        const auto add = [&](const QStringList& fields) {
            // SQLite can search an index by its leading fields. A tag on code and date therefore
            // serves a search by code, but not one by date alone.
            const auto serves = [&](const Tag& tag) {
                return sameName(tag.fields.mid(0, fields.size()).join(u','), fields.join(u','));
            };
            if (std::ranges::none_of(tags, serves))
                tags.push_back({"by " + fields.join(u' '), fields});
        };
        // These go before the single fields: once an index on date and code is in the list, a
        // sought date needs none of its own. In the reverse order both would be made.
        std::ranges::for_each(table.indexes, add);
        for (const QString& field : soughtFields(catalogue_, table))
            add({field});
        for (const Tag& tag : tags)
            createIndex(table, tag);

        if (table.tags.empty())
            return;
        // The first field of the first declared tag gets a partial index when it is a text. It
        // holds only the rows that meet the condition, and SQLite uses it only for queries whose
        // own condition implies that one.
        if (const Field& key = table.fields[table.tags.front().fields.front()]; key.type == Field::Type::Text)
            createIndex(table, {"non-ASCII " + key.name, {key.name}}, hasNonAscii(quotedName(key.name)));
    }

    void recordFields(const DatabaseDef& database, const TableDef& table)
    {
        const QString insertion =
            QString("INSERT INTO _fields (%1) VALUES (%2)")
                .arg(quotedNames(fieldList().fields.names()), placeholders(fieldList().fields.size()));
        for (const Field& field : table.fields) {
            // The values must stand in the order of fieldList(). The SQL text is the same for
            // every field, so the connection reuses one prepared statement.
            connection_.run({insertion,
                             {database.name, table.name, field.name, typeNames[static_cast<int>(field.type)],
                              field.width, field.decimals}});
        }
    }

    void createView(const ViewDef& view)
    {
        const Selection selection(catalogue_, view, std::nullopt, Selection::Collation::Plain);
        const Schema& schema = catalogue_.schema(view.name);
        const Sql query = selection.ordered(selection.columnList(schema));

        // A view cannot keep bound values, so SQLite is asked to write them out.
        QStringList pieces = query.text.split(u'?');
        // Two values give three pieces: "a = ? AND b = ?" with X and 3 becomes "a = 'X' AND b =
        // 3". The text is split before any value is put in, so a question mark within a value does
        // no harm, but one in the query's text must always be a placeholder.
        for (size_t i = 0; i < query.bound.size(); ++i) {
            Statement literal(connection_, {"SELECT quote(?)", {query.bound[i]}});
            literal.next();
            pieces[i] += literal.text(0);
        }
        // The columns are named explicitly from the schema, and shortfallIn later expects these
        // names in this order.
        connection_.run(
            {QString("CREATE VIEW %1 (%2) AS %3")
                 .arg(quotedName(view.name), quotedNames(schema.names()), pieces.join(QString()))});
    }

    Connection& connection_;
    const Catalogue& catalogue_;
    const StatusLine& status_;
};

} // namespace

void buildDatabase(const QString& path, const Catalogue& catalogue, const StatusLine& status)
{
    makeDataFile(path, [&](Connection& connection) { Builder(connection, catalogue, status).build(); });
}

Catalogue storedCatalogue(const QString& path)
{
    // The structure is what has to be learned, so the store is opened knowing only the field list.
    const Catalogue ownTables({DatabaseDef{.tables = {fieldList()}}});
    Store store(path, ownTables, Store::Access::ReadOnly);

    std::vector<DatabaseDef> databases;
    for (const Record& row : store.from(fieldList().name).rows()) {
        const qsizetype type = typeNames.indexOf(row.text("type"));
        const int decimals = row.integer("decimals");
        // This has to come before the cast below, since an unknown type name gives -1, which is no
        // Field::Type.
        if (type < 0 || decimals < 0 || decimals > Decimal::maxDigits)
            store.connection().fail(SQLITE_CORRUPT);
        // Only the last database and table are compared, so the rows of one table must lie
        // together, as recordFields leaves them. A new database starts without tables, so an equal
        // table name in it begins a new table.
        if (databases.empty() || databases.back().name != row.text("database"))
            databases.push_back({row.text("database")});
        std::vector<TableDef>& tables = databases.back().tables;
        if (tables.empty() || tables.back().name != row.text("table"))
            tables.push_back({row.text("table")});
        const Field field{row.text("name"), static_cast<Field::Type>(type), row.integer("width"), decimals};
        tables.back().fields = tables.back().fields.plus({field});
    }
    // Tags, captions and views are not in the list and stay empty here; a database that had only
    // views does not come back at all.
    return Catalogue(std::move(databases));
}

Shortfall shortfallIn(const QString& path, const Catalogue& tables, const Catalogue& views)
{
    const Catalogue none;
    Store store(path, none, Store::Access::ReadOnly);
    const Snapshot snapshot(store);
    const auto columnsOf = [&](const QString& name) {
        QStringList columns;
        Statement info(store.connection(), {"SELECT name FROM pragma_table_info(?)", {name}});
        while (info.next())
            columns << info.text(0).toLower();
        return columns;
    };
    const auto holds = [&](const QString& name, const QString& type) {
        Statement found(
            store.connection(),
            {"SELECT 1 FROM sqlite_schema WHERE type = ? AND name = ? COLLATE NOCASE", {type, name}});
        return found.next();
    };

    Shortfall shortfall;
    for (const DatabaseDef& database : tables.databases()) {
        for (const TableDef& table : database.tables) {
            if (!holds(table.name, "table")) {
                shortfall.missing << table.name;
                continue;
            }
            const QStringList columns = columnsOf(table.name);
            const auto isThere = [&](const QString& field) { return columns.contains(field.toLower()); };
            // Only absent fields count. Further columns, such as _id, are no shortfall.
            if (!std::ranges::all_of(table.fields.names(), isThere))
                shortfall.incomplete << table.name;
        }
    }
    for (const DatabaseDef& database : views.databases()) {
        for (const ViewDef& view : database.views) {
            // The data is there, but the program no longer finds it as it reads it.
            if (!holds(view.name, "view")) {
                shortfall.incomplete << view.name;
                continue;
            }
            // A view over a dropped table or field stays in the file, but no longer reads.
            QStringList wanted;
            for (const QString& column : views.schema(view.name).names())
                wanted << column.toLower();
            try {
                // Unlike a table, a view must match exactly: an extra column or another order
                // counts too. SQLite has to resolve the view's query to list its columns, which is
                // where a broken view throws.
                if (columnsOf(view.name) != wanted)
                    shortfall.incomplete << view.name;
            } catch (const StoreFailure&) {
                shortfall.incomplete << view.name;
            }
        }
    }
    return shortfall;
}

} // namespace semox
