/*
 * Keeps the lines of a document numbered, identified and in step with its header. line_no is a
 * position and is counted anew, while pkno stays with its line and comes from the header's counter
 * imaxno. tidyLines settles both, and settleLines then adds up what is left.
 */
#include "subsidy/rules/lines.h"

namespace semox::subsidy {

void giveIdentity(Record& header, Record& line)
{
    // The inner set() returns the header, whose new imaxno is then read: from 7, both the counter
    // and pkno become 8.
    line.set("pkno", header.set("imaxno", header.integer("imaxno") + 1)["imaxno"]);
}

void giveMissingIdentities(Record& header, Table& lines)
{
    for (Record& line : lines)
        if (line.isEmpty("pkno"))
            giveIdentity(header, line);
}

void replaceLines(Table& lines, const Table& rows)
{
    Table made(lines.schema());
    // A copied pkno would be the identity of a line in the source.
    for (const Record& row : rows)
        made.appendCopy(row).set("pkno", 0);
    made.renumber();
    lines = std::move(made);
}

void startAfresh(Document& document, const Table& rows)
{
    replaceLines(document.lines(), rows);
    document.lines().renumber("pkno");
    document.header().set("imaxno", rows.size() + 1);
}

Table storedLines(Store& store, Name table, const QString& tradeno)
{
    return store.from(table).equal("tradeno", tradeno).orderBy({"line_no"}).rows();
}

void tidyLines(Document& document, const QStringList& headerFields)
{
    Record& header = document.header();
    Table& lines = document.lines();
    // Dropping comes first, so that the numbers have no gaps and no identity is spent on a line
    // that goes.
    lines.removeIf([](const Record& line) { return line.isEmpty("salesno") || line.isEmpty("saleprice"); });
    for (const QString& field : headerFields)
        lines.setAll({{field, header[field]}});
    lines.renumber();
    giveMissingIdentities(header, lines);
}

void settleLines(Document& document, const QStringList& headerFields, int amountDecimals)
{
    tidyLines(document, headerFields);
    const Table& lines = document.lines();
    document.header().set(
        {{"totpay", lines.roundedSum("saleprice", amountDecimals)}, {"totqty", lines.size()}});
}

} // namespace semox::subsidy
