/*
 * Writes zip archives from lists of parts, and a small xlsx workbook as one such list.
 * writeCraftedWorkbook() wraps the caller's rows and shared texts in the XML that a workbook needs
 * and hands the parts to writeArchive(). A part with padding or a tail is produced piece by piece
 * by Padded, so its blanks are not held in memory; other parts are read from their own buffers.
 * libzip reads the contents only when the archive is closed.
 */
#include "support/crafted_workbook.h"

#include <memory>
#include <stdexcept>
#include <zip.h>

namespace semox {

namespace {

// Hands libzip the blanks of a part as it asks for them, without holding them.
class Padded {
public:
    explicit Padded(const ArchivePart& part) : part_(part) {}

    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* self = static_cast<Padded*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            // libzip can open a source more than once, so each opening starts from the first byte.
            self->at_ = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return self->read(static_cast<char*>(data), qint64(length));
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = zip_uint64_t(self->size());
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_FREE:
            // The source owns this object, which writeArchive() made with new, and gives it up
            // here.
            delete self;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // Seeking is not offered, so reads run from front to back; the list must end with -1.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return 0;
        }
    }

private:
    qint64 size() const { return part_.bytes.size() + part_.padding + part_.tail.size(); }

    zip_int64_t read(char* data, qint64 length)
    {
        const qint64 start = at_;
        const qint64 blanksFrom = part_.bytes.size();
        const qint64 tailFrom = blanksFrom + part_.padding;
        // With 10 bytes, 100 blanks, a tail of 5 and a length of 50, the first read gives the
        // bytes and 40 blanks, the second 50 blanks, the third 10 blanks and the tail. A fourth
        // returns 0, which means the end.
        for (; at_ < size() && at_ - start < length; ++at_) {
            if (at_ < blanksFrom)
                *data++ = part_.bytes[at_];
            else if (at_ >= tailFrom)
                *data++ = part_.tail[at_ - tailFrom];
            else {
                const qint64 blanks = std::min(tailFrom, start + length) - at_;
                memset(data, ' ', size_t(blanks));
                data += blanks;
                // One less, as the loop's own step adds the last.
                at_ += blanks - 1;
            }
        }
        return at_ - start;
    }

    ArchivePart part_;
    qint64 at_ = 0;
};

} // namespace

void writeArchive(const QString& path, const std::vector<ArchivePart>& parts)
{
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open");
    const auto failed = [&](const char* what) {
        // Frees the archive without writing it, which a failed zip_close() leaves to the caller as
        // well.
        zip_discard(archive);
        throw std::runtime_error(what);
    };
    for (const ArchivePart& part : parts) {
        zip_source_t* source = part.padding == 0 && part.tail.isEmpty()
                                   ? zip_source_buffer(archive, part.bytes.constData(), part.bytes.size(), 0)
                                   : zip_source_function(archive, Padded::callback, new Padded(part));
        const zip_int64_t index =
            source ? zip_file_add(archive, part.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive takes over a source only when adding it succeeds, so here it is still to
            // be freed. Two parts of one name also end here.
            zip_source_free(source);
            failed("zip_file_add");
        }
    }
    // The buffers are read here, so they must live until now.
    if (zip_close(archive) != 0)
        failed("zip_close");
}

void writeCraftedWorkbook(const QString& path, const QByteArray& rows, const QByteArray& sharedTexts,
                          qint64 padding)
{
    const QByteArray relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    QByteArray bookRelations =
        R"(<Relationship Id="rId1" Type=")" + relations + R"(/worksheet" Target="worksheets/sheet1.xml"/>)";
    if (!sharedTexts.isEmpty())
        bookRelations += R"(<Relationship Id="rId2" Type=")" + relations +
                         R"(/sharedStrings" Target="sharedStrings.xml"/>)";
    bookRelations += R"(<Relationship Id="rId3" Type=")" + relations + R"(/styles" Target="styles.xml"/>)";
    const QByteArray packageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
    // rows and sharedTexts go in as XML, unescaped. Cell style 1 has number format 14, a built-in
    // date format, so a number in a cell with s="1" stands for a date. The padding lies between
    // the end of sheetData and the end of worksheet, where blanks leave the XML well formed.
    std::vector<ArchivePart> parts{
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"_rels/.rels", R"(<Relationships xmlns=")" + packageRelations +
                            R"("><Relationship Id="rId1" Type=")" + relations +
                            R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml", R"(<workbook xmlns=")" + main + R"(" xmlns:r=")" + relations +
                                R"("><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns=")" + packageRelations + R"(">)" + bookRelations + "</Relationships>"},
        {"xl/styles.xml", R"(<styleSheet xmlns=")" + main +
                              R"("><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<worksheet xmlns=")" + main + R"("><sheetData>)" + rows + "</sheetData>", padding,
         "</worksheet>"},
    };
    // This part and its relation rId2 above come and go together.
    if (!sharedTexts.isEmpty())
        parts.push_back(
            {"xl/sharedStrings.xml", R"(<sst xmlns=")" + main + R"(">)" + sharedTexts + "</sst>"});
    writeArchive(path, parts);
}

} // namespace semox
