/*
 * Builds the lines of an application from employees, a stored application or a workbook, and saves
 * them. The three ways of building meet in takeLines() and change only the open document.
 * saveApplication() copies header values to the lines, replaces identities already in use, saves,
 * and settles an existing application once more from the store, all writes being in one
 * transaction.
 */
#include "subsidy/rules/application.h"

#include "subsidy/rules/lines.h"
#include "subsidy/rules/sheet_rows.h"

namespace semox::subsidy {

namespace {

using Kind = ApplicationKind;

// The reports select lines by these without reading the header.
const QStringList repeatedOnLines{"tradedate", "seitemno", "efdate", "appuser",
                                  "wkuser",    "datakind", "yearno", "ytype"};

// The order of each list is the order of columns in the workbook, so swapping two entries changes
// which files can be read. General is the case that remains at the end.
SheetColumns sheetColumns(Kind kind)
{
    const SheetColumn unit{"mdeptno", 10, "單位代號"}, employee{"salesno", 10, "員工代號"},
        amount{"saleprice", 14, "金額"}, remark{"rem", 100, "備註"};
    if (kind == Kind::Scholarship)
        return {unit,
                employee,
                {"sdname", 20, "子女姓名"},
                {"sdidno", 10, "子女身份證號"},
                {.field = "sdschool", .width = 30, .caption = "就讀學校", .trimmed = true},
                {.field = "sdskind", .width = 20, .caption = "校別", .trimmed = true},
                {"sdyear", 10, "年級"},
                amount,
                remark};
    if (kind == Kind::ElderRelative)
        return {unit,   employee, {"famp", 20, "稱謂"}, {"famname", 20, "姓名"}, {"famage", 10, "年齡"},
                amount, remark};
    return {unit, employee, amount, remark, {"okdate", 20, "生效日期"}, {"fileno", 80, "檔案編號"}};
}

// The paid amounts are reset after the rows are in place, as copied lines may bring those of their
// source. Identities come last, when the new lines exist.
void takeLines(Document& application, const Table& rows)
{
    replaceLines(application.lines(), rows);
    application.lines().setAll(nothingPaid);
    giveMissingIdentities(application.header(), application.lines());
}

// Another workstation may have given out the same identities meanwhile, and the payouts of a deleted
// application still name its lines when its number is typed again.
void avoidUsedIdentities(Store& store, Document& application)
{
    const QString number = application.key();
    // Gathers the identities from the stored lines and from the payouts. Each query selects one
    // column, so at(0) is the identity in both.
    QSet<int> used;
    const auto note = [&](const Record& row) { used << row.at(0).integer(); };
    store.from("SEAPITEM").columns({"pkno"}).equal("tradeno", number).forEach(note);
    store.from("SEPITEM").columns({"pkno2"}).equal("btradeno", number).forEach(note);
    const int lastStored = store.lookup("SEAPPLY", "tradeno", number, "imaxno").integer();

    Record& header = application.header();
    // The counter is raised before the loop, because giveIdentity() works with this header. Lines
    // that already have an id keep their identity. If the stored counter is 5, a new line with
    // pkno 4 is numbered again until its pkno is above 5 and not among the used ones.
    header.set("imaxno", std::max(header.integer("imaxno"), lastStored));
    for (Record& line : application.lines())
        while (line.id() == 0 && (line.integer("pkno") <= lastStored || used.contains(line.integer("pkno"))))
            giveIdentity(header, line);
}

// So that numbers and totals also cover the lines which another workstation has saved meanwhile.
void settleAsStored(Store& store, const Document& saved, int amountDecimals)
{
    if (auto stored = Document::find(store, saved.shape(), saved.key())) {
        settleLines(*stored, repeatedOnLines, amountDecimals);
        stored->save(store);
    }
}

} // namespace

// Kind 2, for example, uses SEAPPLY2_V and SEAPITEM2_V.
DocumentShape applicationShape(Kind kind)
{
    return {nameFor(kind, "SEAPPLY%1_V"), "tradeno", {nameFor(kind, "SEAPITEM%1_V")}};
}

void fillApplication(Document& application, const Table& employees, Decimal amount)
{
    Table rows = employees;
    rows.addField(Field::amount("saleprice"), [&](const Record&) { return amount.rounded(); });
    takeLines(application, rows);
}

void copyApplication(Store& store, Document& application, const QString& sourceNumber)
{
    const Snapshot snapshot(store);
    const auto source = store.find("SEAPPLY", "tradeno", sourceNumber);
    // Refused before takeLines(), so a wrong number leaves the present lines untouched.
    if (!source)
        throw Refusal("W此資料不在檔內");
    takeLines(application, storedLines(store, "SEAPITEM", sourceNumber));
    application.header().take(*source, {"seitemno", "serptname", "appuser", "wkuser"});
}

QString importApplication(Document& application, Kind kind, const QString& path)
{
    const SheetLines read = readRows(path, sheetColumns(kind), application.lines().schema());
    // Only General keeps one row for each employee. In the other kinds a row stands for a child or
    // a relative, so an employee with two children rightly has two rows.
    takeLines(application, kind == Kind::General ? firstRowOfEachEmployee(read.lines) : read.lines);
    application.header().set("totqty", application.lines().size());
    return read.warning;
}

// These are the header fields by which the stored claims are selected in claims.cpp. Left empty,
// they would compare the lines with the wrong claims.
void requireClaimTerms(const Record& header, Kind kind)
{
    if (header.isEmpty("seitemno"))
        throw Refusal("S 請輸入科目代號");
    if (kind == Kind::Scholarship && header.isEmpty("yearno"))
        throw Refusal("S 請輸入年度");
    if (kind == Kind::Scholarship && header.isEmpty("ytype"))
        throw Refusal("S 請選擇上半年或下半年");
}

void saveApplication(Store& store, Document& application, Kind kind, int amountDecimals)
{
    // Must come before settleLines(), since datakind is among the values repeated on the lines.
    application.header().set("datakind", int(kind));
    settleLines(application, repeatedOnLines, amountDecimals);

    Transaction transaction(store);
    // Done inside the transaction and before the save, so the lines are written with their final
    // identities.
    avoidUsedIdentities(store, application);
    application.save(store);
    if (!application.isNew())
        settleAsStored(store, application, amountDecimals);
    transaction.commit();
}

} // namespace semox::subsidy
