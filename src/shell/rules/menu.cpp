/*
 * Builds the table of menu pads and their functions on first use and gives it out in three ways:
 * the pads themselves, a flat copy of the functions, and the single entry for a screen name. Each
 * function's id is worked out from where it stands in the table, so the order of the rows is data
 * and not only layout. The reference and the pointer given out lead into that one static table,
 * which lives until the program ends.
 */
#include "shell/rules/menu.h"

namespace semox::shell {

namespace {

// Ids count from 1 on both levels, and the ordinal starts again in each pad: "paymv", the second
// function of the second pad, gets {2, 2}. The pads are taken by value, so the ids go into a copy
// that is then handed back.
std::vector<MenuPad> numbered(std::vector<MenuPad> pads)
{
    for (int padNumber = 1; MenuPad & pad : pads) {
        for (int ordinal = 1; MenuFunction & function : pad.functions)
            function.id = {padNumber, ordinal++};
        ++padNumber;
    }
    return pads;
}

} // namespace

// Rights are stored by position: a new function goes at the end of its pad.
const std::vector<MenuPad>& menuPads()
{
    // A local static is initialised once, even when several threads make the first call. The rows
    // leave the id out for numbered() to fill in, and a third value, where given, is
    // joinsPrevious. Inserting a row shifts the ids of those after it in the pad, and moving a pad
    // shifts all of its functions.
    static const std::vector<MenuPad> pads = numbered({
        {"補助管理",
         {
             {"補助金科目建立系統", "seitem"},
             {"獎學金建立管理系統", "seapply1"},
             {"高親補助金建立系統", "seapply2"},
             {"一般補助金建立系統", "seapply3"},
             {"補助金發放建立系統", "sepay"},
             {"福利金撥入管理系統", "sebpay"},
             {"期間補助發放明細表", "pdaysepay"},
             {"補助金未發放明細表", "pdayseapy"},
             {"期間福利金撥入明細", "pdaysebpay"},
         }},
        {"異動調整",
         {
             {"員工人事調整", "salesmv"},
             {"員工薪資調整", "paymv"},
             {"員工離職調整", "saleft"},
         }},
        {"所得申報",
         {
             {"申報單位建立", "taxwk"},
             {"扣繳憑單管理", "taxlt"},
             {"憑單合併列印", "ptaxltyf"},
             {"媒體申報製作", "taxltcopy"},
             {"所得稅核算表", "ptottax"},
         }},
        {"設定處理",
         {
             {"公司班別建立", "witem"},
             {"薪資項目建立", "sitem"},
             {"基本計薪設定", "basemark"},
             {"薪資結構設定", "payex"},
         }},
        {"基本資料",
         {
             {"員工資料建立", "sales"},
             {"公司部門建立", "dept"},
             {"員工職等建立", "jobgrade"},
             {"銀行資料建立", "bank"},
             {"組織資料建立", "deptorg"},
             {"員工郵寄標籤", "plabelc"},
             {"證照類別建立", "lictype"},
             {"員工證照建立", "saleslic"},
             {"員工身份別建立", "kind"},
             {"經辦人資料建立", "sesales"},
             {"單位資料建立", "mdept"},
             {"校別資料建立", "schd"},
         }},
        {"基本報表",
         {
             {"員工薪資項目表", "psaitem"},
             {"員工基本資料表", "psales"},
             {"員工學歷專長表", "psalesd"},
             {"員工生日名冊表", "pbirth"},
             {"員工聯絡電話表", "psaltel"},
             {"不足月員工明細", "psalunm"},
             {"福利委員明細表", "psalsrv"},
             {"員工證照明細表", "psallic"},
         }},
        {"分析統計",
         {
             {"員工福利金撥入統計表", "ptotbpay"},
             {"員工補助金統計分析表", "ptotapy"},
             {"單位補助金統計分析表", "ptotapym"},
             {"單位獎金校別統計分析", "ptcapy"},
         }},
        {"收支帳款",
         {
             {"費用科目建立系統", "costi"},
             {"收入支出傳票建立", "cash"},
             {"期間 科 目 收 支表", "pcashd"},
             {"期間科目收支統計", "pcash"},
             {"期間 收 支 帳 列印", "pcashlist"},
             {"期間 收 支 日 計表", "pcashdd"},
             {"員工收支明細報表", "pdcash"},
             {"收   支   損   益   表", "pcashio"},
             {"月  收  入   分 析表", "pycashi"},
             {"月  支  出   分 析表", "pycasho"},
         }},
        {"系統維護",
         {
             {"系統資料索引", "autondx"},
             {"片語資料建立", "phrase"},
             {"系統密碼設定", "usermark"},
             {"系統參數設定", "setmark"},
             {"公司抬頭設定", "settitle"},
             {"全省地址維護", "addredit"},
             {"員工資料傳輸", "saltran"},
             {"員工資料匯出", "salesout"},
             {"員工資料匯入", "salesin", true},
             {"資料備份處理", "pbackup"},
             {"資料還原處理", "preduce", true},
         }},
    });
    return pads;
}

// The copies come pad by pad in menu order and keep their ids, so id.pad still tells where each
// one belongs.
std::vector<MenuFunction> menuFunctions()
{
    std::vector<MenuFunction> all;
    for (const MenuPad& pad : menuPads())
        all.insert(all.end(), pad.functions.begin(), pad.functions.end());
    return all;
}

// Compares the whole name, case included. The pointer leads into the static table, so the caller
// may keep it but must not delete it.
const MenuFunction* menuFunctionOf(const QString& screen)
{
    for (const MenuPad& pad : menuPads())
        for (const MenuFunction& function : pad.functions)
            if (function.screen == screen)
                return &function;
    return nullptr;
}

} // namespace semox::shell
