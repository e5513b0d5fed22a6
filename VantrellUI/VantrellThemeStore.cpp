/*
 * Holds the process's current theme and turns colour tokens into QColors, then carries a theme
 * change out to the application palette and to the windows that follow it. A store setter keeps
 * the new choice, emits changed(), writes it to the defaults and calls apply(), which publishes
 * the theme to the cache, sets the Qt palette and ends with applied(). Token lookups ask a theme
 * palette first, then a caller's fallback, the captured desktop palette or built-in colours. The
 * capture must precede the kit's first palette change, or the kit's colours would pass for the
 * desktop's.
 */
#include "VantrellUI/VantrellThemeStore.h"

#include <QApplication>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <mutex>

#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellDynamicProperty.h"
#include "VantrellUI/VantrellSymbols.h"

namespace vantrell {

namespace VantrellThemeCache {
namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
VantrellTheme& cache() {
    static VantrellTheme theme = VantrellTheme::system();
    return theme;
}
}  // namespace

// Returns a copy made under the lock, so the caller can keep using it while another thread calls
// replace().
VantrellTheme current() {
    std::lock_guard guard(lock());
    return cache();
}

void replace(const VantrellTheme& theme) {
    std::lock_guard guard(lock());
    cache() = theme;
}
}  // namespace VantrellThemeCache

namespace VantrellSystemAppearance {
namespace {
std::optional<bool>& testOverride() {
    static std::optional<bool> value;
    return value;
}

struct Captured {
    QPalette palette;
    bool captured = false;
};

Captured& captured() {
    static Captured value;
    return value;
}

bool darkPalette(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }
}  // namespace

// The first call reads the application's palette and later calls return that same copy, so setting
// a kit palette afterwards does not alter it. Called without an application object, it keeps a
// default QPalette until recapture().
QPalette palette() {
    Captured& c = captured();
    if (!c.captured) {
        c.palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
        c.captured = true;
    }
    return c.palette;
}

// Reads at once instead of waiting for the next palette() call, because by then the kit may have
// put its own palette in place.
void recapture() {
    captured().captured = false;
    palette();
}

// The pinned value changes this answer but not palette(), so the two can disagree while an
// override is set; systemColor() checks for that.
bool isDark() {
    if (testOverride()) return *testOverride();
    return darkPalette(palette());
}

void overrideForTesting(std::optional<bool> dark) { testOverride() = dark; }
}  // namespace VantrellSystemAppearance

namespace VantrellThemeColor {

namespace {
struct TokenRow {
    VantrellThemeToken token;
    const char* rawValue;
};
constexpr std::array<TokenRow, 9> tokenRows = {{
    {VantrellThemeToken::background, "background"},
    {VantrellThemeToken::sidebar, "sidebar"},
    {VantrellThemeToken::surface, "surface"},
    {VantrellThemeToken::elevated, "elevated"},
    {VantrellThemeToken::text, "text"},
    {VantrellThemeToken::textSecondary, "textSecondary"},
    {VantrellThemeToken::textTertiary, "textTertiary"},
    {VantrellThemeToken::separator, "separator"},
    {VantrellThemeToken::accent, "accent"},
}};

// Returns a reference into the palette passed in, which has to outlive it. The separator shares
// the text colour, and paletteColor() then gives it its opacity.
const std::optional<std::uint32_t>& field(VantrellThemeToken token, const VantrellPalette& p) {
    switch (token) {
    case VantrellThemeToken::background: return p.background;
    case VantrellThemeToken::sidebar: return p.sidebar;
    case VantrellThemeToken::surface: return p.surface;
    case VantrellThemeToken::elevated: return p.elevated;
    case VantrellThemeToken::text:
    case VantrellThemeToken::separator: return p.text;
    case VantrellThemeToken::textSecondary: return p.textSecondary;
    case VantrellThemeToken::textTertiary: return p.textTertiary;
    case VantrellThemeToken::accent: return p.accent;
    }
    return p.background;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Colours for a context whose scheme is not the desktop's, where the
// desktop palette cannot tell: neutral greys in the platform's own manner.
QColor builtInColor(VantrellThemeToken token, bool dark) {
    switch (token) {
    case VantrellThemeToken::background: return dark ? colorFromHex(0x2B2B2D) : colorFromHex(0xEFEFF0);
    case VantrellThemeToken::sidebar: return dark ? colorFromHex(0x242426) : colorFromHex(0xE6E6E8);
    case VantrellThemeToken::surface: return dark ? colorFromHex(0x1E1E20) : colorFromHex(0xFFFFFF);
    case VantrellThemeToken::elevated: return dark ? colorFromHex(0x1E1E20) : colorFromHex(0xFFFFFF);
    case VantrellThemeToken::text: return dark ? withAlpha(Qt::white, 0.85) : withAlpha(Qt::black, 0.85);
    case VantrellThemeToken::textSecondary: return dark ? withAlpha(Qt::white, 0.55) : withAlpha(Qt::black, 0.5);
    case VantrellThemeToken::textTertiary: return dark ? withAlpha(Qt::white, 0.25) : withAlpha(Qt::black, 0.26);
    case VantrellThemeToken::separator: return dark ? withAlpha(Qt::white, 0.1) : withAlpha(Qt::black, 0.1);
    case VantrellThemeToken::accent: return dark ? colorFromHex(0x3D8BFF) : colorFromHex(0x2F6FEB);
    }
    return Qt::black;
}

QColor fromDesktop(VantrellThemeToken token, const QPalette& p) {
    const QColor text = p.color(QPalette::WindowText);
    switch (token) {
    case VantrellThemeToken::background: return p.color(QPalette::Window);
    case VantrellThemeToken::sidebar: {
        const QColor window = p.color(QPalette::Window);
        // darker(104) divides the HSV value by 1.04, so a light window grey of 240 gives a sidebar
        // of about 230; a dark 46 divided by 1.15 gives 40.
        return window.lightness() < 128 ? window.darker(115) : window.darker(104);
    }
    case VantrellThemeToken::surface:
    case VantrellThemeToken::elevated: return p.color(QPalette::Base);
    case VantrellThemeToken::text: return text;
    case VantrellThemeToken::textSecondary: return withAlpha(text, 0.55);
    case VantrellThemeToken::textTertiary: return withAlpha(text, 0.3);
    case VantrellThemeToken::separator: return withAlpha(text, 0.1);
    case VantrellThemeToken::accent: return p.color(QPalette::Highlight);
    }
    return text;
}
}  // namespace

QString rawValue(VantrellThemeToken token) {
    for (const TokenRow& row : tokenRows)
        if (row.token == token) return QString::fromLatin1(row.rawValue);
    return QString::fromLatin1(tokenRows[0].rawValue);
}

std::optional<VantrellThemeToken> fromRawValue(const QString& raw) {
    for (const TokenRow& row : tokenRows)
        if (raw == QLatin1String(row.rawValue)) return row.token;
    return std::nullopt;
}

QString colorName(VantrellThemeToken token) { return QStringLiteral("Vantrell.") + rawValue(token); }

// Empty means the theme does not set the role, and the caller picks the fallback. With text
// 0x000000 and the default separatorOpacity, the separator is black at 0.1.
std::optional<QColor> paletteColor(VantrellThemeToken token, const VantrellPalette& palette) {
    const auto& hex = field(token, palette);
    if (!hex) return std::nullopt;
    if (token == VantrellThemeToken::separator) return colorFromHex(*hex, palette.separatorOpacity);
    return colorFromHex(*hex);
}

// The desktop's colours serve only a context of the desktop's own scheme: dark requested on a
// light desktop gets the built-in dark colour. Without an application object the answer is built
// in too.
QColor systemColor(VantrellThemeToken token, bool dark) {
    if (QGuiApplication::instance() && VantrellSystemAppearance::isDark() == dark) {
        const QPalette desktop = VantrellSystemAppearance::palette();
        // A pinned test appearance may disagree with the real palette.
        if ((desktop.color(QPalette::Window).lightness() < 128) == dark) return fromDesktop(token, desktop);
    }
    return builtInColor(token, dark);
}

// The fallback follows the palette's own isDark, whereas color() and resolve() follow the scheme
// the caller asks for.
QColor themeColorValue(VantrellThemeToken token, const VantrellPalette& palette) {
    if (auto color = paletteColor(token, palette)) return *color;
    return systemColor(token, palette.isDark);
}

QColor color(VantrellThemeToken token, bool dark) {
    // The theme is a local copy and palette is a reference into it, so the copy must live as long
    // as palette is used.
    const VantrellTheme theme = VantrellThemeCache::current();
    const VantrellPalette& palette = theme.palette(dark);
    if (auto c = paletteColor(token, palette)) return *c;
    return systemColor(token, dark);
}

QColor color(VantrellThemeToken token, bool dark, const QColor& fallback) {
    const VantrellTheme theme = VantrellThemeCache::current();
    if (auto c = paletteColor(token, theme.palette(dark))) return *c;
    return fallback;
}

QColor resolve(VantrellThemeToken token, const QString& themeID, bool dark) {
    const VantrellPalette& palette = VantrellTheme::named(themeID).palette(dark);
    if (auto c = paletteColor(token, palette)) return *c;
    // The environment's own scheme decides the desktop colour, not the palette's.
    return systemColor(token, dark);
}

QColor resolve(VantrellThemeToken token, const QString& themeID, bool dark, const QColor& fallback) {
    const VantrellPalette& palette = VantrellTheme::named(themeID).palette(dark);
    if (auto c = paletteColor(token, palette)) return *c;
    return fallback;
}

QColor resolve(VantrellThemeToken token, const QWidget* widget) {
    return resolve(token, VantrellEnvironment::themeID(widget), VantrellEnvironment::isDark(widget));
}

}  // namespace VantrellThemeColor

// Checks the object's dynamic names first, so a declared property of the same name is not picked
// up. An absent one gives an invalid QVariant, which sends themeID() on to the parent.
QVariant ownDynamicProperty(const QObject* object, const char* name) {
    // The names are shared, not copied, and most widgets have none.
    const QList<QByteArray> names = object->dynamicPropertyNames();
    for (const QByteArray& each : names)
        if (each == name) return object->property(name);
    return {};
}

namespace VantrellEnvironment {

QString themeID(const QWidget* widget) {
    // parentWidget() also leads from a dialog to the window that owns it, so a dialog without an
    // id of its own takes its owner's.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant id = ownDynamicProperty(w, themeIDProperty);
        if (id.isValid()) return id.toString();
    }
    return VantrellTheme::defaultID;
}

bool isDark(const QWidget* widget) {
    const QPalette palette = widget ? widget->palette() : QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

const VantrellPalette& palette(const QWidget* widget) {
    return VantrellTheme::named(themeID(widget)).palette(isDark(widget));
}

}  // namespace VantrellEnvironment

namespace {
std::atomic<bool> adopted{true};

// Set while any store gives the application a palette, so no store takes
// the kit's own palette for a change the desktop made.
bool kitIsSettingPalette = false;

// Notices the desktop changing its palette under a store that follows it.
class DesktopPaletteWatcher final : public QObject {
public:
    explicit DesktopPaletteWatcher(VantrellThemeStore& store) : QObject(&store), store_(store) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on qApp sees the events of other objects too, hence the test on watched. Under
        // a forced appearance or another theme the application palette is the kit's, and
        // recapturing it would store the kit's colours as the desktop's.
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && !kitIsSettingPalette &&
            !store_.forcedAppearance() && store_.theme() == VantrellTheme::system()) {
            // Recapture comes first because the slots on changed() build their palettes through
            // systemColor(), which reads the captured one.
            VantrellSystemAppearance::recapture();
            emit store_.changed();
        }
        return false;
    }

private:
    VantrellThemeStore& store_;
};
}  // namespace

VantrellThemeStore& VantrellThemeStore::shared() {
    // Allocated and never deleted, so the slots in followStore() can hold a plain reference to it.
    // The first call should come after the application object exists, since the constructor
    // installs its watcher only then.
    static VantrellThemeStore* store = new VantrellThemeStore(VantrellDefaults::standard());
    return *store;
}

bool VantrellThemeStore::adoptedByApp() { return adopted.load(); }
void VantrellThemeStore::setAdoptedByApp(bool value) { adopted.store(value); }

VantrellThemeStore::VantrellThemeStore(VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {
    // The stored id is kept as it is even when the catalogue lacks it; theme() then yields the
    // system theme.
    themeID_ = defaults_.string(themeKey).value_or(VantrellTheme::defaultID);
    const QString modeText = defaults_.string(appearanceKey).value_or(QString());
    mode_ = VantrellAppearanceModes::fromRawValue(modeText).value_or(VantrellAppearanceMode::system);
    // Capture the desktop's palette before any theme replaces it.
    VantrellSystemAppearance::palette();
    VantrellThemeCache::replace(theme());
    if (qApp) qApp->installEventFilter(new DesktopPaletteWatcher(*this));
}

void VantrellThemeStore::setThemeID(const QString& id) {
    if (id == themeID_) return;
    themeID_ = id;
    // themeID_ is already new here, but the cache and the application palette still hold the old
    // theme, so a slot that needs the dynamic colours belongs on applied().
    emit changed();
    defaults_.setValue(themeKey, id);
    apply();
}

void VantrellThemeStore::setMode(VantrellAppearanceMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    emit changed();
    defaults_.setValue(appearanceKey, VantrellAppearanceModes::rawValue(mode));
    apply();
}

std::optional<VantrellColorScheme> VantrellThemeStore::forcedAppearance() const {
    const VantrellTheme& t = theme();
    // A theme with one palette wins over the mode: with only a dark palette the answer is dark
    // even when the user chose light. Past these two tests both palettes exist.
    if (!t.light()) return VantrellColorScheme::dark;
    if (!t.dark()) return VantrellColorScheme::light;
    switch (mode_) {
    case VantrellAppearanceMode::system: return std::nullopt;
    case VantrellAppearanceMode::light: return VantrellColorScheme::light;
    case VantrellAppearanceMode::dark: return VantrellColorScheme::dark;
    }
    return std::nullopt;
}

bool VantrellThemeStore::isDark() const {
    if (auto forced = forcedAppearance()) return *forced == VantrellColorScheme::dark;
    return VantrellSystemAppearance::isDark();
}

QPalette VantrellThemeStore::qtPalette(const VantrellTheme& theme, bool dark) {
    const VantrellPalette& p = theme.palette(dark);
    auto value = [&](VantrellThemeToken token) {
        if (auto c = VantrellThemeColor::paletteColor(token, p)) return *c;
        return VantrellThemeColor::systemColor(token, dark);
    };
    const QColor window = value(VantrellThemeToken::background);
    const QColor text = value(VantrellThemeToken::text);
    const QColor base = value(VantrellThemeToken::elevated);
    const QColor surface = value(VantrellThemeToken::surface);
    const QColor accent = value(VantrellThemeToken::accent);
    // When the theme names no accent, accent falls back to the system colour but highlight to the
    // product's accent, so links and selections may differ in colour.
    const QColor highlight = highlightColor(theme, dark);
    // Opaque text colours: Qt's styles blend poorly with translucent text.
    auto opaque = [&](QColor c, const QColor& over) {
        // Ordinary source-over blending on a backdrop taken as opaque: black at 0.85 over 0xEFEFF0
        // leaves 0.15 of the backdrop, about 36 per channel, which is 0x242424.
        const qreal a = c.alphaF();
        return QColor::fromRgbF(c.redF() * a + over.redF() * (1 - a), c.greenF() * a + over.greenF() * (1 - a),
                                c.blueF() * a + over.blueF() * (1 - a));
    };
    const QColor solidText = opaque(text, window);
    const QColor secondary = opaque(value(VantrellThemeToken::textSecondary), window);
    const QColor tertiary = opaque(value(VantrellThemeToken::textTertiary), window);

    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, disabled ? tertiary : solidText);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, surface);
        palette.setColor(group, QPalette::Text, disabled ? tertiary : opaque(text, base));
        palette.setColor(group, QPalette::PlaceholderText, tertiary);
        palette.setColor(group, QPalette::Button, surface);
        palette.setColor(group, QPalette::ButtonText, disabled ? tertiary : solidText);
        palette.setColor(group, QPalette::BrightText, dark ? Qt::white : Qt::black);
        palette.setColor(group, QPalette::Highlight, disabled ? secondary : highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightedTextColor(disabled ? secondary : highlight));
        palette.setColor(group, QPalette::Link, accent);
        palette.setColor(group, QPalette::LinkVisited, accent.darker(120));
        palette.setColor(group, QPalette::ToolTipBase, base);
        palette.setColor(group, QPalette::ToolTipText, solidText);
        // These bevel roles step down in brightness from Light to Dark. lighter() multiplies the
        // HSV value, so a pure black window gives black for Light, Midlight and Mid alike.
        palette.setColor(group, QPalette::Light, dark ? window.lighter(150) : Qt::white);
        palette.setColor(group, QPalette::Midlight, dark ? window.lighter(125) : window.darker(105));
        palette.setColor(group, QPalette::Mid, dark ? window.lighter(110) : window.darker(125));
        palette.setColor(group, QPalette::Dark, dark ? window.darker(130) : window.darker(160));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    return palette;
}

QColor VantrellThemeStore::highlightColor(const VantrellTheme& theme, bool dark) {
    if (auto accent = VantrellThemeColor::paletteColor(VantrellThemeToken::accent, theme.palette(dark))) return *accent;
    return VantrellAccent::tinkerdesk().dark;
}

namespace {
double relativeLuminance(const QColor& color) {
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}
}  // namespace

QColor VantrellThemeStore::highlightedTextColor(const QColor& highlight) {
    // White wins from a luminance of about 0.18 down (WCAG's crossover).
    const double l = relativeLuminance(highlight);
    // Compares the contrast of white with that of black, and a tie goes to white. Pure blue has l
    // = 0.0722, so 8.6 against 2.4 picks white; pure red has l = 0.2126, so 4.0 against 5.3 picks
    // black.
    return (1.05 / (l + 0.05)) >= ((l + 0.05) / 0.05) ? QColor(Qt::white) : QColor(Qt::black);
}

void VantrellThemeStore::apply() {
    const VantrellTheme& t = theme();
    // The cache is updated before the test for an application, so the dynamic colours follow the
    // theme even without one; applied() is not emitted then.
    VantrellThemeCache::replace(t);
    if (!qApp) return;
    // Symbols drawn in the old theme's colours are not asked for again.
    VantrellSymbols::clearDrawnSymbols();
    // The flag has to be up before setPalette() and down after it, so that the palette event it
    // raises passes the watcher by.
    kitIsSettingPalette = true;
    // Both conditions count: the system theme in a forced mode and a two-palette theme in system
    // mode need a full palette from qtPalette().
    if (!forcedAppearance() && t == VantrellTheme::system()) {
        // Following the desktop: give the application its own palette back,
        // but for the selection, which keeps the theme's accent.
        QPalette desktop = VantrellSystemAppearance::palette();
        const QColor highlight = highlightColor(t, isDark());
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            desktop.setColor(group, QPalette::Highlight, highlight);
            desktop.setColor(group, QPalette::HighlightedText, highlightedTextColor(highlight));
        }
        QApplication::setPalette(desktop);
    } else {
        QApplication::setPalette(qtPalette(t, isDark()));
    }
    kitIsSettingPalette = false;
    for (QWidget* window : QApplication::topLevelWidgets()) window->update();
    emit applied();
}

namespace {
void followStore(QWidget* root) {
    VantrellThemeStore& store = VantrellThemeStore::shared();
    auto update = [root = QPointer<QWidget>(root), &store] {
        if (!root) return;
        root->setProperty(VantrellEnvironment::themeIDProperty, store.themeID());
        root->setPalette(VantrellThemeStore::qtPalette(store.theme(), store.isDark()));
        root->update();
    };
    // Runs once now for the current theme and again on both signals: changed() also covers the
    // desktop's palette changing, which does not go through apply(), and applied() comes once the
    // cache is up to date. With root as the context object the connections end when it is
    // destroyed.
    update();
    QObject::connect(&store, &VantrellThemeStore::changed, root, update);
    QObject::connect(&store, &VantrellThemeStore::applied, root, update);
}
}  // namespace

void vantrellThemed(QWidget* root) {
    if (root) followStore(root);
}

// The adoption flag is read once per call, so changing it later neither attaches nor detaches a
// window.
void vantrellThemedIfAdopted(QWidget* root) {
    if (root && VantrellThemeStore::adoptedByApp()) followStore(root);
}

}  // namespace vantrell

#include "moc_VantrellThemeStore.cpp"
