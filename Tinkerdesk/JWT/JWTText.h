#pragma once
// The JWT screen's words, as pure functions of what it shows: the tab
// titles, the status badge and time rows of a decoded token, the key
// fields' titles and placeholders, the verification outcome, and the encode
// pane's labels and when its hint or error shows.

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/JWT/JWTState.h"

namespace tinkerdesk {

class LocaleDateFormat;

namespace JWTText {

QString modeTitle(JWTMode mode);

// --- The decode tab.
inline const QString tokenTitle = QStringLiteral("Token");
inline const QString tokenAxLabel = QStringLiteral("JWT input");
inline const QString headerTitle = QStringLiteral("Header");
inline const QString headerAxLabel = QStringLiteral("Decoded JWT header");
inline const QString payloadTitle = QStringLiteral("Payload");
inline const QString payloadAxLabel = QStringLiteral("Decoded JWT payload");
inline const QString emptySymbol = QStringLiteral("key.viewfinder");
inline const QString emptyTitle = QStringLiteral("Paste a JWT to decode it");
inline const QString emptyHint = QStringLiteral("A Bearer prefix is fine.");

// Nothing but white space and line breaks (the result block shows the
// empty state then). Reads from the front, so a long token costs nothing.
bool isBlank(const QString& text);

struct StatusBadge {
    QString text;
    Badge::Tint tint;
    friend bool operator==(const StatusBadge&, const StatusBadge&) = default;
};
// The first rule that holds: "Expired", "Not Yet Valid", "No Expiry", "Valid".
StatusBadge statusBadge(const DecodedJWT& jwt, JWTInstant now);

// "alg: " and the header's own text; nothing without an algorithm.
std::optional<QString> algorithmText(const DecodedJWT& jwt);
// "none" in any letter case.
bool isUnsigned(const DecodedJWT& jwt);
inline const QString unsignedTitle = QStringLiteral("Unsigned");
inline const QString unsignedSymbol = QStringLiteral("exclamationmark.triangle.fill");
inline const QString unsignedHelp =
    QStringLiteral("alg: none \u2014 this token has no signature. Never accept it on a server.");

struct DateRow {
    QString claim;  // the row's identity
    QString label;  // "Expires (exp)"
    QString date;
    QString relative;  // "· in 2 hours"
    friend bool operator==(const DateRow&, const DateRow&) = default;
};
std::vector<DateRow> dateRows(const DecodedJWT& jwt, JWTInstant now, const LocaleDateFormat& formatter);

// --- Keys.
// True for a missing or unrecognised algorithm (the names are
// case-sensitive: "none" and "hs256" are unrecognised) and for HMAC.
bool usesSecret(const std::optional<QString>& algorithm);
std::optional<JWTAlgorithm> recognisedAlgorithm(const std::optional<QString>& algorithm);
QString keyPlaceholder(std::optional<JWTAlgorithm> algorithm, bool signing);
QString verifyKeyTitle(bool usesSecret);   // "Secret", "Public key"
QString verifyKeyAxLabel(bool usesSecret);
QString signingKeyTitle(JWTAlgorithm algorithm);  // "Secret", "Private key"
QString signingKeyAxLabel(JWTAlgorithm algorithm);

inline const QString rememberKeysTitle = QStringLiteral("Remember keys");
inline const QString rememberKeysHelp =
    QStringLiteral("Keep keys while switching tools until Tinkerdesk quits. Keys are never saved.");
// The checkbox stands while there is a key or the flag is on.
bool showsRememberKeys(const QString& verifyKey, bool rememberKeys);

inline const QString encodingMenuTitle = QStringLiteral("Secret encoding");
inline const QString encodingMenuHelp = QStringLiteral("Secret encoding: UTF-8 text, Base64 or hex bytes");
QString encodingTitle(SecretEncoding encoding);

inline const QString pasteTitle = QStringLiteral("Paste");
inline const QString pasteSymbol = QStringLiteral("doc.on.clipboard");
inline const QString pasteHelp = QStringLiteral("Replace the key with the clipboard contents");
inline const QString clearTitle = QStringLiteral("Clear");
inline const QString clearSymbol = QStringLiteral("xmark.circle");
inline const QString clearHelp = QStringLiteral("Clear the key");

// What the verification label shows.
struct Verification {
    enum class Shape { nothing, chip, chipAndMessage, text };
    Shape shape = Shape::nothing;
    QString text;  // the chip's text, or the plain text
    QString symbol;
    StatusChip::Tone tone = StatusChip::Tone::neutral;
    QString help;
    QString message;  // beside the chip of a key error
    friend bool operator==(const Verification&, const Verification&) = default;
};
Verification verification(const std::optional<JWTVerification>& verification, bool usesSecret);

// --- The encode tab.
inline const QString algorithmLabel = QStringLiteral("Algorithm");
struct AlgorithmSection {
    QString title;
    std::vector<JWTAlgorithm> algorithms;
};
const std::vector<AlgorithmSection>& algorithmSections();
inline const QString claimsTitle = QStringLiteral("Claims");
inline const QString claimsSymbol = QStringLiteral("clock");
inline const QString claimsHelp = QStringLiteral("Set time claims in the payload");
inline const QString setIssuedAtTitle = QStringLiteral("Set iat to Now");
inline const QString setExpiryTitle = QStringLiteral("Set exp to 1 Hour from Now");
inline const QString verifyTitle = QStringLiteral("Verify in Decoder");
inline const QString verifySymbol = QStringLiteral("checkmark.seal");
inline const QString verifyHelp = QStringLiteral("Open the token in the Decode tab with this key");
inline const QString encodeHeaderTitle = QStringLiteral("Header");
inline const QString encodeHeaderAxLabel = QStringLiteral("JWT header JSON");
inline const QString encodePayloadTitle = QStringLiteral("Payload");
inline const QString encodePayloadAxLabel = QStringLiteral("JWT payload JSON");
inline const QString signedTitle = QStringLiteral("Token");
inline const QString signedAxLabel = QStringLiteral("Signed JWT");
inline const QString signSymbol = QStringLiteral("signature");
// "Add a secret to sign" or "Add a private key to sign".
QString signHint(JWTAlgorithm algorithm);
// The hint stands over an empty token while the key is blank; the error
// under it only while the key is not blank.
bool showsSignHint(const JWTOutput& output, const QString& signingKey);
std::optional<QString> shownEncodeError(const JWTOutput& output, const QString& signingKey);

}  // namespace JWTText

}  // namespace tinkerdesk
