// The bands behind a layout's shorthands: the heading, the signatures and the list of columns.
#pragma once

#include "platform/report/design.h"
#include "platform/report/evaluation.h"

namespace semox::report {

// The left edge of each column and the right edge of the last. Widths that are too wide together are
// narrowed alike.
std::vector<double> columnEdges(const std::vector<Width>& widths, double room);

Band textBand(const Content& content, double width);
Band headingBand(const Design& design, const std::vector<Template>& subtitles);
Band signatureBand(const std::vector<Template>& signers, double width, double size);

// The columns that a run shows decide these bands. Each is empty where the layout has no such thing.
struct ListBands {
    Bands headings;
    Bands row;
    Bands noRows;
    std::vector<Bands> subtotals; // for each group
    Bands total;
};

ListBands listBands(const Design& design, const Source& source, const Scope& start);

} // namespace semox::report
