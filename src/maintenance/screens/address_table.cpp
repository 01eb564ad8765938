// The screen that maintains the address tree one level at a time.

#include "maintenance/rules/address_table.h"
#include "maintenance/screens/screens.h"
#include "masters/rules/places.h"

namespace semox::maintenance {

namespace {

// Kept unseen: the numbers of the picked places, and the level that the list holds.
const QString countyNumber = "countyno";
const QString districtNumber = "districtno";
// The parent of the rows in the list, kept apart from the picks, which may change between loading
// and saving.
const QString loadedParent = "fatherno";
// Set by load and cleared after a save; the save button is enabled by it.
const QString loaded = "loaded";

// Offers the places under `parent` and sets both the shown name and the unseen number. When
// nothing is picked it returns false and leaves both as they were.
bool pickPlace(Screen& screen, const Value& parent, Name nameField, Name numberField)
{
    const auto picked = screen.open("seekcity1", {.start = parent});
    if (picked) {
        const auto place = masters::Place::fromPicked(picked->text());
        screen.set(nameField, place.name);
        screen.set(numberField, place.serno);
    }
    return picked.has_value();
}

void pickCounty(Screen& screen, Record& fields)
{
    if (!pickPlace(screen, "", "county", countyNumber))
        return;
    // The old district belongs to the county before. Left in place, its number would win over the
    // new county in load.
    fields.set({{"district", ""}, {districtNumber, ""}});
    screen.focusAtEnd("district");
}

void pickDistrict(Screen& screen, Record& fields)
{
    pickPlace(screen, fields[countyNumber], "district", districtNumber);
}

// Typing picks nothing, but emptying the field gives the pick up.
Input placeField(QString caption, const QString& name, const QString& numberField, Hook pick)
{
    return text(std::move(caption), name)
        .like("ADDR", "name")
        .tip("按滑鼠二下可瀏覽資料")
        .onDoubleClick(std::move(pick))
        .onChange([=](Screen&, Record& fields) {
            // load goes by the number and not by the name, so a number left behind a blank field
            // would still choose the level.
            if (fields.isEmpty(name))
                fields.set(numberField, "");
        });
}

void load(Screen& screen)
{
    // The deepest pick wins: county 12 with district 345 loads what is under 345, county 12 alone
    // what is under 12, and no pick gives an empty parent for the counties.
    const QString parent =
        screen.value(screen.value(districtNumber).isEmpty() ? countyNumber : districtNumber).text();
    screen.table() = withUpdateMarks(masters::placesUnder(screen.store(), parent).rows());
    screen.record().set({{loadedParent, parent}, {loaded, true}});
    screen.grid().rewind();
    // A level without rows still counts as loaded, so its first places can be entered and saved.
    if (screen.table().empty()) {
        screen.refresh();
        msgbox("W無此期間資料");
        screen.focus("county");
    }
}

// Returns false on a store failure and keeps the rows in the list, so that the clerk can save
// again.
bool stored(Screen& screen)
{
    try {
        msgbox("C存檔中,請稍候!!!!");
        // On a failure the guard runs before the handler below, so the waiting message is gone
        // when the error is shown.
        const QScopeGuard done(clearStatus);
        savePlaces(screen.store(), screen.value(loadedParent).text(), screen.table());
        return true;
    } catch (const StoreFailure& failure) {
        msgbox("S存檔不成功,請重存!\n" + failure.message());
        screen.grid().rewind();
        return false;
    }
}

void save(Screen& screen)
{
    if (!stored(screen))
        return;
    if (!ask("Y存檔完成,是否繼續"))
        return screen.finish();
    // Both steps belong together: were the list still marked as loaded, its emptied table could be
    // saved under the old parent.
    screen.table().clear();
    screen.set(loaded, false);
}

void begin(Screen& screen)
{
    for (const QString& name : {countyNumber, districtNumber, loadedParent})
        screen.keep(Field::text(name));
    screen.keep(Field::logical(loaded));
    // These rows are shown without setting `loaded`, so they are not ready for saving until a
    // level has been loaded.
    screen.table() = withUpdateMarks(screen.store().from("ADDR").equal("type", "9").rows());
}

Lines placeList()
{
    // The scratch schema takes the update mark too, so that a new line has the field behind the
    // last column.
    return {
        .name = "places",
        .columns = {text("序號", "serno").readOnly(),
                    text("上層代號", "fatherno").readOnly(),
                    {"名稱", "name"},
                    {"區域號碼", "areano"},
                    tick("更新", "tranmk")},
        .scratch = withUpdateMarks(Table(session().catalogue().schema("ADDR"))).schema(),
        .onNewLine = [](Screen&, Record& line) { line.set("serno", ""); },
    };
}

Dialog addredit()
{
    return {
        .caption = "全省地址維護處理",
        .body =
            Column{
                Row{placeField("縣  市", "county", countyNumber, pickCounty),
                    placeField("鄉鎮市區", "district", districtNumber, pickDistrict),
                    Command{.caption = "代入資料", .action = load, .icon = look::Icon::Fill},
                    Command{.caption = "存檔",
                            .action = save,
                            .icon = look::Icon::Save,
                            .tip = "存檔",
                            .enabled = [](Screen& screen) { return screen.value(loaded).logical(); }}},
                placeList(),
                note("代入資料說明：1.當[縣市][鄉鎮市區]空白,則代入[縣市]。\n"
                     "2.當[縣市]有輸入,而[鄉鎮市區]空白,則代入此[縣市]項下的[鄉鎮市區]。\n"
                     "3.當[縣市]及[鄉鎮市區]皆有輸入,則代入此[縣市]及[鄉鎮市區]項下的[路村街]。"),
            },
        .onOpen = begin,
    };
}

} // namespace

void registerAddressTable(Registry& screens)
{
    screens.add("addredit", addredit);
}

} // namespace semox::maintenance
