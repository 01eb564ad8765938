// The user guide's set-up of a new year, followed on a new installation as a clerk reads it, up to the first
// allocation of the welfare fund and the income voucher that it posts.

#include "shell/rules/menu.h"
#include "support/clerk.h"

#include <QFile>
#include <QRegularExpression>

namespace semox {
namespace {

using testing::ElementsAre;

class NewClerk : public testing::Test {
protected:
    void fillList(const char* screen, const QStringList& columns, const QStringList& row)
    {
        clerk.open(screen).press("修改");
        for (int column = 0; column < columns.size(); ++column)
            clerk.typeCell(0, columns[column], row[column]);
        EXPECT_EQ(clerk.press("存檔").dismiss(), "存檔完畢!");
        clerk.press("離開");
    }

    Office office;
    Clerk clerk;
};

TEST_F(NewClerk, ReachesASavedAllocationByTheGuidesSteps)
{
    // Step 2: allocations post their income voucher.
    clerk.open("setmark").choose("[22]補助撥出撥入是否直接轉收支單", "是").press("確定").dismiss();
    // Step 4: an employee with a base salary.
    clerk.open("sales").press("新增").type("員工代號", "E1").type("中文姓名", "王大明");
    clerk.page("薪資設定").type("底薪", "40000").press("存檔").answer(Answer::No);
    clerk.press("離開");
    // Steps 5 and 6: the income account, and the subsidy item that names it.
    fillList("costi", {"科目代號", "科目名稱"}, {"4101", "職工福利金提撥"});
    fillList("seitem", {"科目代號", "科目名稱", "費用科目"}, {"S90", "福利金提撥", "4101"});

    clerk.open("sebpay").press("新增");
    // The account itself is no subsidy item: the allocation takes the item that names it.
    EXPECT_EQ(clerk.type("科目代號", "4101").key(Qt::Key_Return).dismiss(), "此資料不在檔內");
    clerk.type("科目代號", "").key(Qt::Key_F2);
    EXPECT_EQ(clerk.key(Qt::Key_Escape).showing(), "seekseitem");
    EXPECT_EQ(clerk.alt('Y').shown("科目代號"), "S90");
    clerk.press("代員工").type("撥入比例", "0.5").press("確定");
    clerk.press("存檔").answer(Answer::No);

    EXPECT_THAT(office.stored("SEBPAY", {"tradeno", "seitemno", "totpay", "cashno"}),
                ElementsAre("B00001|S90|200|C00001"));
    EXPECT_THAT(office.stored("CASHI", {"tradeno", "itemno", "tpricea"}), ElementsAre("C00001|4101|200"));
}

// Their buttons are pictures without a letter, but for the company title's, which the guide quotes; the
// guide names the keys that press them.
TEST_F(NewClerk, LeavesTheWindowsOfPictureButtonsByAltNAndNeverByEscape)
{
    for (const char* window : {"seekseitem", "setmark", "settitle", "pbackup", "preduce", "logout"}) {
        clerk.open(window);
        const QString shown = clerk.window().findChild<QAbstractButton*>("quitbtn")->text();
        EXPECT_EQ(shown, window == QString("settitle") ? "放  棄(&N)" : "") << window;
        EXPECT_EQ(clerk.key(Qt::Key_Escape).showing(), window);
        EXPECT_EQ(clerk.alt('N').showing(), "") << window;
    }
}

// The guide names a menu's functions after their menu, as "收支帳款 → 費用科目建立系統", "收支帳款下的
// A、B與C" or "設定處理:A、B"; each is spelt as the menu spells it, less its blanks, so that a clerk finds
// it.
TEST(UserGuide, NamesEachFunctionOfAMenuAsTheMenuDoes)
{
    QFile file(GUIDE_FILE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A sentence goes on over the indented lines that follow.
    const QString guide = QString::fromUtf8(file.readAll()).replace(QRegularExpression("\n +"), "");
    const auto bare = [](QString text) { return text.remove(' '); };
    QStringList strays;
    int named = 0;
    for (const shell::MenuPad& pad : shell::menuPads()) {
        QStringList functions;
        for (const shell::MenuFunction& function : pad.functions)
            functions << bare(function.prompt);
        const QRegularExpression arrow(pad.prompt + " *→ *(\\S+)");
        for (const auto& match : arrow.globalMatch(guide)) {
            ++named;
            if (std::ranges::none_of(functions,
                                     [&](const QString& name) { return match.captured(1).startsWith(name); }))
                strays << pad.prompt + " → " + match.captured(1);
        }
        const QRegularExpression list(pad.prompt + "(?:下的|:)([^。,;(\\n]+)");
        for (const auto& match : list.globalMatch(guide))
            for (const QString& name : match.captured(1).split(QRegularExpression("、|與"))) {
                ++named;
                if (!functions.contains(bare(name)))
                    strays << pad.prompt + ":" + name;
            }
    }
    EXPECT_GT(named, 30);
    EXPECT_THAT(strays, testing::IsEmpty());
}

} // namespace
} // namespace semox
