#pragma once
// What the hash screen says, as pure functions of plain values and of the
// state: titles, labels, help texts, the size and time texts of the file
// pane, and the expected-checksum verdict with the algorithm choice that a
// pasted checksum implies.

#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Hash/HashState.h"

namespace tinkerdesk {

// The outcome of comparing the expected checksum with the selected digest.
struct HashVerdict {
    enum class Kind : std::uint8_t {
        nothingToCompare, notAChecksum, unknownLength, waitingForDigest, noHMAC, match, mismatch,
    };
    Kind kind = Kind::nothingToCompare;
    std::size_t byteCount = 0;  // unknownLength
    QString label = {};         // match and mismatch: the algorithm's label
    bool wrongLength = false;   // mismatch: the byte counts differ

    friend bool operator==(const HashVerdict&, const HashVerdict&) = default;
};

// How a verdict shows as a chip; waitingForDigest shows a spinner instead.
struct HashVerdictChip {
    QString text;
    QString symbol;
    StatusChip::Tone tone = StatusChip::Tone::neutral;
    QString help;            // empty: none
    QString accessibleName;  // empty: the chip's own

    friend bool operator==(const HashVerdictChip&, const HashVerdictChip&) = default;
};

namespace HashText {

// Pasted texts longer than this are never parsed.
inline constexpr std::size_t expectedLimit = 4096;

QString qt(std::string_view text);

// "Text", "File"; "hex", "HEX", "Base64".
QString sourceTitle(HashSource source);
QString formatTitle(HashOutputFormat format);
// displayName as the screen shows it.
QString label(HashAlgorithm algorithm, bool hmac);

// The digest list's header: "Digests" or "HMAC", "UTF-8 · hex".
QString digestsTitle(bool hmac);
QString digestsDetail(HashOutputFormat format);
// A digest row's help: "Keccak-256 · Ethereum", or the click hint.
QString rowHelp(HashAlgorithm algorithm);
// "HMAC-SHA-256: 5d…".
QString rowAccessibleName(const QString& label, const QString& value);
// "No HMAC for CRC32".
QString noHMACText(HashAlgorithm algorithm);

// "0 bytes", else the one byte-count formatter's text.
QString sizeText(std::int64_t bytes);
// "0.4 s".
QString secondsText(double seconds);
// "Time to hash 1.5 MB".
QString timeHelp(std::int64_t bytes);
// The progress as a whole percentage, truncated; "42%", "42 percent".
int percent(double progress);
QString percentText(double progress);
QString percentAccessibleValue(double progress);
// The file's name (last path component).
QString fileName(const QUrl& url);
// "File drop area", or "File " and the name.
QString dropAccessibleName(const std::optional<QUrl>& url);

// The verdict on the current state.
HashVerdict verdict(const HashState& state);
std::optional<HashVerdictChip> chip(const HashVerdict& verdict, HashAlgorithm selected);
// The algorithm a newly pasted checksum asks for, when it differs from the
// state's; the state is not changed.
std::optional<HashAlgorithm> autoSelection(const QString& expected, const HashState& state);
// Applies autoSelection to the state.
void autoSelectAlgorithm(const QString& expected, HashState& state);

inline const QString title = QStringLiteral("Hash Generator");
inline const QString inputTitle = QStringLiteral("Input");
inline const QString inputAccessibleName = QStringLiteral("Text to hash");
inline const QString formatHelp = QStringLiteral("Output: lowercase hex, uppercase hex or Base64");
inline const QString hmacTitle = QStringLiteral("HMAC");
inline const QString hmacHelp = QStringLiteral("Keyed hash (HMAC) \u2014 MD5, SHA-1, SHA-2, SHA-3 and Keccak");
inline const QString openFileTitle = QStringLiteral("Open File\u2026");
inline const QString openFileHelp = QStringLiteral("Hash a file (Ctrl+O)");
inline const QString algorithmTitle = QStringLiteral("Algorithm");
inline const QString keyPlaceholder = QStringLiteral("HMAC key");
inline const QString keyHelp = QStringLiteral("Kept in memory only, never saved to history");
inline const QString encodingHelp = QStringLiteral("Key encoding: UTF-8 text, Base64 or hex bytes");
inline const QString plainDigestHelp = QStringLiteral("Showing the plain digest");
inline const QString emptyTitle = QStringLiteral("Type or paste text to hash");
inline const QString emptyHint = QStringLiteral("Or drop a file on the File tab");
inline const QString clickHelp = QStringLiteral("Click to compare with the expected checksum");
inline const QString compareAction = QStringLiteral("Compare with expected checksum");
inline const QString dropTitle = QStringLiteral("Drop a file to hash");
inline const QString dropHint = QStringLiteral("Any size. It never leaves this computer.");
inline const QString chooseFileTitle = QStringLiteral("Choose File\u2026");
inline const QString chooseFileHelp = QStringLiteral("Choose a file (Ctrl+O)");
inline const QString chooseAnotherTitle = QStringLiteral("Choose Another\u2026");
inline const QString removeTitle = QStringLiteral("Remove");
inline const QString cancelTitle = QStringLiteral("Cancel");
inline const QString cancelledText = QStringLiteral("Cancelled");
inline const QString hashAgainTitle = QStringLiteral("Hash Again");
inline const QString tryAgainTitle = QStringLiteral("Try Again");
inline const QString progressAccessibleName = QStringLiteral("Hashing progress");
inline const QString chooserText = QStringLiteral("Choose a file to hash");
inline const QString chooserAccept = QStringLiteral("Hash");
inline const QString folderMessage = QStringLiteral("Folders can't be hashed. Choose a file.");
inline const QString notRegularMessage = QStringLiteral("Only regular files can be hashed. Choose a file.");
inline const QString expectedPlaceholder = QStringLiteral("Expected checksum");
inline const QString expectedHelp =
    QStringLiteral("Paste hex, Base64 or a sha256sum line. The algorithm is picked from its length.");
inline const QString waitingAccessibleName = QStringLiteral("Waiting for the digest");

}  // namespace HashText

}  // namespace tinkerdesk
