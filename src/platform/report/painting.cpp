/*
 * Paints finished pages with Qt, in units of one font size step, so that text sizes come out as
 * whole pixels. paint maps a page from these units to a target rectangle and draws shades,
 * pictures, rules and texts in that order, so the later ones lie on top. picture gives it an image
 * to paint on, while print sets up the printer and leaves the loop over the pages to paintAll.
 * Line breaks and positions are settled before a page gets here.
 */
#include "platform/report/painting.h"

#include "platform/report/typesetting.h"

#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>

namespace semox::report {

namespace {

// Fonts come in whole pixels, and Qt emboldens a font without a bold face only below 64 of them.
constexpr double unitsPerPoint = 1 / sizeStep;
constexpr double unitsPerMillimetre = unitsPerPoint / millimetresPerPoint;
// From the middle of a line of Chinese characters down to their baseline, in ems.
constexpr double baselineDrop = 0.33;

QRectF inUnits(const QRectF& box)
{
    return {box.topLeft() * unitsPerMillimetre, box.size() * unitsPerMillimetre};
}

void paintPicture(QPainter& painter, const PlacedPicture& picture)
{
    const QImage image = QImage::fromData(picture.bytes);
    if (image.isNull())
        return;
    const QRectF room = inUnits(picture.box);
    // Proportions are kept: a picture of 200 by 100 in a room of 50 by 50 becomes 50 by 25, with
    // 12.5 free above and below.
    QRectF box(QPointF(), QSizeF(image.size()).scaled(room.size(), Qt::KeepAspectRatio));
    box.moveCenter(room.center());
    painter.drawImage(box, image);
}

void paintRules(QPainter& painter, const std::vector<Rule>& rules)
{
    const Rule* previous = nullptr;
    for (const Rule& rule : rules) {
        // The pen is set for the first rule and then only where the look differs from the rule
        // before.
        if (!previous || previous->thickness != rule.thickness || previous->dashed != rule.dashed)
            painter.setPen(QPen(Qt::black, rule.thickness * unitsPerMillimetre,
                                rule.dashed ? Qt::DashLine : Qt::SolidLine));
        previous = &rule;
        painter.drawLine(rule.line.p1() * unitsPerMillimetre, rule.line.p2() * unitsPerMillimetre);
    }
}

void paintTexts(QPainter& painter, const std::vector<PlacedText>& texts)
{
    painter.setPen(Qt::black);
    const PlacedText* previous = nullptr;
    for (const PlacedText& text : texts) {
        if (!previous || previous->size != text.size || previous->bold != text.bold)
            painter.setFont(paperFont(qRound(text.size * unitsPerPoint), text.bold));
        previous = &text;
        for (const TextLine& line : text.lines) {
            const QRectF box = inUnits(line.box);
            // drawText takes the left end of the baseline, so alignment must already be in the
            // box. Text of 10 points has its baseline 3.3 points below the middle of the line.
            painter.drawText(QPointF(box.left(), box.center().y() + baselineDrop * text.size * unitsPerPoint),
                             line.text);
        }
    }
}

} // namespace

void paint(QPainter& painter, const Page& page, const QRectF& target)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    const QSizeF size = page.size * unitsPerMillimetre;
    painter.scale(target.width() / size.width(), target.height() / size.height());
    for (const QRectF& shade : page.shades)
        painter.fillRect(inUnits(shade), QColor(shadeColour));
    for (const PlacedPicture& picture : page.pictures)
        paintPicture(painter, picture);
    paintRules(painter, page.rules);
    paintTexts(painter, page.texts);
    painter.restore();
}

QImage picture(const Page& page, int dotsPerInch)
{
    const double dotsPerMillimetre = dotsPerInch / millimetresPerInch;
    // At 254 dots per inch there are 10 to the millimetre, so a sheet of 210 by 297 becomes 2100
    // by 2970 pixels.
    QImage image((page.size * dotsPerMillimetre).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(1000 * dotsPerMillimetre));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, page, image.rect());
    // The painter must let go of the image before the return, because locals are destroyed only
    // after the returned value is made.
    painter.end();
    return image;
}

void paintAll(const Pages& pages, QPagedPaintDevice& device)
{
    const Paper& paper = pages.paper();
    // The size is given upright and the orientation turns it: landscape paper of 297 by 210 is set
    // as 210 by 297.
    device.setPageSize(
        QPageSize(paper.landscape ? paper.size.transposed() : paper.size, QPageSize::Millimeter));
    device.setPageOrientation(paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins({});

    const Failure failure("無法輸出報表，請檢查印表機或輸出的檔案");
    QPainter painter;
    if (!painter.begin(&device))
        throw failure;
    // A job that is stopped half way must not reach the paper.
    auto unfinished = qScopeGuard([&] {
        // Runs when anything below throws, and before the painter is destroyed, since locals go in
        // reverse order. Devices other than a QPrinter have no such call and are left as they are.
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            printer->abort();
    });
    const QRectF sheet(0, 0, paper.size.width() * device.logicalDpiX() / millimetresPerInch,
                       paper.size.height() * device.logicalDpiY() / millimetresPerInch);
    for (int index = 0; index < pages.count(); ++index) {
        if (index > 0 && !device.newPage())
            throw failure;
        paint(painter, pages.at(index), sheet);
    }
    unfinished.dismiss();
    if (!painter.end())
        throw failure;
}

void print(const Pages& pages, QPrinter& printer)
{
    const Paper& paper = pages.paper();
    printer.setDocName(pages.title());
    // Puts the origin at the corner of the paper instead of the printable area. The sheet in
    // paintAll is measured from there.
    printer.setFullPage(true);
    if (paper.source > 0)
        printer.setPaperSource(QPrinter::PaperSource(paper.source));
    if (paper.copies > 0)
        printer.setCopyCount(paper.copies);
    paintAll(pages, printer);
}

} // namespace semox::report
