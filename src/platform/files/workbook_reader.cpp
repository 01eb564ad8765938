#include "platform/files/workbook_reader.h"

#include "platform/files/atomic_file.h"
#include "platform/values/failure.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <zip.h>

namespace semox {

namespace {

using Xml = QXmlStreamReader;

struct Damaged {};
// Beyond what an import can take, whatever the file claims to be.
struct TooLarge {};

// What the reader will take of a workbook. An import holds at most a hundred thousand lines of a few
// columns, so a file that passes these is something other than a list of employees; they are checked
// before anything is unpacked or kept, so that a small file cannot make the program take gigabytes.
constexpr qint64 largestFile = 256 << 20;
constexpr qint64 largestPart = 256 << 20; // unpacked; read a piece at a time, never held whole
// Of bytes between two marks of the markup. A text that a cell holds takes at most a tenth of it, and the
// XML reader holds such a run whole.
constexpr qint64 longestRun = 1 << 20;
constexpr int mostTexts = 1 << 20; // shared texts, as many as a sheet has rows
constexpr qsizetype mostHeldCharacters = 64 << 20;
constexpr qsizetype longestText = 32767; // what a spreadsheet lets a cell hold

// One part of the archive, unpacked as the XML reader asks for it.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_t* archive, const QString& part)
    {
        const QByteArray name = part.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive, name.constData(), ZIP_FL_NOCASE, &stat) != 0)
            throw Damaged();
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > quint64(largestPart))
            throw TooLarge();
        file_.reset(zip_fopen(archive, name.constData(), ZIP_FL_NOCASE));
        if (!file_)
            throw Damaged();
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool failed() const { return failed_; }
    bool tooLarge() const { return unpacked_ > largestPart || run_ > longestRun; }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        if (failed_ || tooLarge())
            return -1;
        const zip_int64_t size = zip_fread(file_.get(), data, quint64(std::min(most, longestRun)));
        failed_ = size < 0;
        unpacked_ += std::max<zip_int64_t>(size, 0);
        // No piece is longer than the longest run, so only the last run of each piece counts.
        zip_int64_t mark = size - 1;
        while (mark >= 0 && data[mark] != '<' && data[mark] != '>')
            --mark;
        run_ = mark < 0 ? run_ + std::max<zip_int64_t>(size, 0) : size - 1 - mark;
        return tooLarge() ? -1 : size;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file_{nullptr, zip_fclose};
    qint64 unpacked_ = 0;
    qint64 run_ = 0;
    bool failed_ = false;
};

// The zip archive of XML parts that a workbook is. Not left to liborcus, which skips the checksums (a
// damaged file yields other amounts) and drops texts that are stored inline.
class Package {
public:
    explicit Package(QByteArray bytes) : bytes_(std::move(bytes))
    {
        zip_source_t* source = zip_source_buffer_create(bytes_.constData(), bytes_.size(), 0, nullptr);
        archive_.reset(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr);
        if (!archive_) {
            zip_source_free(source);
            throw Damaged();
        }
    }

    // Stops at the start of every element of the part that the visitor has not read itself.
    void read(const QString& part, const std::function<void(Xml&)>& visit) const
    {
        PartDevice device(archive_.get(), part);
        Xml xml(&device);
        while (!xml.atEnd())
            if (xml.readNext() == Xml::StartElement)
                visit(xml);
        if (device.tooLarge())
            throw TooLarge();
        if (xml.hasError() || device.failed())
            throw Damaged();
    }

private:
    QByteArray bytes_;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive_{nullptr, zip_discard};
};

// A text that the reader keeps, counted against what it may hold in all.
QString kept(QString text, qsizetype& held)
{
    held += text.size();
    if (text.size() > longestText || held > mostHeldCharacters)
        throw TooLarge();
    return text;
}

// By its name without the prefix, which writers are free to choose.
QString attribute(const Xml& xml, QStringView name)
{
    for (const QXmlStreamAttribute& each : xml.attributes())
        if (each.name() == name)
            return each.value().toString();
    return {};
}

// The parts that a part refers to, each under its id and under its kind ("styles").
QHash<QString, QString> relatives(const Package& package, const QString& part)
{
    const QString folder = part.left(part.lastIndexOf('/') + 1);
    QHash<QString, QString> parts;
    package.read(folder + "_rels/" + part.mid(folder.size()) + ".rels", [&](Xml& xml) {
        const QString target = attribute(xml, u"Target");
        parts[attribute(xml, u"Id")] = parts[attribute(xml, u"Type").section('/', -1)] =
            target.startsWith('/') ? target.mid(1) : QDir::cleanPath(folder + target);
    });
    return parts;
}

// The runs of a text, joined, without the reading aids that may stand above them. A run holds no runs.
QString richText(Xml& xml, bool inRun = false)
{
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t")
            text += xml.readElementText();
        else if (xml.name() == u"r" && !inRun)
            text += richText(xml, true);
        else
            xml.skipCurrentElement();
        if (text.size() > longestText)
            throw TooLarge();
    }
    return text;
}

bool isBuiltInDateFormat(int id)
{
    // From 27 on these are the Chinese and Republic-of-China forms.
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 58);
}

bool isDateFormat(QString code)
{
    static const QRegularExpression noDatePart(R"("[^"]*"|\[[^\]]*\]|[\\_*].|General|G/\w+|E[+-])",
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression yearOrDay("[yedYED]");
    return code.remove(noDatePart).contains(yearOrDay);
}

// To the fifteen digits that a spreadsheet shows, so that 0.1 + 0.2 is 0.3.
QString plainDigits(double number)
{
    return QString::number(QString::number(number, 'g', 15).toDouble(), 'f', QLocale::FloatingPointShortest);
}

// Counted from 0: "C7" is 2.
int columnOf(const QString& reference)
{
    constexpr int longestName = 3;
    int column = 0;
    for (const QChar letter : reference.left(longestName))
        if (letter >= 'A' && letter <= 'Z')
            column = column * 26 + letter.unicode() - 'A' + 1;
    return column - 1;
}

class Workbook {
public:
    explicit Workbook(QByteArray bytes) : package_(std::move(bytes))
    {
        const QString main = relatives(package_, {}).value("officeDocument");
        const QHash<QString, QString> parts = relatives(package_, main);
        package_.read(main, [&](Xml& xml) {
            if (xml.name() == u"sheet" && firstSheet_.isEmpty())
                firstSheet_ = parts.value(attribute(xml, u"id"));
            if (const QString from1904 = attribute(xml, u"date1904"); from1904 == "1" || from1904 == "true")
                dayZero_ = {1904, 1, 1};
        });
        if (parts.contains("sharedStrings"))
            readTexts(parts["sharedStrings"]);
        if (parts.contains("styles"))
            readStyles(parts["styles"]);
    }

    SheetTexts rows(int columns) const
    {
        constexpr int mostRows = 1 << 20;
        SheetTexts rows;
        int row = 0; // from 1
        int column = -1;
        package_.read(firstSheet_, [&](Xml& xml) {
            // Rows and cells need not say where they are; they then follow the one before.
            if (xml.name() == u"row") {
                row = std::max(attribute(xml, u"r").toInt(), row + 1);
                column = -1;
            } else if (xml.name() == u"c") {
                column = std::max(columnOf(attribute(xml, u"r")), column + 1);
                if (row < 1 || row > mostRows)
                    throw Damaged();
                if (const QString text = cell(xml); column < columns && !text.isEmpty()) {
                    rows.resize(row);
                    rows.back().resize(column);
                    rows.back() << kept(text, held_);
                }
            }
        });
        return rows;
    }

private:
    void readTexts(const QString& part)
    {
        package_.read(part, [&](Xml& xml) {
            if (xml.name() == u"sst" && attribute(xml, u"uniqueCount").toLongLong() > mostTexts)
                throw TooLarge();
            if (xml.name() != u"si")
                return;
            if (texts_.size() == mostTexts)
                throw TooLarge();
            texts_ << kept(richText(xml), held_);
        });
    }

    void readStyles(const QString& part)
    {
        QHash<int, bool> ownFormats;
        package_.read(part, [&](Xml& xml) {
            if (xml.name() == u"numFmt")
                ownFormats[attribute(xml, u"numFmtId").toInt()] = isDateFormat(attribute(xml, u"formatCode"));
            if (xml.name() != u"cellXfs")
                return;
            for (; xml.readNextStartElement(); xml.skipCurrentElement()) {
                const int format = attribute(xml, u"numFmtId").toInt();
                showsDate_ << ownFormats.value(format, isBuiltInDateFormat(format));
            }
        });
    }

    QString cell(Xml& xml) const
    {
        const QString type = attribute(xml, u"t");
        const int style = attribute(xml, u"s").toInt();
        QString stored;
        std::optional<QString> formula;
        bool calculated = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v") {
                stored = xml.readElementText();
                calculated = true;
            } else if (xml.name() == u"is")
                stored = richText(xml);
            else if (xml.name() == u"f")
                formula = xml.readElementText();
            else
                xml.skipCurrentElement();
        }
        // What the file holds of a formula that was never calculated is the formula alone.
        if (formula && !calculated)
            return "=" + *formula;
        if (stored.isEmpty())
            return {};
        if (type == "s")
            return sharedText(stored);
        if (type == "b")
            return stored == "0" ? "FALSE" : "TRUE";
        if (type == "d")
            return stored.left(10).replace('-', '/');
        return type.isEmpty() || type == "n" ? number(stored, style) : stored;
    }

    // Plain decimal digits that name one of the texts; anything else would take another cell's text.
    QString sharedText(const QString& stored) const
    {
        static const QRegularExpression digits("^[0-9]{1,9}$");
        if (!digits.match(stored).hasMatch() || stored.toInt() >= texts_.size())
            throw Damaged();
        return texts_[stored.toInt()];
    }

    // As the file has it when it is no number at all ("NaN", "#N/A"), so that nobody takes it for 0.
    QString number(const QString& stored, int style) const
    {
        bool isNumber = false;
        const double value = stored.toDouble(&isNumber);
        if (!isNumber || !std::isfinite(value))
            return stored;
        constexpr int lastDay = 2958465; // 9999/12/31
        if (showsDate_.value(style) && value >= 1 && value <= lastDay)
            return dayZero_.addDays(static_cast<qint64>(value)).toString("yyyy/MM/dd");
        return plainDigits(value);
    }

    Package package_;
    QString firstSheet_;
    QDate dayZero_{1899, 12, 30};
    QStringList texts_;
    QList<bool> showsDate_;      // for each cell style
    mutable qsizetype held_ = 0; // characters of the texts kept
};

} // namespace

SheetTexts readWorkbook(const QString& path, int columns)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    const auto tooLarge = [&] {
        return Failure("無法讀取 " + shownPath +
                       "\n檔案內容超出一次可匯入的大小,請只留下要匯入的資料,另存為 .xlsx 後再匯入");
    };
    const auto damaged = [&] {
        return Failure("無法讀取 " + shownPath + "\n檔案已損壞或不是 .xlsx 活頁簿,請另存為 .xlsx 後再匯入");
    };
    QByteArray bytes;
    try {
        bytes = readFile(path, largestFile);
    } catch (const UnfitFile& unfit) {
        throw unfit.cause() == UnfitFile::Cause::TooLarge ? tooLarge() : damaged();
    }
    if (bytes.startsWith("\xD0\xCF\x11\xE0"))
        throw Failure("無法讀取 " + shownPath +
                      "\n這是舊格式(.xls)或設有密碼的檔案,請另存為沒有密碼的 .xlsx 活頁簿後再匯入");
    try {
        return Workbook(std::move(bytes)).rows(columns);
    } catch (const TooLarge&) {
        throw tooLarge();
    } catch (const Damaged&) {
        throw damaged();
    }
}

} // namespace semox
