/*
 * Turns the pasted text into a decoded secret, and for a link into options as well, then reports
 * every effective change through one changed() signal. The text goes through setSecretText(), is
 * parsed at once, and leaves behind either secret bytes, an error, or neither. The setters compare
 * before they store, so writing back a value that is already held stays silent and a view can
 * refresh without loops. config() puts the parts together again for whoever computes codes or
 * links.
 */
#include "Tinkerdesk/SecurityPack/SecurityTOTPModel.h"

#include <string>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Platform/SecureWipe.h"
#include "TinkerdeskKit/Security/BaseNCodec.h"

namespace tinkerdesk {

SecurityTOTPModel::SecurityTOTPModel(PackToolState& base, QObject* parent) : SecurityPackModel(base, parent) {}

// Both forms of the secret are wiped here, the decoded bytes and the typed text, because the
// members' own destructors run afterwards and would only release the memory.
SecurityTOTPModel::~SecurityTOTPModel() {
    setSecret(std::nullopt);
    wipeSecret(secretText_);
}

void SecurityTOTPModel::setSecretText(const QString& text) {
    if (text == secretText_) return;
    // The old text is wiped before the assignment, which would otherwise let go of its buffer with
    // the characters still in it.
    wipeSecret(secretText_);
    secretText_ = text;
    // Parsing comes before the signal, so listeners find text, secret, error and options already
    // in agreement.
    parseSecretText();
    emit changed();
}

void SecurityTOTPModel::parseSecretText() {
    std::string trimmed = secretText_.trimmed().toStdString();
    if (trimmed.empty()) {
        // Blank text, such as three spaces, is neither a secret nor a mistake: both the bytes and
        // the error go.
        setSecret(std::nullopt);
        error_.reset();
        return;
    }
    auto parsed = TOTP::parse(trimmed);
    const bool isLink = QString::fromStdString(trimmed).toLower().startsWith(QStringLiteral("otpauth://"));
    secureWipe(trimmed);
    if (!parsed) {
        setSecret(std::nullopt);
        error_ = QString::fromStdString(parsed.error().message);
        return;
    }
    TOTPConfig config = std::move(parsed).value();
    setSecret(std::move(config.secret));
    error_.reset();
    // The fields are written directly, not through the setters, so a link that alters six options
    // still causes a single changed(), the one in setSecretText().
    if (isLink) {
        issuer_ = QString::fromStdString(config.issuer);
        account_ = QString::fromStdString(config.account);
        algorithm_ = config.algorithm;
        digits_ = config.digits;
        period_ = config.period;
        kind_ = config.kind;
        counter_ = config.counter;
    }
}

void SecurityTOTPModel::setSecret(std::optional<Bytes> secret) {
    if (secret_) secureWipe(*secret_);
    secret_ = std::move(secret);
}

void SecurityTOTPModel::setIssuer(const QString& issuer) {
    if (issuer == issuer_) return;
    issuer_ = issuer;
    emit changed();
}

void SecurityTOTPModel::setAccount(const QString& account) {
    if (account == account_) return;
    account_ = account;
    emit changed();
}

void SecurityTOTPModel::setAlgorithm(TOTPAlgorithm algorithm) {
    if (algorithm == algorithm_) return;
    algorithm_ = algorithm;
    emit changed();
}

void SecurityTOTPModel::setDigits(int digits) {
    if (digits == digits_) return;
    digits_ = digits;
    emit changed();
}

void SecurityTOTPModel::setPeriod(int period) {
    if (period == period_) return;
    period_ = period;
    emit changed();
}

void SecurityTOTPModel::setKind(TOTPConfig::Kind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    emit changed();
}

void SecurityTOTPModel::setCounter(std::uint64_t counter) {
    if (counter == counter_) return;
    counter_ = counter;
    emit changed();
}

void SecurityTOTPModel::setShowQR(bool show) {
    if (show == showQR_) return;
    showQR_ = show;
    emit changed();
}

// Each call copies the secret bytes into the result, so the caller holds its own copy.
std::optional<TOTPConfig> SecurityTOTPModel::config() const {
    if (!secret_) return std::nullopt;
    return TOTPConfig{kind_, *secret_, issuer_.toStdString(), account_.toStdString(), algorithm_, digits_, period_,
                      counter_};
}

int SecurityTOTPModel::changedOptionCount() const {
    // For example SHA1, 8 digits, 60 seconds, time-based gives 0 + 1 + 1 + 0 = 2. Issuer, account
    // and counter do not count.
    return (algorithm_ != TOTPAlgorithm::sha1 ? 1 : 0) + (digits_ != 6 ? 1 : 0) + (period_ != 30 ? 1 : 0) +
           (kind_ == TOTPConfig::Kind::hotp ? 1 : 0);
}

void SecurityTOTPModel::adoptPackInput() {
    // White space counts as content: it is moved too, and parses to nothing.
    if (input().isEmpty()) return;
    setSecretText(input());
    base().setInput(QString());
}

void SecurityTOTPModel::generateSecret() {
    // Set without a signal, since the calls below announce it. Parsing a bare secret leaves the
    // kind alone, so it survives setSecretText().
    kind_ = TOTPConfig::Kind::totp;
    // 20 bytes are 160 bits, which make exactly 32 Base32 characters of 5 bits.
    Bytes bytes = TOTP::randomSecret(20);
    const std::string text = BaseNCodec::base32Encode(bytes, Base32Alphabet::rfc4648, false);
    secureWipe(bytes);
    const QString secret = QString::fromStdString(text);
    // setSecretText() returns silently for equal text, which would leave the change of kind
    // unannounced.
    if (secret == secretText_) {
        emit changed();
        return;
    }
    setSecretText(secret);
}

void SecurityTOTPModel::clearSecret() {
    const bool hadQR = showQR_;
    // Cleared before the text, so the one changed() from setSecretText() covers both; without any
    // text the signal is sent below, and only if the flag was on.
    showQR_ = false;
    if (!secretText_.isEmpty()) {
        setSecretText(QString());
        return;
    }
    if (hadQR) emit changed();
}

}  // namespace tinkerdesk

#include "moc_SecurityTOTPModel.cpp"
