#pragma once
// The easing builder's animation preview: on Play two dots travel their
// tracks for the chosen duration, one eased by the edited curve (overshoot
// included) and one linear for comparison. The curve dot runs on a
// QVariantAnimation whose easing is a Bézier spline through the curve's
// control points; under reduce motion the dots jump to the end. The end timer
// belongs to the player, so a closed screen receives nothing.

#include <QWidget>

#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

class QEasingCurve;
class QLabel;
class QVariantAnimation;

namespace tinkerdesk {

class ChromeButton;
class WebSection;

namespace WebEasingMotion {
// The Qt easing of the curve: one cubic segment from (0, 0) to (1, 1).
QEasingCurve easing(const CubicBezierCurve& curve);
// How long Play stays disabled: the duration and 0.05 s, in milliseconds.
int runMilliseconds(double durationSeconds);
// The dot's offset along a track of the given width at a progress.
double dotOffset(double trackWidth, double progress);
}  // namespace WebEasingMotion

class WebEasingTrack final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal dotDiameter = 12;
    static constexpr int trackHeight = 16;

    enum class Kind { curve, linear };
    explicit WebEasingTrack(Kind kind, QWidget* parent = nullptr);

    double progress() const { return progress_; }
    void setProgress(double progress);

    QSize sizeHint() const override { return {160, trackHeight}; }
    QSize minimumSizeHint() const override { return {40, trackHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    double progress_ = 0;
};

class WebEasingPlayer final : public QWidget {
    Q_OBJECT

public:
    explicit WebEasingPlayer(QWidget* parent = nullptr);

    // What the next run uses; a run under way keeps its own.
    void setCurve(const CubicBezierCurve& curve) { curve_ = curve; }
    void setDuration(double seconds) { duration_ = seconds; }

    bool isRunning() const { return running_; }
    bool isAtEnd() const { return atEnd_; }
    ChromeButton* playButton() const { return play_; }
    WebEasingTrack* curveTrack() const { return curveTrack_; }
    WebEasingTrack* linearTrack() const { return linearTrack_; }
    QVariantAnimation* curveAnimation() const { return curveAnimation_; }

public slots:
    void play();

private:
    void start();
    void finish();
    void refreshButton();

    CubicBezierCurve curve_ = CubicBezierCurve::ease;
    double duration_ = 0.6;
    bool atEnd_ = false;
    bool running_ = false;
    ChromeButton* play_;
    WebEasingTrack* curveTrack_;
    WebEasingTrack* linearTrack_;
    QVariantAnimation* curveAnimation_;
    QVariantAnimation* linearAnimation_;
};

}  // namespace tinkerdesk
