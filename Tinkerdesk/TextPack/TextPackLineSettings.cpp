/*
 * Fills the settings structs of the line tools from the defaults store. Every struct's read starts
 * from a default-built value and hands each field's current value to the lookup as its fallback,
 * so the defaults stand in the struct definitions and are not repeated here. The lookups do not
 * depend on each other, so their order carries no meaning. The line prefix options differ: they
 * come out of one stored text that TextPackOptions parses.
 */
#include "Tinkerdesk/TextPack/TextPackLineSettings.h"

#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

// Serves the std::string fields of the option structs, while fields held as QString use
// storedString. The fallback replaces only an absent result: an empty text that storedText returns
// stays empty.
std::string storedUtf8(const vantrell::VantrellDefaults& defaults, const QString& key, const std::string& fallback) {
    return storedText(defaults, key).value_or(fallback);
}

}  // namespace

// With nothing stored the parser gets an empty string, which is not valid JSON, so the result is a
// default LinePrefixOptions.
LinePrefixOptions readLinePrefixSettings(const vantrell::VantrellDefaults& defaults) {
    return TextPackOptions::readLinePrefixOptions(storedString(defaults, TextPackOptions::linePrefixKey, QString()));
}

SplitJoinSettings SplitJoinSettings::read(const vantrell::VantrellDefaults& defaults) {
    SplitJoinSettings s;
    SplitJoinOptions& o = s.options;
    o.mode = storedRawValue(defaults, TextPackKeys::splitJoinMode, splitJoinModeTable, o.mode);
    o.delimiter = storedRawValue(defaults, TextPackKeys::splitJoinDelimiter, splitJoinDelimiterTable, o.delimiter);
    o.custom = storedUtf8(defaults, TextPackKeys::splitJoinCustom, o.custom);
    o.trimItems = storedBool(defaults, TextPackKeys::splitJoinTrim, o.trimItems);
    o.dropEmpty = storedBool(defaults, TextPackKeys::splitJoinDropEmpty, o.dropEmpty);
    o.quote = storedUtf8(defaults, TextPackKeys::splitJoinQuote, o.quote);
    o.keepParagraphs = storedBool(defaults, TextPackKeys::splitJoinKeepParagraphs, o.keepParagraphs);
    o.breakPoint = storedRawValue(defaults, TextPackKeys::splitJoinBreakPoint, splitJoinBreakPointTable, o.breakPoint);
    o.everyWords = storedInt(defaults, TextPackKeys::splitJoinEveryWords, o.everyWords);
    return s;
}

WhitespaceSettings WhitespaceSettings::read(const vantrell::VantrellDefaults& defaults) {
    WhitespaceSettings s;
    // Kept as the stored text and parsed by fixes() on each call, so a stored default mark follows
    // the engine's current default set.
    s.fixesStorage = storedString(defaults, TextPackKeys::whitespaceFixes, s.fixesStorage);
    s.tabWidth = storedInt(defaults, TextPackKeys::whitespaceTabWidth, s.tabWidth);
    s.showChecklist = storedBool(defaults, TextPackKeys::whitespaceShowChecklist, s.showChecklist);
    return s;
}

LineFilterSettings LineFilterSettings::read(const vantrell::VantrellDefaults& defaults) {
    LineFilterSettings s;
    LineFilterOptions& o = s.options;
    s.mode = storedRawValue(defaults, TextPackKeys::lineFilterMode, lineFilterToolModeTable, s.mode);
    o.keep = storedBool(defaults, TextPackKeys::lineFilterKeep, o.keep);
    o.match = storedRawValue(defaults, TextPackKeys::lineFilterMatch, lineFilterMatchTable, o.match);
    o.query = storedUtf8(defaults, TextPackKeys::lineFilterQuery, o.query);
    o.caseSensitive = storedBool(defaults, TextPackKeys::lineFilterCaseSensitive, o.caseSensitive);
    o.anyOf = storedBool(defaults, TextPackKeys::lineFilterAnyOf, o.anyOf);
    s.duplicateScope =
        storedRawValue(defaults, TextPackKeys::lineFilterDuplicateScope, duplicateWordScopeTable, s.duplicateScope);
    return s;
}

TextWrapSettings TextWrapSettings::read(const vantrell::VantrellDefaults& defaults) {
    TextWrapSettings s;
    TextWrapOptions& o = s.options;
    o.mode = storedRawValue(defaults, TextPackKeys::textWrapMode, textWrapModeTable, o.mode);
    // Not clamped here: a stored width of 5 arrives as 5, although the screen's columnMinimum is
    // 8.
    o.width = storedInt(defaults, TextPackKeys::textWrapWidth, o.width);
    o.prefix = storedUtf8(defaults, TextPackKeys::textWrapPrefix, o.prefix);
    o.indent = storedInt(defaults, TextPackKeys::textWrapIndent, o.indent);
    o.reflow = storedBool(defaults, TextPackKeys::textWrapReflow, o.reflow);
    o.breakLongWords = storedBool(defaults, TextPackKeys::textWrapBreakLongWords, o.breakLongWords);
    o.stripPrefix = storedBool(defaults, TextPackKeys::textWrapStripPrefix, o.stripPrefix);
    return s;
}

}  // namespace tinkerdesk
