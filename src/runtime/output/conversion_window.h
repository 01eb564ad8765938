// The preview whose toolbar also prints, converts, opens saved report documents and starts an e-mail.
#pragma once

#include "runtime/output/preview_window.h"

namespace semox {

struct Conversion;

// vqpreview. Printing and converting work on the pages in view, so on an opened document too.
class ConversionWindow : public PreviewWindow {
public:
    ConversionWindow(const report::Pages& pages, bool printable);

private:
    void print();
    void openDocument();
    void convert(const Conversion& conversion);
};

} // namespace semox
