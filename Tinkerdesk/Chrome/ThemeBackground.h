#pragma once
// The two surfaces a colour theme may paint: the detail area (window role)
// and the sidebar column (sidebar role). A theme that leaves a surface to the
// desktop changes nothing there: the widget keeps its own palette and fill,
// and its lists their own backgrounds. The painting follows the theme store,
// so switching themes repaints or unpaints both surfaces at once.
//
// DotGrid is the decorative layer behind the compact overlay's content: a
// faint grid of dots that never takes a click and is never announced.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "VantrellUI/VantrellTheme.h"

namespace tinkerdesk {

class ThemeBackground final : public QObject {
    Q_OBJECT

public:
    enum class Role { window, sidebar };

    // Where the palette of the target's theme comes from: the theme of its
    // window, resolved for its colour scheme (tests hand in their own).
    using PaletteSource = std::function<vantrell::VantrellPalette(const QWidget*)>;

    // The colour the role paints with under a palette, or none when the
    // palette leaves that surface to the desktop.
    static std::optional<QColor> color(Role role, const vantrell::VantrellPalette& palette);

    // Paints the target for the role from now on; the object is the
    // target's child. The source defaults to the window's theme.
    static ThemeBackground* apply(QWidget* target, Role role, PaletteSource source = {});
    // The object applied to a widget for a role, if any.
    static ThemeBackground* of(const QWidget* target, Role role);

    Role role() const { return role_; }
    // Whether the target is painted now.
    bool isPainting() const { return painted_.has_value(); }
    std::optional<QColor> paintedColor() const { return painted_; }

public slots:
    // Reads the palette again and paints, repaints or unpaints.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ThemeBackground(QWidget* target, Role role, PaletteSource source);
    void paint(const QColor& color);
    void unpaint();
    void hideListBackgrounds();
    void restoreListBackgrounds();

    QWidget* target_;
    Role role_;
    PaletteSource source_;
    std::optional<QColor> painted_;
    // What the target had before it was painted, put back when it is not.
    bool hadOwnPalette_ = false;
    QPalette ownPalette_;
    bool hadAutoFill_ = false;
    std::vector<std::pair<QPointer<QWidget>, bool>> lists_;
    bool updating_ = false;
};

class DotGrid final : public QWidget {
    Q_OBJECT

public:
    // The compact overlay's values; it shows the layer at opacity 0.6.
    static constexpr qreal overlaySpacing = 14;
    static constexpr qreal overlayDot = 1.1;
    static constexpr qreal overlayOpacity = 0.6;

    DotGrid(qreal spacing, qreal dot, QWidget* parent = nullptr);

    qreal spacing() const { return spacing_; }
    qreal dot() const { return dot_; }
    // The layer's opacity as a whole (the owner's choice; 1 by default).
    qreal layerOpacity() const { return opacity_; }
    void setLayerOpacity(qreal opacity);
    QColor dotColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal spacing_;
    qreal dot_;
    qreal opacity_ = 1;
};

}  // namespace tinkerdesk
