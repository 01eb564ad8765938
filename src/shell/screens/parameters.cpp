// The system parameters, and the note on pay for part of a month.

#include "shell/rules/users.h"
#include "shell/screens/parameter_pages.h"
#include "shell/screens/screens.h"

namespace semox::shell {

namespace {

// Only the values that lie outside the flags are handled here. The colour and the two values of
// the visit are declared with keep(), and the colour is declared before set() gives it a value.
void fill(Screen& screen)
{
    const Settings& settings = session().settings();
    screen.keep(Field::integer(parameters::formColour));
    screen.keep(Field::logical(parameters::specialLeaveCounts));
    screen.keep(Field::integer(parameters::slipFormatInHand));
    screen.set(parameters::formColour, settings.formColour);
    screen.set(parameters::tempFolder, settings.tempPath);
}

// Takes back what fill() put on the screen. The login check comes first, so a refusal is thrown
// before the folder or the colour in the settings is changed.
void collect(Screen& screen, Settings& settings)
{
    if (settings.flags.loginOn() && !someoneManagesUsers(screen.store()))
        throw Refusal("W目前沒有任何使用者可使用「系統密碼設定」,啟動密碼後將無人能登入。\n"
                      "請先在「系統密碼設定」建立使用者,並勾選其「系統密碼設定」的「可用」,"
                      "再將密碼檢查設為「啟動密碼」。");
    // An empty one stays empty, and stands for the system's temporary folder.
    const QString folder = screen.value(parameters::tempFolder).text().trimmed();
    settings.tempPath =
        folder.isEmpty() || folder.endsWith('\\') || folder.endsWith('/') ? folder : folder + '\\';
    settings.formColour = screen.value(parameters::formColour).integer();
}

// The new colour is applied first, before the check that may throw. A refusal skips both notices
// and finish().
void afterSave(Screen& screen)
{
    look::apply(session().settings().formColour);
    const Flags& flags = screen.flags();
    // Zero days are refused only while the reminder is '1'. With any other choice the field may
    // stay at zero.
    if (flags.is(parameters::firstYearReminder, '1') && flags.number(parameters::daysOfYear).isZero())
        throw Refusal("W****請輸入年資換算1年天數,\n否則無法自動判斷員工年資未滿一年\n");
    if (flags.is(parameters::overtimeSplit, '1'))
        msgbox("S加班應稅/免稅分開計算注意事項:\n"
               "1.在[設定處理][薪資項目建立]中須建立各項加班基本科目\n"
               "   並皆分為(1)應稅加班(2)免稅加班\n"
               "   例:A05為第一類加班;A05_1為應稅第一類加班\n"
               "2.在[設定處理][項目條件設定]中如為免稅加班性質的科目\n"
               "   須在(28)排除計算年度扣繳金額打勾\n");
    msgbox("S系統參數更新完成,請關閉本系統,重新進入");
    screen.finish();
}

// The flags come from the table behind pages(), so a new flag option needs no line in fill() or
// collect(), but a value that is no flag needs one in both.
OptionScreen setmark()
{
    return {
        .caption = "系統參數設定處理",
        .body = parameters::pages(),
        .onOpen = fill,
        .collect = collect,
        .afterSave = afterSave,
    };
}

Dialog setmknote()
{
    // Fixed text that calculates nothing, so it must be kept in step with the pay calculation by
    // hand. Both ends count in its examples: the 1st to the 20th is 20 days, and the 21st to the
    // 31st is 11.
    return {
        .caption = "不足月員工自動計算說明 ",
        .body =
            Column{
                label("一、「[25]不足月薪資發放」設為「自動計算」時，系統才會自動計算不足月的金額。"),
                label("二、計算當月薪資前，請先列印「不足月員工明細」，核對哪些員工只工作部分天數。"),
                label("三、離職日期為最後工作日。離職當月的工作天數由 1 日算至離職日，頭尾都算：\n"
                      "　　20 日離職者，工作天數為 20 天。"),
                label(
                    "四、當月留職停薪期滿復職者，須仍註記為留職停薪，才會以不足月計算，計薪完成後再取消註記。\n"
                    "　　「不足月員工明細」的起訖日須與計薪期間相同。工作天數由期滿次日算至計薪期間末日，頭尾都算：\n"
                    "　　20 日期滿、計薪至 31 日者為 11 天。未如期復職者，請改輸入離職日期或延長留職停薪。"),
                label("五、各薪資項目的不足月金額＝該項目的月薪 × 當月實際工作天數 ÷ 當月應工作天數。"),
                label("六、項目條件設定中可註記「不足月不發放」或「不足月全額發放」，兩者不可同時勾選；\n"
                      "　　註記的項目分別以零或全月金額計算。"),
            },
    };
}

} // namespace

void registerParameters(Registry& screens)
{
    screens.add("setmark", setmark);
    screens.add("setmknote", setmknote);
}

} // namespace semox::shell
