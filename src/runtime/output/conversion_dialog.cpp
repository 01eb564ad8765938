/*
 * Shows the modal form on which a clerk names the target and picks the pages of one conversion,
 * and returns both as typed. The constructor builds the rows from small helpers, which fill the
 * member widgets and wire their signals; exec then runs the form, and options() reads the same
 * widgets once it has closed. The format is settled beforehand by the Conversion passed in, so the
 * form only displays it. Ranges are not parsed here, and a bare name comes back bare.
 */
#include "runtime/output/conversion_dialog.h"

#include "platform/desktop/file_dialogs.h"
#include "platform/script/script.h"
#include "runtime/output/page_range.h"
#include "runtime/ui/look.h"
#include "runtime/ui/notice.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace semox {
namespace {

QLabel* remark(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet("color: " + look::quietInk.name());
    return label;
}

// The format must match an entry letter for letter: in a fixed list setCurrentText changes nothing
// when the text is missing, and the first entry, "Excel", would stay in view.
QComboBox* formatList(const Conversion& conversion)
{
    auto* list = new QComboBox;
    list->setObjectName("format");
    list->addItems({"Excel", "HTML", "PDF", "Word", "報表文件", "XML", "TXT", "TIF", "JPG"});
    list->setCurrentText(conversion.format);
    list->setEnabled(false);
    return list;
}

class ConversionDialog : public QDialog {
public:
    ConversionDialog(const Conversion& conversion, const QString& folder)
        : QDialog(frontWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName("frmoptions");
        setWindowTitle("轉檔處理視窗");

        auto* form = new QFormLayout(this);
        form->setContentsMargins(look::margin, look::margin, look::margin, look::margin);
        form->setSpacing(look::gap);
        form->addRow("檔案格式:", formatList(conversion));
        form->addRow("檔案名稱:", fileRow(conversion, folder));
        form->addRow("", remark("未指定資料夾時存放於 " + QDir::toNativeSeparators(folder)));
        form->addRow("", pagesRow());
        form->addRow("", remark("請輸入頁次範圍,且以一分開(如 5-9)"));
        auto* rule = new QFrame;
        rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        form->addRow(rule);
        form->addRow(remark(conversion.hint));
        form->addRow(buttonRow());
        constexpr int width = 480;
        // The remarks wrap, so the height follows from the width: heightForWidth asks the layout,
        // and has to come after the last row is added.
        setFixedSize(width, heightForWidth(width));
        file_->setFocus();
    }

    // An empty page scope stands for all pages, whether that button is chosen or the range was
    // left blank.
    ConversionOptions options() const
    {
        return {file_->text().trimmed(), some_->isChecked() ? range_->text() : QString()};
    }

private:
    QLayout* fileRow(const Conversion& conversion, const QString& folder)
    {
        file_->setObjectName("file");
        file_->setText("output." + conversion.extension);
        auto* browse = new QToolButton;
        browse->setIcon(look::icon(look::Icon::Folder));
        browse->setToolTip("選擇存放位置");
        connect(browse, &QToolButton::clicked, this, [this, conversion, folder] {
            // The format "Excel" with the extension "XLSX" gives the filter "Excel (*.XLSX)".
            const QString filter = QString("%1 (*.%2)").arg(conversion.format, conversion.extension);
            if (const auto path =
                    chooseFileToSave("選擇存放位置", QDir(folder).filePath(file_->text()), filter))
                file_->setText(QDir::toNativeSeparators(*path));
        });
        auto* row = new QHBoxLayout;
        row->addWidget(file_);
        row->addWidget(browse);
        return row;
    }

    QLayout* pagesRow()
    {
        auto* all = new QRadioButton("全部");
        all->setChecked(true);
        range_->setEnabled(false);
        // The two radio buttons share a parent once laid out, so they exclude each other and
        // watching one is enough. The box is enabled first because a disabled widget cannot take
        // the focus.
        connect(some_, &QRadioButton::toggled, this, [this](bool on) {
            range_->setEnabled(on);
            range_->setFocus();
        });
        auto* row = new QHBoxLayout;
        row->addWidget(all);
        row->addWidget(some_);
        row->addWidget(range_);
        row->addStretch();
        return row;
    }

    QLayout* buttonRow()
    {
        // The dialog is given as parent at once so that setDefault, called before a layout adopts
        // the button, finds the dialog to register with.
        auto* make = new QPushButton(look::icon(look::Icon::Confirm), "產生檔案(&G)", this);
        auto* cancel = new QPushButton(look::icon(look::Icon::Cancel), "取   消(&C)");
        make->setDefault(true);
        connect(make, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(make);
        row->addWidget(cancel);
        return row;
    }

    QLineEdit* file_ = new QLineEdit;
    QRadioButton* some_ = new QRadioButton("頁次:");
    QLineEdit* range_ = newRangeBox(3);
};

} // namespace

// The name comes back trimmed, so one of blanks alone counts as emptied. The widgets can still be
// read after exec, as the dialog lives until this returns.
std::optional<ConversionOptions> frmoptions(const Conversion& conversion, const QString& folder)
{
    ConversionDialog dialog(conversion, folder);
    const ClerksTurn clerksTurn;
    if (dialog.exec() != QDialog::Accepted || dialog.options().file.isEmpty())
        return std::nullopt;
    return dialog.options();
}

} // namespace semox
