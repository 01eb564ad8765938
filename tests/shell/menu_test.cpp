/*
 * Checks how functions are numbered in the menu and which of them a user's rights leave open. A
 * user is logged in with a map from function numbers to rights of ten digits, and then the clerk
 * is asked what can be seen, pressed or opened.
 */
#include "support/clerk.h"

namespace semox {
namespace {

TEST(Menu, NumbersFunctionsWithoutItsSeparators)
{
    EXPECT_EQ(shell::menuFunctions().size(), 66u);
    EXPECT_EQ(shell::menuFunctionOf("salesin")->id.funno(), "09-09");
    EXPECT_EQ(shell::menuFunctionOf("mdept")->id.funno(), "05-11");
}

TEST(Menu, OffersWhatIsAllowedAndNotOpenAlready)
{
    const Office office;
    // The first digit is the right to use a function at all: 5-04 has the other nine and still
    // does not open.
    office.logIn({{{5, 2}, Rights("1000000000")}, {{5, 4}, Rights("0111111111")}, {{8, 1}, Rights()}});
    Clerk clerk;
    EXPECT_FALSE(clerk.canOpen("bank"));
    EXPECT_FALSE(clerk.canOpen("kind")) << "a cell that was never loaded denies";

    EXPECT_FALSE(clerk.open("dept").canOpen("dept"));
    EXPECT_TRUE(clerk.press("離開").canOpen("dept"));
    EXPECT_FALSE(clerk.open("costi").canOpen("dept")) << "the account list is modal";
    EXPECT_TRUE(clerk.alt('C').canOpen("dept"));
}

TEST(Menu, PrintBarsOfferOnlyWhatTheCellAllows)
{
    const Office office;
    // Use and Printer only: the printer setup, whose right click chooses a printer, is gone too.
    office.logIn({{{8, 3}, Rights("1100000000")}});
    Clerk clerk;
    clerk.open("pcashd");
    EXPECT_TRUE(clerk.sees("印表列印"));
    for (const char* button : {"螢幕預視", "報表轉檔", "印表機設定", "資料匯出", "程式調整"})
        EXPECT_FALSE(clerk.sees(button)) << button;
    // The shortcuts of the hidden buttons must be dead as well: the same screen stays, and no
    // message appears.
    clerk.alt('V').alt('T').alt('X').alt('E').alt('G');
    EXPECT_EQ(clerk.showing(), "pcashd");
    EXPECT_EQ(clerk.message(), "");
}

TEST(Menu, WhoMayConvertButNotPrintFindsNoPrintButtonInTheConversionWindow)
{
    const Office office(Office::Data::Sample);
    // For this report the second digit grants printing and the fourth conversion, so the user may
    // convert but not print.
    office.logIn({{{8, 3}, Rights("1001000000")}});
    Clerk clerk;
    clerk.open("pcashd").press("報表轉檔");
    EXPECT_TRUE(clerk.sees("XLS"));
    EXPECT_FALSE(clerk.sees("列印文件"));
    clerk.press("結束");
}

} // namespace
} // namespace semox
