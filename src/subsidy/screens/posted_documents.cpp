#include "subsidy/screens/posted_documents.h"

namespace semox::subsidy {

Input voucherNumber()
{
    return text("收支單號", "cashno").readOnly().hidden(!postingSwitchedOn(session().flags()));
}

EntryScreen posted(EntryScreen entry, const QString& document,
                   std::function<VoucherLines(Screen&)> askVoucherLines, PostingSave save)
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
    // The voucher may have been paid out or printed already, so only the clerk can say that it goes too.
    entry.afterErase = [document](const Document& deleted) {
        const QString voucher = deleted.fetchedHeader().text("cashno");
        if (voucher.isEmpty())
            return QString();
        return "W" + document + "已刪除,但它轉入的收支傳票 " + voucher +
               " 仍在收支帳中。\n如果這張傳票也不再需要,請到收支帳款的收入支出傳票建立找出它並刪除。";
    };
    entry.texts.saveFailed = "S存檔不成功,請重存!";
    entry.texts.goOn = "Y存檔完成,是否繼續";
    entry.goOn = EntryScreen::GoOn::AfterNew;
    return entry;
}

} // namespace semox::subsidy
