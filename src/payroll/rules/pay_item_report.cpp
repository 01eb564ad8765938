/*
 * Builds the list of chosen pay items per employee, with one row for a card and one cell for a
 * chosen column. A column's code names either a pay item or, with a leading #, a value from the
 * card itself. payItemList first gathers the amounts by employee, then goes through the selected
 * cards and leaves out those without a matching item. payColumnName serves the choice of columns
 * beforehand, and refuses codes that neither source knows.
 */
#include "payroll/rules/pay_item_report.h"

#include "masters/rules/options.h"
#include "masters/rules/seniority.h"

namespace semox::payroll {

namespace {

// A value that a column can take from the card instead of from the pay items. Its code must begin
// with #, since that is how cell and payColumnName tell the two apart.
struct CardValue {
    const char* code;
    const char* name;
    QString (*of)(const Record& employee);
};

const CardValue cardValues[] = {
    {"#01", "職等", [](const Record& card) { return card.text("jobno"); }},
    {"#02", "年資",
     [](const Record& card) -> QString { return card.text("tyear") + "年" + card.text("tmonth") + "月"; }},
    {"#03", "底薪",
     [](const Record& card) -> QString {
         // The caption and the amount share one cell with nothing between them, which is why
         // cellWidth allows for both.
         return masters::captionOf(masters::salaryTypes, card.integer("salarytype")) + card.text("salaryb");
     }},
    {"#04", "勞保保額", [](const Record& card) { return card.text("laboinsu"); }},
    {"#05", "健保保額", [](const Record& card) { return card.text("healinsu"); }},
    {"#06", "勞退提繳工資", [](const Record& card) { return card.text("retlabor"); }},
};

const CardValue* findCardValue(const QString& code)
{
    // Compares by code through the projection, and turns the end of the array into a null pointer
    // that callers must test.
    const auto found = std::ranges::find(cardValues, code, &CardValue::code);
    return found == std::end(cardValues) ? nullptr : found;
}

// By item code. Of an item held twice, the later amount.
using Amounts = QHash<QString, Decimal>;

QHash<QString, Amounts> amountsByEmployee(Store& store, const PayItemConditions& conditions)
{
    QHash<QString, Amounts> amounts;
    store.from("SAITEM").columns({"salesno", "sitemno", "payprice"}).forEach([&](const Record& item) {
        const QString code = item.text("sitemno");
        const auto selects = [&](const PayColumn& column) {
            // A picked column wants exactly its code, while a typed one accepts every code that
            // begins with it: a typed A0 lets in both A01 and A02.
            return column.picked ? code == column.code : code.startsWith(column.code);
        };
        // An employee gets an entry only with the first item that a column selects. payItemList
        // relies on this to leave out those who have none.
        if (std::ranges::any_of(conditions.columns, selects))
            amounts[item.text("salesno")][code] = item.number("payprice");
    });
    return amounts;
}

QString cell(const QString& code, const Record& employee, const Amounts& amounts)
{
    // The # is tested first, so such a code never reaches the amounts.
    if (code.startsWith('#')) {
        const CardValue* value = findCardValue(code);
        return value ? value->of(employee) : QString();
    }
    // An item that the employee does not hold leaves the cell blank, so it can be told from an
    // amount of 0.
    return !code.isEmpty() && amounts.contains(code) ? amounts[code].toString() : QString();
}

Table cards(Store& store, const Flags& flags, QDate today, const PayItemConditions& conditions)
{
    Table cards = conditions.selection.query(store)
                      .columns({"salesno", "salesname", "jobno", "startdate", "tyear", "tmonth", "salarytype",
                                "salaryb", "laboinsu", "healinsu", "retlabor"})
                      .join({"DEPT", "deptno", {"deptname"}})
                      .join({"JOBGRADE", "jobno", {"jobgrade"}})
                      .rows();
    // With this option on, the years and months are worked out anew from the starting date up to
    // today, in the fetched rows; otherwise those stored on the card stand.
    if (const masters::Options options(flags); options.computesSeniority())
        for (Record& card : cards) {
            const auto served =
                masters::getcaly(masters::daysOfService(card.date("startdate"), today), options);
            card.set("tyear", served.years).set("tmonth", served.months);
        }
    // The limit on seniority is applied here and not in the query, because tyear may just have
    // been recomputed.
    cards.removeIf([&](const Record& card) { return !conditions.seniority.admits(card.integer("tyear")); });
    return cards;
}

Values headings(const PayItemConditions& conditions)
{
    Values values = conditions.selection.bounds();
    // The employment choice counts from 1 and the names from 0.
    values.insert({{"lcPtype", masters::employmentNames[int(conditions.selection.employment) - 1]},
                   {"lnByear", conditions.seniority.from},
                   {"lnEyear", conditions.seniority.to}});
    // The number goes up only after the second name is built, so a column's code and name share
    // it: lcS1no with lcS1name, then lcS2no with lcS2name.
    for (int number = 1; const PayColumn& column : conditions.columns) {
        values[QString("lcS%1no").arg(number)] = column.code;
        values[QString("lcS%1name").arg(number++)] = column.name;
    }
    return values;
}

} // namespace

QString payColumnName(Store& store, const QString& code)
{
    // An empty column is allowed and has no name; just a code that was entered and is not found is
    // refused.
    if (code.isEmpty())
        return {};
    if (code.startsWith('#')) {
        if (const CardValue* value = findCardValue(code))
            return value->name;
        throw Refusal("w無此設定的科目代號");
    }
    if (const auto item = store.find("SITEM", "sitemno", code))
        return item->text("itemname").trimmed();
    throw Refusal("w無此科目代號");
}

Report payItemList(Store& store, const Flags& flags, QDate today, const PayItemConditions& conditions)
{
    constexpr int cellWidth = 13; // a salary type and nine digits
    std::vector<Field> fields{Field::text("salesno", 10), Field::text("salesname", 20),
                              Field::text("deptname", 20), Field::text("jobgrade", 20)};
    // The cells are filled by position, so their start is taken from the fields listed so far.
    // With four of them sitem1 stands at 4; a field added above moves it along.
    const int firstCell = static_cast<int>(fields.size());
    // The layout gets its full number of cells, even when fewer columns are chosen.
    for (int number = 1; number <= payColumnCount; ++number)
        fields.push_back(Field::text("sitem" + QString::number(number), cellWidth));

    // Taken before the first read, so that the amounts and the cards, which come from separate
    // queries, are of the same state.
    const Snapshot snapshot(store);
    const QHash<QString, Amounts> amounts = amountsByEmployee(store, conditions);
    Table rows(fields);
    for (const Record& card : cards(store, flags, today, conditions)) {
        const auto held = amounts.find(card.text("salesno"));
        if (held == amounts.end())
            continue;
        Record& row = rows.appendCopy(card);
        // The columns go to the cells in their order: the first to place 4, sitem1, the second to
        // place 5, sitem2. There must be no more of them than payColumnCount.
        for (int place = firstCell; const PayColumn& column : conditions.columns)
            row.setAt(place++, cell(column.code, card, *held));
    }
    return {"rpsaitem", std::move(rows), headings(conditions)};
}

} // namespace semox::payroll
