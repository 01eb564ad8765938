/*
 * Measures, cuts, orders and converts text by its Big5 form while the text itself stays Unicode. A
 * table built once through ICU gives 16-bit characters their two-byte codes; rank turns a code
 * into a sort key, on which the comparisons, canEncode and encode rest. Widths need no table, only
 * whether a character is ASCII, and the cutting functions take theirs from prefix, except mid,
 * which walks the text itself. decode bypasses the table and asks ICU directly.
 */
#include "platform/values/big5.h"

#include "platform/values/failure.h"

#include <memory>
#include <numeric>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>
#include <vector>

namespace semox::big5 {
namespace {

constexpr char32_t asciiEnd = 0x80;
constexpr char32_t planeEnd = 0x10000;
constexpr quint16 fullWidthQuestionMark = 0xa148;

using Converter = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

Converter openConverter()
{
    // ICU's "cp950" is another table, which lacks characters such as 碁.
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-950", &status), ucnv_close);
    if (U_FAILURE(status))
        throw Failure("無法載入 Big5 字碼表,請重新安裝本系統");
    return converter;
}

// The two-byte code of each character, or 0. One conversion of the whole plane takes a millisecond or two.
std::vector<quint16> makeCodes()
{
    std::vector<char16_t> plane(planeEnd);
    std::iota(plane.begin(), plane.end(), 0);
    // A lone surrogate is no character, and two neighbours could be read as a pair. A blank
    // converts to a single byte, so these positions keep code 0.
    std::fill(&plane[0xd800], &plane[0xe000], u' '); // surrogates
    std::vector<char> bytes(2 * planeEnd);
    std::vector<int32_t> origins(bytes.size());

    const Converter converter = openConverter();
    UErrorCode status = U_ZERO_ERROR;
    // Skipping writes no bytes for a character that Big5 lacks. ICU's default would write a
    // substitute, and the character would then pass for one that has a code.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
    const char16_t* source = plane.data();
    char* end = bytes.data();
    ucnv_fromUnicode(converter.get(), &end, end + bytes.size(), &source, source + plane.size(),
                     origins.data(), true, &status);

    std::vector<quint16> codes(planeEnd);
    // For each byte, origins holds the index of its source unit, which here is the character
    // itself. Two neighbouring bytes of one origin therefore form a code: 0xa1 and 0x48 give
    // 0xa148. A single byte matches no neighbour and leaves 0.
    for (qsizetype i = 1; i < end - bytes.data(); ++i) {
        if (origins[i] == origins[i - 1])
            codes[origins[i]] = static_cast<quint8>(bytes[i - 1]) << 8 | static_cast<quint8>(bytes[i]);
    }
    return codes;
}

quint16 doubleByteCode(char32_t character)
{
    // Built on the first call, which C++ guards against other threads. If openConverter throws,
    // the next call tries again.
    static const std::vector<quint16> codes = makeCodes();
    return character < planeEnd ? codes[character] : 0;
}

// The sort key: ASCII below 0x80, then the Big5 codes, then the rest from planeEnd up in Unicode
// order. A key of planeEnd or more thus also marks a character outside Big5: U+1F600 gives
// 0x2f600.
char32_t rank(char32_t character)
{
    if (character < asciiEnd)
        return character;
    const quint16 code = doubleByteCode(character);
    return code ? code : planeEnd + character;
}

int widthOf(char32_t character)
{
    return character < asciiEnd ? 1 : 2;
}

// The character at a position, which moves past it.
char32_t next(std::u16string_view text, size_t& at)
{
    UChar32 character;
    U16_NEXT(text.data(), at, text.size(), character);
    return character;
}

char32_t next(std::string_view text, size_t& at)
{
    UChar32 character;
    U8_NEXT_OR_FFFD(reinterpret_cast<const uint8_t*>(text.data()), at, text.size(), character);
    return character;
}

std::u16string_view unitsOf(QStringView text)
{
    return {text.utf16(), static_cast<size_t>(text.size())};
}

template <typename Unit>
int compareUnits(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b)
{
    const Unit* left = a.data();
    const Unit* right = b.data();
    size_t leftSize = a.size();
    size_t rightSize = b.size();
    while (leftSize && left[leftSize - 1] == ' ')
        --leftSize;
    while (rightSize && right[rightSize - 1] == ' ')
        --rightSize;

    size_t i = 0;
    size_t j = 0;
    while (i < leftSize && j < rightSize) {
        char32_t x = static_cast<std::make_unsigned_t<Unit>>(left[i]);
        char32_t y = static_cast<std::make_unsigned_t<Unit>>(right[j]);
        // An ASCII unit is a whole character in UTF-8 and UTF-16 alike and ranks as itself. If
        // only one side is ASCII, the units differ and that side comes first, so nothing has to be
        // decoded. Otherwise both positions begin a non-ASCII character and move on by its full
        // length.
        if (x < asciiEnd || y < asciiEnd) {
            ++i;
            ++j;
        } else {
            x = rank(next(a, i));
            y = rank(next(b, j));
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    // At least one side is used up here; the one with characters left is the greater, so "AB"
    // against "A" gives 1.
    return (i < leftSize) - (j < rightSize);
}

// A beginning of a text in both measures: UTF-16 units to cut by, Big5 bytes to fill up by.
struct Prefix {
    qsizetype units = 0;
    int bytes = 0;
};

// The longest beginning that is no wider than that.
Prefix prefix(QStringView text, int bytes)
{
    const std::u16string_view units = unitsOf(text);
    Prefix found;
    for (size_t at = 0; at < units.size();) {
        // With "A中" and 2 bytes, A makes 1 and 中 would make 3, so the result stays at one unit and
        // 1 byte. A limit of 0 or less gives an empty prefix.
        const int wider = found.bytes + widthOf(next(units, at));
        if (wider > bytes)
            break;
        found = {static_cast<qsizetype>(at), wider};
    }
    return found;
}

QString blanks(int count)
{
    return QString(std::max(count, 0), u' ');
}

} // namespace

int width(QStringView text)
{
    return prefix(text, std::numeric_limits<int>::max()).bytes;
}

QString left(QStringView text, int bytes)
{
    return text.first(prefix(text, bytes).units).toString();
}

// The width of a long text is counted only as far as the cut.
QString shortened(QStringView text, int bytes)
{
    if (prefix(text, bytes).units == text.size())
        return text.toString();
    // The ellipsis uses up two bytes of the limit: 中文字 in 5 bytes leaves 3 for text, which hold
    // only 中, so the result is 4 wide.
    const QString ellipsis = "…";
    return left(text, bytes - width(ellipsis)) + ellipsis;
}

QString mid(QStringView text, int start, int bytes)
{
    const std::u16string_view units = unitsOf(text);
    // In 64 bits, so that a start plus a very large length cannot overflow.
    const qint64 end = qint64(start) + bytes;
    QString part;
    qint64 position = 0;
    for (size_t at = 0; at < units.size() && position < end;) {
        const size_t from = at;
        const int size = widthOf(next(units, at));
        // How many of the character's bytes lie inside the window, 0 or less when it is outside.
        // For "A中B" from 2 with 2 bytes, A is outside, 中 has one byte inside and becomes a blank,
        // and B fits, which gives " B".
        const qint64 inside = std::min(position + size, end) - std::max<qint64>(position, start);
        if (inside == size)
            part += text.sliced(from, at - from);
        else if (inside > 0)
            part += u' ';
        position += size;
    }
    return part;
}

QString padded(QStringView text, int bytes)
{
    const Prefix kept = prefix(text, bytes);
    // A two-byte character that would straddle the limit is left out, and a blank makes up the odd
    // byte.
    return text.first(kept.units).toString() + blanks(bytes - kept.bytes);
}

QString rightAligned(QStringView text, int bytes)
{
    const Prefix kept = prefix(text, bytes);
    return blanks(bytes - kept.bytes) + text.first(kept.units).toString();
}

int compare(QStringView a, QStringView b)
{
    return compareUnits(unitsOf(a), unitsOf(b));
}

int compareUtf8(std::string_view a, std::string_view b)
{
    return compareUnits(a, b);
}

bool canEncode(QStringView text)
{
    // Testing single units is enough: the table has 0 for surrogates, so either half of a pair
    // ranks at planeEnd or above.
    return std::ranges::all_of(unitsOf(text), [](char16_t unit) { return rank(unit) < planeEnd; });
}

QByteArray encode(QStringView text)
{
    const std::u16string_view units = unitsOf(text);
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (size_t at = 0; at < units.size();) {
        char32_t code = rank(next(units, at));
        if (code >= planeEnd)
            code = fullWidthQuestionMark;
        // High byte first: 0xa148 is written as a1, 48. ASCII has only the low byte.
        if (code >= asciiEnd)
            bytes += static_cast<char>(code >> 8);
        bytes += static_cast<char>(code);
    }
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    // A converter carries state while it works, so each thread keeps its own, opened at its first
    // text that is not empty.
    thread_local const Converter converter = openConverter();
    const auto size = static_cast<int32_t>(bytes.size());
    QString text(size, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    // Each character has at least as many Big5 bytes as UTF-16 units, so size is room enough; the
    // returned length cuts off the rest.
    text.truncate(ucnv_toUChars(converter.get(), reinterpret_cast<char16_t*>(text.data()), size, bytes.data(),
                                size, &status));
    return text;
}

} // namespace semox::big5

namespace semox {

// Only the plain blank counts; a tab or a full-width space at the end stays.
QString withoutTrailingBlanks(QString text)
{
    qsizetype size = text.size();
    while (size > 0 && text.at(size - 1) == u' ')
        --size;
    text.truncate(size);
    return text;
}

} // namespace semox
