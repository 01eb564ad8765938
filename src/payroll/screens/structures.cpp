// Salary structures, the named sets of pay items that an employee can be given in one step.

#include "payroll/screens/screens.h"

namespace semox::payroll {

namespace {

// What differs between the two halves of a structure; the layout code below is shared. The picker
// is the name of the window that offers codes for that side.
struct Side {
    const char* heading;
    const char* stem; // of its twenty fields
    const char* picker;
};

constexpr Side additions{"加 項", "noa", "seeksitema"};
constexpr Side deductions{"扣項", "nob", "seeksitemb"};

// Builds ten slots starting at the given number: 11 with the stem noa gives noa11 to noa20. Each
// slot binds one field twice, once as the code to enter and once as the item name looked up from
// SITEM.
Item tenSlots(const Side& side, int first)
{
    // Both columns begin with a label, which keeps each code level with its name: eleven entries
    // on either side.
    std::vector<Item> codes{label(side.heading)};
    std::vector<Item> names{label("名    稱")};
    for (int slot = first; slot < first + 10; ++slot) {
        const QString field = side.stem + QString::number(slot);
        codes.push_back(code({}, field, side.picker));
        names.push_back(lookedUp({}, field, {"SITEM", "sitemno", "itemname"}).stretching().shownWidth(12));
    }
    return Row{Column(codes), Column(names)};
}

Item slotsOf(const Side& side)
{
    return Group{{}, Row{tenSlots(side, 1), tenSlots(side, 11)}};
}

// The query opens payexfmt and shows the structure whose number it returns; when it returns none,
// showKey gets an empty key.
EntryScreen payex()
{
    return {
        .caption = "薪資結構管理系統",
        .document = {"PAYEX"},
        .counter = counters::salaryStructure,
        .proposesTypedNumber = true,
        .body =
            Column{
                Form{Row{mainKey("序        號", "tradeno", "seekpayex"), text("結構名稱", "struname")}},
                Row{slotsOf(additions), slotsOf(deductions)},
            },
        .browse = "lookpayexbrs",
        .onQuery = [](EntryWindow& screen) { screen.showKey(screen.open("payexfmt").value_or("")); },
    };
}

Dialog payexfmt()
{
    // The value given to finish is what the open call in payex receives.
    return {
        .caption = "薪資結構查詢視窗",
        .body = code("序    號", "tradeno", "seekpayex"),
        .confirm = [](Screen& screen) { screen.finish(screen.value("tradeno")); },
    };
}

BrowseList lookpayexbrs()
{
    return {
        .caption = "薪資結構資料瀏覽",
        .rows =
            [](Store& store) {
                return store.from("PAYEX").columns({"tradeno", "struname"}).rows();
            },
        .columns = {{"序   號", "tradeno"}, {"結構名稱", "struname"}},
        .orders = {{"序號", "tradeno"}, {"結構名稱", "struname"}},
    };
}

} // namespace

void registerStructures(Registry& screens)
{
    // The payex window refers to the other two by these names, in its query and its browse
    // setting, so a name changed here must be changed there.
    screens.add("payex", payex);
    screens.add("payexfmt", payexfmt);
    screens.add("lookpayexbrs", lookpayexbrs);
}

} // namespace semox::payroll
