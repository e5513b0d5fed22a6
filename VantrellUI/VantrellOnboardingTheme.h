#pragma once
// The look of the kit's onboarding, which an application may replace as a
// whole, and the two small views every onboarding page shares: the icon
// (optionally on a tile) and the separator.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace vantrell {

// A colour that may depend on where it is drawn: fixed, or resolved against
// the widget (its scheme, theme and accent) when it paints.
class VantrellOnboardingStyle {
public:
    using Resolver = std::function<QColor(const QWidget*)>;

    VantrellOnboardingStyle(const QColor& color);  // NOLINT: a colour is a style
    explicit VantrellOnboardingStyle(Resolver resolver) : resolver_(std::move(resolver)) {}

    QColor resolve(const QWidget* widget) const { return resolver_(widget); }

    // The accent of the widget's theme, else the desktop's highlight.
    static VantrellOnboardingStyle accent();
    // The widget's text colour at an opacity.
    static VantrellOnboardingStyle primary(qreal opacity);
    // The theme's secondary text colour, at an opacity of it.
    static VantrellOnboardingStyle secondary(qreal opacity = 1);
    // The desktop's signal colours, a shade for light and one for dark.
    static VantrellOnboardingStyle yellow();
    static VantrellOnboardingStyle orange();
    static VantrellOnboardingStyle green();

private:
    Resolver resolver_;
};

struct VantrellOnboardingTheme {
    // Restyles a button for its emphasis; called again whenever the
    // emphasis changes, so it must set everything it changes both ways.
    using ButtonStyler = std::function<void(QPushButton& button, bool isPrimary)>;

    VantrellOnboardingStyle accent = VantrellOnboardingStyle::accent();
    // Absent: the themed window background.
    std::optional<VantrellOnboardingStyle> background;
    // Absent: icons use accent.
    std::optional<VantrellOnboardingStyle> icon;
    // Absent: no tile behind icons.
    std::optional<VantrellOnboardingStyle> iconTile;
    qreal iconTileRadius = 8;
    VantrellOnboardingStyle secondaryText = VantrellOnboardingStyle::secondary();
    VantrellOnboardingStyle cardFill = VantrellOnboardingStyle::primary(0.04);
    VantrellOnboardingStyle cardBorder = VantrellOnboardingStyle::primary(0.1);
    qreal cardRadius = 10;
    qreal hairline = 1;
    // Absent: a standard divider.
    std::optional<VantrellOnboardingStyle> separator;
    VantrellOnboardingStyle tipIcon = VantrellOnboardingStyle::yellow();
    VantrellOnboardingStyle warning = VantrellOnboardingStyle::orange();
    VantrellOnboardingStyle success = VantrellOnboardingStyle::green();
    // Absent: the current page's dot uses accent.
    std::optional<VantrellOnboardingStyle> currentDot;
    VantrellOnboardingStyle otherDot = VantrellOnboardingStyle::secondary(0.35);
    // Leaves the button as it is unless set.
    ButtonStyler styleButton;

    static VantrellOnboardingTheme system() { return {}; }

    // Applies styleButton, if any.
    void style(QPushButton& button, bool isPrimary) const;
    QColor iconColor(const QWidget* widget) const { return (icon ? *icon : accent).resolve(widget); }
    QColor currentDotColor(const QWidget* widget) const { return (currentDot ? *currentDot : accent).resolve(widget); }
};

// The symbol of a row or highlight in the theme's icon colour, centred in a
// size × size frame, on the theme's tile when it has one.
class OnboardingIcon final : public QWidget {
public:
    // glyphSize: the symbol's size, as the text style it sits beside gives it.
    OnboardingIcon(QString systemImage, int glyphSize, int size, VantrellOnboardingTheme theme, QWidget* parent = nullptr);

    const QString& systemImage() const { return systemImage_; }
    int glyphSize() const { return glyphSize_; }
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString systemImage_;
    int glyphSize_;
    int size_;
    VantrellOnboardingTheme theme_;
};

// A full-width line: the theme's separator at its hairline, or a standard divider.
class OnboardingSeparator final : public QWidget {
public:
    explicit OnboardingSeparator(VantrellOnboardingTheme theme, QWidget* parent = nullptr);

    QColor color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VantrellOnboardingTheme theme_;
};

// A wrapping-capable label drawn in a style, following scheme and theme changes.
class OnboardingLabel final : public QLabel {
public:
    OnboardingLabel(const QString& text, VantrellOnboardingStyle style, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void follow();
    VantrellOnboardingStyle style_;
    bool following_ = false;
};

// System fonts at the onboarding's own sizes.
QFont vantrellOnboardingFont(qreal size, bool semibold);

}  // namespace vantrell
