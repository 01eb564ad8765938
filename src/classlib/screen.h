// stdforms: the base of every window. It has the mode and the rights, owns the fields, grids and buttons,
// and leads the cursor from field to field.
#pragma once

#include "classlib/grid.h"
#include "classlib/widgets/button.h"
#include "runtime/session.h"
#include "runtime/ui/messages.h"

#include <QPointer>

class QBoxLayout;
class QGridLayout;
class QTabWidget;

namespace semox {

class Customisation;

// pcondflag. Fields take input in New and Edit, a main key in New only.
enum class Mode { New = 1, Browse = 2, Edit = 3, Delete = 4 };

// What a window is opened with.
struct Opening {
    Value start;               // a picker's typed value, a print screen's document number, ...
    Values values;             // anything further, by name
    std::optional<Table> rows; // for a list of rows that the opener has selected
    // The registry and Screen::open fill these in.
    QString name;
    Rights rights;
    Screen* opener = nullptr;
};

// What the description of every window begins with.
struct Window {
    QString caption;
    // The form set's name, which names its site programs; the registered name when empty.
    QString formSet;
    // Opened from the menu, it lets nothing else be chosen meanwhile.
    bool modal = false;
    // A site's customisation script runs when it opens.
    bool customisable = true;
};

class Screen : public QWidget {
public:
    Screen(Window window, Opening opening, Mode mode = Mode::Edit);
    ~Screen() override;

    const QString& name() const { return opening_.name; }
    const QString& formSet() const { return window_.formSet; }
    const Opening& opening() const { return opening_; }
    const Rights& rights() const { return opening_.rights; } // puserright
    bool isExclusive() const { return window_.modal; }
    Store& store() const { return session().store(); }
    const Flags& flags() const { return session().flags(); }
    template <typename Family>
    Family& as()
    {
        return dynamic_cast<Family&>(*this);
    }

    Mode mode() const { return mode_; }
    bool isEditing() const { return mode_ == Mode::New || mode_ == Mode::Edit; }
    // What is typed here is meant to be stored, and would be lost with the window.
    bool holdsEntry() const { return keepsEntries_ && isEditing(); }
    // A screen that opens in Browse does so unasked.
    void keepEntries() { keepsEntries_ = true; }
    virtual bool takesMainKey() const { return mode_ == Mode::New; }

    // The record that the form stands on; without one, the values of its own fields.
    virtual Record& record() { return own_; }
    Record& ownValues() { return own_; }
    // A field of either, or a value that the screen keeps unseen.
    const Value& value(Name name);
    void set(Name name, const Value& value);
    void keep(Field field);
    Period period(const QString& range);
    CodeRange codeRange(const QString& range);
    // The rows of a grid; without a name, of the first.
    virtual Table& table(const QString& name);
    Table& table() { return grid().rows(); }

    // These throw Failure for an unknown name.
    Control& control(const QString& name) const;
    Grid& grid(const QString& name = {}) const;
    Button& button(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    const std::vector<Grid*>& grids() const { return grids_; }
    const std::vector<Button*>& buttons() const { return buttons_; }

    // Shows the values as they now are. Every command and hook is followed by one.
    void refresh();
    void whenRefreshed(std::function<void()> update) { updates_.push_back(std::move(update)); }
    bool isRefreshing() const { return refreshing_; }

    // One command of the user: commits the field being typed, does the work, turns a failure into a
    // message and refreshes. False when the field or the work refused.
    bool command(const std::function<void()>& work);
    // Puts the cursor into a field, on whatever page it is. False when the field it is in refuses.
    bool focus(Control& control);
    bool focus(const QString& name) { return focus(control(name)); }
    // Behind the field's text, so that typing adds to it.
    void focusAtEnd(const QString& name);

    // Opens another window by name and waits; nothing when that is cancelled. It has every right, but
    // its adjust button follows this screen's.
    std::optional<Value> open(const QString& name, Opening opening = {});
    // The same, for a caller that reads more than the result from the closed window.
    std::unique_ptr<Screen> visit(const QString& name, Opening opening = {});
    // Closes the window with a result (pkeyvalue), or without.
    void finish(std::optional<Value> result = std::nullopt);
    const std::optional<Value>& result() const { return result_; }
    bool isFinished() const { return finished_; }

    // What a site program may set besides the controls.
    struct SiteProperties {
        QString pscrprg;                   // the adjustment name, when not "Scr_" and the form set's
        QString ptopic;                    // of the help button
        std::array<QString, 5> pshortcuts; // "caption@command", for the right-click menu
        bool pdelask = true;
        std::optional<QPoint> place; // of a modal window, in character cells of the main one
    };
    SiteProperties& site() { return site_; }
    // Puts something under the body: in that cell of a grid, or else in a row of its own.
    void addForSite(const Item& item, std::optional<QPoint> cell);
    QString adjustmentName() const;
    void openAdjustment();

    // For the host: runs the site's script and shows the first values; then, once shown, places the cursor.
    void start();
    virtual void placeCursor();
    void whenFinished(std::function<void()> close) { close_ = std::move(close); }
    // It has use for all the room that it can get.
    bool grows() const { return grows_; }

    // For layouts, controls and grids.
    Control& addControl(InputTraits traits);
    Grid& addGrid(const Lines& lines);
    Button& addButton(ButtonFace face, std::function<void()> press);
    void guardPages(QTabWidget& pages);
    void noteChange(Control& control);
    void settleOn(Control* control, QWidget* widget);
    bool moveCursor(bool forward, QWidget* from, bool overButtons = false);
    // A code that a picker has put into a field is on file. The field's next check takes it on trust, but
    // only while the field still holds it: a code typed over it is looked up like any other.
    void setPickerMark(const Control& control, const Value& code) { pickerMark_ = {{&control, code}}; }
    bool takePickerMark(const Control& control, const Value& code);
    void clearPickerMark() { pickerMark_.reset(); }
    void showEditMenu(QWidget* field, bool withSiteEntries = false);

protected:
    // A family's constructor builds the window from top to bottom with these.
    void addBody(const Item& body);
    void addBar(QWidget* bar);
    void fillWindow() { grows_ = true; }
    // The confirm and the close button of a dialog; without a confirm action, the close button alone.
    void addFooter(std::function<void()> confirm, const Item& beside = {});

    // Forgets what is being typed.
    void setMode(Mode mode);
    virtual bool hasRecord() const { return false; }
    // After the fields have their first values, and before the site's script.
    virtual void opened() {}

    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A value that a field cannot hold is told by the field's caption: that of this screen's field or
    // column, else the catalogue's.
    void namingFields(const std::function<void()>& work) const;
    bool commit();
    void abandon();
    void followFocus();
    void turnPage(QTabWidget& pages, bool forward);
    void arriveAt(QWidget* widget, Qt::FocusReason reason);
    Control* controlOf(const QWidget* widget) const;

    Window window_;
    Opening opening_;
    Mode mode_;
    QBoxLayout* layout_;
    QBoxLayout* bodyColumn_ = nullptr; // the body and the site's items under it
    QGridLayout* siteItems_ = nullptr;
    Record own_;
    std::map<QString, Table> tables_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Grid*> grids_;
    std::vector<Button*> buttons_;
    std::vector<std::function<void()>> updates_;
    SiteProperties site_;
    std::unique_ptr<Customisation> customisation_;
    std::function<void()> close_;
    std::optional<Value> result_;

    QPointer<QWidget> cursor_;     // where the cursor was last seen
    Control* unchecked_ = nullptr; // the field that has yet to be checked and left
    int working_ = 0;              // a hook or command runs, perhaps behind a message box
    std::optional<std::pair<const Control*, Value>> pickerMark_; // pfuture2: the field and what was picked
    bool refreshing_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool grows_ = false;
    bool keepsEntries_ = mode_ == Mode::Browse;
};

// Shows a started screen in a window of its own, which has no close box, and waits until it finishes.
void showModally(Screen& screen, QWidget* parent);

} // namespace semox
