/*
 * Builds the descriptions from which form fields and grid columns are made. A free function starts
 * an Input of some kind with its presets, and each chained call then changes the traits of that
 * same object and returns it. Most calls replace what an earlier one set, but the enabling and
 * visibility tests add up, as do the hooks for entering, changing and leaving. Whatever needs a
 * screen or a record is stored as a function and runs later, so it must own copies of what it
 * uses. Today's date and the table behind a picker are the exceptions: these are fetched while the
 * description is built.
 */
#include "classlib/input.h"

#include "classlib/registry.h"
#include "classlib/screen.h"

namespace semox {

namespace {

using Kind = InputTraits::Kind;

// Joins two tests so that both must hold; the second is not asked once the first has failed. An
// empty first test means no condition so far, and has to be caught here because calling an empty
// std::function throws.
Predicate allOf(Predicate first, Predicate second)
{
    if (!first)
        return second;
    return
        [=](Screen& screen, const Record& record) { return first(screen, record) && second(screen, record); };
}

Input withChoices(Kind kind, QString caption, QString name, std::function<Choices(Screen&)> choices)
{
    Input input(std::move(caption), std::move(name), kind);
    input.traits().choices = std::move(choices);
    return input;
}

// A range named "day" gets boxes named "day.xbeginno" and "day.xendno". They are unbound, as these
// names are made up here and are not fields of a record. rangeEnd marks both boxes, not just the
// second.
Range range(Kind kind, QString caption, const QString& name, QString toCaption)
{
    Range range{{std::move(caption), Range::beginning(name), kind},
                {std::move(toCaption), Range::end(name), kind}};
    return range.both([](Input& box) { box.unbound().traits().rangeEnd = true; });
}

} // namespace

Input::Input(QString caption, QString name, Kind kind)
    : traits_{.kind = kind, .caption = std::move(caption), .name = std::move(name)}
{
}

Input& Input::unbound()
{
    traits_.unbound = true;
    return *this;
}

Input& Input::like(QString table, QString field)
{
    traits_.modelField = Lookup{.table = std::move(table), .result = std::move(field)};
    return *this;
}

Input& Input::width(int bytes)
{
    traits_.width = bytes;
    return *this;
}

Input& Input::initially(Value value)
{
    // A constant is wrapped as a function, so that there is a single kind of initial value to ask
    // for.
    return initially([value](Screen&, const Record&) { return value; });
}

Input& Input::initially(Compute compute)
{
    traits_.initial = std::move(compute);
    return *this;
}

Input& Input::today()
{
    // The date is fixed when the description is built, whereas todayWhenEmpty asks for it on
    // entering the field.
    return initially(Value(session().today()));
}

Input& Input::shownWidth(int bytes)
{
    traits_.shownWidth = bytes;
    return *this;
}

Input& Input::stretching()
{
    traits_.stretches = true;
    return *this;
}

Input& Input::lines(int count)
{
    traits_.lines = count;
    return *this;
}

Input& Input::vertical()
{
    traits_.vertical = true;
    return *this;
}

Input& Input::tip(QString text)
{
    traits_.tip = std::move(text);
    return *this;
}

Input& Input::hint(QString text)
{
    traits_.hint = std::move(text);
    return *this;
}

Input& Input::captionFrom(std::function<QString(Screen&)> caption)
{
    traits_.changingCaption = std::move(caption);
    return *this;
}

Input& Input::asAmount()
{
    traits_.mask = InputTraits::Mask::Amount;
    return *this;
}

Input& Input::asQuantity()
{
    traits_.mask = InputTraits::Mask::Quantity;
    return *this;
}

Input& Input::decimals(int count)
{
    traits_.decimals = count;
    return *this;
}

Input& Input::upperCase()
{
    traits_.upperCase = true;
    return *this;
}

Input& Input::phrases()
{
    traits_.phrases = true;
    return *this;
}

Input& Input::readOnly()
{
    traits_.readOnly = true;
    return *this;
}

Input& Input::enabledIf(Predicate test)
{
    // allOf takes its tests by value, so the new function holds a copy of the old one and does not
    // call itself. After enabledIf(a).enabledIf(b) both a and b must hold.
    traits_.enabled = allOf(traits_.enabled, std::move(test));
    return *this;
}

Input& Input::visibleIf(Predicate test)
{
    traits_.visible = allOf(traits_.visible, std::move(test));
    return *this;
}

// hidden(false) only adds a test that always passes; it does not bring back a field that an
// earlier call has hidden.
Input& Input::hidden(bool hide)
{
    return visibleIf([hide](Screen&, const Record&) { return !hide; });
}

Input& Input::concealed(bool conceal)
{
    // The label follows the last call while the hiding adds up: concealed(true) followed by
    // concealed(false) leaves the box hidden and its label no longer kept.
    traits_.keepsLabel = conceal;
    return hidden(conceal);
}

Input& Input::showing(QString nameField)
{
    traits_.nameField = std::move(nameField);
    return *this;
}

Input& Input::checkedIn(QString table, QString key)
{
    traits_.source = CodeSource{std::move(table), std::move(key)};
    return *this;
}

Input& Input::acceptingUnknown(Predicate when)
{
    // Without a test every unknown code is accepted. A real function is stored for that, since an
    // empty one could not be told from a field where this was never called.
    traits_.acceptsUnknown = when ? std::move(when) : [](Screen&, const Record&) { return true; };
    return *this;
}

Input& Input::check(Predicate accepts)
{
    traits_.check = std::move(accepts);
    return *this;
}

// Hooks are kept in the order of the calls, and a further call adds one. onPick, in contrast,
// holds a single hook, and a second call replaces it.
Input& Input::onEnter(Hook hook)
{
    traits_.onEnter.push_back(std::move(hook));
    return *this;
}

Input& Input::onChange(Hook hook)
{
    traits_.onChange.push_back(std::move(hook));
    return *this;
}

Input& Input::onPick(Hook hook)
{
    traits_.onPick = std::move(hook);
    return *this;
}

Input& Input::onLeave(Hook hook)
{
    traits_.onLeave.push_back(std::move(hook));
    return *this;
}

Input& Input::todayWhenEmpty()
{
    return onEnter([name = traits_.name](Screen& screen, Record& record) {
        // A field that the record does not have, such as an unbound one, keeps its value with the
        // screen. A date that is already there is left alone.
        Record& holder = record.schema().has(name) ? record : screen.ownValues();
        if (holder.isEmpty(name))
            holder.set(name, session().today());
    });
}

Input& Input::onDoubleClick(Hook hook)
{
    traits_.onDoubleClick = std::move(hook);
    return *this;
}

Input& Input::onRightClick(Hook hook)
{
    traits_.onRightClick = std::move(hook);
    return *this;
}

Input& Input::onHeadingRightClick(QString tip, Action action)
{
    traits_.headingTip = std::move(tip);
    traits_.onHeadingRightClick = std::move(action);
    return *this;
}

Input text(QString caption, QString name)
{
    return {std::move(caption), std::move(name), Kind::Text};
}

Input number(QString caption, QString name)
{
    return {std::move(caption), std::move(name), Kind::Number};
}

Input date(QString caption, QString name)
{
    return {std::move(caption), std::move(name), Kind::Date};
}

Input memo(QString caption, QString name)
{
    return {std::move(caption), std::move(name), Kind::Memo};
}

Input tick(QString caption, QString name)
{
    return {std::move(caption), std::move(name), Kind::Tick};
}

Input amount(QString caption, QString name)
{
    return number(std::move(caption), std::move(name)).asAmount();
}

Input password(QString caption, QString name)
{
    return Input(std::move(caption), std::move(name), Kind::Password).unbound();
}

Input spin(QString caption, QString name, int lowest, int highest)
{
    Input input(std::move(caption), std::move(name), Kind::Spin);
    input.traits().lowest = lowest;
    input.traits().highest = highest;
    return input;
}

Input code(QString caption, QString name, QString picker)
{
    Input input(std::move(caption), std::move(name), Kind::Code);
    // The picker is stored by name only; nothing is looked up yet.
    input.traits().picker = std::move(picker);
    // A later tip() replaces this text.
    return input.tip("按滑鼠二下可瀏覽資料");
}

Input mainKey(QString caption, QString name, QString picker)
{
    // Starts from code(), so the picker and the tip are the same, and the flag alone sets it
    // apart.
    Input input = code(std::move(caption), std::move(name), std::move(picker));
    input.traits().mainKey = true;
    return input;
}

Choices numbered(const QStringList& captions)
{
    Choices choices;
    for (const QString& caption : captions)
        choices.push_back({choices.size() + 1, caption});
    return choices;
}

// The query runs at each call of the returned function, not here. Rows need at least two columns,
// the code and then the name: "A1" and "Cash" give the value "A1" with the two joined by a tab as
// caption.
std::function<Choices(Screen&)> codesWithNames(std::function<Table(Store&)> rows)
{
    return [rows](Screen& screen) {
        Choices choices;
        for (const Record& row : rows(screen.store()))
            choices.push_back({row.at(0), row.at(0).text() + '\t' + row.at(1).text()});
        return choices;
    };
}

std::function<Choices(Screen&)> codesWithNames(const Lookup& names)
{
    return codesWithNames([names](Store& store) {
        return store.from(names.table).columns({names.key, names.result}).orderBy({names.key}).rows();
    });
}

Input options(QString caption, QString name, const QStringList& captions)
{
    return withChoices(Kind::Options, std::move(caption), std::move(name),
                       [captions](Screen&) { return numbered(captions); });
}

Input dropDown(QString caption, QString name, Choices choices)
{
    // A fixed list is wrapped to fit the other overload, so that both kinds are asked for in the
    // same way.
    return dropDown(std::move(caption), std::move(name), [choices](Screen&) { return choices; });
}

Input dropDown(QString caption, QString name, std::function<Choices(Screen&)> choices)
{
    return withChoices(Kind::DropDown, std::move(caption), std::move(name), std::move(choices));
}

Input suggested(QString caption, QString name, const QStringList& texts)
{
    Choices choices;
    for (const QString& text : texts)
        choices.push_back({text, text});
    return suggested(std::move(caption), std::move(name), [choices](Screen&) { return choices; });
}

Input suggested(QString caption, QString name, std::function<Choices(Screen&)> choices)
{
    return withChoices(Kind::Suggested, std::move(caption), std::move(name), std::move(choices));
}

Input shown(QString caption, Compute compute)
{
    // There is no name, as the value belongs to no field. In a grid, a column with compute is
    // passed over by Enter and Tab, while the arrow keys still stop on it.
    Input input(std::move(caption), {}, Kind::Shown);
    input.traits().compute = std::move(compute);
    return input;
}

Input lookedUp(QString caption, QString codeField, Lookup lookup)
{
    const Compute find = [=](Screen& screen, const Record& record) {
        // The line's own code comes first; a line without that field takes the code from the
        // screen, so a grid column can follow a field of the form.
        const Value& code = record.schema().has(codeField) ? record[codeField] : screen.value(codeField);
        // An empty code gives an empty value without asking the store.
        return code.isEmpty() ? Value()
                              : screen.store().lookup(lookup.table, lookup.key, code, lookup.result);
    };
    // The type and width are those of the field that is fetched, not of the code.
    return shown(std::move(caption), find).like(lookup.table, lookup.result);
}

Input picturePath(QString caption, QString name)
{
    Input input = text(std::move(caption), std::move(name));
    input.traits().holdsPicturePath = true;
    return input.tip("按滑鼠二下可瀏覽檔案,選擇圖形檔");
}

Input picture(QString pathField)
{
    Input input({}, {}, Kind::Picture);
    // The path is read from the screen by name and the record is ignored.
    input.traits().compute = [pathField](Screen& screen, const Record&) { return screen.value(pathField); };
    return input;
}

Input cellButton(QString heading, QString face, Hook press)
{
    Input input(std::move(heading), {}, Kind::CellButton);
    // The face is the same on every line.
    input.traits().compute = [face](Screen&, const Record&) { return face; };
    // The press is stored as the double click hook because the grid's pressCell calls doubleClick
    // for this kind on a single click or the space bar. The width leaves 2 beyond the text: a face
    // of width 4 gets 6.
    return input.onDoubleClick(std::move(press)).shownWidth(big5::width(face) + 2);
}

// The table is read when the initial values are asked for, so rows added after the description was
// built count too. Both boxes lose any initial value set before.
Range& Range::spanning(const QString& table, const QString& field)
{
    from.initially([=](Screen& screen, const Record&) { return screen.store().from(table).lowest(field); });
    to.initially([=](Screen& screen, const Record&) { return screen.store().from(table).highest(field); });
    return *this;
}

Range& Range::initially(const Value& first, const Value& last)
{
    from.initially(first);
    to.initially(last);
    return *this;
}

Range& Range::today()
{
    return initially(session().today(), session().today());
}

// The function runs twice, on the beginning first, so it must be fit for repeating.
Range& Range::both(const std::function<void(Input&)>& change)
{
    change(from);
    change(to);
    return *this;
}

Range dateRange(QString caption, const QString& name, QString toCaption)
{
    return range(Kind::Date, std::move(caption), name, std::move(toCaption));
}

Range numberRange(QString caption, const QString& name, QString toCaption)
{
    return range(Kind::Number, std::move(caption), name, std::move(toCaption));
}

Range codeRange(QString caption, const QString& name, const QString& picker, QString toCaption)
{
    // The registry is asked at once for the table and key behind the picker; the lowest and
    // highest codes are read later, through spanning.
    const CodeSource source = registry().codesOf(picker);
    Range range{code(std::move(caption), Range::beginning(name), picker),
                code(std::move(toCaption), Range::end(name), picker)};
    // The boxes come from code() and not from range(), for the sake of the picker, so the traits
    // that range() gives have to be set here as well.
    return range.both([](Input& box) { box.unbound().traits().rangeEnd = true; })
        .spanning(source.table, source.key);
}

} // namespace semox
