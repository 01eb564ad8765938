// Measures bands, and turns them into the items of a page.
#pragma once

#include "platform/report/design.h"
#include "platform/report/evaluation.h"

namespace semox::report {

// Of a cell with one line of that type size.
double cellHeight(double size);

// One printing of a band.
struct Placement {
    const Band* band = nullptr;
    Scope scope;
    QPointF origin;
    bool repeated = false;   // only because a page began or ended
    bool filler = false;     // its lines without any text
    bool followsRow = false; // the row before it stands just above
};

class BandPrinter {
public:
    // Pictures are looked for from the folder.
    BandPrinter(const Source& source, QString folder) : source_(source), folder_(std::move(folder)) {}

    // With its gap.
    double height(const Band& band, const Scope& scope) const;
    void print(const Placement& placement, Page& page) const;

private:
    double heightOf(const Content& content, double width, const Scope& scope) const;
    double heightOf(const Item& item, const Scope& scope) const;
    std::vector<double> rowEdges(const Band& band, const Scope& scope) const;
    void printCells(const Placement& placement, Page& page) const;
    void printItem(const Item& item, const Placement& placement, Page& page) const;
    void printContent(const Content& content, QRectF box, const Placement& placement, Page& page) const;
    void printPicture(const Template& picture, const QRectF& box, const Scope& scope, Page& page) const;
    bool repeats(const Cell& cell, const Scope& scope) const;

    const Source& source_;
    QString folder_;
};

} // namespace semox::report
