// Code pages, byte orders and file headers. A program holds bytes as an ArrayBuffer.

#include "platform/files/header_repair.h"
#include "platform/store/presence.h"
#include "platform/values/simplified.h"
#include "runtime/library/library.h"
#include "runtime/output/setup_blocks.h"
#include "runtime/session.h"
#include "runtime/site_files.h"

namespace semox::library {
namespace {

QByteArray bigEndian(Decimal number, int count)
{
    QByteArray bytes(std::max(count, 0), 0);
    quint64 rest = number.whole();
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, rest >>= 8)
        *byte = static_cast<char>(rest);
    return bytes;
}

Decimal fromBigEndian(const QByteArray& bytes)
{
    Decimal number;
    for (const quint8 byte : bytes)
        number = number * 256 + byte;
    return number;
}

QByteArray reversed(QByteArray bytes)
{
    std::ranges::reverse(bytes);
    return bytes;
}

// Stored text is Unicode, so only the forms of its characters can change. For "GB2" they stay, and the
// table is merely found fit for the code page.
QString converted(const QString& text, const QString& target)
{
    if (target == "BIG")
        return gb::traditional(text);
    return gb::decode(gb::encode(target == "GB" ? gb::simplified(text) : text));
}

void setdb_code(const QString& name, QString target)
{
    target = target.trimmed().toUpper();
    if (!QStringList{"BIG", "GB", "GB2"}.contains(target))
        throw Failure("字碼只能是 BIG、GB 或 GB2:" + target);
    Store& store = session().store();
    const TableDef& table = store.catalogue().table(name.trimmed());
    Transaction transaction(store);
    for (const Record& row : store.from(table.name).rows()) {
        Assignments changes;
        for (const Field& field : table.fields)
            if (const Value& value = row[field.name]; value.isText())
                if (const QString text = converted(value.text(), target); text != value.text())
                    changes.emplace_back(field.name, text);
        if (!changes.empty())
            store.update(table.name, row.id(), changes);
    }
    transaction.commit();
}

// A long text is converted piece by piece, with the run's bounds checked between the pieces, since a
// conversion of a hundred million characters takes minutes. A piece ends before a character that is no
// letter, which no rule of a conversion reaches across, or else at its length, but never within a pair of
// surrogates.
template <class Made>
Made inPieces(const QString& text, const std::function<Made(const QString&)>& convert)
{
    constexpr qsizetype piece = 1 << 14;
    constexpr qsizetype furthest = 1 << 10;
    Made made;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(from + piece, text.size());
        for (const qsizetype end = std::min(to + furthest, text.size()); to < end && text[to].isLetter();)
            ++to;
        if (to < text.size() && text[to].isLowSurrogate())
            ++to;
        const Made converted = convert(text.mid(from, to - from));
        Script::checkBounds(converted.size() * 2);
        made += converted;
        from = to;
    }
    return made;
}

} // namespace

void addBytes(Script& script)
{
    script.define("big2gb", [](Value given, bool simplify) {
        const QString text = given.isBytes() ? big5::decode(given.bytes()) : given.text();
        return Value(inPieces<QByteArray>(text, [simplify](const QString& piece) {
            return gb::encode(simplify ? gb::simplified(piece) : piece);
        }));
    });
    script.define("gb2big", [](Value given) {
        return inPieces<QString>(given.isBytes() ? gb::decode(given.bytes()) : given.text(), gb::traditional);
    });
    script.define("setdb_code", [](QString table, QString target) {
        refuseControlCharacters(table);
        const PresenceLock::Exclusive alone(session().presence());
        if (!alone.held())
            throw Failure("檔案使用中(" + table.trimmed() + ')');
        setdb_code(table, target);
    });
    // Found as a table is, and checked both as given and where it was found.
    const auto mendable = [](const QString& file) {
        fileToWrite(session(), file);
        return fileToWrite(session(), session().locate(file));
    };
    script.define("UFIXDBF", [=](QString file) { return UFIXDBF(mendable(file)); });
    script.define("UFIXFPT", [=](QString file) { return UFIXFPT(mendable(file)); });

    script.define("Dec2Word", [](Decimal number) { return Value(reversed(bigEndian(number, 2))); });
    script.define("Word2Dec", [](Value bytes) { return fromBigEndian(reversed(bytes.bytes().left(2))); });
    script.define("ToMSBLSB", [](Decimal number, Value count) {
        return Value(bigEndian(number, count.isNumber() ? count.integer() : 1));
    });
    script.define("UnMSBLSB", [](Value bytes) { return fromBigEndian(bytes.bytes()); });
    script.define("num2dword", [](Decimal number) { return Value(num2dword(number.whole())); });
    script.define("buf2dword", [](Value bytes) { return buf2dword(bytes.bytes()); });
    script.define("buf2word", [](Value bytes) { return buf2word(bytes.bytes()); });
    script.define("GetSetupBuffer", [] {
        constexpr int size = 84; // of PAGESETUPDLG, which begins with it
        return Value(num2dword(size).leftJustified(size, 0));
    });
    script.define("mem2str", [](Value bytes) { return mem2str(bytes.bytes()); });
    // What setprinter lists of one of the three blocks, as rows of src, name and value.
    for (const auto& [name, source, block] :
         {std::tuple{"SavePageSetupDlg", "PAGESETUPDLG", &SetupBlocks::pageSetupDlg},
          {"SaveDevnames", "DEVNAMES", &SetupBlocks::devnames},
          {"SaveDevmode", "DEVMODE", &SetupBlocks::devmode}})
        script.define(name, [source, block](Value bytes) {
            SetupBlocks blocks;
            blocks.*block = bytes.bytes();
            return setupEntries(blocks).where(
                [&](const Record& entry) { return entry.text("src") == source; });
        });
}

} // namespace semox::library
