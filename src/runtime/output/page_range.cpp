/*
 * Asks for the pages to print and turns typed ranges into numbers. The chooser stores its answer
 * as a single text, the scope, which askPageScope returns raw; chosenPages turns such a text into
 * a PageRange, and getppage joins the two and separates out the cancellation. newRangeBox limits
 * what can be typed, both in this chooser and in the conversion dialog.
 */
#include "runtime/output/page_range.h"

#include "platform/script/script.h"
#include "runtime/ui/look.h"
#include "runtime/ui/notice.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace semox {
namespace {

class PageChooser : public QDialog {
public:
    PageChooser() : QDialog(frontWindow())
    {
        setObjectName("getppage");
        setWindowTitle("列印頁數選擇視窗");
        all_->setChecked(true);
        range_->setEnabled(false);
        connect(some_, &QRadioButton::toggled, this, [this](bool on) { offerRange(on); });

        auto* print = new QPushButton(look::icon(look::Icon::Confirm), "確定列印(&G)");
        auto* cancel = new QPushButton(look::icon(look::Icon::Cancel), "取消列印(&C)");
        connect(print, &QPushButton::clicked, this,
                [this] { answer(all_->isChecked() ? "ALL" : range_->text().trimmed()); });
        connect(cancel, &QPushButton::clicked, this, [this] { answer("NOPRT"); });

        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(look::margin, look::margin, look::margin, look::margin);
        grid->setSpacing(look::gap);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        grid->addWidget(all_, 0, 0);
        grid->addWidget(some_, 1, 0);
        grid->addWidget(range_, 1, 1);
        grid->addWidget(new QLabel("請輸入頁數範圍   [例: 1-20]"), 2, 0, 1, 2);
        grid->setRowMinimumHeight(3, look::gap);
        grid->addWidget(print, 4, 0);
        grid->addWidget(cancel, 4, 1);
        print->setDefault(true);
    }

    // Stays empty when the close box is used, and chosenPages reads that as all pages.
    QString scope;

private:
    void offerRange(bool on)
    {
        range_->setEnabled(on);
        if (!on)
            return;
        // Each switch to the range puts this back, over whatever was typed before, and selects it
        // for overtyping.
        range_->setText("1-100");
        range_->selectAll();
        range_->setFocus();
    }

    // Cancelling accepts the dialog too: the scope, not the result of exec, tells the answers
    // apart.
    void answer(const QString& text)
    {
        scope = text;
        accept();
    }

    // Esc cancels the printing, which the close box does not.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            answer("NOPRT");
        else
            QDialog::keyPressEvent(event);
    }

    QRadioButton* all_ = new QRadioButton("全部");
    QRadioButton* some_ = new QRadioButton("頁數");
    QLineEdit* range_ = newRangeBox(5);
};

} // namespace

PageRange chosenPages(const QString& scope)
{
    const QString text = scope.trimmed();
    if (text.isEmpty() || text == "ALL")
        return {};
    // "7" gives 7 to 7, "-9" gives 1 to 9 and "5-" gives 5 to 5, since toInt returns 0 for empty
    // text. Neither end can come out as 0, which would mean all pages.
    const int first = std::max(text.section('-', 0, 0).trimmed().toInt(), 1);
    const int typedLast = text.section('-', 1).trimmed().toInt();
    const int last = typedLast <= 0 ? first : typedLast;
    return {std::min(first, last), std::max(first, last)};
}

QLineEdit* newRangeBox(int digits)
{
    auto* box = new QLineEdit;
    box->setObjectName("range");
    // With 3 digits, "5", "5-", "-9" and an empty box all pass, so chosenPages has to cope with a
    // missing end.
    const QRegularExpression form(QString(R"(\d{0,%1}(-\d{0,%1})?)").arg(digits));
    box->setValidator(new QRegularExpressionValidator(form, box));
    // For 3 digits the box is 10 zeros wide: two numbers, the dash and three to spare.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(2 * digits + 4, '0')));
    return box;
}

QString askPageScope()
{
    PageChooser chooser;
    const ClerksTurn clerksTurn;
    chooser.exec();
    return chooser.scope;
}

std::optional<PageRange> getppage()
{
    const QString scope = askPageScope();
    return scope == "NOPRT" ? std::nullopt : std::optional(chosenPages(scope));
}

} // namespace semox
