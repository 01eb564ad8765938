/*
 * Lets a site's script change a screen while it opens. Customisation::run finds the program file,
 * wraps the screen in a script object, publishes that as ooKey and runs the file. The wrapping
 * goes from the form's own properties to its fields, grid columns and buttons, and last to values
 * without a field. Getters and setters work directly on the live screen through references, so the
 * screen and its parts must outlive the use of the script. The script object is kept afterwards so
 * that right-click commands can run in it.
 */
#include "classlib/site/customisation.h"

#include "classlib/library/library.h"
#include "classlib/screen.h"
#include "runtime/ui/site_program.h"

namespace semox {

ScriptObject describe(Script& script, Screen& screen, Control& control)
{
    // Assignment goes to the grid's current line for a column and to the screen for a plain field.
    // A computed field, or a column while its grid has no current line, is refused with a Failure
    // before anything is written.
    const auto assign = [&](const Value& value) {
        const InputTraits& traits = control.traits();
        if (traits.compute || (control.grid() && !control.grid()->currentLine()))
            throw Failure(control.caption() + " 目前不能填入資料");
        try {
            control.grid() ? void(control.grid()->currentLine()->set(traits.name, value))
                           : screen.set(traits.name, value);
        } catch (const UnfitValue& unfit) {
            // The error names the field by its mask caption where there is one, otherwise the
            // wording of forWriter is used.
            throw control.mask().caption().isEmpty() ? unfit.forWriter()
                                                     : unfit.namedAs(control.mask().caption());
        }
    };
    return script.newObject()
        .property(
            "caption", [&] { return control.caption(); },
            [&](const QString& caption) { control.setCaption(siteText(caption, siteLabelWidth)); })
        .property(
            "visible", [&] { return control.isVisible(); },
            [&](bool visible) { control.setSiteHidden(!visible); })
        .property(
            "enabled", [&] { return control.isEnabled(); },
            [&](bool enabled) { control.setSiteDisabled(!enabled); })
        .property(
            "value", [&] { return control.value(); }, assign);
}

namespace {

ScriptObject describe(Script& script, Button& button)
{
    return script.newObject()
        .property(
            "caption", [&] { return button.face().caption; },
            [&](const QString& caption) { button.setCaption(siteText(caption, siteLabelWidth)); })
        .property(
            "visible", [&] { return !button.isHidden(); },
            [&](bool visible) { button.setSiteHidden(!visible); })
        .property(
            "enabled", [&] { return button.isEnabled(); },
            [&](bool enabled) { button.setSiteDisabled(!enabled); });
}

// Puts each part under its name on the form, and under both name and caption in the list behind
// control(). The first to claim a key keeps it, so the order of the calls is the order of
// precedence: fields, then grid columns, then buttons.
void addParts(Script& script, Screen& screen, ScriptObject& form)
{
    ScriptObject parts = script.newObject();
    // A field of the form goes before a grid column of the same name.
    const auto offer = [&](const QString& name, const QString& caption, const ScriptObject& part) {
        for (const QString& key : {name, caption})
            if (!key.isEmpty() && !parts.js().hasOwnProperty(key))
                parts.set(key, part);
        // A part named like a property that the form already has, such as caption, does not
        // replace it, but control() can still find it.
        if (!name.isEmpty() && !form.js().hasOwnProperty(name))
            form.set(name, part);
    };
    const auto offerAll = [&](const auto& controls, ScriptObject* grid) {
        for (const auto& control : controls) {
            // Password fields get no script object, so a script can neither read nor set them
            // through the form or control().
            if (control->traits().kind == InputTraits::Kind::Password)
                continue;
            const ScriptObject part = describe(script, screen, *control);
            offer(control->traits().name, control->caption(), part);
            // A column without a name is reached by its caption within its grid.
            if (grid)
                grid->set(control->traits().name.isEmpty() ? control->caption() : control->traits().name,
                          part);
        }
    };
    offerAll(screen.controls(), nullptr);
    for (const Grid* grid : screen.grids()) {
        ScriptObject columns = script.newObject();
        offerAll(grid->columns(), &columns);
        form.set(grid->name(), columns);
    }
    for (Button* button : screen.buttons())
        offer(button->objectName(), button->face().caption, describe(script, *button));

    // The list is captured by value because the script may call this long after addParts has
    // returned.
    form.method("control", [parts](const QString& name) {
        if (!parts.js().hasOwnProperty(name))
            throw Failure("畫面上沒有此項目:" + name);
        return parts.js().property(name);
    });
}

// What a screen keeps without a field is a plain property.
void addKeptValues(Screen& screen, ScriptObject& form)
{
    QStringList names = screen.ownValues().schema().names();
    // This covers password fields too, so a name left out by addParts does not come back here as a
    // plain property.
    for (const auto& control : screen.controls())
        names.removeAll(control->traits().name);
    for (const QString& name : names)
        if (!form.js().hasOwnProperty(name))
            form.property(
                name, [&screen, name] { return screen.value(name); },
                [&screen, name](const Value& value) { screen.set(name, value); });
}

} // namespace

ScriptObject describe(Script& script, Screen& screen)
{
    Screen::SiteProperties& site = screen.site();
    ScriptObject form = script.newObject();
    // The reference points into the screen's site properties, so a script's assignment takes
    // effect there at once.
    const auto addText = [&](const QString& name, QString& text) {
        form.property(
            name, [&text] { return text; }, [&text](const QString& given) { text = given; });
    };
    addText("pscrprg", site.pscrprg);
    addText("ptopic", site.ptopic);
    // Numbered from 1, so the first entry is pshortcut1.
    for (int number = 1; QString & entry : site.pshortcuts)
        addText(QString("pshortcut%1").arg(number++), entry);
    form.property(
        "pdelask", [&site] { return site.pdelask; }, [&site](bool asks) { site.pdelask = asks; });
    form.property(
        "caption", [&] { return screen.windowTitle(); },
        [&](const QString& caption) { screen.setWindowTitle(siteText(caption, siteCaptionWidth)); });
    // Given a getter and no setter: a script can ask for the mode but has no way here to change
    // it.
    form.property("pcondflag", [&] { return static_cast<int>(screen.mode()); });
    addParts(script, screen, form);
    // Must follow addParts, because it skips the names that the form already holds.
    addKeptValues(screen, form);
    return form;
}

std::unique_ptr<Customisation> Customisation::run(Screen& screen)
{
    const QString path = session().installation().programFile(screen.adjustmentName());
    if (!QFile::exists(path))
        return nullptr;

    auto customisation = std::make_unique<Customisation>();
    // The customisation owns the script before the file runs, and perform relies on that same
    // script later.
    Script& script = *(customisation->script_ = newSiteScript());
    ScriptObject form = describe(script, screen);
    addScreenOperations(script, screen, form);
    script.set("ooKey", form);
    // A Failure ends the script but not the opening of the screen. Changes made before the error
    // stay, since the setters act at once and nothing here takes them back.
    try {
        script.runFile(path);
    } catch (const Failure& failure) {
        msgbox("W調整程式" + QDir::toNativeSeparators(session().installation().relative(path)) +
               "有誤,請修正\n" + failure.message());
    }
    return customisation;
}

} // namespace semox
