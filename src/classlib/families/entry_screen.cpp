/*
 * Runs a window in which documents, a header record with its lists, are paged through, entered,
 * changed and deleted. document_ holds what is on screen; the navigator finds a neighbouring
 * header, and display builds the next document from it. startNew and startEdit leave Browse mode,
 * save and abort return to it, and the buttons follow the mode and place_ whenever the screen is
 * refreshed. Saving and deleting work on a copy of document_, so a store failure leaves the shown
 * one untouched until the handler decides what becomes of it. takenNumber_ keeps a serial number
 * across repeated attempts to save the same new document.
 */
#include "classlib/families/entry_screen.h"

#include "classlib/widgets/bar.h"

namespace semox {

using look::Icon;

std::unique_ptr<Screen> EntryScreen::create(Opening opening) const
{
    return std::make_unique<EntryWindow>(*this, std::move(opening));
}

// The base copies the caption before the description is moved into description_. document_ is then
// built from description_, so description_ has to be declared before it in the class.
EntryWindow::EntryWindow(EntryScreen description, Opening opening)
    : Screen({.caption = description.caption, .modal = description.modal}, std::move(opening), Mode::Browse),
      description_(std::move(description)), document_(session().catalogue(), description_.document)
{
    addCommandBar();
    addBody(description_.body);
    fillWindow();
}

void EntryWindow::addCommandBar()
{
    const EntryScreen& own = description_;
    // Picks the description's own step if it has one, otherwise the usual action. The step is
    // copied into the closure.
    const auto either = [this](const EntryScreen::Step& replacement, std::function<void()> usual) {
        return replacement ? [this, replacement] { replacement(*this); } : usual;
    };
    auto* bar = new Bar(*this, Bar::Edge::Top);
    addBar(bar);
    Button& add = bar->add({"newbtn", "新增", 'A', Icon::New, "新增"}, Right::New, [this] { startNew(); });
    Button& find = bar->add({"seabtn", "查詢", 'R', Icon::Query, "查詢"}, Right::Query,
                            either(own.onQuery, [this] { query(); }));
    Button& edit =
        bar->add({"editbtn", "修改", 'E', Icon::Edit, "修改"}, Right::Edit, [this] { startEdit(); });
    Button& remove = bar->add({"delbtn", "刪除", 'D', Icon::Delete, "刪除"}, Right::Delete,
                              either(own.onDelete, [this] { erase(); }));
    bar->addSeparator();
    Button& keep = bar->add({"savebtn", "存檔", 'S', Icon::Save, "存檔"}, {}, [this] { save(); });
    Button& undo = bar->add({.name = "abortbtn",
                             .caption = "還原",
                             .accessKey = 'U',
                             .icon = Icon::Undo,
                             .tip = "放棄",
                             .abandons = true},
                            {}, [this] { abort(); });
    bar->addSeparator();
    Button& top =
        bar->add({"topbtn", "首筆", 'I', Icon::First, "最前一筆"}, {}, [this] { jump(Place::First); });
    Button& back = bar->add({"backbtn", "上筆", 'J', Icon::Previous, "上筆"}, {}, [this] { stepBack(); });
    Button& next = bar->add({"nextbtn", "下筆", 'K', Icon::Next, "下筆"}, {}, [this] { stepOn(); });
    Button& end =
        bar->add({"endbtn", "尾筆", 'L', Icon::Last, "最後一筆"}, {}, [this] { jump(Place::Last); });
    Button& list = bar->add({"browbtn", "瀏灠", 'M', Icon::Browse, "瀏灠"}, {},
                            either(own.onBrowse, [this] { browse(); }));
    bar->addSeparator();
    Button& print =
        bar->add({"prnbtn", "列印", 'P', Icon::Print, "列印"}, Right::Print,
                 either(own.onPrint, [this] { open(description_.print, {.start = document_.key()}); }));
    Button& adjust =
        bar->addAdjust({.name = "showbtn", .caption = "調整", .accessKey = 'O', .tip = "劃面及報表調整功能"});
    Button& leave = bar->add({"closebtn", "離開", 'C', Icon::Close, "離開"}, {}, [this] { finish(); });
    bar->addTools();

    // A button is withheld when the description names no window for it and gives no step of its
    // own.
    find.withhold(own.query.isEmpty() && !own.onQuery);
    print.withhold(own.print.isEmpty() && !own.onPrint);
    list.withhold((own.browse.isEmpty() && !own.onBrowse) || flags().hidesBrowseButton());
    // This runs long after the function has returned. The captured names are references, so they
    // lead to the buttons themselves; a plain local variable must not be used in here.
    whenRefreshed([&, this] {
        for (Button* button : {&add, &find, &edit, &remove, &list, &print, &adjust, &leave})
            button->setOn(!isEditing());
        for (Button* button : {&keep, &undo})
            button->setOn(isEditing());
        // place_ says First or Last only after a jump to that end or a step that found nothing
        // further. Stepping onto the first record by itself passes no place.
        for (Button* button : {&top, &back})
            button->setOn(!isEditing() && place_ != Place::First);
        for (Button* button : {&next, &end})
            button->setOn(!isEditing() && place_ != Place::Last);
    });
}

Table& EntryWindow::table(const QString& name)
{
    // The document's own lists live in document_ and are replaced along with it; other names go to
    // the base class.
    return description_.document.lists.contains(name) ? document_.list(name) : Screen::table(name);
}

bool EntryWindow::isSerial() const
{
    // The test of counter guards the dereference after it. The qualified name is needed because
    // this member hides the free function.
    return description_.counter && semox::isSerial(flags(), *description_.counter);
}

bool EntryWindow::takesMainKey() const
{
    return mode() == Mode::New && !isSerial();
}

void EntryWindow::opened()
{
    if (description_.onOpen)
        description_.onOpen(*this);
    display(navigator().first());
}

Navigator EntryWindow::navigator() const
{
    const DocumentShape& shape = description_.document;
    // With storedOrder the navigator gets an empty key name instead of the shape's key.
    return {store(), shape.master, description_.storedOrder ? QString() : shape.key};
}

// Every change of the shown document outside startNew and abort's first step ends here. Without a
// header it builds an empty document from the catalogue and so reads no header or lists from the
// store. onShow runs once document_ is in place, and refresh comes last so that the fields show
// what the hook has changed.
void EntryWindow::display(const std::optional<Record>& header, Place place)
{
    const DocumentShape& shape = description_.document;
    document_ = header ? Document(store(), shape, *header) : Document(session().catalogue(), shape);
    takenNumber_.reset();
    place_ = place;
    for (Grid* grid : grids())
        grid->rewind();
    if (description_.onShow)
        description_.onShow(*this);
    refresh();
}

void EntryWindow::showKey(const Value& key)
{
    // A key that finds nothing leads to the first record, which query uses for a blank key.
    const auto header = store().find(description_.document.master, description_.document.key, key);
    display(header ? header : navigator().first());
}

void EntryWindow::reload()
{
    const DocumentShape& shape = description_.document;
    // The record is looked up by its id, then by its key if that id is not found, and if both fail
    // the last record is shown.
    auto header = store().from(shape.master).withId(record().id()).first();
    if (!header)
        header = store().find(shape.master, shape.key, record()[shape.key]);
    display(header ? header : navigator().last());
}

void EntryWindow::jump(Place end)
{
    if (const auto header = end == Place::First ? navigator().first() : navigator().last())
        display(header, end);
    else
        msgbox("S檔內無任何資料");
}

void EntryWindow::stepBack()
{
    // Steps from the header held in document_. If nothing stored is shown, or nothing lies before
    // it, the first record is displayed with its place, which turns the backward buttons off.
    if (const auto header = showsStored() ? navigator().before(document_.fetchedHeader()) : std::nullopt)
        return display(header);
    const auto first = navigator().first();
    if (!first)
        return exclamationBox("檔內無任何資料");
    display(first, Place::First);
    QApplication::beep();
    exclamationBox("已最上一筆");
}

void EntryWindow::stepOn()
{
    // Unlike stepBack, this goes to the first record without a warning when nothing stored is
    // shown.
    if (const auto header =
            showsStored() ? navigator().after(document_.fetchedHeader()) : navigator().first())
        return display(header);
    QApplication::beep();
    const auto last = navigator().last();
    if (!last)
        return exclamationBox("無任何資料");
    display(last, Place::Last);
    exclamationBox("已最後一筆");
}

void EntryWindow::query()
{
    const auto key = open(description_.query);
    // No key means that the query was cancelled, and the screen stays as it is. A blank key counts
    // only if the description wants the first record shown for it.
    if (key && (!key->isEmpty() || description_.blankQueryShowsFirst))
        showKey(*key);
}

void EntryWindow::browse()
{
    if (const auto key = open(description_.browse); key && !key->isEmpty())
        showKey(*key);
}

bool EntryWindow::requireStored()
{
    if (!showsStored())
        msgbox("S檔內無任何資料");
    return showsStored();
}

void EntryWindow::startNew()
{
    // A description that sets proposesTypedNumber must have a counter too, since it is
    // dereferenced here. The number is only a preview; save takes the real one, which may differ.
    const bool previews = isSerial() || description_.proposesTypedNumber;
    const QString number = previews ? previewNumber(store(), flags(), *description_.counter) : QString();
    document_ = Document(session().catalogue(), description_.document);
    takenNumber_.reset();
    record().set(description_.document.key, number);
    for (Grid* grid : grids())
        grid->rewind();
    // The mode is set before onNew, so the hook runs in New mode and can fill in the new record.
    // The refresh then shows its values, and the cursor is placed last.
    setMode(Mode::New);
    if (description_.onNew)
        description_.onNew(*this);
    refresh();
    if (description_.firstField.isEmpty())
        placeCursor();
    else
        focus(description_.firstField);
}

void EntryWindow::startEdit()
{
    if (!requireStored())
        return;
    setMode(Mode::Edit);
    if (description_.onEdit)
        description_.onEdit(*this);
    refresh();
    placeCursor();
}

void EntryWindow::abort()
{
    // Noted before the mode changes, because the choice below depends on it.
    const bool wasNew = mode() == Mode::New;
    // What is on screen must be given up even when the file cannot be read just now.
    if (wasNew)
        document_ = Document(session().catalogue(), description_.document);
    else
        document_.revert();
    // Browse mode is set before anything is read, so a store failure in the next line leaves the
    // window out of editing with the typed text already dropped.
    setMode(Mode::Browse);
    wasNew ? display(navigator().last()) : reload();
    placeCursor();
}

void EntryWindow::save()
{
    const EntryScreen& own = description_;
    const bool wasNew = mode() == Mode::New;
    if (!refuseBlanks())
        return;
    if (own.beforeSave && !own.beforeSave(*this))
        return;

    // The write gets a copy, so a failed attempt leaves document_ as the clerk typed it.
    Document saved = document_;
    try {
        if (wasNew && isSerial()) {
            // The number is taken once per new document. If 0042 is taken and the write then
            // fails, the next attempt uses 0042 again instead of using up another number. Taking
            // it inside the try means that a store failure here is reported as a failed save.
            if (!takenNumber_)
                takenNumber_ = takeNumber(store(), flags(), *own.counter);
            saved.header().set(own.document.key, *takenNumber_);
        }
        // A step of the description's own replaces the whole write. Otherwise a document without
        // lists is saved with conflicts refused, and one with lists lets the last writer win.
        if (own.write)
            own.write(*this, saved);
        else
            saved.save(store(), own.document.lists.isEmpty() ? Conflicts::Refuse : Conflicts::LastWins);
    } catch (const StoreFailure& failure) {
        // A failure that is no SaveFailure carries no result code, so the fixed one is shown in
        // its place.
        const auto* detailed = dynamic_cast<const SaveFailure*>(&failure);
        const QString code = detailed ? detailed->resultCode() : "01111111111";
        return keepAfterFailure(own.texts.saveFailed.isEmpty() ? "S存檔不成功!請檢查及重新輸入!(" + code + ")"
                                                               : own.texts.saveFailed,
                                failure);
    }
    // Reached only after a successful write. document_ must hold the saved record before reload,
    // which looks it up by its id and key.
    document_ = std::move(saved);
    setMode(Mode::Browse);
    if (showAfterWrite("存檔完畢", [this] { reload(); }))
        afterSave(wasNew);
}

// False, with the cursor put there, when a field that the save needs is blank.
bool EntryWindow::refuseBlanks()
{
    const EntryScreen& own = description_;
    std::vector<QString> needed;
    // The key is required only where the clerk types it: in a new document without a serial
    // number, unless blank keys are allowed.
    if (mode() == Mode::New && !isSerial() && !own.allowsBlankKey)
        needed.push_back(own.document.key);
    for (const EntryScreen::Required& required : own.required)
        if (!required.when || required.when(flags()))
            needed.push_back(required.field);
    for (const QString& field : needed) {
        // Text of nothing but spaces counts as blank. The first blank field in the list ends the
        // check.
        if (!record().text(field).trimmed().isEmpty())
            continue;
        Control& blank = control(field);
        // Works on a copy of the caption without spaces and colons, so "客戶 編號:" appears in the
        // message as "客戶編號".
        msgbox("W" + QString(blank.caption()).remove(' ').remove(':') + "不可空白,請輸入");
        focus(blank);
        return false;
    }
    return true;
}

// The clerk is asked to save again, so what was typed stays, in its mode, with the number it has taken.
void EntryWindow::keepAfterFailure(const QString& coded, const StoreFailure& failure)
{
    // Replaces the previewed number, so the screen shows the one that the next attempt will save
    // under.
    if (takenNumber_)
        record().set(description_.document.key, *takenNumber_);
    refresh();
    logFailure(failure);
    msgbox(coded + "\n" + failure.message());
}

// A clerk who saw only the failure to read would enter the record a second time.
bool EntryWindow::showAfterWrite(const QString& done, const std::function<void()>& show)
{
    try {
        show();
        return true;
    } catch (const StoreFailure& failure) {
        // The write has already succeeded, so the screen is emptied instead of keeping a document
        // that could not be read again. False tells the caller to skip its follow-up questions and
        // messages.
        display(std::nullopt);
        msgbox("W" + done + ",但目前無法重新讀取資料\n" + failure.message());
        return false;
    }
}

void EntryWindow::afterSave(bool wasNew)
{
    using GoOn = EntryScreen::GoOn;
    const GoOn rule = description_.goOn;
    // With AfterNew, a saved change gets only the plain message, while a new document gets the
    // question. A yes goes on in the same way as before: another new document, or editing again.
    const bool asks = rule == GoOn::Always || (rule == GoOn::AfterNew && wasNew) ||
                      (rule == GoOn::AsTheFlagSays && flags().asksToGoOnAfterSave());
    placeCursor();
    if (!asks)
        msgbox(description_.texts.saved);
    else if (ask(description_.texts.goOn))
        wasNew ? startNew() : startEdit();
}

void EntryWindow::reportDeleteFailure(const QString& coded, const StoreFailure& failure)
{
    logFailure(failure);
    msgbox(coded + "\n" + failure.message());
    // The document is emptied and Browse mode set before the last record is read, so a second
    // store failure does not leave the doomed one on screen.
    document_ = Document(session().catalogue(), description_.document);
    setMode(Mode::Browse);
    display(navigator().last());
    placeCursor();
}

void EntryWindow::erase()
{
    if (!requireStored())
        return;
    setMode(Mode::Delete);
    const QString& question = description_.texts.deleteQuestion;
    if (site().pdelask && !(question.isEmpty() ? askDefaultNo("是否確定刪除?") : ask(question)))
        return;

    // The deletion works on a copy. document_ still holds the header afterwards, which
    // showRemaining needs to find the next record, and afterErase is given the copy.
    Document doomed = document_;
    try {
        if (description_.erase)
            description_.erase(*this, doomed);
        else
            doomed.remove(store());
    } catch (const StoreFailure& failure) {
        return reportDeleteFailure(description_.texts.deleteFailed, failure);
    } catch (const Refusal&) {
        setMode(Mode::Browse); // the record stays, and so may be deleted again
        throw;
    }
    // afterErase runs only when the remaining records could be shown, and an empty text from it
    // brings up no message.
    if (showAfterWrite("刪除完畢", [this] { showRemaining(); }) && description_.afterErase)
        if (const QString told = description_.afterErase(doomed); !told.isEmpty())
            msgbox(told);
}

void EntryWindow::showRemaining()
{
    if (store().from(description_.document.master).withId(record().id()).exists())
        reload(); // the screen's own step deleted less than the whole document
    else if (const auto next = navigator().after(document_.fetchedHeader()))
        display(next);
    else
        display(navigator().last(), Place::Last);
}

} // namespace semox
