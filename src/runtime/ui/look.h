// The one style of the program: font, colours made from the settings' form colour, spacings and icons.
#pragma once

#include <QColor>
#include <QIcon>

namespace semox::look {

constexpr int margin = 12;    // around a window's contents
constexpr int gap = 8;        // between controls
constexpr int wideGap = 18;   // between one field and the next label
constexpr int rowHeight = 26; // of fields and grid rows

inline const QColor ink{0x24, 0x2b, 0x33};
inline const QColor quietInk{0x66, 0x6e, 0x78};
inline const QColor accent{0x1f, 0x6f, 0x8b};
inline const QColor alert{0xb4, 0x3c, 0x2e};

// Colours in the settings hold red in the lowest byte.
QColor fromSettings(int colour);
int toSettings(const QColor& colour);
// That share of the way from one colour to the other.
QColor mix(const QColor& from, const QColor& to, double share);

// Sets the application's style, font, palette and Qt's own Chinese texts. It may be called again.
// In the palette, Mid is the colour of borders and Midlight that of fine rules.
void apply(int formColour);

enum class Icon {
    Program,
    New,
    Query,
    Edit,
    Delete,
    Close,
    Save,
    Undo,
    Print,
    Adjust,
    First,
    Previous,
    Next,
    Last,
    Browse,
    InsertLine,
    DeleteLine,
    CopyLine,
    Confirm,
    Cancel,
    Calculator,
    Help,
    Calendar,
    Folder,
    Picture,
    More,
    Preview,
    Convert,
    PrinterSetup,
    Export,
    Import,
    Fill,
    ZoomIn,
    ZoomOut,
    Mail,
    File,
    Information,
    Stop,
    Question,
    Exclamation,
};

// Drawn as vectors, so sharp at any size.
QIcon icon(Icon which);

} // namespace semox::look
