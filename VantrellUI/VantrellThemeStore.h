#pragma once
// The user's theme and appearance mode, kept in the defaults store and
// applied to the whole application; and the nine themed colour tokens that
// screens draw with.
//
// Qt has no environment of views, so the kit carries the two things a view
// resolves colours against like this:
//  - the colour scheme of a widget is the lightness of its palette's window
//    colour, which the store sets application-wide (forced by the theme or
//    the mode, or the desktop's own palette in system mode);
//  - the theme id of a subtree is the "vantrellThemeID" property of the
//    nearest widget that has one (vantrellThemed() sets it on a root and
//    keeps it current); without one the subtree sees "system".
// The dynamic colours read neither: like the platform's dynamic colours they
// follow the process-wide theme cache, which any thread may read.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

#include "VantrellUI/VantrellTheme.h"

class QWidget;

namespace vantrell {

class VantrellDefaults;

enum class VantrellColorScheme { light, dark };

// The theme the dynamic colours draw with, guarded by one lock.
namespace VantrellThemeCache {
VantrellTheme current();
void replace(const VantrellTheme& theme);
}  // namespace VantrellThemeCache

// The desktop's own appearance: dark when the palette the desktop gave the
// application has a dark window colour. Captured before the kit first
// changes the application palette, and again when the desktop changes it.
namespace VantrellSystemAppearance {
bool isDark();
QPalette palette();
// Tests pin the desktop appearance; std::nullopt returns to the real one.
void overrideForTesting(std::optional<bool> dark);
// Reads the desktop's palette again (after the desktop changed it).
void recapture();
}  // namespace VantrellSystemAppearance

enum class VantrellThemeToken { background, sidebar, surface, elevated, text, textSecondary, textTertiary, separator, accent };

namespace VantrellThemeColor {

inline constexpr std::array<VantrellThemeToken, 9> allTokens = {
    VantrellThemeToken::background, VantrellThemeToken::sidebar, VantrellThemeToken::surface,
    VantrellThemeToken::elevated, VantrellThemeToken::text, VantrellThemeToken::textSecondary,
    VantrellThemeToken::textTertiary, VantrellThemeToken::separator, VantrellThemeToken::accent};

QString rawValue(VantrellThemeToken token);
std::optional<VantrellThemeToken> fromRawValue(const QString& raw);
// The name the platform layer knows the dynamic colour by: "Vantrell." + raw value.
QString colorName(VantrellThemeToken token);

// The palette's colour for the token (separator: text at separatorOpacity), if it has one.
std::optional<QColor> paletteColor(VantrellThemeToken token, const VantrellPalette& palette);
// The desktop's colour for the role in a light or dark context.
QColor systemColor(VantrellThemeToken token, bool dark);
// The palette's colour, else the desktop's colour for the palette's appearance.
QColor themeColorValue(VantrellThemeToken token, const VantrellPalette& palette);

// The dynamic colour: the cached theme's palette for a light or dark context.
QColor color(VantrellThemeToken token, bool dark);
// The same with a caller's fallback for a palette without the colour.
QColor color(VantrellThemeToken token, bool dark, const QColor& fallback);

// The environment path: the theme id and scheme of the widget's subtree.
QColor resolve(VantrellThemeToken token, const QWidget* widget);
QColor resolve(VantrellThemeToken token, const QString& themeID, bool dark);
QColor resolve(VantrellThemeToken token, const QString& themeID, bool dark, const QColor& fallback);

}  // namespace VantrellThemeColor

// The environment of a widget: the theme id of its subtree and its scheme.
namespace VantrellEnvironment {
inline constexpr const char* themeIDProperty = "vantrellThemeID";
QString themeID(const QWidget* widget);
bool isDark(const QWidget* widget);
const VantrellPalette& palette(const QWidget* widget);
}  // namespace VantrellEnvironment

class VantrellThemeStore final : public QObject {
    Q_OBJECT

public:
    static inline const QString themeKey = QStringLiteral("vantrell.theme");
    static inline const QString appearanceKey = QStringLiteral("vantrell.appearance");

    // The process's store over the standard defaults, made on first use.
    static VantrellThemeStore& shared();
    // Whether the host application puts its windows under the store
    // (vantrellThemedIfAdopted); true unless the host says otherwise.
    static bool adoptedByApp();
    static void setAdoptedByApp(bool adopted);

    explicit VantrellThemeStore(VantrellDefaults& defaults, QObject* parent = nullptr);

    const QString& themeID() const { return themeID_; }
    void setThemeID(const QString& id);
    VantrellAppearanceMode mode() const { return mode_; }
    void setMode(VantrellAppearanceMode mode);

    const VantrellTheme& theme() const { return VantrellTheme::named(themeID_); }
    // The scheme the theme or the mode imposes; none follows the desktop.
    std::optional<VantrellColorScheme> forcedAppearance() const;
    bool isDark() const;

    // Publishes the theme to the cache and gives the application the
    // theme's palette for its appearance.
    void apply();

    // A complete Qt palette for a theme in a light or dark context: the
    // theme's colours where it has them, the desktop's elsewhere.
    static QPalette qtPalette(const VantrellTheme& theme, bool dark);
    // The selection colour of a theme: its accent, else the product's
    // accent; never the desktop's highlight, so that item views, combo box
    // lists and the chrome's own rows select in one colour.
    static QColor highlightColor(const VantrellTheme& theme, bool dark);
    // White or black, whichever reads better on the highlight.
    static QColor highlightedTextColor(const QColor& highlight);

signals:
    void changed();
    void applied();

private:
    VantrellDefaults& defaults_;
    QString themeID_;
    VantrellAppearanceMode mode_ = VantrellAppearanceMode::system;
};

// The theme of the shared store on a window's root widget: its theme id,
// its palette and the store's changes from now on.
void vantrellThemed(QWidget* root);
void vantrellThemedIfAdopted(QWidget* root);

}  // namespace vantrell
