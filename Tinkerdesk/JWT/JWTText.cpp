/*
 * Maps tokens, algorithms and outcomes to the words, symbols and tints the JWT screen shows. The
 * functions keep no state apart from one fixed table, and the current time is passed in, so equal
 * arguments give equal badges. Key wording starts from the header's algorithm text: it is matched
 * to a known algorithm, and that decides between secret and public key. The two functions at the
 * end divide the encode tab between a hint and an error by whether the signing key is blank.
 */
#include "Tinkerdesk/JWT/JWTText.h"

#include <chrono>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Platform/LocaleDateFormat.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk::JWTText {

namespace {

using Tone = StatusChip::Tone;
using Kind = JWTVerification::Kind;

}  // namespace

QString modeTitle(JWTMode mode) { return LiveUTF8::qt(rawValue(mode)); }

// Empty text is blank too. The loop stops at the first character that isn't a space.
bool isBlank(const QString& text) {
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

StatusBadge statusBadge(const DecodedJWT& jwt, JWTInstant now) {
    // The order matters: a token past its expiry reads "Expired" even if its start still lies
    // ahead, and one without an expiry can still read "Not Yet Valid".
    if (jwt.isExpired(now)) return {QStringLiteral("Expired"), Badge::Tint::red};
    if (jwt.isNotYetValid(now)) return {QStringLiteral("Not Yet Valid"), Badge::Tint::orange};
    if (!jwt.expiresAt) return {QStringLiteral("No Expiry"), Badge::Tint::gray};
    return {QStringLiteral("Valid"), Badge::Tint::green};
}

std::optional<QString> algorithmText(const DecodedJWT& jwt) {
    if (!jwt.algorithm) return std::nullopt;
    return QStringLiteral("alg: ") + LiveUTF8::qt(*jwt.algorithm);
}

bool isUnsigned(const DecodedJWT& jwt) {
    // A token without an algorithm isn't reported as unsigned; only the word itself counts, so
    // "None" and "NONE" do.
    return jwt.algorithm && LiveUTF8::qt(*jwt.algorithm).toLower() == QStringLiteral("none");
}

std::vector<DateRow> dateRows(const DecodedJWT& jwt, JWTInstant now, const LocaleDateFormat& formatter) {
    std::vector<DateRow> rows;
    rows.reserve(jwt.dates.size());
    for (const JWTClaimDate& entry : jwt.dates) {
        // The formatter takes whole seconds. Floor rounds towards the earlier second on both sides
        // of 1970: 10.5 becomes 10 and -1.5 becomes -2, where a plain cast would give -1. The
        // relative text below uses the uncut date.
        const auto seconds = std::chrono::floor<std::chrono::seconds>(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(entry.date));
        rows.push_back({LiveUTF8::qt(entry.claim),
                        LiveUTF8::qt(entry.label) + QStringLiteral(" (") + LiveUTF8::qt(entry.claim) +
                            QLatin1Char(')'),
                        LiveUTF8::qt(formatter.format(std::chrono::sys_seconds(seconds.time_since_epoch()))),
                        QStringLiteral("\u00B7 ") + LiveUTF8::qt(TimestampTool::relative(entry.date, now))});
    }
    return rows;
}

// Gives nothing both for a missing algorithm and for a name that isn't known, so callers treat the
// two alike.
std::optional<JWTAlgorithm> recognisedAlgorithm(const std::optional<QString>& algorithm) {
    if (!algorithm) return std::nullopt;
    return jwtAlgorithmFromRawValue(algorithm->toStdString());
}

bool usesSecret(const std::optional<QString>& algorithm) {
    const auto recognised = recognisedAlgorithm(algorithm);
    // An unknown algorithm falls back to a secret, which keeps the encoding menu in reach until a
    // token says otherwise.
    return !recognised || tinkerdesk::usesSecret(*recognised);
}

QString keyPlaceholder(std::optional<JWTAlgorithm> algorithm, bool signing) {
    if (!algorithm) return signing ? QStringLiteral("Secret or private key") : QStringLiteral("Secret or public key");
    QString prefix;
    switch (family(*algorithm)) {
        case JWTAlgorithmFamily::hmac: return QStringLiteral("demo-hmac-key-value");
        case JWTAlgorithmFamily::rsa:
        case JWTAlgorithmFamily::rsaPSS: prefix = QStringLiteral("RSA"); break;
        case JWTAlgorithmFamily::ecdsa:
            // ES512 is the last case here, and its curve is P-521, not P-512: the number in the
            // algorithm's name is the hash size.
            prefix = *algorithm == JWTAlgorithm::es256   ? QStringLiteral("P-256")
                     : *algorithm == JWTAlgorithm::es384 ? QStringLiteral("P-384")
                                                         : QStringLiteral("P-521");
            break;
        case JWTAlgorithmFamily::eddsa: prefix = QStringLiteral("Ed25519"); break;
    }
    return prefix + (signing ? QStringLiteral(" private key \u2014 PEM or JWK")
                             : QStringLiteral(" public key \u2014 PEM, certificate or JWK"));
}

QString verifyKeyTitle(bool usesSecret) { return usesSecret ? QStringLiteral("Secret") : QStringLiteral("Public key"); }

QString verifyKeyAxLabel(bool usesSecret) {
    return usesSecret ? QStringLiteral("Secret to verify the signature")
                      : QStringLiteral("Public key to verify the signature");
}

QString signingKeyTitle(JWTAlgorithm algorithm) {
    return tinkerdesk::usesSecret(algorithm) ? QStringLiteral("Secret") : QStringLiteral("Private key");
}

QString signingKeyAxLabel(JWTAlgorithm algorithm) {
    return tinkerdesk::usesSecret(algorithm) ? QStringLiteral("Secret to sign with")
                                             : QStringLiteral("Private key to sign with");
}

// The flag alone keeps the checkbox up, so it can still be turned off after the key is cleared.
// The test is for an empty key, not a blank one: a single space shows the box.
bool showsRememberKeys(const QString& verifyKey, bool rememberKeys) { return !verifyKey.isEmpty() || rememberKeys; }

QString encodingTitle(SecretEncoding encoding) { return LiveUTF8::qt(rawValue(encoding)); }

// Each result fills Verification by position: shape, text, symbol, tone, help, message. Without a
// verification the default value stands, whose shape is nothing. The usesSecret flag affects only
// the missing-key prompt.
Verification verification(const std::optional<JWTVerification>& verification, bool usesSecret) {
    using Shape = Verification::Shape;
    if (!verification) return {};
    const QString text = LiveUTF8::qt(verification->text());
    switch (verification->kind()) {
        case Kind::verified:
            return {Shape::chip, QStringLiteral("Signature verified"), QStringLiteral("checkmark.seal.fill"),
                    Tone::success, QStringLiteral("Verified with a ") + text, {}};
        case Kind::unsupportedAlgorithm:
            return {Shape::chip, QStringLiteral("Unsupported alg ") + text, QStringLiteral("questionmark.circle.fill"),
                    Tone::neutral,
                    QStringLiteral("Supported: HS, RS and PS 256/384/512, ES256/384/512, EdDSA (Ed25519)."), {}};
        case Kind::keyError:
            // The same text goes in twice: as help it stays whole in the tooltip, as message it
            // may be cut beside the chip.
            return {Shape::chipAndMessage, QStringLiteral("Key not usable"), QStringLiteral("key.slash"),
                    Tone::warning, text, text};
        case Kind::invalidSignature:
            return {Shape::chip, QStringLiteral("Invalid signature"), QStringLiteral("xmark.seal.fill"), Tone::failure,
                    QStringLiteral("The signature doesn't match. Check the key, its encoding and the algorithm."),
                    {}};
        case Kind::algNone:
            return {Shape::chip, QStringLiteral("Unsigned token"), QStringLiteral("exclamationmark.triangle.fill"),
                    Tone::warning, QStringLiteral("alg: none \u2014 there is no signature to verify."), {}};
        case Kind::missingKey:
            return {Shape::text,
                    usesSecret ? QStringLiteral("Enter the secret to verify")
                               : QStringLiteral("Paste the public key to verify"),
                    {}, Tone::neutral, {}, {}};
    }
    return {};
}

const std::vector<AlgorithmSection>& algorithmSections() {
    using A = JWTAlgorithm;
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    // An algorithm left out here would be missing from the sections even if the rest of the code
    // knows it.
    static const std::vector<AlgorithmSection> sections{
        {QStringLiteral("HMAC"), {A::hs256, A::hs384, A::hs512}},
        {QStringLiteral("RSA"), {A::rs256, A::rs384, A::rs512, A::ps256, A::ps384, A::ps512}},
        {QStringLiteral("Elliptic curve"), {A::es256, A::es384, A::es512, A::edDSA}},
    };
    return sections;
}

QString signHint(JWTAlgorithm algorithm) {
    return tinkerdesk::usesSecret(algorithm) ? QStringLiteral("Add a secret to sign")
                                             : QStringLiteral("Add a private key to sign");
}

bool showsSignHint(const JWTOutput& output, const QString& signingKey) {
    // A key of spaces counts as blank, so the hint shows for it as for an empty key. With a real
    // key and a failed signing the hint is gone and the error takes its place.
    return output.token.empty() && isBlank(signingKey);
}

std::optional<QString> shownEncodeError(const JWTOutput& output, const QString& signingKey) {
    // Signing is attempted with a blank key as well, so an error may already be stored; it is held
    // back here until the user has typed a key.
    if (!output.encodeError || isBlank(signingKey)) return std::nullopt;
    return LiveUTF8::qt(*output.encodeError);
}

}  // namespace tinkerdesk::JWTText
