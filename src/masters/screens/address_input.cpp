// The window that composes an address from picked place names and word buttons.

#include "masters/rules/places.h"
#include "masters/screens/screens.h"

namespace semox::masters {

namespace {

const QString address = "address";

void append(Screen& screen, const QString& words)
{
    screen.set(address, screen.value(address).text().trimmed() + words);
}

// The window keeps the number of the place last picked on each level, for the level below.
Command levelButton(QString caption, const QString& above, const QString& level)
{
    const auto pick = [=](Screen& screen) {
        if (const auto picked =
                screen.open("seekcity1", {.start = above.isEmpty() ? "" : screen.value(above)})) {
            const Place place = Place::fromPicked(picked->text());
            append(screen, place.name);
            if (!level.isEmpty())
                screen.set(level, place.serno);
        }
        screen.focusAtEnd(address);
    };
    return {.caption = std::move(caption), .action = pick, .icon = look::Icon::Browse};
}

Item wordButtons(const QString& words)
{
    std::vector<Item> buttons;
    for (const QChar word : words)
        buttons.push_back(Command{word, [word](Screen& screen) {
                                      append(screen, word);
                                      screen.focusAtEnd(address);
                                  }});
    return Row(buttons);
}

Dialog getaddr()
{
    return {
        .caption = "地址輸入法",
        .body =
            Column{
                text("", address).stretching(),
                Row{levelButton("縣   市", {}, "county"), levelButton("鄉鎮市區", "county", "township"),
                    levelButton("路 村 街", "township", {})},
                wordButtons("縣市鄉鎮區村里街路段巷弄號樓室"),
                wordButtons("一二三四五六七八九十佰仟"),
                wordButtons("0123456789之零拾萬"),
            },
        .onOpen =
            [](Screen& screen) {
                screen.keep(Field::text("county"));
                screen.keep(Field::text("township"));
            },
        .confirm = [](Screen& screen) { screen.finish(screen.value(address)); },
    };
}

// It is opened with the number of the place whose level it lists.
Picker seekcity1()
{
    return {
        .caption = "縣市資料瀏覽",
        .view = "ADDR_SV",
        .columns = {{"縣市名稱", "name"}, {"序號", "serno"}},
        .rows = [](Store& store,
                   const Opening& opening) { return placesUnder(store, opening.start.text()).rows(); },
        .result =
            [](const Record& row) {
                return Place{row.text("name"), row.text("serno")}.asPicked();
            },
    };
}

} // namespace

void registerAddressInput(Registry& screens)
{
    screens.add("getaddr", getaddr);
    screens.add("seekcity1", seekcity1);
}

} // namespace semox::masters
