// The card's page of personal details.

#include "masters/screens/card/pages.h"

namespace semox::masters {

Item detailsPage()
{
    return Form{
        heading("個人資料"),
        Row{number("身高", "tallh").shownWidth(6).hint("公分"),
            number("體重", "wegt").shownWidth(6).hint("公斤"), options("血型", "bloodtype", bloodTypes)},
        heading("國籍資料"),
        text("出 生 地", "bornl"),
        Row{text("國 籍-1", "cur1").shownWidth(28), text("護 照-1", "paspotno1"), text("宗 教-1", "r1")},
        Row{text("國 籍-2", "cur2").shownWidth(28), text("護 照-2", "paspotno2"), text("宗 教-2", "r2")},
        heading("兵役資料"),
        Row{options("兵役狀況", "atype", militaryStates), date("退伍日期", "adate"),
            text("兵役種類", "akind").upperCase()},
        heading("專業技能"),
        Row{Labelled{"駕駛執照:", Joined{tick("機車", "drvidbic"), tick("汽車", "drvidcar")}},
            text("其他", "otherdrvid").upperCase()},
        Row{Labelled{"語言能力:",
                     Joined{tick("國語", "langche"), tick("台語", "langtai"), tick("客語", "langhawa"),
                            tick("英語", "langeng"), tick("日語", "langjap")}},
            text("其他", "langoth").upperCase()},
        Row{text("興趣嗜好:", "hobby1"), text("", "hobby2"), text("", "hobby3")},
        heading("工作證資料"),
        Row{date("工作期間: 起始日期", "wkbdate"), date("終止日期", "wkedate"),
            text("核準字號", "carrierno").upperCase()},
    };
}

} // namespace semox::masters
