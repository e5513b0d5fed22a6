/*
 * Turns the generator's and decoder's values into the words the identifier screen shows, keeping
 * no state between calls. Kind, epoch and namespace names come from the library's own raw values,
 * so they are not spelled a second time here. User text enters through decode, and the DecodedID
 * that comes back feeds structureDetail and statusText. Dates pass through seconds() on their way
 * to the formatters.
 */
#include "Tinkerdesk/Identifiers/IDText.h"

#include <QStringList>

#include <chrono>

#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "TinkerdeskKit/Platform/DateFormat.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Counts in floating point, so fractions survive: 1500 ms after the clock's epoch gives 1.5.
double seconds(IDTimePoint date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

}  // namespace

std::string ZoneIDTimeZone::format(IDTimePoint date, std::string_view pattern) const {
    return DateFormat(pattern, zone_).format(seconds(date));
}

namespace IDText {

QString kindTitle(IDKind kind) { return qt(rawValue(kind)); }

QString epochLabel(SnowflakeEpoch epoch) { return qt(rawValue(epoch)); }

QString namespaceLabel(UUIDNamespace ns) { return qt(rawValue(ns)); }

QString outputTitle(IDKind kind, std::int64_t count) {
    if (info(kind).isNameBased) return kindTitle(kind);
    return QString::number(count) + QStringLiteral(" \u00D7 ") + kindTitle(kind);
}

QString namePlaceholder(UUIDNamespace ns) { return qt(info(ns).placeholder); }

QString nanoSizeLabel(std::int64_t size) { return QStringLiteral("Size ") + QString::number(size); }

QString nanoSizeAccessibleLabel(std::int64_t size) {
    return QStringLiteral("Size, ") + QString::number(size) + QStringLiteral(" characters");
}

std::optional<QString> structureDetail(const DecodedID& decoded) {
    if (!decoded.inputForm) return std::nullopt;
    return QStringLiteral("from ") + qt(*decoded.inputForm);
}

QString statusText(const DecodedID& decoded, IDTimePoint now) {
    const QString title = qt(decoded.title);
    if (!decoded.date) return title;
    const auto instant = timestampInstant(seconds(*decoded.date));
    return title + QStringLiteral(" \u00B7 created ") + qt(TimestampTool::relative(instant, timestampInstant(seconds(now))));
}

std::optional<IDDecodeResult> decode(const QString& text, SnowflakeEpoch epoch, const IDTimeZone& zone) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // The decoder gets the trimmed text, so spaces or a line break picked up while copying do not
    // reach it.
    return IDDecoder::decode(trimmed.toStdString(), epoch, zone);
}

std::optional<QString> firstIdentifier(const QString& output) {
    // Returns on the first pass: "\n\nabc\ndef" gives "abc", and an output without any non-empty
    // line falls through to nothing.
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) return line;
    return std::nullopt;
}

std::optional<QString> sampleIdentifier(IDKind kind) {
    IDOptions options;
    options.uppercase = kind == IDKind::ulid;
    options.hyphens = true;
    options.uuidNamespace = UUIDNamespace::dns;
    options.name = IDToolOptions::defaultName.toStdString();
    options.nanoSize = IDToolOptions::defaultNanoSize;
    options.nanoAlphabet = std::string(IDGenerator::nanoIDAlphabet);
    const auto made = IDGenerator::generate(kind, 1, options, IDGenerator::Clock::now());
    // A failure and an empty list both end as nothing, so front() is only reached with an element
    // present.
    if (!made || made->empty()) return std::nullopt;
    return QString::fromStdString(made->front());
}

// Nano ID and KSUID use both letter cases as distinct digits, so changing the case would change
// the identifier. The test is by exclusion: a kind added later shows the switch unless it is named
// here.
bool showsUppercase(IDKind kind) { return kind != IDKind::nanoID && kind != IDKind::ksuid; }

bool showsHyphens(IDKind kind) { return info(kind).isUUID; }

}  // namespace IDText

}  // namespace tinkerdesk
