/*
 * Parses one maintenance line and either checks the data for damage or loads a table from a CSV
 * file. The line is judged in full before the SoleUse is taken, so a mistyped one is refused
 * without touching the lock. A load reads and converts the whole file in memory before its
 * transaction begins.
 */
#include "database/operations.h"

#include "database/maintenance.h"
#include "platform/files/comma_separated.h"
#include "platform/store/copying.h"

#include <span>

namespace semox::database {
namespace {

void check(Store& store, const QString& table)
{
    if (const QStringList problems = integrityCheck(store, table); !problems.isEmpty())
        throw Failure("資料庫已損毀,請由備份還原:\n" + problems.join('\n'));
}

// The first line of the file decides which fields are loaded and in what order. Names are trimmed,
// and unknown, repeated or logid columns stop the load.
Schema fieldsNamed(const QStringList& names, const Schema& table)
{
    Schema fields;
    for (const QString& heading : names) {
        const QString name = heading.trimmed();
        if (!table.has(name) || fields.has(name))
            throw Failure("欄位名稱不存在或重複:" + name);
        if (sameName(name, "logid"))
            throw Failure("密碼欄位不可載入");
        fields = fields.plus({table[name]});
    }
    return fields;
}

// The session's date format is applied only where the entry is not already a valid date to Value.
// Text that conform() would alter is rejected, not cut.
Value valueOf(const Field& field, const QString& entry, DateFormat format)
{
    if (field.type == Field::Type::Date)
        if (const auto date = parseDate(entry, format); date && !Value(entry).date().isValid())
            return *date;
    if (field.type == Field::Type::Text && field.conform(entry) != entry)
        throw Failure(QString("%1 的內容超過 %2 個位元組").arg(field.name).arg(field.width));
    return entry;
}

void load(Session& session, const QString& table)
{
    const QString path = session.installation().path("upd/" + table + ".csv");
    const std::vector<QStringList> lines = readCommaSeparated(path);
    Table rows;
    try {
        if (lines.empty())
            throw Failure("第一行須為欄位名稱");
        rows = Table(fieldsNamed(lines.front(), session.catalogue().schema(table)));
        for (const QStringList& line : std::span(lines).subspan(1)) {
            Record& row = rows.append();
            if (line.size() != rows.schema().size())
                throw Failure("欄位數與第一行不符");
            for (int column = 0; const Field& field : rows.schema())
                row.set(field.name, valueOf(field, line[column++], session.flags().dateFormat()));
        }
    } catch (const Failure& failure) {
        throw Failure(
            QString("%1 第 %2 行有誤,未載入任何資料\n%3")
                .arg(QDir::toNativeSeparators(path), QString::number(rows.size() + 1), failure.message()));
    }

    // Removal and insertion share one transaction, so a failed insert brings the old rows back.
    Transaction transaction(session.store());
    session.store().from(table).remove();
    session.store().insertAll(table, rows);
    transaction.commit();
}

} // namespace

void runOperation(Session& session, const QString& line)
{
    const QString text = line.trimmed();
    const bool namesTable = text.startsWith('#') && text.contains('@');
    // "#TAX@check" gives the table TAX and the name CHECK. Only the name is raised to upper case,
    // so "#tax@check" is refused below.
    const QString table = namesTable ? text.section('@', 0, 0).mid(1) : QString();
    const QString name = (namesTable || text.startsWith('@') ? text.section('@', 1) : text).toUpper();
    if (name != "CHECK" && !(name == "LOAD" && namesTable))
        throw Refusal("W沒有此維護指令:" + text + "\n可用的指令為 @CHECK、#資料表@CHECK 及 #資料表@LOAD");
    if (namesTable && !listedTables(session.catalogue()).contains(table))
        throw Refusal("W沒有此資料表:" + table + "\n資料表名稱須為大寫");

    const SoleUse alone(session);
    name == "CHECK" ? check(session.store(), table) : load(session, table);
}

} // namespace semox::database
