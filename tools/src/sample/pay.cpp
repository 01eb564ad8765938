/*
 * Writes the sample's pay items, salary structures, kinds of work and rate tables, and works out
 * the standing pay of a card. writeGrade tabulates the premiums and the tax for each grade, and
 * standingPay calls the same small functions for one employee. A rate changed in one of them
 * therefore changes the tables and the cards together.
 */
#include "sample/pay.h"

#include "sample/office.h"

namespace semox::sample {
namespace {

// The grades of all rate tables are one ladder.
constexpr int lowestGrade = 30'000;
// The limits above and below are multiples of this step, so a clamped salary still lands on a
// grade.
constexpr int gradeStep = 3'000;
constexpr int highestLabourGrade = 45'000;
constexpr int highestGrade = 90'000;
constexpr int pensionPercent = 6;
constexpr int mealAllowance = 3'000;

// Rounds up to the next grade, then clamps: 32,000 becomes 33,000 and 45,000 stays, while 20,000
// becomes 30,000 and 100,000 becomes 90,000. Adding the step less one before the integer division
// does the rounding up.
int gradeOf(int salary)
{
    return std::clamp((salary + gradeStep - 1) / gradeStep * gradeStep, lowestGrade, highestGrade);
}

int labourPremium(int grade)
{
    return grade * 24 / 1000;
}

// The premium of one person is worked out first and then multiplied by the heads: a grade of
// 33,000 gives 528, and with two dependants 1,584.
int healthPremium(int grade, int dependants)
{
    return grade * 16 / 1000 * (1 + dependants);
}

// A grade of 66,000 with one dependant leaves 66,000 - 54,000 - 6,000 = 6,000, of which 5 percent
// is 300. max stops lower grades from giving a negative tax.
int withheldTax(int grade, int dependants)
{
    return std::max(0, grade - 54'000 - 6'000 * dependants) * 5 / 100;
}

int pension(int grade)
{
    return grade * pensionPercent / 100;
}

// tcost, tcost1, tcost2 and so on.
QString dependantsColumn(const QString& first, int dependants)
{
    return dependants == 0 ? first : first + QString::number(dependants);
}

void writeGrade(Store& store, int place, int grade)
{
    const QString line = padded(place, 4);
    // Each band begins just above the grade below it: 33,000 covers 30,001 to 33,000, the same
    // salaries that gradeOf rounds up to it.
    const int from = grade == lowestGrade ? 1 : grade - gradeStep + 1;
    // LABOR ends at the cap that insuredAmounts puts on laboinsu.
    if (grade <= highestLabourGrade)
        store.insert("LABOR", {{"line_no", line}, {"laboinsu", grade}, {"laboprice", labourPremium(grade)}});
    store.insert("RETLAB", {{"line_no", place}, {"paydown", from}, {"payup", grade}, {"retlabor", grade}});

    Assignments health = {{"line_no", line}, {"healinsu", grade}};
    for (int dependants = 0; dependants <= 5; ++dependants)
        health.emplace_back(dependantsColumn("hcost", dependants), healthPremium(grade, dependants));
    store.insert("HEALTH", health);

    Assignments band = {{"line_no", line}, {"taxdown", from}, {"taxup", grade}};
    for (int dependants = 0; dependants <= 11; ++dependants)
        band.emplace_back(dependantsColumn("tcost", dependants), withheldTax(grade, dependants));
    store.insert("TAX", band);
}

void writePayItems(Office& office)
{
    struct Item {
        const char* code;
        const char* sign;
        const char* name;
        std::optional<FlagPosition> role = {}; // where the settings name the item
        int amount = 0;
    };
    const Item items[] = {
        {"101", "+", "月薪", {{1, 290, 3}}},       {"102", "+", "日薪", {{1, 293, 3}}},
        {"103", "+", "時薪", {{1, 296, 3}}},       {"104", "+", "計件工資", {{1, 299, 3}}},
        {"111", "+", "全勤獎金", {{1, 329, 3}}},   {"112", "+", "伙食津貼", {}, mealAllowance},
        {"113", "+", "職務加給", {}, 2'000},       {"121", "+", "平日加班費", {{1, 302, 3}}},
        {"122", "+", "假日加班費", {{1, 311, 3}}}, {"201", "-", "勞保費", {{1, 353, 3}}},
        {"202", "-", "健保費", {{1, 356, 3}}},     {withheldTaxItem, "-", "代扣所得稅", {{1, 359, 3}}},
        {"204", "-", "勞退提撥金", {{2, 360, 3}}}, {"205", "-", "補償勞退金", {{2, 363, 3}}},
        {"206", "-", "勞退自提", {{2, 139, 6}}},   {"211", "-", "遲到", {{1, 314, 3}}},
        {"212", "-", "早退", {{1, 317, 3}}},
    };
    for (const Item& item : items) {
        office.store.insert("SITEM", {{"sitemno", item.code},
                                      {"itemtype", item.sign},
                                      {"itemname", item.name},
                                      {"payprice", item.amount}});
        office.store.insert("STERM", {{"sitemno", item.code}, {"itemname", item.name}});
        // Items such as 112 have no role: they are stored, but no setting names them.
        if (item.role)
            office.flags.put(*item.role, item.code);
    }
    office.flags.put({1, 249, 2}, "30");   // days in a month
    office.flags.put({2, 75, 5}, "08.00"); // hours in a day
    // Taken from the constant, so that the setting and pension() keep the same rate.
    office.flags.put({2, 366, 5}, Decimal(pensionPercent).toString(2));
}

void writeStructure(Office& office, const QString& name, const QStringList& additions,
                    const QStringList& deductions)
{
    // Slots count from 1: the first addition goes to noa1 and the first deduction to nob1.
    Assignments structure = {{"tradeno", office.number(counters::salaryStructure)}, {"struname", name}};
    for (int slot = 0; slot < additions.size(); ++slot)
        structure.emplace_back(QString("noa%1").arg(slot + 1), additions[slot]);
    for (int slot = 0; slot < deductions.size(); ++slot)
        structure.emplace_back(QString("nob%1").arg(slot + 1), deductions[slot]);
    office.store.insert("PAYEX", structure);
}

} // namespace

// A salary of 50,000 falls in grade 51,000: healinsu and retlabor get that, while laboinsu stops
// at 45,000.
Assignments insuredAmounts(int salary)
{
    const int grade = gradeOf(salary);
    return {{"laboinsu", std::min(grade, highestLabourGrade)}, {"healinsu", grade}, {"retlabor", grade}};
}

// The card must already have salaryb, allbon, people1, people2 and the fields from insuredAmounts.
// The codes are the same seven that writePaySettings lists for 月薪人員, so the two lists have to
// change together.
Values standingPay(const Record& card)
{
    return {
        {"101", card["salaryb"]},
        {"111", card["allbon"]},
        {"112", mealAllowance},
        {"201", labourPremium(card.integer("laboinsu"))},
        {"202", healthPremium(card.integer("healinsu"), card.integer("people2"))},
        {withheldTaxItem, withheldTax(gradeOf(card.integer("salaryb")), card.integer("people1"))},
        {"204", pension(card.integer("retlabor"))},
    };
}

void writePaySettings(Office& office)
{
    writePayItems(office);
    writeStructure(office, "月薪人員", {"101", "111", "112"}, {"201", "202", "203", "204"});
    writeStructure(office, "月薪主管", {"101", "111", "112", "113"}, {"201", "202", "203", "204"});
    writeStructure(office, "時薪人員", {"103"}, {"201", "202"});
    // describePost draws its worktype from these three codes.
    office.fill("WITEM", {"worktype", "workname", "payrate", "sttime", "endtime", "worktime"},
                {{"A", "日班", 1, "08:00", "17:00", 8},
                 {"B", "中班", 1.1_d, "15:00", "24:00", 8},
                 {"C", "夜班", 1.2_d, "23:00", "08:00", 8}});
    int place = 0;
    // Goes through 21 grades, of which the six up to 45,000 also get a row in LABOR.
    for (int grade = lowestGrade; grade <= highestGrade; grade += gradeStep)
        writeGrade(office.store, ++place, grade);
}

} // namespace semox::sample
