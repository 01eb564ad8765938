// The flag strings as wholes: what has changed in them, and their copy on a database server.

#include "runtime/library/library.h"
#include "runtime/library/server.h"
#include "runtime/session.h"
#include "runtime/ui/messages.h"

#include <QRegularExpression>

namespace semox::library {
namespace {

// Gives the order in which the strings are compared and loaded. The numbers also index snapshot,
// so each must stay below the size of the array.
constexpr std::array stringNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// Outlives the call: INIT fills it, and COMP reads it without changing it. Before the first INIT
// it holds empty strings, so COMP then reports every position of a filled string as new.
std::array<QString, stringNumbers.size()> snapshot; // _ysysmark and its fellows

// One entry for each position; a Chinese character stands at the first of its two.
QStringList positionsOf(const QString& text)
{
    QStringList positions;
    for (const char32_t code : text.toUcs4()) {
        positions << QString::fromUcs4(&code, 1);
        // The empty entry keeps later indexes in step with the two places: "A中B" gives A, 中,
        // empty, B, so B is reported at position 4.
        if (big5::width(positions.back()) > 1)
            positions << QString();
    }
    return positions;
}

QString differences(const QString& before, const QString& now)
{
    const QStringList older = positionsOf(before);
    const QStringList newer = positionsOf(now);
    QString found;
    if (older.size() != newer.size())
        found = QString("原長:%1新長:%2,").arg(older.size()).arg(newer.size());
    // From "YN" to "YYN" the lengths 2 and 3 are noted first, then "   2:N/Y," and "   3:^/N,",
    // where ^ stands for a position that the shorter text lacks.
    for (int at = 0; at < std::max(older.size(), newer.size()); ++at)
        if (const QString was = older.value(at, "^"), is = newer.value(at, "^"); was != is)
            found += QString("%1:").arg(at + 1, 4) + was + '/' + is + ',';
    return found;
}

QString chksysMark(const QString& action)
{
    const Flags& flags = session().flags();
    if (action == "INIT")
        for (const int number : stringNumbers)
            snapshot[number] = flags.string(number);
    // Any other action answers INIT as well, but leaves the snapshot as it was.
    if (action != "COMP")
        return "INIT";

    QString all;
    for (const int number : stringNumbers)
        if (const QString found = differences(snapshot[number], flags.string(number)); !found.isEmpty())
            all += "<參" + (number == 1 ? " " : QString::number(number)) + '>' + found;
    if (flags.showsFlagComparison()) {
        refuseWhileLocked();
        msgbox("S" + (all.isEmpty() ? "參數無異動" : all));
    }
    return all;
}

// This and getsqlmark answer with minus the number of the step that failed.
int savesqlmark(const QString& program, const QString& name)
{
    enum Step { Read = 1, Update, Insert, Name };
    // The column name goes into the SQL text, where it cannot be bound as a value, so only
    // "sysmark" with at most one digit gets through.
    static const QRegularExpression columns(R"(\Asysmark(\d?)\z)");
    const QString column = name.trimmed().toLower();
    const auto match = columns.match(column);
    if (!match.hasMatch())
        return -Name;
    const QString text =
        session().flags().string(match.captured(1).isEmpty() ? 1 : match.captured(1).toInt());

    // Keeps what is being tried, so that the catch can answer with it: -1 when the select fails,
    // -2 for the update, -3 for the insert.
    Step step = Read;
    try {
        step = server::select("SYSINIT", "prgname", {{"prgname", program}}).rows.empty() ? Insert : Update;
        server::run(QString(step == Update ? "UPDATE SYSINIT SET %1 = ? WHERE prgname = ?"
                                           : "INSERT INTO SYSINIT (%1, prgname) VALUES (?, ?)")
                        .arg(column),
                    {text, program});
        return 1;
    } catch (const server::ServerFailure&) {
        return -step;
    }
}

int getsqlmark(const QString& program)
{
    enum Step { Read = 1, Find };
    std::vector<Values> rows;
    try {
        rows = server::select("SYSINIT", "*", {{"prgname", program}}).rows;
    } catch (const server::ServerFailure&) {
        return -Read;
    }
    if (rows.empty())
        return -Find;
    // A copy is filled and handed over whole, so an exception on the way leaves the session's
    // settings as they were.
    Settings settings = session().settings();
    for (const int number : stringNumbers)
        settings.flags.setString(
            number, rows.front()["sysmark" + (number == 1 ? "" : QString::number(number))].text());
    session().useSettings(settings);
    return 1;
}

} // namespace

void addFlagStrings(Script& script)
{
    script.define("chksysMark", chksysMark);
    script.define("savesqlmark",
                  [](QString program, QString name) { return savesqlmark(program.trimmed(), name); });
    script.define("getsqlmark", getsqlmark);
}

} // namespace semox::library
