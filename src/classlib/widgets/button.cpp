/*
 * A tool button that sizes and paints itself according to its place: bar, footer or body. Four
 * separate conditions decide whether it can be used: the program's on switch, withholding, and the
 * site's hidden and disabled marks. Each setter records its own condition and then calls
 * applyState, so none of them overrides another. Clicks from the mouse, the access key and Enter
 * all end in the one function given to the constructor.
 */
#include "classlib/widgets/button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace semox {

using Place = ButtonFace::Place;

Button::Button(ButtonFace face, std::function<void()> press) : face_(std::move(face))
{
    setObjectName(face_.name);
    setFocusPolicy(Qt::TabFocus);
    // In a bar the frame appears only while the mouse is over the button.
    setAutoRaise(face_.place == Place::Bar);
    const int side = face_.place == Place::Body ? 16 : 22;
    setIconSize({side, side});
    if (face_.icon)
        setIcon(look::icon(*face_.icon));
    setCaption(face_.caption);
    connect(this, &QToolButton::clicked, this, std::move(press));
}

// Also sets the access key, since Qt takes it from the mark in the text: 計算 with key X becomes
// 計算(&X). Without a caption there is no mark, so the shortcut is set by hand and the tip names it.
void Button::setCaption(const QString& caption)
{
    face_.caption = caption;
    const QChar key(face_.accessKey);
    if (caption.isEmpty()) {
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setToolTip(key.isNull() ? face_.tip : QString("%1 (Alt+%2)").arg(face_.tip).arg(key));
        setShortcut(key.isNull() ? QKeySequence() : QKeySequence(QString("Alt+") + key));
        return;
    }
    setToolButtonStyle(!face_.icon                 ? Qt::ToolButtonTextOnly
                       : face_.place == Place::Bar ? Qt::ToolButtonTextUnderIcon
                                                   : Qt::ToolButtonTextBesideIcon);
    setText(key.isNull() ? caption : QString("%1(&%2)").arg(caption).arg(key));
    setToolTip(face_.tip);
}

void Button::onRightClick(std::function<void()> press)
{
    rightClick_ = std::move(press);
}

void Button::setOn(bool on)
{
    on_ = on;
    applyState();
}

void Button::withhold(bool withheld)
{
    // Once withheld, a button stays so; a later call with false cannot undo it.
    withheld_ |= withheld;
    applyState();
}

void Button::setSiteHidden(bool hidden)
{
    siteHidden_ = hidden;
    applyState();
    // applyState only ever hides, so showing again has to happen here, and not for a button that
    // is withheld.
    if (!hidden && !withheld_)
        show();
}

void Button::setSiteDisabled(bool disabled)
{
    siteDisabled_ = disabled;
    applyState();
}

void Button::applyState()
{
    setEnabled(on_ && !withheld_ && !siteHidden_ && !siteDisabled_);
    if (withheld_ || siteHidden_)
        hide();
}

// The mark of the access key is removed before measuring because it is not drawn. In a footer, a
// caption of 40 with an icon of 22 gives 40 + 22 + 28 = 90, above the minimum of 72.
QSize Button::sizeHint() const
{
    const int words = fontMetrics().horizontalAdvance(text().remove('&'));
    const int picture = face_.icon ? iconSize().width() : 0;
    switch (face_.place) {
    case Place::Bar:
        return {std::max(words + 10, 44), 52};
    case Place::Footer:
        return {std::max(words + picture + 28, 72), 34};
    case Place::Body:
        break;
    }
    // Buttons of one character are equally wide, so rows of them line up.
    const int captionRoom = words ? std::max(words, fontMetrics().horizontalAdvance(u'國')) + 22 : 0;
    return {std::max(captionRoom + picture, look::rowHeight + 2), look::rowHeight};
}

bool Button::event(QEvent* event)
{
    // Qt would animate the press and lose keys typed meanwhile.
    if (event->type() != QEvent::Shortcut)
        return QToolButton::event(event);
    click();
    return true;
}

// Qt's own painting counts the access key's mark as a character and shortens a caption that fits.
void Button::paintEvent(QPaintEvent* event)
{
    if (toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QToolButton::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionToolButton panel;
    initStyleOption(&panel);
    // With text and icon cleared, the style draws just the panel, and both are painted by hand
    // below.
    panel.text.clear();
    panel.icon = {};
    painter.drawComplexControl(QStyle::CC_ToolButton, panel);

    QRect words = rect();
    if (face_.icon) {
        constexpr int inset = 7;
        const bool above = face_.place == Place::Bar;
        const QSize size = iconSize();
        const QRect picture(above ? QPoint((width() - size.width()) / 2, 5)
                                  : QPoint(inset, (height() - size.height()) / 2),
                            size);
        icon().paint(&painter, picture, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The caption gets what the picture leaves: below it in a bar, to the right of it
        // elsewhere. In a bar the picture starts at 5 and is 22 high, so the caption's area begins
        // at 26.
        words.adjust(above ? 0 : picture.right() - 2, above ? picture.bottom() : 0, 0, 0);
    }
    painter.drawItemText(words, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QToolButton::keyPressEvent(event);
}

void Button::contextMenuEvent(QContextMenuEvent* event)
{
    if (rightClick_)
        rightClick_();
    else
        event->ignore();
}

} // namespace semox
