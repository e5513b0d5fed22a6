#pragma once
// The mode heading's octal digits: a label whose changed digits roll
// upward into place (the old digit leaves upward as the new one comes up
// from below) while the unchanged ones stand still. Under reduce motion, or
// while hidden, the new text simply shows. text() is always the new text,
// so layout and assistive technologies never see a digit in between.

#include <QLabel>

#include <vector>

class QVariantAnimation;

namespace tinkerdesk {

namespace OctalRoll {
// Which characters of `to` roll in from `from`: those that differ at their
// place, and all of them when the lengths differ (the digits shift).
std::vector<bool> rolled(const QString& from, const QString& to);
}  // namespace OctalRoll

class OctalHeading final : public QLabel {
    Q_OBJECT

public:
    static constexpr int durationMs = 240;
    // How far a digit travels, as a share of the line's height.
    static constexpr qreal travel = 0.6;

    explicit OctalHeading(QWidget* parent = nullptr);

    // Shows the digits, rolling the changed ones when the label is shown.
    void setDigits(const QString& digits);
    bool isRolling() const;
    // Ends a roll at once, on the new digits.
    void finishRoll();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* animation_;
    QString from_;
};

}  // namespace tinkerdesk
