#pragma once
// The feedback a copy of a result gets, driven by a copy counter that the
// copying view owns and increments on every copy: the flash (an accent
// outline over the pane that lights and fades) and the copied chip (a small
// capsule with a prominent "Ctrl+C" key and "Copied" that fades in and out).
// Neither copies anything. Each reacts to every change of the counter to a
// value above 0 and never to the value it was created with, so a view built
// with a counter already above 0 shows nothing. With reduce motion on there
// are no fades: the states switch at once and keep their timing.
//
// All of them are overlays that let every click through to what is beneath
// and are hidden from assistive technologies.

#include <QColor>
#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QTimer;
class QVariantAnimation;

namespace tinkerdesk {

// Keeps an overlay over (a corner of) the widget it decorates: it follows
// the target's resizes and stays above the target's other children.
class FeedbackOverlay : public QWidget {
    Q_OBJECT

public:
    explicit FeedbackOverlay(QWidget* target);
    QWidget* target() const { return target_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Puts the overlay in place inside the target's rectangle.
    virtual void place() = 0;

private:
    QPointer<QWidget> target_;
};

// The accent outline (radius 6, 2 wide while lit) laid over a view.
class CopyFlash final : public FeedbackOverlay {
    Q_OBJECT
    Q_PROPERTY(qreal strength READ strength WRITE setStrength)

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal litLineWidth = 2;
    static constexpr int lightMs = 80;
    static constexpr int fadeDelayMs = 120;
    static constexpr int fadeMs = 450;
    static constexpr int reducedLitMs = 350;

    CopyFlash(QWidget* target, int trigger = 0);

    int trigger() const { return trigger_; }
    void setTrigger(int trigger);

    bool isLit() const { return lit_; }
    // 0 (no outline) to 1 (the full 2 wide outline at full opacity): the
    // line width and the opacity both follow it.
    qreal strength() const { return strength_; }
    void setStrength(qreal strength);

signals:
    void litChanged(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void place() override;

private:
    void flash();
    void setLit(bool lit);

    int trigger_;
    bool lit_ = false;
    qreal strength_ = 0;
    QVariantAnimation* animation_;
};

// The capsule itself, without any behaviour: a prominent "Ctrl+C" keycap
// and "Copied", padded 8 by 4, on the window material with a faint accent
// border.
class CopiedChipBody final : public QWidget {
    Q_OBJECT

public:
    explicit CopiedChipBody(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The chip an owner places over its pane (usually its bottom trailing
// corner, 8 in): shown on every copy, hidden 1.2 s after the latest one; a
// pending hide is replaced, never stacked.
class CopiedChip final : public FeedbackOverlay {
    Q_OBJECT

public:
    static constexpr int holdMs = 1200;
    static constexpr int fadeInMs = 120;
    static constexpr int fadeOutMs = 200;
    static constexpr int inset = 8;

    CopiedChip(QWidget* target, int trigger = 0);

    int trigger() const { return trigger_; }
    void setTrigger(int trigger);

    bool isShown() const { return shown_; }
    // The opacity drawn now.
    qreal opacity() const;

signals:
    void shownChanged(bool shown);

protected:
    void place() override;

private:
    void setShown(bool shown);

    int trigger_;
    bool shown_ = false;
    CopiedChipBody* body_;
    QGraphicsOpacityEffect* effect_;
    QPropertyAnimation* fade_;
    QTimer* hide_;
};

// The output pane's chip: like CopiedChip, but it is in the widget tree
// only while it is shown or fading. Mounted transparent, it fades in on the
// next turn of the event loop; 0.25 s after it began to fade out it is
// removed, unless a copy has shown it again.
class PaneCopiedChip final : public FeedbackOverlay {
    Q_OBJECT

public:
    static constexpr int holdMs = 1200;
    static constexpr int fadeInMs = 120;
    static constexpr int fadeOutMs = 200;
    static constexpr int unmountMs = 250;
    static constexpr int inset = 8;

    PaneCopiedChip(QWidget* target, int trigger = 0);

    int trigger() const { return trigger_; }
    void setTrigger(int trigger);

    bool isMounted() const { return body_ != nullptr; }
    bool isShown() const { return visible_; }
    // The chip's widget while mounted.
    CopiedChipBody* body() const { return body_; }
    qreal opacity() const;

signals:
    void mountedChanged(bool mounted);
    void shownChanged(bool shown);

protected:
    void place() override;

private:
    void mount();
    void unmount();
    void showChip();
    void hideChip();
    void setVisibleState(bool visible);

    int trigger_;
    bool visible_ = false;
    CopiedChipBody* body_ = nullptr;
    QGraphicsOpacityEffect* effect_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    // The one pending step: the hide while shown, the unmount while fading out.
    QTimer* pending_;
    // Bumped by every trigger change, so a fade-in queued for an earlier
    // mount does not run after a later change took over.
    int generation_ = 0;
};

}  // namespace tinkerdesk
