/*
 * Builds a display card for a string by trying builders in ranked order until one accepts it. The
 * public entry point wraps an inner routine that trims the value, settles blank and oversized
 * input, then sends each detection to the builder for its kind. A builder refuses by returning
 * nothing, which moves the search on; one that cannot refuse ends it. Detection works on the
 * trimmed text, while the plain fallbacks keep the value with its surrounding white space. No
 * state is shared between calls: the current instant and the zone travel in a context that lives
 * for one call.
 */
#include "TinkerdeskKit/Preview/ValuePreviewer.h"

#include <cstdint>

#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/NumberBaseTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/CronTool.h"
#include "TinkerdeskKit/Text/EscapeTool.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk::ValuePreviewer {

namespace {

using Built = std::optional<ValuePreview>;

// What every detection builder needs besides the detection's text.
struct Context {
    TimestampInstant now;
    // Held by reference, so a Context must not outlive the caller's zone; examined keeps it on its
    // own stack.
    const TimeZone& timeZone;
};

// The conversion to double seconds keeps the fraction of a second that a whole-second cast would
// drop.
TimestampInstant timestampNow(Instant now) {
    return TimestampInstant(std::chrono::duration_cast<std::chrono::duration<double>>(now.time_since_epoch()));
}

// Seconds from 1970 to 2001-01-01T00:00:00Z, where Core Data counts from.
constexpr double coreDataEpoch = 978'307'200;
// A hundred years of 365.25 days: Core Data readings past that are noise.
constexpr double coreDataSpan = 3'155'760'000;

// Line breaks: LF, VT, FF, CR (a CR LF pair once), NEL, LINE SEPARATOR and
// PARAGRAPH SEPARATOR.
std::size_t lineBreakCount(std::string_view text) {
    // Works on raw UTF-8 bytes and checks the remaining length before looking ahead, so a sequence
    // cut off at the end is passed over rather than read beyond the text.
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x0A && b <= 0x0C) {
            ++breaks;
        } else if (b == 0x0D) {
            ++breaks;
            // Steps over the LF of a CR LF pair, which would otherwise count again on the next
            // turn: "a\r\nb" has one break, "a\n\rb" has two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (b == 0xC2) {
            if (i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) ++breaks, ++i;
        } else if (b == 0xE2) {
            // LINE SEPARATOR and PARAGRAPH SEPARATOR are the bytes E2 80 A8 and E2 80 A9. Other
            // characters that start with E2 fall through, and their later bytes match no branch.
            if (i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
                const auto c = static_cast<unsigned char>(text[i + 2]);
                if (c == 0xA8 || c == 0xA9) breaks += 1, i += 2;
            }
        }
    }
    return breaks;
}

// The pretty form of a text that is a JSON object or array, or nothing.
std::optional<std::string> prettyJSON(std::string_view text) {
    const std::string_view rest = Unicode::trimmedStart(text);
    // Bare scalars are valid JSON too. Without this test, decoded text such as 42 would get a JSON
    // card instead of a text card.
    if (rest.empty() || (rest.front() != '{' && rest.front() != '[')) return std::nullopt;
    auto parsed = JSONTool::parse(text);
    if (!parsed) return std::nullopt;
    return JSONTool::serialize(*parsed, true, JSONIndent::twoSpaces, false);
}

// Copies toolInput into the card, so the card does not depend on the view a builder was given.
// Builders pass the text they received, not their decoded result, except coreData, which passes
// Unix seconds.
ValuePreview made(std::string title, ValuePreview::Body body, std::vector<QuickDetail> details, Tool tool,
                  std::string_view toolInput) {
    return ValuePreview{std::move(title), std::move(body), std::move(details), tool, std::string(toolInput)};
}

// Zero takes the plural: 0 gives "0 items", 1 gives "1 item". The noun must form its plural with a
// plain s.
std::string plural(std::size_t count, std::string_view noun) {
    std::string text = std::to_string(count);
    text += ' ';
    text += noun;
    if (count != 1) text += 's';
    return text;
}

// ---------------------------------------------------------------------------
// One builder per detection kind

Built token(std::string_view text, const Context& c) {
    auto decoded = JWTTool::decode(text);
    if (!decoded) return std::nullopt;
    std::vector<QuickDetail> rows;
    if (decoded->algorithm) rows.push_back({"Algorithm", *decoded->algorithm});
    for (const JWTClaimDate& claim : decoded->dates) {
        // The unit is fixed to seconds, the unit of JWT date claims, so no guess is made from the
        // size of the number.
        const TimestampResult r = TimestampTool::result(claim.date, TimestampUnit::seconds, c.now, c.timeZone);
        rows.push_back({claim.label, r.utc + " (" + r.relative + ")"});
    }
    // The first match wins, so the order matters. A token both past its expiry and before its
    // start reads "Expired", and one with no expiry whose start lies ahead reads "Not yet valid".
    std::string status = decoded->isExpired(c.now)        ? "Expired"
                         : decoded->isNotYetValid(c.now)  ? "Not yet valid"
                         : !decoded->expiresAt            ? "No expiry"
                                                          : "Valid";
    rows.push_back({"Status", std::move(status)});
    return made("JSON Web Token", ValuePreview::JWT{decoded->headerJSON, decoded->payloadJSON}, std::move(rows),
                Tool::jwt, text);
}

Built image(std::string_view text) {
    auto decoded = Base64ImageTool::decode(text);
    if (!decoded) return std::nullopt;
    std::vector<QuickDetail> rows{{"Format", decoded->info.formatName()}};
    // Needs both dimensions; an image with just one known gets no Pixels row.
    if (decoded->info.width && decoded->info.height)
        rows.push_back({"Pixels", std::to_string(*decoded->info.width) + " × " + std::to_string(*decoded->info.height)});
    // Counts the decoded bytes, not the Base64 characters. It must be read before the data is
    // moved into the card below.
    rows.push_back({"Size", std::to_string(decoded->data.size()) + " bytes"});
    return made("Base64 image", ValuePreview::Image{std::move(decoded->data), std::move(decoded->info)},
                std::move(rows), Tool::base64Image, text);
}

Built compressed(std::string_view text) {
    auto decoded = GzipTool::decode(text);
    if (!decoded) return std::nullopt;
    // JSON is tried first; decoded text that is not an object or array goes on to the text card.
    if (auto pretty = prettyJSON(decoded->text))
        return made("Compressed JSON", ValuePreview::JSON{std::move(*pretty)}, {}, Tool::gzip, text);
    // The rows are counted before the text is moved into the body. Doing it inside the call to
    // made could measure an emptied string, as the order in which arguments are evaluated is not
    // fixed.
    std::vector<QuickDetail> rows = textRows(decoded->text);
    return made("Compressed text", ValuePreview::Text{std::move(decoded->text)}, std::move(rows), Tool::gzip, text);
}

Built json(std::string_view text) {
    auto parsed = JSONTool::parse(text);
    if (!parsed) return std::nullopt;
    const std::size_t n = parsed->childCount();
    // The count is used just for containers: an array of three reads "Array · 3 items", while a
    // top-level scalar reads "JSON".
    const std::string shape = parsed->isArray()    ? "Array · " + plural(n, "item")
                              : parsed->isObject() ? "Object · " + plural(n, "key")
                                                   : std::string("JSON");
    return made("JSON", ValuePreview::JSON{JSONTool::serialize(*parsed, true, JSONIndent::twoSpaces, false)},
                {{"Shape", shape}}, Tool::json, text);
}

Built colour(std::string_view text) {
    auto parsed = ColorTool::parse(text);
    if (!parsed) return std::nullopt;
    std::vector<QuickDetail> rows{{"RGB", ColorTool::format(*parsed, ColorFormat::rgb, true)},
                                  {"HSL", ColorTool::format(*parsed, ColorFormat::hsl, true)}};
    if (auto name = ColorTool::cssName(*parsed)) rows.push_back({"CSS name", std::string(*name)});
    return made("Colour", ValuePreview::Color{*parsed, ColorTool::format(*parsed, ColorFormat::hex, true)},
                std::move(rows), Tool::color, text);
}

Built cron(std::string_view text) {
    auto parsed = CronTool::parse(text);
    if (!parsed) return std::nullopt;
    return made("Cron schedule", ValuePreview::Text{CronTool::describe(*parsed)}, {}, Tool::cron, text);
}

std::string_view unitName(TimestampUnit unit) noexcept {
    switch (unit) {
    case TimestampUnit::seconds: return "seconds";
    case TimestampUnit::milliseconds: return "milliseconds";
    case TimestampUnit::microseconds: return "microseconds";
    case TimestampUnit::nanoseconds: return "nanoseconds";
    }
    // Catches a value that no case names; without it the function could run off its end, which is
    // undefined behaviour.
    return "seconds";
}

Built instant(std::string_view text, std::string title, const Context& c) {
    auto evaluation = TimestampTool::evaluate(text, EpochInterpretation::autoUnix, c.now, c.timeZone);
    if (!evaluation) return std::nullopt;
    // A reference into evaluation, so the rows below must copy their strings before the result is
    // moved into the body.
    TimestampResult& r = evaluation->result;
    std::vector<QuickDetail> rows;
    if (r.detectedUnit) rows.push_back({"Read as", std::string(unitName(*r.detectedUnit))});
    rows.push_back({"UTC", r.utc});
    rows.push_back({"Relative", r.relative});
    rows.push_back({"ISO 8601", r.iso8601UTC});
    // Takes the place of the "Read as" row: a card shows either the unit that was detected or the
    // Unix seconds, not both.
    if (!r.detectedUnit) rows.push_back({"Unix seconds", r.unixSeconds});
    return made(std::move(title), ValuePreview::Date{std::move(r)}, std::move(rows), Tool::timestamp, text);
}

Built number(std::string_view text, DetectionKind kind) {
    // Every kind except hexNumber is read as binary, so the dispatcher must send just the two
    // number kinds here.
    const NumberBase base = kind == DetectionKind::hexNumber ? NumberBase::hexadecimal : NumberBase::binary;
    auto decimal = NumberBaseTool::string(text, base, 10, true);
    auto hex = NumberBaseTool::string(text, base, 16, true);
    auto binary = NumberBaseTool::string(text, base, 2, true);
    // All three renderings must succeed; one failure gives up the whole card and lets the next
    // detection try. For the value 255, decimal is the body and the other two become rows with
    // their prefixes added here.
    if (!decimal || !hex || !binary) return std::nullopt;
    return made(std::string(label(kind)), ValuePreview::Text{std::move(*decimal)},
                {{"Hex", "0x" + *hex}, {"Binary", "0b" + *binary}}, Tool::numberBase, text);
}

Built address(std::string_view text, DetectionKind kind) {
    const bool isURL = kind == DetectionKind::url;
    auto decoded = URLTool::decode(text, isURL);
    // A text that cannot be decoded is shown as it stands, so this builder returns a card for any
    // input and ends the search.
    std::string body = decoded ? std::move(*decoded) : std::string(text);
    std::vector<QuickDetail> rows;
    constexpr std::size_t maxItems = 12;
    // Splits the text as received, not the decoded body, where an encoded & inside a value could
    // already look like a separator.
    for (QueryItem& item : URLTool::parseQuery(text)) {
        // A query of 20 items shows its first 12 and drops the rest without a mark.
        if (rows.size() == maxItems) break;
        rows.push_back({std::move(item.name), item.value ? std::move(*item.value) : std::string()});
    }
    return made(isURL ? "URL" : "URL-encoded text", ValuePreview::Text{std::move(body)}, std::move(rows), Tool::url,
                text);
}

Built base64(std::string_view text) {
    auto decoded = Base64Tool::decode(text);
    if (!decoded) return std::nullopt;
    if (auto pretty = prettyJSON(*decoded))
        return made("Base64 → JSON", ValuePreview::JSON{std::move(*pretty)}, {}, Tool::base64, text);
    // Counted before the decoded text is moved into the body.
    std::vector<QuickDetail> rows = textRows(*decoded);
    return made("Base64 text", ValuePreview::Text{std::move(*decoded)}, std::move(rows), Tool::base64, text);
}

Built entities(std::string_view text) {
    // There is no refusal path here, so once this kind is reached no lower-ranked detection is
    // tried.
    return made("HTML entities", ValuePreview::Text{HTMLEntityTool::decode(text)}, {}, Tool::html, text);
}

Built escaped(std::string_view text) {
    auto unescaped = EscapeTool::unescape(text, EscapeStyle::backslash);
    if (!unescaped) return std::nullopt;
    std::vector<QuickDetail> rows = textRows(*unescaped);
    return made("Escaped text", ValuePreview::Text{std::move(*unescaped)}, std::move(rows), Tool::escape, text);
}

Built detectionPreview(const Detection& detection, const Context& c) {
    const std::string_view text = detection.text;
    switch (detection.kind) {
    case DetectionKind::jwt: return token(text, c);
    case DetectionKind::base64Image: return image(text);
    case DetectionKind::gzip: return compressed(text);
    case DetectionKind::json:
    case DetectionKind::jsonTable: return json(text);
    case DetectionKind::color: return colour(text);
    case DetectionKind::cron: return cron(text);
    case DetectionKind::unixTimestamp: return instant(text, "Unix timestamp", c);
    case DetectionKind::dateString: return instant(text, "Date", c);
    case DetectionKind::hexNumber:
    case DetectionKind::binaryNumber: return number(text, detection.kind);
    case DetectionKind::url:
    case DetectionKind::percentEncoded: return address(text, detection.kind);
    case DetectionKind::base64: return base64(text);
    case DetectionKind::htmlEntities: return entities(text);
    case DetectionKind::escaped: return escaped(text);
    // Kinds without a builder count as a refusal, and the caller goes on to the next detection.
    default: return std::nullopt;
    }
}

Built coreData(std::string_view trimmed, const Context& c) {
    // Ten digits at most keep v below 10,000,000,000, which a double holds exactly. A sign, a
    // point or an inner space is refused in the loop.
    if (trimmed.size() < 8 || trimmed.size() > 10) return std::nullopt;
    double v = 0;
    for (char ch : trimmed) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    if (!(v < coreDataSpan)) return std::nullopt;
    // 700000000 becomes 978307200 + 700000000 = 1678307200, which is 2023-03-08T20:26:40Z.
    TimestampResult r = TimestampTool::result(timestampInstant(coreDataEpoch + v), std::nullopt, c.now, c.timeZone);
    std::vector<QuickDetail> rows{{"Read as", "seconds since 2001"}, {"UTC", r.utc}, {"Relative", r.relative}};
    // The tool gets the converted Unix seconds, since the original digits count from another
    // epoch. They are copied here because r is moved in the next statement.
    std::string input = r.unixSeconds;
    return made("Core Data timestamp", ValuePreview::Date{std::move(r)}, std::move(rows), Tool::timestamp, input);
}

ValuePreview plainPreview(std::string_view value, std::string title, std::optional<Tool> tool) {
    return ValuePreview{std::move(title), ValuePreview::Plain{std::string(value)}, textRows(value), tool,
                        std::string(value)};
}

ValuePreview examined(std::string_view value, Instant now, const TimeZone& timeZone) {
    const std::string_view trimmed = Unicode::trimmed(value);
    if (trimmed.empty()) return plainPreview(value, value.empty() ? "Empty string" : "Whitespace", std::nullopt);
    // Measures the untrimmed value, and comes before ranking so that a huge text is not run
    // through the detectors.
    if (value.size() > maxBytes) return plainPreview(value, "Text", Tool::stringInspector);

    const Context c{timestampNow(now), timeZone};
    for (const Detection& detection : ToolDetector::rank(trimmed, now, 5)) {
        try {
            if (Built built = detectionPreview(detection, c)) return std::move(*built);
        } catch (...) {
            // An engine that fails in an unforeseen way only gives up its own
            // detection; the next one is tried.
        }
    }
    // Comes after the detections, so digits that also pass as a Unix timestamp are shown as one
    // when that card can be built.
    if (Built built = coreData(trimmed, c)) return std::move(*built);
    // Looks for LF inside the trimmed text, so a trailing line break does not change the title:
    // "abc\n" is titled "Text", though its rows, counted on the full value, say 2 lines.
    if (trimmed.find('\n') != std::string_view::npos) return plainPreview(value, "Multi-line text", Tool::lines);
    return plainPreview(value, "Text", Tool::stringInspector);
}

}  // namespace

std::vector<QuickDetail> textRows(std::string_view text) {
    std::vector<QuickDetail> rows{{"Characters", std::to_string(Unicode::characterCount(text))},
                                  {"Bytes", std::to_string(text.size())}};
    if (!text.empty()) {
        // Lines are breaks plus one, so a text ending in a break counts the empty line after it. A
        // single line gets no row.
        const std::size_t lines = lineBreakCount(text) + 1;
        if (lines > 1) rows.push_back({"Lines", std::to_string(lines)});
    }
    return rows;
}

ValuePreview preview(std::string_view value, Instant now, const TimeZone& timeZone) {
    try {
        return examined(value, now, timeZone);
    } catch (...) {
        // Only memory exhaustion gets here: the value as it is, without counts.
        try {
            // Copies the value twice, for the body and for the tool, and either copy may run out
            // of memory again; hence the inner try.
            return ValuePreview{"Text", ValuePreview::Plain{std::string(value)}, {}, Tool::stringInspector,
                                std::string(value)};
        } catch (...) {
            // The last resort drops the value, so nothing built here grows with its size.
            return ValuePreview{"Text", ValuePreview::Plain{}, {}, Tool::stringInspector, {}};
        }
    }
}

std::string text(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::string: return std::string(value.stringValue().value_or(std::string_view{}));
    case JSONValueKind::number: return std::string(value.numberText().value_or(std::string_view{}));
    case JSONValueKind::boolean: return value.boolValue().value_or(false) ? "true" : "false";
    case JSONValueKind::null: return "null";
    case JSONValueKind::object:
    // Uses the same serializer settings as the JSON cards, so a container reads alike in both
    // places.
    case JSONValueKind::array: return JSONTool::serialize(value, true, JSONIndent::twoSpaces, false);
    }
    return {};
}

}  // namespace tinkerdesk::ValuePreviewer
