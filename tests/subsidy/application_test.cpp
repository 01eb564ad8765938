#include "application_office.h"
#include "subsidy/rules/claims.h"
#include "subsidy/rules/lines.h"
#include "subsidy/rules/sheet_rows.h"

namespace semox::subsidy {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Application : ApplicationOffice {
    Document stored(Kind kind, const char* number)
    {
        return Document::find(store, applicationShape(kind), number).value();
    }

    static void addLine(Document& application, const char* employee)
    {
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

    EXPECT_THAT(office.stored("SEAPPLY", {"datakind", "totpay", "totqty", "imaxno"}),
                ElementsAre("1|150|3|3"));
    EXPECT_THAT(office.stored("SEAPITEM", {"line_no", "pkno", "saleprice"}),
                ElementsAre("1|1|100.4", "2|2|100.4", "3|3|-50"));
    EXPECT_THAT(office.stored("SEAPITEM",
                              {"tradeno", "seitemno", "tradedate", "wkuser", "datakind", "yearno", "ytype"}),
                testing::Each("A1|S1|2026-12-26|H1|1|0115|1"));
}

TEST_F(Application, LeavesAPayoutSavedMeanwhileAsItIs)
{
    save(Kind::General, draft(Kind::General, "A1", {{}}));
    Document edited = stored(Kind::General, "A1");
    office.otherWorkstation()->from("SEAPITEM").update({{"tpay", 100}, {"clsmark", 1}});
    edited.lines()[0].set("saleprice", 300);
    save(Kind::General, edited);

    EXPECT_THAT(office.stored("SEAPITEM", {"saleprice", "tpay", "clsmark"}), ElementsAre("300|100|1"));
}

TEST_F(Application, KeepsIdentitiesAndTotalsRightWhenTwoWorkstationsAddLines)
{
    save(Kind::General, draft(Kind::General, "A1", {{}}));
    Document first = stored(Kind::General, "A1"), second = first, third = first;
    addLine(first, "E02");
    addLine(first, "E02");
    addLine(second, "E03");
    addLine(third, "");
    for (const Document& application : {first, second, third})
        save(Kind::General, application);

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

    EXPECT_THAT(office.stored("SEAPITEM", {"pkno"}), ElementsAre("4", "2"));
    EXPECT_THAT(office.stored("SEAPPLY", {"imaxno"}), ElementsAre("4"));
}

TEST_F(Application, CopiedFromAPaidScholarshipIsOpenAndOfItsOwnKind)
{
    save(Kind::Scholarship,
         draft(Kind::Scholarship, "A1", {{{"tpay", 100}, {"clsmark", 1}}},
               {{"seitemno", "S10"}, {"serptname", "名冊"}, {"appuser", "E02"}, {"remark", "舊"}}));
    Document copy = draft(Kind::General, "A2", {{{"salesno", "E03"}}}, {{"imaxno", 7}});
    EXPECT_THROW(copyApplication(store, copy, "A9"), Refusal);
    copyApplication(store, copy, "A1");
    save(Kind::General, copy);

    EXPECT_THAT(office.stored("SEAPPLY", {"seitemno", "serptname", "appuser", "remark", "yearno"}),
                ElementsAre("S10|名冊|E02|舊|0115", "S10|名冊|E02||"));
    EXPECT_THAT(office.stored("SEAPITEM", {"tradeno", "salesno", "pkno", "tpay", "clsmark", "datakind",
                                           "yearno", "ytype"}),
                ElementsAre("A1|E01|1|100|1|1|0115|1", "A2|E01|8|0|0|3||0"));
}

TEST_F(Application, RepeatsAClaimOnlyForTheSameChildItemAndHalfYear)
{
    const Assignments child{{"sdidno", "B1"}};
    save(Kind::Scholarship, draft(Kind::Scholarship, "A1", {child}));
    const auto warns = [&](const Document& application) {
        const bool listed = claimListWarning(store, application, Kind::Scholarship).has_value();
        EXPECT_EQ(claimWarning(store, application, Kind::Scholarship, application.lines()[0]).has_value(),
                  listed);
        return listed;
    };

    EXPECT_TRUE(warns(draft(Kind::Scholarship, "A2", {child})));
    EXPECT_TRUE(warns(draft(Kind::Scholarship, "A1", {child}))) << "a preview that another has taken";
    EXPECT_FALSE(warns(stored(Kind::Scholarship, "A1")));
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
    EXPECT_EQ(claimListWarning(store, next, Kind::ElderRelative),
              "S員工編號:E01/許父,員工編號:E01/, 未申請過需補資料");
}

TEST_F(Application, ReadsAmountsDatesAndTextsOutOfCells)
{
    const Schema line = store.catalogue().schema("SEAPITEM");
    const auto parsed = [&](const SheetColumn& column, const QStringList& cells) {
        SheetTexts rows;
        for (const QString& cell : cells)
            rows.push_back({cell});
        return listed(parseRows(rows, {column}, line), {column.field});
    };

    EXPECT_THAT(
        parsed({"saleprice", 14}, {"1,500", " -1,234,567.5元", "1,50", "1,500,00", "12ab", "金額", ""}),
        ElementsAre("1500", "-1234567.5", "1", "1", "12", "0", "0"));
    EXPECT_THAT(
        parsed({"okdate", 20}, {"2026/3/5", "2026/03/05 08:00", "115/03/05", "2026/02/30", "2026-03-05"}),
        ElementsAre("2026-03-05", "2026-03-05", "", "", ""));
    EXPECT_THAT(parsed({"sdyear", 10}, {" 一二三四五"}), ElementsAre(" 一二三四"));
    EXPECT_THAT(
        [&] {
            parsed({"famage", 10}, {"70", "9999999999"});
        },
        ThrowsMessage<Failure>(HasSubstr("第 2 列")));
}

} // namespace
} // namespace semox::subsidy
