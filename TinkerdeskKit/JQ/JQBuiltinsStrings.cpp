// The builtins that turn values into text and back (tostring, tojson,
// tonumber, fromjson), change ASCII letter case, convert between strings and
// code points (explode, implode, ascii), trim white space, split a string by
// a literal separator and join values into a string.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// Each handler here receives a JQCall, passes its result to emit and returns the resulting status,
// while input of the wrong type ends in an error raised on the context. The handlers keep no state
// between calls; registerStringBuiltins at the end ties them to their filter names. Some serve
// several names and read call.name to pick the variant. Split and join take an argument, so they
// work inside a callback that runs for each combination of argument values and may emit more than
// once. Loops and large copies report their cost through context.work.
constexpr char32_t largestScalar = 0x10FFFF;

// Takes a double so callers can test a number before converting it. They truncate first, because
// 57343.5 lies above 0xDFFF and would not count as a surrogate, while its whole part does.
bool isSurrogate(double codePoint) noexcept { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

std::string compactText(const JSONValue& value, JQContext& context) {
    std::string text;
    JQ::appendCompactJSON(text, value, context);
    return text;
}

// ---------------------------------------------------------------------------
// Values as text and back

JQStatus builtinToString(const JQCall& call, JQEmit emit) {
    // A string passes through as it is, without quotes. This is the one difference from
    // builtinToJSON, which turns the string a into the three characters "a".
    if (call.input.isString()) return emit(call.input);
    return emit(JSONValue::string(compactText(call.input, call.context)));
}

JQStatus builtinToJSON(const JQCall& call, JQEmit emit) {
    return emit(JSONValue::string(compactText(call.input, call.context)));
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The JSON number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJSONNumberText(std::string_view text) noexcept {
    // A single index moves through the text and each part of the grammar advances it. For -1.50 it
    // passes the sign, the 1, the point and then 50, ending at 5, the length of the text.
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Moves the shared index past a run of digits and reports whether there was at least one,
    // which is what rejects "1." and "1e".
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < n && isDigit(text[i])) ++i;
        return i > start;
    };
    if (i < n && text[i] == '-') ++i;
    // A leading zero is consumed alone, so in "01" the 1 is left over and the final length test
    // fails.
    if (i < n && text[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return false;
    }
    // Anything left unread, such as the x in "1x", makes the text not a number.
    return i == n;
}

JQStatus builtinToNumber(const JQCall& call, JQEmit emit) {
    const JSONValue& input = call.input;
    if (input.isNumber()) return emit(input);
    if (!input.isString()) return call.context.raise(valueDescription(input) + " cannot be parsed as a number");
    // Spaces and tabs around the number are forgiven, line breaks are not.
    const std::string_view text = Unicode::trimmedHorizontal(input.text());
    const std::optional<double> number = Numbers::parseDouble(text);
    // An infinite or NaN result is refused like unparsable text. This has to come before the
    // grammar test, which looks only at the characters and not at the size of the number.
    if (!number || !std::isfinite(*number))
        return call.context.raise("Cannot parse '" + MessageQuote::excerpt(input.text()) + "' as a number");
    // A JSON number keeps its digits as written (1.50 stays 1.50); other
    // forms (+5, .5, 0x10) are written afresh.
    if (isJSONNumberText(text)) return emit(JSONValue::number(text));
    return emit(JQ::numberValue(*number));
}

JQStatus builtinFromJSON(const JQCall& call, JQEmit emit) {
    std::string_view text;
    JQ_TRY(JQ::expectString(call.input, "cannot be parsed as JSON, as it is not a string", call.context, text));
    auto parsed = JSONParser::parse(text);
    if (!parsed) {
        return call.context.raise(std::string(text) + " (while parsing '" +
                                  std::string(Unicode::prefixCharacters(text, 40)) + "') is not valid JSON");
    }
    // Moved out of the parse result, which is not used again, so a large document need not be
    // copied.
    return emit(std::move(*parsed));
}

// ---------------------------------------------------------------------------
// Letter case and code points

JQStatus builtinASCIICase(const JQCall& call, JQEmit emit) {
    // Every name other than ascii_downcase means upper case here, so the registered spelling
    // matters.
    const bool down = call.name == "ascii_downcase";
    std::string_view text;
    JQ_TRY(JQ::expectString(call.input, "cannot be case-converted, as it is not a string", call.context, text));
    // The range holds the letters to be changed, not the wanted ones. Upper and lower case lie 32
    // apart: A is 65 and a is 97.
    const char first = down ? 'A' : 'a';
    const char last = down ? 'Z' : 'z';
    call.context.work(text.size() / 64);
    std::string out(text);
    // Bytes of multi-byte scalars are all above 0x7F, so only ASCII letters change.
    for (char& c : out)
        if (c >= first && c <= last) c = static_cast<char>(down ? c + 32 : c - 32);
    return emit(JSONValue::string(out));
}

JQStatus builtinExplode(const JQCall& call, JQEmit emit) {
    std::string_view text;
    JQ_TRY(JQ::expectString(call.input, "cannot be exploded, as it is not a string", call.context, text));
    JSONValue::Elements codePoints;
    // The byte count is an upper bound, as a scalar takes at least one byte in UTF-8. The two-byte
    // é gives the single element 233.
    codePoints.reserve(text.size());
    for (const char32_t scalar : Unicode::Scalars(text)) {
        call.context.work(1);
        codePoints.push_back(JSONValue::number(static_cast<std::int64_t>(scalar)));
    }
    return emit(JSONValue::array(std::move(codePoints)));
}

JQStatus builtinImplode(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, "imploded", call.context, elements));
    std::string out;
    // Only a starting size: one byte per element is enough for ASCII, and the string grows for
    // longer encodings.
    out.reserve(elements.size());
    for (const JSONValue& element : elements) {
        call.context.work(1);
        double codePoint;
        JQ_TRY(JQ::expectNumber(element, "can't be imploded, unicode codepoint needs to be numeric", call.context,
                                codePoint));
        // Out-of-range numbers are pulled to the nearest end before the cast, since converting a
        // double that the target type cannot hold is undefined. So -5 becomes 0, 1114112 becomes
        // 1114111 and 65.9 becomes 65.
        codePoint = std::trunc(std::clamp(codePoint, 0.0, static_cast<double>(largestScalar)));
        // Surrogates have no UTF-8 encoding, so 55296 yields the replacement character instead of
        // an error.
        const char32_t scalar = isSurrogate(codePoint) ? Unicode::replacementCharacter
                                                       : static_cast<char32_t>(codePoint);
        out += Unicode::encodeUTF8(scalar);
    }
    return emit(JSONValue::string(out));
}

JQStatus builtinASCII(const JQCall& call, JQEmit emit) {
    double codePoint;
    JQ_TRY(JQ::expectNumber(call.input, "is not a code point", call.context, codePoint));
    // Compared as a double, so numbers beyond any integer type (1e300, and
    // the largest finite number that stands for infinity) are simply not
    // code points.
    codePoint = std::trunc(codePoint);
    // Negative numbers become 0, as in builtinImplode, but the upper end differs: numbers above
    // the largest scalar, and surrogates, give an empty string here.
    if (codePoint < 0) codePoint = 0;
    if (codePoint > static_cast<double>(largestScalar) || isSurrogate(codePoint)) return emit(JSONValue::string(""));
    return emit(JSONValue::string(Unicode::encodeUTF8(static_cast<char32_t>(codePoint))));
}

// ---------------------------------------------------------------------------
// Trimming, splitting and joining

JQStatus builtinTrim(const JQCall& call, JQEmit emit) {
    std::string_view text;
    JQ_TRY(JQ::expectString(call.input, "cannot be trimmed, as it is not a string", call.context, text));
    std::string_view trimmed;
    if (call.name == "trim") trimmed = Unicode::trimmed(text);
    else if (call.name == "ltrim") trimmed = Unicode::trimmedStart(text);
    else trimmed = Unicode::trimmedEnd(text);
    // Trimming can only shorten the text, so equal sizes mean nothing was removed and the input
    // value itself can be emitted.
    if (trimmed.size() == text.size()) return emit(call.input);
    return emit(JSONValue::string(trimmed));
}

JQStatus builtinSplit(const JQCall& call, JQEmit emit) {
    return JQ::forEachArgumentCombination(
        call.arguments, call.input, call.env, call.context, [&](std::span<const JSONValue> values) -> JQStatus {
            // Present because split is registered with one argument.
            const JSONValue& separator = values[0];
            // Tested inside the callback, so a non-string input is reported only once a separator
            // value has arrived.
            if (!call.input.isString() || !separator.isString())
                return call.context.raise("split input and separator must be strings");
            // The pieces are views, so each is turned into a value of its own below before the
            // array is emitted.
            const std::vector<std::string_view> pieces = JQ::splitString(call.input.text(), separator.text());
            JSONValue::Elements strings;
            strings.reserve(pieces.size());
            call.context.work(call.input.text().size() / 16 + pieces.size());
            for (const std::string_view piece : pieces) strings.push_back(JSONValue::string(piece));
            return emit(JSONValue::array(std::move(strings)));
        });
}

JQStatus builtinJoin(const JQCall& call, JQEmit emit) {
    JQContext& context = call.context;
    return JQ::forEachArgumentCombination(
        call.arguments, call.input, call.env, context, [&](std::span<const JSONValue> values) -> JQStatus {
            const JSONValue& separatorValue = values[0];
            if (!separatorValue.isString())
                return context.raise(valueDescription(separatorValue) + " cannot be used as a separator");
            const std::string_view separator = separatorValue.text();
            std::vector<JSONValue> parts;
            // The parts are gathered anew for each separator. They must outlive the loop below,
            // whose text may point into them.
            JQ_TRY(JQ::iterateValues(call.input, context, parts));
            std::string out;
            // A flag rather than a test for empty output, because the first part may itself be
            // empty: null and "a" joined with a comma give ",a".
            bool first = true;
            for (const JSONValue& part : parts) {
                context.work(1);
                std::string_view text;
                switch (part.kind()) {
                case JSONValueKind::string:
                case JSONValueKind::number: text = part.text(); break;
                case JSONValueKind::boolean: text = *part.boolValue() ? "true" : "false"; break;
                // Null leaves the text empty but still takes its place between separators, so 1,
                // null and "a" joined with a comma give "1,,a".
                case JSONValueKind::null: break;
                case JSONValueKind::array:
                case JSONValueKind::object:
                    // Nothing has been emitted yet, so the text built from earlier parts is
                    // dropped.
                    return context.raise("Cannot join with " + std::string(jqTypeName(part)));
                }
                // The separator counts from the second part on. With ", " as separator, a
                // three-byte part adds 3 bytes when first and 5 later.
                const std::size_t added = (first ? 0 : separator.size()) + text.size();
                // Checked before growing, so an oversized text is never built.
                JQ::checkStringBytes(context, std::uint64_t{out.size()} + added);
                if (!first) out += separator;
                out += text;
                first = false;
            }
            // With no parts the loop does not run and the result is an empty string.
            return emit(JSONValue::string(out));
        });
}

}  // namespace

// The number is the argument count, and split and join rely on it when they read values[0]. The
// shared handlers compare call.name with these spellings: a renamed ascii_downcase would convert
// to upper case, and a renamed trim or ltrim would trim only the end.
void registerStringBuiltins(JQBuiltinRegistry& registry) {
    registry.add("tostring", 0, builtinToString);
    registry.add("tojson", 0, builtinToJSON);
    registry.add("tonumber", 0, builtinToNumber);
    registry.add("fromjson", 0, builtinFromJSON);
    registry.add("ascii_downcase", 0, builtinASCIICase);
    registry.add("ascii_upcase", 0, builtinASCIICase);
    registry.add("explode", 0, builtinExplode);
    registry.add("implode", 0, builtinImplode);
    registry.add("ascii", 0, builtinASCII);
    registry.add("trim", 0, builtinTrim);
    registry.add("ltrim", 0, builtinTrim);
    registry.add("rtrim", 0, builtinTrim);
    registry.add("split", 1, builtinSplit);
    registry.add("join", 1, builtinJoin);
}

}  // namespace tinkerdesk
