/*
 * Runs a quick-panel action on a text and shapes the outcome for display. evaluate turns away
 * oversized and blank input and calls run, which catches exceptions around runAction, where the
 * engine is chosen. Auto-detect asks the clipboard detector first and has autoResult build a
 * result with detail rows; if that detector suggests nothing, InstantTransform gets its turn.
 * Engine failures become results with error set, while an empty optional means that nothing was
 * recognised. The clock and zone are passed down from the caller, so no state is shared between
 * calls.
 */
#include "TinkerdeskKit/Quick/QuickRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Detection/ClipboardDetector.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/NumberBaseTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONTypesTool.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/DateFormat.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"
#include "TinkerdeskKit/Text/CronTool.h"
#include "TinkerdeskKit/Text/LineTool.h"
#include "TinkerdeskKit/Text/TextCaseTool.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

namespace tinkerdesk {

// Gives a copy of the result if the evaluation carries one, and nothing for the other outcomes,
// such as empty or too large.
std::optional<QuickResult> QuickEvaluation::result() const {
    if (const QuickResult* carried = std::get_if<QuickResult>(&value)) return *carried;
    return std::nullopt;
}

namespace QuickRunner {

namespace {

// Query items shown under a decoded URL.
constexpr std::size_t maxQueryDetails = 20;
// Next runs shown under a cron schedule.
constexpr int cronRunCount = 5;

// Passes the clock on as fractional seconds since 1970, so the part below a second is kept: 2,250
// ms becomes 2.25.
TimestampInstant timestampNow(Instant now) {
    return timestampInstant(std::chrono::duration<double>(now.time_since_epoch()).count());
}

// The four readable failures of the engines, each worded by its own type.
std::string message(const JSONParseError& e) { return e.description(); }
std::string message(const YAMLError& e) { return e.description(); }
std::string message(const Base64Error& e) { return e.errorDescription(); }
std::string message(const URLToolError& e) { return e.errorDescription(); }

// The error stays unset, which is what marks the result as a success. An empty output is therefore
// still a success.
QuickResult success(Tool tool, std::string_view title, std::string output,
                    std::vector<QuickDetail> details = {}) {
    return QuickResult{tool, std::string(title), std::move(output), std::move(details), std::nullopt};
}

// The opposite of success: output and details are left empty, so the panel has only the heading
// and the message to show.
QuickResult failure(Tool tool, std::string_view title, std::string error) {
    return QuickResult{tool, std::string(title), std::string(), {}, std::move(error)};
}

// Turns an engine's Expected into a result, taking it by value so that a long output is moved, not
// copied. The error type selects a message overload; an engine with a new error type needs its own
// overload, declared above this template, before it can be used here.
template <class E>
QuickResult outcome(Tool tool, std::string_view title, Expected<std::string, E> output) {
    if (!output) return failure(tool, title, message(output.error()));
    return success(tool, title, std::move(*output));
}

// Converts by way of the parsed value, which the JSON writer accepts as it is. Only the parse can
// fail, so the error type is that of the YAML side.
Expected<std::string, YAMLError> yamlAsJSON(std::string_view text) {
    auto value = YAMLTool::parse(text);
    if (!value) return Unexpected(std::move(value).error());
    return JSONTool::serialize(*value, true, JSONIndent::twoSpaces, false);
}

// The reverse of yamlAsJSON. The input is JSON here, so the user sees the JSON parser's message.
Expected<std::string, JSONParseError> jsonAsYAML(std::string_view text) {
    auto value = JSONParser::parse(text);
    if (!value) return Unexpected(std::move(value).error());
    return YAMLTool::emitYAML(*value, 2);
}

Expected<std::string, JSONParseError> jsonTypes(std::string_view text, TypeLanguage language) {
    // Both languages get the same options, including the declaration style that is specific to
    // TypeScript.
    const TypeGenOptions options{"Root", false, TSDeclarationStyle::interface};
    return JSONTypesTool::generate(text, language, options);
}

// The lines are views, so the text they point into must outlive the call; the returned string owns
// its bytes. No line break is added after the last line.
std::string joinLines(const std::vector<std::string_view>& lines) {
    std::string out;
    // Counts the separators first, one fewer than the lines: "ab" and "c" need 1 + 2 + 1 = 4
    // bytes. The empty case is split off because size() - 1 would wrap round to a huge number and
    // reserve would throw.
    std::size_t size = lines.empty() ? 0 : lines.size() - 1;
    for (std::string_view line : lines) size += line.size();
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

// Ascending by the scalars of the composed forms (upper case before lower
// case); UTF-8 bytes compare in scalar order, so each line is composed once
// and then compared as bytes.
std::string sortedLines(std::string_view text) {
    const std::vector<std::string_view> lines = LineTool::lines(text);
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    // ASCII text is already in composed form, so the costlier normalisation is skipped for it. The
    // keys must stay in step with the lines, as both are read by the same index.
    for (std::string_view line : lines) keys.push_back(Unicode::isASCII(line) ? std::string(line) : Unicode::nfc(line));
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, not lines, so the output keeps each line's original spelling while the keys
    // decide the order. For "b", "a", "B" the order becomes 2, 1, 0 and the output "B", "a", "b".
    // The stable sort keeps lines with equal keys in input order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string_view> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i : order) sorted.push_back(lines[i]);
    return joinLines(sorted);
}

// Each line at its first occurrence; canonically equivalent lines are repeats.
std::string dedupedLines(std::string_view text) {
    // The set owns the composed keys and serves only for comparison; the output is built from the
    // original lines. An "é" written as one scalar and one written as "e" plus an accent share a
    // key, and the spelling that came first is kept.
    std::unordered_set<std::string> seen;
    std::vector<std::string_view> kept;
    for (std::string_view line : LineTool::lines(text))
        if (seen.insert(Unicode::isASCII(line) ? std::string(line) : Unicode::nfc(line)).second) kept.push_back(line);
    return joinLines(kept);
}

std::string reversedLines(std::string_view text) {
    std::vector<std::string_view> lines = LineTool::lines(text);
    std::reverse(lines.begin(), lines.end());
    return joinLines(lines);
}

// The failure of an auto-detect step: "Detected a JWT" with the message.
QuickResult detectedFailure(ClipboardSuggestion::Kind kind, std::string error) {
    // The tool comes from the detected kind, so the panel can still offer to open the input there
    // after a failure.
    return failure(toolFor(kind), "Detected " + std::string(phrase(kind)), std::move(error));
}

// Looks at the token's dates alone. The order of the tests matters: a token that has no expiry but
// starts in the future is "Not yet valid", not "No expiry", and an expired one is "Expired"
// whatever its start.
std::string_view jwtStatus(const DecodedJWT& token, JWTInstant now) {
    if (token.isExpired(now)) return "Expired";
    if (token.isNotYetValid(now)) return "Not yet valid";
    if (!token.expiresAt) return "No expiry";
    return "Valid";
}

QuickResult jwtResult(std::string_view text, Instant now, const TimeZone& timeZone) {
    auto token = JWTTool::decode(text);
    if (!token) return detectedFailure(ClipboardSuggestion::Kind::jwt, token.error().errorDescription());
    // One instant serves both the relative times and the status, so a row cannot say that the
    // expiry has passed while the status still says "Valid".
    const TimestampInstant at = timestampNow(now);
    std::vector<QuickDetail> details;
    // The row is left out when the token names no algorithm.
    if (token->algorithm) details.push_back({"Algorithm", *token->algorithm});
    for (const JWTClaimDate& claim : token->dates) {
        // The same number of seconds feeds the absolute date and the relative text in brackets, so
        // both describe one moment.
        const double seconds = claim.date.time_since_epoch().count();
        details.push_back({claim.label, detailDate(seconds, timeZone) + " (" +
                                            TimestampTool::relative(timestampInstant(seconds), at) + ")"});
    }
    details.push_back({"Status", std::string(jwtStatus(*token, JWTInstant(at.time_since_epoch())))});
    // The payload is moved out last, after the rows and the status have read what they need from
    // the token.
    return success(Tool::jwt, "JWT payload", std::move(token->payloadJSON), std::move(details));
}

// Shared by Unix timestamps and written dates. The kind affects only the headings; the conversion
// is the same, with local time as the main output and the other forms as rows.
QuickResult timestampResult(ClipboardSuggestion::Kind kind, std::string_view text, Instant now,
                            const TimeZone& timeZone) {
    auto converted = TimestampTool::convert(text, timestampNow(now), timeZone);
    if (!converted) return detectedFailure(kind, "Not a recognised timestamp.");
    std::vector<QuickDetail> details;
    // Shown only when the converter worked out a unit, so that the user can see how a bare number
    // was read.
    if (converted->detectedUnit) details.push_back({"Interpreted as", std::string(rawValue(*converted->detectedUnit))});
    details.push_back({"UTC", converted->utc});
    details.push_back({"ISO 8601", converted->iso8601UTC});
    details.push_back({"Relative", converted->relative});
    details.push_back({"Unix seconds", converted->unixSeconds});
    details.push_back({"Unix ms", converted->unixMilliseconds});
    const std::string_view title =
        kind == ClipboardSuggestion::Kind::unixTimestamp ? "Unix timestamp → local time" : "Date";
    return success(Tool::timestamp, title, std::move(converted->local), std::move(details));
}

// Has no failure result: undecodable text becomes the output unchanged, and the query rows are
// collected either way.
QuickResult urlResult(ClipboardSuggestion::Kind kind, std::string_view text) {
    auto decoded = URLTool::decode(text, kind == ClipboardSuggestion::Kind::url);
    std::vector<QuickDetail> details;
    for (QueryItem& item : URLTool::parseQuery(text)) {
        // Tested before adding, so a URL with 25 query items shows the first 20.
        if (details.size() == maxQueryDetails) break;
        // An item without a value still gets a row, with an empty value beside its name.
        details.push_back({std::move(item.name), item.value.value_or(std::string())});
    }
    // A text that does not decode is shown as it is: the query items still help.
    return success(Tool::url, "URL-decoded", decoded ? std::move(*decoded) : std::string(text), std::move(details));
}

// Anything but hexNumber is read as binary, so autoResult sends only the two number kinds here.
// Binary 100101 gives 37 as the output, with 0x25, 0b100101, 0o45 and 6 bits as rows.
QuickResult numberResult(ClipboardSuggestion::Kind kind, std::string_view text) {
    const NumberBase base = kind == ClipboardSuggestion::Kind::hexNumber ? NumberBase::hexadecimal : NumberBase::binary;
    const auto parsed = NumberBaseTool::parse(text, base);
    if (!parsed) return detectedFailure(kind, parsed.error().errorDescription());
    const NumberBaseTool::Magnitude& magnitude = parsed->magnitude;
    const std::string binary = NumberBaseTool::digits(magnitude, 2, false);
    // The bit count is the length of the binary form. Zero is written with one digit but is
    // reported as 0 bits, so it needs its own case.
    const bool zero = binary == "0";
    return success(Tool::numberBase, "Decimal", NumberBaseTool::digits(magnitude, 10, false),
                   {
                       {"Hex", "0x" + NumberBaseTool::digits(magnitude, 16, true)},
                       {"Binary", "0b" + binary},
                       {"Octal", "0o" + NumberBaseTool::digits(magnitude, 8, false)},
                       {"Bits", zero ? "0" : std::to_string(binary.size())},
                   });
}

// Hex is the main output whatever notation came in, and the other notations become rows.
QuickResult colorResult(std::string_view text) {
    const auto color = ColorTool::parse(text);
    if (!color) return detectedFailure(ClipboardSuggestion::Kind::color, std::string(description(color.error())));
    std::vector<QuickDetail> details = {
        {"RGB", ColorTool::format(*color, ColorFormat::rgb, true)},
        {"HSL", ColorTool::format(*color, ColorFormat::hsl, true)},
        {"HSB", ColorTool::format(*color, ColorFormat::hsb, true)},
        {"SwiftUI", ColorTool::format(*color, ColorFormat::swiftUI, true)},
    };
    // Few colours have a CSS name, so this row appears only when there is an exact entry to show.
    if (const auto name = ColorTool::cssName(*color)) details.push_back({"CSS name", std::string(*name)});
    return success(Tool::color, "Color", ColorTool::format(*color, ColorFormat::hex, true), std::move(details));
}

QuickResult cronResult(std::string_view text, Instant now, const TimeZone& timeZone) {
    const auto expression = CronTool::parse(text);
    if (!expression) return detectedFailure(ClipboardSuggestion::Kind::cron, expression.error().description());
    std::vector<QuickDetail> details;
    // Raised before use, so the rows start at "Run 1".
    int index = 0;
    // The runs are counted from now in the given zone, and the rows are dated in that same zone.
    // If the schedule yields fewer than cronRunCount runs, there are fewer rows.
    for (const std::chrono::sys_seconds run : CronTool::nextRuns(*expression, now, cronRunCount, timeZone))
        details.push_back({"Run " + std::to_string(++index),
                           detailDate(static_cast<double>(run.time_since_epoch().count()), timeZone)});
    // The heading shows the normalised expression, so it can differ from what the user typed.
    return success(Tool::cron, "Cron · " + expression->normalized, CronTool::describe(*expression),
                   std::move(details));
}

// Picks the engine for an action. Engines that can fail go through outcome, which words their
// error; those that return a plain string go straight to success. An empty optional comes from
// auto-detect, or from a value that is not one of the listed actions.
std::optional<QuickResult> runAction(QuickAction action, std::string_view text, Instant now,
                                     const TimeZone& timeZone) {
    using A = QuickAction;
    // Auto-detect has no tool, so it falls back to json here, but its branch does not use the
    // value: the tool comes from the detection instead.
    const Tool actionTool = tool(action).value_or(Tool::json);
    const std::string_view title = rawValue(action);
    switch (action) {
    case A::autoDetect:
        // A suggestion settles the matter even if its conversion fails: the user sees that error
        // and InstantTransform is not asked. The second path serves kinds that autoResult has no
        // case for, such as SQL.
        if (const auto suggestion = ClipboardDetector::detect(text, now)) return autoResult(*suggestion, now, timeZone);
        return InstantTransform::quickResult(text, now, timeZone);
    case A::jsonPretty: return outcome(actionTool, title, JSONTool::prettyPrint(text, JSONIndent::twoSpaces, false));
    case A::jsonMinify: return outcome(actionTool, title, JSONTool::minify(text, false));
    case A::base64Encode: return success(actionTool, title, Base64Tool::encode(text));
    case A::base64Decode: return outcome(actionTool, title, Base64Tool::decode(text));
    case A::urlEncode: return success(actionTool, title, URLTool::encode(text, false));
    case A::urlDecode: return outcome(actionTool, title, URLTool::decode(text, true));
    case A::htmlEncode: return success(actionTool, title, HTMLEntityTool::encode(text, HTMLEncodeMode::essential));
    case A::htmlDecode: return success(actionTool, title, HTMLEntityTool::decode(text));
    case A::sha256: return success(actionTool, title, HashTool::hash(text, HashAlgorithm::sha256, false));
    case A::md5: return success(actionTool, title, HashTool::hash(text, HashAlgorithm::md5, false));
    case A::camel: return success(actionTool, title, TextCaseTool::convertLines(text, TextCase::camel));
    case A::snake: return success(actionTool, title, TextCaseTool::convertLines(text, TextCase::snake));
    case A::kebab: return success(actionTool, title, TextCaseTool::convertLines(text, TextCase::kebab));
    case A::constant: return success(actionTool, title, TextCaseTool::convertLines(text, TextCase::constant));
    case A::title: return success(actionTool, title, TextCaseTool::convertLines(text, TextCase::title));
    case A::upper: return success(actionTool, title, Unicode::uppercased(text));
    case A::lower: return success(actionTool, title, Unicode::lowercased(text));
    case A::sortLines: return success(actionTool, title, sortedLines(text));
    case A::dedupeLines: return success(actionTool, title, dedupedLines(text));
    case A::reverseLines: return success(actionTool, title, reversedLines(text));
    case A::trimLines: return success(actionTool, title, LineTool::apply(LineOperation::trim, text, true));
    // The next four helpers return parse errors of different types, and outcome finds the matching
    // wording for each.
    case A::yamlToJSON: return outcome(actionTool, title, yamlAsJSON(text));
    case A::jsonToYAML: return outcome(actionTool, title, jsonAsYAML(text));
    case A::jsonToSwift: return outcome(actionTool, title, jsonTypes(text, TypeLanguage::swift));
    case A::jsonToTypeScript: return outcome(actionTool, title, jsonTypes(text, TypeLanguage::typeScript));
    }
    return std::nullopt;
}

}  // namespace

// Writes an instant for a detail row in the given zone.
std::string detailDate(double secondsSince1970, const TimeZone& timeZone) {
    // Only to ask the zone its abbreviation; DateFormat itself writes nothing
    // for a non-finite instant.
    const double bounded = std::isfinite(secondsSince1970) ? std::clamp(std::floor(secondsSince1970), -1e15, 1e15) : 0;
    // The bounds keep the cast defined, since a double outside the range of int64_t may not be
    // converted. Rounding down puts -0.5 in second -1, not in second 0.
    const auto whole = std::chrono::sys_seconds(std::chrono::seconds(static_cast<std::int64_t>(bounded)));
    // Zones that call themselves UTC at this instant are replaced by one fixed zero-offset zone,
    // so they all print alike. The abbreviation is asked for this instant because a zone's
    // abbreviation can change over time.
    if (timeZone.abbreviation(whole) == "UTC")
        return DateFormat(detailDatePattern, TimeZone::fixed(std::chrono::seconds(0))).format(secondsSince1970);
    // Formats the original value, not the bounded one, which served only for the abbreviation.
    return DateFormat(detailDatePattern, timeZone).format(secondsSince1970);
}

// Builds the result for a suggestion already made and always returns one, with error set on
// failure. The text is a view into the suggestion, which must therefore live until the call
// returns.
QuickResult autoResult(const ClipboardSuggestion& suggestion, Instant now, const TimeZone& timeZone) {
    using K = ClipboardSuggestion::Kind;
    const std::string_view text = suggestion.text;
    // Has its own handlers although run has some too: here the kind is known, so the heading can
    // say what was detected instead of just "Auto-detect".
    try {
        switch (suggestion.kind) {
        case K::jwt: return jwtResult(text, now, timeZone);
        case K::json:
            return outcome(Tool::json, "Formatted JSON", JSONTool::prettyPrint(text, JSONIndent::twoSpaces, false));
        case K::unixTimestamp:
        case K::dateString: return timestampResult(suggestion.kind, text, now, timeZone);
        case K::url:
        case K::percentEncoded: return urlResult(suggestion.kind, text);
        case K::base64: return outcome(Tool::base64, "Base64-decoded", Base64Tool::decode(text));
        case K::hexNumber:
        case K::binaryNumber: return numberResult(suggestion.kind, text);
        case K::color: return colorResult(text);
        case K::cron: return cronResult(text, now, timeZone);
        case K::htmlEntities: return success(Tool::html, "HTML-decoded", HTMLEntityTool::decode(text));
        case K::yaml: return outcome(Tool::yaml, "YAML → JSON", yamlAsJSON(text));
        }
    } catch (const std::exception& e) {
        return detectedFailure(suggestion.kind, e.what());
    } catch (...) {
    }
    // Reached after an exception that is not a std::exception, and for a kind without a case
    // above.
    return detectedFailure(suggestion.kind, "Something went wrong.");
}

std::optional<QuickResult> run(QuickAction action, std::string_view text, Instant now, const TimeZone& timeZone) {
    // The engines do not throw; a failure to allocate is the one exception
    // left, and the panel shows it as the action's error.
    try {
        return runAction(action, text, now, timeZone);
    } catch (const std::exception& e) {
        // Uses the action's own title as the heading. Auto-detect has no tool, and a result must
        // name one, so json stands in.
        return failure(tool(action).value_or(Tool::json), rawValue(action), e.what());
    } catch (...) {
        return failure(tool(action).value_or(Tool::json), rawValue(action), "Something went wrong.");
    }
}

// The entry that guards the engines: it checks the input, runs the action and reports each way of
// ending as its own outcome.
QuickEvaluation evaluate(QuickAction action, std::string_view text, std::int64_t limit, Instant now,
                         const TimeZone& timeZone) {
    // Made signed to match the limit, so the comparison does not turn a negative limit into a huge
    // unsigned one.
    const auto byteCount = static_cast<std::int64_t>(text.size());
    // The size test costs nothing and comes before the scan for blanks, so an oversized text is
    // never read, and a blank one over the limit counts as too large. A text of exactly limit
    // bytes passes.
    if (byteCount > limit) return QuickEvaluation::tooLarge(byteCount);
    if (Unicode::isBlank(text)) return QuickEvaluation::empty();
    auto result = run(action, text, now, timeZone);
    // A failed action still has a result, with its error set, and goes on to the next line; this
    // is only for input that nothing recognised.
    if (!result) return QuickEvaluation::unrecognised();
    return QuickEvaluation::of(std::move(*result));
}

// Gives the beginning of the text without leading blanks, cut to maxLength characters. It counts
// characters, not bytes, so a multi-byte character is not split.
std::string preview(std::string_view text, std::int64_t maxLength) {
    // A negative length is treated as 0 before the cast, which would otherwise make it enormous.
    const std::size_t m = maxLength < 0 ? 0 : static_cast<std::size_t>(maxLength);
    // Starts at the end, so a text of nothing but blanks leaves an empty rest and gives an empty
    // preview.
    std::size_t start = text.size();
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t offset) {
        // True carries on past a blank; the first other character records its offset and stops the
        // walk, so a long text is not read to its end.
        if (Unicode::isWhitespace(character) || Unicode::isNewline(character)) return true;
        start = offset;
        return false;
    });
    const std::string_view rest = text.substr(start);
    // Takes one character more than asked so that trimming can see what follows the cut. With a
    // length of 3, "ab cd" is taken as "ab c" and gives "ab " with its space, while "ab" followed
    // only by blanks gives "ab". Working on this short piece avoids trimming the whole text.
    const std::string_view taken = Unicode::trimmed(Unicode::prefixCharacters(rest, m + 1));
    return std::string(Unicode::prefixCharacters(taken, m));
}

}  // namespace QuickRunner

}  // namespace tinkerdesk
