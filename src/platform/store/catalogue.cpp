/*
 * Resolves the names of tables and views to their descriptions. The constructor lays everything
 * out in vectors with a name index beside them, and each lookup by table or view turns the name
 * into a position first. Lookups of structure throw for an unknown name, while has() and the
 * captions answer without throwing.
 */
#include "platform/store/catalogue.h"

#include "platform/store/selection.h"

namespace semox {
namespace {

int positionOf(const NameIndex& names, Name name)
{
    const int position = names.find(name);
    if (position < 0)
        throw Failure(QString("找不到資料表 %1").arg(name.toString()));
    return position;
}

} // namespace

Catalogue::Catalogue(std::vector<DatabaseDef> databases) : databases_(std::move(databases))
{
    // The list of names grows in step with sources_, so a name's position is also its source's:
    // tables A and B and view V get 0, 1 and 2.
    QStringList names;
    for (const DatabaseDef& database : databases_) {
        for (const TableDef& table : database.tables) {
            names << table.name;
            tables_.push_back(table);
            sources_.push_back({{.name = table.name, .table = table.name, .writes = true}, table.fields});
        }
    }
    tableNames_ = NameIndex(names);

    // A second pass, because Selection works out a view's schema from this half-built catalogue.
    // By now the tables of all databases can be found, but sourceNames_ is still empty.
    for (const DatabaseDef& database : databases_) {
        for (const ViewDef& view : database.views) {
            names << view.name;
            sources_.push_back({view, Selection(*this, view).schema()});
        }
    }
    sourceNames_ = NameIndex(names);
}

bool Catalogue::has(Name tableOrView) const
{
    return sourceNames_.find(tableOrView) >= 0;
}

const TableDef& Catalogue::table(Name name) const
{
    return tables_[positionOf(tableNames_, name)];
}

const ViewDef& Catalogue::view(Name tableOrView) const
{
    return source(tableOrView).view;
}

const Schema& Catalogue::schema(Name tableOrView) const
{
    return source(tableOrView).schema;
}

QString Catalogue::caption(Name tableOrView) const
{
    const int position = sourceNames_.find(tableOrView);
    const int table = position < 0 ? -1 : tableNames_.find(sources_[position].view.table);
    return table < 0 ? QString() : tables_[table].caption;
}

QString Catalogue::fieldCaption(Name tableOrView, const QString& field) const
{
    const int position = sourceNames_.find(tableOrView);
    const int table = position < 0 ? -1 : tableNames_.find(sources_[position].view.table);
    // The name is lowered before the search, so the keys of fieldCaptions must be in lower case.
    return table < 0 ? QString() : tables_[table].fieldCaptions.value(field.toLower());
}

QString Catalogue::fieldCaption(const QString& field) const
{
    for (const TableDef& table : tables_)
        if (const QString caption = table.fieldCaptions.value(field.toLower()); !caption.isEmpty())
            return caption;
    return {};
}

QString Catalogue::describe(Name tableOrView, const QString& key) const
{
    const QString caption = this->caption(tableOrView).isEmpty() ? "資料" : this->caption(tableOrView);
    // With the caption "收支傳票", the key " 12 " gives "收支傳票(12)", and a blank key gives "這筆收支傳票".
    return key.trimmed().isEmpty() ? "這筆" + caption : caption + "(" + key.trimmed() + ")";
}

const Catalogue::Source& Catalogue::source(Name tableOrView) const
{
    return sources_[positionOf(sourceNames_, tableOrView)];
}

} // namespace semox
