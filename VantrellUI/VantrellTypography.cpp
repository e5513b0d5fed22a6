/*
 * Turns named type styles into fonts, line heights and letter spacing that Qt can use. A Style is
 * looked up in one table to get a VantrellTypeSpec; the spec makes changed copies of itself and
 * builds the QFont and paragraph format for a given scale, and apply() puts both to use on a
 * widget. Sizes are pixels and the building methods multiply the scale in, so a spec already
 * passed through scaled() should not get the same factor again. Glyphs can also be drawn ahead of
 * time, one font per turn of the event loop.
 */
#include "VantrellUI/VantrellTypography.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace vantrell {

namespace VantrellFontWeights {

std::optional<VantrellFontWeight> fromRawValue(int raw) {
    for (VantrellFontWeight weight : allCases)
        if (css(weight) == raw) return weight;
    return std::nullopt;
}

QFont::Weight qtWeight(VantrellFontWeight weight) {
    switch (weight) {
    case VantrellFontWeight::regular: return QFont::Normal;
    case VantrellFontWeight::medium: return QFont::Medium;
    case VantrellFontWeight::semibold: return QFont::DemiBold;
    case VantrellFontWeight::bold: return QFont::Bold;
    }
    return QFont::Normal;
}

}  // namespace VantrellFontWeights

namespace VantrellFontDesigns {

namespace {
constexpr std::array<std::pair<VantrellFontDesign, std::string_view>, 3> rows = {{
    {VantrellFontDesign::standard, "standard"},
    {VantrellFontDesign::rounded, "rounded"},
    {VantrellFontDesign::monospaced, "monospaced"},
}};
}  // namespace

std::string_view rawValue(VantrellFontDesign design) {
    for (const auto& [value, raw] : rows)
        if (value == design) return raw;
    return rows[0].second;
}

std::optional<VantrellFontDesign> fromRawValue(std::string_view raw) {
    for (const auto& [value, text] : rows)
        if (text == raw) return value;
    return std::nullopt;
}

}  // namespace VantrellFontDesigns

VantrellTypeSpec VantrellTypeSpec::withWeight(VantrellFontWeight value) const {
    VantrellTypeSpec copy = *this;
    copy.weight = value;
    return copy;
}

VantrellTypeSpec VantrellTypeSpec::withDesign(VantrellFontDesign value) const {
    VantrellTypeSpec copy = *this;
    copy.design = value;
    return copy;
}

VantrellTypeSpec VantrellTypeSpec::tabular(bool value) const {
    VantrellTypeSpec copy = *this;
    copy.tabularDigits = value;
    return copy;
}

// Line height goes to the nearest half pixel: 25 at a factor of 1.25 is 31.25, doubled to 62.5,
// rounded to 63 and halved to 31.5. Size and tracking are not rounded here.
VantrellTypeSpec VantrellTypeSpec::scaled(qreal factor) const {
    // The negated test also turns away NaN, as well as zero and negative factors.
    if (!(factor > 0) || factor == 1) return *this;
    VantrellTypeSpec copy = *this;
    copy.size = size * factor;
    copy.tracking = tracking * factor;
    // std::round rounds halves away from zero, as the half-pixel rule wants.
    copy.lineHeight = std::round(lineHeight * factor * 2) / 2;
    return copy;
}

QFont VantrellTypeSpec::font(qreal scale) const {
    // Linux desktops have no rounded system design; like a platform without
    // one, the rounded design keeps the plain font.
    QFont result = design == VantrellFontDesign::monospaced ? VantrellType::monospacedFont() : QGuiApplication::font();
    // Pixel sizes are whole numbers, so 13 at scale 1.25 is 16.25 and becomes 16, while 10 gives
    // 12.5 and becomes 13. The floor of 1 matters because Qt rejects a pixel size of zero or less.
    result.setPixelSize(qMax(1, static_cast<int>(std::lround(size * scale))));
    result.setWeight(VantrellFontWeights::qtWeight(weight));
    result.setItalic(false);
    if (tracking != 0) result.setLetterSpacing(QFont::AbsoluteSpacing, tracking * scale);
    // Qt 6.4 cannot ask a font for its tabular-figure feature; the desktop
    // sans and monospaced fonts draw equal-width digits by default.
    return result;
}

qreal VantrellTypeSpec::naturalLineHeight(qreal scale) const {
    const QFontMetricsF metrics(font(scale));
    return std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
}

// The natural height has to be measured at the same scale, as naturalLineHeight(scale) does. A
// line height of 21 over a natural 17 gives 4, and a font taller than the line height gives 0.
qreal VantrellTypeSpec::lineSpacing(std::optional<qreal> natural, qreal scale) const {
    const qreal n = natural ? *natural : size * scale * estimatedNaturalLineHeightRatio;
    return std::max<qreal>(0, lineHeight * scale - n);
}

QTextBlockFormat VantrellTypeSpec::paragraphStyle(qreal scale) const {
    QTextBlockFormat format;
    // FixedHeight makes the lines exactly this tall, so a taller glyph does not push its line
    // apart.
    format.setLineHeight(lineHeight * scale, QTextBlockFormat::FixedHeight);
    return format;
}

VantrellTextAttributes VantrellTypeSpec::attributes(qreal scale) const {
    return {font(scale), tracking * scale, paragraphStyle(scale)};
}

namespace VantrellType {

namespace {

struct StyleRow {
    Style style;
    std::string_view rawValue;
    VantrellTypeSpec spec;
};

using W = VantrellFontWeight;
using D = VantrellFontDesign;

// Each spec reads size, weight, design, line height, tracking, tabular digits. The order of the
// rows is also the order of allStyles().
constexpr std::array<StyleRow, 16> styleRows = {{
    {Style::display, "display", {32, W::bold, D::standard, 38, -0.6, false}},
    {Style::largeTitle, "largeTitle", {26, W::semibold, D::standard, 32, -0.4, false}},
    {Style::title, "title", {20, W::semibold, D::standard, 25, -0.25, false}},
    {Style::title2, "title2", {17, W::semibold, D::standard, 22, -0.1, false}},
    {Style::title3, "title3", {15, W::semibold, D::standard, 20, 0, false}},
    {Style::headline, "headline", {13, W::semibold, D::standard, 18, 0, false}},
    {Style::body, "body", {13, W::regular, D::standard, 18, 0, false}},
    {Style::reading, "reading", {14, W::regular, D::standard, 21, 0, false}},
    {Style::callout, "callout", {12, W::regular, D::standard, 16, 0, false}},
    {Style::subheadline, "subheadline", {11, W::regular, D::standard, 14, 0, false}},
    {Style::sectionLabel, "sectionLabel", {11, W::semibold, D::standard, 14, 0, false}},
    {Style::footnote, "footnote", {10, W::regular, D::standard, 13, 0, false}},
    {Style::caption, "caption", {10, W::medium, D::standard, 13, 0, false}},
    {Style::mono, "mono", {12, W::regular, D::monospaced, 17, 0, false}},
    {Style::monoSmall, "monoSmall", {11, W::regular, D::monospaced, 15, 0, false}},
    {Style::numeral, "numeral", {22, W::semibold, D::standard, 26, -0.2, true}},
}};

const StyleRow& row(Style style) {
    for (const StyleRow& r : styleRows)
        if (r.style == style) return r;
    return styleRows[0];
}

}  // namespace

const std::array<Style, 16>& allStyles() {
    static const std::array<Style, 16> styles = [] {
        std::array<Style, 16> result{};
        for (std::size_t i = 0; i < styleRows.size(); ++i) result[i] = styleRows[i].style;
        return result;
    }();
    return styles;
}

std::string_view rawValue(Style style) { return row(style).rawValue; }

std::optional<Style> styleFromRawValue(std::string_view raw) {
    for (const StyleRow& r : styleRows)
        if (r.rawValue == raw) return r.style;
    return std::nullopt;
}

VantrellTypeSpec spec(Style style) { return row(style).spec; }

QString fixedPitchFamily(const QFont& font) {
    // QFont holds what was asked for and QFontInfo what the system matched, so only the latter
    // tells whether the glyphs really share one width. If the fallback is not fixed either, the
    // family asked for is returned.
    if (QFontInfo(font).fixedPitch()) return font.family();
    QFont fallback = font;
    fallback.setFamilies({QString::fromLatin1(fallbackMonospacedFamily)});
    fallback.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(fallback).fixedPitch()) return fallback.family();
    return font.family();
}

QList<QFont> styleFonts() {
    QList<QFont> fonts;
    const auto add = [&fonts](const QFont& font) {
        // Drops repeats: the semibold twin of body equals headline, both 13 pixels at the same
        // weight and spacing, and needs one entry.
        if (!fonts.contains(font)) fonts.push_back(font);
    };
    for (const Style style : allStyles()) {
        const QFont font = spec(style).font();
        add(font);
        QFont semibold = font;
        semibold.setWeight(QFont::DemiBold);
        add(semibold);
    }
    return fonts;
}

namespace {

int glyphFontsPrepared = 0;

// Fills Qt's glyph cache by drawing into images that are thrown away. A zero-interval timer
// handles one font per timeout, so input and painting get their turn in between; it needs a
// running event loop. Destroying the owner ends the work early.
class GlyphPreparation final : public QObject {
public:
    GlyphPreparation(QObject* owner, QList<QFont> fonts) : QObject(owner), fonts_(std::move(fonts)) {
        QString text;
        // These are the 94 printable ASCII characters after the space; the nine signs below make
        // 103, which gives twelve runs of 8 and one of 7.
        for (char16_t unit = 0x21; unit < 0x7f; ++unit) text += QChar(unit);
        text += QStringLiteral("\u2026\u00b7\u2014\u2013\u2192\u2190\u2194\u00d7\u2022");
        // A run drawn outside the image may be dropped before its glyphs
        // are cached, so short runs all go over one small spot.
        for (qsizetype from = 0; from < text.size(); from += runLength) runs_.push_back(text.mid(from, runLength));
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &GlyphPreparation::next);
        timer_.start();
    }

private:
    void next() {
        if (at_ == fonts_.size()) {
            timer_.stop();
            // deleteLater() and not delete, since this runs inside a signal of timer_, which is a
            // member of the object.
            deleteLater();
            return;
        }
        const QFont& font = fonts_[at_++];
        const QFontMetricsF metrics(font);
        // Each of the eight glyphs gets a square of twice the font's height: for a height of 15
        // the image is 240 by 30, which leaves the run room.
        const int side = static_cast<int>(std::ceil(metrics.height() * 2));
        QImage image(side * runLength, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(font);
        for (const QString& run : runs_) {
            // Each glyph of the run lands on every quarter pixel once.
            for (const qreal x : {0.0, 0.25, 0.5, 0.75}) painter.drawText(QPointF(x, metrics.ascent()), run);
        }
        ++glyphFontsPrepared;
    }

    static constexpr qsizetype runLength = 8;
    QList<QFont> fonts_;
    qsizetype at_ = 0;
    QStringList runs_;
    QTimer timer_;
};

}  // namespace

// The new object belongs to owner and deletes itself when done, so nothing is returned to keep.
void prepareGlyphs(QObject* owner, QList<QFont> fonts) {
    if (!owner || fonts.isEmpty()) return;
    new GlyphPreparation(owner, std::move(fonts));
}

int preparedGlyphFonts() { return glyphFontsPrepared; }

QFont monospacedFont() {
    // The desktop's fixed font does not change during a run, so its
    // resolution is looked up once.
    static const QString family = fixedPitchFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFont result = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (result.family() != family) {
        result.setFamilies({family});
        result.setStyleHint(QFont::TypeWriter);
    }
    return result;
}

Style nearestStyle(qreal x, bool emphasised) {
    struct Bound {
        qreal below;
        Style plain;
        Style emphasised;
    };
    // Bounds are exclusive and must ascend, since the first match wins: 13 is below 13.75 and
    // gives body, or headline when emphasised, and 29 is past the last one and gives display. The
    // monospaced styles and numeral are not offered.
    static constexpr std::array<Bound, 9> bounds = {{
        {10.75, Style::footnote, Style::caption},
        {11.75, Style::subheadline, Style::sectionLabel},
        {12.75, Style::callout, Style::callout},
        {13.75, Style::body, Style::headline},
        {14.75, Style::reading, Style::headline},
        {16.5, Style::title3, Style::title3},
        {18.5, Style::title2, Style::title2},
        {23.5, Style::title, Style::title},
        {29, Style::largeTitle, Style::largeTitle},
    }};
    for (const Bound& bound : bounds)
        if (x < bound.below) return emphasised ? bound.emphasised : bound.plain;
    return Style::display;
}

void apply(QWidget* widget, Style style, bool tabular, qreal scale) {
    VantrellTypeSpec s = spec(style);
    // The argument can add tabular digits but not take them away, so numeral keeps them.
    s.tabularDigits = s.tabularDigits || tabular;
    apply(widget, s, scale);
}

void apply(QWidget* widget, const VantrellTypeSpec& s, qreal scale) {
    if (!widget) return;
    widget->setFont(s.font(scale));
    // Only documents carry a line height; labels keep the font's own.
    QTextDocument* document = nullptr;
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) document = edit->document();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) document = plain->document();
    if (document) {
        QTextCursor cursor(document);
        cursor.select(QTextCursor::Document);
        // Merging changes the line height and leaves alignment and the other block settings alone.
        // It reaches the blocks present now.
        cursor.mergeBlockFormat(s.paragraphStyle(scale));
    }
}

}  // namespace VantrellType

}  // namespace vantrell
