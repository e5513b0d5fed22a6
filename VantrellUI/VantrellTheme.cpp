/*
 * Builds the fixed catalogue of colour themes once and hands out references into it, by id or by
 * position. Each theme carries a light palette, a dark one or both, and palette() falls back to
 * the one present. The appearance modes at the end convert to and from their stored strings
 * through a small table of their own.
 */
#include "VantrellUI/VantrellTheme.h"

namespace vantrell {

// Splits 0xRRGGBB by shifting: 0x268BD2 gives red 38, green 139 and blue 210. Bits above the lower
// 24 are masked off, so alpha comes only from opacity, which runs from 0 to 1.
QColor colorFromHex(std::uint32_t hex, qreal opacity) {
    QColor color = QColor::fromRgb((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

VantrellTheme::VantrellTheme(QString id, QString name, std::optional<VantrellPalette> light,
                             std::optional<VantrellPalette> dark)
    : id_(std::move(id)), name_(std::move(name)), light_(std::move(light)), dark_(std::move(dark)) {
    // At least one palette has to exist, since palette() dereferences the other side without
    // checking it.
    if (!light_ && !dark_) light_ = VantrellPalette();
}

// A theme with one appearance answers with it for both: Paper has no dark palette, so asking for
// dark returns its light one. The reference points into the theme and lives as long as it does.
const VantrellPalette& VantrellTheme::palette(bool dark) const {
    if (dark) return dark_ ? *dark_ : *light_;
    return light_ ? *light_ : *dark_;
}

namespace {

// Sets only the appearance and leaves the other fields at their defaults.
VantrellPalette empty(bool isDark) {
    VantrellPalette palette;
    palette.isDark = isDark;
    return palette;
}

// The values are passed on by position, and the eight colours share one type, so two swapped
// arguments would still compile.
VantrellPalette make(bool isDark, std::uint32_t background, std::uint32_t sidebar, std::uint32_t surface,
                     std::uint32_t elevated, std::uint32_t text, std::uint32_t secondary, std::uint32_t tertiary,
                     std::uint32_t accent, double separatorOpacity) {
    return {isDark, background, sidebar, surface, elevated, text, secondary, tertiary, accent, separatorOpacity};
}

}  // namespace

// Built on the first call and never changed afterwards, so references to its themes stay valid.
// The order matters: the accessors below use fixed indices, and entry 0 is also the fallback of
// named().
const std::vector<VantrellTheme>& VantrellTheme::catalog() {
    static const std::vector<VantrellTheme> themes = {
        VantrellTheme(QStringLiteral("system"), QStringLiteral("Default"), empty(false), empty(true)),
        VantrellTheme(QStringLiteral("graphite"), QStringLiteral("Graphite"),
                      make(false, 0xF5F5F6, 0xECECEE, 0xFFFFFF, 0xFFFFFF, 0x1D1D1F, 0x5F5F66, 0x8A8A92, 0x5B5B66, 0.1),
                      make(true, 0x1A1A1C, 0x202023, 0x26262A, 0x2E2E33, 0xECECEE, 0xA2A2AA, 0x74747C, 0xA8A8B3, 0.1)),
        VantrellTheme(QStringLiteral("rose-pine"), QString::fromUtf8("Rosé Pine"),
                      make(false, 0xFAF4ED, 0xF2E9E1, 0xFFFAF3, 0xFFFFFF, 0x464261, 0x6E6A86, 0x8F8AA3, 0x907AA9, 0.11),
                      make(true, 0x232136, 0x1F1D30, 0x2A273F, 0x393552, 0xE0DEF4, 0xB1ADCA, 0x8682A0, 0xC4A7E7, 0.1)),
        VantrellTheme(QStringLiteral("paper"), QStringLiteral("Paper"),
                      make(false, 0xFBF8F1, 0xF3EEE2, 0xFFFDF8, 0xFFFFFF, 0x2B2722, 0x6B645A, 0x968E82, 0xB4572E, 0.11),
                      std::nullopt),
        VantrellTheme(QStringLiteral("solarized-light"), QStringLiteral("Solarized Light"),
                      make(false, 0xFDF6E3, 0xEEE8D5, 0xFFFBEF, 0xFFFDF5, 0x073642, 0x566C73, 0x7D8B8C, 0x268BD2, 0.12),
                      std::nullopt),
        VantrellTheme(QStringLiteral("midnight"), QStringLiteral("Midnight"), std::nullopt,
                      make(true, 0x0B0E14, 0x0F131B, 0x141924, 0x1A2030, 0xE2E8F4, 0x9AA5BA, 0x6B768C, 0x7AA2FF, 0.1)),
        VantrellTheme(QStringLiteral("nord"), QStringLiteral("Nord"), std::nullopt,
                      make(true, 0x2E3440, 0x292E39, 0x343B49, 0x3B4252, 0xECEFF4, 0xB4BCCB, 0x8590A6, 0x88C0D0, 0.1)),
        VantrellTheme(QStringLiteral("solarized-dark"), QStringLiteral("Solarized Dark"), std::nullopt,
                      make(true, 0x002B36, 0x00252F, 0x073642, 0x0B3F4C, 0xEEE8D5, 0xA3B1B2, 0x7A8D90, 0x2AA198, 0.12)),
    };
    return themes;
}

// Ids are compared exactly, including case; an unknown or empty id gives the first theme,
// "system".
const VantrellTheme& VantrellTheme::named(const QString& id) {
    for (const VantrellTheme& theme : catalog())
        if (theme.id() == id) return theme;
    return catalog()[0];
}

// These indices have to follow any reordering or insertion in catalog(); appending a theme at the
// end leaves them right.
const VantrellTheme& VantrellTheme::system() { return catalog()[0]; }
const VantrellTheme& VantrellTheme::graphite() { return catalog()[1]; }
const VantrellTheme& VantrellTheme::rosePine() { return catalog()[2]; }
const VantrellTheme& VantrellTheme::paper() { return catalog()[3]; }
const VantrellTheme& VantrellTheme::solarizedLight() { return catalog()[4]; }
const VantrellTheme& VantrellTheme::midnight() { return catalog()[5]; }
const VantrellTheme& VantrellTheme::nord() { return catalog()[6]; }
const VantrellTheme& VantrellTheme::solarizedDark() { return catalog()[7]; }

namespace VantrellAppearanceModes {

namespace {
struct ModeRow {
    VantrellAppearanceMode mode;
    const char* rawValue;
    const char* title;
};
// Both directions of the conversion read these rows, so a raw value written by rawValue() is read
// back by fromRawValue() as the same mode.
constexpr std::array<ModeRow, 3> rows = {{
    {VantrellAppearanceMode::system, "system", "System"},
    {VantrellAppearanceMode::light, "light", "Light"},
    {VantrellAppearanceMode::dark, "dark", "Dark"},
}};
const ModeRow& row(VantrellAppearanceMode mode) {
    for (const ModeRow& r : rows)
        if (r.mode == mode) return r;
    // Reached only by a value that has no row, which is then treated as system.
    return rows[0];
}
}  // namespace

QString rawValue(VantrellAppearanceMode mode) { return QString::fromLatin1(row(mode).rawValue); }
QString title(VantrellAppearanceMode mode) { return QString::fromLatin1(row(mode).title); }

// Unlike row(), this has no fallback: "dark" gives the dark mode, while "Dark" or an empty string
// gives nullopt, leaving the default to the caller.
std::optional<VantrellAppearanceMode> fromRawValue(const QString& raw) {
    for (const ModeRow& r : rows)
        if (raw == QLatin1String(r.rawValue)) return r.mode;
    return std::nullopt;
}

}  // namespace VantrellAppearanceModes

}  // namespace vantrell
