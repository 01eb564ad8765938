// The family of screens that keep one record at a time, with its lists of lines: the command bar cmdmenu
// and the navigator fpointer over a Document.
#pragma once

#include "classlib/screen.h"
#include "platform/store/document.h"
#include "platform/store/navigator.h"
#include "runtime/numbering.h"

namespace semox {

class EntryWindow;

struct EntryScreen {
    using Step = std::function<void(EntryWindow&)>;

    // Coded messages, for the screens that have their own.
    struct Texts {
        QString saveFailed; // default: the bar's, with the result code
        QString deleteFailed = "S存檔不成功!請重存!";
        QString deleteQuestion; // default: the plain "是否確定刪除?"
        QString goOn = "Y存檔完畢!是否繼續";
        QString saved; // said where goOn is not asked
    };
    enum class GoOn { AsTheFlagSays, AfterNew, Always, Never };

    QString caption;
    bool modal = false;
    // Without lists this is a single-table screen, whose save refuses to overwrite another's change.
    DocumentShape document;
    bool storedOrder = false; // the navigator follows the stored order instead of the key
    // With serial numbers, New previews the number and Save takes it.
    std::optional<Counter> counter;
    bool proposesTypedNumber = false; // New previews it also where numbers are typed
    bool allowsBlankKey = false;
    // Codes that a save may not leave blank, refused as a blank typed number is: before anything is asked
    // or a number is taken. One with a condition is required only while the flags meet it.
    struct Required {
        QString field;
        std::function<bool(const Flags&)> when = {};
    };
    std::vector<Required> required;
    Item body;
    QString firstField; // where New puts the cursor, if not in the first field that takes it

    // The windows behind three buttons; a button without a window or a step of its own is hidden. The
    // query and the browse list return a key; the print screen is opened with the present one.
    QString query;
    QString browse;
    QString print;
    // A query that ends without a key shows the first record, instead of staying.
    bool blankQueryShowsFirst = false;

    Step onOpen;
    Step onShow; // a stored record, or none, has come on screen
    Step onNew;
    Step onEdit;
    // Asks and warns before the number is taken. False, or a Refusal, keeps the entry.
    std::function<bool(EntryWindow&)> beforeSave;
    // These replace Document::save and Document::remove, and get a copy that already has its number. A
    // Refusal keeps the entry, or the record on screen; so does a StoreFailure of the save, after the failure
    // message, so that the clerk can save again.
    std::function<void(EntryWindow&, Document&)> write;
    std::function<void(EntryWindow&, Document&)> erase;
    // What the clerk is told once the document is deleted, about what its delete left; empty says nothing.
    std::function<QString(const Document& deleted)> afterErase;
    // These replace the whole work of their button.
    Step onQuery;
    Step onBrowse;
    Step onPrint;
    Step onDelete;

    Texts texts;
    GoOn goOn = GoOn::AsTheFlagSays;

    std::unique_ptr<Screen> create(Opening opening) const;
};

class EntryWindow : public Screen {
public:
    EntryWindow(EntryScreen description, Opening opening);

    Document& document() { return document_; }
    Record& record() override { return document_.header(); }
    using Screen::table;
    Table& table(const QString& name) override;
    // False while the file is empty, and in New.
    bool showsStored() const { return !document_.isNew(); }
    bool takesMainKey() const override;

    // Shows the record with that key, or the first when there is none.
    void showKey(const Value& key);
    // Reads the record on screen again.
    void reload();

    void startNew();
    void startEdit();
    void save();
    void abort();
    void erase();

protected:
    bool hasRecord() const override { return true; }
    void opened() override;

private:
    enum class Place { First, Last, Between }; // which arrows are off

    void addCommandBar();
    Navigator navigator() const;
    void display(const std::optional<Record>& header, Place place = Place::Between);
    void jump(Place end);
    void stepBack();
    void stepOn();
    void query();
    void browse();
    bool isSerial() const;
    bool requireStored();
    bool refuseBlanks();
    void keepAfterFailure(const QString& coded, const StoreFailure& failure);
    void reportDeleteFailure(const QString& coded, const StoreFailure& failure);
    bool showAfterWrite(const QString& done, const std::function<void()>& show);
    void showRemaining();
    void afterSave(bool wasNew);

    EntryScreen description_;
    Document document_;
    std::optional<QString> takenNumber_; // by a save of this new document that failed
    Place place_ = Place::Between;
};

} // namespace semox
