// The card's page of identity, education, addresses and photo, with its two help windows.

#include "masters/rules/education.h"
#include "masters/screens/address_button.h"
#include "masters/screens/card/pages.h"

namespace semox::masters {

namespace {

Input explainedIn(const char* window, Input field)
{
    return field.tip("按滑鼠右鍵參閱本欄輸入說明").onRightClick([window](Screen& card, Record&) {
        card.open(window);
    });
}

bool checkIdentity(Screen&, const Record& employee)
{
    masters::refuseMistypedIdentity(employee);
    return true;
}

void warnAboutIdentity(Screen& card, Record& employee)
{
    msgbox(identityWarning(card.store(), employee));
}

Input dependants(QString caption, QString field)
{
    const auto addUp = [](Screen&, Record& employee) {
        employee.set("fam", employee.number("people1") + employee.number("people2"));
    };
    return number(std::move(caption), std::move(field)).onChange(addUp).onLeave(addUp);
}

Item address(QString caption, const QString& field)
{
    return Row{text(std::move(caption), field), addressButton(field)};
}

Dialog helpWindow(QString caption, const QStringList& lines)
{
    std::vector<Item> labels;
    for (const QString& line : lines)
        labels.push_back(label(line));
    return {.caption = std::move(caption), .body = Column(labels)};
}

} // namespace

Item basicsPage()
{
    const Form fields{
        heading("個人資料"),
        Row{date("到職日期", "startdate").todayWhenEmpty(), date("離職日期", "leftdate"),
            date("出生日期", "birthdate")},
        Row{explainedIn("salidno",
                        text("身份證號", "idno").upperCase().check(checkIdentity).onLeave(warnAboutIdentity)),
            explainedIn("salidmk", text("證號別", "idmark")),
            Joined{options("性別", "sex", sexes), tick("已婚", "marr")}},
        Row{dependants("扶養人數", "people1"), dependants("眷口人數", "people2"),
            number("合計", "fam").readOnly()},
        Row{suggested("學歷", "edu", educationLevels), text("", "schoolname").phrases().tip("學校名稱")},
        Row{text("專長", "spec1").phrases(), text("", "spec2").phrases(), text("", "spec3").phrases()},
        text("門禁卡號", "incardno").upperCase(),
        heading("通訊資料"),
        address("戶藉地址", "add1"),
        address("通訊地址", "add2"),
        Row{text("郵遞區號", "areacode"), Joined{tick("國內有無住所", "addmark")}},
        Row{text("電話", "tel"), text("行動電話", "mobtel"), text("傳真", "fax")},
        Row{text("B.B.CALL", "bbcall"), text("E-mail", "email")},
        Row{text("聯 絡 人", "attention"), text("關係", "relatn"), text("聯絡人電話", "tel_att")},
    };
    return Row{fields, Column{getimage("photopath", viewIn("getphoto")), stretch()}};
}

Dialog salidmk()
{
    return helpWindow("所得人證號別輸入說明",
                      {"所得人證號別:為一位文數字;所得人即謂員工;說明如下:", "1)所得人為事業團體。輸入[1]",
                       "2)所得人為在國內無地址之外僑(在中華民國境內住滿183天)。輸入[3]",
                       "3)所得人為在國內有地址之外僑(在中華民國境內住滿183天)。輸入[4]",
                       "4)所得人為大陸地區個人。輸入[5]", "5)所得人為大陸地區法人,團體或其他機構。輸入[6]",
                       "6)所得人為非居住者(在中華民國境內未住滿183天)。輸入[7]",
                       "7)所得人為總機構在中華民國境外且境內有分支機構或代理人者。輸入[8]",
                       "8)所得人為總機構在中華民國境外且境內無分支機構或代理人者。輸入[9]",
                       "9)所得人為本國個人。輸入[0]或空白"});
}

Dialog salidno()
{
    return helpWindow(
        "身份證統一編號輸入說明",
        {"身份證號:為十位文數字,說明如下:",
         "1)證號別為空白(本國個人):形式要件為第1位英文字母,第2位1或2,第3位0至3,第4至10位數字。",
         "2)證號別為1(事業團體):八位統一編號,靠左填寫,末二位空白。",
         "3)證號別為3或4(外僑):前八位為護照上的西元出生年月日,後二位為護照英文姓名第一個字的前二個字母。",
         "4)證號別為5或6(大陸地區):", "　a.持有大陸居民身份證者:填寫證號的末十位。",
         "　b.未持有者:第1位填9,其後為西元出生年的末二位及月、日各二位,第8至10位空白。",
         "　　例如:1975年6月21日出生者,應填寫為[9750621   ]",
         "　c.大陸地區法人、團體或其他機構(證號別6):免填。",
         "5)證號別為7、8或9(非居住者):", "　a.個人(證號別7):同第3項。",
         "　b.總機構在境外且境內有分支機構或代理人者(證號別8):八位編號,靠左填寫,末二位空白。",
         "　c.境內無分支機構或代理人者(證號別9):免填。"});
}

} // namespace semox::masters
