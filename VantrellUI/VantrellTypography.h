#pragma once
// The kit's one type scale: sixteen named styles, each a complete font
// specification (size, weight, design, line height, tracking, digits).
// Screens take their fonts from here, never from literal point sizes.
// Sizes are in device-independent pixels at scale 1 (one design point is one
// pixel), so the scale looks the same on every desktop font setting.

#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <array>
#include <optional>
#include <string_view>

class QObject;
class QWidget;

namespace vantrell {

// Raw values are CSS weights; cases compare in declaration order.
enum class VantrellFontWeight { regular = 400, medium = 500, semibold = 600, bold = 700 };

namespace VantrellFontWeights {
inline constexpr std::array<VantrellFontWeight, 4> allCases = {
    VantrellFontWeight::regular, VantrellFontWeight::medium, VantrellFontWeight::semibold, VantrellFontWeight::bold};
constexpr int css(VantrellFontWeight weight) { return static_cast<int>(weight); }
std::optional<VantrellFontWeight> fromRawValue(int raw);
QFont::Weight qtWeight(VantrellFontWeight weight);
}  // namespace VantrellFontWeights

enum class VantrellFontDesign { standard, rounded, monospaced };

namespace VantrellFontDesigns {
inline constexpr std::array<VantrellFontDesign, 3> allCases = {
    VantrellFontDesign::standard, VantrellFontDesign::rounded, VantrellFontDesign::monospaced};
std::string_view rawValue(VantrellFontDesign design);
std::optional<VantrellFontDesign> fromRawValue(std::string_view raw);
}  // namespace VantrellFontDesigns

// What a style applies to text: the font (tracking included, as Qt carries
// letter spacing in the font), and the fixed line height for text documents.
struct VantrellTextAttributes {
    QFont font;
    qreal kern = 0;
    QTextBlockFormat paragraph;
};

struct VantrellTypeSpec {
    qreal size = 13;
    VantrellFontWeight weight = VantrellFontWeight::regular;
    VantrellFontDesign design = VantrellFontDesign::standard;
    qreal lineHeight = 18;
    qreal tracking = 0;
    bool tabularDigits = false;

    static constexpr qreal estimatedNaturalLineHeightRatio = 1.2;

    friend bool operator==(const VantrellTypeSpec&, const VantrellTypeSpec&) = default;

    qreal lineHeightRatio() const { return lineHeight / size; }
    qreal trackingEm() const { return tracking / size; }

    VantrellTypeSpec withWeight(VantrellFontWeight value) const;
    VantrellTypeSpec withDesign(VantrellFontDesign value) const;
    VantrellTypeSpec tabular(bool value) const;
    // Size and tracking times the factor; the line height rounded to the
    // nearest half pixel. Factors that are not positive, and 1, change nothing.
    VantrellTypeSpec scaled(qreal factor) const;

    // This style's font at a scale: the desktop's general font family
    // (its fixed-pitch family for the monospaced design) at size × scale
    // pixels with the weight. The letter spacing is the tracking at that scale.
    QFont font(qreal scale = 1) const;
    // The measured height of a line of that font, rounded up.
    qreal naturalLineHeight(qreal scale = 1) const;
    // The extra space between lines that puts them lineHeight apart; never
    // negative. Without a measured height, size × 1.2 stands in for it.
    qreal lineSpacing(std::optional<qreal> naturalLineHeight, qreal scale = 1) const;
    // A block format whose lines sit exactly lineHeight × scale apart.
    QTextBlockFormat paragraphStyle(qreal scale = 1) const;
    VantrellTextAttributes attributes(qreal scale = 1) const;
};

namespace VantrellType {

enum class Style {
    display, largeTitle, title, title2, title3, headline, body, reading, callout,
    subheadline, sectionLabel, footnote, caption, mono, monoSmall, numeral,
};

inline constexpr qreal minimumSize = 10;

const std::array<Style, 16>& allStyles();
std::string_view rawValue(Style style);
std::optional<Style> styleFromRawValue(std::string_view raw);

VantrellTypeSpec spec(Style style);

// The style that replaces a hard-coded size.
Style nearestStyle(qreal legacySize, bool emphasised);

// Applies a whole style to a widget: its font with tracking, and, for the
// text editors, the fixed line height of their documents. A caller can turn
// tabular digits on, never off.
void apply(QWidget* widget, Style style, bool tabular = false, qreal scale = 1);
void apply(QWidget* widget, const VantrellTypeSpec& spec, qreal scale = 1);

inline QFont font(Style style, qreal scale = 1) { return spec(style).font(scale); }

// The family setup installs, which code falls back to when the desktop's
// fixed-pitch font resolves to a face that is not fixed pitch.
inline constexpr const char* fallbackMonospacedFamily = "DejaVu Sans Mono";

// A fixed-pitch family for text that must line up: the font's own family
// when it resolves to a fixed-pitch face, else the fallback family when that
// one does, else the font's own family.
QString fixedPitchFamily(const QFont& font);
// The desktop's monospaced font with a family that resolves to a fixed-pitch
// face. What the desktop names "monospace" may resolve to a face that
// fontconfig does not mark as fixed pitch (Noto Sans Mono, for one), which
// Qt then treats and substitutes as proportional.
QFont monospacedFont();

// Every style's font, and each in semibold too (dropping repeats): what the
// screens' labels and buttons draw with.
QList<QFont> styleFonts();

// Rasterises the printable ASCII glyphs (and a few common marks) of each
// font at every subpixel position the raster engine keeps apart, into the
// calling thread's glyph caches: the first screen to show a glyph no longer
// renders it while it is being switched to. One font per turn of the event
// loop (about a millisecond each), so nothing waits on the whole; it stops
// once `owner` is gone. Glyph caches belong to a thread: call it on the one
// that paints.
void prepareGlyphs(QObject* owner, QList<QFont> fonts);
// Fonts prepareGlyphs has finished, over the whole run.
int preparedGlyphFonts();

}  // namespace VantrellType

}  // namespace vantrell
