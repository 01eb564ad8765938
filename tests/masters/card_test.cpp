/*
 * Drives the employee card and its browse list through a Clerk that types, presses and reads as a
 * user would, against tables seeded through an Office. Results are checked both on the screen and
 * in the tables after 存檔. Many clerk steps return the clerk and so chain, while dismiss and answer
 * close a message and hand back its text. Flags and rights are set before the screen that has to
 * obey them is opened.
 */
#include "pay_tables.h"
#include "platform/desktop/desktop.h"
#include "platform/files/atomic_file.h"
#include "platform/files/comma_separated.h"
#include "support/clerk.h"

#include <QClipboard>
#include <QLineEdit>

namespace semox::masters {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Card : testing::Test {
    // A1 and A2 share an identity number, which the repeat warning needs, and their departments B
    // and B1 tell a search by prefix from one by exact code. A3 alone has leftmark set: the browse
    // list leaves it out, yet a search by name finds it.
    Card()
    {
        setUpPay(office);
        office.setFlag({1, 113}, "1");
        office.add("SALES",
                   {{{"salesno", "A1"},
                     {"salesname", "王小明"},
                     {"idno", "A123456789"},
                     {"deptno", "B"},
                     {"startdate", Office::today().addDays(-10)},
                     {"salaryb", 30000},
                     {"laboinsu", 40000},
                     {"bloodtype", 4}},
                    {{"salesno", "A2"}, {"salesname", "李小華"}, {"idno", "A123456789"}, {"deptno", "B1"}},
                    {{"salesno", "A3"}, {"salesname", "王大同"}, {"leftmark", 1}}});
    }

    // Looks for the first Picture control on the screen the clerk is at now. The result is
    // dereferenced at once, so a screen with such a control must be open, and a reference taken on
    // one screen must not be kept for the next.
    QWidget& pictureFrame() const
    {
        const auto kind = [](const auto& control) { return control->traits().kind; };
        return *(*std::ranges::find(clerk.screen().controls(), InputTraits::Kind::Picture, kind))->editor();
    }

    // Declared before the clerk, so the office is built first and destroyed last.
    Office office;
    Clerk clerk;
};

TEST_F(Card, SavesANewEmployeeWithTheFilledLinesOfEveryList)
{
    office.setFlag({2, 1}, "1");
    clerk.open("sales").press("新增").keys("n1\n陳一").type("扶養人數", "2").type("眷口人數", "3");
    // The click enters a second line without filling it, and SAITEM must still end up with the
    // first line alone.
    clerk.page("薪資項目").typeCell(0, "項目代號", "112").clickCell(1, "預設金額");
    clerk.page("工作經歷").typeCell(0, "任職機構名稱", "宏川");
    // The second relative has an identity number but no name, which is enough for the line to be
    // kept. The number is stored in capitals, b2 as B2.
    clerk.page("家庭背景").typeCell(0, "姓名", "陳母").typeCell(1, "身份證號", "b2");
    clerk.page("教育訓練").typeCell(0, "課程編號", "T1");
    clerk.page("附件").typeCell(0, "資料類別", "證書").press("存檔");

    // The 5 in fam is the 2 and the 3 typed above added up.
    EXPECT_EQ(office.stored("SALES", {"salesno", "salesname", "fam", "salarytype", "other1"}).last(),
              "N1|陳一|5|1|其他1");
    EXPECT_THAT(office.stored("SAITEM", {"salesno", "sitemno", "datadate"}),
                ElementsAre("N1|112|2026-12-26"));
    EXPECT_THAT(office.stored("SAFAM", {"line_no", "famname", "famidno"}), ElementsAre("1|陳母|", "2||B2"));
    for (const char* list : {"SACOM", "SATRAN", "SADOC"})
        EXPECT_THAT(office.stored(list, {"salesno", "line_no", "datadate"}), ElementsAre("N1|1|2026-12-26"));

    // This row is added after the save to show where the delete stops: the family lines go with
    // the employee, the LICITEM row stays.
    office.add("LICITEM", {{{"salesno", "N1"}}});
    clerk.press("刪除").answer(Answer::Yes);
    EXPECT_THAT(office.stored("SAFAM", {"salesno"}), IsEmpty());
    EXPECT_THAT(office.stored("LICITEM", {"salesno"}), ElementsAre("N1"));
}

TEST_F(Card, ANewLineIsNumberedAfterTheHighestWhereADeleteLeftAGap)
{
    office.add("SAFAM", {{{"salesno", "A1"}, {"line_no", 1}, {"famname", "父"}},
                         {{"salesno", "A1"}, {"line_no", 2}, {"famname", "母"}},
                         {{"salesno", "A1"}, {"line_no", 3}, {"famname", "兄"}}});
    clerk.open("sales")
        .press("修改")
        .page("家庭背景")
        .clickCell(1, "姓名")
        .key(Qt::Key_D, Qt::ControlModifier);
    clerk.typeCell(2, "姓名", "弟").press("存檔");
    EXPECT_THAT(office.stored("SAFAM", {"line_no", "famname"}),
                testing::UnorderedElementsAre("1|父", "3|兄", "4|弟"));
}

TEST_F(Card, AWideNumberKeepsEveryTypedDigitAndItsRefusalNamesTheField)
{
    clerk.open("sales").press("修改").page("家庭背景").typeCell(0, "姓名", "陳母");
    // Reads the raw text in the editor of the famdis column rather than the formatted cell. The
    // cast is unchecked and relies on that editor being a QLineEdit.
    const auto typed = [&] {
        const Grid& grid = clerk.grid();
        return static_cast<QLineEdit*>(grid.columns()[grid.columnOf("famdis")]->editor())->text();
    };
    // These are 20 digits against a limit of 18. The refusal must leave the text as typed, neither
    // cut nor rounded.
    clerk.typeCell(0, "福利扣抵", "12345678901234567890").press("存檔");
    EXPECT_EQ(clerk.dismiss(), "福利扣抵:數字太大,此欄位無法存放(最多18位整數)");
    EXPECT_EQ(typed(), "12345678901234567890");
    EXPECT_EQ(clerk.typeCell(0, "福利扣抵", "-").press("存檔").dismiss(), "福利扣抵:請輸入正確的數字");

    // Eighteen digits is the longest whole number accepted, and it must reach the table without
    // losing any digit.
    clerk.typeCell(0, "福利扣抵", "123456789012345678").press("存檔");
    EXPECT_THAT(office.stored("SAFAM", {"famdis"}), ElementsAre("123456789012345678"));

    // The stored value comes back with separators, and digits typed at its end do not regroup it:
    // 678 at the end becomes 67890. The whole is then 20 digits long and refused again.
    clerk.press("修改").clickCell(0, "福利扣抵").key(Qt::Key_End).keys("90");
    EXPECT_EQ(typed(), "123,456,789,012,345,67890") << "digits added to a grouped value";
    EXPECT_EQ(clerk.press("存檔").dismiss(), "福利扣抵:數字太大,此欄位無法存放(最多18位整數)");
}

TEST_F(Card, KeepsAMistypedIdentityNumberInItsFieldAndWarnsOfOthers)
{
    const auto storedNumber = [&] { return office.stored("SALES", {"idno"}).first(); };
    clerk.open("sales").press("修改");
    // Return and 存檔 are two ways out of the field, and both must be stopped with the cursor put
    // back. The number is typed anew for each of them.
    for (const auto& leave : std::vector<std::function<void()>>{[&] { clerk.key(Qt::Key_Return); },
                                                                [&] { clerk.press("存檔"); }}) {
        clerk.type("身份證號", "b223456781");
        leave();
        EXPECT_EQ(clerk.dismiss(), "此身份證號輸入錯誤請重新輸入");
        EXPECT_EQ(clerk.cursor(), "idno");
    }
    EXPECT_EQ(clerk.screen().mode(), Mode::Edit);
    EXPECT_EQ(storedNumber(), "A123456789");

    // Only the last digit differs from the refused number: 2 passes where 1 did not.
    clerk.type("身份證號", "B223456782").press("存檔");
    EXPECT_EQ(storedNumber(), "B223456782");

    // Another employee's number, and one in a foreigner's form, which the check does not know.
    for (const auto& [number, warning] :
         std::vector<std::pair<QString, QString>>{{"A123456789", "此身份證號與員工[A2李小華]重覆請重新輸入"},
                                                  {"19750621JO", "此身份證號輸入錯誤請重新輸入"}}) {
        // Here the warning does not hold the cursor, which moves on to idmark, and the number is
        // stored as typed. 修改 is pressed on each pass because the save before it ended the edit.
        clerk.press("修改").type("身份證號", number + "\n");
        EXPECT_EQ(clerk.dismiss(), warning);
        EXPECT_EQ(clerk.cursor(), "idmark");
        clerk.press("存檔");
        EXPECT_EQ(storedNumber(), number);
    }
}

TEST_F(Card, NamesAndDaysOfServiceBelongToTheEmployeeShown)
{
    office.setFlag({1, 289}, " ");
    office.setFlag({2, 321}, "1");
    office.add("BANK", {{{"bankno", "004"}, {"bankname", "安和銀行"}}});
    clerk.open("sales").page("薪資設定");
    // boundedTo takes the smaller width and the smaller height, so the result equals the needed
    // size only if the card fits the usual window both ways.
    const QSize needed = clerk.window().minimumSizeHint();
    EXPECT_EQ(needed.boundedTo(shell::MainWindow::usualSize), needed);
    // A1 started 10 days before today and both end days count, which makes 11. A2 has no start
    // date and must show 0, not the 11 of the card before.
    EXPECT_EQ(clerk.shown("＝"), "11");
    EXPECT_EQ(clerk.press("下筆").shown("＝"), "0");

    EXPECT_EQ(clerk.press("上筆").press("修改").type("銀行", "004\n").shown("bankname"), "安和銀行");
    // No bank 999 is on file, so the code is kept but the name found for 004 must be emptied.
    clerk.type("銀行", "999").press("存檔");
    EXPECT_EQ(office.stored("SALES", {"bankno", "bankname", "tduring"}).first(), "999||11");
}

TEST_F(Card, ProposesGradesAndFillsThePayItemsFromAStructure)
{
    office.setFlag({2, 371}, "1");
    // The structure has gaps, such as the unset noa2, and these must not bring lines into the
    // list.
    office.add("PAYEX", {{{"tradeno", "S1"},
                          {"noa1", "101"},
                          {"noa3", "112"},
                          {"nob1", "201"},
                          {"nob2", "204"},
                          {"nob20", "206"}}});
    office.add("SAITEM", {{{"salesno", "A1"}}, {{"salesno", "A1"}, {"sitemno", "112"}, {"payprice", 1}}});
    clerk.open("sales").press("修改").page("薪資設定").type("底薪", "25000\n");
    EXPECT_EQ(clerk.cursor(), "retlabor");
    // The 40,000 is what A1 had already, while 31,000 is the lowest HEALTH grade that covers a pay
    // of 25,000.
    EXPECT_EQ(clerk.shown("勞保保額") + " " + clerk.shown("健保保額"), "40,000 31,000");

    EXPECT_EQ(clerk.page("薪資項目").press("薪資結構").answer(Answer::No), "已有薪資項目,是否刪除重新抓入");
    EXPECT_THAT(clerk.column("預設金額"), ElementsAre("1"));
    clerk.press("薪資結構").answer(Answer::Yes);
    clerk.key(Qt::Key_F2).pick("S1").press("確定");
    // 25,000 is the pay just typed, 3,000 the SITEM price of 112, and 960 the LABOR premium for
    // 40,000. The pay falls in the RETLAB range with grade 32,000, and 6 percent of that is 1,920.
    // The structure names five items, yet a sixth amount follows that cancels the 1,920.
    EXPECT_THAT(clerk.column("預設金額"), ElementsAre("25,000", "3,000", "960", "1,920", "7", "-1,920"));

    // With 勞退提撥舊制 ticked, none of the items 204, 205 and 206 is stored. Answering No keeps the
    // remaining lines, and the picked 111 brings its SITEM price of 7.
    clerk.page("薪資設定").tick("勞退提撥舊制").page("薪資項目").press("薪資結構").answer(Answer::No);
    clerk.clickCell(3, "項目代號").key(Qt::Key_F2).pick("111").press("存檔");
    EXPECT_THAT(office.stored("SAITEM", {"sitemno", "payprice"}),
                ElementsAre("101|25000", "112|3000", "201|960", "111|7"));
}

TEST_F(Card, HidesAmountsOnScreenOnPaperAndInTheExport)
{
    const auto printed = [&] {
        const Report report = clerk.press("列印").reports().at(0);
        clerk.press("結束離開");
        // A hidden salary must be hidden in the values of the report as well as in its rows, or it
        // could still be printed from there.
        EXPECT_EQ(report.values.at("nSalaryb"), report.rows.front()["nSalaryb"]);
        return listed(report.rows, {"nSalaryb", "nLaboinsu", "cBlood"}).join(' ');
    };
    const auto seen = [&] {
        QStringList fields;
        for (const char* field : {"salaryb", "laboinsu", "healinsu", "retlabor"})
            if (clerk.screen().control(field).isVisible())
                fields << field;
        // The 3 is the position of the amount column in SAITEM_V and has to follow if the columns
        // are reordered.
        if (!clerk.screen().grid("SAITEM_V").isColumnHidden(3))
            fields << "payprice";
        return fields.join(' ');
    };
    // The card is closed before the login and opened after it, so that it is built under the new
    // rights. The entry {5, 1} is added to each set, and with an empty argument it is the only
    // one.
    const auto reopenWith = [&](RightsMatrix rights) {
        rights[{5, 1}] = Rights();
        clerk.press("離開");
        office.logIn(rights);
        clerk.open("sales");
    };
    office.setFlag({1, 269}, "1");
    clerk.open("sales");
    // Under this flag the salary prints as 0 at first. The flag stays set, yet the 30000 is
    // printed below once {6, 1} is granted.
    EXPECT_EQ(printed(), "0|40000|AB型");
    // The zero in the eighth place goes with the loss of laboinsu and healinsu. The next mask has
    // its zeros in the seventh and ninth places and loses salaryb, retlabor and payprice instead.
    reopenWith({{{6, 1}, Rights("1111111011")}});
    EXPECT_EQ(seen(), "salaryb retlabor payprice");
    EXPECT_EQ(printed(), "30000|0|AB型");
    reopenWith({{{6, 1}, Rights("1111110101")}});
    EXPECT_EQ(seen(), "laboinsu healinsu");
    reopenWith({});
    EXPECT_EQ(seen(), "");
    EXPECT_EQ(printed(), "0|0|AB型");
}

TEST_F(Card, RecountsTheAttendanceOfThePeriodOnly)
{
    const auto day = [](const char* salesno, int day) {
        return Assignments{
            {"salesno", salesno}, {"tradedate", QDate(2026, 3, day)}, {"workday", 1}, {"spday", 0.5_d}};
    };
    // From 2 March on, A1 has three rows, which give 3 workdays and 3 x 0.5 = 1.50 spday. The row
    // of 1 March lies before the period and one row belongs to A2.
    office.add("WKDITEM", {day("A1", 1), day("A1", 2), day("A2", 2), day("A1", 3), day("A1", 4)});
    office.setFlag({1, 273}, "2");
    // The typed 9 must be replaced by the recount, not added to it. The 1150302 entered next is 2
    // March 2026, with years counted from 1911.
    clerk.open("sales").press("修改").page("備註").type("出勤天數", "9").press("重新計算");
    clerk.keys("1150302").choose("計算類別", "累計").press("確定");
    EXPECT_EQ(clerk.shown("特休假天數"), "1.50");
    // Leaving the dialog without 確定 changes no count. The save then writes workday, while spday
    // remains 0 in SALES.
    clerk.press("重新計算").press("離開").press("存檔");
    EXPECT_EQ(office.stored("SALES", {"workday", "spday"}).first(), "3|0");
    // Confirmed with the values the dialog proposes, the recount takes in none of the March rows.
    EXPECT_EQ(clerk.press("修改").press("重新計算").press("確定").shown("出勤天數"), "0.00");
}

TEST_F(Card, ViewersChangeTheCardOnlyWhileItIsEdited)
{
    office.add("SADOC", {{{"salesno", "A1"}, {"line_no", 1}, {"dockind", "證書"}}});
    office.writeFile("jpg/a1.jpg", "picture");
    office.writeFile("jpg/a-name-much-too-long-for-its-field.jpg", "picture");
    clerk.open("sales").page("附件").clickCell(0, "附件內容");
    EXPECT_FALSE(clerk.field("資料類別").isEditable());
    clerk.press("離開").press("修改").clickCell(0, "附件內容").type("附件摘要", "影本").press("離開");
    clerk.doubleClickCell(0, "附件檔名").chooseFile(office.folder() + "/jpg/a1.jpg");

    clerk.page("基本資料").doubleClick(pictureFrame());
    clerk.press("選擇圖形檔").chooseFile(office.folder() + "/jpg/a1.jpg");
    // The path is 42 characters long even when relative to the office folder. It is refused with a
    // message, and the picture chosen just before stays in place.
    clerk.press("選擇圖形檔")
        .chooseFile(office.folder() + "/jpg/a-name-much-too-long-for-its-field.jpg")
        .dismiss();
    clerk.press("確定").press("存檔");
    EXPECT_THAT(office.stored("SADOC", {"dockind", "docrem", "docpath"}),
                ElementsAre("證書|影本|jpg/a1.jpg"));
    EXPECT_EQ(office.stored("SALES", {"photopath"}).first(), "jpg/a1.jpg");
}

TEST_F(Card, APastedPicturePathIsShortenedOrRefusedButNeverCut)
{
    // The return type is spelled out because a lambda would otherwise return a copy of the clerk.
    // Select all and paste replaces the old path in one step, and the line end leaves the field.
    const auto paste = [&](const QString& path) -> Clerk& {
        QApplication::clipboard()->setText(path);
        return clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_V, Qt::ControlModifier).keys("\n");
    };
    clerk.open("sales").press("修改").type("照片檔名", "");
    // Without the office folder 25 characters are left, which fits the limit of 30. The path below
    // lies outside that folder and has 43, so the field falls back to this one.
    EXPECT_EQ(paste(office.folder() + "/jpg/a1-of-last-spring.jpg").shown("照片檔名"),
              "jpg/a1-of-last-spring.jpg");
    clerk.click(*clerk.field("照片檔名").editor());
    EXPECT_TRUE(paste("/elsewhere/a-folder-with-a-long-name/a1.jpg").dismiss().startsWith("檔案路徑超過30"));
    EXPECT_EQ(clerk.screen().value("photopath"), "jpg/a1-of-last-spring.jpg");
}

// A chosen file counts as content: the line is numbered and saved although nothing was typed into
// it.
TEST_F(Card, AnAttachmentThatIsOnlyAChosenFileIsSaved)
{
    office.writeFile("jpg/a1.jpg", "picture");
    clerk.open("sales").press("修改").page("附件").doubleClickCell(0, "附件檔名");
    clerk.chooseFile(office.folder() + "/jpg/a1.jpg").press("存檔");
    EXPECT_THAT(office.stored("SADOC", {"line_no", "docpath"}), ElementsAre("1|jpg/a1.jpg"));
}

TEST_F(Card, ShowsThePhotoOfTheEmployeeInItsProportions)
{
    QImage photo(1000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::red);
    makeFolder(office.folder() + "/jpg");
    ASSERT_TRUE(photo.save(office.folder() + "/jpg/a0.jpg"));
    // A0 sorts before A1, so the card opens on it. Its path has a backslash and capitals but must
    // find jpg/a0.jpg, and the next employee names a file that does not exist.
    office.add("SALES", {{{"salesno", "A0"}, {"photopath", "JPG\\A0.JPG"}},
                         {{"salesno", "A00"}, {"photopath", "gone.jpg"}}});
    // Pure red has no green, so a low green value means the photo covers that point. A photo three
    // times as high as wide must fill the middle but not the edge at 0.1, which a stretched one
    // would cover.
    const auto isRedAt = [&](double across) {
        const QImage frame = pictureFrame().grab().toImage();
        return frame.pixelColor(qRound(frame.width() * across), frame.height() / 4).green() < 20;
    };
    clerk.open("sales");
    EXPECT_TRUE(isRedAt(0.5) && !isRedAt(0.1));
    clerk.doubleClick(pictureFrame());
    EXPECT_TRUE(isRedAt(0.5) && !isRedAt(0.1));
    clerk.press("確定").press("下筆");
    // The missing file must leave the frame without the photo of the employee before.
    EXPECT_FALSE(isRedAt(0.5));
}

TEST_F(Card, IsExportedAsOneRowOfThePrintedValues)
{
    const DesktopStandIn desktop;
    office.setFlag({1, 269}, "1");
    office.add(
        "SALES",
        {{{"salesno", "A0"}, {"salaryb", 30000}, {"sex", 2}, {"marr", true}, {"remark", "一,\"二\"\n三"}}});
    clerk.open("sales").press("列印").press("資料匯出").answer(Answer::Yes);
    const auto lines = readCommaSeparated(desktop.launches.at(0).path);
    ASSERT_EQ(lines.size(), 2);
    QStringList exported;
    // Values are looked up by column name, so the order of the columns does not matter. The salary
    // of 30000 comes out as 0 because of the flag set above.
    for (const char* name : {"cSalesno", "nSalaryb", "cSex", "cMarried", "cRemark"})
        exported << lines[1].value(lines[0].indexOf(name));
    EXPECT_THAT(exported, ElementsAre("A0", "0", "女", "己婚", "一,\"二\"\n三"));
}

TEST_F(Card, AppendsAnAddressComposedOfPlacesAndWords)
{
    // Each place points to the one above it through fatherno, which is how the three pick lists
    // narrow down from city to road.
    office.add("ADDR", {{{"serno", "00001"}, {"name", "台北市"}},
                        {{"serno", "00002"}, {"fatherno", "00001"}, {"name", "中正區"}},
                        {{"serno", "00003"}, {"fatherno", "00002"}, {"name", "和平路"}}});
    // The blank after 100 does not survive in the composed address. Digits may be typed or pressed
    // in the dialog, and after 確定 typing goes on at the end of the address.
    clerk.open("sales").press("修改").type("戶藉地址", "100 ").press("...");
    clerk.press("縣市").pick("台北市").press("鄉鎮市區").pick("中正區").press("路村街").pick("和平路");
    clerk.keys("1").press("2").press("號").press("確定").keys("5樓");
    EXPECT_EQ(clerk.shown("戶藉地址"), "100台北市中正區和平路12號5樓");
}

TEST_F(Card, IsFoundByOneCriterionAtATime)
{
    office.add("DEPT", {{{"deptno", "B"}}});
    // Once a criterion is begun, the other fields are locked, except the second end of the same
    // range. A range with only its beginning filled counts as no input.
    clerk.open("sales").press("查詢").type("born.xbeginno", "0700101");
    EXPECT_FALSE(clerk.field("中文姓名").isEditable());
    EXPECT_TRUE(clerk.field("born.xendno").isEditable());
    EXPECT_EQ(clerk.press("確定").dismiss(), "沒輸入何任資料請重新輸入!!");

    // The percent sign stands for any text between, so this matches 王大同 and not 王小明.
    clerk.press("離開").press("查詢").type("中文姓名", " 王%同").press("確定").pick("A3");
    EXPECT_EQ(clerk.shown("員工代號"), "A3");
    EXPECT_EQ(clerk.press("查詢").press("離開").shown("員工代號"), "A3");
    EXPECT_EQ(clerk.press("查詢").type("身份證號", "a1").press("確定").shown("員工代號"), "A1");

    // A typed B also finds B1, whereas B picked from the department list finds that department
    // alone. Neither search narrows the browse list opened afterwards.
    EXPECT_THAT(clerk.press("查詢").type("部門", "B").press("確定").column("員工代號"),
                ElementsAre("A1", "A2"));
    clerk.press("離開").press("查詢").type("部門", "").key(Qt::Key_F2).pick("B").press("確定");
    EXPECT_THAT(clerk.column("員工代號"), ElementsAre("A1"));
    EXPECT_THAT(clerk.press("離開").press("瀏灠").column("員工代號"), ElementsAre("A1", "A2"));
}

// The quick find of the browse list lands on the first employee who started on or after the text, read
// as the dates are shown: a whole date as that date, and part of one, in the formats whose texts order as
// the dates do, as the texts compare. In the others, part of a date finds the first one that begins with it.
TEST(EmployeeBrowseList, FindsTheFirstStartAtOrAfterPartOfADate)
{
    struct Case {
        const char* format; // [01]
        const char* typed;
        const char* landsOn; // empty: past the last row
    };
    // In format 1, 06/ finds nothing although 12/31/2021 is greater as text, since such texts do
    // not sort as dates do. In format 0, 0108.06 comes after 0108.01.01 and so lands on E2.
    const Case cases[] = {
        {"0", "0108.06", "E2"},    {"0", "0108", "E1"},  {"0", "0109.05.01", "E2"}, {"0", "109.5.2", "E3"},
        {"0", "0109.05.", "E2"},   {"0", "0110.13", ""}, {"2", "2019/06", "E2"},    {"2", "2021/12/31", "E3"},
        {"2", "2022", ""},         {"1", "05/", "E2"},   {"1", "12/31/2021", "E3"}, {"1", "06/", ""},
        {"3", "01/05/2020", "E2"},
    };
    const Office office;
    // The rows are neither in code order nor in date order, so the list has to be sorted by start
    // date for the search to land right.
    office.add("SALES", {{{"salesno", "E3"}, {"startdate", QDate(2021, 12, 31)}},
                         {{"salesno", "E1"}, {"startdate", QDate(2019, 1, 1)}},
                         {{"salesno", "E2"}, {"startdate", QDate(2020, 5, 1)}}});
    Clerk clerk;
    for (const Case& sought : cases) {
        SCOPED_TRACE(std::string(sought.format) + " " + sought.typed);
        // The format is set before the list is opened, and the list is closed at the end of each
        // pass so that the next one starts with its own format.
        office.setFlag({1, 31}, sought.format);
        clerk.open("looksalesbrs")
            .choose("排序欄位", "到 職 日")
            .type("速        查", sought.typed)
            .key(Qt::Key_Tab);
        // A row outside the three is read as an empty code, the form in which the cases say that
        // nothing was found.
        const int row = clerk.grid().currentRow();
        EXPECT_EQ(row >= 0 && row < 3 ? clerk.cell(row, "員工代號") : "", sought.landsOn);
        clerk.press("離開");
    }
}

} // namespace
} // namespace semox::masters
