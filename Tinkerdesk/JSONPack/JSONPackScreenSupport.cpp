/*
 * Converts text between Qt and UTF-8 standard strings, and words counts and byte sizes for the
 * JSON pack's screens.
 */
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"

#include <QByteArray>

#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk::JSONPackScreenSupport {

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The explicit size keeps text after an embedded NUL, which a bare pointer would cut off.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString grouped(long long count, const QLocale& locale) { return PackChromeText::count(count, locale); }

QString counted(long long count, const QString& singular, const QString& plural, const QLocale& locale) {
    // Zero takes the plural: 0 gives "0 keys", 1 gives "1 key".
    return grouped(count, locale) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString plain(long long count) { return PackChromeText::plainNumber(count); }

QString byteSize(long long bytes) { return qt(ByteCount::format(static_cast<std::int64_t>(bytes))); }

}  // namespace tinkerdesk::JSONPackScreenSupport
