/*
 * Builds a window from its fields, grids and buttons, shows their values and carries out the
 * user's commands. A family's constructor lays out the widgets; start() then sets the first values
 * and runs the site's script, and until it has set started_, refresh() does nothing. A button
 * press goes through command(), which commits the pending field, does the work and refreshes.
 * Another window is created through the registry and shown by showModally(), which waits until
 * finish() calls the closing function.
 */
#include "classlib/screen.h"

#include "classlib/registry.h"
#include "classlib/site/customisation.h"
#include "classlib/widgets/event_hook.h"
#include "classlib/widgets/scrolling.h"
#include "platform/script/script.h"
#include "runtime/ui/room.h"
#include "runtime/ui/site_program.h"

#include <QMenu>
#include <QScopedValueRollback>

namespace semox {

namespace {

// Searches in order and ignores case; of two owners with the same name the first one added is
// found.
template <typename Owners, typename NameOf>
auto& named(const Owners& owners, const QString& name, NameOf nameOf)
{
    for (const auto& owner : owners)
        if (nameOf(*owner).compare(name, Qt::CaseInsensitive) == 0)
            return *owner;
    throw Failure("畫面上沒有此項目:" + name);
}

class ModalWindow : public QDialog {
public:
    using QDialog::QDialog;
    // QDialog calls this for Escape and for a close request. Doing nothing here leaves accept(),
    // which showModally() ties to finish(), as the way out.
    void reject() override {}
};

} // namespace

Screen::Screen(Window window, Opening opening, Mode mode)
    : window_(std::move(window)), opening_(std::move(opening)), mode_(mode), layout_(new QVBoxLayout(this))
{
    if (window_.formSet.isEmpty())
        window_.formSet = opening_.name;
    setObjectName(opening_.name);
    setWindowTitle(window_.caption);
    setAutoFillBackground(true);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // Not at once: a check may show a message, which must not happen amid Qt's change of focus.
    connect(
        qApp, &QApplication::focusChanged, this, [this] { followFocus(); }, Qt::QueuedConnection);
}

Screen::~Screen()
{
    // The widgets' handlers refer to the controls, so the widgets go first.
    started_ = false;
    // With started_ off, refresh() and followFocus() return at once, whatever the loss of focus
    // sets off.
    clearFocus();
    if (focusWidget())
        focusWidget()->clearFocus();
    // Left to QWidget's destructor, the children would go only after controls_ and the other
    // members were destroyed.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

const Value& Screen::value(Name name)
{
    // The screen's own fields come first, so one of them hides a field of the same name in the
    // record. set() chooses in the same way.
    return (own_.schema().has(name) ? own_ : record())[name];
}

void Screen::set(Name name, const Value& value)
{
    (own_.schema().has(name) ? own_ : record()).set(name, value);
}

void Screen::keep(Field field)
{
    // A field that is already kept stays as it was first declared, with its value.
    if (!own_.schema().has(field.name))
        own_.widen(own_.schema().plus({std::move(field)}));
}

Period Screen::period(const QString& range)
{
    return {value(Range::beginning(range)).date(), value(Range::end(range)).date()};
}

CodeRange Screen::codeRange(const QString& range)
{
    return {value(Range::beginning(range)).text(), value(Range::end(range)).text()};
}

Table& Screen::table(const QString& name)
{
    // An unknown name gets an empty table here, which addGrid() recognises by its schema of size
    // 0.
    return tables_[name];
}

Control& Screen::control(const QString& name) const
{
    return named(controls_, name, [](const Control& control) { return control.traits().name; });
}

Grid& Screen::grid(const QString& name) const
{
    // Without any grid, an empty name goes to the search too and ends in its Failure.
    return name.isEmpty() && !grids_.empty() ? *grids_.front()
                                             : named(grids_, name, std::mem_fn(&Grid::name));
}

Button& Screen::button(const QString& name) const
{
    return named(buttons_, name, std::mem_fn(&Button::objectName));
}

Control& Screen::addControl(InputTraits traits)
{
    // Without a record, each field has to live among the screen's own values.
    traits.unbound |= !hasRecord();
    Mask mask(traits, record().schema());
    // Worked out before the traits are moved into the control. A computed field gets no place of
    // its own in own_.
    const bool holdsValue = traits.unbound && !traits.compute;
    Field field = mask.field();
    controls_.push_back(Control::create({*this, std::move(traits), std::move(mask)}));

    Control& control = *controls_.back();
    // The first choice decides the type: if its value is a number, the text field is kept as an
    // integer field of the same name, so that its value and the choices are of one type.
    if (control.traits().kind == InputTraits::Kind::DropDown && field.type == Field::Type::Text) {
        const Choices choices = control.traits().choices(*this);
        if (!choices.empty() && choices.front().value.isNumber())
            field = Field::integer(field.name);
    }
    if (holdsValue)
        keep(field);
    return control;
}

Grid& Screen::addGrid(const Lines& lines)
{
    // Only a table without a schema is set up, so a second grid on the same name shares the rows
    // of the first.
    if (Table& rows = table(lines.name); rows.schema().size() == 0)
        rows = Table(lines.scratch.size() ? lines.scratch : session().catalogue().schema(lines.name));
    return *grids_.emplace_back(new Grid(*this, lines));
}

Button& Screen::addButton(ButtonFace face, std::function<void()> press)
{
    const bool abandons = face.abandons;
    return *buttons_.emplace_back(new Button(std::move(face), [=, this] {
        // Dropping the pending field first leaves command() nothing to check, so a field that
        // would refuse its value cannot block this button.
        if (abandons)
            abandon();
        command(press);
    }));
}

void Screen::addBody(const Item& body)
{
    const Built built = build(body, *this);
    built.widget->layout()->setContentsMargins(look::margin, look::margin, look::margin, look::margin);
    // The bars stay in place while the fields scroll, on a display too small for them.
    auto* content = new QWidget;
    bodyColumn_ = new QVBoxLayout(content);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    bodyColumn_->setSpacing(0);
    bodyColumn_->addWidget(built.widget, 1);
    layout_->addWidget(new Scrolling(content), 1);
    grows_ |= built.grows;
}

void Screen::addForSite(const Item& item, std::optional<QPoint> cell)
{
    // The grid is made for the first item only. It goes under the body, or to the top of the
    // window when no body has been added yet.
    if (!siteItems_) {
        siteItems_ = new QGridLayout;
        siteItems_->setContentsMargins(look::margin, 0, look::margin, look::margin);
        siteItems_->setSpacing(look::gap);
        constexpr int spareColumn = 50; // takes the width that is left
        siteItems_->setColumnStretch(spareColumn, 1);
        if (bodyColumn_)
            bodyColumn_->addLayout(siteItems_);
        else
            layout_->insertLayout(0, siteItems_);
    }
    QWidget* widget = build(item, *this).widget;
    if (cell)
        siteItems_->addWidget(widget, cell->y(), cell->x());
    else
        siteItems_->addWidget(widget, siteItems_->isEmpty() ? 0 : siteItems_->rowCount(), 0, 1, -1);
}

void Screen::addBar(QWidget* bar)
{
    layout_->addWidget(bar);
}

void Screen::addFooter(std::function<void()> confirm, const Item& beside)
{
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(look::margin, 0, look::margin, look::margin);
    row->setSpacing(look::gap);
    row->addWidget(build(beside, *this).widget, 1, Qt::AlignVCenter);
    constexpr auto place = ButtonFace::Place::Footer;
    if (confirm)
        row->addWidget(&addButton(
            {.name = "okbtn", .accessKey = 'Y', .icon = look::Icon::Confirm, .tip = "確定", .place = place},
            confirm));
    row->addWidget(&addButton({.name = "quitbtn",
                               .accessKey = 'N',
                               .icon = look::Icon::Cancel,
                               .tip = "離開",
                               .place = place,
                               .abandons = true},
                              [this] { finish(); }));
    addBar(footer);
}

void Screen::start()
{
    // Set one after the other, so an initial value can read those of the fields added before it.
    for (const auto& control : controls_)
        if (const InputTraits& traits = control->traits(); traits.initial && traits.unbound)
            own_.set(traits.name, traits.initial(*this, record()));
    opened();
    started_ = true;
    // Brings the controls up to date before the script runs; the refresh after it shows what the
    // script has changed.
    refresh();
    if (window_.customisable)
        customisation_ = Customisation::run(*this);
    refresh();
}

bool Screen::takePickerMark(const Control& control, const Value& code)
{
    // The mark is cleared whether it matches or not, so it serves for one check at most.
    const auto mark = std::exchange(pickerMark_, std::nullopt);
    return mark && mark->first == &control && mark->second == code;
}

void Screen::setMode(Mode mode)
{
    // Comes before the change of mode, because abandon() still commits a field that is stored on
    // leaving, and that belongs to the old mode.
    abandon();
    // Otherwise followFocus() would take a widget that keeps the focus for one already dealt with.
    cursor_ = nullptr;
    clearPickerMark();
    mode_ = mode;
    refresh();
}

void Screen::refresh()
{
    // An update may itself lead back here; the inner call returns and the outer one carries on.
    if (!started_ || refreshing_)
        return;
    const QScopedValueRollback busy(refreshing_, true);
    // The names beside the codes are not worth a message at every keystroke; a command that needs the
    // file says what is wrong with it.
    const auto tryTo = [](const auto& update) {
        // Caught for each update separately, so one that cannot read the store does not keep the
        // others from being shown. Other exceptions pass through.
        try {
            update();
        } catch (const StoreFailure&) {
        }
    };
    for (const auto& control : controls_)
        tryTo([&] { control->refresh(); });
    for (Grid* grid : grids_)
        tryTo([&] { grid->refresh(); });
    for (const auto& update : updates_)
        tryTo(update);
}

void Screen::namingFields(const std::function<void()>& work) const
{
    try {
        work();
    } catch (const UnfitValue& unfit) {
        // A control without a caption is passed over, so the search goes on to the grids' columns
        // and at last to the catalogue.
        const auto named = [&](const Control& control) {
            return !control.mask().caption().isEmpty() && sameName(control.traits().name, unfit.field());
        };
        for (const auto& control : controls_)
            if (named(*control))
                throw unfit.namedAs(control->mask().caption());
        for (const Grid* grid : grids_)
            for (const auto& column : grid->columns())
                if (named(*column))
                    throw unfit.namedAs(column->mask().caption());
        throw unfit.namedAs(session().catalogue().fieldCaption(unfit.field()));
    }
}

bool Screen::command(const std::function<void()>& work)
{
    if (!commit())
        return false;
    // While this is above zero, followFocus() and the Tab key leave the cursor alone, even behind
    // a message box. It is a counter because commands and commits can nest.
    ++working_;
    const bool done = guarded([&] {
        namingFields(work);
        refresh();
    });
    --working_;
    // A failure skips the refresh inside the work, so whatever was changed before it is shown
    // here.
    if (!done)
        guarded([this] { refresh(); });
    return done;
}

std::unique_ptr<Screen> Screen::visit(const QString& name, Opening opening)
{
    opening.rights = Rights().following(rights(), Right::Adjust);
    opening.opener = this;
    refresh();
    std::unique_ptr<Screen> screen = registry().create(name, std::move(opening));
    showModally(*screen, this);
    return screen;
}

std::optional<Value> Screen::open(const QString& name, Opening opening)
{
    // The visited screen lives to the end of this statement, and its result is copied out before
    // that.
    return visit(name, std::move(opening))->result();
}

void Screen::finish(std::optional<Value> result)
{
    abandon();
    result_ = std::move(result);
    // The closing function is called once, though a later call still replaces the result. If the
    // screen finishes before it is shown, close_ is not set yet, and showModally() sees finished_
    // instead.
    if (!std::exchange(finished_, true) && close_)
        close_();
}

QString Screen::adjustmentName() const
{
    return site_.pscrprg.trimmed().isEmpty() ? "Scr_" + formSet() : site_.pscrprg.trimmed();
}

void Screen::openAdjustment()
{
    // A registered adjustment window is given the bare form set; the general one is given the name
    // with "Scr_" in front.
    if (registry().has(adjustmentName()))
        open(adjustmentName(), {.start = formSet()});
    else
        open("scr_stdadj", {.start = "Scr_" + formSet()});
}

void Screen::showEditMenu(QWidget* field, bool withSiteEntries)
{
    const Control* control = controlOf(field);
    const bool secret = control && control->traits().kind == InputTraits::Kind::Password;
    // Whether a widget holds text is told by its having a paste() slot. Without a field this is
    // false, which disables all four entries, so none of them is invoked on null.
    const bool typed = field && !secret && field->metaObject()->indexOfSlot("paste()") >= 0;
    const bool changeable = typed && control && control->isEditable();
    QMenu menu(this);
    const auto add = [&](const char* caption, const char* slot, bool enabled) {
        menu.addAction(caption, [=] { QMetaObject::invokeMethod(field, slot); })->setEnabled(enabled);
    };
    add("剪  下", "cut", changeable);
    add("複  製", "copy", typed);
    add("貼 上", "paste", changeable);
    add("全 選", "selectAll", typed);

    for (const QString& entry : site_.pshortcuts) {
        // The first blank entry ends the list, even if others follow it.
        if (!withSiteEntries || entry.trimmed().isEmpty())
            break;
        // Compares addresses, not texts, so an entry that repeats the first one's text brings no
        // second separator.
        if (&entry == &site_.pshortcuts.front())
            menu.addSeparator();
        menu.addAction(siteText(entry.section('@', 0, 0), siteLabelWidth), [this, entry] {
            // Everything after the first "@" is the command: "A@b@c" has the caption "A" and
            // performs "b@c".
            command([&] { customisation_->perform(entry.section('@', 1).trimmed()); });
        });
    }
    menu.exec(QCursor::pos());
}

void Screen::contextMenuEvent(QContextMenuEvent*)
{
    showEditMenu(focusWidget(), true);
}

void showModally(Screen& screen, QWidget* parent)
{
    // It may have finished while it was being started, and then nothing would ever close the
    // window.
    if (screen.isFinished())
        return;
    ModalWindow window(parent ? parent->window() : nullptr,
                       Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(screen.windowTitle());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&screen);
    // Room for the caption too, and no more than the main window has.
    const int captionWidth = window.fontMetrics().horizontalAdvance(screen.windowTitle()) + 120;
    if (const auto place = screen.site().place; place && parent)
        window.move(parent->window()->pos() +
                    QPoint(Mask::pixels(window.fontMetrics(), place->x()), place->y() * look::rowHeight));
    // For a caption width of 320 and a size hint of 250 by 700, the size asked for is 320 by 660.
    fitIntoRoom(window, window.sizeHint().expandedTo({captionWidth, 0}).boundedTo({1000, 660}));
    screen.whenFinished([&window] { window.accept(); });
    // Queued, so that it runs in the event loop of exec(), once the window is shown and fields can
    // take the focus.
    QMetaObject::invokeMethod(
        &screen, [&screen] { screen.placeCursor(); }, Qt::QueuedConnection);
    const ClerksTurn clerksTurn;
    window.exec();
    // The closing function refers to the local window, so it must not outlast it.
    screen.whenFinished({});
    // Detached, because the window would otherwise delete its child, which belongs to the caller.
    screen.setParent(nullptr);
}

} // namespace semox
