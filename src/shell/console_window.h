// The console's character-mode window, which asks for one entry at a time.
#pragma once

#include <QDialog>
#include <optional>

class QEventLoop;
class QLabel;

namespace semox::shell {

class ConsoleWindow : public QDialog {
public:
    struct Entry {
        QString prompt;
        int length = 0;
        QString start;
        QString form;  // a regular expression for what may be typed
        int shown = 0; // characters at a time, when fewer than its length
        bool secret = false;
    };

    ConsoleWindow();

    // Both empty the window first.
    void list(const QStringList& labels);
    void beginItem(const QString& label);
    // Waits for Enter. Nothing on Escape, and from then on once the window has been closed.
    std::optional<QString> ask(const Entry& entry);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clear();
    QLabel* say(int row, int column, const QString& text, Qt::GlobalColor colour = Qt::black);

    QSize cell_;
    int row_ = 0; // of the next entry
    QEventLoop* waiting_ = nullptr;
};

} // namespace semox::shell
