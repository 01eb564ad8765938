#include "classlib/library/sale.h"
#include "classlib/library/tile.h"
#include "platform/desktop/desktop.h"
#include "support/clerk.h"
#include "support/database_server.h"
#include "support/system.h"

#include <QSlider>

namespace semox {
namespace {

struct PlacedObjects : testing::Test {
    Clerk& openWith(const QString& source, const QString& screen = "mdept")
    {
        office.writeFile("prg/Scr_" + screen + ".js",
                         (source + "\nooKey.pshortcut1 = '看@msgbox(\"S\" + state())';").toUtf8());
        return clerk.open(screen);
    }
    // What the script's function state() gives now.
    QString state()
    {
        return clerk.click(clerk.screen(), Qt::RightButton, QPoint(4, 100)).chooseFromMenu("看").dismiss();
    }
    const Tile::Face& face(const QString& name)
    {
        return static_cast<Tile*>(clerk.screen().findChild<QAbstractButton*>(name))->face();
    }

    Office office;
    DesktopStandIn desktop;
    Clerk clerk;
};

TEST_F(PlacedObjects, AScriptAsksWhatIsOpenAndEnabled)
{
    clerk.open("bank");
    openWith(
        R"js(state = () => [isnullobj("BANK.form1.caption"), isnullobj("cash"), isSenabled("Cmdmenu1.newbtn.Enabled"),
                                 isSenabled("cmdmenu1.savebtn.enabled"), isSenabled("none.x.enabled")].join())js");
    EXPECT_EQ(state(), "true,false,true,false,false");
}

TEST_F(PlacedObjects, APickerStartsWhereItsScriptSays)
{
    office.add("MDEPT", {{{"mdeptno", "A"}}, {{"mdeptno", "B"}}});
    office.writeFile("prg/Scr_stdforms.js", "Showinit('B', 2, 3)");
    EXPECT_EQ(clerk.open("seekmdept").column("mdeptno"), QStringList{"B"});
}

TEST_F(PlacedObjects, FieldsFollowTheModeAndButtonsDoTheirWork)
{
    openWith(R"js(
        for (const name of ["dbgetkey", "db3getkey", "dbwgetkey", "lbox"])
            ooKey.addObject(name, name, {items: ["甲", "乙"]});
        ooKey.addObject("codes", "dbfgetkey", {pshowform: "seekmdept", caption1: "單位"});
        ooKey.addObject("level", "getslider");
        ooKey.addObject("output", "pchoice_p");
        ooKey.addObject("mail", "msmail", {pmailaddr: " a@b.tw ", pmaisub: "通知", row: 9, column: 0});
        ooKey.addObject("own", "udfbtn", {caption: "自訂", row: 9, column: 1});
        state = () => [ooKey.level.text1.value, ooKey.output.devset.value].join();)js");
    QSlider& slider = *clerk.screen().findChild<QSlider*>();
    EXPECT_FALSE(slider.isEnabled() || clerk.field("dbgetkey.text2").isEditable());
    clerk.press("新增").perform([&] { slider.setValue(7); });
    EXPECT_EQ(clerk.type("單位", "X\n").dismiss(), "此資料不在檔內");
    clerk.type("單位", "\n");
    EXPECT_EQ(state(), "7,2");

    EXPECT_EQ(clerk.press("傳郵件").dismiss(), "傳送完成!");
    EXPECT_EQ(desktop.launches.at(0).mail.address, "a@b.tw");
    desktop.hasPrograms = false;
    EXPECT_TRUE(clerk.press("傳郵件").dismiss().contains("電子郵件"));

    EXPECT_EQ(clerk.press("自訂").dismiss(), "程式檔own_click未建立,請先建立!");
    office.writeFile("prg/own_click.js", "const level = ooKey.level.text1; level.value += 1;");
    EXPECT_EQ(clerk.press("自訂").press("自訂").shown("目前刻度"), "9");
}

TEST_F(PlacedObjects, ALendingTileShowsItsNewState)
{
    openWith(
        R"js(ooKey.addObject("book", "gobj", {pgoodno: "B1", pgoodname: "書", pctmno: "M1", prgb: "255,0,0"});
                  borrowadd = (code, member) => ({pgstatus: false, pctmname: code + member, pedate: _xtoday});)js");
    EXPECT_EQ(face("book").ground, Qt::red);
    clerk.press("book");
    EXPECT_EQ(face("book").text, "貨號:B1\n貨名:書\n會員:M1/B1M1\n有效止日:0115.12.26");
    EXPECT_EQ(clerk.press("book").dismiss(), "找不到此畫面:retboradd");
}

TEST_F(PlacedObjects, APhotoIsStoredInItsRecord)
{
    registry().add("photos", [] {
        return EntryScreen{.document = {.master = "SALES_V", .key = "salesno"},
                           .body = text("代號", "salesno")};
    });
    const QString file = office.folder() + "/face.bmp";
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.save(file);
    openWith("ooKey.addObject('photo', 'getphoto')", "photos").press("newbtn").type("代號", "A");
    clerk.press("photo.load").chooseFile(file).press("photo.edit");
    picture.fill(Qt::red);
    picture.save(desktop.launches.at(0).path);
    clerk.answer(Answer::Yes);
    EXPECT_EQ(face("photo").picture.pixelColor(0, 0), Qt::red);
    clerk.press("存檔");
    EXPECT_EQ(QImage::fromData(office.store().lookup("SALES", "salesno", "A", "gphoto").bytes()), picture);
}

const QString salesScreen = R"js(
    ooKey.outp_v = {iMaxno: 7};
    ooKey.opitem_v = [{line_no: 3, goodno: "P", tradeqty: 2, saleprice: 10, gamount: 20}];
    ooKey.fgetkey2 = {value: "C"};
    ooKey.getkey11 = {text1: {value: "三聯"}};
    ooKey.addObject("stextbox3", "getkey", {caption: "總計", value: 0});
    ooKey.pshowpri = true;
    ["SET", "OLD", "NONE", ""].forEach((pgoodno, column) =>
        ooKey.addObject("tile" + column, tileClass, {pgoodno, pgoodname: "禮盒", pprice: 80, row: 1, column}));
    state = () => ooKey.opitem_v.map(line => [line.line_no, line.pkno, line.goodno, line.tradeqty, line.saleprice, line.cost, line.okind].join()).join(" ");)js";
const QString afterTheSale = "3,,P,2,10,, 4,8,SET,1,80,50, 9,9,P,2,0,4,附 10,10,Q,1,0,0,附";

TEST_F(PlacedObjects, ATileSellsAndTellsTheCustomer)
{
    SerialLine display;
    if (!display.isOpen())
        GTEST_SKIP() << "Windows has no pseudo-terminal to stand in for the customer display";
    office.setFlag({3, 91}, "1");
    office.setFlag({7, 84}, "1");
    openWith(QString("ooKey.pdispport = '%1'; tileClass = 'thobj';").arg(display.portName()) + salesScreen +
             R"js(
        ooKey.goods = [{goodno: "SET", goodname: "中秋月餅禮盒A十二入", listprice: 80, cost: 50, cobmk: 1}, {goodno: "P", cost: 4}];
        ooKey.endsales = [{goodno: "OLD", gmark: 0, besdate: _xtoday, eesdate: _xtoday}, {goodno: "SET", gmark: 1, besdate: _xtoday, eesdate: _xtoday}];
        ooKey.bom = [{prodno: "SET"}];
        ooKey.bitem = [{prodno: "SET", line_no: 2, goodno: "Q", bomqty: 1}, {prodno: "SET", line_no: 1, goodno: "P", bomqty: 2}];)js");
    EXPECT_EQ(face("tile0").price, "80");
    EXPECT_FALSE(face("tile3").price);
    EXPECT_EQ(clerk.press("tile3").press("tile1").dismiss(),
              "此商品目前於0115.12.26~0115.12.26停賣狀態,請選擇其它商品");
    EXPECT_EQ(clerk.press("tile0").shown("總計"), "105");
    EXPECT_EQ(display.received(),
              "\x1b@" + big5::encode(u"中秋月餅禮盒A十 X    1      80小計:                      105"));
    EXPECT_EQ(clerk.press("tile2").dismiss(), "無此貨品,請重新輸入");
    EXPECT_EQ(state(), afterTheSale);
}

TEST_F(PlacedObjects, TheTwinSellsFromAServer)
{
    if (DatabaseServer::lack())
        GTEST_SKIP() << DatabaseServer::lack();
    const DatabaseServer source;
    source.connectAndRun({
        "create table st_goods (goodno varchar(20), gbarcode varchar(20), listprice double, cost double, cobmk int)",
        "insert into st_goods values ('SET', '', 80, 50, 1), ('P', '', 0, 4, 0)",
        "create table st_endsales (goodno varchar(20), gmark int, besdate date, eesdate date)",
        "insert into st_endsales values ('OLD', 0, null, '2026-12-31')",
        "create table st_ctm (ctmno varchar(9))",
        "create table st_bom as select 'SET' as prodno",
        "create table st_bitem (prodno varchar(20), line_no int, goodno varchar(20), bomqty double)",
        "insert into st_bitem values ('SET', 2, 'Q', 1), ('SET', 1, 'P', 2)",
    });
    openWith("tileClass = 'thobjs';" + salesScreen);
    EXPECT_EQ(clerk.press("tile1").dismiss(), "此商品目前於~0115.12.31停賣狀態,請選擇其它商品");
    EXPECT_EQ(clerk.press("tile0").shown("總計"), "105");
    EXPECT_EQ(state(), afterTheSale);

    server::run("drop table st_bom");
    EXPECT_EQ(clerk.press("tile0").dismiss(), "無法建立通道,請重新進入系統");
    EXPECT_EQ(state(), afterTheSale + " 11,11,SET,1,80,50,");
}

TEST(Till, PricesByTheConfiguredRule)
{
    const QDate today = Office::today();
    const std::map<QString, std::vector<Values>> tables{
        {"goods",
         {{{"goodno", "A"},
           {"gbarcode", "471"},
           {"listprice", 100},
           {"listprice3", 95},
           {"listprice7", 70},
           {"discrate", 90}},
          {{"goodno", "D"}, {"listprice", -5}, {"listprice3", 9}, {"kindno", "折扣券"}}}},
        {"ctm", {{{"ctmno", "3"}, {"outside", 3}, {"discrate", 80}}, {{"ctmno", "7"}, {"outside", 7}}}},
        {"cgitem",
         {{{"goodno", "A"}, {"ctmno", "3"}, {"saleprice", 60}, {"edate", today}},
          {{"goodno", "A"}, {"ctmno", "7"}, {"saleprice", 61}, {"edate", today.addDays(-1)}}}},
    };
    const auto source = [&](const QString& table, const Values& keys) {
        std::vector<Values> rows = tables.contains(table) ? tables.at(table) : std::vector<Values>();
        std::erase_if(rows, [&](const Values& row) { return !std::ranges::includes(row, keys); });
        return rows;
    };
    const std::tuple<sale::Terms, const char*, const char*, const char*, int> cases[] = {
        {sale::local, "0", "471", "3", 100}, {sale::local, "1", "A", "3", 95},
        {sale::local, "1", "A", "7", 70},    {sale::remote, "1", "A", "7", 100},
        {sale::local, "2", "A", "3", 86},    {sale::local, "3", "A", "3", 76},
        {sale::local, "3", "A", "7", 70},    {sale::local, "4", "A", "3", 60},
        {sale::local, "4", "A", "7", 100},   {sale::local, "1", "D", "3", -5},
        {sale::remote, "1", "D", "3", 9},    {sale::local, "1", "471042", "3", 42},
    };
    for (const auto& [terms, rule, code, customer, price] : cases) {
        Flags flags;
        flags.put({5, 206, 13}, QString(code).size() > 3 ? "1010304030000" : "0");
        flags.put(terms.priceRule, rule);
        sale::Document document{customer};
        ASSERT_TRUE(sale::Till(terms, source, flags, today).sell(code, document));
        EXPECT_EQ(document.lines.at(0).at("saleprice"), price) << rule << ' ' << code << ' ' << customer;
    }
}

} // namespace
} // namespace semox
