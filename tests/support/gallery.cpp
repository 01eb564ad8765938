#include "support/gallery.h"

#include "classlib/widgets/bar.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

namespace semox {

namespace {

// They browse every column of the employee cards or of the personnel changes, with their addresses and
// titles, far more than a window holds even with each column at its narrowest: a clerk scrolls them.
const QSet<QString> scrollingWindows{"looksalesbrs", "looksmvbrs"};

// The part of a scroll area's content that is too large for its view, across and down.
QSize excess(const QAbstractScrollArea& area)
{
    QSize content;
    if (const auto* scrolling = qobject_cast<const QScrollArea*>(&area))
        content = scrolling->widget()->size();
    else if (const auto* grid = qobject_cast<const QTableView*>(&area))
        content = {grid->horizontalHeader()->length(), grid->verticalHeader()->length()};
    return (content - area.viewport()->size()).expandedTo({0, 0});
}

// Its scroll bars can bring every part of its content into view.
bool scrollsOver(const QAbstractScrollArea& area, const QWidget& window)
{
    const QSize over = excess(area);
    // A grid's bars may count rows rather than pixels.
    const auto covers = [&](const QScrollBar& bar, int length) {
        return length == 0 || (bar.isVisibleTo(&window) && bar.maximum() > 0);
    };
    return covers(*area.horizontalScrollBar(), over.width()) &&
           covers(*area.verticalScrollBar(), over.height());
}

// The widget lies inside the window, or inside scroll areas that can scroll to it and that lie inside it.
bool isWithinReach(const QWidget& widget, const QWidget& window)
{
    QRect area = widget.rect();
    for (const QWidget* at = &widget; at != &window; at = at->parentWidget()) {
        const QWidget* parent = at->parentWidget();
        area.translate(at->pos());
        const auto* scroller = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (scroller && parent == scroller->viewport()) {
            // What lies in its content, or in the cells of a grid, scrolls into the view.
            if (!scrollsOver(*scroller, window))
                return false;
            area = parent->rect();
        } else if (!parent->rect().contains(area)) {
            return false;
        }
    }
    return true;
}

QString describe(const QWidget& widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    const QString name = !widget.objectName().isEmpty() ? widget.objectName()
                         : button                       ? button->text()
                                                        : widget.metaObject()->className();
    const QRect place(widget.mapTo(widget.window(), QPoint()), widget.size());
    return QString("%1 at %2,%3 %4x%5")
        .arg(name)
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height());
}

} // namespace

Gallery::Gallery(Clerk& clerk, QString folder)
    : clerk_(clerk), folder_(std::move(folder)), opened_(clerk.mainWindow().size())
{
    for (const char* part : {"screens", "reports"})
        QDir(folder_.isEmpty() ? scratch_.path() : folder_).mkpath(part);
}

void Gallery::visit(const QString& name)
{
    auto examples = registry().entry(name).examples;
    if (examples.empty())
        examples.push_back([](Store&) { return Opening(); });
    for (int number = 1; const auto& example : examples) {
        try {
            const Opening opening = example(session().store());
            clerk_.open(name, opening);
            if (clerk_.showing() != name)
                throw Failure("does not open: " + clerk_.message());
            fillIn(opening.values);
            inspect(number++ == 1 ? name : name + "-example" + QString::number(number - 1));
            if (dynamic_cast<PrintWindow*>(&clerk_.screen()))
                printEveryVariant(name);
            else if (const auto& report = registry().entry(name).report)
                keep(report(clerk_.screen()));
        } catch (const Failure& failure) {
            faults_ << name + ": " + failure.message();
        }
        clerk_.closeModalWindows();
        for (Screen* screen : clerk_.mainWindow().workspace().screens())
            clerk_.perform([screen] { screen->finish(); });
    }
}

// The menu opens its functions with nothing, so an example's values go into the fields of their names.
void Gallery::fillIn(const Values& values)
{
    Screen& screen = clerk_.screen();
    for (const auto& control : screen.controls())
        if (const auto given = values.find(control->traits().name);
            given != values.end() && control->isEditable())
            clerk_.perform([&] { screen.command([&] { control->take(given->second); }); });
}

// A caption or heading narrower than its text, or a value wider than its field, is cut on the screen.
QStringList Gallery::cutTexts() const
{
    QStringList cut;
    const QWidget& window = clerk_.window();
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && !label->wordWrap() && label->pixmap().isNull() &&
            !label->text().isEmpty() && label->width() < label->sizeHint().width())
            cut << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && !button->text().isEmpty() &&
            button->width() < button->sizeHint().width())
            cut << button->text();
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) {
        const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
        if (field->isVisibleTo(&window) && field->echoMode() == QLineEdit::Normal &&
            field->fontMetrics().horizontalAdvance(field->displayText()) > room.width() - 4)
            cut << field->displayText();
    }
    for (const QTableView* grid : window.findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(&window))
            continue;
        const QAbstractItemModel& model = *grid->model();
        for (int column = 0; column < model.columnCount(); ++column) {
            const QString caption = model.headerData(column, Qt::Horizontal).toString();
            if (!grid->isColumnHidden(column) &&
                grid->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 8 >
                    grid->columnWidth(column))
                cut << caption;
        }
    }
    return cut;
}

// Columns that a clerk has to scroll to, when the window has the size that it opens with.
QStringList Gallery::columnsPastEdge(const QString& name) const
{
    if (scrollingWindows.contains(name.section('-', 0, 0)))
        return {};
    QStringList past;
    const QWidget& window = clerk_.window();
    for (const QTableView* grid : window.findChildren<QTableView*>()) {
        const QHeaderView& header = *grid->horizontalHeader();
        if (!grid->isVisibleTo(&window))
            continue;
        for (int column = 0; column < header.count(); ++column)
            if (!header.isSectionHidden(column) &&
                header.sectionPosition(column) + header.sectionSize(column) > grid->viewport()->width())
                past << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return past;
}

// What takes the cursor or a click, or a list's columns and rows, that neither the window nor a scroll bar
// brings into view; a window that is larger than the display.
QStringList Gallery::outOfReach() const
{
    QStringList far;
    const QWidget& window = clerk_.window();
    // A scale such as 125 % may round the display down and the window up by a pixel.
    const QRect room = window.screen()->availableGeometry().adjusted(-1, -1, 1, 1);
    if (const QRect frame = window.frameGeometry(); !room.contains(frame))
        far << QString("the window's frame of %1x%2").arg(frame.width()).arg(frame.height());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const auto* grid = qobject_cast<const QTableView*>(widget);
        const bool worked =
            widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(widget);
        if (widget->isVisibleTo(&window) && (worked || grid) && !widget->isWindow() &&
            (!isWithinReach(*widget, window) || (grid && !scrollsOver(*grid, window))))
            far << describe(*widget);
    }
    return far;
}

// At the usual size of the main window, nothing has to scroll but lists, and a bar is one row.
QStringList Gallery::cramped() const
{
    QStringList cramped;
    const QWidget& window = clerk_.window();
    for (const QScrollArea* area : window.findChildren<QScrollArea*>())
        if (area->isVisibleTo(&window) && excess(*area) != QSize(0, 0))
            cramped << QString("scrolls %1 by %2").arg(excess(*area).width()).arg(excess(*area).height());
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (const auto* bar = dynamic_cast<const Bar*>(widget);
            bar && bar->isVisibleTo(&window) && bar->height() > bar->sizeHint().height())
            cramped << "wraps its bar";
    return cramped;
}

void Gallery::photograph(const QString& name)
{
    if (const QStringList far = outOfReach(); !far.isEmpty())
        faults_ << name + ": cannot reach " + far.join(", ");
    const bool usualSize = clerk_.mainWindow().size() == shell::MainWindow::usualSize;
    if (const QStringList cramped = this->cramped(); usualSize && !cramped.isEmpty())
        faults_ << name + ": " + cramped.join(", ");
    if (const QStringList cut = cutTexts(); !cut.isEmpty())
        faults_ << name + ": cuts " + cut.join(", ");
    if (const QStringList past = columnsPastEdge(name); usualSize && !past.isEmpty())
        faults_ << name + ": has columns past the edge of its list: " + past.join(", ");
    const QPixmap picture = clerk_.window().grab();
    if (!folder_.isEmpty())
        picture.save(folder_ + "/screens/" + name + ".png");
}

void Gallery::inspect(const QString& name)
{
    photograph(name);
    if (auto* pages = clerk_.screen().findChild<QTabWidget*>())
        for (int page = 1; page < pages->count(); ++page) {
            clerk_.page(pages->tabText(page));
            photograph(name + "-" + QString::number(page + 1));
        }
    if (clerk_.mainWindow().size() != opened_) {
        faults_ << name + ": has changed the size of the main window";
        clerk_.perform([this] { clerk_.mainWindow().resize(opened_); });
    }
}

// A choice or a tick may lead to another layout.
void Gallery::printEveryVariant(const QString& name)
{
    print(name);
    Screen& screen = clerk_.screen();
    for (const auto& control : screen.controls()) {
        const InputTraits& traits = control->traits();
        if (!control->isEditable())
            continue;
        const Value first = control->value();
        const bool chosen =
            traits.kind == InputTraits::Kind::Options || traits.kind == InputTraits::Kind::DropDown;
        Choices others = chosen ? traits.choices(screen) : Choices();
        if (traits.kind == InputTraits::Kind::Tick)
            others.push_back({!first.logical()});
        for (const Choice& other : others)
            if (other.value != first) {
                clerk_.perform([&] { control->take(other.value); });
                print(name);
                clerk_.perform([&] { control->take(first); });
            }
    }
}

void Gallery::keep(const Report& report)
{
    if (layouts_.contains(report.layout))
        return;
    layouts_ << report.layout;
    const QString path =
        (folder_.isEmpty() ? scratch_.path() : folder_) + "/reports/" + report.layout + ".pdf";
    clerk_.perform([&] { writePdf(report, path); });
}

void Gallery::print(const QString& name)
{
    for (const Report& report : clerk_.reports())
        keep(report);
    // A screen may say that it has nothing to print; a layout that never runs is noticed at the end.
    while (!clerk_.message().isEmpty() && clerk_.showing() != name)
        clerk_.key(Qt::Key_Return);
}

} // namespace semox
