#include "classlib/widgets/bar.h"

#include "classlib/widgets/calendar.h"
#include "platform/desktop/desktop.h"

namespace semox {

using look::Icon;

Bar::Bar(Screen& screen, Edge edge) : screen_(screen), edge_(edge), row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(6, 3, 6, 3);
    row_->setSpacing(0);
}

Button& Bar::add(ButtonFace face, std::optional<Right> right, std::function<void()> press)
{
    face.place = ButtonFace::Place::Bar;
    Button& button = screen_.addButton(std::move(face), std::move(press));
    row_->addWidget(&button);
    button.withhold(right && !screen_.rights().allows(*right));
    // A bar on top is worked by its access keys; Enter after the last field must not land on it.
    if (edge_ == Edge::Top)
        button.setFocusPolicy(Qt::NoFocus);
    return button;
}

Button& Bar::addAdjust(ButtonFace face)
{
    face.icon = Icon::Adjust;
    Button& button = add(std::move(face), Right::Adjust, [this] { screen_.openAdjustment(); });
    button.withhold(screen_.flags().hidesAdjustButton());
    return button;
}

void Bar::addSeparator()
{
    auto* line = new QWidget;
    line->setFixedSize(1, 36);
    line->setBackgroundRole(QPalette::Mid);
    line->setAutoFillBackground(true);
    row_->addSpacing(4);
    row_->addWidget(line);
    row_->addSpacing(4);
}

void Bar::addStretch()
{
    row_->addStretch();
}

void Bar::addTools()
{
    addStretch();
    add({"cacul", "計算", 'X', Icon::Calculator, "計算機"}, {}, startCalculator);
    add({"vqhelp", "說明", 'Z', Icon::Help, "操作說明"}, {}, [this] {
        if (const QString topic = screen_.site().ptopic.trimmed(); !topic.isEmpty())
            screen_.open("helpvq", {.start = topic});
    });
    add({"cale", "日曆", 'Y', Icon::Calendar, "萬年曆"}, {}, [this] { showCalendar(this); });
}

void Bar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).lighter(105));
    painter.fillRect(0, edge_ == Edge::Top ? height() - 1 : 0, width(), 1, palette().mid());
}

} // namespace semox
