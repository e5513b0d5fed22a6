#pragma once
// The JWT screen: the Decode and Encode tabs over one state. Decoding shows
// the token editor with its status rows above the decoded header and
// payload and the verify section; encoding is the token builder. The two
// tabs are pages of a stack, the one not shown first built when it is
// first shown. Everything is computed by the state's live compute; the
// screen lays out its input, mode and output, and forgets the keys when it
// leaves the window (hidden or destroyed) unless they are to be kept.

#include <QWidget>

#include <array>
#include <functional>

#include "Tinkerdesk/JWT/JWTState.h"

class QLabel;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class Badge;
class ErrorLabel;
class InputPane;
class JWTEncodePane;
class JWTSignaturePane;
class LiveComputeBase;
class ModeTabs;
class OutputPane;
class StatusChip;
class ToolBarRow;
class ToolEmptyState;
class WorkingLabel;

// The status rows of one decoded token: the validity badge with the
// algorithm (and the unsigned warning), then one row per date claim.
class JWTStatusBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static constexpr int rowSpacing = 8;
    static constexpr int labelWidth = 128;

    struct DateRowViews {
        QWidget* row;
        QLabel* label;
        QLabel* date;
        QLabel* relative;
    };

    explicit JWTStatusBar(QWidget* parent = nullptr);

    void setToken(const DecodedJWT& jwt, JWTInstant now);

    Badge* badge() const { return badge_; }
    QLabel* algorithmLabel() const { return algorithm_; }
    StatusChip* unsignedChip() const { return unsigned_; }
    const std::array<DateRowViews, 3>& dateRows() const { return rows_; }
    // The date rows shown now.
    int shownDateRows() const { return shownRows_; }

private:
    Badge* badge_;
    QLabel* algorithm_;
    StatusChip* unsigned_;
    std::array<DateRowViews, 3> rows_{};
    int shownRows_ = 0;
};

class JWTToolView final : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<JWTInstant()>;

    static constexpr int inputMinimumHeight = 116;
    static constexpr double decodedSideBySideWidth = 460;
    static constexpr int decodedMinimumHeight = 136;
    static constexpr int signatureMinimumHeight = 112;

    explicit JWTToolView(JWTState& state, QWidget* parent = nullptr);
    ~JWTToolView() override;

    JWTState& state() const { return state_; }
    bool working() const;
    // The instant the badge and the relative times compare with (tests pin it).
    void setClock(Clock clock);

    ToolBarRow* toolbar() const { return toolbar_; }
    ModeTabs* modeTabs() const { return tabs_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    QStackedWidget* pages() const { return pages_; }
    // Each page once built; nothing before.
    QWidget* decodePage() const { return decodePage_; }
    JWTEncodePane* encodePane() const { return encodePane_; }
    InputPane* tokenPane() const { return token_; }
    ErrorLabel* errorLabel() const { return error_; }
    JWTStatusBar* statusBar() const { return statusBar_; }
    ToolEmptyState* emptyState() const { return empty_; }
    // The decoded panes and the verify section, built when the token is
    // first not blank; null before.
    AdaptiveSplit* decodedSplit() const { return decoded_; }
    OutputPane* headerPane() const { return header_; }
    OutputPane* payloadPane() const { return payload_; }
    JWTSignaturePane* signaturePane() const { return signature_; }
    LiveComputeBase* liveCompute() const { return compute_; }

public slots:
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildDecodePage();
    void buildDecodedParts();
    void buildEncodePage();
    void refreshDecode();
    void forgetKeys();

    JWTState& state_;
    Clock clock_;
    ToolBarRow* toolbar_ = nullptr;
    ModeTabs* tabs_ = nullptr;
    WorkingLabel* workingLabel_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* decodePage_ = nullptr;
    JWTEncodePane* encodePane_ = nullptr;
    JWTMode shownMode_ = JWTMode::decode;
    bool shownOnce_ = false;
    InputPane* token_ = nullptr;
    ErrorLabel* error_ = nullptr;
    JWTStatusBar* statusBar_ = nullptr;
    QWidget* inputBlock_ = nullptr;
    QWidget* resultBlock_ = nullptr;
    ToolEmptyState* empty_ = nullptr;
    AdaptiveSplit* decoded_ = nullptr;
    OutputPane* header_ = nullptr;
    OutputPane* payload_ = nullptr;
    JWTSignaturePane* signature_ = nullptr;
    LiveComputeBase* compute_ = nullptr;
};

}  // namespace tinkerdesk
