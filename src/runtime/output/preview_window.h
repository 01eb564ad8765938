// The preview of one report run, with paging, zoom and find.
#pragma once

#include "platform/report/pages.h"
#include "platform/report/report.h"
#include "runtime/ui/look.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace semox {

class PageView;

// Its object name is "preview". Each button of its toolbar has an object name too.
class PreviewWindow : public QDialog {
public:
    explicit PreviewWindow(const report::Pages& pages);

    // Opens maximised and waits until it is closed.
    void run();

    const report::Pages& pages() const { return pages_; }
    int pageCount() const { return pages_.count(); }
    int pageNumber() const; // of the page in view, from 1
    // That page's texts from top to bottom, those of one row on one line with a blank between them.
    QString pageText(int number) const;

protected:
    struct Tool {
        QString name;
        QString tip;
        std::optional<look::Icon> icon;
        QString text; // for a button without an icon
    };

    // A failure of the command becomes a message. Without a place, the button goes to the end.
    QAction* addTool(const Tool& tool, std::function<void()> command, QAction* before = nullptr);
    void addSeparator();
    QAction* closeTool() const { return close_; }
    void showPages(const report::Pages& pages);
    void say(const QString& status);

private:
    void addPagingTools();
    void addZoomTools();
    QWidget* newFindBar();
    void stepZoom(int direction);
    void findNext();
    void showPlace();
    void keyPressEvent(QKeyEvent* event) override;

    report::Pages pages_;
    QToolBar* tools_;
    PageView* view_;
    QLineEdit* number_;
    QLabel* count_;
    QComboBox* zoom_;
    QLineEdit* sought_;
    QWidget* findBar_;
    QLabel* status_;
    QList<QAction*> backwards_;
    QList<QAction*> forwards_;
    QAction* close_ = nullptr;
};

} // namespace semox
