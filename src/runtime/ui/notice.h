// A small panel that lies over the window in use and never takes the focus.
#pragma once

#include <QWidget>

class QLabel;

namespace semox {

// The window that a dialog or notice belongs over; none before the first window opens.
QWidget* frontWindow();

// The window owns it, so hold it in a QPointer. Its layout takes further widgets under the text.
class Notice : public QWidget {
public:
    explicit Notice(const QString& name);

    // Painted at once, since the caller is about to keep the event loop busy.
    void say(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* label_;
};

} // namespace semox
