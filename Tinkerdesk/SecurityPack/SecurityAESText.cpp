/*
 * Turns the AES model's values into the words and counts the screen shows, and reads a typed
 * iteration count back into a number. Nothing here keeps state: each result follows from the
 * arguments, and the functions that write counts take the locale from the caller. The detail and
 * the summary join their parts with one shared separator, and the status line takes its success
 * text from the summary.
 */
#include "Tinkerdesk/SecurityPack/SecurityAESText.h"

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/SecurityPack/SecurityPackText.h"

namespace tinkerdesk::SecurityPackText {

namespace {

const QString separator = QStringLiteral(" \u00B7 ");

QString iterationsText(std::uint32_t iterations, const QLocale& locale) {
    return groupedInteger(static_cast<std::int64_t>(iterations), locale) + QStringLiteral(" iterations");
}

}  // namespace

QString aesFormatName(AESTextFormat format) {
    switch (format) {
        case AESTextFormat::envelope: return QStringLiteral("Passphrase");
        case AESTextFormat::rawKey: return QStringLiteral("Raw Key");
        case AESTextFormat::openSSL: return QStringLiteral("OpenSSL");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new format has no case.
    return {};
}

QString aesDerivationName(OpenSSLKeyDerivation derivation) { return LiveUTF8::qt(rawValue(derivation)); }

QString aesFormatDetail(AESTextFormat format, std::uint32_t iterations, OpenSSLKeyDerivation derivation,
                        std::uint32_t openSSLIterations, const QLocale& locale) {
    switch (format) {
        case AESTextFormat::envelope: return aesFormatName(format) + separator + iterationsText(iterations, locale);
        case AESTextFormat::rawKey: return aesFormatName(format);
        case AESTextFormat::openSSL:
            // The two legacy derivations are shown by name alone; a count appears only with
            // PBKDF2.
            if (derivation != OpenSSLKeyDerivation::pbkdf2)
                return aesFormatName(format) + separator + aesDerivationName(derivation);
            return aesFormatName(format) + separator + iterationsText(openSSLIterations, locale);
    }
    return {};
}

QString aesSummary(const SecurityAESModel::Output& output, const QLocale& locale) {
    switch (output.format) {
        case AESTextFormat::envelope: {
            QString text = QStringLiteral("AES-256-GCM") + separator + QStringLiteral("PBKDF2");
            if (output.iterations) text += separator + iterationsText(*output.iterations, locale);
            return text;
        }
        case AESTextFormat::rawKey:
            // The key size is held in bytes, so 16 gives "AES-128-GCM" and 32 gives "AES-256-GCM".
            return QStringLiteral("AES-%1-GCM").arg(output.keyBytes * 8);
        case AESTextFormat::openSSL: {
            QString text = QStringLiteral("AES-256-CBC") + separator + aesDerivationName(output.derivation);
            if (output.derivation == OpenSSLKeyDerivation::pbkdf2 && output.iterations)
                text += separator + iterationsText(*output.iterations, locale);
            return text;
        }
    }
    return {};
}

QString aesInputTitle(AESMode mode) {
    return mode == AESMode::encrypt ? QStringLiteral("Text") : QStringLiteral("Ciphertext");
}
QString aesInputAccessibleLabel(AESMode mode) {
    return mode == AESMode::encrypt ? QStringLiteral("Text to encrypt") : QStringLiteral("Ciphertext to decrypt");
}
QString aesOutputTitle(AESMode mode) {
    return mode == AESMode::encrypt ? QStringLiteral("Ciphertext") : QStringLiteral("Text");
}
QString aesOutputAccessibleLabel(AESMode mode) {
    return mode == AESMode::encrypt ? QStringLiteral("Encrypted output") : QStringLiteral("Decrypted text");
}

bool aesUsesPassphrase(AESTextFormat format) { return format != AESTextFormat::rawKey; }

// Skips every character that is not a decimal digit, so "600,000" and "600 000" both give 600000.
// Digits of other scripts count too, as digitValue maps them to 0 to 9.
std::optional<std::uint32_t> aesParseIterations(const QString& text) {
    std::uint64_t value = 0;
    bool any = false;
    for (QChar c : text) {
        if (!c.isDigit()) continue;
        const int digit = c.digitValue();
        if (digit < 0) continue;
        any = true;
        value = value * 10 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value is at most 32 bits wide before the next
        // multiplication and the 64-bit sum cannot wrap, however long the text is.
        if (value > 0xFFFF'FFFFull) return std::nullopt;
    }
    if (!any) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

StatusLineValues aesStatusValues(const SecurityAESModel::Output& output, const QLocale& locale) {
    StatusLineValues values;
    values.trailing = aesTrailing;
    // An error wins over a text. With neither, as for an empty input, only the trailing note is
    // set.
    if (output.error) values.errorText = *output.error;
    else if (!output.text.isEmpty()) values.ok = aesSummary(output, locale);
    return values;
}

}  // namespace tinkerdesk::SecurityPackText
