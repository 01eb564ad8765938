/*
 * Builds the tabbed pages on which the system parameters are set. Many fields are tied straight to
 * a place in one of the flag strings by a FlagPosition, which gives the string, the position in it
 * and, for longer texts, the width. Small helpers build what several options share, such as tables
 * with headings, rates and numbering rows. Some fields reach beyond their own flag: a counter
 * writes the last number to the store when it is left, and the slip format and the special leave
 * each keep a helper value in the record.
 */
#include "shell/screens/parameter_pages.h"

#include "classlib/families/dialogs.h"
#include "runtime/numbering.h"

#include <QColorDialog>

namespace semox::shell::parameters {

namespace {

// The first choice is stored as "0", whichever it is.
const QStringList noYes{"否", "是"};
// The first choice here is 是, so a stored "0" means yes, the reverse of noYes. Moving an option
// from one list to the other would turn round the meaning of the values already on file.
const QStringList yesNo{"是", "否"};
const QStringList hiddenShown{"不顯示", "顯示"};

const QString nameHint = "(僅能輸入3個中文字或6個英文字)";
// Two names of six places side by side, 275 to 280 and 281 to 286 of string 1. The first page
// edits them, and otherAbsence() puts them into its captions.
constexpr FlagPosition otherAttendance[] = {{1, 275, 6}, {1, 281, 6}};

Item list(std::initializer_list<Item> options)
{
    return Form(options).labelsLeft();
}

// Items in columns under their headings.
Item tabulated(const QStringList& headings, std::vector<std::vector<Item>> rows)
{
    // The headings need a row of their own at the top. It is added before front() is used, since
    // otherwise they would land in the first row of fields.
    rows.emplace(rows.begin());
    // The heading is captured by copy, because the label may be made after this function has
    // returned.
    for (const QString& heading : headings)
        rows.front().push_back(custom([heading](Screen&) {
            auto* words = new QLabel(heading);
            words->setForegroundRole(QPalette::Link);
            return words;
        }));
    std::vector<Item> lines;
    for (std::vector<Item>& row : rows) {
        for (Item& cell : row)
            cell = Column{cell};
        lines.push_back(Row(row));
    }
    return Form(lines);
}

// An empty result tells timesAllowed() to fall back on its usual wording.
QString payItemName(const QString& code)
{
    return code.isEmpty() ? "" : session().store().lookup("SITEM", "sitemno", code, "itemname").text();
}

QWidget* colourSwatch(Screen& screen)
{
    auto* swatch = new QLabel(" 背 景  ");
    swatch->setAutoFillBackground(true);
    swatch->setFrameShape(QFrame::StyledPanel);
    swatch->setAlignment(Qt::AlignCenter);
    swatch->setFixedSize(80, look::rowHeight);
    // Follows the value in the form and not the saved setting, so a newly chosen colour shows
    // before it is saved.
    screen.whenRefreshed([&screen, swatch] {
        const QColor colour = look::fromSettings(screen.value(formColour).integer());
        swatch->setPalette(QPalette(colour, colour));
    });
    return swatch;
}

void chooseColour(Screen& screen)
{
    const QColor inForce = look::fromSettings(session().settings().formColour);
    const QColor chosen = QColorDialog::getColor(inForce, &screen, "更改顏色");
    // Cancelling the colour dialog gives an invalid colour. The field then gets the colour from
    // the settings in force, not one picked earlier in this window.
    screen.set(formColour, look::toSettings(chosen.isValid() ? chosen : inForce));
}

// The limit also goes into the hint: option [11] passes 5 and reads "位(0..5)", while the others
// keep to 4.
Input decimalsOption(const QString& caption, FlagPosition where, int most = 4)
{
    return flagSpin(caption, where, most).hint(QString("位(0..%1)").arg(most));
}

Item firstOptions()
{
    const Item left = list({
        flagChoice("[01]日期型態", {1, 31}, {"台灣年", "月日年", "年月日", "日月年"}),
        flagChoice("[02]密碼檢查", {1, 40}, {"不使用", "啟動密碼"}),
        Joined{Labelled{"[03]背景顏色", custom(colourSwatch)}, Command{"更改顏色", chooseColour}},
        text("[04]暫存目錄", tempFolder).shownWidth(36),
        flagChoice("[05]薪資發放型式", {1, 240}, {"薪資固定發放", "薪資分期發放"}),
        flagChoice("[06]上期已發薪資計算", {1, 247}, {"僅累計本期薪資", "以實付金額計算"}),
        flagChoice("[07]薪資月份設定", {1, 248}, {"依發薪日期設定", "依本期月份設定"}),
        decimalsOption("[08]數量小數", {1, 264}),
        decimalsOption("[09]單價小數", {1, 265}),
        decimalsOption("[10]計件總價小數", {1, 266}),
        decimalsOption("[11](天)小數設定", {1, 273}, 5),
        decimalsOption("[12]註記小數位數", {3, 3}),
        flagChoice("[13]輸入班別提醒視窗", {1, 274}, hiddenShown),
        flagText("[14]出勤類別名稱(其他)1.", otherAttendance[0]).hint(nameHint),
        flagText("　　　　　　　　　　2.", otherAttendance[1]).hint("(員工出勤管理)"),
    });
    // Options [19] and [20] list 是 first, so their "0" means yes, while the "0" of [15], [17] and
    // [22] means no.
    const Item right = list({
        flagChoice("[15]列印頁數是否自定", {1, 78}, noYes),
        flagChoice("[16]勞健保費收付方式", {3, 1}, {"內含(減項)", "外加(加項)"}),
        flagChoice("[17]期間考勤記錄表全勤參照基本資料計全勤設定", {2, 320}, noYes),
        flagChoice("[18]員工特休未休表之應休特休天數依", {2, 321}, {"特休表", "本期應休"}),
        flagChoice("[19]健保費不足月離職員工需扣減", {2, 182}, yesNo),
        label("(選否,健保費需不足月自動計算)"),
        flagChoice("[20]員工薪資調整調整後資料是否預設薪資資料", {2, 372}, yesNo),
        flagChoice("[21]員工基本資料列印", {1, 269}, {"顯示底薪", "不顯示底薪"}),
        flagChoice("[22]補助撥出撥入是否直接轉收支單", {5, 9}, noYes),
        flagChoice("[23]發放拋轉時是否做加總", {5, 10}, {"否", "是", "詢問"}),
    });
    return Row{left, stretch(), right};
}

// The mask XX.XX puts the point into what is typed, and leaves a stored "00000" alone.
Input rateOption(const QString& caption, FlagPosition where)
{
    return flagText(caption, where).hint("%").onLeave([where](Screen& screen, Record& values) {
        // The point goes in only when the text differs from the flag, is longer than two
        // characters and has no point yet: "0600" becomes "06.00", while "6" stays as it is.
        const QString rate = values.text(flagName(where)).trimmed();
        if (rate != screen.flags().text(where) && rate.size() > 2 && !rate.contains('.'))
            values.set(flagName(where), rate.left(2) + '.' + rate.mid(2));
    });
}

Item secondOptions()
{
    const Command explain{.caption = "說明",
                          .action = [](Screen& screen) { screen.open("setmknote"); },
                          .tip = "按此鈕顯示不足月薪資自動計算說明"};
    const QString unused = "天(未使用90/08/29)";
    // The numbers in the captions are only text and repeat between pages: [18] here is {1, 289},
    // while [18] on the first page is {2, 321}. The overtime hours of [27] to [30] lie end to end,
    // two places each from 65 to 74 of string 2, so none of them can be widened without moving its
    // neighbours.
    const Item left = list({
        flagChoice("[18]年資是否自動計算", {1, 289}, noYes),
        flagChoice("[19]員工基本資料輸入[建檔日期]", {2, 1}, {"可輸入", "不可輸入"}),
        flagChoice("[20]員工基本資料傳輸是否更新[薪資項目]", {2, 2}, noYes),
        flagChoice("[21]員工基本資料金額傳輸", {2, 3}, {"勞保健保", "底薪", "皆傳輸", "不傳輸金額"})
            .vertical(),
        flagText("[22]計件薪資代扣所得稅率", {2, 4, 4}).hint("%(含小數點僅能輸入4位數)"),
        flagChoice("[23]出勤天數計算", {2, 8}, {"實際出勤", "扣除請假"}),
        flagChoice("[24]薪資扣繳所得計算", {2, 60}, {"不含減項", "含減項"}).hint("計算"),
        Row{flagChoice("[25]不足月薪資發放", {2, 61}, {"自行輸入", "自動計算"}), explain},
        flagChoice("[26]加班應稅/免稅計算", overtimeSplit, {"自行輸入", "分開計算"}),
        Joined{flagText("[27]免稅加班時數設定  1.男", {2, 65, 2}),
               flagText("小時  2.女", {2, 67, 2}).hint("小時")},
        flagText("[28]平時第1類加班最高", {2, 69, 2}).hint("小時"),
        flagText("[29]平時第2類加班最高", {2, 71, 2}).hint("小時"),
        flagText("[30]平時第3類加班最高", {2, 73, 2}).hint("小時"),
        flagSpin("[31]健保眷口最多人數", {2, 80}, 5).hint("(最多僅能5人)"),
    });
    const Item right = list({
        flagChoice("[32]年資未滿一年員工出勤輸入特休年假", firstYearReminder, hiddenShown).hint("提醒視窗"),
        flagChoice("[33]特休天數", {2, 84}, {"不累加", "累加", "上限為(今年+去年)", "上限為(今年+去年1/2)"})
            .vertical(),
        flagChoice("[34]是否有簽核欄", {2, 85}, noYes),
        flagChoice("[35]計薪期間與出勤期間分開", {2, 103}, noYes),
        flagChoice("[36]列印固定欄位", {2, 171}, {"部門", "職稱/職等"}),
        flagChoice("[37]郵局薪資名冊列印局號帳號是否有'-'附號", {2, 119}, noYes),
        flagChoice("[38]自訂薪資清冊20,23欄報表版面", {2, 120}, {"A4", "B4"}),
        flagChoice("[39]是否參考科目金額對照表", {2, 121}, noYes),
        rateOption("[40]勞退提撥率", {2, 366, 5}),
        flagChoice("[41]勞退提撥金", {2, 371}, {"內含", "外加"}),
        rateOption("舊制勞退提撥率", {2, 134, 5}),
        flagText("[21]年資換算:  1年＝", daysOfYear).hint(unused).hidden(),
        flagText("[22]年資換算:  1月＝", {1, 399, 2}).hint(unused).hidden(),
    });
    return Row{left, stretch(), right};
}

// Passing through the field writes nothing, or it would take back the numbers issued since it was filled.
Input counterField(const Counter& counter)
{
    // Both handlers below need the same mark and run after this function has returned, so they
    // share its ownership. With a plain copy in each, the one would not see what the other sets.
    const auto changed = std::make_shared<bool>(false);
    Input field = text("", counter.field).like(counter.table, counter.field);
    field.traits().storedOnLeave = true;
    return field
        .initially([counter](Screen& screen, const Record&) { return lastNumber(screen.store(), counter); })
        .onChange([changed](Screen&, Record&) { *changed = true; })
        .onLeave([changed, counter](Screen& screen, Record& values) {
            // Reads the mark and clears it in one step, so leaving the field again without a new
            // change writes nothing.
            if (std::exchange(*changed, false))
                setLastNumber(screen.store(), counter, values.text(counter.field));
        });
}

// A counter of the employee database from which no screen takes numbers.
constexpr Counter spare(const char* field, FlagPosition prefix)
{
    return {"SEQNO", field, "", prefix};
}

Item numbering(std::initializer_list<std::pair<const char*, Counter>> kinds)
{
    std::vector<std::vector<Item>> rows;
    // The choice between running numbers and own entry lies in the place right after the prefix:
    // 發薪單號 has its prefix at {1, 362} and its choice at {1, 363}. A new kind therefore needs two
    // free places in a row.
    for (const auto& [caption, counter] : kinds)
        rows.push_back(
            {label(caption),
             flagChoice("", {counter.prefix.string, counter.prefix.position + 1}, {"流水號", "自行輸入"}),
             flagText("", counter.prefix).shownWidth(2).upperCase(), counterField(counter)});
    return tabulated({"單號名稱", "功能選擇", "起始字元", "目前編碼"}, rows);
}

Item firstNumbering()
{
    return Row{numbering({
                   {"[01]發薪單號", spare("payseqno", {1, 362})},
                   {"[02]津貼扣項", spare("wkpayseqno", {1, 364})},
                   {"[03]出勤單號", spare("wkdayseqno", {1, 366})},
                   {"[04]人事異動", counters::personnelChange},
                   {"[05]薪資異動", counters::salaryChange},
                   {"[06]離職單號", counters::leaving},
                   {"[07]借支單號", spare("sabwseqno", {1, 390})},
                   {"[08]還款單號", spare("sabkseqno", {1, 392})},
                   {"[09]薪資結構", counters::salaryStructure},
               }),
               stretch(),
               numbering({
                   {"[10]計件管理", spare("qtyseqno", {1, 262})},
                   {"[11]人才資料", spare("intvseqno", {1, 267})},
                   {"[12]扣繳憑單", counters::statement},
                   {"[13]考核單號", spare("chkseqno", {1, 287})},
                   {"[14]申報單位", counters::reportingUnit},
                   {"[15]教育訓練", spare("trpnseqno", {2, 62})},
                   {"[16]健保費用", spare("hltseqno", {2, 82})},
                   {"[17]課程評估", spare("trckseqno", {2, 154})},
               }),
               stretch()};
}

Item secondNumbering()
{
    return numbering({
        {"[01]申請單號", counters::application},
        {"[02]發放單號", counters::payout},
        {"[03]撥入單號", counters::allocation},
        {"[04]收支單號", counters::voucher},
        {"[04]勞健保轉入單號", spare("riskinseqno", {2, 178})},
        {"[05]職等科目金額序號", spare("jobsseqno", {2, 180})},
    });
}

// It bears the name of its pay item, where the pay settings name one.
Input timesAllowed(const QString& number, const QString& usual, FlagPosition payItem, FlagPosition where)
{
    // The caption is put together once, while the page is being built, so a pay item changed
    // afterwards shows only when the page is built again.
    const QString name = big5::left(payItemName(session().flags().text(payItem)), 10).trimmed();
    return flagSpin(number + (name.isEmpty() ? usual : name) + "  全勤許可次數", where).hint("次(0..9)");
}

Input otherAbsence(const QString& number, int which, FlagPosition where)
{
    // The number counts from 1 and the array from 0, so only 1 and 2 are valid. Without a name on
    // file the caption reads 其他1 or 其他2.
    const QString name = session().flags().text(otherAttendance[which - 1]);
    return flagChoice(number + (name.isEmpty() ? "其他" + QString::number(which) : name) +
                          "      是否影響全勤",
                      where, yesNo);
}

Item customLeaves()
{
    std::vector<Item> rows;
    // Each leave takes seven places of string 4, six for the name and one for the tick. The first
    // has 1 to 6 and 7; the last has 36 to 41 and 42 and is captioned "[19]自訂假6".
    for (int leave = 0; leave < 6; ++leave)
        rows.push_back(
            Row{flagText(QString("[%1]自訂假%2").arg(14 + leave).arg(1 + leave), {4, 1 + 7 * leave, 6}),
                flagTick("", {4, 7 + 7 * leave})});
    return Column{Form(rows).labelsLeft(), label(nameHint)};
}

Item attendance()
{
    const auto noteSpecialLeave = [](Screen&, Record& values) {
        // In the record a choice counts from 1, although the first one is stored as "0". The value
        // 2 is therefore 是, the second entry of noYes.
        values.set(specialLeaveCounts, values.integer(flagName({2, 90})) == 2);
    };
    // For [03] to [10] a stored "0" means that the absence does not count against full attendance.
    // [11] to [13] list 是 first, so there "0" means that it does.
    const Item rules = list({
        timesAllowed("[01]", "遲      到", {1, 314, 3}, {2, 86}),
        timesAllowed("[02]", "早      退", {1, 317, 3}, {2, 88}),
        Joined{flagChoice("[03]特休假      是否影響全勤", {2, 90}, noYes).onChange(noteSpecialLeave),
               flagSpin("許可天數", {2, 91}).hint("天(0..9)").enabledIf([](Screen&, const Record& values) {
                   // Reads the helper value that noteSpecialLeave sets, so the days open and close
                   // with the choice beside them.
                   return values.logical(specialLeaveCounts);
               })},
        flagChoice("[04]到離職      是否影響全勤", {2, 93}, noYes),
        flagChoice("[05]公傷假      是否影響全勤", {2, 94}, noYes),
        flagChoice("[06]公    假      是否影響全勤", {2, 95}, noYes),
        flagChoice("[07]喪    假      是否影響全勤", {2, 96}, noYes),
        flagChoice("[08]婚    假      是否影響全勤", {2, 97}, noYes),
        flagChoice("[09]產    假      是否影響全勤", {2, 98}, noYes),
        flagChoice("[10]病    假      是否影響全勤", {2, 99}, noYes),
        otherAbsence("[11]", 1, {2, 100}),
        otherAbsence("[12]", 2, {2, 101}),
        flagChoice("[13]事    假      是否影響全勤", {2, 102}, yesNo),
    });
    return Column{Group{"!注意", label("此頁[01-13]設定只適用[期間考勤記錄表]的[全勤]欄")},
                  Row{rules, stretch(), customLeaves(), stretch()}};
}

Item footers()
{
    // Each footer takes three places: the choice, then its code in the two after it. The first has
    // 156 and 157 to 158, and the next begins at 159. The starts jump from 168 to 172 because 171
    // belongs to option [36] of the second page.
    const auto footer = [](const char* caption, int position) {
        return std::vector<Item>{
            label(caption), flagChoice("", {2, position}, {"標準", "使用單尾"}),
            flagText("", {2, position + 1, 2}).shownWidth(3).hint("(僅能輸入2個英文字)")};
    };
    return tabulated({"", "", "單尾代號"}, {
                                               footer("[01]月薪薪資總表單尾設定", 156),
                                               footer("[02]員工薪資清冊單尾設定", 159),
                                               footer("[03]自訂薪資清冊單尾設定", 162),
                                               footer("[04]津貼扣項列印單尾設定", 165),
                                               footer("[05]薪資轉帳名冊單尾設定", 168),
                                               footer("[06]自訂津貼列印單尾設定", 172),
                                               footer("[07]津貼具領名冊單尾設定", 175),
                                           });
}

// Leaving either of the two long formats, for another format or another field, brings a reminder.
Input slipFormat()
{
    constexpr FlagPosition where{1, 261};
    const auto remindOf = [](int format) {
        // Formats count from 1 in the record, so 7 and 8 are the two 930 by 2400 formats at the
        // end of the list.
        constexpr int firstLongFormat = 7;
        if (format >= firstLongFormat)
            msgbox("s請選擇薪資項目列印順序");
    };
    return flagChoice("", where,
                      {"10 行", "20 行", "含數量單價", "15行", "套表(10行)", "A5(10行)",
                       "套表(長930mm寬2400mm)", "不套表(長930mm寬2400mm)"})
        .vertical()
        .onChange([=](Screen&, Record& values) {
            // By now the field already holds the new format, and only the helper value still knows
            // the one before. Going from 7 to 2 finds 7 here and brings the reminder; going from 2
            // to 7 finds 2 and stays silent until the field is left.
            const int left = values.integer(slipFormatInHand);
            values.set(slipFormatInHand, values[flagName(where)]);
            // A call that brings no new format finds both values equal and must not remind.
            if (left != values.integer(slipFormatInHand))
                remindOf(left);
        })
        .onLeave([=](Screen&, Record& values) {
            // Zero is no format, so the first change on a later visit is not measured against a
            // format from this one.
            values.set(slipFormatInHand, 0);
            remindOf(values.integer(flagName(where)));
        });
}

Item slipItem(int position)
{
    const FlagPosition where{2, position, 6};
    // The name is looked up from the code in the form, not from the saved flag, so it belongs to
    // what has been typed. An empty code shows an empty name.
    const auto name = [where](Screen&, const Record& values) {
        return payItemName(values.text(flagName(where)));
    };
    return Joined{flagText("", where).upperCase(), shown("", name).shownWidth(16)};
}

Item slipOrder()
{
    // A code takes six places. The ten additions fill 206 to 265 and the first nine deductions 266
    // to 319. Place 320 belongs to option [17] of the first page, so the tenth deduction uses 200
    // to 205.
    std::vector<std::vector<Item>> rows;
    // The tenth deduction lies before all the others.
    for (int row = 0; row < 10; ++row)
        rows.push_back({label(QString::asprintf("%02d.", row + 1)), slipItem(206 + 6 * row),
                        slipItem(row == 9 ? 200 : 266 + 6 * row)});
    return tabulated({"", "加項", "減項"}, rows);
}

Item paySlips()
{
    return Row{
        Column{
            Group{"[01]薪資條(袋)格式", slipFormat()},
            Group{"[02]薪資條(袋)列印剩餘特休",
                  flagChoice("", {1, 272}, {"不顯示", "顯示", "年資不足一年員工預設為零"})},
            Group{"[03]薪資管理無[薪資項目]是否列出", flagChoice("", {2, 9}, noYes)},
        },
        Column{
            Group{"[04]薪資條列印薪資項目順序(僅適用於格式為 930x2400mm格式]", slipOrder()},
            Group{"[05]勞退提撥金外加時是否列印勞退提撥項目",
                  flagChoice("", {3, 2}, yesNo).hint("(_xRT:表勞退提撥額)")},
        },
    };
}

} // namespace

// The tabs appear in the order given here. attendance() reads the session's flags, and pay item
// names from its store, while it builds its captions, so the session must be ready before this is
// called.
Item pages()
{
    return Pages{
        Page{"系統設定(一)", firstOptions()},
        Page{"系統設定(二)", secondOptions()},
        Page{"單號設定(一)", firstNumbering()},
        Page{"考勤設定", attendance()},
        Page{"單尾設定", footers()},
        Page{"單號設定(二)", secondNumbering()},
        Page{"薪資條設定", paySlips()},
    };
}

} // namespace semox::shell::parameters
