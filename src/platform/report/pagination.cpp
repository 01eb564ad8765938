/*
 * Turns a layout and its data into Pages that are drawn up one at a time on request. paginate
 * checks the names that the layout uses against the data, sketch puts in a few blank rows instead,
 * and both end in pagesOf. There a Run plans the pages up front, which fixes their count, and
 * prints the bands of a page when that page is asked for. Bands with a window go to a scratch page
 * first, from which addVisible takes the part that shows.
 */
#include "platform/report/flow.h"
#include "platform/report/layout.h"

#include <algorithm>

namespace semox::report {

namespace {

// Adds what lies at the window's height. A line of text goes with its middle.
void addVisible(Page& page, Page band, const QRectF& window)
{
    const auto shows = [&](const QRectF& box) {
        // Half open, so a line whose middle lies exactly on the edge between two adjoining windows
        // shows in the lower one and not twice.
        return window.top() <= box.center().y() && box.center().y() < window.bottom();
    };
    for (PlacedText& text : band.texts) {
        if (std::erase_if(text.lines, [&](const TextLine& line) { return !shows(line.box); }) > 0) {
            text.text.clear();
            for (const TextLine& line : text.lines)
                text.text += line.text;
            text.box &= window;
        }
        if (!text.lines.empty())
            page.texts.push_back(std::move(text));
    }
    for (Rule rule : band.rules) {
        const auto [top, bottom] = std::minmax({rule.line.y1(), rule.line.y2()});
        if (bottom < window.top() - hairLine || top > window.bottom() + hairLine)
            continue;
        const auto inside = [&](QPointF point) {
            // Clamping cuts an upright rule at the window's edge. A level one that lies outside by
            // no more than a hairline is moved onto the edge.
            return QPointF(point.x(), std::clamp(point.y(), window.top(), window.bottom()));
        };
        rule.line = {inside(rule.line.p1()), inside(rule.line.p2())};
        page.rules.push_back(rule);
    }
    for (const QRectF& shade : band.shades)
        page.shades.push_back(shade & window);
    std::ranges::copy_if(band.pictures, std::back_inserter(page.pictures),
                         [&](const PlacedPicture& each) { return shows(each.box); });
}

// A layout over its data, planned once, from which any page can be made.
class Run {
public:
    Run(Layout layout, Source source)
        : layout_(std::move(layout)), design_(layout_.design()), source_(std::move(source)),
          printer_(source_, design_.folder), list_(listBands(design_, source_, start())),
          plans_(planPages(design_, list_, source_))
    {
    }
    Run(const Run&) = delete;

    int count() const { return int(plans_.size()); }
    const Paper& paper() const { return design_.paper; }
    QString title() const
    {
        return design_.title.empty() ? design_.name : source_.print(design_.title, start()).text;
    }

    Page page(int index) const
    {
        const PagePlan& plan = plans_.at(index);
        Page page{design_.paper.size};
        for (auto [placement, window] : plan.bands) {
            // Written into a copy of the placement, so the plan stays as it was and the page can
            // be made again.
            placement.scope.page = plan.closing.page;
            placement.scope.pageCount = plan.closing.pageCount;
            Page part;
            printer_.print(placement, window ? part : page);
            if (window)
                addVisible(page, std::move(part), *window);
        }
        printFooter(plan.closing, page);
        return page;
    }

private:
    Scope start() const { return {source_.rowCount() > 0 ? 0 : Scope::noRow, {0, source_.rowCount()}}; }

    // Its conditions are tested only now, so that they can ask for the last page.
    void printFooter(const Scope& scope, Page& page) const
    {
        // The footer stands on the bottom of the body: bands of 5 and 6 above a bottom at 280
        // start at 269. A band whose condition fails still takes up its height, so the others keep
        // their places.
        QPointF origin = design_.body().bottomLeft();
        for (const Band& band : design_.pageFooter)
            origin.ry() -= printer_.height(band, scope);
        for (const Band& band : design_.pageFooter) {
            if (source_.holds(band.when, scope))
                printer_.print({&band, scope, origin, scope.page < scope.pageCount}, page);
            origin.ry() += printer_.height(band, scope);
        }
    }

    // Members are initialised in the order declared here. design_ is taken from layout_, start()
    // reads source_ and plans_ is made from list_, so moving one up would read another before it
    // exists.
    const Layout layout_;
    const Design& design_;
    const Source source_;
    const BandPrinter printer_;
    const ListBands list_;
    const std::vector<PagePlan> plans_;
};

Pages pagesOf(const Layout& layout, Source source)
{
    // The returned function shares ownership of the run, which keeps the layout, the data and the
    // plans alive as long as a page can still be asked for.
    const auto run = std::make_shared<const Run>(layout, std::move(source));
    return {run->title(), run->paper(), run->count(), [run](int index) { return run->page(index); }};
}

} // namespace

Pages paginate(const Layout& layout, Table rows, const Values& values, DateFormat dates)
{
    Source source(std::move(rows), values, dates, Source::Mode::Run);
    for (const auto& [term, line] : layout.design().mentions) {
        if (!source.knows(term))
            throw LayoutFault(layout.design().name, line, "報表資料中沒有 " + term.spelling);
    }
    return pagesOf(layout, std::move(source));
}

Pages sketch(const Layout& layout, const Values& values, DateFormat dates)
{
    constexpr int imaginedRows = 3;
    Table rows;
    for (int i = 0; i < imaginedRows; ++i)
        rows.append();
    return pagesOf(layout, {std::move(rows), values, dates, Source::Mode::Sketch});
}

} // namespace semox::report
