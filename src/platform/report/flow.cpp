/*
 * Lays the bands of a report onto pages, as a running list or as a grid of labels. The list way
 * walks groups and rows, queues the bands whose conditions hold with their heights, and places
 * what has gathered at each release; placing starts pages, repeats headers and splits bands that
 * are too tall. A new page reads the ranges of the open groups, so these must be right whenever
 * bands are released. Page counts come last, when the number of pages is known. Labels have fixed
 * places and need none of this.
 */
#include "platform/report/flow.h"

#include <algorithm>

namespace semox::report {

namespace {

// Heights are summed as doubles; without this, a band that exactly fills the page could move to
// the next over a rounding error.
constexpr double tolerance = 0.01;
// A line of text at the cut of a split band may reach this far below it.
constexpr double splitAllowance = 3;

class Flow {
public:
    Flow(const Design& design, const ListBands& list, const Source& source)
        : design_(design), list_(list), source_(source), printer_(source, design.folder),
          body_(design.body()), all_{0, source.rowCount()}, ranges_(design.groups.size(), all_)
    {
    }

    // The last row still waits when the groups are done, so the grand total and the summary join
    // it and its subtotals in one release. Without rows, last.row is -1.
    std::vector<PagePlan> run()
    {
        const Scope last{all_.end - 1, all_};
        queue(design_.intro, {.scope = {std::min(0, last.row), all_}});
        release();
        if (all_.size() > 0)
            flowLevel(0, all_);
        else
            flowNoRows();
        queue(list_.total, {.scope = last, .inList = true});
        queue(design_.summary, {.scope = last});
        release();
        if (pages_.empty())
            startPage({.scope = last});
        countPages();
        return std::move(pages_);
    }

private:
    struct Step {
        const Band* band = nullptr;
        Scope scope;
        size_t depth = 0;    // the groups around it
        bool inList = false; // it needs the column headings above it
        // An empty row as padding: conditions are tested on its scope, but it is measured and
        // printed with an empty one.
        bool filler = false;
        double height = 0;
    };

    void flowNoRows()
    {
        if (design_.fill > 0)
            flowFillers(design_.fill, {Scope::noRow, all_}, 0);
        else
            queue(list_.noRows, {.inList = true});
    }

    void flowLevel(size_t level, RowRange range)
    {
        if (level == design_.groups.size())
            return flowRows(range);
        const Group& group = design_.groups[level];
        // Rows are compared only with the first row of the part: keys A A B A give three groups,
        // so equal keys must stand together to share one.
        for (RowRange part{range.begin, range.begin}; part.end < range.end;) {
            part = {part.end, part.end + 1};
            while (part.end < range.end && sameGroup(group, part.begin, part.end))
                ++part.end;
            flowGroup(level, part);
        }
    }

    bool sameGroup(const Group& group, int a, int b) const
    {
        return std::ranges::all_of(group.keys, [&](const Expression& key) {
            return source_.value(key, {a, all_}) == source_.value(key, {b, all_});
        });
    }

    // The held row goes out first, while the ranges still describe its own group; a page started
    // for it would otherwise repeat the wrong headers. Inner levels take this range until their
    // own groups open.
    void flowGroup(size_t level, RowRange range)
    {
        const Group& group = design_.groups[level];
        releaseRow();
        std::fill(ranges_.begin() + int(level), ranges_.end(), range);
        breakWanted_ |= group.newPage && range.begin > 0;
        resetWanted_ |= group.resetPages && range.begin > 0;
        queue(group.header, {.scope = {range.begin, range}, .depth = level, .inList = !group.newPage});
        flowLevel(level + 1, range);
        const Scope last{range.end - 1, range};
        queue(list_.subtotals[level], {.scope = last, .depth = level + 1, .inList = true});
        queue(group.footer, {.scope = last, .depth = level + 1});
    }

    void flowRows(RowRange range)
    {
        const size_t depth = design_.groups.size();
        for (int row = range.begin; row < range.end; ++row)
            flowRow({.scope = {row, range}, .depth = depth, .inList = true});
        // Pads to a multiple of fill: 10 rows with a fill of 4 give 2 fillers, and 8 rows give (4
        // - 0) % 4 = 0.
        if (design_.fill > 0)
            flowFillers((design_.fill - range.size() % design_.fill) % design_.fill, {range.end - 1, range},
                        depth);
    }

    void flowFillers(int count, const Scope& scope, size_t depth)
    {
        for (int i = 0; i < count; ++i)
            flowRow({.scope = scope, .depth = depth, .inList = true, .filler = true});
    }

    void flowRow(const Step& step)
    {
        releaseRow();
        queue(list_.row, step);
        queue(design_.detail, step);
        holdsRow_ = true;
    }

    // A row waits with the headers before it and the totals after it, so that they share a page.
    void queue(const Bands& bands, Step step)
    {
        step.scope.page = pages_.empty() ? 1 : pages_.back().closing.page;
        for (const Band& band : bands) {
            if (!source_.holds(band.when, step.scope))
                continue;
            step.band = &band;
            step.height = printer_.height(band, measuring(step));
            waiting_.push_back(step);
        }
    }

    static Scope measuring(const Step& step) { return step.filler ? Scope() : step.scope; }

    void releaseRow()
    {
        if (holdsRow_)
            release();
    }

    // Bands that do not fit move to a new page together if they take less than half the body. With
    // a body of 270, a set of 140 is placed band by band instead and breaks where it must. The row
    // is counted after placing, because a new page sets the count to 0.
    void release()
    {
        double together = 0;
        for (const Step& step : waiting_)
            together += step.height;
        const bool full = holdsRow_ && design_.rowsPerPage > 0 && rowsOnPage_ >= design_.rowsPerPage;
        breakWanted_ |= full || (together < body_.height() / 2 && !fits(together));
        for (const Step& step : waiting_)
            place(step);
        rowsOnPage_ += holdsRow_;
        holdsRow_ = false;
        waiting_.clear();
    }

    bool fits(double height) const { return y_ + height <= bottom_ + tolerance; }

    // hasContent_ keeps a page with nothing but headers from being left for another just like it.
    // The two wishes are cleared only after startPage has read resetWanted_, so they act on the
    // first waiting band alone.
    void place(const Step& step)
    {
        const double headings = step.inList && !hasHeadings_ ? heightOf(list_.headings, step.scope) : 0;
        // A band taller than the page's whole room for rows is cut here rather than moved, if 12
        // mm remain below the headings.
        const bool mustSplit = step.height > bottom_ - top_ && fits(headings + 4 * splitAllowance);
        const bool breaks =
            breakWanted_ || step.band->newPage || !(fits(headings + step.height) || mustSplit);
        if (pages_.empty() || (breaks && hasContent_))
            startPage(step);
        breakWanted_ = resetWanted_ = false;
        if (step.inList)
            placeHeadings(step.scope);
        if (fits(step.height))
            put(step, false);
        else
            split(step);
        hasContent_ = true;
        pages_.back().closing.row = step.scope.row;
    }

    // Each page gets the whole band, shifted up by what earlier pages showed, and a window around
    // its own part. With 203 mm left, a band of 500 shows 200 and stops 3 above the bottom; the
    // next page starts it 200 higher. After the last part y_ stands right below the band.
    void split(const Step& step)
    {
        for (double done = 0;;) {
            const bool last = fits(step.height - done);
            const double shown = last ? step.height - done : bottom_ - y_ - splitAllowance;
            if (!last && shown < splitAllowance)
                throw Failure(QString("報表格式 %1 的頁首與頁尾太高，頁面容不下內容").arg(design_.name));
            const double top = y_;
            y_ -= done;
            put(step, false);
            pages_.back().bands.back().window = QRectF(0, top, design_.paper.size.width(), shown);
            if (last)
                return;
            done += shown;
            startPage(step);
            if (step.inList)
                placeHeadings(step.scope);
        }
    }

    // follows tells that an earlier row of the same range stands on this page. A row is recognised
    // by the address of its first band, so steps must point into list_ itself, not at copies.
    void put(const Step& step, bool repeated)
    {
        const bool isRow = !list_.row.empty() && step.band == &list_.row.front();
        const bool follows = isRow && hasRow_ && step.scope.row > step.scope.range.begin;
        pages_.back().bands.push_back(
            {{step.band, measuring(step), {body_.left(), y_}, repeated, step.filler, follows}});
        hasRow_ |= isRow;
        y_ += step.height;
    }

    void putAll(const Bands& bands, Scope scope, bool repeated)
    {
        scope.page = pages_.back().closing.page;
        for (const Band& band : bands) {
            if (source_.holds(band.when, scope))
                put({.band = &band, .scope = scope, .height = printer_.height(band, scope)}, repeated);
        }
    }

    double heightOf(const Bands& bands, const Scope& scope) const
    {
        double height = 0;
        for (const Band& band : bands)
            height += printer_.height(band, scope);
        return height;
    }

    void placeHeadings(const Scope& scope)
    {
        if (hasHeadings_)
            return;
        // The first row identifies a paper: its headings count as repeated once it has had them
        // before.
        putAll(list_.headings, scope, headedPaper_ == paperRange().begin);
        hasHeadings_ = true;
        headedPaper_ = paperRange().begin;
    }

    // A group that starts a page is a paper of its own, so the page's header and footer sum its rows.
    RowRange paperRange() const
    {
        for (size_t level = ranges_.size(); level-- > 0;) {
            if (design_.groups[level].newPage)
                return ranges_[level];
        }
        return all_;
    }

    // The page is added before any header, since put writes to the last page. The footer is only
    // measured, to find bottom_. Headers return just for the groups around the next band, so a
    // group's own header is not printed twice.
    void startPage(const Step& next)
    {
        const bool continues = !pages_.empty() && pages_.back().closing.range.begin == paperRange().begin;
        const int number = pages_.empty() || resetWanted_ ? 1 : pages_.back().closing.page + 1;
        const Scope scope{next.scope.row, paperRange(), number};
        pages_.push_back({.closing = scope});
        y_ = body_.top();
        bottom_ = body_.bottom() - heightOf(design_.pageFooter, scope);
        hasContent_ = hasHeadings_ = hasRow_ = false;
        rowsOnPage_ = 0;
        putAll(design_.pageHeader, scope, continues);
        for (size_t level = 0; level < next.depth; ++level) {
            const Group& group = design_.groups[level];
            const RowRange range = ranges_[level];
            if (!group.newPage && next.inList)
                placeHeadings(scope);
            putAll(group.header, {range.begin, range}, true);
        }
        top_ = y_;
    }

    // Going backwards, the first page met of each run has its highest number: pages 1 2 3 1 2 get
    // the counts 3 3 3 2 2.
    void countPages()
    {
        int count = 0;
        for (auto page = pages_.rbegin(); page != pages_.rend(); ++page) {
            count = std::max(count, page->closing.page);
            page->closing.pageCount = count;
            if (page->closing.page == 1)
                count = 0;
        }
    }

    const Design& design_;
    const ListBands& list_;
    const Source& source_;
    const BandPrinter printer_;
    const QRectF body_;
    const RowRange all_;
    std::vector<RowRange> ranges_; // of the open groups

    std::vector<Step> waiting_;
    bool holdsRow_ = false;
    bool breakWanted_ = false;
    bool resetWanted_ = false;
    int headedPaper_ = -1; // the first row of the last paper that got column headings

    std::vector<PagePlan> pages_;
    double top_ = 0; // of the room for rows on the last page
    double bottom_ = 0;
    double y_ = 0;
    int rowsOnPage_ = 0;
    bool hasContent_ = false;
    bool hasHeadings_ = false;
    bool hasRow_ = false;
};

std::vector<PagePlan> planLabels(const Design& design, const Source& source)
{
    const LabelGrid& grid = *design.labels;
    const BandPrinter printer(source, design.folder);
    const QSizeF pitch = grid.size + grid.gap;
    // A column of n labels has n - 1 gaps, so one gap is added before dividing: a body of 273 with
    // labels of 30 and gaps of 3 gives 276 / 33, so 8.
    const int down =
        std::max(1, int((design.body().height() + grid.gap.height() + hairLine) / pitch.height()));
    const int perPage = down * grid.across;
    // Rounds up: 25 rows at 24 a page make 2 pages. No rows still make one.
    std::vector<PagePlan> pages(std::max(1, (source.rowCount() + perPage - 1) / perPage));
    for (int row = 0; row < source.rowCount(); ++row) {
        const int place = row % perPage;
        const Scope scope{row, {0, source.rowCount()}, row / perPage + 1, int(pages.size())};
        PagePlan& page = pages[row / perPage];
        page.closing = scope;
        QPointF origin = design.body().topLeft() +
                         QPointF(place % grid.across * pitch.width(), place / grid.across * pitch.height());
        const QRectF label(origin, grid.size);
        for (const Band& band : design.detail) {
            if (!source.holds(band.when, scope))
                continue;
            page.bands.push_back({{&band, scope, origin}, label});
            origin.ry() += printer.height(band, scope);
        }
    }
    return pages;
}

} // namespace

std::vector<PagePlan> planPages(const Design& design, const ListBands& list, const Source& source)
{
    return design.labels ? planLabels(design, source) : Flow(design, list, source).run();
}

} // namespace semox::report
