#pragma once
// CSS length units: the thirteen units and their pixel factors in a context,
// conversion and the all-units table, the reader of a typed length, and the
// batch rewrite of every px length of a stylesheet as rem.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSS/WebCSS.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class CSSUnit { px, rem, em, pt, pc, inch, cm, mm, vw, vh, vmin, vmax, percent };

struct CSSUnitRow {
    CSSUnit value;
    std::string_view rawValue;
    std::string_view title;
};

inline constexpr std::array<CSSUnitRow, 13> cssUnitTable{{
    {CSSUnit::px, "px", "px"},
    {CSSUnit::rem, "rem", "rem"},
    {CSSUnit::em, "em", "em"},
    {CSSUnit::pt, "pt", "pt"},
    {CSSUnit::pc, "pc", "pc"},
    {CSSUnit::inch, "in", "in"},
    {CSSUnit::cm, "cm", "cm"},
    {CSSUnit::mm, "mm", "mm"},
    {CSSUnit::vw, "vw", "vw"},
    {CSSUnit::vh, "vh", "vh"},
    {CSSUnit::vmin, "vmin", "vmin"},
    {CSSUnit::vmax, "vmax", "vmax"},
    {CSSUnit::percent, "%", "% (of parent font)"},
}};
constexpr std::string_view rawValue(CSSUnit unit) noexcept { return enumRawValue(cssUnitTable, unit); }
constexpr std::string_view title(CSSUnit unit) noexcept { return enumEntry(cssUnitTable, unit).title; }
constexpr std::optional<CSSUnit> cssUnitFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(cssUnitTable, text);
}

struct CSSUnitContext {
    double rootFontSize = 16;
    double parentFontSize = 16;
    double viewportWidth = 1440;
    double viewportHeight = 900;
    friend bool operator==(const CSSUnitContext&, const CSSUnitContext&) = default;
};

struct CSSLength {
    double value = 0;
    CSSUnit unit = CSSUnit::px;
    friend bool operator==(const CSSLength&, const CSSLength&) = default;
};

struct CSSUnitBatchOptions {
    double keepBelowOrEqual = 1.0;  // hairlines at or below this stay in px
    int precision = 4;
    bool skipMediaQueries = true;
    friend bool operator==(const CSSUnitBatchOptions&, const CSSUnitBatchOptions&) = default;
};

struct CSSUnitBatchResult {
    std::string output;
    std::int64_t converted = 0;
    std::int64_t kept = 0;
    friend bool operator==(const CSSUnitBatchResult&, const CSSUnitBatchResult&) = default;
};

namespace CSSUnitsConverter {

inline constexpr std::int64_t pxToRemInputLimit = 8'000'000;
// What the batch rewrite fails with once its token reports cancellation. Its
// caller asked it to stop and shows nothing of it; the text only keeps the
// failure readable.
inline constexpr std::string_view cancelledMessage = "Cancelled";

double pixelsPer(CSSUnit unit, const CSSUnitContext& context) noexcept;
// Both fail for a context size that is not a finite number above 0, naming
// that size ("Root font size must be greater than 0.").
Expected<double, WebPackError> convert(double value, CSSUnit from, CSSUnit to, const CSSUnitContext& context);
Expected<std::vector<CSSLength>, WebPackError> table(double value, CSSUnit unit, const CSSUnitContext& context);
std::string format(double value, int precision);
// A typed length, a bare number being px; a failure holds the sentence for
// the user.
Expected<CSSLength, WebPackError> parseLength(std::string_view text);
bool isSingleLength(std::string_view text);

// Fails for a root size that is not a finite number above 0, for a text over
// pxToRemInputLimit, and with cancelledMessage soon after the token reports
// cancellation.
Expected<CSSUnitBatchResult, WebPackError> pxToRem(std::string_view text, double rootFontSize,
                                                   const CSSUnitBatchOptions& options = {},
                                                   const CancellationToken* token = nullptr);

}  // namespace CSSUnitsConverter

}  // namespace tinkerdesk
