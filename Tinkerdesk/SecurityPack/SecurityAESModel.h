#pragma once
// The AES tool's model: the direction, the text format and its parameters,
// the passphrase or key, and the last result. The text to encrypt or decrypt
// is the pack's input. A pack input that reads as ciphertext of a known
// format (OpenSSL enc text, our envelope) turns the tool to decrypting in
// that format, and a passphrase that arrives as the pack's second text (the
// sample's) moves into the passphrase field at once, so no secret stays in
// the pack input. Nothing is stored.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/AESTool.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class AESMode : std::uint8_t { encrypt, decrypt };

inline constexpr std::array<EnumRow<AESMode>, 2> aesModeTable = {{
    {AESMode::encrypt, "Encrypt"},
    {AESMode::decrypt, "Decrypt"},
}};
inline constexpr std::array<AESMode, 2> allAESModes = {AESMode::encrypt, AESMode::decrypt};
constexpr std::string_view rawValue(AESMode mode) noexcept { return enumRawValue(aesModeTable, mode); }

inline constexpr std::array<AESTextFormat, 3> allAESTextFormats = {AESTextFormat::envelope, AESTextFormat::rawKey,
                                                                   AESTextFormat::openSSL};
inline constexpr std::array<OpenSSLKeyDerivation, 3> allOpenSSLKeyDerivations = {
    OpenSSLKeyDerivation::pbkdf2, OpenSSLKeyDerivation::legacyMD5, OpenSSLKeyDerivation::legacySHA256};

class SecurityAESModel final : public SecurityPackModel {
    Q_OBJECT

public:
    using Mode = AESMode;
    static constexpr const std::array<AESMode, 2>& allModes = allAESModes;

    struct Inputs {
        quint64 inputRevision = 0;
        QString input;
        AESMode mode = AESMode::encrypt;
        AESTextFormat format = AESTextFormat::envelope;
        QString passphrase;
        QString keyHex;
        QString nonceHex;
        std::uint32_t iterations = AESTool::envelopeDefaultIterations;
        OpenSSLKeyDerivation derivation = OpenSSLKeyDerivation::pbkdf2;
        std::uint32_t openSSLIterations = AESTool::openSSLDefaultIterations;

        // The input is compared by its revision: a keystroke in a text of
        // megabytes must not compare megabytes.
        friend bool operator==(const Inputs& a, const Inputs& b) {
            return a.inputRevision == b.inputRevision && a.mode == b.mode && a.format == b.format &&
                   a.passphrase == b.passphrase && a.keyHex == b.keyHex && a.nonceHex == b.nonceHex &&
                   a.iterations == b.iterations && a.derivation == b.derivation &&
                   a.openSSLIterations == b.openSSLIterations;
        }
    };

    // What one run gives: the text, or the engine's message and no text.
    struct Output {
        QString text;
        std::optional<QString> error;
        // For the summary: the count the text was (or is) made with, read
        // from the envelope when decrypting one.
        std::optional<std::uint32_t> iterations;
        AESMode mode = AESMode::encrypt;
        AESTextFormat format = AESTextFormat::envelope;
        OpenSSLKeyDerivation derivation = OpenSSLKeyDerivation::pbkdf2;
        std::size_t keyBytes = 0;  // raw key only

        friend bool operator==(const Output&, const Output&) = default;
    };

    explicit SecurityAESModel(PackToolState& base, QObject* parent = nullptr);
    ~SecurityAESModel() override;

    AESMode mode() const { return mode_; }
    void setMode(AESMode mode);
    AESTextFormat format() const { return format_; }
    void setFormat(AESTextFormat format);
    const QString& passphrase() const { return passphrase_; }
    void setPassphrase(const QString& passphrase);
    const QString& keyHex() const { return keyHex_; }
    void setKeyHex(const QString& keyHex);
    const QString& nonceHex() const { return nonceHex_; }
    void setNonceHex(const QString& nonceHex);
    std::uint32_t iterations() const { return iterations_; }
    void setIterations(std::uint32_t iterations);
    OpenSSLKeyDerivation derivation() const { return derivation_; }
    void setDerivation(OpenSSLKeyDerivation derivation);
    std::uint32_t openSSLIterations() const { return openSSLIterations_; }
    void setOpenSSLIterations(std::uint32_t iterations);

    const Output& output() const { return output_; }
    void setOutput(Output output);

    Inputs inputs() const;
    std::size_t inputSize() const;
    static Output compute(const Inputs& inputs, const CancellationToken& token);

    // Empties and overwrites the passphrase and the key: the screen calls it
    // when it is hidden or goes.
    void clearSecrets();

signals:
    void outputChanged();

private:
    // The pack's texts changed: a new input may switch the direction, a
    // second text is a passphrase to adopt.
    void followBase();
    void adoptSecondary();
    void detectDirection();

    AESMode mode_ = AESMode::encrypt;
    AESTextFormat format_ = AESTextFormat::envelope;
    QString passphrase_;
    QString keyHex_;
    QString nonceHex_;
    std::uint32_t iterations_ = AESTool::envelopeDefaultIterations;
    OpenSSLKeyDerivation derivation_ = OpenSSLKeyDerivation::pbkdf2;
    std::uint32_t openSSLIterations_ = AESTool::openSSLDefaultIterations;
    Output output_;
    quint64 seenInputRevision_ = 0;
};

}  // namespace tinkerdesk
