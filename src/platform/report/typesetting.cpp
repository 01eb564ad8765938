/*
 * Fits text into boxes: breaks it into lines, makes it smaller or cuts it, and places the lines.
 * typeset does this for one text. It calls fitted, which settles the size and gets the lines of
 * longer text from wrapped, and wrapped takes off one firstLine after another. Widths come from
 * advance, which keeps single characters in ems and so serves any size. Sizes are in points, boxes
 * in millimetres.
 */
#include "platform/report/typesetting.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>

namespace semox::report {

namespace {

constexpr double leading = 1.3;
constexpr double tightLeading = 1.1;
constexpr double smallestShare = 0.7;
constexpr double tolerance = 0.01;

double measured(QStringView character)
{
    constexpr int pixels = 1000;
    return QFontMetricsF(paperFont(pixels, false)).horizontalAdvance(character.toString()) / pixels;
}

// In ems. Asking the font for every text would take most of a long report's time.
double advance(QStringView text, qsizetype at)
{
    static std::vector<double> known(0x10000, -1);
    const QChar character = text[at];
    // The high half of a surrogate pair carries the width of both and the low half 0, so a sum
    // over the text comes out right.
    if (character.isSurrogate())
        return character.isHighSurrogate() ? measured(text.mid(at, 2)) : 0;
    double& width = known[character.unicode()];
    if (width < 0)
        width = measured(text.mid(at, 1));
    return width;
}

bool mayBreakBefore(QStringView text, qsizetype at)
{
    const auto inWord = [](QChar character) { return character.unicode() < 0x80 && character != ' '; };
    return !(inWord(text[at - 1]) && inWord(text[at])) && !text[at].isLowSurrogate() &&
           !QStringView(u"，。、；：！？）」』").contains(text[at]) &&
           !QStringView(u"（「『").contains(text[at - 1]);
}

// How many characters make the first line: at least one.
qsizetype firstLine(QStringView text, double ems)
{
    qsizetype fitting = 0;
    for (double used = 0; fitting < text.size(); ++fitting) {
        const double width = advance(text, fitting);
        used += width;
        // The first character is taken even when it is too wide. One without width stays with what
        // precedes it, which keeps surrogate pairs whole.
        if (used > ems && fitting > 0 && width > 0)
            break;
    }
    if (fitting == text.size())
        return fitting;
    // Backs up to the last place for a break: if five characters of "AB CDE" fit, the line is "AB
    // ". Where there is no such place, the text is cut where the room ends.
    for (qsizetype at = fitting; at > 0; --at) {
        if (mayBreakBefore(text, at))
            return at;
    }
    return fitting;
}

int linesThatFit(double height, double size)
{
    return std::max(1, int((height + tolerance) / (size * millimetresPerPoint * tightLeading)));
}

QString elided(QString line, double size, double width)
{
    const QChar ellipsis(u'…');
    while (!line.isEmpty() && (textWidth(line + ellipsis, size) > width || line.back().isHighSurrogate()))
        line.chop(1);
    return line + ellipsis;
}

double steppedDown(double size)
{
    // paintTexts rounds sizes to whole steps, so a size between two steps would be drawn larger or
    // smaller than it was measured here.
    return std::max(1.0, std::floor(size / sizeStep)) * sizeStep;
}

// An amount that is broken over two lines reads as two.
bool figuresFit(const PlacedText& text, double width)
{
    static const QRegularExpression between("[^0-9,.-]+");
    return std::ranges::all_of(text.text.split(between), [&](const QString& figures) {
        return textWidth(figures, text.size) <= width + tolerance;
    });
}

QStringList fitted(PlacedText& text, QSizeF room, Overflow overflow)
{
    text.size = steppedDown(text.size);
    // A value that is not text stays on one line and is not cut. It shrinks in proportion: 10
    // points with a width of 50 in a room of 40 become 8.
    if (!text.value.isText()) {
        const double width = textWidth(text.text, text.size);
        if (width > room.width())
            text.size = steppedDown(text.size * room.width() / width);
        return {text.text};
    }
    // Elide stops shrinking at 70 percent of the size and then cuts. Otherwise the size may fall
    // to a single step before anything is cut.
    const double smallest = overflow == Overflow::Elide ? text.size * smallestShare : sizeStep;
    for (;; text.size -= sizeStep) {
        QStringList lines = wrapped(text.text, text.size, room.width());
        const int most = linesThatFit(room.height(), text.size);
        if (lines.size() <= most && (overflow == Overflow::Elide || figuresFit(text, room.width())))
            return lines;
        if (text.size - sizeStep < smallest - tolerance) {
            lines.resize(std::min<qsizetype>(most, lines.size()));
            lines.back() = elided(lines.back(), text.size, room.width());
            return lines;
        }
    }
}

} // namespace

QFont paperFont(int pixels, bool bold)
{
    QFont font(QStringList{"新細明體", "PMingLiU", "TW-Sung", "TW-Sung-Ext-B", "TW-Sung-Plus"});
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    // Widths are summed character by character, which is right only without kerning. Without
    // hinting they also grow evenly with the size.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textWidth(QStringView text, double size)
{
    double ems = 0;
    for (qsizetype at = 0; at < text.size(); ++at)
        ems += advance(text, at);
    return ems * size * millimetresPerPoint;
}

double lineHeight(double size)
{
    return size * millimetresPerPoint * leading;
}

QStringList wrapped(const QString& text, double size, double width)
{
    const double ems = (width + tolerance) / (size * millimetresPerPoint);
    QStringList lines;
    for (QStringView rest : QStringView(text).split(u'\n')) {
        // Runs once even for an empty line, so blank lines survive and the result has at least one
        // line, which fitted and typeset rely on. Trimming keeps the spaces at a break from
        // starting the next line.
        do {
            const qsizetype length = firstLine(rest, ems);
            lines.append(rest.left(length).toString());
            rest = rest.mid(length).trimmed();
        } while (!rest.isEmpty());
    }
    return lines;
}

void typeset(PlacedText& text, const QRectF& room, VerticalAlign verticalAlign, Overflow overflow)
{
    const QStringList lines = fitted(text, room.size(), overflow);
    // Lines move closer together before they overrun the room: three lines of 10 points want about
    // 4.59 each but get 4 in a height of 12.
    const double height = std::min(lineHeight(text.size), room.height() / double(lines.size()));
    // Both kinds of alignment count halves of the spare room.
    double top = room.top() + (room.height() - height * double(lines.size())) * int(verticalAlign) / 2;
    for (const QString& line : lines) {
        const double width = textWidth(line, text.size);
        const double left = room.left() + (room.width() - width) * int(text.align) / 2;
        text.lines.push_back({{left, top, width, height}, line});
        top += height;
    }
}

} // namespace semox::report
