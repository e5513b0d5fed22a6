#pragma once
// The one-time password tool's model: the pasted secret or otpauth:// link,
// re-parsed whenever it changes, and the configuration beside it (issuer,
// account, algorithm, digits, period, kind, counter), which a pasted link
// overwrites and a bare secret leaves alone. Nothing here is stored: the
// options last as long as the application model, the secret only while the
// screen is shown. Text put into the tool's pack input moves into the secret
// field (adoptPackInput()), so the pack input never holds a secret.

#include <QString>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/SecurityPack/SecurityPackModel.h"
#include "TinkerdeskKit/Security/TOTP.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

class SecurityTOTPModel final : public SecurityPackModel {
    Q_OBJECT

public:
    explicit SecurityTOTPModel(PackToolState& base, QObject* parent = nullptr);
    ~SecurityTOTPModel() override;

    const QString& secretText() const { return secretText_; }
    // Re-parses when the text differs from the current one.
    void setSecretText(const QString& text);
    const QString& issuer() const { return issuer_; }
    void setIssuer(const QString& issuer);
    const QString& account() const { return account_; }
    void setAccount(const QString& account);
    TOTPAlgorithm algorithm() const { return algorithm_; }
    void setAlgorithm(TOTPAlgorithm algorithm);
    int digits() const { return digits_; }
    void setDigits(int digits);
    int period() const { return period_; }
    void setPeriod(int period);
    TOTPConfig::Kind kind() const { return kind_; }
    void setKind(TOTPConfig::Kind kind);
    std::uint64_t counter() const { return counter_; }
    void setCounter(std::uint64_t counter);
    bool showQR() const { return showQR_; }
    void setShowQR(bool show);

    const std::optional<QString>& error() const { return error_; }
    const std::optional<Bytes>& secret() const { return secret_; }

    // The configuration of the last good parse with the current options;
    // nothing without a secret.
    std::optional<TOTPConfig> config() const;
    // How many options differ from SHA1, 6 digits, 30 seconds, time-based.
    int changedOptionCount() const;

    // Moves a non-empty pack input into the secret field and empties it.
    void adoptPackInput();
    // A fresh 160-bit secret, time-based; the other options stay.
    void generateSecret();
    // Empties the secret field (the secret bytes wiped) and hides the QR code.
    void clearSecret();

private:
    void parseSecretText();
    void setSecret(std::optional<Bytes> secret);

    QString secretText_;
    QString issuer_;
    QString account_;
    TOTPAlgorithm algorithm_ = TOTPAlgorithm::sha1;
    int digits_ = 6;
    int period_ = 30;
    TOTPConfig::Kind kind_ = TOTPConfig::Kind::totp;
    std::uint64_t counter_ = 0;
    bool showQR_ = false;
    std::optional<QString> error_;
    std::optional<Bytes> secret_;
};

}  // namespace tinkerdesk
