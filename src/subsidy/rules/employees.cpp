/*
 * Looks up the employees on a table of lines and words what is wrong with them. Each check reads
 * SALES once into a hash keyed by salesno and then goes through the lines. employeeWarnings
 * collects entries made by warningEntry and closes two of its three lists through listWarning.
 * Only fillBlankUnits changes the lines it is given.
 */
#include "subsidy/rules/employees.h"

namespace semox::subsidy {

namespace {

// Lists a repeated employee once. take() removes the count it returns, so of three lines for A001
// the first gets 3 and is adopted, and the other two get 0 and are passed over.
QString repeatedEmployees(Store& store, const Table& lines)
{
    // Counted in Big5, where a Chinese character takes two bytes: room for four.
    constexpr int unitNameBytes = 8;
    QHash<QString, int> counts;
    Table firstLines(lines.schema());
    for (const Record& line : lines)
        ++counts[line.text("salesno")];
    for (const Record& line : lines)
        if (counts.take(line.text("salesno")) > 1)
            firstLines.adopt(line);
    firstLines.sortBy({"salesno"});

    const QHash<QString, Record> units = store.from("MDEPT").rows().indexBy("mdeptno");
    QString entries;
    for (const Record& line : firstLines) {
        const auto unit = units.find(line.text("mdeptno"));
        const QString name = unit == units.end() ? QString() : unit->text("mdeptname").trimmed();
        entries += warningEntry(line, "/單位:" + big5::left(name, unitNameBytes));
    }
    return entries;
}

} // namespace

QHash<QString, Record> employeesByCode(Store& store, const QString& field)
{
    return store.from("SALES").columns({"salesno", field}).rows().indexBy("salesno");
}

Table chosenEmployees(Store& store, const EmployeeChoice& choice)
{
    return store.from("SALES")
        .columns({"salesno", "mdeptno", "salaryb"})
        .within("salesno", choice.codes)
        .equalIfGiven("deptno", choice.deptno)
        .equalIfGiven("mdeptno", choice.mdeptno)
        .rows();
}

void fillBlankUnits(Store& store, Table& lines)
{
    const QHash<QString, Record> employees = employeesByCode(store, "mdeptno");
    for (Record& line : lines)
        if (const auto employee = employees.find(line.text("salesno"));
            employee != employees.end() && line.isEmpty("mdeptno"))
            line.take(*employee, {"mdeptno"});
}

QStringList employeeWarnings(Store& store, const Table& lines, DateFormat dateFormat)
{
    const QHash<QString, Record> employees = employeesByCode(store, "leftdate");
    QString unknown, departed;
    for (const Record& line : lines) {
        const auto employee = employees.find(line.text("salesno"));
        // The test for end() has to come first, as the next branch reads the employee that was
        // found.
        if (employee == employees.end() || line.isEmpty("salesno"))
            unknown += warningEntry(line);
        else if (!employee->isEmpty("leftdate"))
            departed +=
                warningEntry(line, "於" + formatDate(employee->date("leftdate"), dateFormat) + "離職");
    }

    QStringList warnings;
    if (!unknown.isEmpty())
        warnings << listWarning(unknown, "員工編號有誤,請檢查");
    // Without a verdict, since each entry already says when its employee left.
    if (!departed.isEmpty())
        warnings << "S" + departed;
    if (const QString repeated = repeatedEmployees(store, lines); !repeated.isEmpty())
        warnings << listWarning(repeated, "員工編號有重覆");
    return warnings;
}

QString warningEntry(const Record& line, const QString& detail)
{
    return "員工編號:" + line.text("salesno").trimmed() + detail + ",";
}

QString listWarning(const QString& entries, const QString& verdict)
{
    // The end of a list that scrolls is out of sight, so its verdict also heads it.
    constexpr int seenAtOnce = 300;
    // Thirty entries of ten characters, such as "員工編號:A001,", make 300 and get the verdict only at
    // the end; one more makes 310 and puts it at the top too.
    return "S" + (entries.size() > seenAtOnce ? verdict + ":\n" : QString()) + entries + " " + verdict;
}

} // namespace semox::subsidy
