#include "shell/console_window.h"

#include <QEventLoop>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTime>

namespace semox::shell {
namespace {

constexpr int rows = 20;
constexpr int columns = 70;
constexpr int firstRow = 2;
constexpr int promptRow = 16;
constexpr int indent = 2;

} // namespace

ConsoleWindow::ConsoleWindow()
{
    setWindowTitle("參數設定管理系統");
    QFont face = font();
    face.setFamilies(QStringList{"新細明體", "TW-Sung"} + face.families());
    face.setPointSize(12);
    setFont(face);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::cyan);
    setPalette(colours);
    cell_ = {fontMetrics().horizontalAdvance("中") / 2 + 1, fontMetrics().height() + 8};
    setFixedSize(columns * cell_.width(), rows * cell_.height());
    setModal(true);
    show();
}

void ConsoleWindow::clear()
{
    qDeleteAll(findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly));
}

QLabel* ConsoleWindow::say(int row, int column, const QString& text, Qt::GlobalColor colour)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    label->setGeometry(column * cell_.width(), row * cell_.height(), label->sizeHint().width(),
                       cell_.height());
    label->show();
    return label;
}

void ConsoleWindow::list(const QStringList& labels)
{
    constexpr int perColumn = 7;
    constexpr int columnWidth = 22;
    clear();
    for (int index = 0; index < labels.size(); ++index)
        say(firstRow + index % perColumn * 2, indent + index / perColumn * columnWidth, labels[index]);
    for (const int row : {promptRow - 1, promptRow + 1})
        say(row, 0, QString(2 * columns, '-'), Qt::red);
    say(promptRow + 2, indent,
        "系統日期:" + QDate::currentDate().toString("yyyyMMdd") +
            "   時間:" + QTime::currentTime().toString("HH:mm:ss"),
        Qt::red);
    row_ = promptRow;
}

void ConsoleWindow::beginItem(const QString& label)
{
    clear();
    say(firstRow, indent, label);
    row_ = firstRow + 2;
}

std::optional<QString> ConsoleWindow::ask(const Entry& entry)
{
    if (isHidden())
        return std::nullopt;
    const QRect prompt = say(row_, indent, entry.prompt)->geometry();
    row_ += 2;
    auto* box = new QLineEdit(this);
    box->setMaxLength(std::max<int>(entry.length, entry.start.size()));
    box->setText(entry.start);
    if (!entry.form.isEmpty())
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(entry.form), box));
    if (entry.secret)
        box->setEchoMode(QLineEdit::Password);
    const int left = prompt.right() + cell_.width();
    const int wanted = ((entry.shown ? entry.shown : entry.length) + 2) * cell_.width();
    box->setGeometry(left, prompt.top(), std::min(wanted, width() - left - indent * cell_.width()),
                     prompt.height());
    box->show();
    box->setFocus();
    box->selectAll();

    QEventLoop loop;
    const QScopedValueRollback waiting(waiting_, &loop);
    connect(box, &QLineEdit::returnPressed, &loop, [&] { loop.exit(Accepted); });
    const bool entered = loop.exec() == Accepted;
    box->setEnabled(false);
    return entered ? std::optional(box->text()) : std::nullopt;
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && waiting_)
        waiting_->exit(Rejected);
}

void ConsoleWindow::done(int result)
{
    QDialog::done(result);
    if (waiting_)
        waiting_->exit(Rejected);
}

} // namespace semox::shell
