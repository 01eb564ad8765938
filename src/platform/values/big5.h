// Text is Unicode, but its widths, cuts and order are those of Big5 (code page 950). A character
// outside Big5 is kept, counts two bytes and sorts last.
#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

namespace semox::big5 {

int width(QStringView text);

// As much of the text as fits, ending at a whole character.
QString left(QStringView text, int bytes);
// The same, with "…" in place of what is cut off.
QString shortened(QStringView text, int bytes);
// The bytes from a position counted from 0; half a character at either end becomes a blank.
QString mid(QStringView text, int start, int bytes);
// Cut or filled with blanks to exactly that width.
QString padded(QStringView text, int bytes);
QString rightAligned(QStringView text, int bytes);

// Negative, 0 or positive. Trailing blanks do not count; leading ones do.
int compare(QStringView a, QStringView b);
int compareUtf8(std::string_view a, std::string_view b);

struct Less {
    bool operator()(QStringView a, QStringView b) const { return compare(a, b) < 0; }
};

bool canEncode(QStringView text);
// A character outside Big5 becomes the full-width question mark, so widths hold.
QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

} // namespace semox::big5

namespace semox {

QString withoutTrailingBlanks(QString text);

// Codes from one to another in Big5 order, both ends included.
struct CodeRange {
    QString from;
    QString to;

    bool contains(QStringView code) const
    {
        return big5::compare(from, code) <= 0 && big5::compare(code, to) <= 0;
    }
};

} // namespace semox
