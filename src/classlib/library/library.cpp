/*
 * Gives site programs two ways to deal with screens. The questions search the application's
 * widgets for an open screen and, for a path, walk down the script description of the one in view.
 * The operations belong to a single screen: addObject builds a library class from a script object,
 * places it, fills the new inputs and hangs their descriptions on that same object, while Showinit
 * relists a picker. The Placing functions at the end are shared by the placed classes, which read
 * their properties through them and build their tiles with them.
 */
#include "classlib/library/library.h"

#include "classlib/library/placing.h"
#include "classlib/registry.h"
#include "classlib/site/customisation.h"
#include "runtime/ui/notice.h"
#include "runtime/ui/site_program.h"

#include <QRegularExpression>
#include <ranges>

namespace semox {
namespace {

// Takes the first match in the order of the list. A finished screen may still exist as a widget,
// so it is passed over before the test is asked.
template <typename Test>
Screen* findScreen(const QWidgetList& widgets, Test test)
{
    for (QWidget* widget : widgets)
        if (auto* screen = dynamic_cast<Screen*>(widget); screen && !screen->isFinished() && test(*screen))
            return screen;
    return nullptr;
}

// True when the screen that the path begins with is open.
bool isnullobj(const QString& path)
{
    const QString name = path.section('.', 0, 0).trimmed();
    return findScreen(QApplication::allWidgets(),
                      [&](const Screen& screen) { return sameName(screen.name(), name); });
}

// What a path such as "cmdmenu1.newbtn.enabled" names in the screen on view, or false.
Value isSenabled(Script& script, const QString& path)
{
    // A bar's buttons are the screen's own.
    static const QRegularExpression bar(R"(\A(form|cmdmenu|fpointer|prtseter|fhelp)\d\z)");
    // The search is confined to the children of the front window, so a visible screen in another
    // window does not answer.
    const QWidget* window = frontWindow();
    Screen* screen =
        window ? findScreen(window->findChildren<QWidget*>(), std::mem_fn(&Screen::isVisible)) : nullptr;
    if (!screen)
        return false;
    QJSValue found = describe(script, *screen).js();
    // Bar names are skipped and the rest is followed property by property:
    // "cmdmenu1.newbtn.enabled" looks up newbtn and then enabled. A step into something that is no
    // object leaves undefined, which becomes false below. The path is put in lower case first, so
    // the described properties have to be lower case too.
    for (const QString& part : path.trimmed().toLower().split('.'))
        if (!part.contains(bar))
            found = found.isObject() ? found.property(part) : QJSValue();
    return found.isUndefined() ? Value(false) : Script::toValue(found);
}

QJSValue addObject(const Placing& placing, const QString& className)
{
    // Checked before anything is placed, because the name becomes a property of the form and a
    // second object would replace the first one there.
    if (placing.name.isEmpty() || placing.form.hasOwnProperty(placing.name))
        throw Failure("物件名稱空白或已被使用:" + placing.name);
    Screen& screen = placing.screen;
    // The controls from this index on are the ones that addForSite appends, which is how the loop
    // below tells them from the screen's own.
    const size_t firstField = screen.controls().size();
    std::optional<QPoint> cell;
    // The row decides whether a cell is given at all; a column alone has no effect. With row 2 and
    // column -1 the cell is column 0, row 2.
    if (placing.self.hasOwnProperty("row"))
        cell =
            QPoint(std::max(placing.get("column").integer(), 0), std::max(placing.get("row").integer(), 0));
    screen.addForSite(placeable(className, placing), cell);

    ScriptObject self(placing.script, placing.self);
    for (const auto& control : screen.controls() | std::views::drop(firstField)) {
        const InputTraits& traits = control->traits();
        if (traits.initial)
            screen.set(traits.name, traits.initial(screen, screen.record()));
        // The part after the last dot becomes the property, so the input "mail1.addr" is reached
        // as addr on the object.
        self.set(traits.name.section('.', -1), describe(placing.script, screen, *control));
    }
    ScriptObject(placing.script, placing.form).set(placing.name, self);
    return placing.self;
}

// A picker lists its view anew from the start key on.
void Showinit(Screen& screen, const Value& start, QPoint place)
{
    screen.site().place = place;
    if (const Registry::Entry& entry = registry().entry(screen.name()); entry.codes) {
        screen.table() = entry.create({.start = start, .name = screen.name()})->table();
        screen.grid().rewind();
    }
}

} // namespace

// Falls back both for a property that is undefined and for one whose value cannot be converted, so
// a slip in a site program does not stop a screen while it refreshes.
Value Placing::read(const QJSValue& object, const QString& property, const Value& fallback)
{
    const QJSValue given = object.property(property);
    try {
        return given.isUndefined() ? fallback : Script::toValue(given);
    } catch (const Failure&) {
        return fallback;
    }
}

QString Placing::caption(const QString& fallback) const
{
    return siteText(get("caption", fallback).text(), siteLabelWidth);
}

void Placing::callIfGiven(const QJSValue& function) const
{
    if (function.isCallable())
        script.call(function);
}

// The name is copied by itself because naming the bare member would capture this, and the Placing
// may be gone when the screen builds the item. Without a click the tile also leaves the tab order.
Item Placing::tile(QSize size, std::function<Tile::Face()> face, std::function<void()> click) const
{
    return custom([=, name = name](Screen& screen) {
        auto* tile = new Tile(size);
        tile->setObjectName(name);
        screen.whenRefreshed([=] { tile->setFace(face()); });
        if (click)
            QObject::connect(tile, &Tile::clicked, tile, [=, &screen] { screen.command(click); });
        else
            tile->setFocusPolicy(Qt::NoFocus);
        return tile;
    });
}

void addScreenQuestions(Script& script)
{
    script.define("isnullobj", isnullobj);
    script.define("isSenabled", [&script](QString path) { return isSenabled(script, path); });
}

void addScreenOperations(Script& script, Screen& screen, ScriptObject& form)
{
    form.method("addObject",
                [&script, &screen, form = form.js()](QString name, QString className, QJSValue self) {
                    return addObject({script, screen, form, self.isObject() ? self : script.newObject().js(),
                                      name.trimmed()},
                                     className);
                });
    script.define("Showinit", [&script, &screen, form = form.js()](Value start, int top, int left) {
        ScriptObject(script, form).set("pkeyvalue", start);
        Showinit(screen, start, {left, top});
    });
}

} // namespace semox
