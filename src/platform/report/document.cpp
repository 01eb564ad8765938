/*
 * Writes finished pages as XML and reads them back. The writer and the reader mirror each other:
 * geometry and settings are attributes, an attribute left out means zero, and the lines of a text
 * are its child elements. The reader walks forward through the stream, so it takes an element's
 * attributes before moving on and must consume each element to its end before the next. Whatever
 * keeps it from getting usable pages ends as one Failure that names the path.
 */
#include "platform/report/conversions.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace semox::report {

namespace {

const QString rootElement = "semoxReport";

class Writer {
public:
    // The stream writer appends straight to the caller's array, which must outlive this object.
    explicit Writer(QByteArray& bytes) : xml_(&bytes)
    {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(0);
    }

    void write(const Pages& pages)
    {
        const Paper& paper = pages.paper();
        xml_.writeStartDocument();
        xml_.writeStartElement(rootElement);
        xml_.writeAttribute("title", pages.title());
        box({QPointF(), paper.size});
        number("landscape", paper.landscape);
        for (int index = 0; index < pages.count(); ++index)
            write(pages.at(index));
        // This also closes the root element, which is still open here.
        xml_.writeEndDocument();
    }

private:
    void write(const Page& page)
    {
        xml_.writeStartElement("page");
        for (const QRectF& shade : page.shades) {
            xml_.writeEmptyElement("shade");
            box(shade);
        }
        for (const PlacedPicture& picture : page.pictures) {
            xml_.writeEmptyElement("picture");
            box(picture.box);
            xml_.writeAttribute("bytes", picture.bytes.toBase64());
        }
        for (const Rule& rule : page.rules) {
            xml_.writeEmptyElement("rule");
            // The two ends are stored as a rectangle: a line from (10, 50) to (110, 50) becomes x
            // 10, y 50 and width 100, with the zero height left out. A line running left or up
            // gets a negative width or height, and the reader's bottomRight still finds its end.
            box({rule.line.p1(), rule.line.p2()});
            number("thickness", rule.thickness);
            number("dashed", rule.dashed);
        }
        for (const PlacedText& text : page.texts)
            write(text);
        xml_.writeEndElement();
    }

    void write(const PlacedText& text)
    {
        xml_.writeStartElement("text");
        box(text.box);
        xml_.writeAttribute("text", text.text);
        // The attribute's name carries the type of the value, so that the reader knows how to
        // parse it. A value that is text gets no attribute.
        if (!text.value.isText())
            xml_.writeAttribute(text.value.isDate() ? "date" : "number", text.value.text());
        number("decimals", text.decimals);
        number("size", text.size);
        number("bold", text.bold);
        number("align", int(text.align));
        number("tabular", text.tabular);
        number("repeated", text.repeated);
        for (const TextLine& line : text.lines) {
            xml_.writeEmptyElement("line");
            box(line.box);
            xml_.writeAttribute("text", line.text);
        }
        xml_.writeEndElement();
    }

    // Leaves zeros out, which keeps the file short; the reader takes a missing attribute as 0.
    // Flags pass through here too, as 1 or nothing. Six significant digits are kept, so 123.45678
    // is written as 123.457.
    void number(const QString& name, double value)
    {
        if (value != 0)
            xml_.writeAttribute(name, QString::number(value));
    }

    void box(const QRectF& box)
    {
        number("x", box.x());
        number("y", box.y());
        number("width", box.width());
        number("height", box.height());
    }

    QXmlStreamWriter xml_;
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : xml_(bytes) {}

    std::optional<Pages> read()
    {
        if (!xml_.readNextStartElement() || xml_.name() != rootElement)
            return {};
        // The root's attributes can be read only now, before the loop moves the stream on to the
        // first page.
        const QString title = text("title");
        const Paper paper{box().size(), flag("landscape")};
        // The pages are shared because the function given to Pages outlives this call and may be
        // copied.
        const auto pages = std::make_shared<std::vector<Page>>();
        while (xml_.readNextStartElement())
            pages->push_back(readPage(paper.size));
        // The loop also ends on malformed XML, so the error must be asked for. A paper without
        // width or height is refused as well.
        if (xml_.hasError() || pages->empty() || paper.size.isEmpty())
            return {};
        return Pages(title, paper, int(pages->size()), [pages](int index) { return pages->at(index); });
    }

private:
    Page readPage(QSizeF size)
    {
        Page page{size};
        while (xml_.readNextStartElement()) {
            // readText consumes its element through to the end tag, hence the continue: skipping
            // once more would swallow the rest of the page. The other elements are read from their
            // attributes alone and skipped below, as are elements of unknown names.
            if (xml_.name() == u"text") {
                page.texts.push_back(readText());
                continue;
            }
            if (xml_.name() == u"shade")
                page.shades.push_back(box());
            else if (xml_.name() == u"picture")
                page.pictures.push_back({box(), QByteArray::fromBase64(text("bytes").toLatin1())});
            else if (xml_.name() == u"rule")
                page.rules.push_back(
                    {{box().topLeft(), box().bottomRight()}, number("thickness"), flag("dashed")});
            xml_.skipCurrentElement();
        }
        return page;
    }

    PlacedText readText()
    {
        // The alignment later serves as an index into a list of three, so a number out of range
        // must not get through: 7 becomes Right and -1 the first alignment.
        PlacedText placed{.box = box(),
                          .text = text("text"),
                          .size = number("size"),
                          .bold = flag("bold"),
                          .align = Align(std::clamp(text("align").toInt(), 0, int(Align::Right))),
                          .decimals = std::clamp(text("decimals").toInt(), 0, 18),
                          .tabular = flag("tabular"),
                          .repeated = flag("repeated")};
        if (const auto amount = Decimal::parse(text("number")))
            placed.value = *amount;
        else if (const QDate date = QDate::fromString(text("date"), Qt::ISODate); date.isValid())
            placed.value = date;
        while (xml_.readNextStartElement()) {
            placed.lines.push_back({box(), text("text")});
            xml_.skipCurrentElement();
        }
        return placed;
    }

    QString text(const char* name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }
    bool flag(const char* name) const { return number(name) != 0; }
    QRectF box() const { return {number("x"), number("y"), number("width"), number("height")}; }

    // No paper is ten metres long, so a damaged file cannot ask for an endless picture.
    double number(const char* name) const
    {
        // 9999 is kept, while 10000, an infinity or a NaN fails the comparison and becomes 0.
        const double value = text(name).toDouble();
        return std::abs(value) < 10'000 ? value : 0;
    }

    QXmlStreamReader xml_;
};

} // namespace

QByteArray asDocument(const Pages& pages)
{
    QByteArray bytes;
    Writer(bytes).write(pages);
    return bytes;
}

Pages parseDocument(const QByteArray& bytes, const QString& path)
{
    if (const auto pages = Reader(bytes).read())
        return *pages;
    throw Failure(QString("%1 不是報表文件，或檔案已損壞").arg(QDir::toNativeSeparators(path)));
}

} // namespace semox::report
