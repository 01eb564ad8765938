/*
 * Draws up, taxes and saves withholding statements. readIn makes untaxed lines from a period's
 * payouts less allocations, withholdAt sets their tax at one rate, and followTax brings net and
 * rate into line after a change of tax. saveStatement drops lines without an employee, gives the
 * rest the header's date and stores them in one transaction.
 */
#include "tax/rules/statement.h"

namespace semox::tax {

namespace {

Table sumsByEmployee(Store& store, Name table, const Period& period)
{
    return store.from(table).within("tradedate", period).totals({"salesno"}, {"saleprice"});
}

// Two workstations that edit one statement can each add the same employee.
void refuseRepeatOnFile(Store& store, const QString& number)
{
    const Table repeated = store.select(
        {Field::text("salesno")},
        "SELECT salesno FROM TAXITEM WHERE tradeno = ? GROUP BY salesno HAVING count(*) > 1", {number});
    if (!repeated.empty())
        throw Refusal("S其他工作站已在此單據存入員工" + repeated.front().text("salesno") +
                      ",請還原後重新修改");
}

} // namespace

QString incomeYear(QDate date)
{
    return date.isValid() ? QString::number(rocYear(date)).rightJustified(4, u'0') : QString();
}

Table readIn(Store& store, const Period& period, Decimal leastGross)
{
    struct Sums {
        Decimal paidOut;
        Decimal paidIn;
    };
    std::map<QString, Sums, big5::Less> employees;
    {
        // One snapshot covers both reads, so that payouts and allocations match.
        const Snapshot snapshot(store);
        for (const Record& sum : sumsByEmployee(store, "SEPITEM", period))
            employees[sum.text("salesno")].paidOut += sum.number("saleprice");
        for (const Record& sum : sumsByEmployee(store, "SEBITEM", period))
            employees[sum.text("salesno")].paidIn += sum.number("saleprice");
    }

    Table lines(store.catalogue().schema(statementShape.lists.front()));
    for (const auto& [employee, sums] : employees) {
        // Rounded before the comparison, so 999.6 reaches a least gross of 1000. Someone with
        // allocations alone starts from payouts of 0 and comes out negative.
        const Decimal gross = (sums.paidOut - sums.paidIn).rounded();
        if (!employee.isEmpty() && gross >= leastGross)
            lines.append()
                .set("salesno", employee)
                .set("pricea", sums.paidOut)
                .set("priceb", sums.paidIn)
                .set("amounta", gross)
                .set("tamount", gross);
    }
    return lines;
}

Decimal effectiveRate(const Record& line)
{
    const Decimal gross = line.number("amounta");
    return gross.isZero() ? Decimal() : (line.number("tax") * 100).dividedBy(gross, 2);
}

void followTax(Record& line)
{
    line.set("trate", effectiveRate(line)).set("tamount", line.number("amounta") - line.number("tax"));
}

void withholdAt(Table& lines, Decimal percent)
{
    // The tax is brought to a whole amount first and trate is derived from it, so the stored rate
    // can differ slightly from percent.
    for (Record& line : lines)
        followTax(line.set("tax", (line.number("amounta") * percent).dividedBy(100, 0)));
}

void saveStatement(Store& store, Document& statement)
{
    statement.lines().removeIf([](const Record& line) { return line.isEmpty("salesno"); });
    statement.lines().setAll({{"tradedate", statement.header()["tradedate"]}});

    Transaction transaction(store);
    statement.save(store);
    // Must stand between save and commit: it has to see the lines just saved, and by throwing it
    // keeps the commit from being reached.
    refuseRepeatOnFile(store, statement.key());
    transaction.commit();
}

} // namespace semox::tax
