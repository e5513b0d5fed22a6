#pragma once
// The key pair generator's words: the picker's sections and notes, the
// format tabs, the pane titles and texts of each format, the result rows,
// the empty state and the status line. Pure functions and constants, so they
// are tested in tables without widgets.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Security/KeyPair.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// The two forms the keys are shown in; the raw values are the tab labels.
enum class KeyPairFormat : std::uint8_t { pem, openssh };

struct KeyPairFormatRow {
    KeyPairFormat value;
    std::string_view rawValue;
};

inline constexpr std::array<KeyPairFormatRow, 2> keyPairFormatTable{{
    {KeyPairFormat::pem, "PEM (PKCS#8)"},
    {KeyPairFormat::openssh, "OpenSSH"},
}};

namespace SecurityPackText {

inline const QString keyTypeTitle = QStringLiteral("Type");
inline const QString rsaSection = QStringLiteral("RSA");
inline const QString curveSection = QStringLiteral("Elliptic Curve");
inline const QString formatAccessibleLabel = QStringLiteral("Format");
inline const QString commentTitle = QStringLiteral("Comment");
inline const QString commentPlaceholder = QStringLiteral("Comment (you@laptop)");
inline const QString commentHelp =
    QStringLiteral("Appended to the OpenSSH public key and stored in the OpenSSH private key");
inline const QString generateSymbol = QStringLiteral("key.fill");
inline const QString privateKeyAccessibleLabel = QStringLiteral("Private key");
inline const QString publicKeyAccessibleLabel = QStringLiteral("Public key");
inline const QString fingerprintLabel = QStringLiteral("Fingerprint");
inline const QString keyLabel = QStringLiteral("Key");
inline const QString keyPairEmptySymbol = QStringLiteral("lock.doc");
inline const QString keyPairEmptyTitle = QStringLiteral("Choose a key type, then Generate");
inline const QString keyPairTrailing =
    QStringLiteral("Private keys are unencrypted; protect them with ssh-keygen -p or a passphrase");

// "RSA 2048" … "Ed25519", and the type's note (the picker's tooltip).
QString keyTypeName(KeyPairType type);
QString keyTypeNote(KeyPairType type);
// The picker's two sections, in order, each with its types.
struct KeyTypeSection {
    QString title;
    std::array<KeyPairType, 3> types;
};
const std::array<KeyTypeSection, 2>& keyTypeSections();

QString formatTitle(KeyPairFormat format);
QStringList formatTitles();

// "Generate" without a key, "Regenerate" with one.
QString generateTitle(bool hasKey);
// "Generate a new Ed25519 key pair (Ctrl+Return)".
QString generateHelp(KeyPairType type);
// The empty state's link: "Generate Ed25519".
QString generateLink(KeyPairType type);

// "Private Key (OpenSSH)" / "Private Key (PKCS#8)", "Public Key
// (authorized_keys)" / "Public Key (SPKI)".
QString privateKeyTitle(KeyPairFormat format);
QString publicKeyTitle(KeyPairFormat format);
// The panes' texts of the format: the authorized_keys line gets the line
// feed a file of it ends with.
QString privateKeyText(KeyPairFormat format, const KeyPairOutput& output);
QString publicKeyText(KeyPairFormat format, const KeyPairOutput& output);
// "Ed25519 · ssh-ed25519".
QString keyRowValue(const KeyPairOutput& output, std::string_view sshKeyType);

// The file name the save panel offers for a pane's key: ssh-keygen's
// "id_ed25519", "id_rsa" or "id_ecdsa" (".pub" for the public key) in the
// OpenSSH format, "private-key.pem" and "public-key.pem" in PEM.
QString keyFileName(KeyPairFormat format, bool privateKey, std::string_view sshKeyType);

// "Generated in 12 ms · never leaves this computer", from the elapsed text.
QString generatedText(const QString& elapsed);

}  // namespace SecurityPackText

}  // namespace tinkerdesk
