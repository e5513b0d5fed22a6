#pragma once
// The one-time password screen: the Options menu and New Secret in the tool
// bar; beside each other the secret with its issuer, account and (for
// counter-based codes) counter, the otpauth link with its QR code, and the
// code card, which a seconds clock refreshes for time-based codes. Text put
// into the tool's pack input moves into the secret field while the screen is
// shown; leaving the tool (hiding or destroying the screen, as kept screens
// stay mounted) clears the secret and hides the QR code.

#include <QDateTime>
#include <QWidget>

#include <functional>

#include "Tinkerdesk/SecurityPack/SecurityTOTPModel.h"

class QGridLayout;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class PackOptionsMenu;
class PaneHeader;
class QuietEmptyState;
class SampleLink;
class SecondsClock;
class SecurityCounterField;
class SecurityFieldLabel;
class SecuritySecretField;
class SecurityTOTPCard;
class SecurityTOTPQR;
class SecurityValueLine;
class StatusLine;
class ToolBarRow;

class SecurityTOTPView final : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    static constexpr double sideBySideWidth = 620;

    explicit SecurityTOTPView(SecurityTOTPModel& state, QWidget* parent = nullptr);
    ~SecurityTOTPView() override;

    SecurityTOTPModel& state() const { return state_; }
    // The moment the card is built for instead of the clock's (tests pin it).
    void setClock(Clock clock);

    PackOptionsMenu* optionsMenu() const { return options_; }
    ChromeButton* newSecretButton() const { return newSecret_; }
    AdaptiveSplit* split() const { return split_; }
    SecuritySecretField* secretField() const { return secretField_; }
    QLineEdit* issuerField() const { return issuer_; }
    QLineEdit* accountField() const { return account_; }
    SecurityCounterField* counterField() const { return counter_; }
    QWidget* counterRow() const { return counterRow_; }
    QWidget* linkSection() const { return linkSection_; }
    ChromeButton* qrToggle() const { return qrToggle_; }
    SecurityValueLine* linkLine() const { return linkLine_; }
    SecurityTOTPQR* qrView() const { return qr_; }
    QuietEmptyState* emptyState() const { return empty_; }
    SecurityTOTPCard* codeCard() const { return card_; }
    SecondsClock* clock() const { return clock_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    // The secret and its link beside the codes.
    AdaptiveSplit* buildSplit();
    QScrollArea* buildSecretColumn();
    QGridLayout* buildSecretFields();
    QWidget* buildLinkSection();
    QStackedWidget* buildCodes();
    StatusLine* buildStatusLine();

    void modelChanged();
    void tick(const QDateTime& date);
    void showCodes(const TOTPConfig& config, const QDateTime& date);

    SecurityTOTPModel& state_;
    Clock pinnedClock_;
    bool adopting_ = false;
    PackOptionsMenu* options_;
    ChromeButton* newSecret_;
    AdaptiveSplit* split_;
    SecuritySecretField* secretField_;
    QLineEdit* issuer_;
    QLineEdit* account_;
    QWidget* counterRow_;
    QWidget* counterLabel_;
    SecurityCounterField* counter_;
    QWidget* linkSection_;
    ChromeButton* qrToggle_;
    SecurityValueLine* linkLine_;
    SecurityTOTPQR* qr_;
    QStackedWidget* codes_;
    QuietEmptyState* empty_;
    SecurityTOTPCard* card_;
    SecondsClock* clock_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
