/*
 * Animates two dots along parallel tracks so that an edited easing can be compared with a linear
 * one. A click goes through play, which resets the dots, then start, which launches both
 * animations, and a timer ends the run in finish. The animations only produce progress numbers;
 * their signals hand these to the tracks, which repaint. The running flag decides whether the
 * button is enabled, so each change of it is followed by a refresh of the button.
 */
#include "Tinkerdesk/WebPack/WebEasingPlayer.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebEasingText.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace WebEasingMotion {

// The spline starts at (0, 0) by itself, so only the two handles and the end point are passed.
// Handles with y outside 0 to 1 are kept, which is what lets the progress overshoot.
QEasingCurve easing(const CubicBezierCurve& curve) {
    QEasingCurve easing(QEasingCurve::BezierSpline);
    easing.addCubicBezierSegment(QPointF(curve.x1, curve.y1), QPointF(curve.x2, curve.y2), QPointF(1, 1));
    return easing;
}

// A duration of 0.6 s gives 650 ms. Negative durations count as 0 and so does NaN, because
// std::max returns its first argument when the comparison fails; both give 50 ms.
int runMilliseconds(double durationSeconds) {
    return static_cast<int>(std::lround((std::max(0.0, durationSeconds) + 0.05) * 1000));
}

// The dot's own width is taken off so that progress 1 puts its right edge at the track's end: a
// width of 160 leaves 148 of travel, and progress 0.5 is offset 74. Progress is not clamped, so
// 1.1 gives 162.8, past the end. A track narrower than the dot has no travel.
double dotOffset(double trackWidth, double progress) {
    return std::max(0.0, trackWidth - WebEasingTrack::dotDiameter) * progress;
}

}  // namespace WebEasingMotion

WebEasingTrack::WebEasingTrack(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setFixedHeight(trackHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ChromeAccessibility::hide(this);
}

// Progress can lie outside 0 to 1 while a curve overshoots, and it is stored as it comes. An equal
// value causes no repaint.
void WebEasingTrack::setProgress(double progress) {
    if (progress == progress_) return;
    progress_ = progress;
    update();
}

void WebEasingTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the fixed height of 16 the middle is 8, so the groove covers 6 to 10 and the dot 2 to 14.
    const qreal midY = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChromeStyle::themed(vantrell::VantrellThemeToken::text, this, 0.06));
    painter.drawRoundedRect(QRectF(0, midY - 2, width(), 4), 2, 2);
    const qreal x = WebEasingMotion::dotOffset(width(), progress_);
    painter.setBrush(kind_ == Kind::curve ? ChromeStyle::accent()
                                          : ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
    painter.drawEllipse(QRectF(x, midY - dotDiameter / 2, dotDiameter, dotDiameter));
}

namespace {

// The fixed label width makes both tracks start at the same x and have equal lengths, without
// which the two dots could not be compared. The layout makes the track a child of the row.
QWidget* trackRow(const QString& title, WebEasingTrack* track) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(44);
    vantrell::VantrellType::apply(label, vantrell::VantrellType::Style::footnote);
    HintForeground::apply(label);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addWidget(track, 1, Qt::AlignVCenter);
    return row;
}

}  // namespace

WebEasingPlayer::WebEasingPlayer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* section = new WebSection(WebEasingText::previewTitle(), this);
    layout->addWidget(section);

    play_ = new ChromeButton(QStringLiteral("play.fill"));
    play_->setShowsTitle(true);
    play_->setToolTip(WebEasingText::playHelp());
    play_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    section->addTrailing(play_);
    connect(play_, &QAbstractButton::clicked, this, &WebEasingPlayer::play);

    curveTrack_ = new WebEasingTrack(WebEasingTrack::Kind::curve);
    linearTrack_ = new WebEasingTrack(WebEasingTrack::Kind::linear);
    section->addRow(trackRow(WebEasingText::curveRowTitle(), curveTrack_));
    section->addRow(trackRow(WebEasingText::linearRowTitle(), linearTrack_));

    curveAnimation_ = new QVariantAnimation(this);
    linearAnimation_ = new QVariantAnimation(this);
    // Both animations run from 0 to 1, so their values are the progress itself and only the easing
    // curve set in start tells them apart.
    for (QVariantAnimation* animation : {curveAnimation_, linearAnimation_}) {
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
    }
    connect(curveAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { curveTrack_->setProgress(value.toDouble()); });
    connect(linearAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { linearTrack_->setProgress(value.toDouble()); });
    refreshButton();
}

void WebEasingPlayer::play() {
    if (running_) return;
    // Back to the start at once, then off on the next turn of the event loop.
    atEnd_ = false;
    // The animations stop before the dots are reset, so no later tick can move a dot off the start
    // again.
    curveAnimation_->stop();
    linearAnimation_->stop();
    curveTrack_->setProgress(0);
    linearTrack_->setProgress(0);
    QTimer::singleShot(0, this, &WebEasingPlayer::start);
}

// The at-end flag is set as the run begins: it says where the dots are heading, not that they have
// arrived. Curve and duration are read here, so a change made between the click and this call
// still counts.
void WebEasingPlayer::start() {
    running_ = true;
    atEnd_ = true;
    refreshButton();
    const int milliseconds = static_cast<int>(std::lround(std::max(0.0, duration_) * 1000));
    // A duration that rounds to 0 ms takes the same path as reduced motion: the dots jump to the
    // end. The timer below still runs, so the button stays disabled for the usual time.
    if (vantrell::VantrellAccessibility::reduceMotion() || milliseconds <= 0) {
        curveTrack_->setProgress(1);
        linearTrack_->setProgress(1);
    } else {
        curveAnimation_->setDuration(milliseconds);
        curveAnimation_->setEasingCurve(WebEasingMotion::easing(curve_));
        linearAnimation_->setDuration(milliseconds);
        linearAnimation_->setEasingCurve(QEasingCurve::Linear);
        curveAnimation_->start();
        linearAnimation_->start();
    }
    QTimer::singleShot(WebEasingMotion::runMilliseconds(duration_), this, &WebEasingPlayer::finish);
}

// Puts both dots exactly at the end, whichever path start took, before Play is enabled again.
void WebEasingPlayer::finish() {
    running_ = false;
    curveTrack_->setProgress(1);
    linearTrack_->setProgress(1);
    refreshButton();
}

void WebEasingPlayer::refreshButton() {
    play_->setTitle(WebEasingText::playTitle(running_));
    play_->setAccessibleName(WebEasingText::playTitle(running_));
    play_->setEnabled(!running_);
}

}  // namespace tinkerdesk

#include "moc_WebEasingPlayer.cpp"
