// The classes that are made of the kit's own fields and buttons.

#include "classlib/library/placing.h"
#include "classlib/widgets/event_hook.h"
#include "runtime/library/prompts.h"
#include "runtime/output/office.h"

#include <QListWidget>
#include <QSlider>

namespace semox {
namespace {

const QString plainCaption = "說明";

// The script finds a box as text1, text2, ... of the object.
QString boxName(const Placing& placing, int number)
{
    return QString("%1.text%2").arg(placing.name).arg(number);
}

// Numbers start at 1, so the second box reads caption2 and falls back to the plain caption.
QString captionOf(const Placing& placing, int number)
{
    return placing.get(QString("caption%1").arg(number), plainCaption).text();
}

// Of the kind of its first value.
Input box(const QString& caption, const QString& name, const Value& first)
{
    // The first value settles both the kind of field and its contents: 0 gives a number box, a
    // date gives a date box, and everything else a text box.
    Input input = first.isNumber() ? number(caption, name).width(12)
                  : first.isDate() ? date(caption, name)
                                   : text(caption, name).shownWidth(20);
    return input.unbound().initially(first);
}

Item getkey(const Placing& placing)
{
    Input input = box(placing.caption("欄位說明"), boxName(placing, 1), placing.get("value"));
    // Only a property set on the object itself counts. Without it the number of decimals is left
    // as box() made it.
    if (placing.self.hasOwnProperty("decimals"))
        input.decimals(placing.get("decimals").integer());
    return input;
}

// Each box takes its kind from its own value, so value1 may be a number and value2 a date.
Item textBoxes(const Placing& placing, int count)
{
    std::vector<Item> boxes;
    for (int number = 1; number <= count; ++number)
        boxes.push_back(box(captionOf(placing, number), boxName(placing, number),
                            placing.get(QString("value%1").arg(number))));
    return Row(boxes);
}

Item dbfgetkey(const Placing& placing)
{
    const auto codeBox = [&](int number) {
        // A box's own picker goes before the shared one: box 2 looks for pshowform2 and then for
        // pshowform.
        const Value picker = placing.get(QString("pshowform%1").arg(number), placing.get("pshowform"));
        return code(captionOf(placing, number), boxName(placing, number), picker.text()).unbound();
    };
    return Row{codeBox(1), codeBox(2)};
}

// A button that does nothing of its own runs the script's function of that name.
Command scriptedButton(const Placing& placing, const QString& caption, const QString& function)
{
    // The function is looked up at the click, so the script may set or replace it after the screen
    // is built. Without a caption the button shows the More icon instead.
    return {.caption = caption,
            .action = [=](Screen&) { placing.callIfGiven(placing.self.property(function)); },
            .icon = caption.isEmpty() ? std::optional(look::Icon::More) : std::nullopt};
}

// One caption, then seven date boxes and four buttons. The third box is hidden but still made, so
// the names of the later ones keep their numbers. The buttons run click1 to click4.
Item dbwgetkey(const Placing& placing)
{
    constexpr int boxCount = 7;
    constexpr int hiddenBox = 3;
    constexpr int buttonCount = 4;
    std::vector<Item> items{label(placing.caption(plainCaption))};
    for (int number = 1; number <= boxCount; ++number)
        items.push_back(date({}, boxName(placing, number)).unbound().hidden(number == hiddenBox));
    for (int number = 1; number <= buttonCount; ++number)
        items.push_back(scriptedButton(placing, {}, QString("click%1").arg(number)));
    return Row(items);
}

// Moving the slider writes its position into the box beside it. Nothing here carries a typed
// number back to the slider.
Item getslider(const Placing& placing)
{
    const QString field = boxName(placing, 1);
    const auto make = [=](Screen& screen) {
        auto* slider = new QSlider(Qt::Horizontal);
        // Set before the signal is connected. With a min of 2 the slider jumps from 0 to 2 at this
        // point, which must not run a screen command while the window is still being built.
        slider->setRange(placing.get("min", 0).integer(), placing.get("max", 10).integer());
        slider->setMinimumWidth(160);
        QObject::connect(slider, &QSlider::valueChanged, slider, [&screen, field](int position) {
            screen.command([&] { screen.set(field, position); });
        });
        // The slider is no control of the screen, so it has to follow the editing state by itself.
        screen.whenRefreshed([&screen, slider] { slider->setEnabled(screen.isEditing()); });
        return slider;
    };
    return Row{custom(make), box("目前刻度", field, placing.get("min", 0).number())};
}

Item msmail(const Placing& placing)
{
    // The properties are read at the click, so the script can fill in address, subject and text
    // until then.
    const auto send = [=](Screen&) {
        const QString file = placing.get("pmailattach").text().trimmed();
        try {
            // Only a file name that was given is resolved against the installation. An empty one
            // is passed on empty.
            vqmail({placing.get("pmailaddr").text().trimmed(), placing.get("pmaisub").text().trimmed(),
                    placing.get("pmailtext").text(),
                    file.isEmpty() ? file : session().installation().path(file)});
        } catch (const Failure& failure) {
            // Returning here keeps the message of success below from appearing after a failure.
            return exclamationBox(failure.message());
        }
        msgbox("S傳送完成!");
    };
    return Command{.caption = "傳郵件", .action = send, .icon = look::Icon::Mail};
}

// The confirming button only runs the script's click function. The output choice is not acted on
// here.
Item pchoice_p(const Placing& placing)
{
    return Row{
        options("輸出方式", placing.name + ".devset", {"印表機", "螢光幕", "檔  案"}).unbound().initially(2),
        scriptedButton(placing, "確 定", "click"),
        Command{.caption = "設 定", .action = [](Screen&) { setUpPrinter(); }},
        Command{.caption = "結 束", .action = [](Screen& screen) { screen.finish(); }},
    };
}

// It lists the texts of the property items, and leaves the chosen one in value.
Item lbox(const Placing& placing)
{
    return custom([=](Screen& screen) {
        auto* list = new QListWidget;
        list->setFixedHeight(4 * look::rowHeight);
        // The items are read once, when the widget is made. Later changes of the property do not
        // reach the list.
        list->addItems(Script::to<QStringList>(placing.self.property("items")));
        QObject::connect(list, &QListWidget::currentTextChanged, list, [=, &screen](const QString& chosen) {
            ScriptObject(placing.script, placing.self).set("value", chosen);
            // Tests for visible items and enabled buttons run at a refresh, so the new value shows
            // in them at once.
            screen.refresh();
        });
        // In a scrolling widget the viewport receives the mouse's events, so the hook goes there
        // and not on the list.
        onEvent(list->viewport(), QEvent::ContextMenu, [&screen](QEvent&) {
            tool_menu_model(screen.focusWidget());
            return true;
        });
        return list;
    });
}

Item udfbtn(const Placing& placing)
{
    const auto run = [=](Screen&) {
        const QString program = placing.name + "_click";
        const QString own = session().installation().programFile(program);
        // The installation's own program file goes first. If it does not exist, the session looks
        // for a file of the same name. An object named b1 runs the program b1_click.
        const QString path = QFile::exists(own) ? own : session().locate(QFileInfo(own).fileName());
        try {
            placing.script.runFile(path);
        } catch (const ScriptFailure& failure) {
            // The same message serves for a missing program and for one that failed. The script's
            // own error is added only if the file exists.
            msgbox("W程式檔" + program + "未建立,請先建立!" +
                   (QFile::exists(path) ? '\n' + failure.message() : ""));
        }
    };
    return Command{.caption = placing.caption("Command1"), .action = run, .name = placing.name};
}

} // namespace

// Finds the maker for a class name in any case and with blanks around it, so " GetKey" finds
// getkey. An unknown name throws Failure.
Item placeable(const QString& className, const Placing& placing)
{
    // Keys must be in lower case, since the name is lowered before the search and another key
    // would never be found.
    static const std::map<QString, Item (*)(const Placing&)> classes{
        {"getkey", getkey},
        {"dbgetkey", [](const Placing& placing) { return textBoxes(placing, 2); }},
        {"db3getkey", [](const Placing& placing) { return textBoxes(placing, 3); }},
        {"dbfgetkey", dbfgetkey},
        {"dbwgetkey", dbwgetkey},
        {"getphoto", getphoto},
        {"getslider", getslider},
        {"msmail", msmail},
        {"pchoice_p", pchoice_p},
        {"lbox", lbox},
        {"udfbtn", udfbtn},
        {"gobj", gobj},
        {"thobj", thobj},
        {"thobjs", thobjs},
    };
    const auto found = classes.find(className.trimmed().toLower());
    if (found == classes.end())
        throw Failure("沒有這個類別:" + className);
    return found->second(placing);
}

} // namespace semox
