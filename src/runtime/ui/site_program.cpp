/*
 * Builds script hosts from the library's subjects plus registered extensions, and checks or edits
 * program files through Script::checkSyntax().
 */
#include "runtime/ui/site_program.h"

#include "platform/files/text_file.h"
#include "platform/script/script.h"
#include "platform/values/big5.h"
#include "runtime/library/library.h"
#include "runtime/ui/messages.h"
#include "runtime/ui/text_editor.h"

namespace semox {
namespace {

// As a set, it runs a function registered twice only once per host, in no dependable order.
std::set<void (*)(Script&)> extensions;

} // namespace

QString siteText(const QString& text, int width)
{
    return big5::shortened(text, width);
}

void extendLibrary(void (*add)(Script&))
{
    extensions.insert(add);
}

std::unique_ptr<Script> newSiteScript()
{
    auto script = std::make_unique<Script>();
    for (const auto add : library::subjects)
        add(*script);
    for (const auto add : extensions)
        add(*script);
    return script;
}

void editProgram(const QString& path)
{
    const ClerksTurn clerksTurn;
    TextEditor(path, {.changed = [&](const QString& text) { Script::checkSyntax(text, path); }}).exec();
}

bool compileProgram(const QString& path)
{
    // Reading happens inside guarded() too, so its exceptions also become a message and false.
    return guarded([&] { Script::checkSyntax(readTextFile(path), path); });
}

} // namespace semox
