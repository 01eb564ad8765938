#include "subsidy/rules/sheet_rows.h"

#include <QRegularExpression>

namespace semox::subsidy {

namespace {

Decimal leadingNumber(const QString& text)
{
    static const QRegularExpression wellGrouped(R"(^\s*[+-]?[0-9]{1,3}(,[0-9]{3})++(?![0-9,]))");
    const QString grouped = wellGrouped.match(text).captured();
    return Decimal::leading(QString(grouped).remove(',') + text.mid(grouped.size()));
}

QDate slashedDate(const QString& text)
{
    static const QRegularExpression form(R"(^\s*([1-9][0-9]{3})/([0-9]{1,2})/([0-9]{1,2})(\s|$))");
    const QRegularExpressionMatch parts = form.match(text);
    return {parts.captured(1).toInt(), parts.captured(2).toInt(), parts.captured(3).toInt()};
}

Value cellValue(const QString& cell, const SheetColumn& column, const Field& field)
{
    const QString text = big5::left(cell, column.width);
    if (field.isNumeric())
        return leadingNumber(text);
    if (field.type == Field::Type::Date)
        return slashedDate(text);
    return column.trimmed ? text.trimmed() : text;
}

} // namespace

Table parseRows(const SheetTexts& rows, const SheetColumns& columns, const Schema& line)
{
    Table lines(line);
    for (const QStringList& cells : rows) {
        Record& made = lines.append();
        try {
            made.set("line_no", lines.size());
            for (int position = 0; const SheetColumn& column : columns)
                made.set(column.field, cellValue(cells.value(position++), column, line[column.field]));
        } catch (const Failure& failure) {
            throw Failure(QString("第 %1 列無法匯入:%2").arg(lines.size()).arg(failure.message()));
        }
    }
    return lines;
}

Table readRows(const QString& path, const SheetColumns& columns, const Schema& line)
{
    return parseRows(readWorkbook(path, static_cast<int>(columns.size())), columns, line);
}

Table firstRowOfEachEmployee(const Table& rows)
{
    return rows.totals({"salesno"}, {});
}

} // namespace semox::subsidy
