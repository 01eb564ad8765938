/*
 * Checks the rules for applications without a screen: what saving stores, how claims are compared
 * and how workbook cells become lines. The saving tests build documents with draft, or load them
 * with stored, and compare the tables afterwards. Several of them change the tables between
 * loading and saving, to show what is merged from other workstations and what is taken from the
 * document. The import tests feed cells to parseRows, or a hand-made workbook to readRows, and
 * expect a value, a warning that names the cell, or a Failure.
 */
#include "application_office.h"
#include "subsidy/rules/claims.h"
#include "subsidy/rules/lines.h"
#include "subsidy/rules/sheet_rows.h"
#include "support/crafted_workbook.h"

namespace semox::subsidy {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Application : ApplicationOffice {
    Document stored(Kind kind, const char* number)
    {
        // Throws when there is no such application, so a test fails here and not on an empty
        // document.
        return Document::find(store, applicationShape(kind), number).value();
    }

    static void addLine(Document& application, const char* employee)
    {
        // The identity is counted from this document's own header, so two copies of one
        // application can give the same number to different lines.
        giveIdentity(application.header(),
                     application.lines().append({{"salesno", employee}, {"saleprice", 10}}));
    }
};

TEST_F(Application, DropsUnfilledLinesAndTotalsRoundedAmounts)
{
    save(Kind::Scholarship, draft(Kind::Scholarship, "A1",
                                  {{{"saleprice", 100.4_d}, {"line_no", 9}},
                                   {{"saleprice", 0}},
                                   {{"salesno", ""}},
                                   {{"saleprice", 100.4_d}},
                                   {{"saleprice", -50}}},
                                  {{"wkuser", "H1"}}));

    // Two lines fall out, one with amount 0 and one without an employee. The rest are rounded one
    // by one, 100 + 100 - 50 = 150, while the lines keep their 100.4.
    EXPECT_THAT(office.stored("SEAPPLY", {"datakind", "totpay", "totqty", "imaxno"}),
                ElementsAre("1|150|3|3"));
    EXPECT_THAT(office.stored("SEAPITEM", {"line_no", "pkno", "saleprice"}),
                ElementsAre("1|1|100.4", "2|2|100.4", "3|3|-50"));
    // Every line repeats these fields of the header.
    EXPECT_THAT(office.stored("SEAPITEM",
                              {"tradeno", "seitemno", "tradedate", "wkuser", "datakind", "yearno", "ytype"}),
                testing::Each("A1|S1|2026-12-26|H1|1|0115|1"));
}

TEST_F(Application, LeavesAPayoutSavedMeanwhileAsItIs)
{
    save(Kind::General, draft(Kind::General, "A1", {{}}));
    // Loaded before the payout is written, so this copy still believes that nothing was paid.
    // Saving it must not write that back over the 100.
    Document edited = stored(Kind::General, "A1");
    office.otherWorkstation()->from("SEAPITEM").update({{"tpay", 100}, {"clsmark", 1}});
    edited.lines()[0].set("saleprice", 300);
    save(Kind::General, edited);

    EXPECT_THAT(office.stored("SEAPITEM", {"saleprice", "tpay", "clsmark"}), ElementsAre("300|100|1"));
}

TEST_F(Application, KeepsIdentitiesAndTotalsRightWhenTwoWorkstationsAddLines)
{
    save(Kind::General, draft(Kind::General, "A1", {{}}));
    // All three start from the same stored state with one line. The first hands out identities 2
    // and 3, and the other two each hand out 2 again.
    Document first = stored(Kind::General, "A1"), second = first, third = first;
    addLine(first, "E02");
    addLine(first, "E02");
    addLine(second, "E03");
    addLine(third, "");
    for (const Document& application : {first, second, third})
        save(Kind::General, application);

    // E03 arrives with identity 2, which is taken by now, and is moved to 4. The third copy's line
    // has no employee and is dropped, so the total is 100 + 3 * 10 = 130.
    EXPECT_THAT(listed(storedLines(store, "SEAPITEM", "A1"), {"line_no", "salesno", "pkno"}),
                ElementsAre("1|E01|1", "2|E02|2", "3|E03|4", "4|E02|3"));
    EXPECT_THAT(office.stored("SEAPPLY", {"imaxno", "totqty", "totpay"}), ElementsAre("4|4|130"));
}

TEST_F(Application, DoesNotInheritThePayoutsOfADeletedOneWithItsNumber)
{
    office.add("SEPITEM", {{{"btradeno", "A1"}, {"pkno2", 1}},
                           {{"btradeno", "A1"}, {"pkno2", 3}},
                           {{"btradeno", "A2"}, {"pkno2", 2}}});
    save(Kind::General, draft(Kind::General, "A1", {{}, {}}));

    // Identities 1 and 3 of A1 already have payouts, so the first line moves past them to 4. The
    // second keeps 2, because the payout with that number belongs to A2.
    EXPECT_THAT(office.stored("SEAPITEM", {"pkno"}), ElementsAre("4", "2"));
    EXPECT_THAT(office.stored("SEAPPLY", {"imaxno"}), ElementsAre("4"));
}

TEST_F(Application, CopiedFromAPaidScholarshipIsOpenAndOfItsOwnKind)
{
    save(Kind::Scholarship,
         draft(Kind::Scholarship, "A1", {{{"tpay", 100}, {"clsmark", 1}}},
               {{"seitemno", "S10"}, {"serptname", "名冊"}, {"appuser", "E02"}, {"remark", "舊"}}));
    // The line for E03 gives way to the copied one, which goes on from this header's 7 and becomes
    // 8.
    Document copy = draft(Kind::General, "A2", {{{"salesno", "E03"}}}, {{"imaxno", 7}});
    EXPECT_THROW(copyApplication(store, copy, "A9"), Refusal);
    copyApplication(store, copy, "A1");
    save(Kind::General, copy);

    EXPECT_THAT(office.stored("SEAPPLY", {"seitemno", "serptname", "appuser", "remark", "yearno"}),
                ElementsAre("S10|名冊|E02|舊|0115", "S10|名冊|E02||"));
    // The copy takes the item, roster title and applicant, but not the remark, the payment or the
    // scholarship's year and half.
    EXPECT_THAT(office.stored("SEAPITEM", {"tradeno", "salesno", "pkno", "tpay", "clsmark", "datakind",
                                           "yearno", "ytype"}),
                ElementsAre("A1|E01|1|100|1|1|0115|1", "A2|E01|8|0|0|3||0"));
}

TEST_F(Application, RepeatsAClaimOnlyForTheSameChildItemAndHalfYear)
{
    const Assignments child{{"sdidno", "B1"}};
    save(Kind::Scholarship, draft(Kind::Scholarship, "A1", {child}));
    // Asks both ways, for the whole list and for the first line alone, and requires the same
    // answer.
    const auto warns = [&](const Document& application) {
        const bool listed = claimListWarning(store, application, Kind::Scholarship).has_value();
        EXPECT_EQ(claimWarning(store, application, Kind::Scholarship, application.lines()[0]).has_value(),
                  listed);
        return listed;
    };

    EXPECT_TRUE(warns(draft(Kind::Scholarship, "A2", {child})));
    EXPECT_TRUE(warns(draft(Kind::Scholarship, "A1", {child}))) << "a preview that another has taken";
    // A stored application does not count as a repeat of itself, while a new draft that happens to
    // show its number does.
    EXPECT_FALSE(warns(stored(Kind::Scholarship, "A1")));
    // Each variant changes one of half, year and item, and one difference is enough.
    for (const Assignments& other : {Assignments{{"ytype", 2}}, {{"yearno", "0114"}}, {{"seitemno", "S10"}}})
        EXPECT_FALSE(warns(draft(Kind::Scholarship, "A2", {child}, other)));
    EXPECT_FALSE(warns(draft(Kind::Scholarship, "A2", {{{"sdidno", "B2"}}})));
    EXPECT_FALSE(warns(draft(Kind::Scholarship, "A2", {{{"sdidno", "B1"}, {"salesno", "E02"}}})));
}

TEST_F(Application, NotesAnElderRelativesFirstClaim)
{
    save(Kind::ElderRelative, draft(Kind::ElderRelative, "A1", {{{"famname", "許母"}}}));
    const Document next =
        draft(Kind::ElderRelative, "A2", {{{"famname", "許母"}}, {{"famname", "許父"}}, {}});
    const auto noteOn = [&](int line) {
        return claimWarning(store, next, Kind::ElderRelative, next.lines()[line]).value_or("");
    };

    EXPECT_EQ(noteOn(0), "");
    EXPECT_EQ(noteOn(1), "S 員工編號:E01       ,許父                未領取過,需補資料");
    EXPECT_EQ(noteOn(2), "");
    // The line without a name is passed over when it is checked alone, but the check of the whole
    // list reports it with an empty name.
    EXPECT_EQ(claimListWarning(store, next, Kind::ElderRelative),
              "S員工編號:E01/許父,員工編號:E01/, 未申請過需補資料");
}

TEST_F(Application, ReadsAmountsDatesAndTextsOutOfCells)
{
    const Schema line = store.catalogue().schema("SEAPITEM");
    const auto read = [&](const SheetColumn& column, const QStringList& cells) {
        // Each cell becomes a row of one column, so the row numbers in messages are the places in
        // the list, counted from 1.
        SheetTexts rows;
        for (const QString& cell : cells)
            rows.push_back({cell});
        return parseRows(rows, {column}, line);
    };
    const auto parsed = [&](const SheetColumn& column, const QStringList& cells) {
        return listed(read(column, cells).lines, {column.field});
    };
    const SheetColumn amount{"saleprice", 14, "金額"};

    // A comma counts only when groups of three digits follow throughout: "1,50" and "1,500,00"
    // both end at their first comma and give 1. Decimals are rounded to four places, so 0.00005
    // becomes 0.0001.
    EXPECT_THAT(parsed(amount, {"1,500", " -1,234,567.5元", "1,50", "1,500,00", "12ab", "", "0.00005",
                                "99999999999999.99994", "12345678901234.123456789"}),
                ElementsAre("1500", "-1234567.5", "1", "1", "12", "0", "0.0001", "99999999999999.9999",
                            "12345678901234.1235"));
    // Dates are read with slashes and a four-digit year, and a time behind them is ignored. The
    // year 115, the 30th of February and dashes give an empty date.
    EXPECT_THAT(
        parsed({"okdate", 20}, {"2026/3/5", "2026/03/05 08:00", "115/03/05", "2026/02/30", "2026-03-05"}),
        ElementsAre("2026-03-05", "2026-03-05", "", "", ""));
    // The width of 10 counts a Chinese character as two: the blank and four characters take 9, and
    // a fifth would need 11.
    EXPECT_THAT(parsed({"sdyear", 10}, {" 一二三四五"}), ElementsAre(" 一二三四"));

    // Taken as 0, as a heading is, but named, so that no amount is lost without a word.
    const SheetLines unread = read(amount, {"金額", "1500", "inf", "NaN", "abc", "#DIV/0!", "=B2*2"});
    EXPECT_THAT(listed(unread.lines, {"saleprice"}), ElementsAre("0", "1500", "0", "0", "0", "0", "0"));
    EXPECT_EQ(unread.warning,
              "S 下列儲存格不是數字,已以 0 匯入,請檢查:\n第 1 列的金額「金額」\n第 3 列的金額「inf」\n"
              "第 4 列的金額「NaN」\n第 5 列的金額「abc」\n第 6 列的金額「#DIV/0!」\n"
              "第 7 列的金額「=B2*2」");
    // An empty cell and a figure followed by its unit are ordinary entries and draw no warning.
    EXPECT_EQ(read(amount, {"1500", "", "12元"}).warning, "");

    // Refused, never cut, and named as the clerk sees them.
    const std::tuple<SheetColumn, QString, const char*> refused[] = {
        {amount, "99999999999999999999", "第 2 列的金額 99999999999999999999 超出可存放的位數"},
        {amount, "100000000000000", "第 2 列的金額 100000000000000 超出可存放的位數"},
        {amount, "99999999999999.99995", "第 2 列的金額 99999999999999.99995 超出可存放的位數"},
        {amount, "1" + QString(300, '0'), "第 2 列的金額 100000000000000000000000… 超出可存放的位數"},
        {{"famage", 10, "年齡"}, "9999999999", "第 2 列的年齡 9999999999 超出"},
    };
    // The limit applies after rounding: 99999999999999.99995 would become 100000000000000, which
    // has one digit too many. The good cell in front makes the refused one row 2.
    for (const auto& [column, cell, message] : refused)
        EXPECT_THAT(
            [&] {
                read(column, {"1", cell});
            },
            ThrowsMessage<Failure>(HasSubstr(message)))
            << cell.toStdString();
}

// A workbook keeps what it shows: a number beyond any amount, an error, a formula never calculated.
TEST_F(Application, ImportsNoFigureThatTheWorkbookDoesNotHold)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("申請.xlsx");
    const Schema line = store.catalogue().schema("SEAPITEM");
    const SheetColumns columns{{"salesno", 10, "員工代號"}, {"saleprice", 14, "金額"}};
    // The number is filled in first and replaces all three %1, which leaves %2 for the amount
    // cell.
    const auto row = [](int number, const QByteArray& amountCell) {
        return QString(R"(<row r="%1"><c r="A%1" t="inlineStr"><is><t>E%1</t></is></c>%2</row>)")
            .arg(number)
            .arg(QString::fromUtf8(amountCell))
            .toUtf8();
    };

    writeCraftedWorkbook(path, row(1, "<c><v>1500</v></c>") + row(2, R"(<c r="B2"><v>1e300</v></c>)"));
    EXPECT_THAT(
        [&] { readRows(path, columns, line); },
        ThrowsMessage<Failure>(HasSubstr("第 2 列的金額 100000000000000000000000… 超出可存放的位數")));

    writeCraftedWorkbook(path, row(1, "<c><v>inf</v></c>") + row(2, R"(<c t="e"><v>#DIV/0!</v></c>)") +
                                   row(3, "<c><f>A1*2</f></c>") +
                                   row(4, R"(<c t="str"><f>""</f><v></v></c>)") +
                                   row(5, "<c><v>99.5</v></c>"));
    const SheetLines read = readRows(path, columns, line);
    EXPECT_THAT(listed(read.lines, {"salesno", "saleprice"}),
                ElementsAre("E1|0", "E2|0", "E3|0", "E4|0", "E5|99.5"));
    // Row 4 is not named, because its formula has a result and that result is an empty text. Row 3
    // was never calculated, so its formula is shown instead.
    EXPECT_EQ(read.warning, "S 下列儲存格不是數字,已以 0 匯入,請檢查:\n第 1 列的金額「inf」\n"
                            "第 2 列的金額「#DIV/0!」\n第 3 列的金額「=A1*2」");
}

// A date that the workbook does not hold is imported empty, but never without a word.
TEST_F(Application, NamesTheCellsOfADateColumnThatHoldNoDate)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("申請.xlsx");
    const SheetColumns columns{{"saleprice", 14, "金額"}, {"okdate", 20, "生效日期"}};
    QByteArray rows;
    // Row by row: a true date, a date as text, a day that does not exist, a number beyond any
    // date, the day after 9999-12-31, a negative day, an empty cell and a heading.
    for (int number = 1;
         const QByteArray dateCell :
         {R"(<c s="1"><v>46086</v></c>)", R"(<c t="inlineStr"><is><t>2026/3/6</t></is></c>)",
          R"(<c t="inlineStr"><is><t>2026/02/30</t></is></c>)", R"(<c s="1"><v>1e300</v></c>)",
          R"(<c s="1"><v>2958466</v></c>)", R"(<c s="1"><v>-1</v></c>)", "<c/>",
          R"(<c t="inlineStr"><is><t>生效日期</t></is></c>)"}) {
        // The heading row has text in both columns, so the warning must list the amounts and the
        // dates separately.
        const QByteArray amount =
            number == 8 ? R"(<c t="inlineStr"><is><t>金額</t></is></c>)" : "<c><v>1</v></c>";
        // The number goes up only here, after the test for row 8 has used it.
        rows += "<row r=\"" + QByteArray::number(number++) + "\">" + amount + dateCell + "</row>";
    }
    writeCraftedWorkbook(path, rows);
    const SheetLines read = readRows(path, columns, store.catalogue().schema("SEAPITEM"));
    EXPECT_THAT(listed(read.lines, {"okdate"}),
                ElementsAre("2026-03-05", "2026-03-06", "", "", "", "", "", ""));
    // The empty cell in row 7 is not reported, since nothing was lost there.
    EXPECT_EQ(read.warning, "S 下列儲存格不是數字,已以 0 匯入,請檢查:\n第 8 列的金額「金額」\n\n"
                            "下列儲存格不是日期,已以空白匯入,請檢查:\n第 3 列的生效日期「2026/02/30」\n"
                            "第 4 列的生效日期「100000000000000000000000…」\n第 5 列的生效日期「2958466」\n"
                            "第 6 列的生效日期「-1」\n第 8 列的生效日期「生效日期」");
}

// The line number holds 99999; rows left empty on the way to a stray cell are no rows to name.
TEST_F(Application, NamesTheFirstRowWithDataBeyondTheMostLines)
{
    // Rows 2 to 100001 are empty. Two of them lie beyond 99999, yet the message must name row
    // 100002, the first there that holds data.
    SheetTexts rows(100000);
    rows.front() = QStringList{"E01"};
    rows.push_back({});
    rows.push_back({"E02"});
    EXPECT_THAT(
        [&] {
            parseRows(rows, {{"salesno", 10, "員工代號"}}, store.catalogue().schema("SEAPITEM"));
        },
        ThrowsMessage<Failure>(HasSubstr("第 100002 列無法匯入:超出一張單據可有的明細筆數")));
}

} // namespace
} // namespace semox::subsidy
