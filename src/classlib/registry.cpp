/*
 * Finds windows by their lower-cased name and builds them. create() writes the name into the
 * opening, has the entry's function make the screen and starts it, so the caller gets one that
 * already shows its first values.
 */
#include "classlib/registry.h"

namespace semox {

Registry::Entry& Registry::Entry::exampleFrom(const QString& view, const QString& key)
{
    return example([=](Store& store) { return Opening{.start = store.from(view).lowest(key)}; });
}

Registry::Entry& Registry::Entry::example(std::function<Opening(Store&)> opening)
{
    examples.push_back(std::move(opening));
    return *this;
}

Registry::Entry& Registry::Entry::printing(std::function<Report(Screen&)> printed)
{
    report = std::move(printed);
    return *this;
}

QStringList Registry::names() const
{
    QStringList names;
    for (const auto& [name, entry] : entries_)
        names << name;
    return names;
}

const Registry::Entry& Registry::entry(const QString& name) const
{
    // Lower-cased as add() stores it, so "Scr_X" finds "scr_x".
    const auto found = entries_.find(name.toLower());
    if (found == entries_.end())
        throw Failure("找不到此畫面:" + name);
    return found->second;
}

std::unique_ptr<Screen> Registry::create(const QString& name, Opening opening) const
{
    opening.name = name.toLower();
    std::unique_ptr<Screen> screen = entry(name).create(std::move(opening));
    screen->start();
    return screen;
}

CodeSource Registry::codesOf(const QString& picker) const
{
    // add() sets this only when the window's description has codes(), so for other windows it is
    // empty.
    const auto& codes = entry(picker).codes;
    if (!codes)
        throw Failure("此畫面不是選擇視窗:" + picker);
    return codes();
}

Registry& registry()
{
    // Made at the first call, so it is ready even for a caller that runs before main().
    static Registry screens;
    return screens;
}

} // namespace semox
