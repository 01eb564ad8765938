/*
 * Gives the application its appearance from one number, the form colour of the settings. apply
 * sets up style, font, window icon and Qt's texts on its first call, and on every call unpacks the
 * colour, has paletteFor derive the palette from it through mix, and hands that to the widgets and
 * tool tips. It needs an existing QApplication.
 */
#include "runtime/ui/look.h"

#include "platform/desktop/workstation.h"
#include "runtime/ui/style.h"

#include <QLibraryInfo>
#include <QToolTip>
#include <QTranslator>

namespace semox::look {
namespace {

QFont screenFont()
{
    QFont font;
    font.setFamilies(screenFaces());
    font.setPixelSize(13);
    return font;
}

// The form colour is lightened, so that dark text reads well on whichever one a site chooses.
QPalette paletteFor(const QColor& form)
{
    // The default form colour 236,233,216 becomes 247,246,239. Even a black one gives 153 in each
    // channel, so ink stays readable.
    const QColor window = mix(form, Qt::white, 0.6);
    const QColor line = mix(window, ink, 0.27);
    QPalette palette(window, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group this sets the role for all groups, so the Disabled colour has to be set
        // after it.
        palette.setColor(role, ink);
        palette.setColor(QPalette::Disabled, role,
                         mix(window, ink, role == QPalette::ButtonText ? 0.5 : 0.66));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, mix(window, Qt::white, 0.4));
    palette.setColor(QPalette::AlternateBase, mix(window, Qt::white, 0.55));
    palette.setColor(QPalette::Button, mix(window, Qt::white, 0.8));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, mix(window, ink, 0.12));
    palette.setColor(QPalette::Mid, line);
    palette.setColor(QPalette::Dark, mix(window, ink, 0.42));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::PlaceholderText, mix(quietInk, Qt::white, 0.25));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    return palette;
}

void loadQtTexts()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_zh_TW", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

QColor fromSettings(int colour)
{
    // 14215660 is 0xD8E9EC and gives red 236, green 233, blue 216. Bits above the lowest 24 are
    // ignored.
    return {colour & 0xff, colour >> 8 & 0xff, colour >> 16 & 0xff};
}

int toSettings(const QColor& colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

QColor mix(const QColor& from, const QColor& to, double share)
{
    // A share of 0 gives the first colour and 1 the second. Alpha is not carried over.
    const auto between = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return {between(from.red(), to.red()), between(from.green(), to.green()),
            between(from.blue(), to.blue())};
}

void apply(int formColour)
{
    // The style in place tells whether an earlier call did this part, so a second call adds no
    // further translator.
    if (!dynamic_cast<Style*>(QApplication::style())) {
        QApplication::setStyle(new Style);
        QApplication::setFont(screenFont());
        QApplication::setWindowIcon(icon(Icon::Program));
        loadQtTexts();
    }
    QApplication::setPalette(paletteFor(fromSettings(formColour)));
    QToolTip::setPalette(QApplication::palette());
}

} // namespace semox::look
