/*
 * Hands out the pages of a report on request and finds text on them. A narrowed or watched set
 * wraps the maker of the set it came from in a new one, so no page is made until it is asked for.
 */
#include "platform/report/pages.h"

#include "platform/report/typesetting.h"

#include <algorithm>

namespace semox::report {

Pages::Pages(QString title, Paper paper, int count, std::function<Page(int)> make)
    : title_(std::move(title)), paper_(paper), count_(count), make_(std::move(make))
{
}

// Of 10 pages, 8 to 20 gives 3, and index 0 then makes the original's index 7. A first page beyond
// the last throws too.
Pages Pages::range(int first, int last) const
{
    if (first <= 0 || last <= 0)
        return *this;
    if (first > std::min(last, count_))
        throw Failure(QString("報表共 %1 頁，沒有第 %2 至 %3 頁").arg(count_).arg(first).arg(last));
    return {title_, paper_, std::min(last, count_) - first + 1,
            [make = make_, first](int index) { return make(first - 1 + index); }};
}

Pages Pages::watched(std::function<void(int)> watcher) const
{
    return {title_, paper_, count_, [make = make_, watcher = std::move(watcher)](int index) {
                // Called before the page is made, so a watcher that throws saves that work.
                watcher(index);
                return make(index);
            }};
}

std::vector<QRectF> find(const Page& page, const QString& text)
{
    std::vector<QRectF> places;
    if (text.isEmpty())
        return places;
    for (const PlacedText& placed : page.texts) {
        // A match may run over the end of a line; its first part marks it.
        QString joined;
        for (const TextLine& line : placed.lines)
            joined += line.text;
        qsizetype start = 0;
        auto line = placed.lines.begin();
        // Matches do not overlap and only move forward, so line and start never go back. Searching
        // "cd" in the lines "abc" and "def" marks just the "c".
        for (qsizetype at = 0; (at = joined.indexOf(text, at, Qt::CaseInsensitive)) >= 0; at += text.size()) {
            while (at >= start + line->text.size())
                start += (line++)->text.size();
            const QStringView characters = line->text;
            QRectF box = line->box.translated(textWidth(characters.left(at - start), placed.size), 0);
            box.setWidth(textWidth(characters.mid(at - start, text.size()), placed.size));
            places.push_back(box);
        }
    }
    return places;
}

} // namespace semox::report
