/*
 * Totals lines by group in two reads and hands the resulting rows to a report. Each report
 * function describes its grouping in a Totalling, and totalsOf carries it out: sumsOf makes one
 * pass over the selected lines and keys its sums by the id of each group's first line, then those
 * ids fetch the full rows that the sums are written into. The id is the only link between the two
 * reads, so the summed lines and the shown rows must come from the same table.
 */
#include "subsidy/rules/statistics.h"

#include "subsidy/rules/school_levels.h"

namespace semox::subsidy {

namespace {

using Sums = std::array<Decimal, SchoolLevels::columns>;

// `results` and the sums pair up by position: sums[0] goes to results[0], and so on. There can be
// no more results than SchoolLevels::columns, the size of Sums.
struct Totalling {
    QStringList keys;
    QStringList read; // the fields that `add` looks at
    std::function<void(const Record& line, Sums& sums)> add;
    std::vector<Field> added; // to the rows, which lack them
    QStringList results;      // the fields that take the sums
};

Totalling summing(const QStringList& keys, const QStringList& fields)
{
    // `fields` is captured by value, because the Totalling outlives the argument it was built
    // from.
    const auto add = [fields](const Record& line, Sums& sums) {
        for (int place = 0; place < fields.size(); ++place)
            sums[place] += line.number(fields[place]);
    };
    return {.keys = keys, .read = fields, .add = add, .results = fields};
}

// The sums of each group, by the id of its first line. Of all the lines only keys and amounts are read.
QHash<qint64, Sums> sumsOf(Query lines, const Totalling& totalling)
{
    QHash<QString, qint64> firstLines;
    QHash<qint64, Sums> sums;
    QString key;
    // The keys are asked for first, so positions 0 to keys.size() - 1 of each line are the key
    // fields; the loop below relies on that order.
    lines.columns(totalling.keys + totalling.read).forEach([&](const Record& line) {
        key.resize(0);
        // The null character after each part keeps different keys apart: "1","23" and "12","3"
        // would both read "123" without it.
        for (int place = 0; place < totalling.keys.size(); ++place)
            key.append(line.at(place).text()).append(QChar::Null);
        // A key not met before is inserted with 0, so 0 stands for "no line yet" and the first
        // line met gives the group its id.
        qint64& first = firstLines[key];
        if (first == 0)
            first = line.id();
        totalling.add(line, sums[first]);
    });
    return sums;
}

// `shown` gives the rows their fields.
Table totalsOf(Store& store, const Query& lines, Query shown, const Totalling& totalling)
{
    // Held until the function returns, so it spans both reads. A first line that vanished between
    // them would take its whole group out of the report.
    const Snapshot snapshot(store);
    const QHash<qint64, Sums> sums = sumsOf(lines, totalling);
    Table rows = shown.withIds(sums.keys()).rows();
    // The ids come out of a hash in no particular order, so the order of the report is made here.
    rows.sortBy(totalling.keys);
    rows.addFields(totalling.added);
    for (Record& row : rows) {
        const Sums group = sums[row.id()];
        for (int place = 0; place < totalling.results.size(); ++place)
            row.set(totalling.results[place], group[place]);
    }
    return rows;
}

Table namedTotals(Store& store, const LineSelection& selection, Name table, const Totalling& totalling)
{
    return totalsOf(store, selection.linesOf(store, table), withNames(store.from(table)), totalling);
}

Totalling bySchoolLevel(const SchoolLevels& levels, const QString& amount)
{
    Totalling totalling{
        .keys = {"mdeptno", "salesno"},
        .read = {"sdskind", amount},
        .add =
            [levels, amount](const Record& line, Sums& sums) {
                // columnOf counts from 1 and the array from 0: 500 on a line of column 3 is added
                // to sums[2] and ends up in a3.
                sums[levels.columnOf(line.text("sdskind")) - 1] += line.number(amount);
            },
        .added = {Field::text("gmark", 1)},
        .results = {"a1", "a2", "a3", "a4"},
    };
    for (const QString& column : totalling.results)
        totalling.added.push_back(Field::amount(column));
    return totalling;
}

} // namespace

Report subsidyTotals(Store& store, const LineSelection& selection)
{
    const Totalling totalling = summing({"salesno", "seitemno"}, {"saleprice", "tpay"});
    return selection.report("rptotapy", namedTotals(store, selection, "SEAPITEM", totalling));
}

Report allocationTotals(Store& store, const LineSelection& selection)
{
    const Totalling totalling = summing({"mdeptno", "salesno"}, {"saleprice"});
    return selection.report("rptotbpay", namedTotals(store, selection, "SEBITEM", totalling));
}

Report unitTotals(Store& store, const LineSelection& selection, const UnitTotalsOf& wanted)
{
    if (wanted.item.isEmpty())
        throw Refusal("S 科目代號未輸入,請檢查");
    const char* table = wanted.lines == UnitTotalsOf::Lines::Applied ? "SEAPITEM" : "SEPITEM";
    // The count of lines travels as a second sum. Lines of 100, 200 and 300 give a saleprice of
    // 600 and an mqty of 3.
    const Totalling totalling{
        .keys = {"mdeptno"},
        .read = {"saleprice"},
        .add =
            [](const Record& line, Sums& sums) {
                sums[0] += line.number("saleprice");
                sums[1] += 1;
            },
        .added = {Field::number("mqty", 10)},
        .results = {"saleprice", "mqty"},
    };
    // Only the summed lines are narrowed to the item. The rows need no such condition, since they
    // are fetched by ids found among those lines.
    Table rows = totalsOf(store, selection.linesOf(store, table).equal("seitemno", wanted.item),
                          store.from(table).join({"MDEPT", "mdeptno", {"mdeptname"}}), totalling);
    return selection.report("rptotapym", std::move(rows),
                            {{"lcSeitemno", wanted.item},
                             {"lcSeitname", store.lookup("SEITEM", "seitemno", wanted.item, "seitname")},
                             {"lcSerptname", wanted.title},
                             {"lnDatatype", int(wanted.lines)}});
}

Report schoolLevelTotals(Store& store, const LineSelection& selection, bool paid)
{
    const SchoolLevels levels(store);
    const Totalling totalling = bySchoolLevel(levels, paid ? "tpay" : "saleprice");
    Table rows = totalsOf(store, selection.linesOf(store, "SEAPITEM"),
                          withNames(store.from("SEAPITEM"), {"salesname", "idno", "birthdate"}), totalling);
    // An employee with nothing in any of the four columns is left out, for example one with no
    // payment yet when `paid` is set.
    rows.removeIf([&](const Record& row) {
        return std::ranges::all_of(totalling.results,
                                   [&](const QString& column) { return row.isEmpty(column); });
    });
    // The level is that of the group's first line, whatever levels its other lines have. Rows
    // whose first line falls in the last column keep an empty gmark.
    for (Record& row : rows)
        if (levels.columnOf(row.text("sdskind")) < SchoolLevels::columns)
            row.set("gmark", "a");

    Values values = levels.titles();
    values["lChk"] = paid;
    return selection.report("rptcapy", std::move(rows), std::move(values));
}

} // namespace semox::subsidy
