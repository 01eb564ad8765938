// The windows that explain the two coded columns of a statement.

#include "tax/screens/screens.h"

namespace semox::tax {

namespace {

// An entry may go on in further lines.
Dialog numberedHelp(const QString& caption, const QString& heading, const QStringList& entries)
{
    // The heading is the first label and carries no number.
    std::vector<Item> lines{label(heading)};
    // The entry is taken as a copy because replace changes it in place. Every line break inside it
    // is followed by an indent, so further lines stand clear of the numbers. The text is inserted
    // last, so a percent sign in an entry is not taken for a placeholder.
    for (int number = 1; QString entry : entries)
        lines.push_back(label(QString("%1. %2").arg(number++).arg(entry.replace("\n", "\n　 "))));
    return {.caption = caption, .body = Column(lines)};
}

// Opened by a right click in the fmtmark column of the statement.
Dialog taxifmtlt()
{
    // What belongs in the column is the character in brackets, not the running number in front:
    // the seventh entry stands for K.
    return numberedHelp("註記輸入說明 ", "註記:為一位文字,說明如下:",
                        {
                            "87年度以後緩課之盈餘轉增資股票股利,請輸入 [A]",
                            "87年度以後非居住者股東之股利分配明細,請輸入 [B]",
                            "87年度以後之股利憑單資料,請輸入 [C]",
                            "短期票券利息或政府舉辦之獎券中獎獎金,請輸入 [D]",
                            "87年度以後大陸地區股東之股利分配明細,請輸入 [E]",
                            "87年度以後非居住者或大陸地區股東之股利扣(免)繳資料,請輸入 [F]",
                            "借券所得,請輸入 [K]",
                            "房屋以外之租賃所得,請輸入 [L]",
                            "86年度以前取得之上市公司緩課股票,放棄緩課之所得,請輸入 [M]",
                            "不符緩課規定之增資資料,請輸入 [N]",
                            "其他營利所得,請輸入 [Y]",
                            "不屬於以上各項者,請留 [空白]",
                        });
}

// Opened by a right click in the taxidno column, whose meaning changes with the income format.
Dialog taxidnote()
{
    // Literals without a comma between them join into one entry, so the three lines on format 54
    // stay under number 4. A comma put after one of them would start a new number.
    return numberedHelp("本欄(所得人代號或帳號、外僑護照號碼....等)輸入說明 ",
                        "以所得格式區分,定義本欄輸入之內容,說明如下:",
                        {
                            "格式51(房屋租賃):輸入房屋稅籍編號12碼。\n"
                            "第1碼為房屋所在縣市之代號,第2至12碼為房屋稅單上之稅籍編號。",
                            "格式9A(執行業務):依財稅資料中心之業別代號表,輸入執行業務者之業別代號2碼。",
                            "格式9B(稿費):輸入必要費用別代號2碼,其後留空白。\n"
                            "98:非自行出版之稿費、版稅、樂譜、作曲、編劇、漫畫及講演鐘點費等七項。\n"
                            "99:自行出版之稿費、版稅、作曲、編劇及漫畫。",
                            "格式54(股利)且註記為A、B、C或E:依序輸入下列三項,其後留空白。\n"
                            "稅額扣抵比率4碼(百分比,整數及小數各2位)、分配次數2碼、\n"
                            "除權(息)基準日6碼(民國年、月、日)。",
                            "其他格式:輸入所得人代號或帳號,外僑則輸入護照號碼,其後留空白。",
                        });
}

} // namespace

void registerStatementHelp(Registry& screens)
{
    screens.add("taxifmtlt", taxifmtlt);
    screens.add("taxidnote", taxidnote);
}

} // namespace semox::tax
