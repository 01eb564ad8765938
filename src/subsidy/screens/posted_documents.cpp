#include "subsidy/screens/posted_documents.h"

namespace semox::subsidy {

Input voucherNumber()
{
    return text("收支單號", "cashno").readOnly().hidden(!postingSwitchedOn(session().flags()));
}

EntryScreen posted(EntryScreen entry, std::function<VoucherLines(Screen&)> askVoucherLines, PostingSave save)
{
    const auto chosen = std::make_shared<VoucherLines>();
    entry.onNew = [](EntryWindow& screen) { screen.set("tradedate", session().today()); };
    // The voucher is booked to the subject's account, and income or expense booked to none would be left
    // out of the accounts' totals while the cash book counts it.
    entry.required.push_back({"seitemno", postsVouchers});
    entry.beforeSave = [chosen, askVoucherLines](EntryWindow& screen) {
        const auto preset = presetVoucherLines(screen.flags());
        *chosen = preset ? *preset : askVoucherLines(screen);
        return true;
    };
    entry.write = [chosen, save](EntryWindow& screen, Document& document) {
        try {
            save(screen.store(), screen.flags(), document, *chosen);
        } catch (const StoreFailure&) {
            // The entry is kept for another try, which posts under the voucher number taken now.
            screen.record().set("cashno", document.header()["cashno"]);
            throw;
        }
    };
    entry.texts.saveFailed = "S存檔不成功,請重存!";
    entry.texts.goOn = "Y存檔完成,是否繼續";
    entry.goOn = EntryScreen::GoOn::AfterNew;
    return entry;
}

} // namespace semox::subsidy
