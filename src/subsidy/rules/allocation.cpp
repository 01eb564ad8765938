/*
 * Fills, stores and prints allocations. Lines come from a percentage of pay, a workbook or a
 * stored allocation, and all three ways end in startAfresh(), which works on the open document.
 * saveAllocation() then settles the lines and writes them together with their voucher. The print
 * reads the stored rows, so it doesn't show unsaved changes.
 */
#include "subsidy/rules/allocation.h"

#include "subsidy/rules/employees.h"
#include "subsidy/rules/lines.h"
#include "subsidy/rules/overwriting.h"
#include "subsidy/rules/sheet_rows.h"

namespace semox::subsidy {

namespace {

// An unknown number gives a blank record, so callers can read its fields without a check.
Record headerOrBlank(Store& store, const QString& number)
{
    return store.find("SEBPAY", "tradeno", number).value_or(store.blank("SEBPAY"));
}

// The employees are read only when there is a line to name.
Posting::Describe nameAndRemark(Store& store)
{
    // The lambda is mutable because it keeps the employees after the first line. It holds the
    // store by reference, so the store must outlive it.
    return [&store, employees = std::optional<QHash<QString, Record>>()](const Record& line,
                                                                         Record& booked) mutable {
        if (!employees)
            employees = employeesByCode(store, "salesname");
        // A line whose employee isn't found still gets its remark, but no name is set.
        if (const auto employee = employees->constFind(line.text("salesno")); employee != employees->cend())
            booked.set("gname", (*employee)["salesname"]);
        booked.set("rem", line["rem"]);
    };
}

} // namespace

void fillAllocation(Document& allocation, Table employees, Decimal percent, int amountDecimals)
{
    // With a base salary of 30000 and a percentage of 0.5, the amount is 30000 * 0.5 / 100 = 150.
    employees.addField(Field::amount("saleprice"), [&](const Record& employee) {
        return (employee.number("salaryb") * percent).dividedBy(100, amountDecimals);
    });
    startAfresh(allocation, employees);
}

QString importIntoAllocation(Document& allocation, const QString& path)
{
    const SheetColumns columns{
        {"salesno", 10, "員工代號"}, {"saleprice", 14, "金額"}, {"rem", 100, "備註說明"}};
    // Starts from the lines already present, so the import adds to them. Repeats are looked for
    // among the workbook's rows only.
    Table lines = allocation.lines();
    const SheetLines read = readRows(path, columns, lines.schema());
    for (const Record& row : firstRowOfEachEmployee(read.lines))
        lines.appendCopy(row);
    startAfresh(allocation, lines);
    return read.warning;
}

void copyAllocation(Store& store, const QString& source, Document& allocation)
{
    const Snapshot snapshot(store);
    startAfresh(allocation, storedLines(store, "SEBITEM", source));
    allocation.header().take(headerOrBlank(store, source), {"wkuser", "mdeptno"});
}

void saveAllocation(Store& store, const Flags& flags, Document& allocation, VoucherLines voucherLines)
{
    settleLines(allocation, {"tradeno", "tradedate", "wkuser", "monthno"}, flags.amountDecimals());
    Posting posting(store, flags, allocation, voucherLines);

    // Posting and overwriting share one transaction, so neither the voucher nor the allocation is
    // stored without the other.
    Transaction transaction(store);
    posting.post(cashbook::VoucherKind::Income, nameAndRemark(store));
    overwrite(store, allocation);
    transaction.commit();
}

Report allocationPrint(Store& store, const QString& number)
{
    const Snapshot snapshot(store);
    const Record header = headerOrBlank(store, number);
    return {"rpsebpay",
            store.from("SEBITEM")
                .equal("tradeno", number)
                .join({"SALES", "salesno", {"idno", "salesname"}})
                .orderBy({"mdeptno", "line_no"})
                .rows(),
            {{"ctradeno", number},
             {"dtradedate", header["tradedate"]},
             {"cMonthno", header["monthno"]},
             {"cRemark", header["remark"]},
             {"cWkuser", header["wkuser"]},
             {"cSalesname", store.lookup("SESALES", "salesno", header["wkuser"], "salesname")},
             {"cMdeptno", header["mdeptno"]},
             {"cMdeptname", store.lookup("MDEPT", "mdeptno", header["mdeptno"], "mdeptname")}}};
}

} // namespace semox::subsidy
