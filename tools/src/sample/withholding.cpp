// The sample's reporting units, and a withholding statement for each year that has ended.

#include "sample/office.h"
#include "tax/rules/statement.h"

namespace semox::sample {
namespace {

// Serves both as the limit handed to readIn and as the sdprice in the head, so a statement records
// the limit its lines were read with.
constexpr int leastGross = 1'000;

// Writes one head and its lines for a full calendar year. For 2025 the period is 1 January to 31
// December 2025 and the statement is dated 15 January 2026.
void writeStatement(Office& office, int year)
{
    Store& store = office.store;
    const Period period{QDate(year, 1, 1), QDate(year, 12, 31)};
    const QString number = office.number(counters::statement);
    const QDate date(year + 1, 1, 15);
    store.insert("TAXLT", {{"tradeno", number},
                           {"tradedate", date},
                           {"gov", taxOffice},
                           {"fmt", "92"},
                           {"bossname", chairperson},
                           {"bdate", period.from},
                           {"edate", period.to},
                           {"tyear", tax::incomeYear(period.to)},
                           {"sdprice", leastGross}});

    Table lines = tax::readIn(store, period, leastGross);
    // The number and date of the head go onto every line, which ties the lines to their statement.
    lines.setAll({{"tradeno", number}, {"tradedate", date}});
    store.insertAll("TAXITEM", lines);
}

} // namespace

void writeWithholding(Office& office)
{
    // Braced lists are evaluated from left to right, so the committee's row draws the first
    // number.
    office.fill("TAXWK", {"twkno", "idno", "twkname", "twkadd", "contact", "tel", "email", "mark3"},
                {{office.number(counters::reportingUnit), businessNumber, "青禾精密職工福委會",
                  committeeAddress, "石佩雲", committeeTelephone, "welfare@chingho.example", false},
                 {office.number(counters::reportingUnit), "81462038", "誠岳會計師事務所",
                  "台北市中正區和平路12號5樓", "岳心怡", "02-2555-0512", "office@chengyue.example", true}});
    // The year of sampleToday is left out because its books are still open: with 2026 the last
    // statement is for 2025.
    for (int year = office.firstYear(); year < sampleToday.year(); ++year)
        writeStatement(office, year);
}

} // namespace semox::sample
