/*
 * Tests the parameter screens against the settings file, which is read afresh after saving.
 * Settings are ten strings of flags, and a flag is addressed by string, position and, where it is
 * longer than one place, width. One group of tests fixes which positions the screen owns and that
 * a save leaves the others alone. The rest cover stored formats, warnings, counters that bypass
 * the confirm button, and saves that fail.
 */
#include "support/clerk.h"

namespace semox::shell {
namespace {

using testing::ElementsAre;

// The positions that the setmark screen edits, by string number. Positions count from 1 and ranges
// include both ends.
const std::map<int, QString> ownedPositions{
    {1, "31 40 78 240 247-248 261-289 362-367 384-400"},
    {2, "1-9 17-18 60-74 80-86 88 90-91 93-103 119-121 134-138 154-182 200-321 366-372"},
    {3, "1-3"},
    {4, "1-42"},
    {5, "1-10"},
};

std::multiset<FlagPosition> owned()
{
    // A multiset keeps duplicates, so a position edited by two fields makes the comparison fail; a
    // set would hide it.
    std::multiset<FlagPosition> positions;
    // Both ends are cut from the same text: "247-248" gives 247 and 248, while "78" has no dash
    // and gives 78 twice, a range of one.
    for (const auto& [string, ranges] : ownedPositions)
        for (const QString& range : ranges.split(' '))
            for (int at = range.section('-', 0, 0).toInt(); at <= range.section('-', -1).toInt(); ++at)
                positions.insert({string, at});
    return positions;
}

Settings saved()
{
    return readSettings(session().installation().settingsFile());
}

TEST(Parameters, EachPositionHasOneFieldAndNoOtherChanges)
{
    const Office office;
    Settings settings = session().settings();
    // With every position marked '#' beforehand, any that the screen changes without owning it can
    // be told afterwards.
    for (int string = 0; string <= 9; ++string)
        settings.flags.setString(string, QString(Flags::length, '#'));
    session().saveSettings(settings);
    Clerk clerk;
    std::multiset<FlagPosition> edited;
    // Controls without a flag are passed over. A wide field counts once for each place: six places
    // from {1, 275} take in 275 to 280.
    for (const auto& control : clerk.open("setmark").screen().controls())
        if (const auto& flag = control->traits().flag)
            for (int offset = 0; offset < flag->where.width; ++offset)
                edited.insert({flag->where.string, flag->where.position + offset});
    EXPECT_EQ(edited, owned());

    clerk.type("flag1_275", "公出假").press("確定").dismiss();
    const Flags after = saved().flags;
    EXPECT_EQ(after.at({1, 275, 6}), "公出假");
    // Positions with a field may have been rewritten by the save, so only the others must still
    // hold their mark.
    for (int string = 0; string <= 9; ++string)
        for (int at = 1; at <= Flags::length; ++at)
            ASSERT_TRUE(edited.contains({string, at}) || after.is({string, at}, '#')) << string << ':' << at;
}

TEST(Parameters, ANewInstallationHoldsWhatThePagesWouldSave)
{
    const Office office;
    // Taken before the screen opens. Confirming untouched pages must give the same strings, so a
    // default that differs between the installation and a field shows up here.
    const Settings before = saved();
    Clerk clerk;
    EXPECT_EQ(clerk.open("setmark").press("確定").dismiss(), "系統參數更新完成,請關閉本系統,重新進入");
    for (int string = 0; string <= 9; ++string)
        EXPECT_EQ(saved().flags.string(string), before.flags.string(string));
    EXPECT_EQ(saved().tempPath, "");
}

TEST(Parameters, StoreWhatIsChosenAndTyped)
{
    const Office office;
    // The item and the flag that names it must be stored before the screen opens, since a caption
    // further down is built from them.
    office.add("SITEM", {{{"sitemno", "B01"}, {"itemname", "遲到扣款金額"}}});
    office.setFlag({1, 314, 3}, "B01");
    const QString folder = "/a/folder/whose/name/is/longer/than/thirty";
    Clerk clerk;
    clerk.open("setmark")
        .choose("[01]日期型態", "年月日")
        .type("[04]暫存目錄", folder)
        .choose("flag2_182", "否");
    clerk.page("系統設定(二)").type("[40]勞退提撥率", "0650").choose("flag2_64", "分開計算");
    // The field opens for typing only while its governing choice is set to 是.
    EXPECT_FALSE(clerk.page("考勤設定").field("許可天數").isEditable());
    EXPECT_TRUE(clerk.choose("flag2_90", "是").field("許可天數").isEditable());
    // The item's name is cut to five characters, so 遲到扣款金額 loses its last one.
    EXPECT_EQ(clerk.field("flag2_86").caption(), "[01]遲到扣款金  全勤許可次數");
    clerk.choose("flag2_102", "否").page("薪資條設定").type("flag2_200", "b01");
    // Moving off the choice already brings the warning, and confirming brings it again. The note
    // on overtime follows from choosing separate calculation above, so the messages must be
    // dismissed in this order.
    clerk.choose("flag1_261", "套表(長930mm寬2400mm)").key(Qt::Key_Down);
    EXPECT_EQ(clerk.dismiss(), "請選擇薪資項目列印順序");
    EXPECT_EQ(clerk.press("確定").dismiss(), "請選擇薪資項目列印順序");
    EXPECT_TRUE(clerk.dismiss().startsWith("加班應稅/免稅分開計算注意事項:"));
    clerk.dismiss();

    // Typed and chosen values in their stored form: 0650 gains its point as 06.50, b01 becomes
    // capitals padded to six places, and 否 is stored as 1, which gives 001 for the places 100 to
    // 102.
    const std::pair<FlagPosition, const char*> expected[] = {
        {{1, 31}, "2"},       {{2, 182}, "1"},         {{2, 366, 5}, "06.50"}, {{2, 134, 5}, "00000"},
        {{2, 100, 3}, "001"}, {{2, 200, 6}, "B01   "}, {{1, 261}, "7"},
    };
    for (const auto& [where, text] : expected)
        EXPECT_EQ(saved().flags.at(where), text);
    // The path has 42 characters and must be kept whole, with a closing backslash added.
    EXPECT_EQ(saved().tempPath, folder + '\\');
}

TEST(Parameters, WarnAndStayOpenWithoutTheDaysOfAYear)
{
    const Office office;
    office.setFlag({1, 396, 3}, "");
    Clerk clerk;
    clerk.open("setmark").page("系統設定(二)").choose("flag2_81", "顯示").press("確定");
    EXPECT_TRUE(clerk.dismiss().startsWith("****請輸入年資換算1年天數,"));
    EXPECT_EQ(clerk.showing(), "setmark");
    // The warning keeps the screen open but does not hold back the save: the choice is already in
    // the file.
    EXPECT_TRUE(saved().flags.is({2, 81}, '1'));
}

TEST(Parameters, CountersAreStoredAtOnceAndOnlyWhenChanged)
{
    const Office office;
    Clerk clerk;
    // Enter leaves the field, and that alone stores the counter. The other workstation therefore
    // draws A00100 although nothing has been confirmed.
    clerk.open("setmark").page("單號設定(二)").type("apseqno", "A00099\n");
    EXPECT_EQ(takeNumber(*office.otherWorkstation(), session().flags(), counters::application), "A00100");
    // Entering and leaving the counter unchanged must not write the displayed A00099 over the
    // A00100 drawn meanwhile. Leaving without confirming then drops the flag typed here but keeps
    // the new pyseqno.
    clerk.click(*clerk.field("apseqno").editor())
        .type("flag5_3", "z")
        .type("pyseqno", "P00007")
        .press("離開");
    EXPECT_THAT(office.stored("SESEQNO", {"apseqno", "pyseqno"}), ElementsAre("A00100|P00007"));
    EXPECT_TRUE(saved().flags.is({5, 3}, 'P'));
}

// A settings file that cannot be replaced (here a folder stands in its place) is named in the message,
// and neither screen then says that it has saved.
TEST(Parameters, AFailedSaveIsReportedAndNeverFollowedBySuccess)
{
    for (const char* name : {"setmark", "settitle"}) {
        SCOPED_TRACE(name);
        const Office office;
        const QString path = session().installation().settingsFile();
        // The folder has another inside it, so it is not empty and a file cannot simply be moved
        // over it.
        ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path + "/in the way"));
        Clerk clerk;
        const QString failure = clerk.open(name).press("確定").dismiss();
        EXPECT_TRUE(failure.contains(QDir::toNativeSeparators(path))) << failure.toStdString();
        // An empty message means that no report of success came after the failure, and the screen
        // is still open for another try.
        EXPECT_EQ(clerk.message(), "");
        EXPECT_EQ(clerk.showing(), name);
    }
}

TEST(CompanyTitle, IsStoredOnlyOnConfirming)
{
    const Office office;
    Clerk clerk;
    clerk.open("settitle").type("公司名稱", "放棄的").press("放棄");
    EXPECT_EQ(saved().company.title, "");
    // Enter goes on to the address field, so the two lines land in two settings. The space inside
    // the title is kept.
    clerk.open("settitle").type("公司名稱", "大 同\n台北市").press("確定").dismiss();
    EXPECT_EQ(saved().company.title + saved().company.address, "大 同台北市");
    // The running session must know the new title too, not just the file.
    EXPECT_EQ(session().settings().company.title, "大 同");
}

} // namespace
} // namespace semox::shell
