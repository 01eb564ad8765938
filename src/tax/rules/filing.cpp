/*
 * Turns a year's statement lines into the bytes of the media-filing file. The request is checked
 * first; then, under one snapshot, come the unit and accountant records, the details and, if asked
 * for, the totals. Totals are computed from the same table as the details and rely on its sort by
 * category and on its serial numbers. Whatever cannot be filed leaves by exception, so a caller
 * never receives part of a file.
 */
#include "tax/rules/filing.h"

#include "tax/rules/earners.h"
#include "tax/rules/income_formats.h"
#include "tax/rules/statement.h"

#include <QRegularExpression>

namespace semox::tax {

namespace {

const QString dataFault = "s資料有誤,存檔不成功;";

void check(const FilingRequest& request)
{
    // The 160-byte records have seven positions for a serial. This limits the first one only:
    // starting from 9999999, the second detail would be 10000000 and is refused when it is
    // written.
    if (request.length == RecordLength::Bytes160 && request.firstSerial.toString(0).size() > 7)
        throw Refusal("s選擇160bytes起始編號只能輸入7碼");
    if (request.firstSerial.isNegative())
        throw Refusal("s起始編號不可為負數");
    if (!QRegularExpression("^[0-9]{4}$").match(request.year).hasMatch())
        throw Refusal("s所得年度請輸入4位數的民國年,例如" + incomeYear(request.today));
}

Record commonValues(const Withholder& withholder, const FilingRequest& request)
{
    // The layouts find these by name. "today" is the four-digit year with month and day, such as
    // 01150305, of which they take the last four, six or seven characters.
    const Assignments values{
        {"taxOffice", withholder.taxOffice},
        {"mediaCode", withholder.mediaCode},
        {"businessNumber", withholder.businessNumber},
        {"taxRegistration", withholder.taxRegistration},
        {"houseRegistration", withholder.houseRegistration},
        {"agent", withholder.agent},
        {"year", request.year},
        {"today", incomeYear(request.today) + request.today.toString("MMdd")},
        {"medium", QString(QChar(static_cast<char>(request.medium)))},
    };
    std::vector<Field> fields;
    for (const auto& [name, value] : values)
        fields.push_back(Field::text(name));
    return Record(fields).set(values);
}

QString ownerOf(const Record& detail)
{
    return "員工編號:" + detail.text("salesno").trimmed();
}

// Domestic (1) or foreign (2), then individual (1) or not (2).
QString earnerCategory(const Record& detail)
{
    // An empty mark is filed like 0. Mark 2 has no entry, so it is refused below.
    static const QHash<QString, QString> byIdType{
        {"", "11"},  {"0", "11"}, {"1", "12"}, {"3", "21"}, {"4", "21"},
        {"5", "21"}, {"6", "22"}, {"7", "21"}, {"8", "22"}, {"9", "22"},
    };
    const QString type = detail.text("idmark");
    if (!byIdType.contains(type))
        throw Refusal(dataFault + ownerOf(detail) + " 證號別「" + type + "」無法申報");
    return byIdType[type];
}

QString incomeCategory(const Record& detail)
{
    const QString code = detail.text("fmt");
    for (const IncomeFormat& format : incomeFormats)
        if (code == format.code)
            return format.category;
    throw Refusal(dataFault + "單號:" + detail.text("tradeno") + " 所得格式「" + code + "」無法申報");
}

// One row for each employee, format and mark, numbered in the order of the file.
Table detailsOf(Store& store, const FilingRequest& request)
{
    Table lines = linesOfYear(store, request.year).rows();
    // The code is cut before grouping, so that longer codes with the same first two characters
    // merge into one row and match the codes in incomeFormats.
    for (Record& line : lines)
        line.set("fmt", big5::left(line.text("fmt"), 2));
    Table details = lines.totals({"salesno", "fmt", "fmtmark"}, summedAmounts);
    addEmployeeFields(store, details, {"salesname", "idno", "add1", "idmark"});
    // Mark 0 with format 50 gives 113; mark 3 with format 9A gives 2121. An employee unknown to
    // SALES passes here with an empty mark, but requireParticulars stops the filing later for want
    // of an idno.
    details.addField(Field::text("category"),
                     [](const Record& detail) { return earnerCategory(detail) + incomeCategory(detail); });
    // Sorting must come before numbering: it gives each category an unbroken run of serials, whose
    // ends totalsOf reads as the first and last.
    details.sortBy({"category"});

    details.addField(Field::number("serial"));
    for (int count = 0; Record & detail : details)
        detail.set("serial", request.firstSerial + count++);
    return details;
}

Table totalsOf(const Table& details)
{
    Table totals({Field::text("category"), Field::number("records"), Field::number("amounta"),
                  Field::number("tax"), Field::number("retlabor"), Field::number("firstSerial"),
                  Field::number("lastSerial")});
    for (const Table& group : details.groups({"category"}))
        totals.append({{"category", group.front()["category"]},
                       {"records", group.size()},
                       {"amounta", group.sum("amounta")},
                       {"tax", group.sum("tax")},
                       {"retlabor", group.sum("retlabor")},
                       {"firstSerial", group.front()["serial"]},
                       {"lastSerial", group.back()["serial"]}});
    return totals;
}

void requireParticulars(const Record& detail)
{
    // Both gaps are collected before throwing, so that one attempt reports everything this
    // employee lacks.
    QStringList missing;
    if (detail.isEmpty("idno"))
        missing << dataFault + ownerOf(detail) + "無身份證字號";
    if (detail.isEmpty("salesname"))
        missing << dataFault + ownerOf(detail) + "無員工名稱";
    if (!missing.isEmpty())
        throw IncompleteEarner(missing);
}

} // namespace

Filing makeFiling(Store& store, const Withholder& withholder, const FilingRequest& request)
{
    check(request);
    // Keeps the office records and the statement lines to one state of the store while others go
    // on editing.
    const Snapshot snapshot(store);
    RecordWriter writer(request.length, commonValues(withholder, request));
    const auto writeOffice = [&](RecordKind kind, const QString& caption, const QString& code) {
        if (code.isEmpty())
            return;
        const std::optional<Record> office = store.find("TAXWK", "twkno", code);
        if (!office)
            throw Refusal(dataFault + caption + code + " 不在檔內");
        writer.write(kind, *office, caption + code);
    };
    writeOffice(RecordKind::Unit, "申報單位代號:", request.unit);
    writeOffice(RecordKind::Accountant, "會計師代號:", request.accountant);

    const Table details = detailsOf(store, request);
    for (const Record& detail : details) {
        requireParticulars(detail);
        writer.write(RecordKind::Detail, detail, ownerOf(detail));
    }
    if (request.withTotals)
        for (const Record& totals : totalsOf(details))
            writer.write(RecordKind::Totals, totals, "合計資料");
    return {writer.bytes(), writer.garbled()};
}

QString filingName(const Withholder& withholder, const QString& year)
{
    // Skips the leading digit of the year, so 0115 ends the name in .115.
    return withholder.businessNumber + "." + year.mid(1, 3);
}

} // namespace semox::tax
