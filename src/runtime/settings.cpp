#include "runtime/settings.h"

#include "platform/files/atomic_file.h"
#include "platform/values/big5.h"

#include <map>
#include <sstream>
#include <toml++/toml.h>

namespace semox {
namespace {

constexpr int flagStringCount = 10;

std::string flagKey(int number)
{
    return "_xsysmark" + (number == 1 ? "" : std::to_string(number));
}

// The plain texts under their names in the file, for reading and for writing.
auto textsOf(auto& settings)
{
    auto& company = settings.company;
    return std::array{
        std::pair{"_xtitle", &company.title},
        std::pair{"_xaddress", &company.address},
        std::pair{"_xetitle", &company.etitle},
        std::pair{"_xeaddress1", &company.eaddress1},
        std::pair{"_xeaddress2", &company.eaddress2},
        std::pair{"_xtel", &company.tel},
        std::pair{"_xfax", &company.fax},
        std::pair{"_xmail", &company.mail},
        std::pair{"_xip", &company.web},
        std::pair{"_xtemppath", &settings.tempPath},
        std::pair{"_xsyspath", &settings.searchPath},
    };
}

// In Big5 bytes, as the screens that edit them hold them; 0 for a text of any length. The paths are
// kept whole, since a path cut short names another folder.
int widthOf(std::string_view key)
{
    static const std::map<std::string_view, int> widths{
        {"_xtitle", 60}, {"_xaddress", 70}, {"_xetitle", 70}, {"_xeaddress1", 70}, {"_xeaddress2", 70},
        {"_xtel", 30},   {"_xfax", 30},     {"_xmail", 70},   {"_xip", 70},        {"_xoldverno", 10},
    };
    if (key.starts_with("_xsysmark"))
        return Flags::length;
    const auto found = widths.find(key);
    return found == widths.end() ? 0 : found->second;
}

[[noreturn]] void failDamaged(const QString& path, const QString& cause)
{
    throw Failure(
        QString("系統設定檔 %1 已損毀(%2),請由備份還原此檔").arg(QDir::toNativeSeparators(path), cause));
}

toml::table parse(const QString& path)
{
    try {
        return toml::parse(readFile(path).toStdString());
    } catch (const toml::parse_error& error) {
        failDamaged(path, QString("第 %1 行").arg(error.source().begin.line));
    }
}

QString usableSearchPath(const QString& saved)
{
    constexpr int tooShort = 11;
    if (saved.trimmed().isEmpty())
        return "rpt;prg;udf;jpg;frm;lib";
    return saved.trimmed().size() <= tooShort ? "data;jpg;prg;rpt;frm;upt;lib" : saved;
}

} // namespace

QString* textSetting(Settings& settings, const QString& name)
{
    for (const auto& [key, value] : textsOf(settings))
        if (name.toLower() == key)
            return value;
    if (name.toLower() != "_xoldverno")
        return nullptr;
    return &(settings.savedVersion ? *settings.savedVersion : settings.savedVersion.emplace());
}

Settings readSettings(const QString& path)
{
    const toml::table file = parse(path);
    // A text longer than its field, which only an edit by hand can make, is cut to the field as any
    // screen would: a title of megabytes would keep every window that shows it busy for minutes.
    const auto text = [&](const std::string& key) {
        if (file.contains(key) && !file[key].is_string())
            failDamaged(path, QString::fromStdString(key) + " 不是文字");
        const std::string_view stored = file[key].value<std::string_view>().value_or(std::string_view());
        const int width = widthOf(key);
        // A character takes at most four bytes here and at least one in Big5: the cut needs no more.
        const QString held = QString::fromUtf8(width ? stored.substr(0, 4 * width) : stored);
        return width ? big5::left(held, width) : held;
    };
    // An emptied file is valid TOML, and taking it would switch the login off.
    if (!file.contains(flagKey(1)))
        failDamaged(path, "缺少 " + QString::fromStdString(flagKey(1)));

    Settings settings;
    for (const auto& [key, value] : textsOf(settings))
        *value = text(key);
    for (int number = 0; number < flagStringCount; ++number)
        settings.flags.setString(number, text(flagKey(number)));
    settings.searchPath = usableSearchPath(settings.searchPath);
    if (const int colour = file["_xformrgb"].value_or(0))
        settings.formColour = colour;
    if (file["_xoldverno"].is_string())
        settings.savedVersion = text("_xoldverno");
    return settings;
}

void writeSettings(const QString& path, const Settings& settings)
{
    toml::table file;
    for (const auto& [key, value] : textsOf(settings))
        file.insert(key, value->toStdString());
    for (int number = 0; number < flagStringCount; ++number)
        file.insert(flagKey(number), settings.flags.string(number).toStdString());
    file.insert("_xformrgb", settings.formColour);
    if (settings.savedVersion)
        file.insert("_xoldverno", settings.savedVersion->toStdString());

    std::ostringstream text;
    text << toml::toml_formatter(file, toml::format_flags::allow_unicode_strings) << '\n';
    replaceFile(path, QByteArray::fromStdString(text.str()));
}

} // namespace semox
