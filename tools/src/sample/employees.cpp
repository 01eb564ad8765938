// The sample company's employees and their lists. What is rare goes by an employee's place in the list, not
// by chance, so that a small sample has some of everything.

#include "sample/office.h"
#include "sample/pay.h"
#include "sample/pictures.h"

namespace semox::sample {
namespace {

// Turns a place in the list, counted from 1, into one employee with the rows that hang on the
// card. The describe methods fill the card in memory, hire stores it, and the write methods then
// add rows to other tables. Remainders of the place pick the special cases, and the dice fill in
// the rest.
class Recruiter {
public:
    explicit Recruiter(Office& office) : office_(office), dice_(office.dice) {}

    Employee hire(int place);
    void interview(int place);

private:
    void describePerson(Record& card, int age);
    void describeBackground(Record& card);
    void describeService(Record& card, int place);
    void describePost(Record& card, int place);
    void describePay(Record& card);
    Relative relative(const Record& card, const QString& relationship, Sex sex, int yearBorn);
    void addFamily(Employee& employee, int place);
    void writeFamily(const Employee& employee);
    void writeCareer(const Record& card, int place);
    void writeAttendance(const Record& card);
    void addLine(Name table, const Record& card, const Assignments& values);

    // Declared before the tables below: members are initialised in this order, and the tables are
    // read through office_.
    Office& office_;
    Dice& dice_;
    // Read once, so these tables must be filled before a Recruiter is built. among takes a
    // remainder by the number of rows and so needs at least one; grades_ needs five, for ranks 0
    // to 4.
    Table departments_ = office_.store.from("DEPT").rows();
    Table grades_ = office_.store.from("JOBGRADE").rows();
    Table units_ = office_.store.from("MDEPT").rows();
    Table banks_ = office_.store.from("BANK").rows();
    Table certificates_ = office_.store.from("LICTYPE").rows();
};

// Expects a record of SALES and the age reached in the year of sampleToday, since the birthday may
// still be ahead. The draws within the braces run from first to last, so moving one changes the
// later ones.
void Recruiter::describePerson(Record& card, int age)
{
    const Sex sex = dice_.sex();
    const District& district = dice_.among(districts());
    // Drawn once, so that add1 and add2 are the same and both fit the areacode of the district.
    const QString address = dice_.address(district);
    card.set({{"salesname", dice_.name(sex)},
              {"sex", static_cast<int>(sex)},
              {"idno", dice_.identityNumber(sex)},
              {"birthdate", dice_.dayIn(sampleToday.year() - age)},
              {"idmark", "0"},
              {"addmark", true},
              {"areacode", district.areano},
              {"add1", address},
              {"add2", address},
              {"tel", dice_.telephone()},
              {"mobtel", "09" + dice_.digits(8)},
              {"attention", dice_.name(dice_.sex())},
              {"relatn", dice_.word("親屬 朋友")},
              {"tel_att", dice_.telephone()},
              {"tallh", dice_.between(152, 172) + (sex == Sex::Male ? 12 : 0)},
              {"wegt", dice_.between(46, 66) + (sex == Sex::Male ? 16 : 0)},
              {"bloodtype", dice_.between(1, 4)},
              {"bornl", dice_.among(districts()).city},
              {"cur1", "中華民國"}});
    if (sex == Sex::Male)
        card.set({{"atype", 1},
                  {"adate", card.date("birthdate").addYears(23)},
                  {"akind", dice_.word("陸軍 海軍 空軍 替代役")}});
    else
        card.set("atype", 3);
}

void Recruiter::describeBackground(Record& card)
{
    // Level and school are drawn as a pair so that they fit each other. Two of the five pairs are
    // 大學, which gives it two chances in five.
    static const std::vector<std::pair<QString, QString>> schooling = {{"高中", "明川高級中學"},
                                                                       {"專科", "東岳工業專科學校"},
                                                                       {"大學", "北辰科技大學"},
                                                                       {"大學", "南山大學"},
                                                                       {"碩士", "南山大學"}};
    const auto& [level, school] = dice_.among(schooling);
    card.set({{"edu", level},
              {"schoolname", school},
              {"spec1", dice_.word("機械製圖 品質管理 會計帳務 數控加工 貿易實務")},
              {"hobby1", dice_.word("登山 閱讀 羽球 攝影 烹飪 單車")},
              {"drvidbic", dice_.percent(85)},
              {"drvidcar", dice_.percent(65)},
              {"langche", true},
              {"langtai", dice_.percent(70)},
              {"langhawa", dice_.percent(12)},
              {"langeng", dice_.percent(40)},
              {"langjap", dice_.percent(8)}});
}

// Nearly everybody has been there since the books began, so the number of lines follows from the size.
void Recruiter::describeService(Record& card, int place)
{
    // The last year before the books begin. With three years of books they start two years before
    // the current year, and this is the year before that.
    const int lastYear = office_.firstYear() - 1;
    // Capped, because between needs a low bound no greater than the high one. Somebody who turns
    // 24 after lastYear would otherwise leave no year to draw from.
    const int firstYear = std::min(card.date("birthdate").year() + 24, lastYear);
    // Place 18 of each hundred is the recent starter, 20 to 200 days ago.
    const QDate start = place % 100 == 18 ? sampleToday.addDays(-dice_.between(20, 200))
                                          : dice_.dayIn(dice_.between(firstYear, lastYear));
    // Both end days count. 800 days give a tyear of 2, and the 70 days left over give a tmonth of
    // 2.
    const int days = static_cast<int>(start.daysTo(sampleToday)) + 1;
    card.set({{"startdate", start},
              {"datadate", start},
              {"labordate", start},
              {"tduring", days},
              {"tyear", days / 365},
              {"tmonth", days % 365 / 31},
              {"spday", dice_.between(0, 7)},
              {"other1", "其他1"},
              {"other2", "其他2"}});
    // Places 9, 34, 59 and 84 of each hundred, of which 59 alone gets a leftmark of 1. The recent
    // starter at 18 is not among them. datadate moves on from the start to this later event, as it
    // does in the branch below.
    if (place % 25 == 9) {
        const QDate left = sampleToday.addDays(-dice_.between(10, 240));
        card.set({{"leftdate", left}, {"datadate", left}, {"leftmark", place % 100 == 59 ? 1 : 0}});
    } else if (place % 100 == 14) {
        const QDate from = sampleToday.addDays(-dice_.between(1, 10));
        card.set({{"npaytype", true}, {"npbdate", from}, {"npedate", from.addMonths(6)}, {"datadate", from}});
    }
}

void Recruiter::describePost(Record& card, int place)
{
    static const QStringList roles = {"主任委員", "副主任委員", "總幹事", "財務委員", "委員", "委員", "委員"};
    static const QStringList englishTitles = {"Assistant", "Specialist", "Team Leader", "Section Chief",
                                              "Manager"};
    // Of thirteen chances rank 0 has four, rank 1 five, rank 2 two, and ranks 3 and 4 one each.
    // The rank also indexes grades_ and englishTitles, so both must have an entry for the highest
    // rank here.
    static const std::vector<int> pyramid = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3, 4};
    const int rank = dice_.among(pyramid);
    const QString department = dice_.among(departments_).text("deptno");
    // salaryb runs from 32,000 at rank 0 to 32,000 + 44,000 + 9,000 = 85,000 at rank 4, which
    // stays inside the rate tables' range of 30,000 to 90,000.
    card.set({{"deptno", department},
              {"mdeptno", dice_.among(units_)["mdeptno"]},
              {"jobno", grades_[rank]["jobno"]},
              {"posin", grades_[rank]["jobgrade"]},
              {"eposin", englishTitles[rank]},
              {"kindno", dice_.percent(90) ? "K1" : "K2"},
              {"worktype", department == "E10" ? dice_.word("A B C") : "A"},
              {"kclock", true},
              {"incardno", padded(70'000 + place, 8)},
              {"email", card.text("salesno").toLower() + "@chingho.example"},
              {"salaryb", 32'000 + 11'000 * rank + 200 * dice_.between(0, 45)}});
    // The first seven places take the seven roles in turn, so a sample of any size from one up has
    // a 主任委員.
    if (place <= roles.size())
        card.set({{"enjchk", 1}, {"enjwork", roles[place - 1]}});
}

// Needs salaryb from describePost, and people1 and people2 from addFamily, so hire calls it after
// both.
void Recruiter::describePay(Record& card)
{
    card.take(dice_.among(banks_), {"bankno", "bankname"});
    card.set(insuredAmounts(card.integer("salaryb")));
    card.set({{"salarytype", 1},
              {"paytype", 1},
              {"trantype", 1},
              {"account", dice_.digits(12)},
              {"accname", card["salesname"]},
              {"allpre", true},
              {"allbon", 1'000},
              {"ot", true}});
    // standingPay reads the insured amounts and allbon, so it has to come after they are set. The
    // tax is kept as a value of its own because the collection it comes from is a temporary.
    const Value tax = standingPay(card).at(withheldTaxItem);
    card.set({{"taxtype", tax.isEmpty() ? "1.不要" : "2.要-固定"}, {"tax", tax}});
}

// A mother draws a surname of her own. The others take the first character of the employee's name,
// which is enough because surname() gives a single character. The sex must fit the relationship,
// as it shapes the given name and the idno.
Relative Recruiter::relative(const Record& card, const QString& relationship, Sex sex, int yearBorn)
{
    const QString surname = relationship == "母" ? dice_.surname() : card.text("salesname").left(1);
    return {relationship, surname + dice_.givenName(sex), dice_.identityNumber(sex), dice_.dayIn(yearBorn)};
}

void Recruiter::addFamily(Employee& employee, int place)
{
    Record& card = employee.card;
    const int born = card.date("birthdate").year();
    // hire gives these same places an age of 38 to 50, so the child was born 12 to 22 years back:
    // 50 - 28 = 22 for the oldest, while for the youngest the cap turns 38 - 28 = 10 into 12.
    if (place % 3 == 1) {
        const Sex sex = dice_.sex();
        employee.child =
            relative(card, sex == Sex::Male ? "子" : "女", sex, std::min(born + 28, sampleToday.year() - 12));
    }
    // The elder turns 66 in the first year of the books at the latest. Places such as 1 and 10
    // have both a child and an elder.
    if (place % 5 < 2) {
        const Sex sex = dice_.sex();
        employee.elder = relative(card, sex == Sex::Male ? "父" : "母", sex,
                                  std::min(born - 30, office_.firstYear() - 66));
    }
    // A child counts as insured, an elder just as supported. With both, people1 is 2, people2 is 1
    // and fam is 3. The withheld tax goes by people1 and the health premium by people2.
    const int insured = employee.child ? 1 : 0;
    const int supported = insured + (employee.elder ? 1 : 0);
    card.set({{"marr", employee.child || dice_.percent(30)},
              {"people1", supported},
              {"people2", insured},
              {"fam", supported + insured}});
}

// The row starts with the fields that its table shares with the card.
void Recruiter::addLine(Name table, const Record& card, const Assignments& values)
{
    // set comes after take, so a given value wins over one copied from the card.
    office_.store.insert(table, office_.store.blank(table).take(card).set(values));
}

void Recruiter::writeFamily(const Employee& employee)
{
    int line = 0;
    const auto add = [&](const Relative& member, const char* occupation, bool insured) {
        addLine("SAFAM", employee.card,
                {{"line_no", ++line},
                 {"famp", member.relationship},
                 {"famname", member.name},
                 {"famlive", "存"},
                 {"fambdate", member.born},
                 {"famidno", member.idno},
                 {"famposn", occupation},
                 {"faminsu", insured ? 1 : 0},
                 {"insubdate", insured ? std::max(member.born, employee.card.date("startdate")) : QDate()}});
    };
    if (employee.elder)
        add(*employee.elder, "退休", false);
    if (employee.child)
        add(*employee.child, "學生", true);
}

// Each of these tables gets at most one row per employee, hence the fixed line_no of 1. The
// remainders meet at place 1, so the first employee already has a row in all four. The dates are
// counted from the startdate that describeService has set.
void Recruiter::writeCareer(const Record& card, int place)
{
    const QDate start = card.date("startdate");
    if (place % 2 == 1)
        addLine("SACOM", card,
                {{"line_no", 1},
                 {"befcom", dice_.word("宏川 立岳 晴海 東禾") + "實業有限公司"},
                 {"befstart", start.addMonths(-14)},
                 {"befend", start.addMonths(-1)},
                 {"befdept", dice_.word("生產部 業務部 管理部")},
                 {"befposin", "助理"},
                 {"befpay", 1'000 * dice_.between(26, 32)},
                 {"befrem", dice_.word("生涯規劃 遷居 契約期滿")}});
    if (place % 4 == 1) {
        addLine("SATRAN", card,
                {{"line_no", 1},
                 {"tkind", "新進人員訓練"},
                 {"tbegdate", start},
                 {"tenddate", start.addDays(2)},
                 {"trem", "熟悉工安規定與作業流程"},
                 {"trplano", "T001"}});
        addLine("SADOC", card,
                {{"line_no", 1},
                 {"dockind", "學歷證件"},
                 {"docrem", "畢業證書影本，正本已核對"},
                 {"docpath", certificateFile}});
    }
    if (place % 5 == 1)
        addLine("LICITEM", card,
                {{"line_no", 1},
                 {"licno", dice_.among(certificates_)["licno"]},
                 {"licsnno", "151-" + dice_.digits(6)},
                 {"licdept", "北區職業訓練協會"},
                 {"licpath", certificateFile},
                 {"licdate", start.addDays(-dice_.between(30, 600))}});
}

// One working week, for the card's recount of attendance.
void Recruiter::writeAttendance(const Record& card)
{
    // Monday of the week before. dayOfWeek runs from 1 for Monday to 7 for Sunday: from a
    // Wednesday this goes back 6 + 3 = 9 days, from a Sunday 13, so all five days lie in the past.
    const QDate monday = sampleToday.addDays(-6 - sampleToday.dayOfWeek());
    for (int day = 0; day < 5; ++day)
        office_.store.insert("WKDITEM", {{"salesno", card["salesno"]},
                                         {"tradedate", monday.addDays(day)},
                                         {"workday", 1},
                                         {"ot1h", dice_.between(0, 2)},
                                         {"latert", day == 0 ? 1 : 0}});
}

// The steps build on each other: describeService and addFamily read the birthdate, describePost
// the salesno, and describePay the salary and the dependants. The card is stored when it is
// complete, so a field set after the insert would be missing from SALES.
Employee Recruiter::hire(int place)
{
    Employee employee{office_.store.blank("SALES"), {}, {}};
    Record& card = employee.card;
    card.set("salesno", "E" + padded(place, 5));
    // The first range is for the places that get a child in addFamily. In the second, the youngest
    // turned 24 two years before the last year that describeService draws from, which leaves it a
    // choice of three years.
    describePerson(card, place % 3 == 1 ? dice_.between(38, 50) : dice_.between(26 + office_.size.years, 62));
    // Every fourth employee goes without a portrait. The sex was stored as the number of its
    // enumerator, so it converts straight back.
    if (place % 4 != 0)
        card.set("photopath", portraitFile(Sex(card.integer("sex"))));
    describeBackground(card);
    describeService(card, place);
    describePost(card, place);
    addFamily(employee, place);
    describePay(card);

    office_.store.insert("SALES", card);
    for (const auto& [item, amount] : standingPay(card))
        addLine("SAITEM", card, {{"sitemno", item}, {"payprice", amount}});
    writeFamily(employee);
    writeCareer(card, place);
    if (place <= 5)
        writeAttendance(card);
    return employee;
}

void Recruiter::interview(int place)
{
    // Filled just to supply the fields that INTVIEW shares with SALES; it is not stored itself.
    Record person = office_.store.blank("SALES");
    describePerson(person, dice_.between(25, 40));
    describeBackground(person);
    // The three places give 53, 46 and 39 days before sampleToday.
    const QDate date = sampleToday.addDays(7 * place - 60);
    addLine("INTVIEW", person, {{"tradeno", padded(place, 6)}, {"datadate", date}, {"intervdate", date}});
}

} // namespace

// staff grows in order of place, so place 1 comes first in it. The interviews are drawn after all
// the employees, so a change to them leaves the employees as they were.
void writeEmployees(Office& office)
{
    Recruiter recruiter(office);
    for (int place = 1; place <= office.size.employees; ++place)
        office.staff.push_back(recruiter.hire(place));
    for (int place = 1; place <= 3; ++place)
        recruiter.interview(place);
}

} // namespace semox::sample
