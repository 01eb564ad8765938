/*
 * Builds the home screen: two bars, and below them a side panel beside a stack of one picture and
 * three flow diagrams. The banner's Regions and the link bar's Links both work by setting the
 * current index of panels_; its currentChanged signal then repaints the Regions and decides which
 * page counts for the size. The stack is therefore created before the bars that refer to it. The
 * side panel is built against this same screen, so the fields of the login box are fields of Home.
 * Diagram boxes open their functions through the MainWindow, which must outlive the screen.
 */
#include "shell/home/home.h"

#include "classlib/widgets/scrolling.h"
#include "runtime/ui/site_program.h"
#include "shell/home/artwork.h"
#include "shell/home/calendar_box.h"
#include "shell/home/diagram_panel.h"
#include "shell/home/login_box.h"
#include "shell/main_window.h"
#include "shell/rules/names.h"

#include <QButtonGroup>
#include <QStackedWidget>

namespace semox::shell {

namespace {

using look::Icon;

// In the order of the stack.
enum Panel { Picture, BasicData, CashBook, Subsidies };

constexpr int sideWidth = 256;
constexpr int inset = 16;

QWidget* strip(const QColor& colour, int height)
{
    auto* strip = new QWidget;
    // Without this, Qt would not paint the palette's Window colour on a plain child widget.
    strip->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    strip->setPalette(palette);
    strip->setFixedHeight(height);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(inset, 0, inset, 0);
    row->setSpacing(look::gap);
    return strip;
}

// A picture with its caption, marked while its panel shows.
class Region : public FlatButton {
public:
    Region(const QString& caption, Icon picture, QStackedWidget& panels, Panel panel)
        : FlatButton(caption, [&panels, panel] { panels.setCurrentIndex(panel); }), panels_(panels),
          panel_(panel)
    {
        setIcon(look::icon(picture));
        setFixedSize(108, 36);
        setFocusPolicy(Qt::NoFocus);
        // The signal reaches every Region whichever button changed the panel, so the one left
        // loses its mark and the new one gains it.
        connect(&panels, &QStackedWidget::currentChanged, this, [this] { update(); });
    }

private:
    void paintEvent(QPaintEvent*) override
    {
        const bool shown = panels_.currentIndex() == panel_;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::mix(Qt::white, look::accent, shown ? 0.13 : isLit() ? 0.06 : 0));
        painter.drawRoundedRect(rect(), height() / 2, height() / 2);
        // Starting at 8 centres the 20-pixel picture in a height of 36; it ends at 14 + 20 = 34,
        // where the caption's room begins.
        icon().paint(&painter, 14, 8, 20, 20);
        painter.setPen(shown ? look::accent : look::ink);
        painter.drawText(rect().adjusted(34, 0, -8, 0), Qt::AlignCenter, text());
    }

    QStackedWidget& panels_;
    Panel panel_;
};

// The one that was pressed last stands out.
class Link : public FlatButton {
public:
    Link(const QString& caption, std::function<void()> press) : FlatButton(caption, std::move(press))
    {
        // The QButtonGroup of linkBar() is exclusive, which is what unchecks the others. A Region
        // changes the panel without checking a Link, so yellow tells the last link pressed, not
        // the panel on view.
        setCheckable(true);
        setFixedSize(fontMetrics().horizontalAdvance(caption) + 2 * inset, look::rowHeight);
    }

private:
    void paintEvent(QPaintEvent*) override
    {
        QFont lettering = font();
        lettering.setUnderline(isLit());
        QPainter painter(this);
        painter.setFont(lettering);
        painter.setPen(isChecked() ? Qt::yellow : Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

QWidget* companyTitle(Screen&)
{
    QLabel* title = artwork::lettering(companyName(), artwork::font(15, QFont::Bold), artwork::night);
    title->setWordWrap(true);
    title->setContentsMargins(0, 0, 0, look::gap);
    return title;
}

} // namespace

Home::Home(MainWindow& window, QTime loginTime)
    : Screen({"首頁"}, {.name = "fmenu"}), panels_(new QStackedWidget)
{
    // Or the first link would get the cursor and seem to be pointed at.
    setFocusPolicy(Qt::TabFocus);
    addBar(banner());
    addBar(linkBar());

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidePanel(window, loginTime));
    row->addWidget(panels_, 1);
    addBar(new Scrolling(body));

    // Pages go in by the order of Panel: the picture is 0 and shows first, subsidyDiagram() comes
    // last as 3. A page added in between would shift what the buttons open.
    panels_->addWidget(new Landscape("照顧每一位同仁", "補助申請・福利金・收支帳款・所得申報"));
    for (const Diagram& diagram : {basicDataDiagram(), cashBookDiagram(), subsidyDiagram()})
        panels_->addWidget(
            new DiagramPanel(diagram, [&window](const MenuFunction& chosen) { window.open(chosen); }));
    // The panel on view decides how much room the home page needs, so the picture does not scroll for a
    // diagram's sake.
    const auto sizeByShownPanel = [this] {
        // QStackedWidget asks for the room of its largest page, but a page whose policy is Ignored
        // counts for nothing in that.
        for (int panel = 0; panel < panels_->count(); ++panel) {
            const auto policy =
                panel == panels_->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            panels_->widget(panel)->setSizePolicy(policy, policy);
        }
    };
    connect(panels_, &QStackedWidget::currentChanged, this, sizeByShownPanel);
    // Adding the first page made it current before the signal was connected, so the first sizing
    // is done by hand.
    sizeByShownPanel();
}

QWidget* Home::banner()
{
    QWidget* banner = strip(Qt::white, 54);
    // The cast relies on strip() giving its widget a QHBoxLayout.
    auto* row = static_cast<QBoxLayout*>(banner->layout());
    auto* emblem = new QLabel;
    emblem->setPixmap(look::icon(Icon::Program).pixmap(34));
    row->addWidget(emblem);
    row->addWidget(artwork::lettering(systemTitle, artwork::font(20, QFont::Bold), artwork::night));
    row->addStretch();
    row->addWidget(new Region("基本資料", Icon::Browse, *panels_, BasicData));
    row->addWidget(new Region("收支帳款", Icon::Calculator, *panels_, CashBook));
    row->addWidget(new Region("補助作業", Icon::New, *panels_, Subsidies));
    row->addWidget(new Region("回到首頁", Icon::Picture, *panels_, Picture));

    Button& adjusting =
        addButton({.name = "vqadjust", .icon = Icon::Adjust, .tip = "調整劃面"}, [this] { adjust(); });
    row->addWidget(&adjusting);
    // The file is looked for once, while the banner is built; one that turns up later changes
    // nothing here.
    adjusting.withhold(!QFile::exists(session().installation().path("sysinit.set")));
    return banner;
}

QWidget* Home::linkBar()
{
    QWidget* bar = strip(artwork::night, 32);
    auto* row = static_cast<QBoxLayout*>(bar->layout());
    row->setContentsMargins(0, 0, 0, 0);
    auto* links = new QButtonGroup(bar);
    // Each entry carries its own panel, so the links may stand in another order than the enum.
    // Only the first has to spell out std::pair, from which the type of the list is deduced.
    for (const auto& [caption, panel] : {std::pair{"首     頁", Picture},
                                         {"基本資料流程", BasicData},
                                         {"補助金作業流程", Subsidies},
                                         {"收支帳款流程", CashBook}}) {
        auto* link = new Link(caption, [this, panel = panel] { panels_->setCurrentIndex(panel); });
        links->addButton(link);
        row->addWidget(link);
    }
    row->addStretch();
    return bar;
}

QWidget* Home::sidePanel(MainWindow& window, QTime loginTime)
{
    const Item contents = Column{
        custom(companyTitle),
        heading("版本資訊"),
        Form{fact("版序:", "version", versionName), fact("系統:", "system", editionName)},
        heading("登入資訊"),
        loginBox(window, loginTime),
    };
    const Item calendar = Column{
        heading("行程管理中心"),
        custom([](Screen&) { return calendarBox(session().today()); }),
    };
    auto* panel = new QWidget;
    panel->setFixedWidth(sideWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(inset, inset, inset, look::gap);
    // The stretch of 1 gives the spare height to the upper part and keeps the calendar at the
    // bottom.
    column->addWidget(build(contents, *this).widget, 1);
    column->addWidget(build(calendar, *this).widget);

    // What is only told looks like no field.
    for (QLineEdit* value : panel->findChildren<QLineEdit*>())
        if (value->echoMode() == QLineEdit::Normal)
            value->setStyleSheet("QLineEdit { border: none; background: transparent }");
    return panel;
}

void Home::adjust()
{
    const Installation& installation = session().installation();
    const QString file = installation.programFile(adjustmentName());
    const QString shown = QDir::toNativeSeparators(installation.relative(file));
    if (!QFile::exists(file))
        throw Refusal("S欄位名稱及程式調整檔(" + shown + "),不存在");
    const bool edited = guarded([&] {
        editProgram(file);
        msgbox("S按確定編譯程式" + shown);
    });
    // A failed edit skips the compiler, and both failures end in the same message. A missing file
    // never gets this far: the Refusal above leaves adjust() at once.
    if (!edited || !compileProgram(file))
        msgbox("W程式" + shown + "編寫錯誤,請修正");
}

} // namespace semox::shell
