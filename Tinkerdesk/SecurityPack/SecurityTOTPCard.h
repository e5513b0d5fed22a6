#pragma once
// The one-time password screen's code card: the countdown ring (painted,
// never animated) for time-based codes, the current code large with its copy
// button, and the next code under it with its caption and copy button. The
// card holds no configuration: the screen hands it what to show on every
// tick or change, and the card updates its widgets in place.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "TinkerdeskKit/Security/TOTP.h"

class QLabel;

namespace tinkerdesk {

class CopyButton;

// What the card shows for a configuration at a moment.
struct SecurityTOTPCodes {
    QString code;
    QString next;
    std::optional<int> remaining;  // none for counter-based codes
    int period = 30;
    QString nextLabel;

    friend bool operator==(const SecurityTOTPCodes&, const SecurityTOTPCodes&) = default;
};

// The codes of the configuration at the moment (seconds since 1970): the
// time step's counter for time-based codes, the configuration's own
// otherwise, and the counter after it (wrapping) for the next code.
SecurityTOTPCodes securityTOTPCodes(const TOTPConfig& config, double secondsSince1970);

// The 36-point ring: a faint full circle, the remaining fraction of the
// period as an arc from the top, clockwise, and the seconds in its centre.
class SecurityTOTPRing final : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 36;
    static constexpr qreal lineWidth = 4;

    explicit SecurityTOTPRing(QWidget* parent = nullptr);

    void setRemaining(int remaining, int period);
    int remaining() const { return remaining_; }
    int period() const { return period_; }
    // Orange for the last five seconds, the chrome's accent before.
    QColor arcColor() const;

    QSize sizeHint() const override { return {side, side}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int remaining_ = 0;
    int period_ = 30;
};

class SecurityTOTPCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 16;
    static constexpr int padding = 16;
    static constexpr qreal radius = 6;

    explicit SecurityTOTPCard(QWidget* parent = nullptr);

    void setCodes(const SecurityTOTPCodes& codes);
    const SecurityTOTPCodes& codes() const { return codes_; }

    SecurityTOTPRing* ring() const { return ring_; }
    QLabel* codeView() const { return code_; }
    QLabel* nextLabelView() const { return nextLabel_; }
    QLabel* nextView() const { return next_; }
    CopyButton* codeCopyButton() const { return copyCode_; }
    CopyButton* nextCopyButton() const { return copyNext_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    SecurityTOTPCodes codes_;
    SecurityTOTPRing* ring_;
    QLabel* code_;
    CopyButton* copyCode_;
    QWidget* nextRow_;
    QLabel* nextLabel_;
    QLabel* next_;
    CopyButton* copyNext_;
};

}  // namespace tinkerdesk
