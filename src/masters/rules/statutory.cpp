/*
 * Prices pay items by the site's settings and the statutory tables. The constructor reads the
 * tables once, and the pricing then works from these copies, so an object does not notice later
 * changes in the store. price asks roleOf what an item stands for, lets amountOf compute the
 * amount of a role, and takes a default for other items. structureItems stands apart: it turns a
 * salary structure into the list of codes that price accepts.
 */
#include "masters/rules/statutory.h"

namespace semox::masters {

namespace {

// Of grades in ascending order, the first that reaches the salary, or else the top one.
Decimal gradeFor(const Table& grades, Name field, Decimal salary)
{
    // With grades 100, 200 and 300, a salary of 150 gives 200 and one of 500 gives 300. An empty
    // table gives 0.
    for (const Record& grade : grades)
        if (grade.number(field) >= salary)
            return grade.number(field);
    return grades.empty() ? 0 : grades.back().number(field);
}

// All bands are examined, since more than one may hold the salary; the smallest retlabor among
// those wins. A salary that no band holds gets the highest payup of the table.
Decimal pensionWageFor(const Table& bands, Decimal salary)
{
    std::optional<Decimal> smallest;
    Decimal top;
    for (const Record& band : bands) {
        top = std::max(top, band.number("payup"));
        if (band.number("paydown") <= salary && salary <= band.number("payup"))
            smallest = std::min(smallest.value_or(band.number("retlabor")), band.number("retlabor"));
    }
    return smallest.value_or(top);
}

// The first band that holds the amount; the last one also takes whatever lies above it.
const Record* bandOf(const Table& bands, Name from, Name to, Decimal amount)
{
    for (const Record& band : bands)
        if (band.number(from) <= amount && amount <= band.number(to))
            return &band;
    // An amount below the first band or in a gap between two has no band, and the callers turn the
    // null pointer into 0.
    return !bands.empty() && amount > bands.back().number(to) ? &bands.back() : nullptr;
}

// The columns are "tcost", "tcost1", "tcost2" and so on.
Decimal byDependants(const Record& row, const QString& stem, int dependants)
{
    // A number of dependants for which the table has no column gives 0.
    const QString column = dependants == 0 ? stem : stem + QString::number(dependants);
    return row.schema().has(column) ? row.number(column) : 0;
}

} // namespace

// The sort orders matter: gradeFor needs ascending amounts, and bandOf takes the last row as the
// top band. byGrade_ is initialised from options_, so options_ must be declared before it in the
// class. JOBSITEM is read only when the site prices by grade; otherwise byGrade_ stays empty.
Statutory::Statutory(Store& store, const Flags& flags)
    : options_(flags), labour_(store.from("LABOR").orderBy({"laboinsu"}).rows()),
      health_(store.from("HEALTH").orderBy({"healinsu"}).rows()),
      tax_(store.from("TAX").orderBy({"line_no"}).rows()),
      pension_(store.from("RETLAB").orderBy({"line_no"}).rows()),
      byGrade_(options_.pricesByGrade() ? store.from("JOBSITEM").orderBy({"tradeno"}).rows() : Table()),
      terms_(store.from("STERM").columns({"sitemno", "setupmk"}).rows().indexBy("sitemno")),
      items_(store.from("SITEM").rows().indexBy("sitemno"))
{
}

QString Statutory::itemOf(PayRole role) const
{
    // A code made up of zeros, such as "000", means that no item is set, unless SITEM really has
    // an item of that code.
    const QString code = options_.slot(role);
    return code.count('0') == code.size() && !items_.contains(code) ? QString() : code;
}

QString Statutory::basePayItem(int salarytype) const
{
    // The caption serves as a range check: a salarytype outside 1 to 4 has none, so it is never
    // cast to a role that is not a base pay.
    return captionOf(salaryTypes, salarytype).isEmpty() ? QString() : itemOf(PayRole(salarytype));
}

Grades Statutory::proposedGrades(Decimal salary) const
{
    // Without this, gradeFor would propose the lowest grade for a salary not yet entered.
    if (salary.isZero())
        return {};
    return {gradeFor(labour_, "laboinsu", salary), gradeFor(health_, "healinsu", salary),
            pensionWageFor(pension_, salary)};
}

Decimal Statutory::labourPremium(Decimal insured) const
{
    // The insured amount must equal one of the grades; one that lies between two is not found and
    // costs 0.
    const int grade = labour_.find("laboinsu", insured);
    return grade < 0 ? 0 : labour_[grade].number("laboprice");
}

int Statutory::countedDependants(int dependants) const
{
    // With a limit of 3, five dependants are charged as three.
    const int most = options_.mostHealthDependants();
    return most == 0 ? dependants : std::min(dependants, most);
}

Decimal Statutory::healthPremium(Decimal insured, int dependants) const
{
    const int grade = health_.find("healinsu", insured);
    return grade < 0 ? 0 : byDependants(health_[grade], "hcost", countedDependants(dependants));
}

bool Statutory::followsRateTable(PayRole role) const
{
    // An item whose setupmk is set does not follow the table, nor does one that STERM lacks; tax
    // and pension are then 0.
    const auto terms = terms_.find(options_.slot(role));
    return terms != terms_.end() && !terms->logical("setupmk");
}

Decimal Statutory::withheldTax(Decimal salary, int dependants) const
{
    const Record* band = bandOf(tax_, "taxdown", "taxup", salary);
    return band && followsRateTable(PayRole::WithheldTax) ? byDependants(*band, "tcost", dependants) : 0;
}

Decimal Statutory::pension(Decimal wage, bool oldScheme) const
{
    const Record* band = bandOf(pension_, "paydown", "payup", wage);
    if (!band || !followsRateTable(PayRole::Pension))
        return 0;
    const Decimal percent = oldScheme ? options_.oldPensionRate() : options_.pensionRate();
    // The percentage applies to the band's retlabor, not to the wage itself: a band of 30000 at 6
    // percent gives 1800.
    return (band->number("retlabor") * percent).dividedBy(100, 0);
}

std::optional<PricedItem> Statutory::compensation(Decimal contribution) const
{
    const QString item = itemOf(PayRole::PensionCompensation);
    if (!options_.addsPensionOnTop() || item.isEmpty())
        return std::nullopt;
    // The negative amount offsets the pension contribution.
    return PricedItem{item, -contribution};
}

Decimal Statutory::itemPrice(const QString& sitemno) const
{
    const auto item = items_.find(sitemno);
    return item == items_.end() ? 0 : item->number("payprice");
}

std::optional<Decimal> Statutory::priceByGrade(const Record& employee, const QString& sitemno) const
{
    // The first match in the order of tradeno decides. When the site does not price by grade there
    // are no rows, so the result is always empty.
    for (const Record& row : byGrade_)
        if (row["sitemno"] == sitemno && row["kindno"] == employee["kindno"] &&
            row["jobno"] == employee["jobno"])
            return row.number("amount").rounded();
    return std::nullopt;
}

Decimal Statutory::defaultAmount(const Record& employee, const QString& sitemno) const
{
    return options_.pricesByItem() ? itemPrice(sitemno) : priceByGrade(employee, sitemno).value_or(0);
}

std::optional<PayRole> Statutory::roleOf(const QString& sitemno) const
{
    using enum PayRole;
    // Only the first three bytes count, so an item "ABC1" takes the role of "ABC". The test for an
    // empty start keeps a blank code from matching a role that has no item.
    const QString start = withoutTrailingBlanks(big5::left(sitemno, 3));
    // Where one item is given two roles, the earlier in this list holds.
    for (const PayRole role : {Pension, WithheldTax, HealthPremium, LabourPremium, AttendanceBonus,
                               MonthlyPay, DailyPay, HourlyPay, PieceRate, PensionCompensation})
        if (!start.isEmpty() && start == itemOf(role))
            return role;
    return std::nullopt;
}

Decimal Statutory::amountOf(PayRole role, const Record& employee, Pricing pricing) const
{
    const bool oldScheme = employee.logical("oldmk");
    switch (role) {
    case PayRole::AttendanceBonus:
        return employee.logical("allpre") ? employee.number("allbon") : 0;
    case PayRole::LabourPremium:
        return labourPremium(employee.number("laboinsu"));
    case PayRole::HealthPremium:
        return healthPremium(employee.number("healinsu"), employee.integer("people2"));
    case PayRole::WithheldTax:
        return withheldTax(employee.number("salaryb"), employee.integer("people1"));
    case PayRole::Pension:
        // On the card the old scheme shows no pension; in other pricing it is charged at the old
        // rate.
        return oldScheme && pricing == Pricing::Card ? 0 : pension(employee.number("retlabor"), oldScheme);
    case PayRole::PensionCompensation:
        // The real amount depends on the contribution, so price adds it as an entry of its own
        // after its loop.
        return 0;
    // Of the roles that roleOf can return, only the four base pays arrive here.
    default:
        return employee.number("salaryb");
    }
}

std::vector<PricedItem> Statutory::price(const Record& employee, const QStringList& items,
                                         Pricing pricing) const
{
    const bool onCard = pricing == Pricing::Card;
    std::vector<PricedItem> priced;
    Decimal contribution;
    for (const QString& item : items) {
        const auto role = roleOf(item);
        // On the card, tax and pension are computed only for the exact item of the role. A longer
        // code that merely starts with it keeps 0, unless a grade price is found below.
        const bool needsWholeCode = onCard && (role == PayRole::WithheldTax || role == PayRole::Pension);
        Decimal amount;
        if (!role)
            amount = onCard ? defaultAmount(employee, item) : itemPrice(item);
        else if (!needsWholeCode || item == itemOf(*role))
            amount = amountOf(*role, employee, pricing);
        // The computed contribution is remembered here, before a grade price can replace the
        // amount, so the compensation follows the computed one.
        if (role == PayRole::Pension && !amount.isZero())
            contribution = amount;
        // On the card a matching JOBSITEM amount takes precedence even over the amount of a role.
        priced.push_back({item, onCard ? priceByGrade(employee, item).value_or(amount) : amount});
    }
    if (const auto item = compensation(contribution); item && !contribution.isZero())
        priced.push_back(*item);
    return priced;
}

std::optional<QStringList> structureItems(Store& store, const QString& tradeno)
{
    constexpr int slotsPerSide = 20;
    const auto structure = store.find("PAYEX", "tradeno", tradeno);
    // No value means an unknown or blank structure; a known one with all its slots empty gives an
    // empty list.
    if (!structure || tradeno.isEmpty())
        return std::nullopt;
    QStringList items;
    // The slots are read as noa1 to noa20 and then nob1 to nob20, and this order becomes that of
    // the priced items.
    for (const QString side : {"noa", "nob"})
        for (int slot = 1; slot <= slotsPerSide; ++slot)
            if (const QString item = structure->text(side + QString::number(slot)); !item.isEmpty())
                items << item;
    return items;
}

} // namespace semox::masters
