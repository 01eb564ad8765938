/*
 * Turns the cell texts of a worksheet into lines for a document. readRows fetches the cells, and
 * parseRows hands them row by row to one RowReader, which converts each by the type of its field.
 * A cell that is no number or date is imported as 0 or blank and collected for the warning, while
 * a number or row that does not fit throws and ends the import. The warning is complete only after
 * the last row.
 */
#include "subsidy/rules/sheet_rows.h"

#include <QRegularExpression>

namespace semox::subsidy {

namespace {

// The digits that a text begins with, thousands separators taken out: "1,500元" gives "1500", "1,50" "1".
std::optional<QString> leadingDigits(const QString& text)
{
    // Commas go only if the grouping is right. In 1,234.56 the part 1,234 matches and joins .56
    // again as 1234.56; in 1,2345 the digit after the group prevents a match, and the second
    // pattern stops at the comma with 1.
    static const QRegularExpression wellGrouped(R"(^\s*[+-]?[0-9]{1,3}(,[0-9]{3})++(?![0-9,]))");
    static const QRegularExpression number(R"(^\s*[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+))");
    const QString grouped = wellGrouped.match(text).captured();
    const QString digits = number.match(QString(grouped).remove(',') + text.mid(grouped.size())).captured();
    return digits.isEmpty() ? std::nullopt : std::optional(digits);
}

// Rounded half away from zero to so many decimals, by the one digit past them that decides it, so that
// a long fraction does not count against the digits a number holds. Nothing when it cannot be held.
std::optional<Decimal> rounded(const QString& digits, int decimals)
{
    const qsizetype point = digits.indexOf('.');
    // With two decimals 2.345 is cut to 2.34, and the 5 after the cut then adds 0.01 to make 2.35.
    std::optional<Decimal> number = Decimal::parse(point < 0 ? digits : digits.left(point + 1 + decimals));
    if (!number || point < 0 || digits.size() <= point + 1 + decimals || digits[point + 1 + decimals] < '5')
        return number;
    try {
        const Decimal unit = Decimal::fromScaled(1, decimals);
        // The sign is read from the text: -0.005 is cut to -0.00, a zero that no longer shows it,
        // and has to become -0.01.
        return digits.trimmed().startsWith('-') ? *number - unit : *number + unit;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

QString shown(const QString& cell)
{
    constexpr int longest = 24;
    const QString text = cell.trimmed();
    return text.size() > longest ? text.left(longest) + "…" : text;
}

QDate slashedDate(const QString& text)
{
    // A time may follow after a space, as in 2024/3/5 10:20. Without a match the parts read as 0,
    // which makes an invalid QDate, as 2024/2/30 does.
    static const QRegularExpression form(R"(^\s*([1-9][0-9]{3})/([0-9]{1,2})/([0-9]{1,2})(\s|$))");
    const QRegularExpressionMatch parts = form.match(text);
    return {parts.captured(1).toInt(), parts.captured(2).toInt(), parts.captured(3).toInt()};
}

// Converts rows one at a time and remembers across them the cells it could not use. It refers to
// the columns and the schema without copying them, so both must outlive it.
class RowReader {
public:
    RowReader(const SheetColumns& columns, const Schema& line) : columns_(columns), line_(line) {}

    void read(Record& made, int row, const QStringList& cells)
    {
        made.set("line_no", row);
        // Cells belong to columns by position; past the end of a short row value() gives an empty
        // text.
        for (int position = 0; const SheetColumn& column : columns_)
            made.set(column.field, value(row, cells.value(position++), column));
    }

    QString warning() const
    {
        constexpr int mostListed = 10;
        const auto listing = [](const QString& heading, const QStringList& cells) {
            // Of twelve such cells the first ten are listed, followed by the total of 12.
            QStringList listed = cells.mid(0, mostListed);
            if (cells.size() > mostListed)
                listed << QString("…共 %1 格").arg(cells.size());
            return cells.isEmpty() ? QStringList() : QStringList{heading + "\n" + listed.join('\n')};
        };
        const QStringList parts = listing("下列儲存格不是數字,已以 0 匯入,請檢查:", notNumbers_) +
                                  listing("下列儲存格不是日期,已以空白匯入,請檢查:", notDates_);
        return parts.isEmpty() ? QString() : "S " + parts.join("\n\n");
    }

private:
    Value value(int row, const QString& cell, const SheetColumn& column)
    {
        const Field& field = line_[column.field];
        // Numbers branch off before the cut to the column's width, which could change their value.
        if (field.isNumeric())
            return number(row, cell, column, field);
        const QString text = big5::left(cell, column.width);
        if (field.type == Field::Type::Date)
            return date(row, cell, column);
        return column.trimmed ? text.trimmed() : text;
    }

    // Empty when the cell holds no date, and named as a number column's cell that holds no number is.
    QDate date(int row, const QString& cell, const SheetColumn& column)
    {
        const QDate date = slashedDate(big5::left(cell, column.width));
        if (!date.isValid() && !cell.trimmed().isEmpty())
            notDates_ << QString("第 %1 列的%2「%3」").arg(row).arg(column.caption, shown(cell));
        return date;
    }

    // Never cut: a number that the column cannot hold is refused.
    Decimal number(int row, const QString& cell, const SheetColumn& column, const Field& field)
    {
        const std::optional<QString> digits = leadingDigits(cell);
        if (!digits) {
            // A blank cell is an ordinary 0 and is not reported.
            if (!cell.trimmed().isEmpty())
                notNumbers_ << QString("第 %1 列的%2「%3」").arg(row).arg(column.caption, shown(cell));
            return 0;
        }
        const std::optional<Decimal> number = rounded(*digits, field.decimals);
        if (!number || !field.fits(*number))
            throw Failure(QString("第 %1 列的%2 %3 超出可存放的位數,請修正試算表後再匯入")
                              .arg(row)
                              .arg(column.caption, shown(*digits)));
        return *number;
    }

    const SheetColumns& columns_;
    const Schema& line_;
    QStringList notNumbers_;
    QStringList notDates_;
};

} // namespace

SheetLines parseRows(const SheetTexts& rows, const SheetColumns& columns, const Schema& line)
{
    Table lines(line);
    RowReader reader(columns, line);
    const Field& lineNumber = line["line_no"];
    for (int row = 1; const QStringList& cells : rows) {
        // Rows beyond the highest line number are passed over when they have no cells and refused
        // otherwise. Within the range an empty row still makes a line, so line_no stays the row's
        // own position.
        if (!lineNumber.fits(row) && !cells.isEmpty())
            throw Failure(QString("第 %1 列無法匯入:超出一張單據可有的明細筆數,請分成幾個檔案匯入").arg(row));
        if (lineNumber.fits(row))
            reader.read(lines.append(), row, cells);
        ++row;
    }
    return {lines, reader.warning()};
}

SheetLines readRows(const QString& path, const SheetColumns& columns, const Schema& line)
{
    return parseRows(readWorkbook(path, static_cast<int>(columns.size())), columns, line);
}

Table firstRowOfEachEmployee(const Table& rows)
{
    // Groups by salesno without summing any field, which leaves one row for an employee who has
    // several.
    return rows.totals({"salesno"}, {});
}

} // namespace semox::subsidy
