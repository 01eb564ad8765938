#include "runtime/library/open_tables.h"

#include "platform/store/builder.h"
#include "runtime/library/library.h"
#include "runtime/session.h"
#include "runtime/site_files.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace semox::library {
namespace {

const QString extension = ".db";

QString bareName(QString path)
{
    return QFileInfo(path.replace('\\', '/').trimmed()).fileName().toLower();
}

// A file that the program keeps, such as the audit log, a program may read but not change.
void openFree(OpenTable& table, const QString& name)
{
    const QString path = session().locate(name + extension);
    if (!QFile::exists(path))
        throw Failure("找不到資料表 " + name);
    const bool kept = isKeptFile(session().installation(), path);
    if (!kept)
        fileToWrite(session(), path);
    table.presence = std::make_unique<PresenceLock>(path + ".lck");
    table.catalogue = std::make_unique<Catalogue>(storedCatalogue(path));
    table.ownStore = std::make_unique<Store>(path, *table.catalogue,
                                             kept ? Store::Access::ReadOnly : Store::Access::ReadWrite);
}

} // namespace

Store& OpenTable::store() const
{
    return ownStore ? *ownStore : session().store();
}

void OpenTable::unlock()
{
    if (const auto held = std::move(lock); held.use_count() == 1)
        held->commit();
}

OpenTable& OpenTables::open(const QString& name, Use use, const QString& alias)
{
    refuseControlCharacters(name);
    refuseControlCharacters(alias);
    auto table = std::make_unique<OpenTable>();
    table->name = bareName(name);
    table->alias = alias.isEmpty() ? table->name : bareName(alias);
    close(table->alias);
    if (const Catalogue& shared = session().catalogue(); shared.has(table->name))
        refuseSecrets(table->name, shared.table(table->name).fields.names());
    if (!session().catalogue().has(name.trimmed()))
        openFree(*table, name.trimmed());
    if (use == Use::Exclusive) {
        table->exclusive = std::make_unique<PresenceLock::Exclusive>(table->presence ? *table->presence
                                                                                     : session().presence());
        if (!table->exclusive->held())
            throw Failure("資料表 " + table->name + " 正由其他工作站使用中");
    }
    if (const auto first = table->query().first())
        table->rowId = first->id();
    current_ = table->alias;
    return *(tables_[current_] = std::move(table));
}

OpenTable& OpenTables::create(const QString& path, const Schema& fields, const QString& alias)
{
    refuseControlCharacters(path);
    refuseControlCharacters(alias);
    const QString name = bareName(path);
    const QString file = fileToWrite(session(), path.trimmed() + extension);
    // Only an earlier free table is replaced, never the data file.
    if (name.isEmpty() || session().catalogue().has(name) ||
        (QFile::exists(file) && !storedCatalogue(file).has(name)))
        throw Failure("不可用這個名稱建立資料表:" + path);
    // An open file cannot be replaced on every system, and an alias would go on showing the earlier rows.
    closeFile(file);
    buildDatabase(file, Catalogue({DatabaseDef{.name = name, .tables = {{name, fields}}}}));
    const auto restore = qScopeGuard([this, before = current_] { current_ = before; });
    return open(path, Use::Shared, alias);
}

bool OpenTables::isOpen(const QString& name) const
{
    return tables_.contains(bareName(name));
}

OpenTable& OpenTables::operator[](const QString& name) const
{
    if (!isOpen(name))
        throw Failure("資料表 " + name + " 尚未開啟");
    return *tables_.at(bareName(name));
}

OpenTable& OpenTables::current() const
{
    if (!isOpen(current_))
        throw Failure("目前沒有使用中的資料表");
    return (*this)[current_];
}

void OpenTables::lock(OpenTable& table)
{
    for (const auto& [alias, other] : tables_)
        if (other->lock && &other->store() == &table.store())
            table.lock = other->lock;
    if (!table.lock)
        table.lock = std::make_shared<Transaction>(table.store());
}

void OpenTables::close(const QString& name)
{
    if (const auto closed = tables_.extract(bareName(name)))
        closed.mapped()->unlock();
}

void OpenTables::closeFile(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return;
    for (auto table = tables_.begin(); table != tables_.end();) {
        const OpenTable& open = *table->second;
        if (!open.ownStore || QFileInfo(open.ownStore->path()).canonicalFilePath() != file) {
            ++table;
            continue;
        }
        table->second->unlock();
        table = tables_.erase(table);
    }
}

void OpenTables::closeAll(bool store)
{
    const auto closed = std::exchange(tables_, {});
    for (const auto& [alias, table] : closed)
        if (store)
            table->unlock();
}

Field fieldFromDefinition(const QString& definition)
{
    static const QRegularExpression form(
        R"(\A\s*([a-z]\w*)\s+([cvnidlmg])\s*(?:\(\s*(\d{1,3})\s*(?:,\s*(\d)\s*)?\))?\s*\z)");
    static const std::map<QString, Field::Type> types{
        {"c", Field::Type::Text},    {"v", Field::Type::Text},   {"n", Field::Type::Number},
        {"i", Field::Type::Integer}, {"d", Field::Type::Date},   {"l", Field::Type::Logical},
        {"m", Field::Type::Memo},    {"g", Field::Type::Picture}};
    const auto match = form.match(definition.toLower());
    if (!match.hasMatch())
        throw Failure("欄位定義有誤:" + definition);
    Field field{match.captured(1), types.at(match.captured(2))};
    if (field.type == Field::Type::Text || field.type == Field::Type::Number)
        field.width = match.captured(3).toInt();
    if (field.type == Field::Type::Number)
        field.decimals = match.captured(4).toInt();
    return field;
}

} // namespace semox::library
