// Finished pages: plain items placed in millimetres from the paper's top left corner.
#pragma once

#include "platform/values/value.h"

#include <QLineF>
#include <QRectF>
#include <functional>
#include <vector>

namespace semox::report {

enum class Align { Left, Centre, Right };

struct TextLine {
    QRectF box; // just around its characters
    QString text;
};

struct PlacedText {
    QRectF box;   // the room it was given
    QString text; // whole, even where the lines end in an ellipsis
    std::vector<TextLine> lines;
    double size = 10; // points
    bool bold = false;
    Align align = Align::Left;

    // What conversions into cells need to know.
    Value value;           // the number or date when the text is nothing else, otherwise empty
    int decimals = 0;      // of that number
    bool tabular = false;  // a cell of a list or of a ruled form
    bool repeated = false; // a heading or footing that only a page break brought about
};

struct Rule {
    QLineF line;
    double thickness = 0;
    bool dashed = false;
};

struct PlacedPicture {
    QRectF box; // the picture keeps its proportions inside it
    QByteArray bytes;
};

struct Page {
    QSizeF size;
    std::vector<QRectF> shades;
    std::vector<PlacedPicture> pictures;
    std::vector<Rule> rules;
    std::vector<PlacedText> texts;
};

struct Paper {
    QSizeF size{210, 297}; // as it is read: wider than high when landscape
    bool landscape = false;
    int source = 0; // the printer's number for a tray; 0 leaves the choice to the printer
    int copies = 0; // 0 leaves the printer's own number
};

// The pages of one run, cheap to copy. Their number is known; each is made when it is asked for.
class Pages {
public:
    Pages(QString title, Paper paper, int count, std::function<Page(int index)> make);

    const QString& title() const { return title_; }
    const Paper& paper() const { return paper_; }
    int count() const { return count_; }
    Page at(int index) const { return make_(index); } // from 0

    // The pages first to last, counted from 1; either 0 means all. A range may reach past the last page,
    // but one that holds no page throws Failure.
    Pages range(int first, int last) const;
    // The same pages, telling whenever one is made, for a progress window. The watcher may throw to stop.
    Pages watched(std::function<void(int index)> watcher) const;

private:
    QString title_;
    Paper paper_;
    int count_;
    std::function<Page(int)> make_;
};

// Where a text stands on a page, in reading order and in any letter case.
std::vector<QRectF> find(const Page& page, const QString& text);

} // namespace semox::report
