#include "shell/home/calendar_box.h"

#include "classlib/widgets/event_hook.h"
#include "runtime/ui/look.h"
#include "shell/home/artwork.h"

namespace semox::shell {

namespace {

QWidget* leaf(QDate date, const QColor& colour)
{
    auto* leaf = new QWidget;
    onEvent(leaf, QEvent::Paint, [leaf](QEvent&) {
        QPainter painter(leaf);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(leaf->palette().color(QPalette::Midlight));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(leaf->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        return true;
    });
    auto* lines = new QVBoxLayout(leaf);
    lines->setContentsMargins(0, 6, 0, 6);
    lines->setSpacing(0);
    const auto add = [&](const QString& text, const QFont& font, const QColor& ink) {
        lines->addWidget(artwork::lettering(text, font, ink), 0, Qt::AlignHCenter);
    };
    add(QString("%1 年%2 月").arg(date.year()).arg(date.month(), 2), artwork::font(12), look::quietInk);
    add(QString("%1").arg(date.day(), 2), artwork::font(28, QFont::Bold), colour);
    add("星 期 " + QString("一二三四五六日").mid(date.dayOfWeek() - 1, 1), artwork::font(12), colour);
    return leaf;
}

QWidget* mark(const QString& face, const QString& tip)
{
    QLabel* mark = artwork::lettering(face, artwork::font(11), look::quietInk);
    mark->setToolTip(tip);
    mark->setAlignment(Qt::AlignCenter);
    for (const auto type : {QEvent::Enter, QEvent::Leave})
        onEvent(mark, type, [mark, type](QEvent&) {
            QFont font = mark->font();
            font.setUnderline(type == QEvent::Enter);
            mark->setFont(font);
            return false;
        });
    return mark;
}

} // namespace

QWidget* calendarBox(QDate today)
{
    auto* leaves = new QHBoxLayout;
    leaves->setSpacing(look::gap);
    leaves->addWidget(leaf(today, look::accent));
    leaves->addWidget(leaf(today.addDays(1), look::quietInk));

    auto* marks = new QHBoxLayout;
    for (const auto& [face, tip] : {std::pair{"<", "上一年"},
                                    {"<<", "上一月"},
                                    {"<<<", "前一天"},
                                    {">>>", "明天"},
                                    {">>", "下一月"},
                                    {">", "下一年"}})
        marks->addWidget(mark(face, tip));

    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(leaves);
    layout->addLayout(marks);
    return box;
}

} // namespace semox::shell
