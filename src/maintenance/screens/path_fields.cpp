/*
 * Builds the path field and its browse button, which work together through the field's name, and
 * turns what was typed into a path by the installation's own rules.
 */
#include "maintenance/screens/path_fields.h"

namespace semox::maintenance {

Input pathField(QString caption, QString name, const QString& ownFolder)
{
    // The slash is added before the conversion, so that it too becomes the platform's separator.
    return text(std::move(caption), std::move(name))
        .shownWidth(50)
        .initially(QDir::toNativeSeparators(session().installation().path(ownFolder) + '/'));
}

QString pathIn(Screen& screen, const QString& field)
{
    const Value& typed = screen.value(field);
    return typed.isEmpty() ? QString() : session().installation().typedPath(typed.text());
}

Command browseButton(const QString& field, std::function<std::optional<QString>()> choose)
{
    return {
        .caption = "瀏覽",
        .action = [=](Screen& screen) { screen.set(field, QDir::toNativeSeparators(choose().value_or(""))); },
        .icon = look::Icon::Folder,
        .name = field + "btn",
    };
}

} // namespace semox::maintenance
