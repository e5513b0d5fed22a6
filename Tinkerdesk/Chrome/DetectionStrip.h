#pragma once
// What the clipboard (or a freshly pasted input) looks like, across the top
// of a window's content: a clipboard icon, a pill naming the kind of the best
// guess, one chip per ranked guess, and a dismiss button. Each chip opens its
// guessed tool with the detected text and carries the shortcut Ctrl+Alt+1,
// Ctrl+Alt+2, … by its rank. The strip is a pure view: its owner hands in the
// ranked detections and the two actions, and decides when it is present.
//
// The pill is also used on its own by screens that show which kind they
// detected in their input.

#include <QAbstractButton>
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "TinkerdeskKit/Detection/Detection.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace tinkerdesk {

class Keycap;

// The arithmetic the chips show.
namespace DetectionChips {
inline constexpr int maximumCount = 9;
inline constexpr int segments = 5;

// Ctrl+Alt and the rank's digit, for ranks 1 to 9; empty otherwise.
QKeySequence shortcut(int rank);
// The confidence in whole percent, truncated toward zero (0.29 shows 28).
int percent(double confidence);
// Whether meter segment i (0…4) is lit: i < 5 × value − 0.25.
bool segmentLit(int index, double value);
int litSegments(double value);
// "<reason> — <percent>% confident (Ctrl+Alt+<rank>)".
QString toolTip(const Detection& detection, int rank);
// "Open <tool title>. <reason>".
QString accessibleName(const Detection& detection);
}  // namespace DetectionChips

// Five small segments lit by a confidence; decoration, hidden from
// assistive technologies (the chip's tooltip says the percentage).
class ConfidenceBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal segmentWidth = 4;
    static constexpr qreal segmentHeight = 6;
    static constexpr qreal segmentSpacing = 1.5;

    explicit ConfidenceBar(double value, QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    int litCount() const { return DetectionChips::litSegments(value_); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_;
};

// "detected as: <label>" after an accent dot, on an accent capsule.
// Announced as "Detected as <label>".
class DetectionPill final : public QWidget {
    Q_OBJECT

public:
    explicit DetectionPill(QString label, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    // The capsule's border as drawn now (it follows the contrast setting).
    QColor borderColor() const;
    qreal borderWidth() const;

    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int spacing = 6;
    static constexpr qreal dotDiameter = 6;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont labelFont() const;

    QString label_;
};

// One ranked guess: its keycap, the tool's symbol, the tool's title with the
// confidence meter, and the reason under them. The whole rounded rectangle
// is the button.
class DetectionChip final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 8;
    static constexpr int hoverFadeMs = 120;
    static constexpr int symbolWidth = 14;

    DetectionChip(Detection detection, int rank, QWidget* parent = nullptr);

    const Detection& detection() const { return detection_; }
    void setDetection(Detection detection);
    int rank() const { return rank_; }
    void setRank(int rank);
    bool isHovering() const { return hovering_; }

    Keycap* keycap() const { return keycap_; }
    ConfidenceBar* meter() const { return meter_; }
    QString titleText() const;

    // The fill and border as drawn at rest (hover progress 0) or hovered (1).
    QColor fill(bool hovering) const;
    QColor borderColor() const;
    qreal borderWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void refresh();
    void setHovering(bool hovering);

    Detection detection_;
    int rank_;
    bool hovering_ = false;
    qreal hoverProgress_ = 0;
    QPointer<QVariantAnimation> hoverAnimation_;
    Keycap* keycap_;
    QLabel* icon_;
    QLabel* title_;
    ConfidenceBar* meter_;
    QWidget* reason_;
};

class DetectionStrip final : public QWidget {
    Q_OBJECT

public:
    using OpenAction = std::function<void(const Detection&)>;
    using DismissAction = std::function<void()>;

    static constexpr int spacing = 8;
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 8;
    static constexpr qreal backgroundOpacity = 0.05;

    DetectionStrip(OpenAction open, DismissAction dismiss, QWidget* parent = nullptr);

    // Ranked guesses, best first; the first nine are shown. A chip whose
    // detection stays in the list keeps its widget (and its hover state).
    void setDetections(std::vector<Detection> detections);
    const std::vector<Detection>& detections() const { return detections_; }

    // The chips in rank order.
    const std::vector<DetectionChip*>& chips() const { return chips_; }
    DetectionPill* pill() const { return pill_; }
    QAbstractButton* dismissButton() const { return dismiss_; }
    // The Ctrl+Alt+rank action of a rank (1…9).
    QAction* shortcutAction(int rank) const;
    // Whether the row with the pill fits; otherwise the chips alone scroll.
    bool showsPill() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void openRank(int rank);
    void fit();
    void refreshIcon();
    void reveal(QWidget* widget);

    OpenAction open_;
    DismissAction dismissAction_;
    std::vector<Detection> detections_;
    std::vector<DetectionChip*> chips_;
    QLabel* icon_;
    QScrollArea* scroll_;
    QWidget* row_;
    QHBoxLayout* rowLayout_;
    DetectionPill* pill_;
    QAbstractButton* dismiss_;
    std::vector<QAction*> shortcuts_;
};

}  // namespace tinkerdesk
