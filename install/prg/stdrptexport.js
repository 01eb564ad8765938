// 報表資料匯出程式：把報表的資料寫成 Excel 活頁簿，再以試算表程式開啟。
//
// 可使用的資料
//   rows     報表的每一筆資料，例如 rows[0].tradeno
//   fields   所有欄位的名稱
//   values   報表的其他數值，例如 values.company、values.printDate
//   layout   報表格式的名稱
// 可使用的功能（另有 msgbox、getname 等程序庫的功能）
//   writeWorkbook(檔名, 資料, 欄位)   寫成 Excel 活頁簿
//   writeCsv(檔名, 資料)              寫成以逗號分隔的文字檔
//   excelopen(檔名)                   以試算表程式開啟

// 要挑選欄位或加上中文標題，請改成：
//   const columns = [["tradeno", "單號"], ["datadate", "日期"]];
const columns = fields;

// 要篩選資料，請改成：
//   const chosen = rows.filter(row => row.tradeno !== "");
const chosen = rows;

const file = tempfile("F") + ".xlsx";
writeWorkbook(file, chosen, columns);
excelopen(file);
