/*
 * Packs printer settings into three byte blocks laid out like the Windows structures, and reads
 * such blocks back as a table of captions and values. The block functions write at fixed offsets,
 * and the entry lists name the same offsets for reading, so both sides have to change together.
 * Numbers are little-endian, and texts are Big5 ended by a zero byte.
 */
#include "runtime/output/setup_blocks.h"

#include <QPrinterInfo>
#include <QtEndian>

namespace semox {
namespace {

constexpr int pageSetupSize = 84;
constexpr int devmodeSize = 156;
// In bytes, with the closing zero included.
constexpr int nameSize = 32;

// These captions are more than labels: shown compares the two paper captions to decide which
// numbers to divide.
const QString paperWidth = "紙張寬(Paper width)";
const QString paperHeight = "紙張高(Paper height)";
const QString deviceName = "印表機名稱(Device name)";

// FixedText lies in the block at the offset itself. TextAtOffset has a word there, which says
// where in the same block the text begins.
struct Entry {
    enum class Kind { Dword, Word, FixedText, TextAtOffset };

    QString caption;
    Kind kind;
    int offset;
};
using enum Entry::Kind;

std::vector<Entry> pageSetupEntries()
{
    return {
        {paperWidth, Dword, 20},
        {paperHeight, Dword, 24},
        {"最小左邊界(MinMargin left)", Dword, 28},
        {"最小上邊界(MinMargin top)", Dword, 32},
        {"最小右邊界(MinMargin right)", Dword, 36},
        {"最小下邊界(MinMargin bottom)", Dword, 40},
        {"左邊界(Margin left)", Dword, 44},
        {"上編界(Margin top)", Dword, 48},
        {"右編界(Margin right)", Dword, 52},
        {"下編界(Margin bottom)", Dword, 56},
    };
}

std::vector<Entry> devnamesEntries()
{
    return {
        {"驅動程式(Device driver name)", TextAtOffset, 0},
        {deviceName, TextAtOffset, 2},
        {"輸出埠(Output port)", TextAtOffset, 4},
        {"預設印表機(The printer is default)", Word, 6},
    };
}

std::vector<Entry> devmodeEntries()
{
    return {
        {deviceName, FixedText, 0},
        {"紙張名稱(Form name)", FixedText, 70},
        {"驅動程式版本(Driver version)", Word, 34},
        {"DEVMODE structure size", Word, 36},
        {"方向性(Orientation)", Word, 44},
        {"頁號(Paper size)", Word, 46},
        {"紙張長(Paper length)", Word, 48},
        {paperWidth, Word, 50},
        {"度量(Scale)", Word, 52},
        {"列印份數(Copies)", Word, 54},
        {"預設來源(Default source)", Word, 56},
        {"列印品質(Print quality)", Word, 58},
        {"Y解析度(Y resolution)", Word, 64},
        {"媒體(Media type)", Word, 132},
        {"Ditherting type", Word, 136},
    };
}

QString shown(const Entry& entry, const QByteArray& block)
{
    const QByteArray bytes = block.mid(entry.offset);
    if (entry.kind == FixedText)
        return mem2str(bytes.left(nameSize));
    if (entry.kind == TextAtOffset)
        return mem2str(block.mid(buf2word(bytes)));
    const Decimal number = entry.kind == Dword ? buf2dword(bytes) : buf2word(bytes);
    // For upright A4 the page set-up holds a width of 21000 and lists 2100, while DEVMODE holds
    // 2100 and lists 210. Numbers under other captions are listed as they are stored.
    const bool divided = entry.caption == paperWidth || entry.caption == paperHeight;
    return (divided ? number.dividedBy(10, 2) : number).toString(2);
}

// Keeps the low 16 bits, which come first in little-endian order: 65537 becomes 1.
QByteArray word(int number)
{
    return num2dword(number).left(2);
}

// Overwrites as many bytes as it is given, so the block keeps its size as long as they fit behind
// the offset.
void put(QByteArray& block, int offset, const QByteArray& bytes)
{
    block.replace(offset, bytes.size(), bytes);
}

QByteArray pageSetupBlock(QPageLayout page)
{
    page.setUnits(QPageLayout::Millimeter);
    // fullRect follows the orientation, so landscape A4 is 297 wide here. DEVMODE instead keeps
    // the upright size and states the orientation apart.
    const QSizeF paper = page.fullRect().size();
    const QMarginsF least = page.minimumMargins();
    const QMarginsF margins = page.margins();
    QByteArray lengths;
    // The order is that of pageSetupEntries. Ten numbers of four bytes fill offsets 20 to 59
    // without a gap.
    for (double length : {paper.width(), paper.height(), least.left(), least.top(), least.right(),
                          least.bottom(), margins.left(), margins.top(), margins.right(), margins.bottom()})
        lengths += num2dword(qRound(length * 100));

    QByteArray block(pageSetupSize, '\0');
    put(block, 0, num2dword(pageSetupSize));
    put(block, 20, lengths);
    return block;
}

QByteArray devnamesBlock(const PrinterSettings& settings)
{
    // Four words: three text offsets and the default mark.
    constexpr int headSize = 8;
    // For a name that Qt does not know the model is empty, which still gives a valid text of one
    // zero byte.
    const QPrinterInfo printer = QPrinterInfo::printerInfo(settings.name);
    QByteArray offsets;
    QByteArray texts;
    for (const QString& text : {printer.makeAndModel(), settings.name, settings.file}) {
        // Taken before the text is appended, so it points to the text's first byte. The first
        // offset is 8, and after a model name of 10 bytes and its zero the second is 19.
        offsets += word(headSize + static_cast<int>(texts.size()));
        texts += big5::encode(text) + '\0';
    }
    return offsets + word(printer.isDefault()) + texts;
}

int trayNumber(QPrinter::PaperSource source)
{
    // Qt has the trays in Windows' order, but counts from 0 and without the gap before the cassette.
    return source + (source < QPrinter::Cassette ? 1 : 3);
}

QByteArray devmodeBlock(const PrinterSettings& settings)
{
    const QPageSize paper = settings.page.pageSize();
    // Rounded to whole tenths: Letter, 215.9 by 279.4 millimetres, gives 2159 by 2794.
    const QSize tenths = (paper.size(QPageSize::Millimeter) * 10).toSize();
    const int orientation = settings.page.orientation() == QPageLayout::Portrait ? 1 : 2;
    QByteArray numbers;
    // Eight words for offsets 44 to 59, in the order of devmodeEntries. The length precedes the
    // width.
    for (int number : {orientation, paper.windowsId(), tenths.height(), tenths.width(), 100, settings.copies,
                       trayNumber(settings.source), settings.resolution})
        numbers += word(number);

    // Entries that nothing below fills, such as the driver version at 34 and the media type at
    // 132, are listed as 0.
    QByteArray block(devmodeSize, '\0');
    // One byte less than the field, so that a zero is left to end the text.
    put(block, 0, big5::encode(big5::left(settings.name, nameSize - 1)));
    put(block, 36, word(devmodeSize));
    put(block, 44, numbers);
    put(block, 64, word(settings.resolution));
    put(block, 70, big5::encode(big5::left(paper.name(), nameSize - 1)));
    return block;
}

} // namespace

SetupBlocks setupBlocks(const PrinterSettings& settings)
{
    return {pageSetupBlock(settings.page), devnamesBlock(settings), devmodeBlock(settings)};
}

Table setupEntries(const SetupBlocks& blocks)
{
    Table rows({Field::text("src", 20), Field::text("name", 40), Field::text("value", 80)});
    // The rows follow the order of the entry lists, not that of the offsets.
    const auto list = [&](const char* source, const std::vector<Entry>& entries, const QByteArray& block) {
        for (const Entry& entry : entries)
            rows.append({{"src", source}, {"name", entry.caption}, {"value", shown(entry, block)}});
    };
    list("PAGESETUPDLG", pageSetupEntries(), blocks.pageSetupDlg);
    list("DEVNAMES", devnamesEntries(), blocks.devnames);
    list("DEVMODE", devmodeEntries(), blocks.devmode);
    return rows;
}

quint32 buf2dword(const QByteArray& bytes)
{
    // Missing bytes count as zero and those after the fourth are ignored: the bytes 34 12 in
    // hexadecimal give 0x1234, and no bytes at all give 0.
    return qFromLittleEndian<quint32>(bytes.leftJustified(4, '\0').constData());
}

quint16 buf2word(const QByteArray& bytes)
{
    return static_cast<quint16>(buf2dword(bytes));
}

QByteArray num2dword(quint32 number)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}

QString mem2str(const QByteArray& bytes)
{
    // Without a zero byte the text runs to the end of the bytes and no further.
    return big5::decode(bytes.left(qstrnlen(bytes.constData(), bytes.size())));
}

} // namespace semox
