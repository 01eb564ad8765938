// The description of one field of a form or one column of a grid. The same words serve both:
//
//     code("科目代號", "seitemno", "seekseitem").showing("seitname").onLeave(proposeTitle)
//
// Type, width and mask come from the record's field, and editability from the screen's mode.
#pragma once

#include "platform/values/table.h"
#include "runtime/flags.h"

namespace semox {

class Screen;
class Store;

// The record is the screen's own in a form, and the line in a grid.
using Hook = std::function<void(Screen&, Record&)>;
using Compute = std::function<Value(Screen&, const Record&)>;
using Predicate = std::function<bool(Screen&, const Record&)>;
using Action = std::function<void(Screen&)>;

// Where a code must be on file.
struct CodeSource {
    QString table;
    QString key;
};

// One field of the first row that has a code.
struct Lookup {
    QString table;
    QString key;
    QString result;
};

struct Choice {
    Value value;
    QString caption; // a tab separates the columns of a drop-down list
};
using Choices = std::vector<Choice>;

// How an option lies in the flag strings.
struct FlagStorage {
    FlagPosition where;
    std::function<Value(const QString&)> read;
    std::function<QString(const Value&)> write;
};

struct InputTraits {
    enum class Kind {
        AsField,
        Text,
        Number,
        Date,
        Memo,
        Code,
        Password,
        Suggested, // typed
        Tick,
        Options,
        DropDown,
        Spin,
        Shown,
        Picture,
        CellButton,
    };
    enum class Mask { AsField, Amount, Quantity };

    Kind kind = Kind::AsField;
    QString caption;
    QString name;
    QString tip;
    QString hint;

    bool unbound = false;
    std::optional<Lookup> modelField; // only table and result
    int width = 0;
    int shownWidth = 0;
    int lines = 0;
    Mask mask = Mask::AsField;
    std::optional<int> decimals;
    int lowest = 0;
    int highest = 9;
    bool upperCase = false;
    bool readOnly = false;
    bool phrases = false;
    bool holdsPicturePath = false;
    bool stretches = false;
    bool vertical = false;
    bool keepsLabel = false;
    bool storedOnLeave = false; // its leave hook stores it, so closing the window leaves it too

    QString picker;
    std::optional<CodeSource> source;
    bool mainKey = false;
    bool rangeEnd = false;
    QString nameField;
    Predicate acceptsUnknown; // pexitcond
    Predicate check;

    std::function<Choices(Screen&)> choices;
    Compute compute;
    Compute initial;
    Predicate enabled;
    Predicate visible;
    std::function<QString(Screen&)> changingCaption;
    std::vector<Hook> onEnter;
    std::vector<Hook> onChange;
    std::vector<Hook> onLeave;
    Hook onPick;
    Hook onDoubleClick;
    Hook onRightClick;
    Action onHeadingRightClick;
    QString headingTip;
    std::optional<FlagStorage> flag;
};

class Input {
public:
    // Text, number, date, tick or memo, as the field's type has it.
    Input(QString caption, QString name, InputTraits::Kind kind = InputTraits::Kind::AsField);

    const InputTraits& traits() const { return traits_; }
    InputTraits& traits() { return traits_; }

    // On a screen without a record every field holds its own value. Beside a record, say so.
    Input& unbound();
    // The type and width of such a field: those of a stored field, or so many bytes or digits.
    Input& like(QString table, QString field);
    Input& width(int bytes);
    Input& initially(Value value);
    Input& initially(Compute compute);
    Input& today();

    // Looks: room for so many bytes whatever the field holds; the rest of the row; the lines of a memo.
    Input& shownWidth(int bytes);
    Input& stretching();
    Input& lines(int count);
    Input& vertical(); // options one below another
    Input& tip(QString text);
    Input& hint(QString text); // a quiet remark behind the field
    Input& captionFrom(std::function<QString(Screen&)> caption);

    Input& asAmount();   // camopic
    Input& asQuantity(); // cqtypic
    Input& decimals(int count);
    Input& upperCase();
    // A double click appends a stock phrase.
    Input& phrases();
    Input& readOnly();
    // These are asked again at every refresh. A grid asks visibleIf with an empty line.
    Input& enabledIf(Predicate test);
    Input& visibleIf(Predicate test);
    Input& hidden(bool hide = true);
    // Hides the box and leaves its label: an amount that the user may not see.
    Input& concealed(bool conceal);

    // Of a code: the name from the same row of its table, shown behind it.
    Input& showing(QString nameField);
    // A code is looked up in its picker's table, unless another is named.
    Input& checkedIn(QString table, QString key);
    Input& acceptingUnknown(Predicate when = {});
    // Replaces the key check, or gives any other field one. False, or a Refusal, keeps the cursor there.
    Input& check(Predicate accepts);

    // These run in New and Edit only. A leave hook also runs before a button does its work.
    Input& onEnter(Hook hook);
    Input& onChange(Hook hook); // at every keystroke that leaves a valid value, and after a pick
    Input& onPick(Hook hook);   // of a code, after the change hooks
    Input& onLeave(Hook hook);
    Input& todayWhenEmpty();
    // These run in every mode.
    Input& onDoubleClick(Hook hook);
    Input& onRightClick(Hook hook); // in place of the edit menu
    // A command for the whole column of a grid, in New and Edit only.
    Input& onHeadingRightClick(QString tip, Action action);

private:
    InputTraits traits_;
};

Input text(QString caption, QString name);
Input number(QString caption, QString name);
Input amount(QString caption, QString name);
Input date(QString caption, QString name); // with a calendar on F2
Input memo(QString caption, QString name);
Input password(QString caption, QString name); // always unbound, and unseen by site programs
Input tick(QString caption, QString name);     // a logical field, or 1 and 0
Input spin(QString caption, QString name, int lowest, int highest);

// F2 or a double click opens the picker; leaving refuses a code that is not on file.
Input code(QString caption, QString name, QString picker);
// Editable in New only, where it refuses a code that is on file.
Input mainKey(QString caption, QString name, QString picker);

// The first choice is 1. Any value that is no choice shows nothing chosen.
Input options(QString caption, QString name, const QStringList& captions);
Input dropDown(QString caption, QString name, Choices choices);
Input dropDown(QString caption, QString name, std::function<Choices(Screen&)> choices);
// A drop-down list that also takes typed text.
Input suggested(QString caption, QString name, const QStringList& texts);
Input suggested(QString caption, QString name, std::function<Choices(Screen&)> choices);

// Never editable, and computed afresh at every refresh; in a grid, for the visible lines only.
Input shown(QString caption, Compute compute);
Input lookedUp(QString caption, QString codeField, Lookup lookup);
// The path of a picture file, which F2 or a double click chooses. One that does not fit is refused, never
// cut.
Input picturePath(QString caption, QString name);
// The picture file that a field names; an empty frame when there is none.
Input picture(QString pathField);
// A grid column of buttons, which work in every mode.
Input cellButton(QString heading, QString face, Hook press);

// 1, 2, 3, ... with these captions.
Choices numbered(const QStringList& captions);
// The codes of a table in their order, each shown with its name.
std::function<Choices(Screen&)> codesWithNames(const Lookup& names);
// The same from any rows of a code and a name.
std::function<Choices(Screen&)> codesWithNames(std::function<Table(Store&)> rows);

// Two boxes, "從" one value "至" another: pchoice_x and pchoice_w. Screen::period and Screen::codeRange
// read them by the range's name. A right click on a label or the end box copies the beginning.
struct Range {
    Input from;
    Input to;

    // Opens with the lowest and the highest value of that field.
    Range& spanning(const QString& table, const QString& field);
    Range& initially(const Value& first, const Value& last);
    Range& today();
    // Gives both boxes the same further traits.
    Range& both(const std::function<void(Input&)>& change);

    static QString beginning(const QString& name) { return name + ".xbeginno"; }
    static QString end(const QString& name) { return name + ".xendno"; }
};

Range dateRange(QString caption, const QString& name, QString toCaption = "至");
Range numberRange(QString caption, const QString& name, QString toCaption = "至");
// Opens with the lowest and the highest code on file.
Range codeRange(QString caption, const QString& name, const QString& picker, QString toCaption = "至");

} // namespace semox
