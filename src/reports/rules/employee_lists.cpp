/*
 * Each list queries employees, adjusts the rows in memory and returns them with a layout name and
 * the values printed beside them. Seniority and age are worked out for the given day on the
 * fetched rows alone; nothing here writes them back to the store. Two of the lists share the
 * sorting and captions of one helper, while the other two build their reports directly.
 */
#include "reports/rules/employee_lists.h"

#include "masters/rules/seniority.h"

namespace semox::reports {

namespace {

const Join departmentName{"DEPT", "deptno", {"deptname"}};
const Join gradeName{"JOBGRADE", "jobno", {"jobgrade"}};

void bringSeniorityUpToDate(Table& employees, const Flags& flags, QDate today)
{
    // Without the option, the tyear and tmonth that came from the store stand as they are.
    if (!masters::Options(flags).computesSeniority())
        return;
    for (Record& employee : employees) {
        const auto served = masters::getcalynew(employee.date("startdate"), today);
        employee.set("tyear", served.years).set("tmonth", served.months);
    }
}

// ListOrder counts from 1, so order 3 sorts by keys[2], startdate. The keys here and
// listOrderNames must follow the enumeration's sequence, or the caption would name another order
// than the one used. Rows with equal keys stay as the query gave them.
Report ordered(const char* layout, Table employees, const EmployeeSelection& selection, ListOrder order)
{
    static const QStringList keys{"deptno", "salesno", "startdate", "add2", "tyear", "jobno"};
    employees.sortBy({keys[int(order) - 1]});

    Values values = selection.bounds();
    values["lcStype"] = listOrderNames[int(order) - 1];
    // Any is caught first because the other values index employmentNames by their number less one.
    values["lcPtype"] = selection.employment == masters::Employment::Any
                            ? "全部員工"
                            : masters::employmentNames[int(selection.employment) - 1];
    return {layout, std::move(employees), values};
}

} // namespace

Report staffList(Store& store, const Flags& flags, QDate today, const StaffConditions& conditions)
{
    Query query = conditions.selection.query(store).join(departmentName);
    // The end of the range alone decides whether birth dates restrict the list.
    if (conditions.born.to.isValid())
        query.within("birthdate", conditions.born);
    Table employees = query.rows();
    // Layouts and exports find the units of the seniority in these two.
    employees.setAll({{"otherdrvid", "年"}, {"langoth", "月"}});
    bringSeniorityUpToDate(employees, flags, today);
    // Has to follow the update above, since it judges by tyear; filtering in the query would use
    // the stored years. The sort below may go by tyear as well.
    employees.removeIf(
        [&](const Record& employee) { return !conditions.seniority.admits(employee.integer("tyear")); });

    Report report = ordered("rpsales", std::move(employees), conditions.selection, conditions.order);
    // Inserting into a map leaves existing entries alone, so the values set by ordered are kept.
    report.values.insert({{"lnByear", conditions.seniority.from},
                          {"lnEyear", conditions.seniority.to},
                          {"ldBbirth", conditions.born.from},
                          {"ldEbirth", conditions.born.to}});
    return report;
}

Report contactList(Store& store, const EmployeeSelection& selection, ListOrder order)
{
    return ordered("rpsaltel", selection.query(store).rows(), selection, order);
}

Report committeeList(Store& store, const EmployeeSelection& selection)
{
    return {"rpsalsrv", selection.query(store).equal("enjchk", 1).join(departmentName).join(gradeName).rows(),
            selection.bounds()};
}

Report birthdayList(Store& store, const Flags& flags, QDate today, const BirthdayConditions& conditions)
{
    Query query = store.from("SALES");
    query.within("salesno", conditions.employees)
        .equal("leftdate", QDate())
        .equal("npaytype", false)
        .equalIfGiven("deptno", conditions.deptno)
        .equalIfGiven("jobno", conditions.jobno);
    // A blank month leaves out the condition and lists every month.
    QString month = conditions.month.trimmed();
    if (!month.isEmpty()) {
        // The comparison is between texts, so "3" must become "03" to match characters 6 and 7 of
        // a date such as 1980-03-15.
        month = month.rightJustified(2, '0');
        query.where("substr(t.birthdate, 6, 2) = ?", {month});
    }

    Table employees = query.join(departmentName).orderBy({"salesno"}).rows();
    bringSeniorityUpToDate(employees, flags, today);
    // The layout's rows carry the age in whole years in fam and the same gift in salaryb,
    // replacing whatever the query returned there.
    for (Record& employee : employees)
        employee.set("fam", masters::getcalynew(employee.date("birthdate"), today).years)
            .set("salaryb", conditions.gift);

    // The store is asked only when a code was given; otherwise the caption says that all are
    // included.
    const auto nameOr = [&](const char* all, const Join& name, const QString& code) {
        return code.isEmpty() ? Value(all) : store.lookup(name.table, name.on, code, name.columns.front());
    };
    return {"rpbirth",
            std::move(employees),
            {{"lcDeptname", nameOr("所有部門", departmentName, conditions.deptno)},
             {"lcJobgrade", nameOr("所有職等", gradeName, conditions.jobno)},
             {"lcMonthb", month},
             {"lnBprice", conditions.gift},
             {"lcBsalesno", conditions.employees.from},
             {"lcEsalesno", conditions.employees.to}}};
}

} // namespace semox::reports
