/*
 * Builds windows of fields from their descriptions. The query window and the option page are each
 * turned into a Dialog with its own confirm action, so one window class serves them all. An option
 * field carries a FlagStorage, which says where its characters stand in the flags and how to
 * convert them. Opening the page reads them into the fields, and confirming writes the fields into
 * a copy of the settings, which is then saved.
 */
#include "classlib/families/dialogs.h"

namespace semox {

namespace {

class DialogWindow : public Screen {
public:
    DialogWindow(const Dialog& dialog, Opening opening)
        : Screen({dialog.caption, dialog.formSet, dialog.modal}, std::move(opening)), onOpen_(dialog.onOpen)
    {
        addBody(dialog.body);
        // The window takes copies of the actions, as the Dialog is often a temporary that ends
        // with create. Without a confirm action the footer gets an empty function.
        addFooter(dialog.confirm ? [this, confirm = dialog.confirm] { confirm(*this); }
                                 : std::function<void()>());
    }

private:
    void opened() override
    {
        if (onOpen_)
            onOpen_(*this);
    }

    Action onOpen_;
};

void readFlags(Screen& screen)
{
    for (const auto& control : screen.controls())
        if (const auto& flag = control->traits().flag)
            screen.set(control->traits().name, flag->read(screen.flags().at(flag->where)));
}

void writeFlags(Screen& screen, Flags& flags)
{
    for (const auto& control : screen.controls())
        if (const auto& flag = control->traits().flag)
            flags.put(flag->where, flag->write(control->value()));
}

// A digit at a flag position, for a field whose values begin at `first`.
FlagStorage digitAt(FlagPosition where, int first)
{
    // With first 1, a stored "0" is read as 1 and the value 3 is written as "2". With first 0 the
    // digit stays as it is.
    return {where, [first](const QString& stored) { return Value(Decimal::leading(stored) + first); },
            [first](const Value& value) { return QString::number(value.integer() - first); }};
}

} // namespace

std::unique_ptr<Screen> Dialog::create(Opening opening) const
{
    return std::make_unique<DialogWindow>(*this, std::move(opening));
}

void accept(Screen& screen)
{
    screen.finish(true);
}

std::unique_ptr<Screen> QueryWindow::create(Opening opening) const
{
    const auto withoutNumber = [](Input& input) {
        input.enabledIf([](Screen&, const Record& fields) { return fields.isEmpty("tradeno"); });
    };
    std::vector<Item> rows{number,
                           dateRange(periodCaption + " 從:", "period", "至:").today().both(withoutNumber)};
    // Each condition is copied, because enabledIf changes the Input and the description is const
    // here.
    for (Input condition : conditions) {
        withoutNumber(condition);
        rows.push_back(condition);
    }
    const auto confirm = [search = search, resultList = resultList](Screen& screen) {
        // A typed number is returned at once, without a search. Otherwise the rows found go to the
        // result list, and cancelling that list turns into a blank.
        const Value typed = screen.value("tradeno");
        screen.finish(typed.isEmpty() ? screen.open(resultList, {.rows = search(screen)}).value_or("")
                                      : typed);
    };
    return Dialog{.caption = caption, .body = Form(rows), .confirm = confirm}.create(std::move(opening));
}

std::unique_ptr<Screen> OptionScreen::create(Opening opening) const
{
    const auto fill = [onOpen = onOpen](Screen& screen) {
        // The flags come first, so that onOpen sees the filled fields and may change them.
        readFlags(screen);
        if (onOpen)
            onOpen(screen);
    };
    const auto save = [collect = collect, afterSave = afterSave ? afterSave : accept](Screen& screen) {
        // Changes go to a copy, and collect runs after the flags, so it has the last word. If
        // saving throws, afterSave does not run.
        Settings settings = session().settings();
        writeFlags(screen, settings.flags);
        if (collect)
            collect(screen, settings);
        session().saveSettings(settings);
        afterSave(screen);
    };
    auto screen =
        Dialog{.caption = caption, .body = body, .onOpen = fill, .confirm = save}.create(std::move(opening));
    screen->keepEntries();
    return screen;
}

QString flagName(FlagPosition where)
{
    return QString("flag%1_%2").arg(where.string).arg(where.position);
}

Input storedAt(Input input, FlagStorage storage)
{
    // The name must be set before storage is moved away. It replaces whatever name the input had,
    // which is why the functions below pass an empty one.
    input.traits().name = flagName(storage.where);
    input.traits().flag = std::move(storage);
    return input;
}

Input flagChoice(QString caption, FlagPosition where, const QStringList& choices)
{
    return storedAt(options(std::move(caption), {}, choices), digitAt(where, 1));
}

Input flagTick(QString caption, FlagPosition where)
{
    // Any stored text other than "1" shows as unticked.
    return storedAt(tick(std::move(caption), {}),
                    {where, [](const QString& stored) { return Value(stored == "1"); },
                     [](const Value& value) { return value.logical() ? "1" : "0"; }});
}

Input flagSpin(QString caption, FlagPosition where, int highest)
{
    return storedAt(spin(std::move(caption), {}, 0, highest), digitAt(where, 0));
}

Input flagText(QString caption, FlagPosition where)
{
    return storedAt(text(std::move(caption), {}).width(where.width),
                    {where, [](const QString& stored) { return Value(stored); },
                     [](const Value& value) { return value.text().trimmed(); }});
}

} // namespace semox
