// The colours, lettering and picture of the program's face. All is drawn, so it is sharp at any size.
#pragma once

#include <QAbstractButton>
#include <functional>

class QLabel;

namespace semox::shell {

namespace artwork {

inline const QColor night{0x14, 0x42, 0x56};
inline const QColor ochre{0xc2, 0x8a, 0x2c};

QFont font(int pixels, QFont::Weight weight = QFont::Normal);
QLabel* lettering(const QString& text, const QFont& font, const QColor& colour);

} // namespace artwork

// A morning over the hills, with two lines in its sky.
class Landscape : public QWidget {
public:
    explicit Landscape(QString title, QString subtitle = {});

    QSize sizeHint() const override { return {440, 250}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paintWords(QPainter& painter) const;

    QString title_;
    QString subtitle_;
};

// A button that paints itself. Enter presses it too.
class FlatButton : public QAbstractButton {
public:
    FlatButton(const QString& caption, std::function<void()> press);

protected:
    // The pointer or the keyboard's cursor is on it.
    bool isLit() const { return underMouse() || hasFocus(); }
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace semox::shell
