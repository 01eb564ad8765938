// The list engine: eprint writes a program's rows into a workbook, as the program's variables describe.

#include "platform/files/workbook_writer.h"
#include "runtime/library/library.h"
#include "runtime/library/list_sheet.h"
#include "runtime/output/office.h"
#include "runtime/session.h"
#include "runtime/temporary.h"
#include "runtime/ui/messages.h"

#include <QScopeGuard>

namespace semox::library {
namespace {

constexpr int boxed = 2;
const ListCell untouched{.touched = false};

class ListEngine {
public:
    explicit ListEngine(Script& script) : script_(script) {}

    // The workbook's path, or false when a column is described wrongly.
    Value eprint(const QJSValue& array)
    {
        refuseWhileLocked();
        if (integer("nfieldn") <= 0)
            throw Failure("請先把欄位數放入變數 nfieldn(以 var 宣告)");
        if (!excelon())
            return false;
        msgbox("C MS.Excel資料轉檔中,請稍待...........");
        const auto done = qScopeGuard([this] {
            clearStatus();
            script_.set("cexitmark", "");
        });
        const QJSValueList rows = Script::toList(array);
        list().row = rows.value(0, script_.newObject().js());
        listtitle();
        writeRows(rows);
        return exceloff(true);
    }

    bool excelon()
    {
        list_.emplace();
        for (int number = 1; number <= integer("nfieldn"); ++number) {
            const QString given = text(QString("cFldtype%1").arg(number));
            const auto column = ColumnSpecification::parse(given);
            if (!column) {
                list_.reset();
                msgbox("DW欄位設定格式錯誤!" + given);
                return false;
            }
            list_->columns.push_back(*column);
        }
        list_->sheet.setWidths(list_->columns);
        list_->group.sums = list_->whole.sums = std::vector<Decimal>(list_->columns.size());
        return true;
    }

    QString exceloff(bool show)
    {
        runClosing("cEndprg", &ListEngine::eprint_e);
        const QString path = tempfile(session()) + ".xlsx";
        writeWorkbook(path, list().sheet.sheet());
        list_.reset();
        for (const char* name :
             {"cTitleprg", "cFuncprg", "cHeadprg", "cContentprg", "cSubtotprg", "cEndprg", "cSubmark"})
            script_.set(name, "");
        if (show)
            excelopen(path);
        return path;
    }

    void listtitle()
    {
        if (!runHook("cTitleprg"))
            writeTitleBlock();
        if (!runHook("cFuncprg"))
            list().sheet.centred(integer("nmidcol"), text("cfunction"), 14, true);
        for (int number = 1; number <= integer("nheadline"); ++number) {
            const QString line = text(QString("cHead%1").arg(number));
            const bool wraps = line.startsWith('!');
            list().sheet.plain(line.mid(wraps), 11, wraps);
        }
        if (integer("nheadline") <= 0)
            runHook("cHeadprg");
        if (integer("ncontentline") > 0)
            list().sheet.captions(list().columns);
        else
            runHook("cContentprg");
    }

    // "#11,10,@合計#@#11,10,$12.5#": for each column a font and a value, or "@" alone.
    void listdata(int columnCount, const QString& data, int lineType)
    {
        constexpr int valueAt = 6;
        std::vector<ListCell> cells;
        for (const QString& segment : data.split('#').mid(1, std::max(columnCount, 0))) {
            if (segment.isEmpty())
                break;
            cells.push_back(segment == "@"
                                ? untouched
                                : ListCell{segment.left(valueAt - 1), valueOf(segment.mid(valueAt))});
        }
        list().sheet.row(cells, columnCount, lineType);
    }

    void eprint_s() { writeTotals("小計", list().group, 1, integer("nlinetype") == 0 ? 0 : boxed); }
    void eprint_e() { writeTotals("總計", list().whole, 0, boxed); }

    void eprint_l()
    {
        constexpr int columnCount = 7;
        std::vector<ListCell> cells(columnCount, untouched);
        cells[1] = {.value = valueOf("ctmname")};
        list().sheet.row(cells, columnCount, boxed);
    }

private:
    struct Tally {
        int count = 0;
        std::vector<Decimal> sums;
    };
    struct List {
        ListSheet sheet{session().flags().dateFormat()};
        std::vector<ColumnSpecification> columns;
        QJSValue row;
        Tally group;
        Tally whole;
        int closedGroups = 0;
    };

    List& list()
    {
        if (!list_)
            throw Failure("請先以 excelon 或 eprint 開始一份清單");
        return *list_;
    }

    QString text(const QString& variable) const { return Script::to<QString>(script_.get(variable)); }
    int integer(const QString& variable) const { return Script::to<int>(script_.get(variable)); }

    // An expression sees the fields of the current row as variables.
    Value evaluate(const QString& expression)
    {
        const QJSValue row = list().row.isObject() ? list().row : script_.newObject().js();
        for (const QString& field : {expression, expression.toLower()})
            if (row.hasOwnProperty(field))
                return Script::toValue(row.property(field));
        QJSValue& function = compiled_[expression];
        if (!function.isCallable())
            function =
                script_.call(script_.get("Function"), "row", "with (row) return (" + expression + ");");
        return Script::toValue(script_.call(function, row));
    }

    std::optional<Value> valueOf(const QString& written)
    {
        const QString rest = written.mid(1);
        if (written.trimmed() == "NULL" || written.trimmed().isEmpty())
            return std::nullopt;
        if (written.startsWith('$'))
            return Decimal::leading(rest);
        if (written.startsWith('@'))
            return rest;
        if (written.startsWith('!'))
            return parseDate(rest.trimmed(), session().flags().dateFormat()).value_or(QDate());
        return evaluate(written.trimmed());
    }

    ScriptObject describe(const Tally& tally)
    {
        ScriptObject sums = script_.newObject();
        for (int number = 1; const Decimal sum : tally.sums)
            sums.set(QString::number(number++), sum);
        return script_.newObject().set("count", tally.count).set("sums", sums);
    }

    // A hook is a function or its name. It gets the current row, and the counts and sums so far.
    bool runHook(const QString& variable)
    {
        QJSValue hook = script_.get(variable);
        if (!hook.isCallable()) {
            const QString name = text(variable).trimmed();
            if (name.isEmpty())
                return false;
            hook = script_.get(name);
            if (!hook.isCallable())
                throw Failure(variable + " 所指的函式不存在:" + name);
        }
        script_.call(hook, list().row,
                     script_.newObject()
                         .set("group", describe(list().group))
                         .set("whole", describe(list().whole))
                         .set("groups", list().closedGroups));
        return true;
    }

    void runClosing(const QString& variable, void (ListEngine::*standard)())
    {
        if (text(variable).trimmed() == "*")
            (this->*standard)();
        else
            runHook(variable);
    }

    void writeTitleBlock()
    {
        const Company& company = session().settings().company;
        const int middle = integer("nmidcol");
        list().sheet.centred(middle, company.title.trimmed(), 18, true);
        if (!company.address.trimmed().isEmpty())
            list().sheet.centred(middle,
                                 company.address.trimmed() + "     TEL:" + company.tel.trimmed() +
                                     "     FAX:" + company.fax.trimmed(),
                                 9, false);
        // A list has no page breaks.
        list().sheet.plain("列印日期:" + session().showDate(session().today()) + "/頁次:1", 10);
    }

    Value groupKey()
    {
        return list().columns.empty() ? Value()
                                      : valueOf(list().columns.front().expression).value_or(Value());
    }

    bool endsHere()
    {
        const QJSValue test = script_.get("cEndstatus");
        if (test.isCallable())
            return script_.call(test, list().row).toBool();
        return !text("cEndstatus").trimmed().isEmpty() && evaluate(test.toString()).logical();
    }

    void writeRows(const QJSValueList& rows)
    {
        const int leadingColumns = integer("cSubmark");
        for (int next = 1; next <= rows.size() && !endsHere(); ++next) {
            const Value key = leadingColumns > 0 ? groupKey() : Value();
            writeRecord(list().group.count > 0 ? leadingColumns : 0);
            if (next < rows.size())
                list().row = rows[next];
            if (leadingColumns > 0 && (next == rows.size() || groupKey() != key)) {
                // The subtotal's hook sees the group's last row.
                const QJSValue following = std::exchange(list().row, rows[next - 1]);
                closeGroup();
                list().row = following;
            }
            if (text("cexitmark") == "1")
                break;
        }
    }

    void writeRecord(int blankColumns)
    {
        ++list().group.count;
        ++list().whole.count;
        // The row is made before the hook that precedes it, which may write rows of its own.
        const std::vector<ColumnSpecification> columns = list().columns;
        std::vector<ListCell> cells;
        for (const ColumnSpecification& column : columns)
            cells.push_back(
                {column.font, std::ssize(cells) < blankColumns ? std::nullopt : valueOf(column.expression)});
        runHook("cPlistprg");
        list().sheet.row(cells, static_cast<int>(cells.size()), integer("nlinetype"));
        runHook("cListprg");
        for (size_t at = 0; at < columns.size(); ++at)
            if (const ColumnSpecification& column = columns[at]; column.summed) {
                const Decimal number =
                    valueOf(column.expression).value_or(0).number().rounded(column.decimals);
                list().group.sums.at(at) += number;
                list().whole.sums.at(at) += number;
            }
    }

    void closeGroup()
    {
        ++list().closedGroups;
        runClosing("cSubtotprg", &ListEngine::eprint_s);
        list().group = {.sums = std::vector<Decimal>(list().columns.size())};
    }

    void writeTotals(const QString& caption, const Tally& tally, size_t captionColumn, int lineType)
    {
        std::vector<ListCell> cells(std::min(captionColumn, list().columns.size()), untouched);
        for (size_t at = captionColumn; at < list().columns.size(); ++at) {
            const ColumnSpecification& column = list().columns[at];
            ListCell& cell = cells.emplace_back(ListCell{column.font});
            if (at == captionColumn)
                cell.value = QString("%1:共%2 筆").arg(caption).arg(tally.count, 4);
            else if (column.summed)
                cell.value = tally.sums[at];
        }
        list().sheet.row(cells, static_cast<int>(cells.size()), lineType);
    }

    Script& script_;
    std::optional<List> list_;
    std::map<QString, QJSValue> compiled_;
};

} // namespace

void addLists(Script& script)
{
    const auto engine = std::make_shared<ListEngine>(script);
    script.define("eprint", [=, &script](QJSValue rows) {
        return engine->eprint(rows.isArray() ? rows : rowsOf(script));
    });
    // The workbook is a file, so it can show only once it is finished.
    script.define("excelon", [=] { return engine->excelon(); });
    script.define("exceloff", [=](QString visible) { return engine->exceloff(visible == "1"); });
    script.define("listtitle", [=] { engine->listtitle(); });
    script.define("listdata", [=](int columnCount, QString data, Value lineType) {
        engine->listdata(columnCount, data, lineType.isNumber() ? lineType.integer() : 1);
    });
    script.define("eprint_s", [=] { engine->eprint_s(); });
    script.define("eprint_e", [=] { engine->eprint_e(); });
    script.define("eprint_l", [=] { engine->eprint_l(); });
}

} // namespace semox::library
