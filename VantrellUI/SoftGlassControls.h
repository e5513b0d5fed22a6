#pragma once
// SoftGlass controls: the capsule button (three prominences, three sizes,
// an optional key hint), the icon button (circle or rounded square whose
// fill shows on hover or press), the key hint itself, and the input dock, a
// surface with a text field above a row of accessories. The styles are plain
// values whose functions give every colour, size and motion; the widgets
// paint what the style says for their state.

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "VantrellUI/SoftGlassSurfaces.h"
#include "VantrellUI/SoftGlassTokens.h"

class QHBoxLayout;
class QVariantAnimation;

namespace vantrell {

struct SoftCapsuleButtonStyle {
    enum class Prominence { primary, accent, secondary };
    enum class Size { small, regular, large };

    struct Metrics {
        qreal fontSize;
        qreal horizontalPadding;
        qreal height;
        friend bool operator==(const Metrics&, const Metrics&) = default;
    };

    Prominence prominence = Prominence::primary;
    Size size = Size::regular;
    std::optional<QString> keycap;

    // Primary, regular, no keycap.
    static SoftCapsuleButtonStyle softCapsule() { return {}; }
    static SoftCapsuleButtonStyle softCapsule(Prominence prominence, Size size = Size::regular,
                                              std::optional<QString> keycap = std::nullopt) {
        return {prominence, size, std::move(keycap)};
    }

    static Metrics metrics(Size size);
    VantrellFontWeight weight() const;
    // Label and keycap colour.
    QColor foreground(bool dark, bool hovered) const;
    // The capsule's fill; `tint` is the accent in effect for the button.
    QColor background(bool dark, bool hovered, bool pressed, bool increasedContrast, const QColor& tint) const;
    // Two shadows (first, then second over it); none for secondary.
    SoftShadow shadow(bool dark) const;
    // A 1 pt line inside the capsule, for secondary under increased contrast only.
    std::optional<SoftHairline> edge(bool dark, bool increasedContrast) const;
    static qreal scale(bool pressed, bool reduceMotion);
    // The press dims instead of shrinking under reduce motion.
    static qreal opacity(bool enabled, bool pressed, bool reduceMotion);

    friend bool operator==(const SoftCapsuleButtonStyle&, const SoftCapsuleButtonStyle&) = default;
};

struct SoftIconButtonStyle {
    qreal diameter = SoftGlass::Size::iconButton;
    // Absent: a circle; present: a rounded square of this radius.
    std::optional<qreal> cornerRadius;
    bool showsRestingFill = false;

    // Diameter 28, a circle, no resting fill.
    static SoftIconButtonStyle softIcon() { return {}; }

    // Pressed, else hovered, else the resting fill when it shows, else none.
    std::optional<SoftFillRole> fillRole(bool pressed, bool hovered) const;
    SoftShape shape(const QRectF& rect) const;
    static QColor foreground(bool dark, bool active, bool increasedContrast);
    static qreal scale(bool pressed, bool reduceMotion) { return pressed ? SoftGlass::pressScale(reduceMotion) : 1; }
    static qreal opacity(bool enabled) { return enabled ? 1 : 0.4; }

    friend bool operator==(const SoftIconButtonStyle&, const SoftIconButtonStyle&) = default;
};

// The accent a SoftGlass control is tinted with: the theme's accent where
// the widget's theme has one, else the widget's kit accent.
QColor softTint(const QWidget* widget);

// A key hint: the symbol at 11 pt in the surrounding text colour at 0.55.
class SoftKeycap final : public QWidget {
    Q_OBJECT

public:
    explicit SoftKeycap(const QString& symbol, QWidget* parent = nullptr);
    const QString& symbol() const { return symbol_; }
    QSize sizeHint() const override;
    static QFont keycapFont();
    static QColor color(const QColor& foreground);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

// The pressed and hover animations both kinds of button share.
class SoftButtonMotion final : public QObject {
    Q_OBJECT

public:
    explicit SoftButtonMotion(QAbstractButton* button);
    bool isHovering() const { return hovering_; }
    // 0 … 1 towards pressed along the press or hover curve.
    qreal pressProgress() const { return press_; }
    // 0 … 1 towards hovered, an ease-out of 0.12 s.
    qreal hoverProgress() const { return hover_; }
    bool reduced() const { return reduced_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovering(bool hovering);
    void animatePress(bool pressed);
    QAbstractButton* button_;
    bool hovering_ = false;
    bool reduced_ = false;
    qreal press_ = 0;
    qreal hover_ = 0;
    QPointer<QVariantAnimation> pressAnimation_;
    QPointer<QVariantAnimation> hoverAnimation_;
};

class SoftCapsuleButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit SoftCapsuleButton(const QString& text,
                               const SoftCapsuleButtonStyle& style = SoftCapsuleButtonStyle::softCapsule(),
                               QWidget* parent = nullptr);

    const SoftCapsuleButtonStyle& buttonStyle() const { return style_; }
    void setButtonStyle(const SoftCapsuleButtonStyle& style);
    bool isHovering() const { return motion_->isHovering(); }
    const SoftButtonMotion& motion() const { return *motion_; }
    // What the button shows now: its fill, label colour, scale and opacity.
    QColor currentBackground() const;
    QColor currentForeground() const;
    qreal displayedScale() const;
    qreal displayedOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void changeEvent(QEvent* event) override;

private:
    void applyLayer();
    SoftCapsuleButtonStyle style_;
    SoftButtonMotion* motion_;
    SoftShadowCache shadowCache_;
};

// A glyph button; the label is a symbol name of the kit's icon table.
class SoftIconButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit SoftIconButton(const QString& symbolName,
                            const SoftIconButtonStyle& style = SoftIconButtonStyle::softIcon(),
                            QWidget* parent = nullptr);

    const QString& symbolName() const { return symbol_; }
    const SoftIconButtonStyle& buttonStyle() const { return style_; }
    void setButtonStyle(const SoftIconButtonStyle& style);
    bool isHovering() const { return motion_->isHovering(); }
    const SoftButtonMotion& motion() const { return *motion_; }
    // The fill drawn now, if any, and the glyph colour.
    std::optional<QColor> currentFill() const;
    QColor currentForeground() const;
    qreal displayedScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QString symbol_;
    SoftIconButtonStyle style_;
    SoftButtonMotion* motion_;
};

// A single-line field without bezel or background, showing its placeholder
// (also its accessible name) in the tertiary text colour while empty.
class SoftDockTextField final : public QLineEdit {
    Q_OBJECT

public:
    SoftDockTextField(const QString& placeholder, std::function<void()> onSubmit, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void follow();
    bool following_ = false;
};

namespace SoftGlass {
// The inset dock's surface: a translucent white (opaque card surface under
// reduce transparency) with one small shadow and the material or solid edge.
SoftSurfaceRecipe insetDockRecipe(const SoftEnvironment& environment);
}  // namespace SoftGlass

// A surface holding a field above a row of leading and trailing accessories.
class SoftInputDock final : public SoftSurface {
    Q_OBJECT

public:
    enum class Surface { panel, inset };

    SoftInputDock(Surface surface, qreal radius, QWidget* field, const std::vector<QWidget*>& leading,
                  const std::vector<QWidget*>& trailing, QWidget* parent = nullptr);
    // The dock around a SoftDockTextField made from the placeholder and the submit action.
    SoftInputDock(Surface surface, qreal radius, const QString& placeholder, std::function<void()> onSubmit,
                  const std::vector<QWidget*>& leading, const std::vector<QWidget*>& trailing,
                  QWidget* parent = nullptr);

    Surface surface() const { return surface_; }
    QWidget* field() const { return field_; }
    // The field when it is the dock's own text field.
    SoftDockTextField* textField() const { return qobject_cast<SoftDockTextField*>(field_); }
    QHBoxLayout* accessoryRow() const { return row_; }

    SoftSurfaceRecipe recipe(const SoftEnvironment& environment) const override;

private:
    void build(const std::vector<QWidget*>& leading, const std::vector<QWidget*>& trailing);
    Surface surface_;
    QWidget* field_;
    QHBoxLayout* row_ = nullptr;
};

}  // namespace vantrell
