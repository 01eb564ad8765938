// semox_icon FILE: writes the icon that the program's windows show as a Windows icon file, in the sizes
// that Explorer, the Start menu and the taskbar ask for, for the Windows program's resources.

#include "runtime/ui/look.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {

void put16(QByteArray& bytes, int value)
{
    const quint16 little = qToLittleEndian(quint16(value));
    bytes.append(reinterpret_cast<const char*>(&little), 2);
}

void put32(QByteArray& bytes, qint64 value)
{
    const quint32 little = qToLittleEndian(quint32(value));
    bytes.append(reinterpret_cast<const char*>(&little), 4);
}

QImage drawn(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    semox::look::icon(semox::look::Icon::Program).paint(&painter, image.rect());
    return image;
}

// The large size as PNG; the small ones as 32-bit device-independent bitmaps with an empty mask, which
// every part of Windows reads.
QByteArray frame(const QImage& image)
{
    QByteArray bytes;
    if (image.width() >= 256) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    const int size = image.width();
    const int maskRow = (size + 31) / 32 * 4;
    put32(bytes, 40);
    put32(bytes, size);
    put32(bytes, 2 * size); // the colours and the mask
    put16(bytes, 1);
    put16(bytes, 32);
    put32(bytes, 0);
    put32(bytes, size * size * 4 + size * maskRow);
    for (int i = 0; i < 4; ++i)
        put32(bytes, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            put32(bytes, image.pixel(x, y)); // BGRA in memory
    bytes.append(QByteArray(size * maskRow, '\0'));
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
    QList<QByteArray> frames;
    for (const int size : sizes)
        frames.push_back(frame(drawn(size)));
    QByteArray file;
    put16(file, 0);
    put16(file, 1); // an icon
    put16(file, int(frames.size()));
    qint64 offset = 6 + 16 * frames.size();
    for (int i = 0; i < frames.size(); ++i) {
        file.append(char(sizes[i] & 0xff)); // 0 is 256
        file.append(char(sizes[i] & 0xff));
        file.append('\0');
        file.append('\0');
        put16(file, 1);
        put16(file, 32);
        put32(file, frames[i].size());
        put32(file, offset);
        offset += frames[i].size();
    }
    for (const QByteArray& bytes : frames)
        file.append(bytes);
    QFile out(QString::fromLocal8Bit(argv[1]));
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && out.flush() ? 0 : 1;
}
