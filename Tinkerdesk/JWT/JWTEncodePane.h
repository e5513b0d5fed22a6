#pragma once
// The encode tab: the algorithm, the claim stamps and "Verify in Decoder"
// over the header and payload editors beside the signing key and the
// signed token. It only edits the state and shows its output; signing runs
// in the state's live compute.

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/JWT/JWTState.h"

class QComboBox;
class QMenu;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class ChromeMenuButton;
class ErrorLabel;
class InputPane;
class JWTKeyEditor;
class OutputPane;
class SecretEncodingMenu;
class ToolEmptyState;

class JWTEncodePane final : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr double sideBySideWidth = 540;
    static constexpr double columnMinimumWidth = 260;
    static constexpr double firstColumnMinimumHeight = 224;
    static constexpr double secondColumnMinimumHeight = 216;
    static constexpr int headerMinimumHeight = 92;
    static constexpr int payloadMinimumHeight = 124;
    static constexpr int keyMinimumHeight = 84;
    static constexpr int tokenMinimumHeight = 124;

    explicit JWTEncodePane(JWTState& state, QWidget* parent = nullptr);

    // The message of the last failed claim stamp.
    const std::optional<QString>& claimError() const { return claimError_; }
    // Forgets the claim message (the screen does so whenever the tab shows).
    void resetClaimError();
    // The instant the claim stamps read (tests give their own).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // What the two claim buttons do.
    void stampIssuedAt();
    void stampExpiry();

    QComboBox* algorithmPicker() const { return algorithm_; }
    ChromeMenuButton* claimsMenu() const { return claims_; }
    ChromeButton* verifyButton() const { return verify_; }
    ErrorLabel* claimErrorLabel() const { return claimErrorLabel_; }
    InputPane* headerPane() const { return header_; }
    InputPane* payloadPane() const { return payload_; }
    JWTKeyEditor* keyEditor() const { return key_; }
    SecretEncodingMenu* encodingMenu() const { return encoding_; }
    OutputPane* tokenPane() const { return token_; }
    ToolEmptyState* signHint() const { return hint_; }
    ErrorLabel* encodeErrorLabel() const { return encodeError_; }

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pane's parts, each built once by the constructor.
    QWidget* buildToolbar();
    // Header and payload beside the key and the token.
    AdaptiveSplit* buildSplit();
    AdaptiveSplit* buildHeaderAndPayload();
    AdaptiveSplit* buildKeyAndToken();
    QWidget* buildTokenColumn();

    void placeHint();
    void choose(int row);

    JWTState& state_;
    Clock clock_;
    std::optional<QString> claimError_;
    QString seenPayload_;
    // The algorithm of each picker row; nothing for a section heading.
    std::vector<std::optional<JWTAlgorithm>> rows_;
    QComboBox* algorithm_;
    ChromeMenuButton* claims_;
    ChromeButton* verify_;
    ErrorLabel* claimErrorLabel_;
    InputPane* header_;
    InputPane* payload_;
    JWTKeyEditor* key_;
    SecretEncodingMenu* encoding_;
    OutputPane* token_;
    ToolEmptyState* hint_;
    ErrorLabel* encodeError_;
};

}  // namespace tinkerdesk
