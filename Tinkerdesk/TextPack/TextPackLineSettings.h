#pragma once
// The saved settings of the text pack's line and wrap screens (line prefix,
// split and join, whitespace, line filter, text wrap): one defaults key per
// setting, read afresh whenever a screen renders and written only when a
// control changes it, so every open copy of a screen shows the same values.
// A missing, wrongly typed or unknown stored value reads as that setting's
// default; a stored number outside a control's range is used as stored.
// GUI thread only.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Tinkerdesk/TextPack/TextPackOptions.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/TextWrap.h"
#include "TinkerdeskKit/TextPack/LineFilter.h"
#include "TinkerdeskKit/TextPack/SplitJoin.h"
#include "TinkerdeskKit/TextPack/WhitespaceCleaner.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// The line filter screen's two tools: filtering lines, or finding words
// repeated in the text.
enum class LineFilterToolMode : std::uint8_t { filter, duplicates };
inline constexpr std::array<EnumRow<LineFilterToolMode>, 2> lineFilterToolModeTable{{
    {LineFilterToolMode::filter, "Filter Lines"},
    {LineFilterToolMode::duplicates, "Duplicate Words"},
}};
inline constexpr std::string_view rawValue(LineFilterToolMode v) noexcept {
    return enumRawValue(lineFilterToolModeTable, v);
}
inline constexpr std::optional<LineFilterToolMode> lineFilterToolModeFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(lineFilterToolModeTable, t);
}

namespace TextPackKeys {
inline const QString splitJoinMode = QStringLiteral("splitJoin.mode");
inline const QString splitJoinDelimiter = QStringLiteral("splitJoin.delimiter");
inline const QString splitJoinCustom = QStringLiteral("splitJoin.custom");
inline const QString splitJoinTrim = QStringLiteral("splitJoin.trim");
inline const QString splitJoinDropEmpty = QStringLiteral("splitJoin.dropEmpty");
inline const QString splitJoinQuote = QStringLiteral("splitJoin.quote");
inline const QString splitJoinKeepParagraphs = QStringLiteral("splitJoin.keepParagraphs");
inline const QString splitJoinBreakPoint = QStringLiteral("splitJoin.breakPoint");
inline const QString splitJoinEveryWords = QStringLiteral("splitJoin.everyWords");
inline const QString whitespaceFixes = QStringLiteral("whitespace.fixes");
inline const QString whitespaceTabWidth = QStringLiteral("whitespace.tabWidth");
inline const QString whitespaceShowChecklist = QStringLiteral("whitespace.showChecklist");
inline const QString lineFilterMode = QStringLiteral("lineFilter.mode");
inline const QString lineFilterKeep = QStringLiteral("lineFilter.keep");
inline const QString lineFilterMatch = QStringLiteral("lineFilter.match");
inline const QString lineFilterQuery = QStringLiteral("lineFilter.query");
inline const QString lineFilterCaseSensitive = QStringLiteral("lineFilter.caseSensitive");
inline const QString lineFilterAnyOf = QStringLiteral("lineFilter.anyOf");
inline const QString lineFilterDuplicateScope = QStringLiteral("lineFilter.duplicateScope");
inline const QString textWrapMode = QStringLiteral("textWrap.mode");
inline const QString textWrapWidth = QStringLiteral("textWrap.width");
inline const QString textWrapPrefix = QStringLiteral("textWrap.prefix");
inline const QString textWrapIndent = QStringLiteral("textWrap.indent");
inline const QString textWrapReflow = QStringLiteral("textWrap.reflow");
inline const QString textWrapBreakLongWords = QStringLiteral("textWrap.breakLongWords");
inline const QString textWrapStripPrefix = QStringLiteral("textWrap.stripPrefix");
}  // namespace TextPackKeys

// The options record kept whole under TextPackOptions::linePrefixKey.
LinePrefixOptions readLinePrefixSettings(const vantrell::VantrellDefaults& defaults);

struct SplitJoinSettings {
    // Every stored field; the break replacement is not a setting and keeps
    // the engine's default.
    SplitJoinOptions options;

    static SplitJoinSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const SplitJoinSettings&, const SplitJoinSettings&) = default;
};

struct WhitespaceSettings {
    QString fixesStorage = TextPackOptions::defaultSetMark;
    std::int64_t tabWidth = 4;
    bool showChecklist = true;

    // The clean-ups the stored checklist names, "-" being the engine's set.
    WhitespaceFixSet fixes() const {
        return TextPackOptions::parseWhitespaceFixes(fixesStorage, WhitespaceFixes::defaults());
    }

    static WhitespaceSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const WhitespaceSettings&, const WhitespaceSettings&) = default;
};

struct LineFilterSettings {
    LineFilterToolMode mode = LineFilterToolMode::filter;
    // The outer-space trimming is not a setting and stays on.
    LineFilterOptions options;
    DuplicateWordScope duplicateScope = DuplicateWordScope::consecutive;

    static LineFilterSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const LineFilterSettings&, const LineFilterSettings&) = default;
};

struct TextWrapSettings {
    TextWrapOptions options;

    static TextWrapSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const TextWrapSettings&, const TextWrapSettings&) = default;
};

}  // namespace tinkerdesk
