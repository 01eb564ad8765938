// Reads the bands of a layout file: lines of text, ruled forms, free items and signatures.
#pragma once

#include "platform/report/section.h"

namespace semox::report {

// The keys that say how a text looks, over what it would be without them.
Content readStyle(Section& section, Content content);
std::vector<Template> readTemplates(const std::vector<Entry>& entries);
Bands readBands(const std::vector<Entry>& entries, double width, double size);

} // namespace semox::report
