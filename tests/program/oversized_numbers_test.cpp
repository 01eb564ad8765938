/*
 * Sends numbers that are too large down five paths into a field and checks the message that comes
 * back. Each path has a name, a lambda that yields the message and the text expected in it. The
 * lambdas run in the order of the list on one shared office, so what one stores is there for the
 * next. Screens show the message in a dialog; elsewhere it is taken from the Failure.
 */
#include "maintenance/rules/employee_exchange.h"
#include "platform/files/atomic_file.h"
#include "platform/files/exchange_table.h"
#include "runtime/ui/site_program.h"
#include "support/clerk.h"

namespace semox {
namespace {

using testing::HasSubstr;

// However a number reaches a field that cannot hold it, the clerk reads the field's caption.
struct OversizedNumbers : testing::Test {
    QString failureOf(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const Failure& failure) {
            return failure.message();
        }
        // No expected text is part of this one, so work that wrongly succeeds fails the check.
        return "no failure";
    }
    QString failureOfProgram(const QString& source)
    {
        return failureOf([&] { newSiteScript()->run(source); });
    }

    Office office;
    Clerk clerk;
};

TEST_F(OversizedNumbers, AreNamedByTheCaptionOfTheirField)
{
    const QString base = "底薪:數字太大,此欄位無法存放(最多9位整數)";
    const std::vector<std::tuple<const char*, std::function<QString()>, QString>> paths{
        {"statement read-in",
         [&] {
             // Each payout of 600,000,000 fits into nine digits; only their sum of 1,200,000,000
             // has ten.
             for (int payout = 0; payout < 2; ++payout)
                 office.add(
                     "SEPITEM",
                     {{{"salesno", "E1"}, {"saleprice", 600'000'000}, {"tradedate", QDate(2026, 6, 1)}}});
             clerk.open("taxlt").press("新增");
             clerk.type("bdate", "1150101\n").type("edate", "1151231\n").press("讀入撥補");
             return clerk.dismiss();
         },
         "發放金額:數字太大,此欄位無法存放(最多9位整數)"},
        {"employee import",
         [&] {
             // The file's own field is twelve wide, so the eleven digits can be written to it and
             // are refused only by the import.
             Table rows({Field::text("salesno", 10), Field::number("salaryb", 12)});
             rows.append({{"salesno", "A"}, {"salaryb", 10'000'000'000}});
             const QString file = office.folder() + "/260621B1.DBF";
             replaceFile(file, encodeExchangeTable(rows, Office::today(), {}).table);
             return failureOf([&] { maintenance::importEmployees(office.store(), file); });
         },
         "員工 A 的資料無法匯入,資料未變動\n" + base},
        {"screen's program",
         [&] {
             office.add("SALES", {{{"salesno", "A"}}});
             office.writeFile("prg/Scr_sales.js", "ooKey.salaryb.value = 1e10;");
             return clerk.open("sales").dismiss();
         },
         base},
        {"program's write of a stored table",
         [&] {
             return failureOfProgram("cTablename = 'sales'; var t = openfile(); appenddb();"
                                     "t.replace({salesno: 'B', salaryb: 1e10});");
         },
         base},
        {"program's write of its own table",
         [&] {
             // N(5,0) holds five digits and 1e6 has seven. The message names the field itself, as
             // this table is the program's own.
             return failureOfProgram(
                 "nFldn = 1; cFld1 = 'price N(5,0)'; var t = createdbf('prices'); t.select();"
                 "appenddb(); t.replace({price: 1e6});");
         },
         "數值 1000000 超出欄位 price 可存放的位數"},
    };
    for (const auto& [path, message, expected] : paths)
        EXPECT_THAT(message().toStdString(), HasSubstr(expected.toStdString())) << path;
    // The one row is the A added for the screen's program: neither the import's A nor the other
    // program's B was stored.
    EXPECT_THAT(office.stored("SALES", {"salesno", "salaryb"}), testing::ElementsAre("A|0"));
}

} // namespace
} // namespace semox
