// Shapes only: lettering would need fonts, and with them a display.

#include "sample/pictures.h"

#include "platform/files/atomic_file.h"

#include <QImage>
#include <QPainter>

namespace semox::sample {
namespace {

// Painted from back to front, so the order makes the picture: a woman's long hair lies behind the
// shoulders, and the face comes last, over the hair. The coordinates are meant for 350 by 450; the
// shoulders run past the lower edge and are cut off there.
void drawPortrait(QPainter& painter, Sex sex)
{
    const QColor hair(0x3a302c), skin(0xf0cdb0);
    const auto oval = [&](const QColor& colour, const QRect& box) {
        painter.setBrush(colour);
        painter.drawEllipse(box);
    };
    painter.fillRect(painter.window(), QColor(0xd5e5ef));
    if (sex == Sex::Female)
        oval(hair, {80, 70, 190, 270});
    oval(QColor(sex == Sex::Male ? 0x34506b : 0x9a4f5c), {25, 320, 300, 280});
    painter.fillRect(143, 260, 64, 65, skin.darker(106));
    oval(skin.darker(106), {143, 300, 64, 50});
    oval(hair, {97, 70, 156, 160});
    oval(skin, {105, 115, 140, 175});
}

void drawCertificate(QPainter& painter)
{
    const QColor gold(0xb8934a), ink(0x55504a);
    painter.fillRect(painter.window(), QColor(0xfdf8ea));
    painter.fillRect(280, 110, 280, 36, ink);
    for (const int top : {220, 270, 320})
        painter.fillRect(130, top, top == 320 ? 360 : 580, 12, ink.lighter(220));
    painter.setPen(QPen(gold, 8));
    painter.drawRect(painter.window().adjusted(30, 30, -30, -30));
    // No brush is set in this function, so the ellipse stays an open ring, as the frame above
    // stays open.
    painter.setPen(QPen(QColor(0xc0392b), 6));
    painter.drawEllipse(600, 390, 110, 110);
}

void writePicture(const QString& path, QSize size, const std::function<void(QPainter&)>& draw)
{
    // A new image starts with undefined pixels, so draw has to cover the whole background first,
    // as both drawing functions do.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    draw(painter);
    // Finishes the painting before the image is saved.
    painter.end();
    replaceFile(path, [&](const QString& temporary) {
        if (!image.save(temporary, "JPEG", 90))
            throw Failure("無法寫入圖形檔：" + path);
    });
}

} // namespace

// The names come from portraitFile and certificateFile, which the employees' rows use as well, so
// their paths lead to these pictures.
void writePictures(const Installation& installation)
{
    makeFolder(installation.path("jpg"));
    for (const Sex sex : {Sex::Male, Sex::Female})
        writePicture(installation.path(portraitFile(sex)), {350, 450},
                     [sex](QPainter& painter) { drawPortrait(painter, sex); });
    writePicture(installation.path(certificateFile), {840, 594}, drawCertificate);
}

} // namespace semox::sample
