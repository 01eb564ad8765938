#include "support/gallery.h"

#include <QTabWidget>

namespace semox {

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

void Gallery::photograph(const QString& name)
{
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
