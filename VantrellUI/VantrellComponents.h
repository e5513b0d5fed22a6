#pragma once
// The kit's small flat components: buttons, cards, entrance effects, pills,
// section headers, empty states and status indicators. Each reads its
// environment (scheme, contrast, reduce motion, accent) when it paints, so a
// theme or setting change shows on the next repaint.

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace vantrell {

class VantrellSpringAnimation;

class VantrellButton final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Kind { prominent, quiet };

    explicit VantrellButton(Kind kind, const QString& text = {}, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    bool isHovering() const { return hovering_; }
    // The scale the button is drawn at: 0.97 while pressed (1 under reduce motion).
    qreal pressScale() const { return scale_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void animatePress(bool pressed);
    Kind kind_;
    bool hovering_ = false;
    qreal scale_ = 1;
    QPointer<VantrellSpringAnimation> pressAnimation_;
};

// A rounded card around one content widget, lifting 2 px on hover when it lifts.
class VantrellCard final : public QWidget {
    Q_OBJECT

public:
    VantrellCard(bool lifts, int padding, QWidget* content, QWidget* parent = nullptr);

    bool lifts() const { return lifts_; }
    bool isHovering() const { return hovering_; }
    // The upward offset the card is drawn with (0 or 2 px).
    qreal liftOffset() const { return offset_; }
    QWidget* content() const { return content_; }
    // The room kept around the card's shape for its shadow.
    static QMargins shadowMargins();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);
    bool lifts_;
    bool hovering_ = false;
    qreal offset_ = 0;
    QWidget* content_;
    QPointer<VantrellSpringAnimation> liftAnimation_;
};

// Fades a widget in and raises it 10 px into place when it first appears,
// 40 ms later per index up to the thirteenth item. Nothing moves under reduce
// motion; a re-appearance does not replay it.
void vantrellAppear(QWidget* widget, int index);
// The entrance delay for an index (negative indexes start at once).
int vantrellAppearDelayMs(int index);
// Changes nothing: a decorative effect the kit keeps for its interface.
inline void vantrellShimmer(QWidget*) {}

// Draws nothing and lets clicks through.
class VantrellGlowBackground final : public QWidget {
public:
    explicit VantrellGlowBackground(QWidget* parent = nullptr);
};

class VantrellPill final : public QWidget {
public:
    VantrellPill(const QString& text, std::optional<QString> systemImage = std::nullopt, bool tinted = false,
                 QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    bool isTinted() const { return tinted_; }
    QColor foreground() const;
    QColor background() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    std::optional<QString> systemImage_;
    bool tinted_;
};

// A label drawn in the secondary (hierarchical) style: its surroundings'
// text colour at reduced opacity, following palette changes.
class VantrellSecondaryLabel final : public QLabel {
public:
    // The secondary level. Over a dark window it is a little stronger: the
    // default dark text at 0.55 is 4.32:1 against its window, under the
    // 4.5:1 a text that has to be read needs; at 0.57 it is 4.53:1.
    static constexpr qreal secondaryOpacity = 0.55;
    static constexpr qreal darkSecondaryOpacity = 0.57;
    // The opacity a label made with `opacity` shows at over a light or a
    // dark window: in dark the secondary level and the ones between it and
    // the dark one are raised to it; fainter levels (the tertiary one) and
    // light windows keep what they were given.
    static qreal shownOpacity(qreal opacity, bool dark);

    explicit VantrellSecondaryLabel(const QString& text, qreal opacity = secondaryOpacity, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void follow();
    qreal opacity_;
    bool following_ = false;
};

class VantrellSectionHeader final : public QWidget {
public:
    explicit VantrellSectionHeader(const QString& title, QWidget* trailing = nullptr, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return title_; }

private:
    QLabel* title_;
};

class VantrellEmptyState final : public QWidget {
public:
    VantrellEmptyState(const QString& systemImage, const QString& title, const QString& message,
                       QWidget* actions = nullptr, QWidget* parent = nullptr);
    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    QWidget* iconTile() const { return icon_; }
    // The icon tile's fill: the accent tint for the widget's scheme and contrast.
    QColor iconTileFill() const;

private:
    QWidget* icon_;
    QLabel* title_;
    QLabel* message_;
};

class VantrellPulseDot final : public QWidget {
    Q_OBJECT

public:
    VantrellPulseDot(const QColor& color, int size, QWidget* parent = nullptr);
    bool isAnimating() const;
    QSize sizeHint() const override { return {2 * size_, 2 * size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    int size_;
    qreal phase_ = 0;  // 0 = half-size ring at 0.9, 1 = full-size ring at 0
    QVariantAnimation* pulse_ = nullptr;
};

class VantrellCheckPop final : public QWidget {
    Q_OBJECT

public:
    explicit VantrellCheckPop(const QColor& color, QWidget* parent = nullptr);
    // A changed trigger pops the check mark and hides it 1.2 s later.
    void setTrigger(int trigger);
    int trigger() const { return trigger_; }
    bool isShown() const { return shown_; }
    qreal displayScale() const { return scale_; }
    qreal displayOpacity() const { return opacity_; }
    QSize sizeHint() const override { return {22, 22}; }

    static constexpr int hideDelayMs = 1200;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setShown(bool shown);
    QColor color_;
    int trigger_ = 0;
    bool shown_ = false;
    qreal scale_ = 0.2;
    qreal opacity_ = 0;
    QPointer<VantrellSpringAnimation> animation_;
};

// A number whose text rolls to each new value.
class VantrellRollingNumber final : public QLabel {
    Q_OBJECT

public:
    using Format = std::function<QString(double)>;
    VantrellRollingNumber(double value, Format format, QWidget* parent = nullptr);
    void setValue(double value);
    double value() const { return value_; }
    // The value currently shown, which moves towards value() along a spring.
    double displayedValue() const { return shown_; }

private:
    double value_;
    double shown_;
    Format format_;
    QPointer<VantrellSpringAnimation> animation_;
};

}  // namespace vantrell
