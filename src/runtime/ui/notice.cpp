/*
 * Finds the window in use and floats a small text panel over its centre. With no window to lie on,
 * the panel becomes a tooltip-type window of its own, and say() centres it on the display instead.
 */
#include "runtime/ui/notice.h"

#include "runtime/ui/look.h"

#include <QScreen>

namespace semox {

QWidget* frontWindow()
{
    for (QWidget* window : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (window && window->isVisible())
            return window;
    // Neither a modal nor an active window is visible, so the first visible ordinary one serves;
    // dialogs, popups and tooltips fail the type test.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    return nullptr;
}

Notice::Notice(const QString& name) : QWidget(frontWindow()), label_(new QLabel)
{
    setObjectName(name);
    if (isWindow())
        setWindowFlags(Qt::ToolTip);
    label_->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2 * look::margin, look::wideGap, 2 * look::margin, look::wideGap);
    layout->setSpacing(look::margin);
    layout->addWidget(label_);
}

void Notice::say(const QString& text)
{
    label_->setText(text);
    // sizeHint() must already count the new text.
    layout()->activate();
    resize(sizeHint());
    const QRect area = isWindow() ? screen()->availableGeometry() : parentWidget()->rect();
    move(area.center() - rect().center());
    show();
    raise();
    repaint();
}

void Notice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(look::accent);
    painter.setBrush(palette().base());
    // Half a pixel inwards, the one-pixel outline falls on whole pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace semox
