/*
 * Detects what a text is and converts it in the direction its kind suggests. quickResult calls
 * run, which asks the detector for its ranked guesses and puts them through guardedConversion in
 * order until one gives a usable output. The choice of engine is made in conversion, by detected
 * kind: some kinds go to TransformRunner through transform, others call a tool directly and wrap
 * its string with plain. A guess that does not apply, an engine error and an exception all come
 * back as nullopt, so run has one way of moving on to the next guess. The clock and time zone are
 * passed in, and no state is kept between calls.
 */
#include "TinkerdeskKit/Quick/InstantTransform.h"

#include <exception>
#include <vector>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Encoding/NumberBaseTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Text/CronTool.h"
#include "TinkerdeskKit/Text/PermissionsTool.h"
#include "TinkerdeskKit/Text/StringInspector.h"
#include "TinkerdeskKit/TextPack/Morse.h"
#include "TinkerdeskKit/TextPack/TextBinary.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"
#include "TinkerdeskKit/Transforms/TransformRunner.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk::InstantTransform {

namespace {

// How many of the detector's best guesses are worth converting.
constexpr std::ptrdiff_t detectionsTried = 3;

// A conversion's heading and output; nothing when it does not apply or fails.
struct Conversion {
    std::string title;
    // May be empty or the same as the input: run filters out both, so the conversions need not
    // check for them.
    std::string output;
};
using MaybeConversion = std::optional<Conversion>;

// Runs a single pipeline step outside any saved pipeline, which is why the step gets a fresh
// random id. The engine's error is dropped here, because the caller only needs to know that there
// is no conversion.
MaybeConversion transform(TransformID id, std::string_view title, std::string_view text, Instant now) {
    const PipelineStep step(UUID::random(), id, std::string(), std::string());
    auto output = TransformRunner::apply(step, text, now);
    if (!output) return std::nullopt;
    return Conversion{std::string(title), std::move(*output)};
}

// For tools called directly. This always yields a conversion, so a caller must deal with the
// tool's failure before it gets here.
MaybeConversion plain(std::string_view title, std::string output) {
    return Conversion{std::string(title), std::move(output)};
}

// Decides the direction for JSON, XML and CSS: text with a line feed counts as already laid out
// and is minified, while one-line text is formatted. A lone carriage return does not count as a
// line break.
bool hasLineFeed(std::string_view text) { return text.find('\n') != std::string_view::npos; }

// True for non-empty text made up of number characters; empty text gives false because the flag
// starts from that test.
bool allNumbers(std::string_view text) {
    bool all = !text.empty();
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (!Unicode::isNumber(character)) all = false;
        // Returning false ends the walk, so it stops at the first character that is not a number.
        return all;
    });
    return all;
}

// Serves both directions from one evaluation: a Unix timestamp is shown as a local ISO 8601 date,
// a date as Unix seconds. The zone matters in both, since the formatters are built from it.
MaybeConversion timestamp(const Detection& d, Instant now, const TimeZone& timeZone) {
    const TimestampTool::Formatters formatters(timeZone);
    // The clock value becomes fractional seconds since 1970, so 1,500 ms after the epoch is passed
    // as 1.5.
    const auto at = timestampInstant(std::chrono::duration<double>(now.time_since_epoch()).count());
    const auto evaluation = TimestampTool::interpretValue(d.text, EpochInterpretation::autoUnix, at, formatters);
    if (!evaluation) return std::nullopt;
    if (d.kind == DetectionKind::unixTimestamp) return plain("Timestamp → ISO 8601", evaluation->result.iso8601Local);
    return plain("Date → Unix seconds", evaluation->result.unixSeconds);
}

// Anything but hexNumber is read as binary, so callers may pass only the two number kinds.
MaybeConversion number(const Detection& d) {
    const NumberBase base = d.kind == DetectionKind::hexNumber ? NumberBase::hexadecimal : NumberBase::binary;
    const auto parsed = NumberBaseTool::parse(d.text, base);
    if (!parsed) return std::nullopt;
    // The parser keeps the sign apart from the magnitude, so it is put back by hand: magnitude 255
    // with the negative flag becomes "-255".
    std::string out = parsed->negative ? "-" : "";
    out += NumberBaseTool::digits(parsed->magnitude, 10, false);
    return plain("Number → decimal", std::move(out));
}

// Maps a detection to its conversion. The switch has no default, which lets the compiler warn when
// a new DetectionKind is not listed; a new kind must either get a conversion or join the group
// that returns nothing.
MaybeConversion conversion(const Detection& d, Instant now, const TimeZone& timeZone) {
    using K = DetectionKind;
    const std::string_view text = d.text;
    switch (d.kind) {
    case K::certificate: return transform(TransformID::certificateReport, "Certificate → summary", text, now);
    case K::curl: return transform(TransformID::curlToSwift, "cURL → Swift URLSession", text, now);
    case K::jwt: return transform(TransformID::jwtPayload, "JWT → payload JSON", text, now);
    case K::gzip: return transform(TransformID::gunzipBase64, "gzip → text", text, now);
    case K::json:
        // A detection can be of kind json yet point at another tool, and then it is passed over.
        // The jsonTable kind enters below this test and is converted whatever its tool.
        if (d.tool != Tool::json) return std::nullopt;
        [[fallthrough]];
    case K::jsonTable:
        if (hasLineFeed(text)) return transform(TransformID::jsonMinify, "JSON → minified", text, now);
        return transform(TransformID::jsonPretty, "JSON → formatted", text, now);
    case K::color: {
        const auto color = ColorTool::parse(text);
        if (!color) return std::nullopt;
        // The output uses a notation other than the input's: "#ff0000" is shown in rgb() form, and
        // other colour notations are shown as hex. Giving hex for hex could repeat the input,
        // which run would discard.
        if (text.starts_with('#')) return plain("Colour → rgb()", ColorTool::format(*color, ColorFormat::rgb, true));
        return plain("Colour → hex", ColorTool::format(*color, ColorFormat::hex, true));
    }
    case K::cron: {
        const auto expression = CronTool::parse(text);
        if (!expression) return std::nullopt;
        return plain("Cron → description", CronTool::describe(*expression));
    }
    case K::unixTimestamp:
    case K::dateString: return timestamp(d, now, timeZone);
    case K::hexNumber:
    case K::binaryNumber: return number(d);
    case K::url:
    case K::percentEncoded: {
        // The flag is true for a whole URL and false for a percent-encoded text, so the two kinds
        // share the code but not the decoding mode.
        auto decoded = URLTool::decode(text, d.kind == K::url);
        if (!decoded) return std::nullopt;
        return plain("URL → decoded", std::move(*decoded));
    }
    case K::xml:
        if (hasLineFeed(text)) return transform(TransformID::xmlMinify, "XML → minified", text, now);
        return transform(TransformID::xmlFormat, "XML → formatted", text, now);
    case K::htmlDocument: return transform(TransformID::htmlBeautify, "HTML → beautified", text, now);
    case K::permissions: {
        // The leading zero makes 0644 an octal literal, that is rw-r--r--. Without it the number
        // would mean other permission bits.
        const auto mode = PermissionsTool::parse(text, UnixPermissions(0644));
        if (!mode) return std::nullopt;
        // The notation of the input picks the direction: "755" is all numbers and becomes the rwx
        // form, while a symbolic mode becomes octal.
        if (allNumbers(text)) return plain("Mode → rwx", mode->symbolic());
        return plain("Mode → octal", mode->octal());
    }
    case K::sql: return transform(TransformID::sqlFormat, "SQL → formatted", text, now);
    case K::invisibles: return plain("Removed invisible characters", StringInspector::removeInvisibles(text));
    case K::base64: return transform(TransformID::base64Decode, "Base64 → text", text, now);
    case K::hexText: return transform(TransformID::hexDecode, "Hex → text", text, now);
    case K::htmlEntities: return plain("HTML entities → text", HTMLEntityTool::decode(text));
    case K::yaml: return transform(TransformID::yamlToJSON, "YAML → JSON", text, now);
    case K::csv: return transform(TransformID::csvToJSON, "CSV → JSON", text, now);
    case K::escaped: return transform(TransformID::unescapeBackslash, "Escaped → unescaped", text, now);
    case K::css:
        if (hasLineFeed(text)) return transform(TransformID::cssMinify, "CSS → minified", text, now);
        return transform(TransformID::cssBeautify, "CSS → beautified", text, now);
    case K::javascript: return transform(TransformID::jsBeautify, "JavaScript → beautified", text, now);
    case K::markdown: return plain("Markdown → HTML", MarkdownTool::html(text));
    case K::toml: return transform(TransformID::tomlToJSON, "TOML → JSON", text, now);
    case K::phpSerialized: return transform(TransformID::phpUnserialize, "PHP unserialize → JSON", text, now);
    case K::ndjson: return transform(TransformID::jsonLinesToArray, "JSON Lines → array", text, now);
    case K::punycode: return transform(TransformID::punycodeDecode, "Punycode → Unicode", text, now);
    case K::morse: return plain("Morse → text", Morse::decode(text).output);
    case K::binaryText: {
        auto decoded = TextBinary::decode(text, TextBinaryOptions{});
        if (!decoded) return std::nullopt;
        return plain("Binary → text", std::move(*decoded));
    }
    // Kinds that are better opened in their tool than converted blind.
    case K::base64Image:
    case K::plainNumber:
    case K::uniqueID:
    case K::qrImage:
    case K::ini:
    case K::plist:
    case K::phpArray:
    case K::dotenv:
    case K::toon:
    case K::queryString:
    case K::jsonString:
    case K::bcrypt:
    case K::otpauth:
    case K::opensslEncrypted:
    case K::cidr:
    case K::userAgent:
    case K::isoDuration:
    case K::semver:
    case K::romanNumeral:
    case K::dataSize:
    case K::cssGradient:
    case K::cubicBezier:
    case K::boxShadow:
    case K::jsonLD:
    case K::svg: return std::nullopt;
    }
    // Reached only for a value that matches none of the cases above.
    return std::nullopt;
}

// An engine that throws (it should not, but the input is anybody's) only
// means this detection has no conversion.
MaybeConversion guardedConversion(const Detection& d, Instant now, const TimeZone& timeZone) noexcept {
    // The function is noexcept, so the catch must take every type; an exception that got out would
    // end the program through std::terminate. Catching around one conversion, not around run's
    // loop, also leaves the remaining detections to be tried.
    try {
        return conversion(d, now, timeZone);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<InstantResult> run(std::string_view text, Instant now, const TimeZone& timeZone) {
    // Counts bytes, not characters, and exactly maxLength bytes is still accepted. The test comes
    // first so that the detector never scans a longer text.
    if (text.size() > maxLength) return std::nullopt;
    std::vector<Detection> detections;
    try {
        detections = ToolDetector::rank(text, now, detectionsTried);
    } catch (...) {
        // Without a ranking there is nothing to try, so a throwing detector counts as no result.
        return std::nullopt;
    }
    // The order of the ranking decides: if the first guess fails and the second returns the text
    // unchanged, the third is used.
    for (Detection& d : detections) {
        auto converted = guardedConversion(d, now, timeZone);
        if (!converted || converted->output.empty() || converted->output == d.text) continue;
        // The detection can be moved out of the vector because the loop ends here and nothing
        // reads the vector again.
        return InstantResult{std::move(d), std::move(converted->title), std::move(converted->output)};
    }
    return std::nullopt;
}

// Adds no detection of its own. When run finds nothing this returns nullopt, not a result with an
// error, so the caller can tell "not recognised" from a failed action.
std::optional<QuickResult> quickResult(std::string_view text, Instant now, const TimeZone& timeZone) {
    auto instant = run(text, now, timeZone);
    if (!instant) return std::nullopt;
    QuickResult result;
    result.tool = instant->detection.tool;
    result.title = std::move(instant->title);
    result.output = std::move(instant->output);
    result.details.push_back(QuickDetail{"Detected", instant->detection.reason});
    return result;
}

}  // namespace tinkerdesk::InstantTransform
