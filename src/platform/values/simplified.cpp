/*
 * Character forms are converted by ICU transliterators and bytes by Qt's converters for one code
 * page. The two are separate steps: encode does not simplify its text first, so a caller who wants
 * simplified forms has to call simplified before it.
 */
#include "platform/values/simplified.h"

#include "platform/values/failure.h"

#include <QStringConverter>
#include <unicode/translit.h>

namespace semox::gb {
namespace {

constexpr const char* codePage = "windows-936";

class Mapping {
public:
    explicit Mapping(const char* name)
    {
        UErrorCode status = U_ZERO_ERROR;
        rules_.reset(icu::Transliterator::createInstance(name, UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            throw Failure("無法載入繁簡對照表,請重新安裝本系統");
    }

    QString operator()(const QString& text) const
    {
        icu::UnicodeString mapped(text.utf16(), static_cast<int32_t>(text.size()));
        rules_->transliterate(mapped);
        // Copies the characters out, as the buffer belongs to the local string.
        return QString::fromUtf16(mapped.getBuffer(), mapped.length());
    }

private:
    std::unique_ptr<icu::Transliterator> rules_;
};

} // namespace

QString simplified(const QString& text)
{
    // Built at the first call and kept, so that the rules load once. If the constructor throws,
    // the next call tries again.
    static const Mapping map("Traditional-Simplified");
    return map(text);
}

QString traditional(const QString& text)
{
    static const Mapping map("Simplified-Traditional");
    return map(text);
}

QByteArray encode(const QString& text)
{
    const QByteArray bytes = QStringEncoder(codePage).encode(text);
    // The encoder puts a substitute for a character it cannot express instead of failing, so the
    // bytes are decoded again and compared with the text.
    if (decode(bytes) != text)
        throw Failure("簡體字碼無法表示這段文字:" + text);
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    return QStringDecoder(codePage).decode(bytes);
}

} // namespace semox::gb
