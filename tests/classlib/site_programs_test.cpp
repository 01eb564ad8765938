#include "platform/values/big5.h"
#include "runtime/ui/site_program.h"
#include "support/clerk.h"
#include "support/timing.h"

#include <QScopeGuard>

namespace semox {
namespace {

struct SitePrograms : testing::Test {
    Office office;
    Clerk clerk;
};

TEST_F(SitePrograms, AScriptChangesItsScreen)
{
    office.writeFile("prg/SCR_MDEPT.js", R"js(
        ooKey.caption = "工廠";
        ooKey.mdeptname.caption = "廠名";
        ooKey.control("傳       真").visible = false;
        ooKey.pshortcut1 = "問候@msgbox('S' + ooKey.caption)";
        ooKey.pshortcut3 = "不會出現@0";)js");
    clerk.open("mdept");
    EXPECT_EQ(clerk.screen().windowTitle(), "工廠");
    EXPECT_EQ(clerk.field("廠名").traits().name, "mdeptname");
    EXPECT_FALSE(clerk.field("mfax").editor()->isVisible());
    clerk.press("新增");
    EXPECT_FALSE(clerk.field("mfax").editor()->isVisible()) << "a refresh must not show it again";
    EXPECT_EQ(clerk.field("mdeptname").caption(), "廠名");
    clerk.press("還原");

    clerk.click(clerk.screen(), Qt::RightButton, QPoint(4, 100));
    EXPECT_THROW(clerk.chooseFromMenu("不會出現"), Failure);
    EXPECT_EQ(clerk.chooseFromMenu("問候").dismiss(), "工廠");
}

TEST_F(SitePrograms, AScriptThatFailsOrNeverEndsGetsAWarningAndTheScreenOpens)
{
    for (const char* source :
         {"ooKey.nothing.caption = 1;", "for (;;) {}", "throw {toString: function () { for (;;) {} }};",
          "throw 'x'.repeat(5000000);"}) {
        office.writeFile("prg/scr_bank.js", source);
        const QString warning = clerk.open("bank").dismiss();
        // Windows finds the script, and names it, as the screen asks for it: Scr_bank.js.
        EXPECT_TRUE(warning.startsWith(QDir::toNativeSeparators("調整程式prg/scr_bank.js有誤,請修正"),
                                       Qt::CaseInsensitive))
            << source;
        EXPECT_LT(warning.size(), 1000) << source;
        EXPECT_EQ(clerk.showing(), "bank");
        clerk.press("離開");
    }
}

// The screen opens at once, with the warning, however long its script would run or what it gives.
TEST_F(SitePrograms, AScriptThatPlacesWithoutEndOrGivesHugeTextsLetsTheScreenOpen)
{
    using namespace std::chrono_literals;
    Script::setDefaultTimeLimit(300ms);
    auto restore = qScopeGuard([] { Script::setDefaultTimeLimit(5s); });
    office.writeFile("prg/scr_bank.js", "for (var i = 0;; ++i) ooKey.addObject('o' + i, 'getkey', {});");
    ProcessorTimer timer;
    EXPECT_THAT(clerk.open("bank").dismiss().toStdString(), testing::HasSubstr("程式執行過久,已被中止"));
    EXPECT_EQ(clerk.showing(), "bank");
    EXPECT_LT(timer.elapsed(), 3000);
    clerk.press("離開");
    // Time enough for the huge texts however busy the machine: what counts here is how they are cut.
    Script::setDefaultTimeLimit(2min);

    office.writeFile("prg/SCR_MDEPT.js", R"js(
        var long = 'x'.repeat(5e7);
        ooKey.caption = long;
        ooKey.mdeptname.caption = '廠' + long;
        ooKey.addObject('extra', 'getkey', {caption: long});
        ooKey.pshortcut1 = long + '@0';
        msgbox('S' + '許'.repeat(5e7));)js");
    timer.restart();
    const QString message = clerk.open("mdept").dismiss();
    EXPECT_EQ(big5::width(message), siteMessageWidth);
    EXPECT_TRUE(message.startsWith("許許") && message.endsWith("許…"));
    EXPECT_EQ(clerk.showing(), "mdept");
    EXPECT_EQ(clerk.screen().windowTitle(), QString(siteCaptionWidth - 2, 'x') + "…");
    const QString label = clerk.field("mdeptname").caption();
    EXPECT_EQ(big5::width(label), siteLabelWidth);
    EXPECT_TRUE(label.startsWith("廠x") && label.endsWith("x…"));
    EXPECT_LT(timer.elapsed(), 3000);
}

TEST_F(SitePrograms, TheAdjustButtonLeadsToTheScreensOwnScript)
{
    EXPECT_EQ(clerk.open("schd").press("調整").showing(), "scr_stdadj");
    EXPECT_EQ(clerk.press("確定").dismiss(),
              QDir::toNativeSeparators("欄位名稱調整檔(prg/Scr_schd.js),不存在"));

    clerk.press("離開").open("bank");
    office.writeFile("prg/Scr_bank.js", "var a = 1;\nvar = ;");
    clerk.press("調整").press("確定").key(Qt::Key_Escape);
    EXPECT_EQ(clerk.dismiss(), "請按確定鈕開始編譯程式!");
    EXPECT_TRUE(clerk.dismiss().contains("2"));
    EXPECT_EQ(clerk.showing(), "scr_bank");
}

TEST_F(SitePrograms, ATypedLayoutNameStaysInTheLayoutFolder)
{
    clerk.open("scr_pseapply1");
    for (const char* name : {"../sysinit", "..", "sub/rpseapply1", "sub\\rpseapply1", "C:rpseapply1"}) {
        clerk.type("檔名", name).press("確定");
        EXPECT_TRUE(clerk.dismiss().startsWith("名稱不可含有")) << name;
        EXPECT_EQ(clerk.showing(), "scr_pseapply1") << name;
    }
}

} // namespace
} // namespace semox
