/*
 * Joins the SA, OI and SE definitions into one catalogue and adds the Chinese wording that
 * messages use for tables and for some of their fields. Two maps hold the wording, keyed by table
 * name, and captioned() copies the matching entries into each table definition. This has to happen
 * before the Catalogue is constructed, because callers only get a const reference to it. The
 * catalogue is built on the first call of catalogue() and shared from then on.
 */
#include "database/databases.h"

namespace semox {
namespace {

// What each table holds, as a clerk would name it in a message.
const QHash<QString, QString>& captions()
{
    // The keys must match TableDef::name exactly, letter case included. A table without an entry
    // still works but has an empty caption, for which requireWhole() puts 舊版的其他資料, so a new table
    // needs a line here to be named properly. Captions need not be unique: NCHK, WCHK, SCHK and
    // ACHK share 考核單明細, and a message that drops repeats names the four once. Keys do have to be
    // unique, since a later entry would replace an earlier one.
    static const QHash<QString, QString> byTable{
        // The employees and their lists
        {"SALES", "員工基本資料"},
        {"SAITEM", "員工薪資項目"},
        {"SACOM", "員工經歷"},
        {"SAFAM", "員工眷屬資料"},
        {"SATRAN", "員工受訓紀錄"},
        {"SADOC", "員工附件"},
        {"LICITEM", "員工證照"},
        {"SALESMV", "員工人事調整單"},
        {"PAYMV", "員工薪資調整單"},
        {"SALEFT", "員工離職調整單"},
        // Attendance
        {"WKDAY", "出勤單"},
        {"WKDITEM", "出勤單明細"},
        {"HOLIDAY", "行事曆"},
        {"HOLITEM", "行事曆假日"},
        {"TYM", "年資特休天數表"},
        // Pay runs
        {"PAY", "薪資單"},
        {"PAYITEMA", "薪資單加項"},
        {"PAYITEMB", "薪資單減項"},
        {"BITEM", "借支項目"},
        {"SALBW", "借支單"},
        {"SABWITEM", "借支單明細"},
        {"SALBK", "還款單"},
        {"SABKITEM", "還款單明細"},
        {"QTY", "計件單"},
        {"QTITEM", "計件單明細"},
        {"WORKTYPE", "計件項目"},
        {"WKPAY", "津貼單"},
        {"WKPITEM", "津貼單明細"},
        {"HLT", "保費紀錄"},
        {"HLTITEM", "眷屬保費紀錄"},
        {"AUTOFMT", "報表欄位格式"},
        // Pay settings and rate tables
        {"SITEM", "薪資項目"},
        {"WITEM", "公司班別"},
        {"PAYEX", "薪資結構"},
        {"STERM", "薪資項目計算條件"},
        {"TAX", "薪資扣繳稅額表"},
        {"LABOR", "勞保投保級距表"},
        {"HEALTH", "健保投保級距表"},
        {"RETLAB", "勞退提繳級距表"},
        {"JOBS", "職等金額表"},
        {"JOBSITEM", "職等金額表明細"},
        // Personnel files
        {"INTVIEW", "應徵人員資料"},
        {"INTCOM", "應徵人員經歷"},
        {"INTRAN", "應徵人員受訓紀錄"},
        {"INTFAM", "應徵人員眷屬資料"},
        {"INTDOC", "應徵人員附件"},
        {"CHECKER", "考核單"},
        {"RCHK", "考核評語"},
        {"CHKITEM", "考核項目"},
        {"NCHK", "考核單明細"},
        {"WCHK", "考核單明細"},
        {"SCHK", "考核單明細"},
        {"ACHK", "考核單明細"},
        {"TRKD", "訓練類別"},
        {"TRPLAN", "訓練課程"},
        {"TRPLANS", "訓練課程學員"},
        {"TRCK", "訓練評估單"},
        {"TRCKITEM", "訓練評估單明細"},
        {"TRCKKIND", "訓練評估類別"},
        {"TRCKCONT", "訓練評估內容"},
        {"JOBGP", "職群"},
        {"JOBGITEM", "職群成員"},
        {"RISKIN", "團保加保單"},
        {"RIITEM", "團保加保人員"},
        {"RISKOUT", "團保退保單"},
        {"ROITEM", "團保退保人員"},
        // Code lists and counters
        {"DEPT", "部門資料"},
        {"DEPTORG", "部門組織結構"},
        {"DORGITEM", "部門組織結構明細"},
        {"JOBGRADE", "職等資料"},
        {"BANK", "銀行基本資料"},
        {"KIND", "員工身份別"},
        {"LICTYPE", "証照類別"},
        {"ADDR", "全省地址資料"},
        {"PHRASE", "片語資料"},
        {"SEQNO", "單號紀錄"},
        {"SASIG", "簽核欄"},
        // Withholding
        {"TAXLT", "申報所得扣繳憑單"},
        {"TAXITEM", "申報所得扣繳憑單明細"},
        {"TAXWK", "申報單位資料"},
        // The cash book
        {"COSTI", "費用科目"},
        {"CASH", "收入支出帳傳票"},
        {"CASHI", "收入支出帳傳票明細"},
        // The committee's own records
        {"SEITEM", "補助金科目"},
        {"SEAPPLY", "補助申請單"},
        {"SEAPITEM", "補助申請單明細"},
        {"SESEQNO", "福利單號紀錄"},
        {"SESALES", "經辦人資料"},
        {"MDEPT", "單位基本資料"},
        {"SEPAY", "補助金發放單"},
        {"SEPITEM", "補助金發放單明細"},
        {"SEBPAY", "福利金撥入單"},
        {"SEBITEM", "福利金撥入單明細"},
        {"SCHD", "校別資料"},
        {"USERMARK", "使用者資料"},
        {"USERITEM", "使用者權限"},
    };
    // The map is static, so the reference stays valid after the return and later calls build
    // nothing.
    return byTable;
}

// The numbers, dates and ticks of the tables that imports, transfers and read-ins fill, as their screens
// head them: a value that such a field cannot hold is named by these where no screen shows the field.
const QHash<QString, QHash<QString, QString>>& fieldCaptions()
{
    // The outer key is the table and the inner key the field, because one field name can carry
    // different headings: tax is 固定稅額 in SALES but 扣繳稅額 in TAXITEM, and retlabor is 勞退提繳工資 in the
    // one and 勞退自提總額 in the other. Fields that a definition declares together, such as "pricea
    // priceb" in TAXITEM, need an entry each. When a field is renamed in its table definition, its
    // key here has to follow, or the heading is silently lost.
    static const QHash<QString, QHash<QString, QString>> byTable{
        {"SALES",
         {{"sex", "性別"},
          {"people1", "扶養人數"},
          {"people2", "眷口人數"},
          {"fam", "扶養眷口合計"},
          {"salarytype", "薪資別"},
          {"salaryb", "底薪"},
          {"laboinsu", "勞保保額"},
          {"healinsu", "健保保額"},
          {"allbon", "全勤獎金"},
          {"tax", "固定稅額"},
          {"taxrate", "扣稅比率"},
          {"otrate", "加班費率"},
          {"paytype", "發薪方式"},
          {"tduring", "服務天數"},
          {"tyear", "年資"},
          {"tmonth", "年資月數"},
          {"spday", "目前特未休"},
          {"tallh", "身高"},
          {"wegt", "體重"},
          {"bloodtype", "血型"},
          {"atype", "兵役狀況"},
          {"trantype", "領薪方式"},
          {"workday", "出勤天數"},
          {"ot1h", "1類加班(H)"},
          {"ot2h", "2類加班(H)"},
          {"ot3h", "3類加班(H)"},
          {"ot4h", "假日加班(H)"},
          {"latert", "遲到次數"},
          {"earlyt", "早退次數"},
          {"sday", "病假天數"},
          {"eday", "事假天數"},
          {"dday", "喪假天數"},
          {"hday", "公傷假天數"},
          {"fday", "公假天數"},
          {"spdayt", "特休假天數"},
          {"maday", "婚假天數"},
          {"pday", "產假天數"},
          {"dother1", "其他假別一天數"},
          {"dother2", "其他假別二天數"},
          {"enjchk", "福利委員"},
          {"spdaydue", "本期應休特休"},
          {"retlabor", "勞退提繳工資"},
          {"oldmk", "勞退提撥舊制"},
          {"oldtyear", "舊制保留年資"},
          {"leftmark", "已轉出"},
          {"datadate", "建檔日期"},
          {"startdate", "到職日期"},
          {"leftdate", "離職日期"},
          {"birthdate", "出生日期"},
          {"marr", "已婚"},
          {"addmark", "國內有無住所"},
          {"lastsdd", "最近調薪日"},
          {"labordate", "加保日期"},
          {"allpre", "計全勤"},
          {"ot", "計加班"},
          {"kclock", "上班刷卡"},
          {"npbdate", "停薪期間從"},
          {"npedate", "停薪期間至"},
          {"npaytype", "留職停薪"},
          {"adate", "退伍日期"},
          {"drvidbic", "機車駕照"},
          {"drvidcar", "汽車駕照"},
          {"langche", "國語"},
          {"langtai", "台語"},
          {"langhawa", "客語"},
          {"langeng", "英語"},
          {"langjap", "日語"},
          {"wkbdate", "工作證起始日期"},
          {"wkedate", "工作證終止日期"}}},
        {"SAITEM", {{"payprice", "預設金額"}, {"datadate", "建檔日期"}}},
        {"SACOM",
         {{"line_no", "項次"},
          {"befpay", "待遇"},
          {"datadate", "建檔日期"},
          {"befstart", "任職期間起"},
          {"befend", "任職期間訖"}}},
        {"SAFAM",
         {{"line_no", "項次"},
          {"faminsu", "眷"},
          {"famdis", "福利扣抵"},
          {"datadate", "建檔日期"},
          {"fambdate", "出生日期"},
          {"insubdate", "加保日期"},
          {"insuedate", "退保日期"}}},
        {"SATRAN",
         {{"line_no", "項次"},
          {"datadate", "建檔日期"},
          {"tbegdate", "訓練期間起"},
          {"tenddate", "訓練期間訖"}}},
        {"TAXITEM",
         {{"pricea", "發放金額"},
          {"priceb", "撥入金額"},
          {"amounta", "給付總額"},
          {"tax", "扣繳稅額"},
          {"tamount", "給付淨額"},
          {"trate", "扣繳率(%)"},
          {"retlabor", "勞退自提總額"}}},
    };
    // Returned by reference for the same reason as the table captions: the map lives until the
    // program ends.
    return byTable;
}

// Takes the definitions by value, so it fills in its own copy and hands that back. The order of
// databases and tables stays as it came, which matters because tables are created in that order.
std::vector<DatabaseDef> captioned(std::vector<DatabaseDef> databases)
{
    // Both loops go by reference; by value, the captions would be written to temporary copies and
    // lost.
    for (DatabaseDef& database : databases)
        for (TableDef& table : database.tables) {
            // value() gives an empty string for an unknown table, so a missing caption neither
            // throws nor adds an entry to the shared map.
            table.caption = captions().value(table.name);
            // Tables outside the field map, such as PAY, get an empty set of field captions.
            table.fieldCaptions = fieldCaptions().value(table.name);
        }
    return databases;
}

} // namespace

const Catalogue& catalogue()
{
    // Static initialisation runs once, even if several threads make the first call together. The
    // sequence SA, OI, SE is the one that listedTables() follows when it walks the databases, so
    // changing it also changes the order of reindexing.
    static const Catalogue all(captioned({indexsa(), indexoi(), indexse()}));
    return all;
}

} // namespace semox
