/*
 * Turns key types, formats and encoded keys into the strings the key pair screen shows and the
 * file names it offers. The functions change no state: names and notes come from the key type and
 * format tables, while a key's texts are copied out of a KeyPairOutput the caller has already
 * encoded. The format argument picks between the PEM and OpenSSH fields, so a title, its text and
 * its file name agree when they are asked for with the same format.
 */
#include "Tinkerdesk/SecurityPack/SecurityKeyPairText.h"

namespace tinkerdesk::SecurityPackText {

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString keyTypeName(KeyPairType type) { return fromView(rawValue(type)); }

QString keyTypeNote(KeyPairType type) { return fromView(note(type)); }

const std::array<KeyTypeSection, 2>& keyTypeSections() {
    // Built on the first call and then shared, so callers may keep the reference. The order here
    // also sets the picker's row numbers.
    static const std::array<KeyTypeSection, 2> sections{{
        {rsaSection, {KeyPairType::rsa2048, KeyPairType::rsa3072, KeyPairType::rsa4096}},
        {curveSection, {KeyPairType::p256, KeyPairType::p384, KeyPairType::ed25519}},
    }};
    return sections;
}

QString formatTitle(KeyPairFormat format) { return fromView(enumRawValue(keyPairFormatTable, format)); }

QStringList formatTitles() {
    QStringList titles;
    // The tabs follow the table's order, PEM first.
    for (const auto& row : keyPairFormatTable) titles << fromView(row.rawValue);
    return titles;
}

QString generateTitle(bool hasKey) { return hasKey ? QStringLiteral("Regenerate") : QStringLiteral("Generate"); }

QString generateHelp(KeyPairType type) {
    return QStringLiteral("Generate a new ") + keyTypeName(type) + QStringLiteral(" key pair (Ctrl+Return)");
}

QString generateLink(KeyPairType type) { return QStringLiteral("Generate ") + keyTypeName(type); }

QString privateKeyTitle(KeyPairFormat format) {
    return format == KeyPairFormat::openssh ? QStringLiteral("Private Key (OpenSSH)")
                                            : QStringLiteral("Private Key (PKCS#8)");
}

QString publicKeyTitle(KeyPairFormat format) {
    return format == KeyPairFormat::openssh ? QStringLiteral("Public Key (authorized_keys)")
                                            : QStringLiteral("Public Key (SPKI)");
}

QString privateKeyText(KeyPairFormat format, const KeyPairOutput& output) {
    return QString::fromStdString(format == KeyPairFormat::openssh ? output.openSSHPrivate : output.privatePEM);
}

QString publicKeyText(KeyPairFormat format, const KeyPairOutput& output) {
    if (format == KeyPairFormat::openssh) return QString::fromStdString(output.openSSHPublic) + QLatin1Char('\n');
    return QString::fromStdString(output.publicPEM);
}

QString keyRowValue(const KeyPairOutput& output, std::string_view sshKeyType) {
    return QString::fromStdString(output.summary) + QStringLiteral(" \u00B7 ") + fromView(sshKeyType);
}

QString keyFileName(KeyPairFormat format, bool privateKey, std::string_view sshKeyType) {
    // PEM names ignore the key type. In the OpenSSH format anything other than ssh-ed25519 and
    // ssh-rsa keeps the ecdsa stem, so P-256 and P-384 keys both give id_ecdsa and id_ecdsa.pub.
    if (format == KeyPairFormat::pem) return privateKey ? QStringLiteral("private-key.pem") : QStringLiteral("public-key.pem");
    QString stem = QStringLiteral("id_ecdsa");
    if (sshKeyType == "ssh-ed25519") stem = QStringLiteral("id_ed25519");
    else if (sshKeyType == "ssh-rsa") stem = QStringLiteral("id_rsa");
    return privateKey ? stem : stem + QStringLiteral(".pub");
}

QString generatedText(const QString& elapsed) {
    return QStringLiteral("Generated in ") + elapsed + QStringLiteral(" \u00B7 never leaves this computer");
}

}  // namespace tinkerdesk::SecurityPackText
