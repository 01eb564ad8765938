#include "classlib/widgets/scrolling.h"

#include <QApplication>
#include <QPointer>

namespace semox {

Scrolling::Scrolling(QWidget* content)
{
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // Whatever moves the cursor, the keyboard, a click or a screen's own steps, the field comes into view,
    // once what its arrival changes has been laid out.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget()->isAncestorOf(now))
            QMetaObject::invokeMethod(
                this, [this, field = QPointer(now)] { bringIntoView(field); }, Qt::QueuedConnection);
    });
}

// The whole of it, or as much of it from its top left as the view holds; Qt's own way shows the text
// cursor only.
void Scrolling::bringIntoView(QWidget* field)
{
    if (!field || !widget()->isAncestorOf(field))
        return;
    constexpr int margin = 8;
    const QSize shown = field->size().boundedTo(viewport()->size() - QSize(2 * margin, 2 * margin));
    const QPoint corner = field->mapTo(widget(), QPoint());
    ensureVisible(corner.x() + shown.width() / 2, corner.y() + shown.height() / 2, shown.width() / 2 + margin,
                  shown.height() / 2 + margin);
}

QSize Scrolling::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return widget()->sizeHint() + QSize(frame, frame);
}

} // namespace semox
