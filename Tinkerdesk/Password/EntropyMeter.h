#pragma once
// The password screen's strength meter: the rating in its colour, the bit
// count, and a 6-point bar filled to bits / 128 in the same colour. One
// accessible element, "Fair, 52 bits of entropy".

#include <QWidget>

#include "TinkerdeskKit/Encoding/PasswordTool.h"

class QLabel;

namespace tinkerdesk {

class EntropyMeter final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static constexpr int barHeight = 6;
    static constexpr qreal trackOpacity = 0.08;

    explicit EntropyMeter(QWidget* parent = nullptr);

    double bits() const { return bits_; }
    PasswordStrength strength() const { return strength_; }
    void setBits(double bits);

    QLabel* strengthLabel() const { return strengthLabel_; }
    QLabel* bitsLabel() const { return bitsLabel_; }
    QWidget* bar() const { return bar_; }
    // The strength colour as the bar draws it, and the readable shade of it
    // the label takes.
    QColor barColor() const;
    QColor labelColor() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolor();

    double bits_ = -1;
    PasswordStrength strength_ = PasswordStrength::weak;
    QLabel* strengthLabel_;
    QLabel* bitsLabel_;
    QWidget* bar_;
};

}  // namespace tinkerdesk
