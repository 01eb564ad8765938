/*
 * Builds the preview dialog around a page view: a toolbar for paging, zoom and find, a find bar
 * that stays hidden until asked for, and a status line. Buttons, fields and keys pass their
 * commands to the view, and the view's changed callback runs showPlace, which brings the page
 * field, the zoom box and the paging buttons back in line. The view thus holds the page number and
 * the zoom, while the controls mirror them.
 */
#include "runtime/output/preview_window.h"

#include "platform/script/script.h"
#include "runtime/output/page_view.h"
#include "runtime/ui/messages.h"
#include "runtime/ui/notice.h"
#include "runtime/ui/room.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace semox {
namespace {

using look::Icon;

// Must ascend, because stepZoom finds its neighbours here by binary search.
constexpr std::array zoomSteps{50, 75, 100, 125, 150, 200, 300};
// Has to be one of zoomSteps. showPlace looks the view's zoom up in the box, and a zoom without an
// entry would select nothing, whose empty data the box's handler would pass on as 0.
constexpr int readingZoom = 100;

} // namespace

// newFindBar already uses sought_, so that member must stay declared before findBar_.
PreviewWindow::PreviewWindow(const report::Pages& pages)
    : QDialog(frontWindow(), Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      pages_(pages), tools_(new QToolBar), view_(new PageView), number_(new QLineEdit), count_(new QLabel),
      zoom_(new QComboBox), sought_(new QLineEdit), findBar_(newFindBar()), status_(new QLabel)
{
    setObjectName("preview");
    setWindowTitle(("螢幕預視 " + pages.title()).trimmed());
    setWindowIcon(look::icon(Icon::Program));
    fitIntoRoom(*this, {1000, 680});

    tools_->setIconSize({18, 18});
    addPagingTools();
    addSeparator();
    addZoomTools();
    addSeparator();
    addTool({"find", "找詢文字資料", Icon::Query}, [this] {
        findBar_->show();
        sought_->setFocus();
        sought_->selectAll();
    })->setShortcut(QKeySequence::Find);
    close_ = addTool({"close", "結束", Icon::Close}, [this] { accept(); });

    status_->setObjectName("status");
    // Titles and sought texts appear as written, even when they look like markup.
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The width of a long status is ignored, so it cannot widen the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    status_->setContentsMargins(look::margin, look::gap / 2, look::margin, look::gap / 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(tools_);
    column->addWidget(findBar_);
    column->addWidget(view_, 1);
    column->addWidget(status_);
    findBar_->hide();

    // Set before the first zoom and the first pages, so that their changes already reach the
    // controls.
    view_->changed = [this] { showPlace(); };
    view_->setZoom(pages.paper().landscape ? PageView::pageWidth : readingZoom);
    showPages(pages);
    view_->setFocus();
}

void PreviewWindow::run()
{
    // Measured here rather than in the constructor, so that tools added in between count too.
    tools_->setMinimumWidth(tools_->sizeHint().width());
    setWindowState(Qt::WindowMaximized);
    const ClerksTurn clerksTurn;
    exec();
}

int PreviewWindow::pageNumber() const
{
    return view_->pageNumber();
}

QString PreviewWindow::pageText(int number) const
{
    // Texts whose rounded tops agree form one row: 9.8 and 10.2 both go to 10, but 10.6 goes to
    // 11. Within a row the multimap sorts by left edge and keeps both of two texts that start at
    // the same one.
    std::map<int, std::multimap<double, QString>> rows;
    const report::Page page = pages_.range(number, number).at(0);
    for (const report::PlacedText& text : page.texts)
        if (!text.text.isEmpty())
            rows[qRound(text.box.top())].emplace(text.box.left(), text.text);
    QStringList lines;
    for (const auto& [top, row] : rows) {
        QStringList texts;
        for (const auto& [left, text] : row)
            texts << text;
        lines << texts.join(' ');
    }
    return lines.join('\n');
}

QAction* PreviewWindow::addTool(const Tool& tool, std::function<void()> command, QAction* before)
{
    auto* action = new QAction(tool.icon ? look::icon(*tool.icon) : QIcon(), tool.text, this);
    action->setToolTip(tool.tip);
    connect(action, &QAction::triggered, this, [command = std::move(command)] { guarded(command); });
    tools_->insertAction(before, action);
    // The toolbar makes the button when the action is inserted, so it can be asked for only
    // afterwards.
    QWidget* button = tools_->widgetForAction(action);
    button->setObjectName(tool.name);
    // A click leaves the focus where it was, so that keys go on reaching the view.
    button->setFocusPolicy(Qt::TabFocus);
    return action;
}

void PreviewWindow::addSeparator()
{
    tools_->addSeparator();
}

void PreviewWindow::showPages(const report::Pages& pages)
{
    // Replaced first, because showPlace takes the page count from here when the view reports a
    // change. The turn to page 1 precedes setPages, which would otherwise keep the old page
    // number.
    pages_ = pages;
    view_->turnTo(1);
    view_->setPages(pages);
    const QSizeF paper = pages.paper().size;
    // A single arg call fills the places in one pass, so a %2 inside a title is not taken for a
    // place.
    say(QString("%1　共 %2 頁　紙張 %3 × %4 公釐")
            .arg(pages.title(), QString::number(pages.count()), QString::number(paper.width()),
                 QString::number(paper.height()))
            .trimmed());
}

void PreviewWindow::say(const QString& status)
{
    status_->setText(status);
}

void PreviewWindow::addPagingTools()
{
    backwards_ << addTool({"first", "第一頁 (Home)", Icon::First}, [this] {
        view_->turnTo(1);
    }) << addTool({"previous", "上一頁 (PgUp)", Icon::Previous}, [this] { view_->turnTo(pageNumber() - 1); });

    number_->setObjectName("page");
    number_->setToolTip("頁次");
    number_->setAlignment(Qt::AlignRight);
    number_->setFixedWidth(fontMetrics().horizontalAdvance("000000"));
    // Return is reported only for acceptable input, so an empty field turns no page.
    number_->setValidator(new QIntValidator(0, 99999, number_));
    connect(number_, &QLineEdit::returnPressed, this, [this] {
        // A number past the end means the last page: 250 in a report of 12 pages turns to 12.
        view_->turnTo(std::min(number_->text().toInt(), pageCount()));
        // Needed even when the page stays the same: 250 typed on page 12 of 12 changes nothing in
        // the view, and the field would go on showing 250.
        showPlace();
        view_->setFocus();
    });
    count_->setContentsMargins(look::gap / 2, 0, look::gap / 2, 0);
    tools_->addWidget(number_);
    tools_->addWidget(count_);

    forwards_ << addTool({"next", "下一頁 (PgDn)", Icon::Next}, [this] { view_->turnTo(pageNumber() + 1); })
              << addTool({"last", "最後一頁 (End)", Icon::Last}, [this] { view_->turnTo(pageCount()); });
}

void PreviewWindow::addZoomTools()
{
    zoom_->setObjectName("zoom");
    zoom_->setToolTip("顯示比例");
    zoom_->addItem("整頁", PageView::wholePage);
    zoom_->addItem("頁寬", PageView::pageWidth);
    for (int percent : zoomSteps)
        zoom_->addItem(QString::number(percent) + '%', percent);
    // Connected after the filling, because the first item added to an empty box becomes current
    // and would set the view to the whole page.
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] {
        // showPlace also moves the box. The zoom is then already the view's own, and the
        // comparison ends the circle.
        if (zoom_->currentData() != view_->zoom())
            view_->setZoom(zoom_->currentData().toInt());
    });

    addTool({"zoomOut", "縮小", Icon::ZoomOut}, [this] { stepZoom(-1); })->setShortcut(QKeySequence::ZoomOut);
    tools_->addWidget(zoom_);
    addTool({"zoomIn", "放大", Icon::ZoomIn}, [this] { stepZoom(1); })->setShortcut(QKeySequence::ZoomIn);
}

QWidget* PreviewWindow::newFindBar()
{
    sought_->setObjectName("sought");
    sought_->setFixedWidth(240);
    auto* next = new QPushButton("找下一個(&N)");
    // In a dialog Enter also clicks an automatic default button. Enter in the text field would
    // then search twice and skip a place.
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(sought_, &QLineEdit::returnPressed, this, [this] { findNext(); });

    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(look::margin, look::gap / 2, look::margin, look::gap / 2);
    row->setSpacing(look::gap);
    row->addWidget(new QLabel("找詢文字"));
    row->addWidget(sought_);
    row->addWidget(next);
    row->addStretch();
    return bar;
}

// Goes to the neighbouring step, also from a fitted zoom that lies between two. From 110 percent
// it goes up to 125 or down to 100, and from exactly 100 to 125 or 75. Beyond either end of the
// steps nothing happens.
void PreviewWindow::stepZoom(int direction)
{
    const int now = view_->percent();
    const auto larger = std::ranges::upper_bound(zoomSteps, now);
    const auto same = std::ranges::lower_bound(zoomSteps, now);
    if (direction > 0 && larger != zoomSteps.end())
        view_->setZoom(*larger);
    else if (direction < 0 && same != zoomSteps.begin())
        view_->setZoom(*std::prev(same));
}

void PreviewWindow::findNext()
{
    guarded([this] {
        const QString text = sought_->text().trimmed();
        // An empty text finds nothing and leaves the status as it was.
        if (view_->findNext(text))
            say(QString("在第 %1 頁找到「%2」").arg(QString::number(pageNumber()), text));
        else if (!text.isEmpty())
            say(QString("找不到「%1」").arg(text));
    });
}

void PreviewWindow::showPlace()
{
    number_->setText(QString::number(pageNumber()));
    count_->setText(QString("/ %1").arg(pageCount()));
    zoom_->setCurrentIndex(zoom_->findData(view_->zoom()));
    // On a single page both groups are disabled.
    for (QAction* action : backwards_)
        action->setEnabled(pageNumber() > 1);
    for (QAction* action : forwards_)
        action->setEnabled(pageNumber() < pageCount());
}

// F3 searches on even while the find bar is hidden, with the text last typed there. Escape first
// closes an open find bar; only without one does it reach QDialog, which closes the window.
void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        findNext();
    } else if (event->key() == Qt::Key_Escape && findBar_->isVisible()) {
        findBar_->hide();
        view_->findNext({});
        view_->setFocus();
    } else {
        QDialog::keyPressEvent(event);
    }
}

} // namespace semox
