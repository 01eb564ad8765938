/*
 * Sends values that are too large or of the wrong kind into fields through an import, a screen, a
 * screen's program and a site program, and compares the messages. The helpers each build one such
 * path and return its message, so that the list in the test needs only the field and the value.
 * All paths share one office and run in the order of the list. The last check reads the employees
 * back to show that no refused value was stored.
 */
#include "maintenance/rules/employee_exchange.h"
#include "platform/files/atomic_file.h"
#include "platform/files/exchange_table.h"
#include "runtime/ui/site_program.h"
#include "support/clerk.h"

namespace semox {
namespace {

using testing::HasSubstr;

// However a value reaches a field that cannot hold it, too large or of the wrong kind, the clerk reads
// the field's caption.
struct UnfitValues : testing::Test {
    // Only a Failure is turned into text; any other exception leaves the helper and fails the
    // test.
    QString failureOf(const std::function<void()>& work)
    {
        try {
            work();
        } catch (const Failure& failure) {
            return failure.message();
        }
        return "no failure";
    }
    QString failureOfProgram(const QString& source)
    {
        return failureOf([&] { newSiteScript()->run(source); });
    }
    // Imports an exchange file of employee A with one further field.
    QString failureOfImport(const Field& field, const Value& value)
    {
        // The field is declared by the caller and not taken from SALES, so a file can carry text
        // where the store wants a number or a date.
        Table rows({Field::text("salesno", 10), field});
        rows.append({{"salesno", "A"}, {field.name, value}});
        // The name is the same for each import, so a later call replaces the file of the one
        // before.
        const QString file = office.folder() + "/260621B1.DBF";
        replaceFile(file, encodeExchangeTable(rows, Office::today(), {}).table);
        return failureOf([&] { maintenance::importEmployees(office.store(), file); });
    }
    QString failureOfScreenProgram(const QByteArray& source)
    {
        // The program has to be in place before the screen opens, since opening it is what brings
        // up the message.
        office.writeFile("prg/Scr_sales.js", source);
        const QString message = clerk.open("sales").dismiss();
        // Leaves the screen so that the next call opens it afresh with its own program.
        clerk.press("離開");
        return message;
    }
    QString failureOfStoredWrite(const QString& assignment)
    {
        // The assignment is program text: "salaryb: 1e10" gives t.replace({salesno: 'B', salaryb:
        // 1e10}).
        return failureOfProgram("cTablename = 'sales'; var t = openfile(); appenddb();"
                                "t.replace({salesno: 'B', " +
                                assignment + "});");
    }
    QString failureOfOwnWrite(const QString& price)
    {
        // The price is pasted in as program text too, so a string needs its own quotes: 'abc' is
        // text, 1e6 a number.
        return failureOfProgram("nFldn = 1; cFld1 = 'price N(5,0)'; var t = createdbf('prices'); t.select();"
                                "appenddb(); t.replace({price: " +
                                price + "});");
    }

    Office office;
    Clerk clerk;
};

TEST_F(UnfitValues, AreNamedByTheCaptionOfTheirField)
{
    const QString tooLarge = "底薪:數字太大,此欄位無法存放(最多9位整數)";
    const QString notImported = "員工 A 的資料無法匯入,資料未變動\n";
    // Employee A exists before the first path, so the imports meet a stored card and the last
    // check can tell whether they changed it.
    office.add("SALES", {{{"salesno", "A"}}});
    const std::vector<std::tuple<const char*, std::function<QString()>, QString>> paths{
        {"statement read-in",
         [&] {
             // Twice 600,000,000 makes 1,200,000,000, one digit more than the nine that the field
             // takes.
             for (int payout = 0; payout < 2; ++payout)
                 office.add(
                     "SEPITEM",
                     {{{"salesno", "E1"}, {"saleprice", 600'000'000}, {"tradedate", QDate(2026, 6, 1)}}});
             clerk.open("taxlt").press("新增");
             clerk.type("bdate", "1150101\n").type("edate", "1151231\n").press("讀入撥補");
             return clerk.dismiss();
         },
         "發放金額:數字太大,此欄位無法存放(最多9位整數)"},
        {"employee import", [&] { return failureOfImport(Field::number("salaryb", 12), 10'000'000'000); },
         notImported + tooLarge},
        {"employee import of text as a number",
         [&] { return failureOfImport(Field::text("salaryb", 12), "12O00"); },
         notImported + "底薪:「12O00」不是正確的數字"},
        {"employee import of a date that is none",
         [&] { return failureOfImport(Field::text("startdate", 10), "2026/02/30"); },
         notImported + "到職日期:「2026/02/30」不是正確的日期"},
        {"screen's program", [&] { return failureOfScreenProgram("ooKey.salaryb.value = 1e10;"); }, tooLarge},
        {"screen's program writing text as a number",
         [&] { return failureOfScreenProgram("ooKey.salaryb.value = 'abc';"); },
         "底薪:「abc」不是正確的數字"},
        {"program's write of a stored table", [&] { return failureOfStoredWrite("salaryb: 1e10"); },
         tooLarge},
        {"program's write of a date that is none",
         [&] { return failureOfStoredWrite("birthdate: '2026-13-01'"); },
         "出生日期:「2026-13-01」不是正確的日期"},
        {"program's write of a logical that is none", [&] { return failureOfStoredWrite("marr: 'Y'"); },
         "已婚:「Y」不是正確的邏輯值"},
        {"program's write of its own table", [&] { return failureOfOwnWrite("1e6"); },
         "數值 1000000 超出欄位 price 可存放的位數"},
        {"program's write of text into its own table", [&] { return failureOfOwnWrite("'abc'"); },
         "「abc」不是欄位 price 可以存放的資料"},
    };
    for (const auto& [path, message, expected] : paths)
        EXPECT_THAT(message().toStdString(), HasSubstr(expected.toStdString())) << path;
    // A keeps a salary of 0 and an empty starting date after three failed imports, and no row B is
    // left by the failed writes.
    EXPECT_THAT(office.stored("SALES", {"salesno", "salaryb", "startdate"}), testing::ElementsAre("A|0|"));
}

} // namespace
} // namespace semox
