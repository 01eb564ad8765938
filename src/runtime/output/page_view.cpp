/*
 * Shows one page of a report at a time, scaled, scrolled and with found text highlighted. Changes
 * of page go through load(), which renews the page, its matches and the scroll bars and then calls
 * changed. Places on a page are kept in millimetres; pixelsPerMillimetre() gives the one scale for
 * painting, for the scroll ranges and for centring a match, so that these agree. Keys and the
 * wheel end in turnTo() or in the base class's scrolling.
 */
#include "runtime/output/page_view.h"

#include "platform/report/painting.h"
#include "runtime/ui/look.h"
#include "runtime/ui/progress.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace semox {
namespace {

constexpr int border = look::wideGap;
const QColor desk{0x8b, 0x92, 0x9a};
const QColor foundColour{0xff, 0xee, 0x8c};
const QColor markedColour{0xff, 0xb3, 0x47};

} // namespace

PageView::PageView()
{
    setObjectName("pages");
    setFrameShape(QFrame::NoFrame);
    // A bar that came and went would change the page's width, and with it the need for the bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(look::rowHeight);
    verticalScrollBar()->setSingleStep(look::rowHeight);
}

void PageView::setPages(const report::Pages& pages)
{
    pages_ = pages;
    // The reader's place is kept where possible: on page 7, a new report of 3 pages shows page 3.
    load(std::min(number_, pageCount()));
}

void PageView::turnTo(int number)
{
    if (number < 1 || number > pageCount() || number == number_)
        return;
    load(number);
    verticalScrollBar()->setValue(0);
}

void PageView::load(int number)
{
    // Without pages the number is still 1 and an empty page stands in, whose empty size tells
    // painting and scaling that there is nothing to show.
    number_ = std::max(number, 1);
    page_ = number_ <= pageCount() ? pages_->at(number_ - 1) : report::Page{};
    places_ = sought_.isEmpty() ? std::vector<QRectF>() : report::find(page_, sought_);
    // No match is marked yet, so findNext's increment lands on the first.
    marked_ = -1;
    fitScrollBars();
    if (changed)
        changed();
}

void PageView::setZoom(int zoom)
{
    zoom_ = zoom;
    fitScrollBars();
    if (changed)
        changed();
}

int PageView::percent() const
{
    return qRound(pixelsPerMillimetre() * 25.4 / logicalDpiX() * 100);
}

bool PageView::findNext(const QString& text)
{
    if (std::exchange(sought_, text) != text)
        load(number_);
    if (text.isEmpty())
        return false;
    if (marked_ + 1 >= std::ssize(places_)) {
        Progress progress("尋找文字中,請稍候...", Progress::Stop::Offered);
        // On page 3 of 5 this tries pages 4, 5, 1, 2 and lastly 3 again, whose own first match
        // then comes up anew.
        for (int ahead = 1;; ++ahead) {
            if (ahead > pageCount() || !progress.step(ahead, pageCount()))
                return false;
            const int index = (number_ - 1 + ahead) % pageCount();
            if (!report::find(pages_->at(index), text).empty()) {
                load(index + 1);
                break;
            }
        }
    }
    // After a page change load() has searched the same page for the same text, so there is a match
    // to step to.
    const QPointF place = places_[++marked_].center() * pixelsPerMillimetre();
    horizontalScrollBar()->setValue(qRound(place.x()) + border - viewport()->width() / 2);
    verticalScrollBar()->setValue(qRound(place.y()) + border - viewport()->height() / 2);
    // A scroll bar that keeps its value repaints nothing, yet the mark has moved.
    viewport()->update();
    return true;
}

double PageView::pixelsPerMillimetre() const
{
    if (zoom_ > 0)
        return logicalDpiX() / 25.4 * zoom_ / 100;
    // An empty size would make the divisions below divide by zero.
    if (page_.size.isEmpty())
        return 1;
    const double across = std::max(1, viewport()->width() - 2 * border) / page_.size.width();
    const double down = std::max(1, viewport()->height() - 2 * border) / page_.size.height();
    // If the width allows 4 pixels a millimetre and the height 3, fitting the width takes 4 and
    // fitting the whole page 3.
    return zoom_ == pageWidth ? across : std::min(across, down);
}

QRectF PageView::paperRect() const
{
    const QSize size = (page_.size * pixelsPerMillimetre()).toSize();
    const int left = std::max(border, (viewport()->width() - size.width()) / 2);
    return QRect({left - horizontalScrollBar()->value(), border - verticalScrollBar()->value()}, size);
}

void PageView::fitScrollBars()
{
    // A page that measures 1200 pixels with its borders, in a view of 800, gives a range of 0 to
    // 400.
    const QSize beyond = paperRect().size().toSize() + QSize(2 * border, 2 * border) - viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, beyond.width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, beyond.height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), desk);
    if (page_.size.isEmpty())
        return;
    const QRectF paper = paperRect();
    painter.fillRect(paper.translated(2, 3), desk.darker(135));
    painter.fillRect(paper, Qt::white);
    report::paint(painter, page_, paper);

    // Multiplying tints the white paper and leaves black print black.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // The move comes before the scaling because the corner is in pixels, while the places are in
    // millimetres.
    painter.translate(paper.topLeft());
    painter.scale(pixelsPerMillimetre(), pixelsPerMillimetre());
    for (int place = 0; place < std::ssize(places_); ++place)
        painter.fillRect(places_[place], place == marked_ ? markedColour : foundColour);
}

void PageView::resizeEvent(QResizeEvent*)
{
    fitScrollBars();
}

// Reading on past the edge of a page leads to the next one.
void PageView::scrollOrTurn(int direction, const std::function<void()>& scroll)
{
    QScrollBar* bar = verticalScrollBar();
    const int next = number_ + direction;
    if (bar->value() != (direction > 0 ? bar->maximum() : 0) || next < 1 || next > pageCount())
        return scroll();
    turnTo(next);
    // Has to follow turnTo, which fits the bar to the new page and puts it at 0; going back, the
    // reader lands at that page's foot.
    bar->setValue(direction > 0 ? 0 : bar->maximum());
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    const auto scroll = [&] { QAbstractScrollArea::keyPressEvent(event); };
    switch (event->key()) {
    case Qt::Key_Home:
        return turnTo(1);
    case Qt::Key_End:
        return turnTo(pageCount());
    case Qt::Key_PageUp:
        return turnTo(number_ - 1);
    case Qt::Key_PageDown:
        return turnTo(number_ + 1);
    case Qt::Key_Up:
        return scrollOrTurn(-1, scroll);
    case Qt::Key_Down:
        return scrollOrTurn(1, scroll);
    default:
        scroll();
    }
}

void PageView::wheelEvent(QWheelEvent* event)
{
    const auto scroll = [&] { QAbstractScrollArea::wheelEvent(event); };
    // A purely sideways turn of the wheel has no direction to read on in, so it only scrolls.
    if (event->angleDelta().y() == 0)
        scroll();
    else
        scrollOrTurn(event->angleDelta().y() < 0 ? 1 : -1, scroll);
}

} // namespace semox
