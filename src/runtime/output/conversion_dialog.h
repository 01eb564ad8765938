// frmoptions, the dialog that asks for the file name and the pages of a conversion.
#pragma once

#include "runtime/output/conversion.h"

#include <functional>

namespace semox {

struct ConversionOptions {
    QString file;      // cOutputFile, as typed
    QString pageScope; // cPagescope: "5-9", or empty for all pages
};

// Nothing when it is cancelled or the name was emptied. The folder is where a bare name will go. While
// `check` throws, its message is shown and the dialog stays open with what was typed.
std::optional<ConversionOptions> frmoptions(const Conversion& conversion, const QString& folder,
                                            const std::function<void(const ConversionOptions&)>& check = {});

} // namespace semox
