#pragma once
// The identifier screen's words and the small pure steps behind them: the
// output title, the decode status, the name field's prompts, the Nano ID
// size labels, the decode of the field's text and the sample identifiers.

#include <QString>

#include <optional>

#include "TinkerdeskKit/Encoding/IDDecoder.h"
#include "TinkerdeskKit/Encoding/IDGenerator.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

// Writes the decoder's local-time rows in one of the database's zones.
class ZoneIDTimeZone final : public IDTimeZone {
public:
    explicit ZoneIDTimeZone(TimeZone zone) : zone_(std::move(zone)) {}
    std::string format(IDTimePoint date, std::string_view pattern) const override;

private:
    TimeZone zone_;
};

using IDDecodeResult = Expected<DecodedID, IDDecodeError>;

namespace IDText {

QString kindTitle(IDKind kind);                // "UUID v4", "Nano ID"
QString epochLabel(SnowflakeEpoch epoch);      // "Twitter / X", "Discord"
QString namespaceLabel(UUIDNamespace ns);      // "DNS", "URL", "OID", "X.500", "Custom"
// "5 × UUID v4"; a name-based kind makes one per name, so its title alone.
QString outputTitle(IDKind kind, std::int64_t count);
// The name field's prompt for a namespace.
QString namePlaceholder(UUIDNamespace ns);
QString nanoSizeLabel(std::int64_t size);           // "Size 21"
QString nanoSizeAccessibleLabel(std::int64_t size);  // "Size, 21 characters"
// "from braced" for a UUID written in another form; nothing otherwise.
std::optional<QString> structureDetail(const DecodedID& decoded);
// The title, and " · created " with the relative time when there is a date.
QString statusText(const DecodedID& decoded, IDTimePoint now);
// Nothing for a text that is blank once trimmed; else the decoder's answer.
std::optional<IDDecodeResult> decode(const QString& text, SnowflakeEpoch epoch, const IDTimeZone& zone);
// The first non-empty line of a generated output.
std::optional<QString> firstIdentifier(const QString& output);
// One fresh identifier for a sample link: the plain defaults, upper case
// only for the ULID.
std::optional<QString> sampleIdentifier(IDKind kind);
bool showsUppercase(IDKind kind);  // UUIDs, ULID and ObjectId
bool showsHyphens(IDKind kind);    // UUIDs

inline const QString decodeTitle = QStringLiteral("Decode");
inline const QString pasteTitle = QStringLiteral("Paste");
inline const QString pasteHelp = QStringLiteral("Decode the ID on the clipboard");
inline const QString pasteAccessibleLabel = QStringLiteral("Paste ID to decode");
inline const QString clearTitle = QStringLiteral("Clear");
inline const QString clearAccessibleLabel = QStringLiteral("Clear ID to decode");
inline const QString decodePlaceholder = QStringLiteral("UUID, ULID, ObjectId, Snowflake or KSUID");
inline const QString decodeAccessibleLabel = QStringLiteral("ID to decode");
inline const QString epochHelp = QStringLiteral("Which epoch the Snowflake counts from");
inline const QString epochAccessibleLabel = QStringLiteral("Snowflake epoch");
inline const QString emptyTitle = QStringLiteral("Paste an ID to look inside");
inline const QString unknownTitle = QStringLiteral("Unknown format");
inline const QString structureTitle = QStringLiteral("Structure");
inline const QString conversionsTitle = QStringLiteral("Conversions");
inline const QString generateTitle = QStringLiteral("Generate");
inline const QString generateHelp = QStringLiteral("Generate new IDs (Ctrl+R)");
inline const QString kindTitleText = QStringLiteral("Kind");
inline const QString kindAccessibleLabel = QStringLiteral("ID kind");
inline const QString countTitle = QStringLiteral("Count");
inline const QString countHelp = QStringLiteral("How many to generate (1\u20131000)");
inline const QString countAccessibleLabel = QStringLiteral("Number of IDs");
inline const QString uppercaseTitle = QStringLiteral("Uppercase");
inline const QString hyphensTitle = QStringLiteral("Hyphens");
inline const QString namespaceHelp = QStringLiteral("Namespace hashed together with the name");
inline const QString namespaceAccessibleLabel = QStringLiteral("Namespace");
inline const QString customNamespacePlaceholder = QStringLiteral("Namespace UUID");
inline const QString customNamespaceAccessibleLabel = QStringLiteral("Custom namespace UUID");
inline const QString nameHelp = QStringLiteral("One UUID per line");
inline const QString nameAccessibleLabel = QStringLiteral("Name, one per line");
inline const QString alphabetPlaceholder = QStringLiteral("Alphabet");
inline const QString alphabetAccessibleLabel = QStringLiteral("Nano ID alphabet");
inline const QString resetTitle = QStringLiteral("Reset");
inline const QString resetHelp = QStringLiteral("21 characters from A\u2013Z a\u2013z 0\u20139 _ -");
inline const QString outputAccessibleLabel = QStringLiteral("Generated IDs");
inline const QString decodeFirstTitle = QStringLiteral("Decode");
inline const QString decodeFirstHelp = QStringLiteral("Decode the first ID");
inline const QString decodeFirstAccessibleLabel = QStringLiteral("Decode the first generated ID");
inline const QString showConversionsKey = QStringLiteral("ids.showConversions");

}  // namespace IDText

}  // namespace tinkerdesk
