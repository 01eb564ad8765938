// gobj: goods that are free or lent out. Its properties are pgoodno, pgoodname, pctmno and pctmname (the
// member), pedate (the due date), ptradeno (the lending document), pgstatus, pshow and prgb.

#include "classlib/library/placing.h"

namespace semox {
namespace {

QColor colourOf(const QString& prgb)
{
    const QStringList parts = prgb.split(',');
    const auto share = [&](int index) { return std::clamp(parts.value(index, "255").toInt(), 0, 255); };
    return {share(0), share(1), share(2)};
}

Tile::Face faceOf(const Placing& goods)
{
    const bool free = goods.get("pgstatus", true).logical();
    const bool brief = goods.get("pshow").logical();
    QStringList lines;
    if (!brief || !goods.get("pgoodno").isEmpty())
        lines << "貨號:" + goods.get("pgoodno").text() << "貨名:" + goods.get("pgoodname").text();
    if (!brief && !free)
        lines << "會員:" + goods.get("pctmno").text().trimmed() + '/' + goods.get("pctmname").text()
              << "有效止日:" + session().showDate(goods.get("pedate").date());
    return {.ground = free ? colourOf(goods.get("prgb", "255,255,255").text()) : QColor(),
            .text = lines.join('\n'),
            .textPlace = Qt::AlignLeft | Qt::AlignTop};
}

// The lending and the return screen are the site's: functions whose result is the tile's new properties.
void lendOrTakeBack(const Placing& goods)
{
    if (goods.get("pgoodno").isEmpty())
        return;
    const bool free = goods.get("pgstatus", true).logical();
    const QString name = free ? "borrowadd" : "retboradd";
    if (!goods.script.get(name).isCallable())
        throw Failure("找不到此畫面:" + name);
    QJSValueList arguments{goods.self.property("pgoodno"), goods.self.property("pctmno")};
    if (!free)
        arguments << goods.self.property("ptradeno");
    for (const auto& [property, value] :
         Script::toValues(goods.script.apply(goods.script.get(name), arguments)))
        ScriptObject(goods.script, goods.self).set(property, value);
}

} // namespace

Item gobj(const Placing& placing)
{
    return placing.tile(
        {170, 96}, [=] { return faceOf(placing); }, [=] { lendOrTakeBack(placing); });
}

} // namespace semox
