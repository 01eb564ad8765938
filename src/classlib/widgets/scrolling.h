// Room for a layout that may be larger than the window's: it scrolls, and brings the cursor into view.
#pragma once

#include <QScrollArea>

namespace semox {

class Scrolling : public QScrollArea {
public:
    explicit Scrolling(QWidget* content);

    // As large as what it holds, which then needs no scroll bar.
    QSize sizeHint() const override;

private:
    void bringIntoView(QWidget* field);
};

} // namespace semox
