#pragma once
// The decode tab's verify section: the key field, titled and explained by
// the token's algorithm, with the "Remember keys" checkbox and the secret
// encoding, over the verification outcome.

#include <QWidget>

#include <optional>

#include "Tinkerdesk/JWT/JWTState.h"
#include "Tinkerdesk/JWT/JWTText.h"

class QCheckBox;
class QLabel;

namespace tinkerdesk {

class JWTKeyEditor;
class SecretEncodingMenu;
class StatusChip;

// The verification outcome: a chip, a chip with the key's problem beside
// it, a quiet line asking for the key, or nothing.
class JWTVerificationLabel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumHeight = 20;
    static constexpr int spacing = 8;

    explicit JWTVerificationLabel(QWidget* parent = nullptr);

    void setVerification(const std::optional<JWTVerification>& verification, bool usesSecret);
    const JWTText::Verification& shown() const { return shown_; }
    StatusChip* chip() const { return chip_; }
    QLabel* message() const { return message_; }
    QLabel* prompt() const { return prompt_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The key's problem on one line, cut at the tail to the room it has.
    void elideMessage();

    JWTText::Verification shown_;
    StatusChip* chip_;
    QLabel* message_;
    QLabel* prompt_;
};

class JWTSignaturePane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int keyMinimumHeight = 64;

    explicit JWTSignaturePane(JWTState& state, QWidget* parent = nullptr);

    // The decoded token's "alg" (nothing without a decoded token or alg)
    // and the current verification.
    void refresh(const std::optional<QString>& algorithm, const std::optional<JWTVerification>& verification);
    bool usesSecret() const { return usesSecret_; }

    JWTKeyEditor* keyEditor() const { return key_; }
    QCheckBox* rememberKeys() const { return remember_; }
    SecretEncodingMenu* encodingMenu() const { return encoding_; }
    JWTVerificationLabel* verificationLabel() const { return label_; }

private:
    JWTState& state_;
    bool usesSecret_ = true;
    JWTKeyEditor* key_;
    QCheckBox* remember_;
    SecretEncodingMenu* encoding_;
    JWTVerificationLabel* label_;
};

}  // namespace tinkerdesk
