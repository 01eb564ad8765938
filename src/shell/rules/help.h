// helpvq: the topics of the help window.
#pragma once

#include "runtime/installation.h"

namespace semox::shell {

struct HelpTopic {
    QString name;  // a menu function's topic is named after its screen
    QString title; // that of a menu function is its prompt
    QString text;
};

// From the installation's helpvq.txt, or else the one that comes with the program. A line "[name] title"
// begins a topic.
std::vector<HelpTopic> helpTopics(const Installation& installation);

} // namespace semox::shell
