// The stock phrases that a double click appends to a text.

#include "maintenance/screens/screens.h"

namespace semox::maintenance {

namespace {

void numberByPlace(Screen& screen, Record& phrase)
{
    // A number already there is kept, so only new phrases are numbered. The row counts from 0 and
    // the number from 1, padded to five digits: row 0 gives 00001, row 11 gives 00012.
    if (phrase.isEmpty("phraseno"))
        phrase.set("phraseno", QString("%1").arg(screen.grid().currentRow() + 1, 5, 10, QChar('0')));
}

// Both columns call numberByPlace, so a phrase gets its number even if the clerk goes straight to
// the text.
ListScreen phrase()
{
    return {
        .caption = "片語資料建立",
        .view = "PHRASE_V",
        .columns = {text("項次", "phraseno").onEnter(numberByPlace),
                    text("片      語       內        容", "phrasename").onChange(numberByPlace)},
        .pdelkey = "phrasename",
    };
}

Picker seekphra()
{
    return {"片語選擇視窗",
            "PHRASE_SV",
            {text("片  語  內  容", "phrasename").shownWidth(40), {"代號", "phraseno"}}};
}

} // namespace

void registerPhrases(Registry& screens)
{
    screens.add("phrase", phrase);
    screens.add("seekphra", seekphra);
}

} // namespace semox::maintenance
