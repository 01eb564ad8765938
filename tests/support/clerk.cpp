/*
 * Works the windows with simulated keys and clicks and reads back what they show. Actions go
 * through perform(), which can return while an action is still inside a modal window, so a chain
 * such as open() and then press() works in the window just opened. The current window is not
 * remembered: steps look it up again through findWindow(), and screens, fields, grids and buttons
 * are found from there. What cannot be found or worked ends in a Failure, which as a rule tells
 * what showed at the time.
 */
#include "support/clerk.h"

#include "shell/start_up.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

namespace semox {

namespace {

// Brings captions to a form that can be compared: "Save (&S):" becomes "Save". The bracketed
// access key has to go as a whole, as taking out "&" alone would leave "(S)".
QString plain(QString caption)
{
    static const QRegularExpression trimmings(R"(\(&.\)|\((Alt|Ctrl)\+.\)|[\s\x{3000}:&])");
    return caption.remove(trimmings);
}

bool isCalled(const Control& control, const QString& name)
{
    return control.traits().name == name || plain(control.caption()) == plain(name);
}

[[noreturn]] void complain(const Clerk& clerk, const QString& what)
{
    throw Failure(QString("%1 (showing \"%2\" %3)").arg(what, clerk.showing(), clerk.message()));
}

} // namespace

Clerk::Clerk(Start start)
{
    if (start == Start::WithMainWindow)
        perform([this] {
            shell::prepareScreens();
            mainWindow_ = std::make_unique<shell::MainWindow>();
            mainWindow_->openHome({8, 30});
            mainWindow_->show();
        });
}

Clerk::~Clerk()
{
    closeModalWindows();
    perform([this] { mainWindow_.reset(); });
}

Clerk& Clerk::perform(std::function<void()> action)
{
    interface_.perform(std::move(action));
    return *this;
}

void Clerk::closeModalWindows()
{
    // One window goes per pass, a popup first, and the next pass asks Qt again what lies beneath.
    // modal is null when only a popup is open, which the first branch covers.
    while (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        perform([] {
            QWidget* modal = QApplication::activeModalWidget();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->hide();
        });
}

QAction* Clerk::menuBarOf(const QString& name)
{
    auto* bar = mainWindow_ ? mainWindow_->menuBar()->findChild<QAction*>(name) : nullptr;
    // A menu can enable or disable its entries as it opens, so it is told that it is about to show
    // before isEnabled() is read. The cast relies on the action's parent being its menu.
    if (bar)
        Q_EMIT static_cast<QMenu*>(bar->parent())->aboutToShow();
    return bar;
}

bool Clerk::canOpen(const QString& name)
{
    const QAction* bar = menuBarOf(name);
    return bar && bar->isEnabled() && mainWindow_->menuBar()->isEnabled() &&
           !QApplication::activeModalWidget();
}

Clerk& Clerk::open(const QString& name, Opening opening)
{
    // A menu function that is disabled fails here, rather than falling through to be opened as a
    // modal window.
    if (QAction* bar = menuBarOf(name)) {
        if (!canOpen(name))
            complain(*this, "the menu does not offer " + name);
        return perform([bar] { bar->trigger(); });
    }
    // name and opening are copied, as open() can return while the window still shows. result_
    // changes only once showModally() has returned; until then it holds the former result.
    return perform([=, this] {
        const auto screen = registry().create(name, opening);
        showModally(*screen, mainWindow_.get());
        result_ = screen->result();
    });
}

QWidget* Clerk::findWindow() const
{
    for (QWidget* window : {QApplication::activeModalWidget(), static_cast<QWidget*>(mainWindow_.get())})
        if (window)
            return window;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    return nullptr;
}

QWidget& Clerk::window() const
{
    if (!findWindow())
        throw Failure("no window shows");
    return *findWindow();
}

Screen* Clerk::findScreen() const
{
    for (QWidget* child : window().findChildren<QWidget*>())
        if (auto* screen = dynamic_cast<Screen*>(child); screen && screen->isVisible())
            return screen;
    return nullptr;
}

Screen& Clerk::screen() const
{
    if (!findScreen())
        complain(*this, "no screen takes input");
    return *findScreen();
}

QString Clerk::showing() const
{
    // "fmenu" counts as nothing showing: with it alone in view the result is empty. A modal window
    // without a screen, such as a message box, gives its title.
    const Screen* screen = findScreen();
    if (screen && screen->name() != "fmenu")
        return screen->name();
    return QApplication::activeModalWidget() ? window().windowTitle() : QString();
}

// Without a window manager nobody hands the focus back when a window closes.
void Clerk::activate()
{
    if (!QApplication::activePopupWidget() && findWindow() && QApplication::activeWindow() != &window())
        perform([this] { window().activateWindow(); });
}

Clerk& Clerk::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    activate();
    // The press can close the window and destroy its handle; the pointer then turns null and no
    // release is sent.
    const QPointer<QWindow> target = window().windowHandle();
    perform(
        [=] { QTest::simulateEvent(target, true, key, modifiers, key == Qt::Key_Space ? " " : "", false); });
    return perform([=] {
        // Buttons act when Space is let go, so it needs its release; other keys are sent as a
        // press alone.
        if (target && key == Qt::Key_Space)
            QTest::simulateEvent(target, false, key, modifiers, " ", false);
    });
}

Clerk& Clerk::alt(char accessKey)
{
    // Qt's key codes for letters are those of the capitals, so 'S' works and 's' does not.
    return key(static_cast<Qt::Key>(accessKey), Qt::AltModifier);
}

Clerk& Clerk::keys(const QString& text)
{
    // A character beyond 16 bits is one step here, not two surrogates. The window is activated
    // before each one, as the last can have opened or closed a window.
    for (const char32_t character : text.toUcs4()) {
        activate();
        if (character == '\n' || character == '\t')
            key(character == '\n' ? Qt::Key_Return : Qt::Key_Tab);
        else if (character < 128)
            perform([=, this] { QTest::keyClick(window().windowHandle(), static_cast<char>(character)); });
        else
            perform([character] {
                QInputMethodEvent commit;
                commit.setCommitString(QString::fromUcs4(&character, 1));
                if (QWidget* target = QApplication::focusWidget())
                    QApplication::sendEvent(target, &commit);
            });
    }
    return *this;
}

// As a user scrolls to what lies out of view, before pointing at it.
QPoint Clerk::scrollTo(QWidget& widget, QPoint at)
{
    // Works outwards, so that a scroll area inside another is brought into view too. The place in
    // the window is worked out last, since scrolling moves the widget.
    for (QWidget* around = widget.parentWidget(); around; around = around->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(around); area && area->widget()->isAncestorOf(&widget))
            perform([&] {
                const QPoint inside = widget.mapTo(area->widget(), at);
                area->ensureVisible(inside.x(), inside.y());
            });
    return widget.mapTo(widget.window(), at);
}

Clerk& Clerk::click(QWidget& widget, Qt::MouseButton button, std::optional<QPoint> at)
{
    if (!widget.isVisible())
        complain(*this, "cannot click what is hidden: " + widget.objectName());
    activate();
    const QPointer<QWindow> target = widget.window()->windowHandle();
    const QPoint place = scrollTo(widget, at.value_or(widget.rect().center()));
    perform([=] { QTest::mousePress(target, button, {}, place); });
    // The press alone can close the window. The release then goes to a corner of whatever window
    // is current, so that the button does not stay down for Qt.
    return perform([=, this] {
        QTest::mouseRelease(target ? target.data() : window().windowHandle(), button, {},
                            target ? place : QPoint(1, 1));
    });
}

Clerk& Clerk::doubleClick(QWidget& widget, std::optional<QPoint> at)
{
    activate();
    const QPoint place = scrollTo(widget, at.value_or(widget.rect().center()));
    return perform(
        [=, &widget] { QTest::mouseDClick(widget.window()->windowHandle(), Qt::LeftButton, {}, place); });
}

QAbstractButton* Clerk::findButton(const QString& name) const
{
    // A button without text goes by its tip. Disabled buttons are found as well, so sees() can be
    // true where canPress() is false.
    for (QAbstractButton* button : window().findChildren<QAbstractButton*>())
        if (button->isVisible() &&
            (button->objectName() == name ||
             plain(button->text().isEmpty() ? button->toolTip() : button->text()) == plain(name)))
            return button;
    return nullptr;
}

bool Clerk::sees(const QString& button) const
{
    return findButton(button);
}

bool Clerk::canPress(const QString& button) const
{
    return sees(button) && findButton(button)->isEnabled();
}

Clerk& Clerk::press(const QString& button, Qt::MouseButton with)
{
    if (!canPress(button))
        complain(*this, "cannot press " + button);
    QAbstractButton& target = *findButton(button);
    // A check box or radio button takes clicks on its mark and label, not on the empty rest of its
    // width. In one 300 wide the centre, at 150, can miss a short label, while 8 from the left
    // hits the mark.
    const bool isBox = qobject_cast<QCheckBox*>(&target) || qobject_cast<QRadioButton*>(&target);
    return click(target, with, isBox ? QPoint(8, target.height() / 2) : target.rect().center());
}

Clerk& Clerk::page(const QString& caption)
{
    for (QTabBar* tabs : window().findChildren<QTabBar*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isVisible() && plain(tabs->tabText(tab)) == plain(caption))
                return click(*tabs, Qt::LeftButton, tabs->tabRect(tab).center());
    complain(*this, "no page " + caption);
}

Clerk& Clerk::chooseFromMenu(const QString& entry)
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* action : menu->actions())
            if (plain(action->text()) == plain(entry) && action->isEnabled())
                return perform([=] { menu->setActiveAction(action); }).key(Qt::Key_Return);
    complain(*this, "no menu offers " + entry);
}

Control& Clerk::field(const QString& name) const
{
    // Several controls can answer to one name. The first match stays unless its editor is hidden
    // and a later one's is visible: of hidden, visible, visible, the second is taken. With no
    // visible one the hidden match is returned, and it is left to the callers to refuse it.
    Control* found = nullptr;
    for (const auto& control : screen().controls())
        if (isCalled(*control, name) &&
            (!found || (!found->editor()->isVisible() && control->editor()->isVisible())))
            found = control.get();
    if (!found)
        complain(*this, "no field " + name);
    return *found;
}

Clerk& Clerk::type(const QString& name, const QString& text)
{
    QWidget& editor = *field(name).editor();
    if (!field(name).isEditable())
        complain(*this, "cannot type into " + name);
    click(editor, Qt::LeftButton, QPoint(6, 10));
    // Keys go to whatever has the focus, so without this check the text could end up in another
    // field.
    if (!editor.hasFocus())
        complain(*this, "the cursor did not reach " + name);
    return key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).keys(text);
}

Clerk& Clerk::choose(const QString& name, const QString& choice)
{
    QWidget& editor = *field(name).editor();
    if (!field(name).isEditable() || !editor.isVisible())
        complain(*this, "cannot choose in " + name);
    for (QRadioButton* option : editor.findChildren<QRadioButton*>())
        if (plain(option->text()) == plain(choice))
            return click(*option, Qt::LeftButton, QPoint(8, option->height() / 2));

    auto* list = qobject_cast<QComboBox*>(&editor);
    for (int index = 0; list && index < list->count(); ++index)
        if (plain(list->itemText(index)) == plain(choice)) {
            // Pressed and let go at once, as a hand does: a list lets go of a release that follows within
            // a double click's time, but takes a later one as the choice of the item beneath, and closes.
            activate();
            const QPoint place = scrollTo(*list, list->rect().center());
            perform([target = QPointer<QWindow>(list->window()->windowHandle()), place] {
                QTest::mouseClick(target, Qt::LeftButton, {}, place);
            });
            if (!QApplication::activePopupWidget())
                complain(*this, name + " does not open");
            // Home goes to item 0, so Down is needed as often as the index says: twice for item 2.
            key(Qt::Key_Home);
            while (index-- > 0)
                key(Qt::Key_Down);
            return key(Qt::Key_Return);
        }
    complain(*this, name + " does not offer " + choice);
}

Clerk& Clerk::tick(const QString& name, bool ticked)
{
    Control& box = field(name);
    // A click turns the box over, so one that already stands as asked is left alone.
    return box.value().logical() == ticked
               ? *this
               : click(*box.editor(), Qt::LeftButton, QPoint(8, look::rowHeight / 2));
}

QString Clerk::shown(const QString& name) const
{
    const Control& control = field(name);
    if (const auto* line = qobject_cast<QLineEdit*>(control.editor()))
        return line->displayText();
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(control.editor()))
        return memo->toPlainText();
    return control.textIn(screen().record());
}

QString Clerk::cursor() const
{
    const QWidget* widget = screen().focusWidget();
    return widget ? widget->objectName() : QString();
}

Grid& Clerk::grid() const
{
    for (Grid* grid : screen().grids())
        if (grid->isVisible())
            return *grid;
    complain(*this, "no grid shows");
}

int Clerk::columnNamed(const QString& name) const
{
    // Hidden columns are passed over but still counted, for the result is an index into the model.
    for (int column = 0; const auto& control : grid().columns()) {
        if (isCalled(*control, name) && !grid().isColumnHidden(column))
            return column;
        ++column;
    }
    complain(*this, "no column " + name);
}

QPoint Clerk::reveal(int row, const QString& column)
{
    Grid& lines = grid();
    if (lines.rows().empty())
        click(*lines.viewport());
    // The row after the last is reached by going down from the last one: with 3 rows, asking for
    // row 3 clicks row 2 and presses Down. The inner clickCell() then asks for a row that exists,
    // so it does not come back here.
    if (row == lines.rows().size())
        clickCell(row - 1, column).key(Qt::Key_Down);
    // Checked after those events, which need not have added a row and can have brought up a window
    // with another grid.
    if (row >= lines.rows().size() || &lines != &grid())
        complain(*this, QString("no row %1").arg(row));
    const QModelIndex cell = lines.model()->index(row, columnNamed(column));
    lines.scrollTo(cell);
    // Read after scrolling, which moves the cell, and in the coordinates of the viewport, which is
    // why the callers click on viewport().
    return lines.visualRect(cell).topLeft() + QPoint(8, 10);
}

Clerk& Clerk::clickCell(int row, const QString& column)
{
    const QPoint place = reveal(row, column);
    return click(*grid().viewport(), Qt::LeftButton, place);
}

Clerk& Clerk::doubleClickCell(int row, const QString& column)
{
    const QPoint place = reveal(row, column);
    return doubleClick(*grid().viewport(), place);
}

Clerk& Clerk::typeCell(int row, const QString& column, const QString& text)
{
    clickCell(row, column);
    // The column's control has the editor for whichever row the cursor is in; without the focus
    // there, the keys would go elsewhere.
    if (!grid().columns()[columnNamed(column)]->editor()->hasFocus())
        complain(*this, "cannot type into " + column);
    return key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Delete).keys(text);
}

Clerk& Clerk::rightClickHeading(const QString& column)
{
    const QHeaderView& header = *grid().horizontalHeader();
    const QPoint at(header.sectionViewportPosition(columnNamed(column)) + 10, 10);
    return click(*header.viewport(), Qt::RightButton, at);
}

QString Clerk::cell(int row, const QString& column) const
{
    return grid().model()->index(row, columnNamed(column)).data().toString();
}

QStringList Clerk::column(const QString& column) const
{
    QStringList cells;
    for (int row = 0; row < grid().model()->rowCount(); ++row)
        cells << cell(row, column);
    return cells;
}

Clerk& Clerk::pick(const QString& code)
{
    const QString first = grid().columns().front()->caption();
    // The whole cell must match: "A1" does not find "A10".
    const int row = column(first).indexOf(code);
    if (row < 0)
        complain(*this, "the list does not hold " + code);
    return doubleClickCell(row, first);
}

QString Clerk::message() const
{
    const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    const auto* scrolling = box ? box->findChild<QPlainTextEdit*>() : nullptr;
    return scrolling ? scrolling->toPlainText() : box ? box->text() : QString();
}

QString Clerk::answer(Answer answer)
{
    static const std::map<Answer, QMessageBox::StandardButton> buttons{
        {Answer::Ok, QMessageBox::Ok},         {Answer::Cancel, QMessageBox::Cancel},
        {Answer::Abort, QMessageBox::Abort},   {Answer::Retry, QMessageBox::Retry},
        {Answer::Ignore, QMessageBox::Ignore}, {Answer::Yes, QMessageBox::Yes},
        {Answer::No, QMessageBox::No}};
    const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->button(buttons.at(answer)))
        complain(*this, "no message box takes that answer");
    // Read before the click, which closes the box.
    const QString text = message();
    click(*box->button(buttons.at(answer)));
    activate();
    return text;
}

std::vector<Report> Clerk::reports(const std::function<void()>& inWindow)
{
    reports_.clear();
    auto& printer = screen().as<PrintWindow>();
    // The run stands for the preview button, which must be there to be pressed.
    if (!canPress("prvbtn"))
        complain(*this, "cannot preview");
    // The run can wait in a window of its own, so perform() may return before the reports are
    // there. They gather in a member, which the late ones still reach.
    perform([this, &printer] {
        printer.command([&] {
            printer.run({.send = [this](const OutputRequest&, Report report) {
                reports_.push_back(std::move(report));
            }});
        });
    });
    // A window belongs to the run only if it names this print screen as its opener; confirming it
    // lets the run go on. Without such a window the steps of inWindow are not taken.
    if (const Screen* asking = findScreen(); asking && asking->opening().opener == &printer) {
        if (inWindow)
            inWindow();
        press("確定");
    }
    return reports_;
}

Clerk& Clerk::chooseFile(const QString& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        complain(*this, "no file dialog shows");
    return perform([=] {
        // "fileNameEdit" is the line in Qt's own file dialog; a native one has no such child.
        // accept() is protected in QFileDialog but public in QDialog, hence the cast, and being
        // virtual it still does the file dialog's work.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

} // namespace semox
