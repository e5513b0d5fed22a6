#pragma once
// The AES screen's words: pure functions of the model's values.

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/SecurityPack/SecurityAESModel.h"

namespace tinkerdesk::SecurityPackText {

inline const QString aesDirectionLabel = QStringLiteral("Direction");
inline const QString aesFormatTitle = QStringLiteral("Format");
inline const QString aesPassphraseTitle = QStringLiteral("Passphrase");
inline const QString aesPassphrasePrompt = QStringLiteral("Passphrase");
inline const QString aesKeyTitle = QStringLiteral("Key");
inline const QString aesKeyPrompt = QStringLiteral("32, 48 or 64 hex digits");
inline const QString aesNonceTitle = QStringLiteral("Nonce");
inline const QString aesNoncePrompt = QStringLiteral("24 hex digits");
inline const QString aesNewNonceTitle = QStringLiteral("New Nonce");
inline const QString aesNewNonceHelp =
    QStringLiteral("A fresh random nonce: never encrypt twice with one key and one nonce");
inline const QString aesIterationsTitle = QStringLiteral("Iterations");
inline const QString aesDerivationTitle = QStringLiteral("Key derivation");
inline const QString aesTrailing = QStringLiteral("The passphrase and key are cleared when you leave this tool");

// "Passphrase", "Raw Key", "OpenSSL".
QString aesFormatName(AESTextFormat format);
// "PBKDF2", "Legacy (MD5)", "Legacy (SHA-256)".
QString aesDerivationName(OpenSSLKeyDerivation derivation);

// The disclosure's detail: the format and what it is made with, for
// example "Passphrase · 600,000 iterations".
QString aesFormatDetail(AESTextFormat format, std::uint32_t iterations, OpenSSLKeyDerivation derivation,
                        std::uint32_t openSSLIterations, const QLocale& locale);
// The cipher and derivation of a result, for example
// "AES-256-GCM · PBKDF2 · 600,000 iterations".
QString aesSummary(const SecurityAESModel::Output& output, const QLocale& locale);

QString aesInputTitle(AESMode mode);              // "Text", "Ciphertext"
QString aesInputAccessibleLabel(AESMode mode);    // "Text to encrypt", "Ciphertext to decrypt"
QString aesOutputTitle(AESMode mode);             // "Ciphertext", "Text"
QString aesOutputAccessibleLabel(AESMode mode);   // "Encrypted output", "Decrypted text"

// Whether the format reads a passphrase, and the raw key's fields.
bool aesUsesPassphrase(AESTextFormat format);
// A typed iteration count: its digits, whatever separators the locale put
// between them; nothing for a text without digits or past 32 bits.
std::optional<std::uint32_t> aesParseIterations(const QString& text);

StatusLineValues aesStatusValues(const SecurityAESModel::Output& output, const QLocale& locale);

}  // namespace tinkerdesk::SecurityPackText
