/*
 * Turns the typed base colour into what the shades screen shows: swatches, status line, tile texts
 * and export. The path starts at parseBase, whose colour, if there is one, goes to swatches; the
 * resulting list then feeds exportText, and its size feeds status and swatchesDetail. Text that
 * gives no colour travels the same path as an empty list, so the later functions need no error
 * handling of their own. Colours are compared and shown through hexText, which keeps tiles, status
 * and the base mark in agreement.
 */
#include "Tinkerdesk/WebPack/WebShadesText.h"

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk::WebShades {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }

// Gives either colour or failure; Kind::none comes only from the blank check in parseBase.
ParsedBase fromEngine(const Expected<RGBAColor, WebPackError>& result) {
    if (result) return {ParsedBase::Kind::colour, result.value(), QString()};
    return {ParsedBase::Kind::failure, RGBAColor(), qs(result.error().message)};
}
}  // namespace

ParsedBase parseBase(const QString& input) {
    // Trim by index: a pasted text of megabytes is not copied to be trimmed.
    qsizetype start = 0;
    qsizetype end = input.size();
    while (start < end && input.at(start).isSpace()) ++start;
    while (end > start && input.at(end - 1).isSpace()) --end;
    // Blank input is Kind::none rather than a failure, so the screen shows its hint and not an
    // error.
    if (start == end) return {};
    const qsizetype length = end - start;
    if (length > prefixUnits) {
        // A prefix over 200 characters means the whole is too; a prefix of
        // fewer (long runs of combining marks) leaves the answer to the
        // whole text. The cut never splits a surrogate pair.
        qsizetype cut = prefixUnits;
        // If unit 4095 of the trimmed text is a high surrogate, the cut drops to 4095 and the
        // whole pair stays out, so the UTF-8 conversion never meets half a character.
        if (input.at(start + cut - 1).isHighSurrogate()) --cut;
        const Expected<RGBAColor, WebPackError> prefix =
            ColorShadesPalette::parseBase(QStringView(input).mid(start, cut).toUtf8().toStdString());
        const ParsedBase parsed = fromEngine(prefix);
        // Only this exact sentence from the engine settles the matter early. Any other result,
        // even a prefix that reads as a colour, falls through to the whole text, so the comparison
        // must follow the engine's wording for the short cut to work.
        if (parsed.kind == ParsedBase::Kind::failure &&
            parsed.message == QStringLiteral("Enter a single colour (hex, rgb(), hsl(), oklch() or a CSS name)."))
            return parsed;
    }
    return fromEngine(ColorShadesPalette::parseBase(QStringView(input).mid(start, length).toUtf8().toStdString()));
}

std::vector<ColorShadesSwatch> swatches(const std::optional<RGBAColor>& base, const PaletteOptions& options) {
    if (!base) return {};
    switch (options.set) {
    case ShadeSet::scale:
        return ColorShadesPalette::scale(*base, options.pin500 ? std::optional<int>(500) : std::nullopt);
    case ShadeSet::tints: return ColorShadesPalette::tints(*base, options.steps);
    case ShadeSet::shades: return ColorShadesPalette::shades(*base, options.steps);
    case ShadeSet::tones: return ColorShadesPalette::tones(*base, options.steps);
    case ShadeSet::harmony: return ColorShadesPalette::harmony(*base, options.harmony);
    }
    // Reached only by a value outside the enum. With no default label, compilers that check
    // switches can point out a new kind that lacks a case.
    return {};
}

QString idleHint() { return QStringLiteral("OKLCH-based 50\u2013950 scales, like Tailwind v4"); }

StatusLineValues status(const ParsedBase& parsed, std::size_t swatchCount, const PaletteOptions& options) {
    StatusLineValues values;
    switch (parsed.kind) {
    case ParsedBase::Kind::failure: values.errorText = parsed.message; return values;
    case ParsedBase::Kind::none: values.trailing = idleHint(); return values;
    case ParsedBase::Kind::colour: break;
    }
    // For #3B82F6 and nine swatches this reads "#3B82F6 · 9 swatches". Only a parsed colour gets
    // here; the other kinds have already returned.
    values.ok = hexText(parsed.colour) + QStringLiteral(" \u00B7 ") + QString::number(swatchCount) +
                QStringLiteral(" swatches");
    if (options.set != ShadeSet::scale) {
        values.trailing = QStringLiteral("click a swatch to copy");
    } else if (options.pin500) {
        values.trailing = QStringLiteral("input pinned at 500");
    } else {
        // Without pinning, the step shown is the one the engine anchors the input to. An index
        // outside the step table falls back to 500 instead of reading past its end.
        const int index = ColorShadesPalette::anchorIndex(parsed.colour);
        const int step = index >= 0 && index < int(ColorShadesPalette::scaleSteps.size())
                             ? ColorShadesPalette::scaleSteps[std::size_t(index)]
                             : 500;
        values.trailing =
            QStringLiteral("input sits at ") + QString::number(step) + QStringLiteral(" \u00B7 OKLCH lightness curve");
    }
    return values;
}

QString hexText(const RGBAColor& colour) { return qs(ColorTool::format(colour, ColorFormat::hex, true)); }

// Compares printed hex, not components, so differences too small to show in the hex still match,
// and more than one swatch may count as the base.
bool isBase(const ColorShadesSwatch& swatch, const std::optional<RGBAColor>& base) {
    return base && hexText(swatch.color) == hexText(*base);
}

bool tileTextIsDark(double luminance) { return luminance > darkTextAbove; }

QString tileHelp(const QString& hex) { return QStringLiteral("Copy ") + hex; }

QString tileAccessibleName(const QString& name, const QString& hex, bool isBase) {
    return name + QStringLiteral(", ") + hex + (isBase ? QStringLiteral(", base colour") : QString()) +
           QStringLiteral(". Copy");
}

QString copiedText() { return QStringLiteral("Copied"); }

QString inputPlaceholder() { return QStringLiteral("#3B82F6, rgb(), hsl(), oklch() or a CSS name"); }
QString wellTitle() { return QStringLiteral("Pick base colour"); }

QString pickedText(const RGBAColor& picked) {
    return hexText(RGBAColor(picked.red, picked.green, picked.blue, 1));
}

QString swatchesTitle() { return QStringLiteral("Swatches"); }

// No detail at all for an empty palette, so the header does not show a zero.
std::optional<QString> swatchesDetail(std::size_t count) {
    if (count == 0) return std::nullopt;
    return QString::number(count);
}

QString emptyTitle(bool failure) {
    return failure ? QStringLiteral("Not a colour") : QStringLiteral("Enter or pick a base colour");
}

QString exportTitle(ColorShadesExport format) { return qs(std::string(rawValue(format))); }

QString exportAccessibleName(ColorShadesExport format) { return exportTitle(format) + QStringLiteral(" export"); }

SyntaxLanguage exportLanguage(ColorShadesExport format) {
    switch (format) {
    case ColorShadesExport::css: return SyntaxLanguage::css;
    case ColorShadesExport::tailwind3: return SyntaxLanguage::javascript;
    case ColorShadesExport::tailwind4: return SyntaxLanguage::css;
    case ColorShadesExport::swift: return SyntaxLanguage::swift;
    case ColorShadesExport::json: return SyntaxLanguage::json;
    }
    return SyntaxLanguage::plain;
}

// An empty list returns before the engine is asked, so no wrapper text without colours can appear.
QString exportText(const std::vector<ColorShadesSwatch>& swatches, const QString& name, ColorShadesExport format) {
    if (swatches.empty()) return {};
    return qs(ColorShadesPalette::exportText(swatches, name.toStdString(), format));
}

}  // namespace tinkerdesk::WebShades
