// Shows finished pages one at a time, at a chosen size, with a found text marked.
#pragma once

#include "platform/report/pages.h"

#include <QAbstractScrollArea>

namespace semox {

class PageView : public QAbstractScrollArea {
public:
    // Besides these a zoom is a percentage of the paper's true size.
    static constexpr int wholePage = -1;
    static constexpr int pageWidth = -2;

    PageView();

    // Stays on the same page as far as there is one.
    void setPages(const report::Pages& pages);
    int pageCount() const { return pages_ ? pages_->count() : 0; }
    int pageNumber() const { return number_; } // from 1
    void turnTo(int number);

    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    int percent() const; // whatever the zoom comes to

    // Marks the next place of the text after the marked one, going round at the end. False without any.
    bool findNext(const QString& text);

    // Called when the page or the zoom has changed.
    std::function<void()> changed;

private:
    double pixelsPerMillimetre() const;
    QRectF paperRect() const;
    void load(int number);
    void fitScrollBars();
    void scrollOrTurn(int direction, const std::function<void()>& scroll);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    std::optional<report::Pages> pages_;
    report::Page page_;
    int number_ = 1;
    int zoom_ = pageWidth;
    QString sought_;
    std::vector<QRectF> places_; // of the sought text on this page
    int marked_ = -1;
};

} // namespace semox
