// The code lists of the sample company.

#include "sample/office.h"

namespace semox::sample {
namespace {

// The department codes tie the three tables together. Each unit in DEPTORG heads the DORGITEM
// lines that repeat its orgno and datadate, and each line names a DEPT row one deptleve below: A00
// at level 1 has B00 at level 2, which has B10 at level 3. C00 and D00 have no units below them,
// so they have no DEPTORG row.
void writeOrganisation(Office& office)
{
    office.fill("DEPT", {"deptno", "deptname", "deptleve", "charger", "remark"},
                {{"A00", "總經理室", 1, chairperson, "經營規劃與稽核"},
                 {"B00", "管理部", 2, "方惠敏", "人事、總務與採購"},
                 {"B10", "財務課", 3, "石佩雲", "會計與出納"},
                 {"C00", "業務部", 2, "杜承恩", "國內外銷售"},
                 {"D00", "研發部", 2, "紀柏安", "產品設計與試作"},
                 {"E00", "製造部", 2, "溫國樑", "生產管理"},
                 {"E10", "加工課", 3, "田振聲", "車床與銑床加工"},
                 {"E20", "品保課", 3, "白秀蘭", "進料與成品檢驗"}});

    // One date serves the heads and their lines, so the two tables match on datadate as well as on
    // orgno.
    const QDate date(office.firstYear(), 1, 2);
    office.fill("DEPTORG", {"orgno", "orgname", "datadate", "deptleve"},
                {{"A00", "總經理室", date, 1}, {"B00", "管理部", date, 2}, {"E00", "製造部", date, 2}});
    // line_no starts again at 1 for each orgno.
    office.fill("DORGITEM", {"orgno", "datadate", "line_no", "deptno", "remark"},
                {{"A00", date, 1, "B00", "幕僚單位"},
                 {"A00", date, 2, "C00", "事業單位"},
                 {"A00", date, 3, "D00", "事業單位"},
                 {"A00", date, 4, "E00", "生產單位"},
                 {"B00", date, 1, "B10", ""},
                 {"E00", date, 1, "E10", "三班制"},
                 {"E00", date, 2, "E20", ""}});
}

void writeEmployeeCodes(Office& office)
{
    office.fill("JOBGRADE", {"jobno", "jobgrade", "jobgrate"},
                {{"G1", "助理", 100},
                 {"G2", "專員", 110},
                 {"G3", "組長", 125},
                 {"G4", "課長", 150},
                 {"G5", "經理", 200}});
    office.fill("KIND", {"line_no", "kindno", "kindname"},
                {{1, "K1", "正職人員"}, {2, "K2", "約聘人員"}, {3, "K3", "部分工時人員"}});
    office.fill("BANK", {"bankno", "bankname", "cashday", "address", "tel"},
                {{"9010011", "安和銀行新店分行", 1, "新北市新店區中山路20號", "02-2555-0211"},
                 {"9020035", "永晴銀行板橋分行", 2, "新北市板橋區文化路88號", "02-2555-0335"},
                 {"9030102", "豐川銀行中壢分行", 2, "桃園市中壢區民生路5號", "03-455-0102"}});
    office.fill("LICTYPE", {"line_no", "licno", "licname", "licnote", "licrem"},
                {{1, "L01", "堆高機操作技術士", "單一級", "每三年回訓"},
                 {2, "L02", "職業安全衛生管理員", "乙級", "每二年回訓"},
                 {3, "L03", "急救人員", "訓練十六小時", "每三年回訓"},
                 {4, "L04", "會計事務技術士", "丙級", ""}});
}

void writeCommitteeCodes(Office& office)
{
    // U01 takes its address and telephone from the constants that describeCompany also uses. The
    // fax number is a literal in both places, so a change to it has to be made twice.
    office.fill(
        "MDEPT", {"mdeptno", "mdeptname", "maddr", "mtel", "mfax", "matten", "remark"},
        {{"U01", "總公司", committeeAddress, committeeTelephone, "02-2555-0169", "方惠敏", "福委會所在地"},
         {"U02", "新莊廠", "新北市新莊區自強街45號", "02-2555-0450", "02-2555-0451", "田振聲", ""},
         {"U03", "中壢廠", "桃園市中壢區和平路210號", "03-455-0210", "03-455-0211", "白秀蘭", ""},
         {"U04", "台中營業所", "台中市西屯區文化路66號3樓", "04-2555-0066", "04-2555-0067", "杜承恩", ""}});
    office.fill("SESALES", {"salesno", "salesname"},
                {{"H01", "石佩雲"}, {"H02", "方惠敏"}, {"H03", "紀柏安"}});
    office.fill("SCHD", {"sno", "schname"},
                {{"1", "國小"}, {"2", "國中"}, {"3", "高中職"}, {"4", "大專院校"}});
    office.fill("PHRASE", {"phraseno", "phrasename"},
                {{"00001", "經委員會議決議通過"},
                 {"00002", "證明文件已核對"},
                 {"00003", "隨當月薪資發放"},
                 {"00004", "資料不全，待補件"},
                 {"00005", "已辦妥離職交接"}});
}

// Writes a tree of three levels into one table: cities with type 1, districts with type 2, roads
// with type 3. Each row points to its parent through fatherno, and every district gets its own
// copy of the whole road list. With two roads, the first city is number 1, its first district 2
// and the roads 3 and 4; a second district of that city is then 5, with the city's serno as its
// fatherno.
void writeAddressTree(Office& office)
{
    // One counter runs through all three levels, so a serno is unique in the whole table and not
    // just among siblings.
    int count = 0;
    // Returns the serno of the new row, because the children need it as their father. A parent
    // therefore has to be added before anything below it.
    const auto add = [&](const QString& father, const QString& name, const QString& areano,
                         const char* level) {
        const QString serno = padded(++count, 5);
        office.store.insert(
            "ADDR",
            {{"serno", serno}, {"fatherno", father}, {"name", name}, {"areano", areano}, {"type", level}});
        return serno;
    };
    // Maps a city's name to its serno, so the districts of one city need not stand together in the
    // list.
    QHash<QString, QString> cities;
    for (const District& district : districts()) {
        // Without this check a city would get another row for each further district. A city has an
        // empty father and no areano.
        if (!cities.contains(district.city))
            cities.insert(district.city, add("", district.city, "", "1"));
        const QString serno = add(cities.value(district.city), district.name, district.areano, "2");
        for (const QString& road : roads())
            add(serno, road, district.areano, "3");
    }
}

} // namespace

// Each of the four writers fills tables of its own and none reads what another has written.
void writeReferences(Office& office)
{
    writeOrganisation(office);
    writeEmployeeCodes(office);
    writeCommitteeCodes(office);
    writeAddressTree(office);
}

} // namespace semox::sample
