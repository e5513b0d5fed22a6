/*
 * Turns hash settings, sizes and progress into the strings the screen shows, and judges a pasted
 * checksum along two separate paths. One reads the state into a HashVerdict, which chip then turns
 * into wording, symbol and tone. The other works out which algorithm the pasted text points to and
 * writes that choice back, the one place here that changes the state. Nothing is kept between
 * calls, so a caller has to ask again after the state changes.
 */
#include "Tinkerdesk/Hash/HashText.h"

#include <QFileInfo>

#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::HashText {

// The size goes along because a string_view need not end in a null byte.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString sourceTitle(HashSource source) { return qt(rawValue(source)); }
QString formatTitle(HashOutputFormat format) { return qt(rawValue(format)); }
QString label(HashAlgorithm algorithm, bool hmac) {
    return QString::fromStdString(tinkerdesk::displayName(algorithm, hmac));
}

QString digestsTitle(bool hmac) { return hmac ? QStringLiteral("HMAC") : QStringLiteral("Digests"); }

QString digestsDetail(HashOutputFormat format) { return QStringLiteral("UTF-8 \u00b7 ") + formatTitle(format); }

QString rowHelp(HashAlgorithm algorithm) {
    if (const auto text = note(algorithm)) return qt(rawValue(algorithm)) + QStringLiteral(" \u00b7 ") + qt(*text);
    return clickHelp;
}

QString rowAccessibleName(const QString& label, const QString& value) { return label + QStringLiteral(": ") + value; }

QString noHMACText(HashAlgorithm algorithm) { return QStringLiteral("No HMAC for ") + qt(rawValue(algorithm)); }

QString sizeText(std::int64_t bytes) {
    return bytes == 0 ? QStringLiteral("0 bytes") : QString::fromStdString(ByteCount::format(bytes));
}

QString secondsText(double seconds) { return QString::fromStdString(Numbers::fixed(seconds, 1)) + QStringLiteral(" s"); }

QString timeHelp(std::int64_t bytes) { return QStringLiteral("Time to hash ") + sizeText(bytes); }

// Clamping first keeps the result within 0 to 100, and the cast drops the fraction: 0.999 gives
// 99, so 100 appears only once progress reaches 1.0. Floating-point error can show too: 0.29 * 100
// falls just under 29 and gives 28.
int percent(double progress) { return static_cast<int>(std::clamp(progress, 0.0, 1.0) * 100); }
QString percentText(double progress) { return QString::number(percent(progress)) + QLatin1Char('%'); }
QString percentAccessibleValue(double progress) { return QString::number(percent(progress)) + QStringLiteral(" percent"); }

QString fileName(const QUrl& url) { return QFileInfo(url.toLocalFile()).fileName(); }

QString dropAccessibleName(const std::optional<QUrl>& url) {
    return url ? QStringLiteral("File ") + fileName(*url) : QStringLiteral("File drop area");
}

namespace {

// The bytes of a pasted checksum, or nothing; longer texts are not parsed.
std::optional<Bytes> parsedExpected(const std::string& text) {
    // The limit counts UTF-8 bytes, not characters: 4096 still go to the parser, 4097 do not.
    if (text.size() > expectedLimit) return std::nullopt;
    return HashTool::parseExpected(text);
}

}  // namespace

// Checks the pasted text before looking at any digest, so a malformed paste or an impossible
// length is reported even while no digest exists.
HashVerdict verdict(const HashState& state) {
    using Kind = HashVerdict::Kind;
    const std::string trimmed = state.expected().trimmed().toStdString();
    if (trimmed.empty()) return {};
    if (trimmed.size() > expectedLimit) return HashVerdict{.kind = Kind::notAChecksum};
    const auto expected = HashTool::parseExpected(trimmed);
    if (!expected) return HashVerdict{.kind = Kind::notAChecksum};
    if (HashTool::algorithms(expected->size()).empty()) return HashVerdict{.kind = Kind::unknownLength, .byteCount = expected->size()};
    const QString label = HashText::label(state.algorithm(), state.hmac());
    // Compares raw bytes, so the output format has no influence. With SHA-256 selected, a 20-byte
    // value meets a 32-byte digest and becomes a mismatch with wrongLength set; a differing
    // 32-byte value leaves wrongLength false.
    const auto compare = [&](const Bytes& digest) {
        if (HashTool::constantTimeEquals(digest, *expected)) return HashVerdict{.kind = Kind::match, .label = label};
        return HashVerdict{.kind = Kind::mismatch, .label = label, .wrongLength = digest.size() != expected->size()};
    };
    if (state.source() == HashSource::file) {
        const HashFileJob& job = state.file();
        // Without a file no digest is on its way, so the answer is nothing to compare, not
        // waiting.
        if (!job.url()) return {};
        // A finished result counts only while its parameters equal the current ones; after they
        // change, the old digest is ignored and the verdict waits.
        if (job.result() && job.result()->parameters == state.fileParameters()) return compare(job.result()->digest);
        return HashVerdict{.kind = Kind::waitingForDigest};
    }
    // Reached for the text source only. It precedes the row lookup, so an algorithm without HMAC
    // gets this answer whatever rows the output holds.
    if (state.hmac() && !supportsHMAC(state.algorithm())) return HashVerdict{.kind = Kind::noHMAC};
    if (const HashRow* row = findRow(state.output().rows, state.algorithm())) return compare(row->bytes);
    return HashVerdict{.kind = Kind::waitingForDigest};
}

// The selected algorithm is read for noHMAC alone; match and mismatch carry the label they were
// compared under.
std::optional<HashVerdictChip> chip(const HashVerdict& verdict, HashAlgorithm selected) {
    using Kind = HashVerdict::Kind;
    using Tone = StatusChip::Tone;
    const QString question = QStringLiteral("questionmark.circle.fill");
    const QString cross = QStringLiteral("xmark.circle.fill");
    switch (verdict.kind) {
        case Kind::nothingToCompare:
        case Kind::waitingForDigest: return std::nullopt;
        case Kind::notAChecksum:
            return HashVerdictChip{QStringLiteral("Not a checksum"), question, Tone::warning,
                                   QStringLiteral("Expected hex or Base64"), {}};
        case Kind::unknownLength:
            return HashVerdictChip{QStringLiteral("Unknown length"), question, Tone::warning,
                                   QStringLiteral("No algorithm makes ") + QString::number(verdict.byteCount) +
                                       QStringLiteral("-byte digests"),
                                   {}};
        case Kind::noHMAC: return HashVerdictChip{noHMACText(selected), QStringLiteral("info.circle.fill"), Tone::neutral, {}, {}};
        case Kind::match:
            return HashVerdictChip{QStringLiteral("Matches"), QStringLiteral("checkmark.circle.fill"), Tone::success,
                                   QStringLiteral("Matches ") + verdict.label,
                                   QStringLiteral("Checksum matches ") + verdict.label};
        case Kind::mismatch:
            if (verdict.wrongLength)
                return HashVerdictChip{QStringLiteral("Wrong length"), cross, Tone::failure,
                                       QStringLiteral("Not a ") + verdict.label + QStringLiteral(" digest"),
                                       QStringLiteral("Checksum has the wrong length for ") + verdict.label};
            return HashVerdictChip{QStringLiteral("No match"), cross, Tone::failure,
                                   QStringLiteral("Doesn't match ") + verdict.label,
                                   QStringLiteral("Checksum does not match ") + verdict.label};
    }
    return std::nullopt;
}

// Starts from the algorithm suggested for the bytes, then lets a real match among the text digests
// override it. If a 32-byte paste equals a SHA-3 row, that row's algorithm wins even when SHA-256
// was suggested.
std::optional<HashAlgorithm> autoSelection(const QString& expected, const HashState& state) {
    const auto bytes = parsedExpected(expected.toStdString());
    if (!bytes) return std::nullopt;
    std::optional<HashAlgorithm> choice = HashTool::suggestedAlgorithm(*bytes, state.algorithm());
    if (state.source() == HashSource::text) {
        // The first equal row wins. A file has no such list, so there the suggestion stands.
        for (const HashRow& row : state.output().rows) {
            if (HashTool::constantTimeEquals(row.bytes, *bytes)) {
                choice = row.algorithm;
                break;
            }
        }
    }
    if (!choice || *choice == state.algorithm()) return std::nullopt;
    return choice;
}

void autoSelectAlgorithm(const QString& expected, HashState& state) {
    if (const auto choice = autoSelection(expected, state)) state.setAlgorithm(*choice);
}

}  // namespace tinkerdesk::HashText
