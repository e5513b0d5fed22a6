#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"

#include <QByteArray>

#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk::JSONPackScreenSupport {

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

long long utf8Size(QStringView text) {
    long long bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;  // a lone surrogate is written as the replacement character
        }
    }
    return bytes;
}

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString grouped(long long count, const QLocale& locale) { return JSONPackChromeText::count(count, locale); }

QString counted(long long count, const QString& singular, const QString& plural, const QLocale& locale) {
    return grouped(count, locale) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString plain(long long count) { return JSONPackChromeText::plainNumber(count); }

QString byteSize(long long bytes) { return qt(ByteCount::format(static_cast<std::int64_t>(bytes))); }

}  // namespace tinkerdesk::JSONPackScreenSupport
