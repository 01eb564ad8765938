#include "support/gallery.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace semox {

namespace {

// They browse every column of the employee cards or of the personnel changes, with their addresses and
// titles, far more than a window holds even with each column at its narrowest: a clerk scrolls them.
const QSet<QString> scrollingWindows{"looksalesbrs", "looksmvbrs"};

} // namespace

Gallery::Gallery(Clerk& clerk, QString folder) : clerk_(clerk), folder_(std::move(folder))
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

void Gallery::photograph(const QString& name)
{
    if (const QStringList cut = cutTexts(); !cut.isEmpty())
        faults_ << name + ": cuts " + cut.join(", ");
    if (const QStringList past = columnsPastEdge(name); !past.isEmpty())
        faults_ << name + ": has columns past the edge of its list: " + past.join(", ");
    const QPixmap picture = clerk_.window().grab();
    if (!folder_.isEmpty())
        picture.save(folder_ + "/screens/" + name + ".png");
}

void Gallery::inspect(const QString& name)
{
    constexpr QSize room = shell::MainWindow::usualSize;
    if (const QSize needed = clerk_.window().minimumSizeHint(); needed.boundedTo(room) != needed) {
        faults_ << QString("%1: needs %2 by %3").arg(name).arg(needed.width()).arg(needed.height());
    }
    photograph(name);
    if (auto* pages = clerk_.screen().findChild<QTabWidget*>())
        for (int page = 1; page < pages->count(); ++page) {
            clerk_.page(pages->tabText(page));
            photograph(name + "-" + QString::number(page + 1));
        }
    if (clerk_.mainWindow().size() != room) {
        faults_ << name + ": has made the main window grow";
        clerk_.perform([this, room] { clerk_.mainWindow().resize(room); });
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
