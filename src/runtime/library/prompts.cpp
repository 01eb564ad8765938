#include "runtime/library/prompts.h"

#include "platform/script/script.h"
#include "runtime/ui/look.h"
#include "runtime/ui/messages.h"
#include "runtime/ui/notice.h"

#include <QMenu>
#include <QSpinBox>

namespace semox {
namespace {

// It has no way out but its answer.
class PageWindow : public QDialog {
public:
    explicit PageWindow(int totalPages)
        : QDialog(frontWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setWindowTitle("列印頁數選擇視窗");
        auto* row = new QHBoxLayout;
        first_ = addPage(*row, "列印頁數:從", 1);
        last_ = addPage(*row, " 至", totalPages);
        auto* confirm = new QPushButton(look::icon(look::Icon::Confirm), "確定");
        connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
        row->addWidget(confirm);

        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(new QLabel(QString("總頁數:%1").arg(totalPages)));
        layout->addLayout(row);
        first_->selectAll();
    }

    PageRange range() const { return {first_->value(), last_->value()}; }
    void reject() override {}

private:
    static QSpinBox* addPage(QBoxLayout& row, const QString& caption, int page)
    {
        auto* box = new QSpinBox;
        box->setRange(1, 9999);
        box->setValue(page);
        row.addWidget(new QLabel(caption));
        row.addWidget(box);
        return box;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (first_->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            last_->setFocus(Qt::TabFocusReason);
        else
            QDialog::keyPressEvent(event);
    }

    QSpinBox* first_;
    QSpinBox* last_;
};

} // namespace

PageRange getpageno(int totalPages)
{
    PageWindow window(totalPages);
    const ClerksTurn clerksTurn;
    window.exec();
    PageRange range = window.range();
    if (range.last < range.first) {
        std::swap(range.first, range.last);
        msgbox(QString("S頁數起迄輸入錯誤,電腦自動調整為從%1 至 %2").arg(range.first, 5).arg(range.last, 5));
    }
    return range;
}

void tool_menu_model(QWidget* field)
{
    const auto* line = qobject_cast<QLineEdit*>(field);
    const bool readOnly = field && field->property("readOnly").toBool();
    const bool secret = line && line->echoMode() != QLineEdit::Normal;
    QMenu menu(field);
    const auto add = [&](const char* caption, const char* slot, bool allowed) {
        menu.addAction(caption, [=] { QMetaObject::invokeMethod(field, slot); })
            ->setEnabled(allowed && field && field->metaObject()->indexOfSlot(QByteArray(slot) + "()") >= 0);
    };
    add("剪  下", "cut", !secret && !readOnly);
    add("覆  製", "copy", !secret);
    add("貼 上", "paste", !readOnly);
    add("全 選", "selectAll", true);
    const ClerksTurn clerksTurn;
    menu.exec(QCursor::pos());
}

} // namespace semox
