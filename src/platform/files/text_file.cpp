/*
 * Decodes by the byte order mark, else as UTF-8, and decodes everything again as Big5 if that
 * fails.
 */
#include "platform/files/text_file.h"

#include "platform/files/atomic_file.h"
#include "platform/values/big5.h"

#include <QStringDecoder>

namespace semox {

QString readTextFile(const QString& path)
{
    const QByteArray bytes = readFile(path);
    // Stateless makes a sequence cut off at the end an error too.
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8),
                           QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        text = big5::decode(bytes);
    return text.replace("\r\n", "\n");
}

} // namespace semox
