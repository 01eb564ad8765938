#include "cashbook/rules/cash_reports.h"

namespace semox::cashbook {

namespace {

const QStringList bookOrder{"datadate", "tradeno", "line_no"};
const QStringList bothSides{"tpricea", "tpriceb"};

Query linesOf(Store& store, const LineSelection& selection)
{
    return store.from("CASHI")
        .within("datadate", selection.period)
        .within("itemno", selection.accounts)
        .equalIfGiven("salesno", selection.employee);
}

Values valuesOf(Store& store, const LineSelection& selection)
{
    const QString& employee = selection.employee;
    return {{"dBdate", selection.period.from},
            {"dEdate", selection.period.to},
            {"cBitemno", selection.accounts.from},
            {"cEitemno", selection.accounts.to},
            {"cSalesno", employee},
            {"cSalesname",
             employee.isEmpty() ? Value() : store.lookup("SALES", "salesno", employee, "salesname")}};
}

Values valuesOf(const Period& period, const CodeRange& codes)
{
    return {
        {"cBeginno", period.from}, {"cEndno", period.to}, {"cBeginno1", codes.from}, {"cEndno1", codes.to}};
}

Decimal netOf(const Record& row)
{
    return row.number("tpricea") - row.number("tpriceb");
}

// One row for each value of the key: its first line, holding the sums of all its lines. The lines are
// added up in the file, since a year can have hundreds of thousands.
Table summedBy(const Query& lines, const QString& key, const QStringList& order = {})
{
    const Query named = Query(lines).join(accountNames).orderBy(order);
    std::vector<Field> fields = named.schema().fields();
    for (Field& field : fields)
        if (bothSides.contains(field.name))
            field = field.widenedForSums();

    Table rows(fields);
    for (const Record& sums : lines.totals({key}, bothSides)) {
        Record& row = rows.append();
        const Record first = *Query(named).equal(key, sums[key]).first();
        row.take(first).take(sums);
    }
    return rows;
}

Decimal balanceBefore(Store& store, QDate day)
{
    const Field amount = store.catalogue().schema("CASHI")["tpricea"].widenedForSums();
    const QString sql =
        "SELECT coalesce(sum(tpricea - tpriceb), 0) FROM CASHI WHERE tradeno IN (SELECT tradeno FROM CASH WHERE datadate < ?)";
    return store.select({amount}, sql, {day}).front().at(0).number();
}

Report withRunningBalance(Store& store, const char* layout, const Period& period, const Table& movements)
{
    Table rows({Field::date("datadate"), Field::text("itemno", 10), Field::text("ctmno", 10),
                Field::text("itemname", 30), Field::number("tpricea", 14, 2), Field::number("tpriceb", 14, 2),
                Field::number("presum", 15), Field::text("rem", 50)});
    Decimal balance = balanceBefore(store, period.from);
    if (!movements.empty())
        rows.append({{"rem", "上期結餘"}, {"datadate", period.from.addDays(-1)}, {"presum", balance}});
    const QStringList carried{"datadate", "itemname", "tpricea", "tpriceb", "rem"};
    for (const Record& movement : movements) {
        balance += netOf(movement);
        rows.append().take(movement, carried).set("presum", balance);
    }
    return {
        layout, std::move(rows), {{"xBeginno", period.from}, {"xEndno", period.to}, {"lnPresum", balance}}};
}

} // namespace

int cashListDecimals(const Flags& flags)
{
    constexpr FlagPosition own{1, 252};
    return flags.text(own).isEmpty() ? flags.amountDecimals() : flags.digit(own);
}

Report accountLines(Store& store, const LineSelection& selection)
{
    return {"rpcashd",
            linesOf(store, selection).join(accountNames).join(employeeNames).orderBy(bookOrder).rows(),
            valuesOf(store, selection)};
}

Report accountTotals(Store& store, const Period& period, const CodeRange& accounts, int decimals)
{
    const Snapshot snapshot(store);
    const Query lines = linesOf(store, {period, accounts}).columns({"itemno", "tpricea", "tpriceb", "ttype"});
    Report report{"rpcash", summedBy(lines, "itemno"), valuesOf(period, accounts)};
    report.values["camodec"] = decimals;
    return report;
}

Report employeeLines(Store& store, const Period& period, const CodeRange& employees)
{
    Table rows = store.from("CASHI")
                     .within("datadate", period)
                     .within("salesno", employees)
                     .join(accountNames)
                     .join(employeeNames)
                     .orderBy(bookOrder)
                     .rows();
    if (rows.empty())
        throw Refusal("W無此資料");
    return {"rpdcash", std::move(rows), valuesOf(period, employees)};
}

Report resultStatement(Store& store, const LineSelection& selection)
{
    const Snapshot snapshot(store);
    Table rows = summedBy(linesOf(store, selection), "itemno");
    Decimal balance;
    rows.addField(Field::number("presum", 14, 2),
                  [&](const Record& account) { return balance += netOf(account); });
    return {"rpcashio", std::move(rows), valuesOf(store, selection)};
}

Report journal(Store& store, const Period& period, int decimals)
{
    const Snapshot snapshot(store);
    const Table lines = store.from("CASHI")
                            .within("datadate", period)
                            .columns({"datadate", "tpricea", "tpriceb", "rem"})
                            .join(accountNames)
                            .orderBy(bookOrder)
                            .rows();
    Report report = withRunningBalance(store, "rpcashlist", period, lines);
    report.values["camodec"] = decimals;
    return report;
}

Report dailyTotals(Store& store, const Period& period, const Flags& flags)
{
    const Snapshot snapshot(store);
    const Table days = summedBy(store.from("CASHI").within("datadate", period), "datadate", bookOrder);
    Report report = withRunningBalance(store, "rpcashdd", period, days);
    report.values.insert({{"cqtydec", flags.quantityDecimals()},
                          {"cpridec", flags.priceDecimals()},
                          {"camodec", flags.amountDecimals()}});
    return report;
}

Report monthlyAnalysis(Store& store, VoucherKind kind, int year, DateFormat format, const CodeRange& accounts,
                       const QString& employee)
{
    static const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int gregorian = format == DateFormat::Roc ? year + rocYearOffset : year;
    if (year < 1 || gregorian > 9999)
        throw Refusal("W年度不正確,請重新輸入");
    const LineSelection selection{{QDate(gregorian, 1, 1), QDate(gregorian, 12, 31)}, accounts, employee};
    const bool income = kind == VoucherKind::Income;
    const QString side = income ? "tpricea" : "tpriceb";

    Table rows({Field::text("itemno", 10)});
    for (const QString& month : months)
        rows.addField(Field::number(month, 14, 2));
    for (const Table& days :
         linesOf(store, selection).totals({"itemno", "datadate"}, {side}).groups({"itemno"})) {
        Record& account = rows.append({{"itemno", days.front()["itemno"]}});
        for (const Record& day : days)
            if (const QString& month = months[day.date("datadate").month() - 1]; !day.isEmpty(side))
                account.set(month, account.number(month) + day.number(side));
    }
    rows.addField(Field::text("itemname", 30), [&](const Record& account) {
        return store.lookup("COSTI", "itemno", account["itemno"], "itemname");
    });

    Report report{income ? "rpycashi" : "rpycasho", std::move(rows), valuesOf(store, selection)};
    report.values["lnYear"] = year;
    report.values["lcYear"] = QString::number(year).rightJustified(4, '0');
    return report;
}

} // namespace semox::cashbook
