// Decides which band stands where on which page. It only measures: no text is set here.
#pragma once

#include "platform/report/band_printer.h"
#include "platform/report/standard_bands.h"

namespace semox::report {

struct PlannedBand {
    Placement placement;
    // The part of the page that shows a band too tall for one page.
    std::optional<QRectF> window;
};

struct PagePlan {
    std::vector<PlannedBand> bands;
    Scope closing; // of the page footer, with the page's number and count
};

// There is always at least one page. The plans point into the design and the list's bands.
std::vector<PagePlan> planPages(const Design& design, const ListBands& list, const Source& source);

} // namespace semox::report
