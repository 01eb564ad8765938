/*
 * Cuts the help text into topics in one pass: a heading opens a topic, and the lines after it are
 * added to the one opened last.
 */
#include "shell/rules/help.h"

#include "platform/files/text_file.h"
#include "shell/rules/menu.h"

#include <QRegularExpression>

namespace semox::shell {

std::vector<HelpTopic> helpTopics(const Installation& installation)
{
    static const QRegularExpression heading(R"(^\[(\w+)\](.*))");
    const QString own = installation.path("helpvq.txt");
    const QString text =
        readTextFile(QFile::exists(own) ? own : Installation::shippedFolder() + "/helpvq.txt");

    std::vector<HelpTopic> topics;
    // Empty lines are dropped, and so is whatever stands before the first heading.
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        if (const auto match = heading.match(line); match.hasMatch()) {
            const MenuFunction* function = menuFunctionOf(match.captured(1));
            // The menu's prompt wins; the title in the file counts only for a topic without a menu
            // function.
            topics.push_back({match.captured(1), function ? QString(function->prompt).remove(' ')
                                                          : match.captured(2).trimmed()});
        } else if (!topics.empty()) {
            topics.back().text += line + '\n';
        }
    }
    return topics;
}

} // namespace semox::shell
