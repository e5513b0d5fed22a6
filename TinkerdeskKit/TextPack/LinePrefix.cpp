/*
 * Turns a text into decorated lines, and converts the options for that to JSON, back from it and
 * into a hash. LinePrefix::apply first marks the blank lines, counts the lines to decorate and
 * notes the last of them; it then works out a number width, builds the lines and joins them. Both
 * the width and the omitted last suffix depend on that first pass, so it has to finish before a
 * line is built. A field added to LinePrefixOptions has to be added to toJSON, fromJSON and the
 * hash here as well.
 */
#include "TinkerdeskKit/TextPack/LinePrefix.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"

namespace tinkerdesk {

// The defaults quote the lines and put commas between them, so the fields that add something are
// reset. skipLastSuffix has no effect on an empty suffix, but it still counts in operator== and
// the hash.
LinePrefixOptions LinePrefixOptions::plain() {
    LinePrefixOptions options;
    options.suffix.clear();
    options.wrap = LinePrefixWrap::none;
    options.skipLastSuffix = false;
    return options;
}

JSONValue LinePrefixOptions::toJSON() const {
    JSONValue::Members members;
    members.push_back({"prefix", JSONValue::string(prefix)});
    members.push_back({"suffix", JSONValue::string(suffix)});
    members.push_back({"skipEmpty", JSONValue::boolean(skipEmpty)});
    members.push_back({"trimLines", JSONValue::boolean(trimLines)});
    members.push_back({"wrap", JSONValue::string(rawValue(wrap))});
    members.push_back({"escapeQuotes", JSONValue::boolean(escapeQuotes)});
    members.push_back({"number", JSONValue::boolean(number)});
    members.push_back({"start", JSONValue::number(start)});
    members.push_back({"step", JSONValue::number(step)});
    members.push_back({"padding", JSONValue::string(rawValue(padding))});
    members.push_back({"separator", JSONValue::string(separator)});
    members.push_back({"skipLastSuffix", JSONValue::boolean(skipLastSuffix)});
    return JSONValue::object(std::move(members));
}

std::optional<LinePrefixOptions> LinePrefixOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    const auto prefix = stringOf(value.find("prefix"));
    const auto suffix = stringOf(value.find("suffix"));
    const auto skipEmpty = boolOf(value.find("skipEmpty"));
    const auto trimLines = boolOf(value.find("trimLines"));
    const auto wrapText = stringOf(value.find("wrap"));
    // The lookup needs a text, so a missing key and an unknown raw value both end as nullopt and
    // fail the same check below.
    const auto wrap = wrapText ? linePrefixWrapFromRawValue(*wrapText) : std::nullopt;
    const auto escapeQuotes = boolOf(value.find("escapeQuotes"));
    const auto number = boolOf(value.find("number"));
    const auto start = integerOf<std::int64_t>(value.find("start"));
    const auto step = integerOf<std::int64_t>(value.find("step"));
    const auto paddingText = stringOf(value.find("padding"));
    const auto padding = paddingText ? lineNumberPaddingFromRawValue(*paddingText) : std::nullopt;
    const auto separator = stringOf(value.find("separator"));
    const auto skipLastSuffix = boolOf(value.find("skipLastSuffix"));
    // No key falls back to its default: one more required key makes objects stored without it
    // unreadable.
    if (!prefix || !suffix || !skipEmpty || !trimLines || !wrap || !escapeQuotes || !number || !start || !step ||
        !padding || !separator || !skipLastSuffix)
        return std::nullopt;
    LinePrefixOptions options;
    options.prefix = std::string(*prefix);
    options.suffix = std::string(*suffix);
    options.skipEmpty = *skipEmpty;
    options.trimLines = *trimLines;
    options.wrap = *wrap;
    options.escapeQuotes = *escapeQuotes;
    options.number = *number;
    options.start = *start;
    options.step = *step;
    options.padding = *padding;
    options.separator = std::string(*separator);
    options.skipLastSuffix = *skipLastSuffix;
    return options;
}

namespace {

constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which
    // bound was passed.
    return b > 0 ? int64Max : int64Min;
}

std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    // An overflowing product has no zero operand, so differing signs mean it fell below the range
    // and equal signs that it rose above it.
    return (a < 0) != (b < 0) ? int64Min : int64Max;
}

// Characters of the decimal form, the minus sign included.
std::size_t decimalWidth(std::int64_t value) { return Numbers::integerText(value).size(); }

// Zeros go between sign and digits, spaces before the sign: -5 at width 4 gives "-005" or "  -5".
// A number wider than width is written in full.
std::string formatNumber(std::int64_t value, std::size_t width, LineNumberPadding padding) {
    std::string digits = Numbers::integerText(value);
    const bool negative = value < 0;
    // Cutting the sign from the text avoids negating the value, which would overflow for int64Min.
    if (negative) digits.erase(0, 1);
    const std::size_t used = digits.size() + (negative ? 1 : 0);
    // The sizes are unsigned, so without the comparison a number wider than width would wrap to a
    // huge pad.
    const std::size_t pad = width > used ? width - used : 0;
    const std::string sign = negative ? "-" : "";
    switch (padding) {
        case LineNumberPadding::zeros:
            return sign + std::string(pad, '0') + digits;
        case LineNumberPadding::spaces:
            return std::string(pad, ' ') + sign + digits;
        case LineNumberPadding::none:
            break;
    }
    return sign + digits;
}

void escapeInto(std::string& out, std::string_view content, char quote) {
    for (const char c : content) {
        if (c == '\\' || c == quote) out += '\\';
        out += c;
    }
}

}  // namespace

std::string LinePrefix::apply(std::string_view text, const LinePrefixOptions& options) {
    const std::vector<std::string_view> lines = textPackLines(text);
    if (lines.empty()) return {};
    const std::string prefix = textPackUnescape(options.prefix);
    const std::string suffix = textPackUnescape(options.suffix);
    const std::string separator = textPackUnescape(options.separator);
    const LinePrefixWrapRow& wrap = enumEntry(linePrefixWrapTable, options.wrap);
    const bool quoteWrap = options.wrap == LinePrefixWrap::doubleQuotes || options.wrap == LinePrefixWrap::singleQuotes ||
                           options.wrap == LinePrefixWrap::backticks;

    std::vector<bool> blank(lines.size());
    std::size_t decorated = 0;
    // Index of the last line that gets decorated, which need not be the last line: if blank lines
    // are skipped and follow "a", then "a" is the one that loses its suffix.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        blank[i] = Unicode::isBlankCharacters(lines[i]);
        if (!options.skipEmpty || !blank[i]) {
            ++decorated;
            last = i;
        }
    }

    std::size_t width = 0;
    if (options.number && options.padding != LineNumberPadding::none && decorated > 0) {
        // Skipped lines use up no number, so the last number is start + (decorated - 1) * step.
        // The check for decorated > 0 keeps the subtraction from wrapping.
        const std::int64_t steps = static_cast<std::int64_t>(decorated - 1);
        const std::int64_t lastNumber = saturatingAdd(options.start, saturatingMultiply(steps, options.step));
        // The numbers run in one direction, so the widest stands at one of the two ends: 8 to 12
        // needs width 2, and so does 5, 2, -1, where the minus sign counts.
        width = std::max(decimalWidth(options.start), decimalWidth(lastNumber));
    }

    std::vector<std::string> out;
    out.reserve(lines.size());
    std::int64_t number = options.start;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (options.skipEmpty && blank[i]) {
            // A skipped line keeps its place, so the line count does not change; with trimLines
            // its blank characters are dropped altogether.
            out.emplace_back(options.trimLines ? std::string_view() : line);
            continue;
        }
        const std::string_view content = options.trimLines ? Unicode::trimmedHorizontal(line) : line;
        std::string decoratedLine;
        // The number and separator stand outside the prefix and the wrap: with the other options
        // at their defaults, the line a becomes 1. "a", when another decorated line follows.
        if (options.number) {
            decoratedLine += formatNumber(number, width, options.padding);
            decoratedLine += separator;
            number = saturatingAdd(number, options.step);
        }
        decoratedLine += prefix;
        decoratedLine.append(wrap.open);
        if (options.escapeQuotes && quoteWrap) {
            // For the three quote wraps, open is a single ASCII character, so its first byte is
            // the whole sign. quoteWrap also keeps the empty open of LinePrefixWrap::none from
            // being indexed.
            escapeInto(decoratedLine, content, wrap.open[0]);
        } else {
            decoratedLine.append(content);
        }
        decoratedLine.append(wrap.close);
        if (!(options.skipLastSuffix && last == i)) decoratedLine += suffix;
        out.push_back(std::move(decoratedLine));
    }
    std::string joined;
    const std::string_view lineBreak = textPackLineBreak(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i > 0) joined.append(lineBreak);
        joined += out[i];
    }
    // The loop puts breaks only between lines, so a break at the end of the text has to be added
    // back separately.
    if (textPackEndsWithLineBreak(text)) joined.append(lineBreak);
    return joined;
}

}  // namespace tinkerdesk

// Takes in the fields that operator== compares, so equal options hash alike. The enums go in as
// their raw-value texts.
std::size_t std::hash<tinkerdesk::LinePrefixOptions>::operator()(const tinkerdesk::LinePrefixOptions& o) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, o.prefix);
    tinkerdesk::hashCombine(seed, o.suffix);
    tinkerdesk::hashCombine(seed, o.skipEmpty);
    tinkerdesk::hashCombine(seed, o.trimLines);
    tinkerdesk::hashCombine(seed, std::string_view(tinkerdesk::rawValue(o.wrap)));
    tinkerdesk::hashCombine(seed, o.escapeQuotes);
    tinkerdesk::hashCombine(seed, o.number);
    tinkerdesk::hashCombine(seed, o.start);
    tinkerdesk::hashCombine(seed, o.step);
    tinkerdesk::hashCombine(seed, std::string_view(tinkerdesk::rawValue(o.padding)));
    tinkerdesk::hashCombine(seed, o.separator);
    tinkerdesk::hashCombine(seed, o.skipLastSuffix);
    return seed;
}
