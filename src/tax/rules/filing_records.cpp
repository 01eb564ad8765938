/*
 * Describes each kind of record as a table of slots by byte position and fills them from a row or
 * from the values common to the file. RecordWriter::write picks the layouts for a kind and length,
 * textOf renders each slot by its form, and the text is brought to the slot's width before the
 * line is encoded. Nothing is placed by its position at run time: a field lands where it should
 * because the slots before it have their full width. That is why the tables are checked at compile
 * time for gaps and overlaps.
 */
#include "tax/rules/filing_records.h"

#include <span>

namespace semox::tax {

namespace {

// Tells textOf how to render a slot. Ending serves values longer than their field: the year 0115
// becomes 115 in three positions and 15 in two.
enum Form {
    Blanks,
    Zeros,
    Fixed,     // the content itself; every other form writes the value that the content names
    Stored,    // on the left, filled with blanks
    FullWidth, // the same, in double-byte characters only
    Ending,    // as many of its last characters as there is room for
    Digits,
    YesNo,
    OneOrBlank,
};

// Both ends are inclusive and count Big5 bytes, so positions 21 to 40 are 20 wide and hold ten
// double-byte characters.
struct Slot {
    int first; // byte positions, from 1
    int last;
    Form form;
    const char* content = "";
    const char* caption = ""; // of a number, for the refusal

    int width() const { return last - first + 1; }
};

using Layout = std::span<const Slot>;

// clang-format off
constexpr Slot unit200[] = {
    {  1,   3, Stored,     "taxOffice"},
    {  4,  11, Blanks},
    { 12,  19, Stored,     "idno"},
    { 20,  20, Fixed,      "1"},
    { 21,  40, FullWidth,  "twkname"},
    { 41,  56, Blanks},
    { 57, 108, FullWidth,  "twkadd"},
    {109, 128, Stored,     "agent"},
    {129, 138, FullWidth,  "contact"},
    {139, 148, Blanks},
    {149, 163, Stored,     "tel"},
    {164, 193, Stored,     "email"},
    {194, 197, Blanks},              // filing count, and the reason for filing again
    {198, 198, YesNo,      "mark1"}, // listed shares
    {199, 199, OneOrBlank, "mark2"}, // financial institution
    {200, 200, YesNo,      "mark3"}, // agent firm
};

// A unit takes two lines in this length, numbered 001 and 002 at their ends; the second carries
// the agent. Here mark2 is written as Y or N, while the 200-byte record has 1 or a blank.
constexpr Slot firstUnit160[] = {
    {  1,   3, Stored,    "taxOffice"},
    {  4,   7, Stored,    "mediaCode"},
    {  8,  14, Blanks},
    { 15,  15, Fixed,     "1"},
    { 16,  23, Stored,    "idno"},
    { 24,  43, FullWidth, "twkname"},
    { 44,  95, FullWidth, "twkadd"},
    { 96, 105, FullWidth, "contact"},
    {106, 120, Stored,    "tel"},
    {121, 150, Stored,    "email"},
    {151, 151, YesNo,     "mark1"},
    {152, 152, YesNo,     "mark2"},
    {153, 153, YesNo,     "mark3"},
    {154, 154, Fixed,     "1"},
    {155, 157, Blanks},
    {158, 160, Fixed,     "001"},
};

constexpr Slot secondUnit160[] = {
    {  1,   3, Stored, "taxOffice"},
    {  4,   7, Stored, "mediaCode"},
    {  8,  14, Blanks},
    { 15,  15, Fixed,  "1"},
    { 16,  23, Stored, "idno"},
    { 24,  43, Stored, "agent"},
    { 44, 157, Blanks},
    {158, 160, Fixed,  "002"},
};

// The idno of the office comes last here and has ten positions, against eight near the front of
// the 160-byte record.
constexpr Slot accountant200[] = {
    {  1,   3, Stored,    "taxOffice"},
    {  4,  11, Blanks},
    { 12,  19, Stored,    "businessNumber"},
    { 20,  20, Fixed,     "2"},
    { 21,  40, FullWidth, "twkname"},
    { 41,  56, Blanks},
    { 57, 108, FullWidth, "twkadd"},
    {109, 118, FullWidth, "contact"},
    {119, 128, Blanks},
    {129, 143, Stored,    "tel"},
    {144, 173, Stored,    "email"},
    {174, 190, Blanks},
    {191, 200, Stored,    "idno"},
};

constexpr Slot accountant160[] = {
    {  1,   3, Stored,    "taxOffice"},
    {  4,   7, Stored,    "mediaCode"},
    {  8,  14, Blanks},
    { 15,  15, Fixed,     "2"},
    { 16,  23, Stored,    "idno"},
    { 24,  43, FullWidth, "twkname"},
    { 44,  95, FullWidth, "twkadd"},
    { 96, 105, FullWidth, "contact"},
    {106, 120, Stored,    "tel"},
    {121, 150, Stored,    "email"},
    {151, 160, Blanks},
};

constexpr Slot detail200[] = {
    {  1,   3, Stored,    "taxOffice"},
    {  4,  11, Digits,    "serial", "流水號"},
    { 12,  19, Stored,    "businessNumber"},
    { 20,  20, Stored,    "fmtmark"},
    { 21,  22, Stored,    "fmt"},
    { 23,  32, Stored,    "idno"},
    { 33,  33, Stored,    "idmark"},
    { 34,  43, Digits,    "amounta", "給付總額"},
    { 44,  53, Digits,    "tax", "扣繳稅額"},
    { 54,  63, Digits,    "tamount", "給付淨額"},
    { 64,  75, Stored,    "taxidno"},
    { 76,  76, Fixed,     "B"}, // written by packaged software
    { 77,  77, Blanks},         // error mark
    { 78,  80, Ending,    "year"},
    { 81,  92, FullWidth, "salesname"},
    { 93, 152, FullWidth, "add1"},
    {153, 162, Digits,    "retlabor", "勞退自提總額"},
    {163, 196, Blanks},
    {197, 200, Ending,    "today"},
};

// This length has no place for retlabor, either here or in its totals, and its serial is one digit
// shorter than in the 200-byte detail. The request check in makeFiling depends on that width of
// seven.
constexpr Slot detail160[] = {
    {  1,   3, Stored,    "taxOffice"},
    {  4,   7, Stored,    "mediaCode"},
    {  8,  14, Digits,    "serial", "流水號"},
    { 15,  15, Stored,    "fmtmark"},
    { 16,  17, Stored,    "fmt"},
    { 18,  27, Stored,    "idno"},
    { 28,  28, Stored,    "idmark"},
    { 29,  36, Stored,    "businessNumber"},
    { 37,  46, Digits,    "amounta", "給付總額"},
    { 47,  56, Digits,    "tax", "扣繳稅額"},
    { 57,  66, Digits,    "tamount", "給付淨額"},
    { 67,  78, Stored,    "taxidno"},
    { 79,  80, Blanks},
    { 81,  82, Ending,    "year"},
    { 83,  94, FullWidth, "salesname"},
    { 95, 154, FullWidth, "add1"},
    {155, 160, Ending,    "today"},
};

// The category stands here twice. For 113, position 11 takes only the leading 1, and positions 21
// to 24 take 113 and a blank, so big5::padded has to cut as well as fill.
constexpr Slot totals200[] = {
    {  1,   3, Stored, "taxOffice"},
    {  4,  10, Fixed,  "ZZ00000"},
    { 11,  11, Stored, "category"}, // its first part alone: domestic or foreign
    { 12,  19, Stored, "businessNumber"},
    { 20,  20, Fixed,  "9"},
    { 21,  24, Stored, "category"},
    { 25,  33, Digits, "records", "資料筆數"},
    { 34,  47, Digits, "amounta", "給付總額"},
    { 48,  61, Digits, "tax", "扣繳稅額"},
    { 62,  70, Stored, "taxRegistration"},
    { 71,  71, Fixed,  "1"}, // print position
    { 72,  83, Stored, "houseRegistration"},
    { 84,  84, Blanks},      // error mark
    { 85,  87, Ending, "year"},
    { 88,  94, Ending, "today"},
    { 95, 102, Digits, "firstSerial", "流水號"},
    {103, 110, Digits, "lastSerial", "流水號"},
    {111, 123, Zeros},       // of dividends: tax credit ratio, distribution count and date
    {124, 137, Digits, "retlabor", "勞退自提總額"},
    {138, 165, Zeros},       // shares and their face amount
    {166, 199, Blanks},
    {200, 200, Stored, "medium"},
};

constexpr Slot totals160[] = {
    {  1,   3, Stored, "taxOffice"},
    {  4,   7, Stored, "mediaCode"},
    {  8,  13, Fixed,  "ZZ0000"},
    { 14,  14, Stored, "category"},
    { 15,  15, Fixed,  "9"},
    { 16,  19, Stored, "category"},
    { 20,  28, Digits, "records", "資料筆數"},
    { 29,  36, Stored, "businessNumber"},
    { 37,  50, Digits, "amounta", "給付總額"},
    { 51,  64, Digits, "tax", "扣繳稅額"},
    { 65,  73, Stored, "taxRegistration"},
    { 74,  74, Fixed,  "1"},
    { 75,  86, Stored, "houseRegistration"},
    { 87,  88, Blanks},
    { 89,  90, Ending, "year"},
    { 91,  96, Ending, "today"},
    { 97, 103, Digits, "firstSerial", "流水號"},
    {104, 110, Digits, "lastSerial", "流水號"},
    {111, 140, Zeros},
    {141, 154, Blanks},
    {155, 155, Stored, "medium"},
    {156, 160, Blanks},
};
// clang-format on

// Without a gap or an overlap.
constexpr bool allFill(int bytes, std::initializer_list<Layout> layouts)
{
    // The first slot must start at 1, the last must end at the record length, and each one between
    // must start right after its neighbour: after a slot that ends at 3, the next begins at 4.
    return std::ranges::all_of(layouts, [bytes](Layout layout) {
        const auto apart = [](const Slot& slot, const Slot& next) { return next.first != slot.last + 1; };
        return layout.front().first == 1 && layout.back().last == bytes &&
               std::ranges::adjacent_find(layout, apart) == layout.end();
    });
}

// A new layout belongs in these lists as well as in layoutsOf, or nothing checks its positions.
static_assert(allFill(200, {unit200, accountant200, detail200, totals200}));
static_assert(allFill(160, {firstUnit160, secondUnit160, accountant160, detail160, totals160}));

const std::vector<Layout>& layoutsOf(RecordKind kind, RecordLength length)
{
    using enum RecordKind;
    using enum RecordLength;
    // The order within a vector is the order of the lines in the file. A new kind or length needs
    // its entries here, since at() throws for a missing pair. The spans stay valid because the
    // tables they view have static storage.
    static const std::map<std::pair<RecordKind, RecordLength>, std::vector<Layout>> layouts{
        {{Unit, Bytes160}, {Layout(firstUnit160), Layout(secondUnit160)}},
        {{Unit, Bytes200}, {unit200}},
        {{Accountant, Bytes160}, {accountant160}},
        {{Accountant, Bytes200}, {accountant200}},
        {{Detail, Bytes160}, {detail160}},
        {{Detail, Bytes200}, {detail200}},
        {{Totals, Bytes160}, {totals160}},
        {{Totals, Bytes200}, {totals200}},
    };
    return layouts.at({kind, length});
}

// A line end that came in with an import would break the record in two.
QString printable(QString text)
{
    // Each control character becomes one blank instead of vanishing, so words on either side of a
    // line end stay apart.
    for (QChar& character : text)
        if (character < u' ' || character == u'\x7f')
            character = u' ';
    return text;
}

QChar fullWidth(QChar character)
{
    // Big5 has no plain full-width form of these, so the nearest signs stand in.
    constexpr QStringView special = u" \"'[]^`";
    // Paired with the signs above by index, so both strings must keep the same length and order.
    constexpr QStringView standIns = u"\u3000\u201d\u2019\u3014\u3015\ufe3f\u2035";
    if (character > u'~')
        return character;
    const auto index = special.indexOf(character);
    // The remaining ASCII signs lie in the same order in the full-width block, so a shift is
    // enough: A, 0x41, becomes U+FF21.
    return index >= 0 ? standIns[index] : QChar(character.unicode() - u'!' + u'！');
}

QString fullWidth(QString text)
{
    // Not QString::trimmed, which would take full-width blanks too.
    text = withoutTrailingBlanks(text);
    // Blanks at the ends go before widening; those inside the text become full-width blanks and
    // keep their place.
    while (text.startsWith(u' '))
        text.remove(0, 1);
    for (QChar& character : text)
        character = fullWidth(character);
    return text;
}

QString digits(const Slot& slot, Decimal number, const QString& owner)
{
    const QString text = number.toString(0);
    // A number too long for its slot is refused, not cut, because its remaining digits would read
    // as another amount.
    if (number.isNegative() || text.size() > slot.width())
        throw Refusal(QString("s資料有誤,存檔不成功;%1 %2為%3,%4")
                          .arg(owner, slot.caption, text,
                               number.isNegative() ? "不可為負數" : QString("超過%1位數").arg(slot.width())));
    // In a slot of ten, 1234 is written as 0000001234.
    return text.rightJustified(slot.width(), u'0');
}

QString textOf(const Slot& slot, const Record& source, const QString& owner)
{
    switch (slot.form) {
    case Blanks:
        break;
    case Zeros:
        return QString(slot.width(), u'0');
    case Fixed:
        return slot.content;
    case Stored:
        return printable(source.text(slot.content));
    case FullWidth:
        // Control characters must be blanks before widening, or the shift in fullWidth would turn
        // a line feed into U+FEEA.
        return fullWidth(printable(source.text(slot.content)));
    case Ending:
        // This counts characters where the slot counts bytes. The two agree for the year and
        // today, which are plain digits.
        return source.text(slot.content).right(slot.width());
    case Digits:
        return digits(slot, source.number(slot.content), owner);
    case YesNo:
        return source.logical(slot.content) ? "Y" : "N";
    case OneOrBlank:
        return source.logical(slot.content) ? "1" : "";
    }
    // Reached for Blanks; the empty text is then filled up to the slot's width.
    return {};
}

} // namespace

void RecordWriter::write(RecordKind kind, const Record& row, const QString& owner)
{
    for (const Layout layout : layoutsOf(kind, length_)) {
        QString line;
        for (const Slot& slot : layout) {
            // The row wins as soon as its schema has the field, even if the value is empty. A row
            // field that shares a name with a common value therefore hides it.
            const Record& source = row.schema().has(slot.content) ? row : common_;
            line += big5::padded(textOf(slot, source, owner), slot.width());
        }
        // The line is still written; its owner is only noted, and just once even if several of its
        // lines are affected.
        if (!big5::canEncode(line) && !garbled_.contains(owner))
            garbled_ << owner;
        // Added only when the line is complete, so a refusal from digits leaves no broken line
        // behind. The line end comes on top of the record length.
        bytes_ += big5::encode(line) + "\r\n";
    }
}

} // namespace semox::tax
