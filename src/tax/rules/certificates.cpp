/*
 * Turns tax lines into certificates in two steps: first the earners and a common heading are
 * gathered, then sheets are cut from them as a layout asks. The lines come either from one
 * statement or from a year's statements summed by employee, and both ways end in the same
 * structure. A caller asks sheets for the count and then calls sheet with each index from 0.
 */
#include "tax/rules/certificates.h"

#include "tax/rules/earners.h"
#include "tax/rules/statement.h"

namespace semox::tax {

namespace {

constexpr std::pair<const char*, const char*> earnerValues[] = {
    {"lcSalesno", "salesno"}, {"lcSalesname", "salesname"}, {"lcIdno", "idno"},         {"lcAdd", "add1"},
    {"lcAmark", "addmark"},   {"lcTaxidno", "taxidno"},     {"lnAmounta", "amounta"},   {"lnTax", "tax"},
    {"lnTrate", "trate"},     {"lnTamount", "tamount"},     {"lnRetlabor", "retlabor"},
};

Table withParticulars(Store& store, Table lines)
{
    // yearCertificates relies on this refusal when it takes the first earner afterwards.
    if (lines.empty())
        throw Refusal("S無此資料");
    addEmployeeFields(store, lines, {"salesname", "idno", "add1", "addmark"});
    return lines;
}

// Also called with a summed earner row, so a field read here must be in that row too;
// yearCertificates joins gov, bossname and the dates from TAXLT for this.
Values headingOf(const Record& statement, const Withholder& withholder)
{
    const QDate first = statement.date("bdate");
    const QDate last = statement.date("edate");
    return {
        {"cId", withholder.businessNumber},
        {"lctradeno", statement["tradeno"]},
        {"ldTradedate", statement["tradedate"]},
        {"lcGov", statement["gov"]},
        {"lcBossname", statement["bossname"]},
        {"lcFmt", statement["fmt"]},
        {"lcTyear", statement["tyear"]},
        {"ldBdate", first},
        {"ldEdate", last},
        {"lcByear", incomeYear(first)},
        {"lcEyear", incomeYear(last)},
        {"lcBmonth", first.toString("MM")},
        {"lcEmonth", last.toString("MM")},
    };
}

} // namespace

int Certificates::sheets(const CertificateForm& form) const
{
    // Rounds up, so a last sheet may be partly filled: 5 earners at 2 places give (5 + 2 - 1) / 2
    // = 3 sheets.
    return (earners.size() + form.places - 1) / form.places;
}

Report Certificates::sheet(const CertificateForm& form, int index) const
{
    Report report{form.layout, Table(earners.schema()), heading};
    for (int place = 0; place < form.places; ++place) {
        const int row = index * form.places + place;
        // Past the last earner a blank record supplies the values, so the names of an unused place
        // are still set. With 5 earners at 2 places, sheet 2 has row 4 and a blank.
        const Record earner =
            row < earners.size() ? report.rows.adopt(earners[row]) : Record(earners.schema());
        // Layouts with one place use the bare names, the others lcSalesno1, lcSalesno2 and so on.
        const QString suffix = form.places > 1 ? QString::number(place + 1) : QString();
        for (const auto& [name, field] : earnerValues)
            report.values[name + suffix] = earner[field];
    }
    return report;
}

Certificates statementCertificates(Store& store, const Withholder& withholder, const Record& statement,
                                   const Table& lines, const CodeRange& employees)
{
    const auto chosen = [&](const Record& line) { return employees.contains(line.text("salesno")); };
    return {headingOf(statement, withholder), withParticulars(store, lines.where(chosen))};
}

Certificates yearCertificates(Store& store, const Withholder& withholder, const QString& year,
                              const QString& format, const CodeRange& employees)
{
    if (format.trimmed().isEmpty())
        throw Refusal("s請輸入所得格式");
    if (year.trimmed().isEmpty())
        throw Refusal("s請輸入所得年度");

    Table sums = linesOfYear(store, year)
                     .join({"TAXLT", "tradeno", {"gov", "bossname", "bdate", "edate"}})
                     .equal("fmt", format)
                     .within("salesno", employees)
                     .rows()
                     .totals({"salesno"}, summedAmounts);
    // Rates cannot be added up, so the rate is worked out again from the summed amounts.
    for (Record& sum : sums)
        sum.set("trate", effectiveRate(sum));

    Certificates certificates{.earners = withParticulars(store, std::move(sums))};
    certificates.heading = headingOf(certificates.earners.front(), withholder);
    // The heading's months come from a single statement's dates, while these sums cover the whole
    // year.
    certificates.heading["lcBmonth"] = "01";
    certificates.heading["lcEmonth"] = "12";
    return certificates;
}

} // namespace semox::tax
