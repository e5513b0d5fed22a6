#pragma once
// The fixed catalogue of colour themes. A theme has a light palette, a dark
// palette or both; a palette colour that is absent means "the desktop's own
// colour for that role", so the default theme, with no colours at all, looks
// like an unthemed application. A theme with one palette forces its
// appearance whatever mode the user chose.

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrell {

// 0xRRGGBB, opacity 1, in sRGB; bits above 23 are ignored.
QColor colorFromHex(std::uint32_t hex, qreal opacity = 1.0);

struct VantrellPalette {
    bool isDark = false;
    std::optional<std::uint32_t> background;
    std::optional<std::uint32_t> sidebar;
    std::optional<std::uint32_t> surface;
    std::optional<std::uint32_t> elevated;
    std::optional<std::uint32_t> text;
    std::optional<std::uint32_t> textSecondary;
    std::optional<std::uint32_t> textTertiary;
    std::optional<std::uint32_t> accent;
    double separatorOpacity = 0.1;

    friend bool operator==(const VantrellPalette&, const VantrellPalette&) = default;
};

class VantrellTheme {
public:
    // A theme needs at least one palette; with neither the light one is an
    // empty light palette, so the invariant holds for every constructed theme.
    VantrellTheme(QString id, QString name, std::optional<VantrellPalette> light, std::optional<VantrellPalette> dark);

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }
    const std::optional<VantrellPalette>& light() const { return light_; }
    const std::optional<VantrellPalette>& dark() const { return dark_; }

    bool isFixedAppearance() const { return !light_ || !dark_; }
    // The palette for an appearance, or the theme's only palette.
    const VantrellPalette& palette(bool dark) const;

    friend bool operator==(const VantrellTheme&, const VantrellTheme&) = default;

    static inline const QString defaultID = QStringLiteral("system");
    static const std::vector<VantrellTheme>& catalog();
    // The catalogue theme with exactly this id; the system theme otherwise.
    static const VantrellTheme& named(const QString& id);

    static const VantrellTheme& system();
    static const VantrellTheme& graphite();
    static const VantrellTheme& rosePine();
    static const VantrellTheme& paper();
    static const VantrellTheme& solarizedLight();
    static const VantrellTheme& midnight();
    static const VantrellTheme& nord();
    static const VantrellTheme& solarizedDark();

private:
    QString id_;
    QString name_;
    std::optional<VantrellPalette> light_;
    std::optional<VantrellPalette> dark_;
};

enum class VantrellAppearanceMode { system, light, dark };

namespace VantrellAppearanceModes {
inline constexpr std::array<VantrellAppearanceMode, 3> allCases = {
    VantrellAppearanceMode::system, VantrellAppearanceMode::light, VantrellAppearanceMode::dark};
QString rawValue(VantrellAppearanceMode mode);
QString title(VantrellAppearanceMode mode);
std::optional<VantrellAppearanceMode> fromRawValue(const QString& raw);
}  // namespace VantrellAppearanceModes

}  // namespace vantrell
