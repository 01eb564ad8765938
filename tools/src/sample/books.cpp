// The committee's year, month by month: what comes in, who applies for what, and what is spent.

#include "sample/documents.h"

namespace semox::sample {
namespace {

// Fills the store with the office's accounts: first the item tables and the opening balance, then
// month by month. A step that concerns employees gives linesFor a function that turns an employee
// into the fields of a line, or into nothing, and hands the table to writeAllocation or
// writeApplication; other income and expenses go through book to writeVoucher. The item codes used
// in the steps are those entered by writeAccounts, so both must change together. Several steps
// draw from the one office.dice, so moving a step or a draw shifts the values that follow.
void writeAccounts(Office& office)
{
    office.fill("COSTI", {"itemno", "itemname"},
                {{"3101", "累積結餘"},
                 {"4101", "職工薪資提撥"},
                 {"4102", "營業收入提撥"},
                 {"4103", "利息收入"},
                 {"5101", "子女教育獎助"},
                 {"5102", "敬老補助"},
                 {"5103", "生日禮金"},
                 {"5104", "婚喪喜慶補助"},
                 {"5201", "文康活動費"},
                 {"5301", "辦公費"}});
    office.fill("SEITEM", {"seitemno", "seitname", "serptname", "itemno"},
                {{"S01", "子女獎學金", "子女獎學金名冊", "5101"},
                 {"S02", "重陽敬老金", "重陽敬老金名冊", "5102"},
                 {"S03", "生日禮金", "生日禮金名冊", "5103"},
                 {"S04", "婚喪喜慶補助", "婚喪喜慶補助名冊", "5104"},
                 {"S90", "福利金提撥", "福利金提撥名冊", "4101"}});
}

// A line for each employee of that day for whom describe returns values.
Table linesFor(Office& office, Name table, QDate date,
               const std::function<Assignments(const Employee&)>& describe)
{
    Table lines(office.store.catalogue().schema(table));
    for (const Employee& employee : office.staff) {
        // Those not employed that day are passed over before describe is called, so they use up no
        // dice and no file number.
        if (!employee.employedOn(date))
            continue;
        // An empty result leaves the employee out. The salesno and mdeptno of the card are added
        // here, so describe returns only what is special to its document.
        if (const Assignments values = describe(employee); !values.empty())
            lines.append(values)
                .set("salesno", employee.card["salesno"])
                .set("mdeptno", employee.card["mdeptno"]);
    }
    return lines;
}

void allocate(Office& office, QDate date)
{
    // The share is a two-hundredth of salaryb: 40,000 gives 200.
    const auto share = [](const Employee& employee) -> Assignments {
        return {{"saleprice", employee.card.number("salaryb").dividedBy(200, 0)}};
    };
    writeAllocation(office, date, "S90", linesFor(office, "SEBITEM", date, share));
}

Assignments scholarshipOf(const Relative& child, QDate date)
{
    struct Level {
        const char* name;
        const char* school;
        int years;
        int amount;
    };
    // In the order a child passes through them, as the loop subtracts their years; none may last
    // longer than the six numerals that sdyear is cut from.
    static const Level levels[] = {{"國小", "青溪國民小學", 6, 1'000},
                                   {"國中", "文嶺國民中學", 3, 1'500},
                                   {"高中職", "明川高級中學", 3, 2'500},
                                   {"大專院校", "北辰科技大學", 4, 4'000}};
    // Counts school years from the year of birth alone, a new one starting in September: a child
    // born in 2010 has 8 in March 2024 and 9 that September. The loop takes off the years of each
    // level passed, so 8 becomes the second year of 國中. Below 1 or beyond the 16 years of all
    // levels nothing matches and the result is empty.
    int year = date.year() - child.born.year() - (date.month() < 9 ? 6 : 5);
    for (const Level& level : levels) {
        if (year >= 1 && year <= level.years)
            return {{"sdname", child.name},
                    {"sdidno", child.idno},
                    {"sdschool", level.school},
                    {"sdskind", level.name},
                    {"sdyear", QString("一二三四五六").mid(year - 1, 1) + "年級"},
                    {"saleprice", level.amount}};
        year -= level.years;
    }
    return {};
}

void grantScholarships(Office& office, QDate date)
{
    const auto claim = [&](const Employee& employee) {
        return employee.child ? scholarshipOf(*employee.child, date) : Assignments{};
    };
    // March gives 1 and September 2; only the second half of sampleToday's year is not fully paid.
    const int half = date.month() <= 6 ? 1 : 2;
    writeApplication(office,
                     {{"datakind", 1},
                      {"seitemno", "S01"},
                      {"tradedate", date},
                      {"yearno", padded(rocYear(date), 4)},
                      {"ytype", half}},
                     linesFor(office, "SEAPITEM", date, claim),
                     half == 2 && date.year() == sampleToday.year() ? Paid::Mostly : Paid::Fully);
}

void honourElders(Office& office, QDate date)
{
    const auto claim = [&](const Employee& employee) -> Assignments {
        if (!employee.elder)
            return {};
        // Age by calendar year, whatever the birthday: an elder born in 1944 counts as 80
        // throughout 2024 and gets 3,000.
        const int age = date.year() - employee.elder->born.year();
        return {{"famp", employee.elder->relationship},
                {"famname", employee.elder->name},
                {"famage", age},
                {"saleprice", age < 80 ? 2'000 : 3'000}};
    };
    writeApplication(office, {{"datakind", 2}, {"seitemno", "S02"}, {"tradedate", date}},
                     linesFor(office, "SEAPITEM", date, claim));
}

// The last month's are still to be paid.
void celebrateBirthdays(Office& office, QDate date)
{
    const auto claim = [&](const Employee& employee) -> Assignments {
        const QDate born = employee.card.date("birthdate");
        if (born.month() != date.month())
            return {};
        // addYears turns a birthday on 29 February into the 28th in a common year.
        return {{"okdate", born.addYears(date.year() - born.year())}, {"saleprice", 1'200}};
    };
    // Unpaid when the same day one month on lies after sampleToday: were that 20 December, the
    // document of 8 December would be unpaid and that of 8 November paid.
    writeApplication(office, {{"datakind", 3}, {"seitemno", "S03"}, {"tradedate", date}},
                     linesFor(office, "SEAPITEM", date, claim),
                     date.addMonths(1) > sampleToday ? Paid::NotYet : Paid::Fully);
}

void helpOnOccasions(Office& office, QDate date)
{
    static const std::vector<std::pair<QString, int>> occasions = {
        {"結婚補助", 6'000}, {"生育補助", 3'600}, {"住院慰問", 2'000}, {"喪葬慰問", 5'100}};
    // Starts again for each document and rises only for a granted line, so the numbers run without
    // gaps; the year and month before it tell the documents apart.
    int files = 0;
    const auto claim = [&](const Employee&) -> Assignments {
        if (!office.dice.percent(2))
            return {};
        const auto& [occasion, amount] = office.dice.among(occasions);
        return {
            {"okdate", date.addDays(-office.dice.between(3, 30))},
            {"saleprice", amount},
            {"rem", occasion},
            {"fileno",
             QString("福字第%1%2%3號").arg(rocYear(date)).arg(padded(date.month(), 2), padded(++files, 3))}};
    };
    writeApplication(office, {{"datakind", 3}, {"seitemno", "S04"}, {"tradedate", date}},
                     linesFor(office, "SEAPITEM", date, claim));
}

void book(Office& office, Direction direction, QDate date, const std::vector<Assignments>& entries)
{
    Table lines(office.store.catalogue().schema("CASHI"));
    for (const Assignments& entry : entries)
        lines.append(entry);
    writeVoucher(office, direction, date, std::move(lines));
}

void receiveContribution(Office& office, QDate date)
{
    const int heads = office.size.employees;
    book(office, Direction::Income, date,
         {{{"itemno", "4102"},
           {"rem", "公司按上季營業收入提撥"},
           {"tprice", heads * office.dice.between(560, 680)}},
          {{"itemno", "4103"}, {"rem", "活期存款利息"}, {"tprice", heads * office.dice.between(3, 6)}}});
}

void payRunningCosts(Office& office, QDate date)
{
    Dice& dice = office.dice;
    const Record& organiser = office.staff.front().card;
    // Drawn once, because the entry carries the same sum in tprice and amount.
    const int outing = office.size.employees * dice.between(40, 110);
    book(office, Direction::Expense, date,
         {{{"itemno", "5201"},
           {"rem", dice.word("社團活動補助 慶生會茶點 登山健行活動 羽球賽場地費 電影欣賞會")},
           {"tprice", outing},
           {"checkno", "AH" + dice.digits(7)},
           {"cashdate", date.addDays(5)},
           {"paybank", "安和銀行新店分行"},
           {"amount", outing},
           {"salesno", organiser["salesno"]},
           {"gname", organiser["salesname"]}},
          {{"itemno", "5301"},
           {"rem", dice.word("文具紙張 郵資 影印裝訂 會議便當")},
           {"tprice", 10 * dice.between(30, 180)}}});
}

// In the order of the days, so that document numbers rise with their dates.
void writeMonth(Office& office, int year, int month)
{
    const auto day = [&](int number) { return QDate(year, month, number); };
    // January, April, July and October.
    if (month % 3 == 1)
        receiveContribution(office, day(3));
    allocate(office, day(5));
    celebrateBirthdays(office, day(8));
    if (month == 3 || month == 9)
        grantScholarships(office, day(10));
    if (month == 10)
        honourElders(office, day(10));
    if (month % 3 == 2)
        helpOnOccasions(office, day(12));
    payRunningCosts(office, day(22));
}

} // namespace

void writeBooks(Office& office)
{
    writeAccounts(office);
    // Written before the loop and dated 2 January, a day ahead of the first contribution; 40
    // employees give 150,000.
    book(office, Direction::Income, QDate(office.firstYear(), 1, 2),
         {{{"itemno", "3101"},
           {"rem", "上年度結餘轉入"},
           {"tprice", 50'000 + 2'500 * office.size.employees}}});
    for (int year = office.firstYear(); year <= sampleToday.year(); ++year)
        for (int month = 1; month <= 12; ++month)
            writeMonth(office, year, month);
}

} // namespace semox::sample
