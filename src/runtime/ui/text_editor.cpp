#include "runtime/ui/text_editor.h"

#include "platform/files/atomic_file.h"
#include "platform/files/text_file.h"
#include "runtime/ui/look.h"
#include "runtime/ui/messages.h"
#include "runtime/ui/notice.h"
#include "runtime/ui/room.h"

#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>

namespace semox {
namespace {

// Monospaced text with line numbers in its left margin.
class NumberedText : public QPlainTextEdit {
public:
    NumberedText() : numbers_(new QWidget(this))
    {
        QFont monospace = font();
        monospace.setFamilies({"Noto Sans Mono CJK TC", "Consolas", font().family()});
        monospace.setPixelSize(14);
        monospace.setStyleHint(QFont::Monospace);
        setFont(monospace);
        setLineWrapMode(NoWrap);
        setTabStopDistance(fontMetrics().horizontalAdvance("0000"));
        setViewportMargins(marginWidth(), 0, 0, 0);
        numbers_->installEventFilter(this);
        connect(this, &QPlainTextEdit::updateRequest, numbers_, qOverload<>(&QWidget::update));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QPlainTextEdit::resizeEvent(event);
        numbers_->setGeometry(QRect(contentsRect().topLeft(), QSize(marginWidth(), viewport()->height())));
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == numbers_ && event->type() == QEvent::Paint)
            paintNumbers();
        return QPlainTextEdit::eventFilter(watched, event);
    }

private:
    int marginWidth() const { return fontMetrics().horizontalAdvance("0000") + look::margin; }

    void paintNumbers()
    {
        QPainter painter(numbers_);
        painter.fillRect(numbers_->rect(), palette().alternateBase());
        for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
            const QRectF line = blockBoundingGeometry(block).translated(contentOffset());
            if (line.top() > numbers_->height())
                break;
            const QString number = QString::number(block.blockNumber() + 1);
            const double left = marginWidth() - look::gap - fontMetrics().horizontalAdvance(number);
            painter.setPen(block == textCursor().block() ? look::accent : palette().dark().color());
            painter.drawText(QPointF(left, line.top() + block.layout()->lineAt(0).ascent()), number);
        }
    }

    QWidget* numbers_;
};

QPushButton* button(look::Icon icon, const QString& caption, const std::function<void()>& action)
{
    auto* made = new QPushButton(look::icon(icon), caption);
    made->setAutoDefault(false);
    QObject::connect(made, &QPushButton::clicked, action);
    return made;
}

} // namespace

TextEditor::TextEditor(QString path, TextEditorOptions options)
    : QDialog(frontWindow()), path_(std::move(path)), changed_(std::move(options.changed)),
      check_(std::move(options.check)), text_(new NumberedText), fault_(new QLabel)
{
    layOut(options.side);
    setWindowTitle("編輯 " + QFileInfo(path_).fileName() + "[*]");
    connect(text_, &QPlainTextEdit::modificationChanged, this, &QWidget::setWindowModified);
    new QShortcut(QKeySequence::Save, this, [this] { save(); });

    text_->setPlainText(QFile::exists(path_) ? readTextFile(path_) : options.templateText);
    text_->document()->setModified(false);
    setWindowModified(false);
    text_->setFocus();

    auto* pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->setInterval(400);
    connect(pause, &QTimer::timeout, this, &TextEditor::announceChange);
    connect(text_, &QPlainTextEdit::textChanged, pause, qOverload<>(&QTimer::start));
    announceChange();
}

void TextEditor::layOut(QWidget* side)
{
    auto* panes = new QSplitter;
    panes->addWidget(text_);
    if (side)
        panes->addWidget(side);
    panes->setSizes({560, 420});

    QPalette warning = fault_->palette();
    warning.setColor(QPalette::WindowText, look::alert);
    fault_->setPalette(warning);
    fault_->setTextFormat(Qt::PlainText);
    fault_->setWordWrap(true);

    auto* bar = new QHBoxLayout;
    bar->addWidget(fault_, 1);
    bar->addWidget(button(look::Icon::Save, "存檔(&S)", [this] { save(); }));
    bar->addWidget(button(look::Icon::Close, "離開(&X)", [this] { reject(); }));

    auto* column = new QVBoxLayout(this);
    column->addWidget(panes, 1);
    column->addLayout(bar);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    fitIntoRoom(*this, {side ? 1000 : 800, 620});
}

void TextEditor::reject()
{
    if (text_->document()->isModified()) {
        const Answer answer = msgbox("Z" + QFileInfo(path_).fileName() + " 已修改,是否存檔?");
        if (answer != Answer::No && !(answer == Answer::Yes && save()))
            return;
    }
    QDialog::reject();
}

bool TextEditor::save()
{
    return guarded([this] {
        if (check_) {
            try {
                check_(text_->toPlainText());
            } catch (const Failure& failure) {
                throw Refusal("W" + failure.message() + "\n未存檔,請修正後再存", failure.detail());
            }
        }
        makeFolder(QFileInfo(path_).path());
        replaceFile(path_, text_->toPlainText().toUtf8());
        text_->document()->setModified(false);
    });
}

void TextEditor::announceChange()
{
    fault_->clear();
    try {
        if (changed_)
            changed_(text_->toPlainText());
    } catch (const std::exception& failure) {
        fault_->setText(QString::fromUtf8(failure.what()));
    }
}

} // namespace semox
