/*
 * Types a phrase and Return through the clerk, then checks that it is stored as 00002 and that the
 * empty line after it is not.
 */
#include "support/clerk.h"

namespace semox {
namespace {

TEST(Phrases, ANewOneIsNumberedByItsPlaceAndAnEmptyOneDropped)
{
    const Office office;
    office.add("PHRASE", {{{"phraseno", "00002"}, {"phrasename", "准予補助"}}});
    Clerk clerk;
    clerk.open("phrase").press("修改").typeCell(1, "phrasename", "敬請核發\n").press("存檔").dismiss();
    EXPECT_THAT(office.stored("PHRASE", {"phraseno", "phrasename"}),
                testing::ElementsAre("00002|准予補助", "00002|敬請核發"));
}

} // namespace
} // namespace semox
