/*
 * Gives site programs their lookups in the store and the issue of numbers, and holds guards for
 * other library code. Lookups reach the store through storeFor, which first runs refuseSecrets on
 * the fields given to it, so a refused field ends the call before a search.
 */
#include "runtime/library/library.h"
#include "runtime/lookups.h"
#include "runtime/numbering.h"
#include "runtime/session.h"

namespace semox::library {
namespace {

Store& storeFor(const QString& table, const QStringList& fields)
{
    refuseSecrets(table, fields);
    return session().store();
}

Value fieldByKeys(const Assignments& keys, const QString& table, const QString& result)
{
    // The keys are checked along with the result, since a match on a password would give it away
    // as surely as reading it.
    QStringList fields{result};
    for (const auto& key : keys)
        fields << key.first;
    return getfldname(storeFor(table, fields), keys, table, result);
}

void addLookups(Script& script)
{
    script.define("getname", [](Value code, QString table, QString key, QString result) {
        return getname(storeFor(table, {key, result}), code, table, key, result);
    });
    // The third argument stands where getname takes its key and goes unused; the search gets the
    // tag.
    script.define("getseekname", [](Value code, QString table, QString, QString result, QString tag) {
        return getseekname(storeFor(table, {result}), code, table, result, tag);
    });
    script.define("getfldname", [](Value code, QString table, QString key, QString result) {
        return fieldByKeys({{key, code}}, table, result);
    });
    script.define("get2fldname",
                  [](Value code1, Value code2, QString table, QString key1, QString key2, QString result) {
                      return fieldByKeys({{key1, code1}, {key2, code2}}, table, result);
                  });
    script.define("get3fldname", [](Value code1, Value code2, Value code3, QString table, QString key1,
                                    QString key2, QString key3, QString result) {
        return fieldByKeys({{key1, code1}, {key2, code2}, {key3, code3}}, table, result);
    });
    script.define("getbfldname",
                  [](QString start, QString table, QString key, QString result, QString type, int limit) {
                      // A result may name several fields: "name + tel" becomes "name" and "tel".
                      // Blanks go before the split, so that the check and the search see bare
                      // names.
                      const QStringList fields = result.remove(' ').split('+');
                      return getbfldname(storeFor(table, fields + QStringList{key}), start, table, key,
                                         {fields, type, limit}, session().flags().dateFormat());
                  });
}

} // namespace

void refuseSecrets(const QString& table, const QStringList& fields)
{
    const Catalogue& catalogue = session().catalogue();
    // Asked of the catalogue, so a view that rests on USERMARK is caught under its own name too.
    if (catalogue.view(table).table != "USERMARK")
        return;
    for (const QString& field : fields)
        if (catalogue.schema(table)[field].name == "logid")
            throw Failure("自訂程式不可使用密碼欄位");
}

QJSValue rowsOf(const Script& script)
{
    if (!script.get("rows").isArray())
        throw Failure("請先把資料放入變數 rows(以 var 宣告)");
    return script.get("rows");
}

void refuseWhileLocked()
{
    // An open transaction is what counts as a lock. Call this before a window opens, as chksysMark
    // does.
    if (session().store().inTransaction())
        throw Failure("資料鎖定期間不可開啟視窗,請先以 unlockdb 解除鎖定");
}

void addData(Script& script)
{
    addLookups(script);
    // When no number is issued, the program gets false instead of a text and has to test for that.
    script.define("getbotno", [](QString table, QString field, QString prefix, QString mode, QString number) {
        const auto issued = getbotno(storeFor(table, {field}), table, field, prefix, mode, number);
        return issued ? Value(*issued) : Value(false);
    });
}

} // namespace semox::library
