/*
 * Runs numbered recognition rules over one examined text and appends a detection for each format
 * that fits. packRules gathers the shared facts into one PackText and hands it to the seven pack
 * functions in turn. Rules tend to go from byte tests through patterns to trial conversions, so a
 * text that does not fit drops out before the costly work. Several rules may fire on the same
 * text; choosing among them is left to rank, which sorts by the confidences given here.
 */
#include "TinkerdeskKit/Detection/PackRanking.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/DataPack/DataPackConverter.h"
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"
#include "TinkerdeskKit/Detection/DetectorHeuristics.h"
#include "TinkerdeskKit/Detection/DetectorPatterns.h"
#include "TinkerdeskKit/Detection/DetectorScan.h"
#include "TinkerdeskKit/Detection/MiscDetection.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Security/TOTP.h"
#include "TinkerdeskKit/TextPack/Morse.h"
#include "TinkerdeskKit/TextPack/TextBinary.h"

namespace tinkerdesk::ToolDetector {

namespace {

// The examined text as the pack rules read it.
struct PackText {
    // The caller's list, which the rules append to. The views below point into the Examined record
    // and its text, so a PackText must not outlive the packRules call.
    std::vector<Detection>& out;
    std::string_view text;
    std::string_view lower;
    std::string_view first;
    std::string_view last;  // the last scalar
    std::size_t bytes = 0;
    // True when the text holds no LF. A lone CR or U+2028 leaves this true and still sets
    // lineBreak, so the two are not opposites.
    bool singleLine = true;
    bool noWhitespace = true;
    bool lineBreak = false;
    const CharacterCount& characters;

    // Const, yet it appends: out is a reference, and the constness of the struct does not reach
    // the list behind it. The detection gets its own copy of the text.
    void push(DetectionKind kind, Tool tool, double confidence, std::string reason) const {
        out.emplace_back(kind, tool, confidence, std::move(reason), std::string(text));
    }
};

bool trialConversion(Tool tool, std::string_view text) {
    // Runs the whole conversion and keeps only whether it reported an error, so it costs as much
    // as a real one. The rules therefore ask for it only on texts of up to 256,000 bytes.
    auto conversion = DataPackConverter::convert(tool, DataDirection::forward, text, DataPackSettings{});
    return !conversion.error.has_value();
}

// Letters, digits, "+", "/", "=", LF and CR, each a character of its own (a
// CR LF pair is one character, outside the set).
bool inBase64Set(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                  c == '=' || c == '\n' || c == '\r';
        if (!ok) return false;
        // Base64 wrapped with LF passes, while the same text wrapped with CR LF is refused.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return false;
    }
    return true;
}

std::size_t countPieces(std::string_view text, std::string_view separators) {
    std::size_t count = 0;
    std::size_t start = 0;
    // Empty pieces are not counted: "a=1&&b=2" split at "&" gives 2. After the last piece start
    // becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) ++count;
        start = end + 1;
    }
    return count;
}

// Groups between the separators; newline characters always separate.
std::size_t countGroups(std::string_view text, const std::function<bool(char32_t)>& separates) {
    std::size_t groups = 0;
    bool inGroup = false;
    // Counts each step from a separator to something else, so a run of separators counts once:
    // "... / ---" split at spaces and slashes gives 2 groups.
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (separates(c) || Unicode::isNewline(c)) {
            inGroup = false;
        } else if (!inGroup) {
            inGroup = true;
            ++groups;
        }
    });
    return groups;
}

bool stringifiedJSON(std::string_view text) {
    // The outer text must be a single JSON string. Its content is copied to inner, which has to
    // stay alive because rest is a view into it, and is then parsed as JSON in its own right.
    auto parsed = JSONParser(text, JSONParseOptions::strict, 100).parseDocument();
    if (!parsed || parsed->kind() != JSONValueKind::string) return false;
    std::string inner(parsed->stringValue().value_or(""));
    std::string_view rest = Unicode::trimmedStart(inner);
    // Turns away ordinary strings such as "hello" before the second parse.
    if (rest.empty() || (rest.front() != '{' && rest.front() != '[')) return false;
    auto value = JSONParser::parse(rest);
    return value && value->isContainer();
}

void iniTomlRule(const PackText& in) {
    if (!matches(PatternID::sectionHeader, in.text) || !matches(PatternID::keyValue, in.text)) return;
    // TOML is tried first and needs a value that the typedValue pattern recognises. A text that
    // fails the pattern or the conversion may still be INI; one that passes both is reported as
    // TOML alone.
    if (matches(PatternID::typedValue, in.text) && trialConversion(Tool::tomlJson, in.text)) {
        in.push(DetectionKind::toml, Tool::tomlJson, 0.8, "[table] headers with key = value lines — TOML");
        return;
    }
    if (trialConversion(Tool::iniJson, in.text))
        in.push(DetectionKind::ini, Tool::iniJson, 0.74, "[section] headers with key = value lines — INI");
}

// The security pack: bcrypt hashes, otpauth:// links, OpenSSL ciphertext, CIDR blocks,
// Punycode domains and User-Agent strings.
void securityPack(const PackText& in) {
    // A return inside a rule leaves only that rule's lambda, so the next rule still runs.
    guarded([&] {  // 1
        // The pattern is anchored at the start on "$2": other texts are not
        // copied for the pattern engine at all.
        if (!in.singleLine || !in.noWhitespace || !in.text.starts_with("$2") || !matches(PatternID::bcrypt, in.text))
            return;
        // Finds the second non-empty piece between dollar signs. "$2b$12$..." starts with an empty
        // piece that is not counted, then "2b" is piece 1 and "12" is piece 2, the cost.
        std::size_t pieceIndex = 0;
        std::string cost = "?";
        std::size_t start = 0;
        while (start <= in.text.size()) {
            std::size_t end = in.text.find('$', start);
            if (end == std::string_view::npos) end = in.text.size();
            if (end > start && ++pieceIndex == 2) {
                cost = std::string(in.text.substr(start, end - start));
                break;
            }
            start = end + 1;
        }
        in.push(DetectionKind::bcrypt, Tool::bcrypt, 0.97, "bcrypt hash (cost " + cost + ") — verify a password");
    });
    guarded([&] {  // 2
        // The scheme is matched in any case, but the parser below gets the text with its own case
        // kept.
        if (!in.singleLine || !in.noWhitespace || !in.lower.starts_with("otpauth://")) return;
        auto config = TOTP::parseURI(in.text);
        // A link the parser rejects is still reported, at 0.8 instead of 0.97.
        if (!config) {
            in.push(DetectionKind::otpauth, Tool::totp, 0.8, "otpauth:// link — one-time password setup");
            return;
        }
        in.push(DetectionKind::otpauth, Tool::totp, 0.97,
                std::string("otpauth:// link for ") + (config->kind == TOTPConfig::Kind::hotp ? "HOTP" : "TOTP") +
                    " codes");
    });
    guarded([&] {  // 3
        // The prefix is compared with the original text, not the lower-cased one, because case
        // carries meaning in Base64.
        if (in.text.starts_with("U2FsdGVkX1") && in.bytes >= 32 && inBase64Set(in.text))
            in.push(DetectionKind::opensslEncrypted, Tool::aes, 0.93,
                    "Base64 starting “Salted__” — OpenSSL enc ciphertext");
    });
    guarded([&] {  // 4
        if (auto reason = cidrReason(in.text, in.characters))
            in.push(DetectionKind::cidr, Tool::cidr, in.singleLine ? 0.88 : 0.8, *reason);
    });
    guarded([&] {  // 5
        if (!in.singleLine || !in.noWhitespace || !contains(in.lower, "xn--") || !Unicode::isASCII(in.text)) return;
        if (in.text.size() > 2'048) return;  // ASCII: bytes are characters
        // The marker must open a host label: at the start of the text, or after a dot, an @ or a
        // slash. "a.xn--b" fits, "my-xn--b" does not.
        if (!(in.lower.starts_with("xn--") || contains(in.lower, ".xn--") || contains(in.lower, "@xn--") ||
              contains(in.lower, "/xn--")))
            return;
        in.push(DetectionKind::punycode, Tool::punycode, contains(in.lower, "://") ? 0.8 : 0.88,
                "Punycode (xn--) domain — decode to Unicode");
    });
    guarded([&] {  // 6
        if (!in.text.starts_with("Mozilla/5.0 (") || !in.characters.atMost(100'000)) return;
        std::size_t n = 0;
        bool allAgents = true;
        // The visitor returns allAgents, so reading stops at the first line that is not an agent.
        // Whitespace-only lines are passed over, and later lines need only "Mozilla/", not the
        // longer opening tested above.
        forEachLine(in.text, [&](std::string_view line) {
            if (!hasNonWhitespace(line)) return true;
            ++n;
            if (!line.starts_with("Mozilla/")) allAgents = false;
            return allAgents;
        });
        if (!allAgents || n == 0) return;
        in.push(DetectionKind::userAgent, Tool::userAgent, 0.92,
                n == 1 ? std::string("Browser User-Agent string") : std::to_string(n) + " User-Agent strings");
    });
}

// The data pack: property lists, PHP data, .env, INI and TOML files, TOON and query strings.
void dataPack(const PackText& in) {
    // Set by rule 7 and read by rule 8, so it lives outside both lambdas.
    bool plistBase64 = false;

    guarded([&] {  // 7
        if (!in.text.starts_with("YnBsaXN0MD") || !inBase64Set(in.text)) return;
        plistBase64 = true;
        in.push(DetectionKind::plist, Tool::plistJson, 0.93, "Base64 of a binary property list (bplist00)");
    });
    guarded([&] {  // 8
        if (plistBase64 || in.first != "<") return;
        if (!(in.text.starts_with("<?xml") || in.text.starts_with("<!DOCTYPE plist") || in.text.starts_with("<plist")))
            return;
        // This decides for texts that open with the XML declaration, which any XML document may
        // have. The other two openings meet it already.
        if (!(contains(in.text, "<!DOCTYPE plist") || contains(in.text, "<plist"))) return;
        in.push(DetectionKind::plist, Tool::plistJson, 0.93, "XML property list — convert to JSON");
    });
    guarded([&] {  // 9
        // At least four characters are needed, as in "i:5;".
        if (in.characters.atMost(3) || !PHPSerializeConverter::looksSerialized(in.text)) return;
        if (!(in.last == ";" || in.last == "}")) return;
        // A text over 256,000 bytes skips the trial and, like one that fails it, keeps the lower
        // confidence instead of being dropped.
        bool converts = in.bytes <= 256'000 && trialConversion(Tool::phpSerialize, in.text);
        in.push(DetectionKind::phpSerialized, Tool::phpSerialize, converts ? 0.92 : 0.6,
                "PHP serialize() data — unserialize to JSON");
    });
    guarded([&] {  // 10
        // The arrow is required because the openings below also fit other texts: a JSON array
        // starts with "[" too.
        if (!contains(in.text, "=>")) return;
        if (!(in.lower.starts_with("[") || in.lower.starts_with("array(") || in.lower.starts_with("array (") ||
              in.lower.starts_with("<?php") || in.lower.starts_with("return")))
            return;
        bool converts = in.bytes <= 256'000 && trialConversion(Tool::phpJson, in.text);
        in.push(DetectionKind::phpArray, Tool::phpJson, converts ? 0.86 : 0.55,
                "PHP array literal — convert to JSON");
    });
    guarded([&] {  // 11
        // This rule and the INI branch of rule 12 both name iniJson, and rank keeps one detection
        // per tool. When both fire, the .env reason wins with 0.84 against 0.74.
        if (in.singleLine) return;
        if (auto reason = dotenvReason(in.text, in.characters))
            in.push(DetectionKind::dotenv, Tool::iniJson, 0.84, *reason);
    });
    guarded([&] {  // 12
        if (!in.singleLine && in.bytes <= 256'000 && in.first != "{") iniTomlRule(in);
    });
    guarded([&] {  // 13
        // Without a break the whole text is the first line. Otherwise the visitor answers false at
        // once, so reading ends at the first non-empty line. Testing lineBreak rather than
        // singleLine makes a lone CR count as a break too.
        std::string_view firstLine = in.text;
        if (in.lineBreak)
            forEachLine(in.text, [&](std::string_view line) {
                firstLine = line;
                return false;
            });
        if (!firstLine.empty() && contains(firstLine, "[") && matches(PatternID::toon, firstLine))
            in.push(DetectionKind::toon, Tool::jsonToon, 0.85,
                    "TOON header (name[count]{fields}:) — convert to JSON");
    });
    guarded([&] {  // 14
        // A "://" marks a full URL, which this rule leaves alone.
        if (!in.singleLine || !in.noWhitespace || contains(in.lower, "://") || !in.characters.atMost(8'192)) return;
        if (!matches(PatternID::query, in.text)) return;
        in.push(DetectionKind::queryString, Tool::jsonQuery, 0.82,
                "Query string with " + std::to_string(countPieces(in.text, "&")) + " parameters — convert to JSON");
    });
}

// The JSON pack: JSON Lines and stringified JSON.
void jsonPack(const PackText& in) {
    guarded([&] {  // 15
        if (in.singleLine || (in.first != "{" && in.first != "[") || in.bytes > 256'000) return;
        if (auto n = jsonLinesCount(in.text))
            in.push(DetectionKind::ndjson, Tool::jsonLines, 0.88,
                    "JSON Lines — " + std::to_string(*n) + " JSON values, one per line");
    });
    guarded([&] {  // 16
        // Four characters is the least a wrapped container can take: an empty {} and its two
        // quotes.
        if (in.first != "\"" || in.last != "\"" || in.characters.atMost(3) || in.bytes > 256'000) return;
        if (stringifiedJSON(in.text))
            in.push(DetectionKind::jsonString, Tool::jsonStringify, 0.88,
                    "JSON wrapped in a string literal — parse it");
    });
}

// The web pack: CSS gradients, timing functions and shadows, and JSON-LD.
void webPack(const PackText& in) {
    guarded([&] {  // 17
        if (!in.singleLine || !in.characters.atMost(4'000)) return;
        // The three tests are independent, so one text may add more than one detection. They read
        // the lower-cased text and so ignore case.
        if (matches(PatternID::gradient, in.lower))
            in.push(DetectionKind::cssGradient, Tool::cssGradient, 0.9, "CSS gradient — edit visually");
        if (matches(PatternID::timingFunction, in.lower))
            in.push(DetectionKind::cubicBezier, Tool::cubicBezier, 0.9,
                    "cubic-bezier() timing function — edit the curve");
        if (matches(PatternID::boxShadow, in.lower))
            in.push(DetectionKind::boxShadow, Tool::boxShadow, 0.85, "box-shadow declaration — edit the layers");
    });
    guarded([&] {  // 18
        // The first character tells markup from JSON. In JSON the @context key is not enough by
        // itself: schema.org must appear as well.
        if (in.first == "<" && contains(in.lower, "application/ld+json"))
            in.push(DetectionKind::jsonLD, Tool::jsonLD, 0.92, "JSON-LD <script> block — structured data");
        else if (in.first == "{" && containsFrom(in.lower, "\"@context\"", 1) && contains(in.lower, "schema.org"))
            in.push(DetectionKind::jsonLD, Tool::jsonLD, 0.9, "schema.org JSON-LD");
    });
}

// The image pack: SVG markup.
void imagePack(const PackText& in) {
    guarded([&] {  // 19
        if (in.first != "<" || !containsFrom(in.lower, "<svg", 1)) return;
        // The markup must be finished, by a closing svg tag or a self-closing end.
        if (!(contains(in.lower, "</svg>") || in.lower.ends_with("/>"))) return;
        // Only an svg element, an XML declaration, a comment or an SVG doctype may come first, so
        // an HTML page that merely contains a drawing is refused.
        if (!(in.lower.starts_with("<svg") || in.lower.starts_with("<?xml") || in.lower.starts_with("<!--") ||
              in.lower.starts_with("<!doctype svg")))
            return;
        in.push(DetectionKind::svg, Tool::svgRaster, 0.8, "SVG markup — render to PNG");
    });
}

// The text pack: Morse code and groups of bits.
void textPack(const PackText& in) {
    guarded([&] {  // 20
        if (!in.characters.atMost(200'000) || !Morse::looksLikeMorse(in.text)) return;
        std::size_t g = countGroups(in.text, [](char32_t c) { return c == U' ' || c == U'/' || c == U'|'; });
        if (g <= 2) return;
        // With exactly three groups a dot is required: "- - -" is refused, while "... --- ..."
        // goes on.
        if (g == 3 && !(contains(in.text, ".") || contains(in.text, "·") || contains(in.text, "•"))) return;
        in.push(DetectionKind::morse, Tool::morse, 0.8, std::to_string(g) + " Morse groups — decode to text");
    });
    guarded([&] {  // 21
        if (!in.characters.atMost(200'000) || TextBinary::detect(in.text) != TextBinaryFormat::binary) return;
        std::size_t g = countGroups(in.text, [](char32_t c) { return Unicode::isWhitespace(c); });
        std::size_t count = in.characters.get();
        // Two or more groups pass, as in "01001000 01101001". A single run needs at least 16
        // characters and a multiple of 8, so 16 digits pass while 8 or 20 do not.
        if (!(g > 1 || (count > 15 && count % 8 == 0))) return;
        in.push(DetectionKind::binaryText, Tool::textBinary, 0.8, "Groups of 8 bits — decode to text");
    });
}

// The misc pack: ISO 8601 durations, semantic versions, Roman numerals and data sizes.
void miscPack(const PackText& in) {
    guarded([&] {  // 22
        if (!in.singleLine) return;
        if (auto reason = MiscDetection::isoDurationReason(in.text))
            in.push(DetectionKind::isoDuration, Tool::duration, 0.86, *reason);
    });
    guarded([&] {  // 23
        if (!in.characters.atMost(200'000)) return;
        // Unlike the other rules of this pack, this one takes several lines. A list of versions
        // gets 0.78, a single version 0.6.
        if (auto reason = MiscDetection::semverReason(in.text))
            in.push(DetectionKind::semver, Tool::semver, in.singleLine ? 0.6 : 0.78, *reason);
    });
    guarded([&] {  // 24
        // Ordinary capitals can be numerals too, as "MIX" is 1009, so this confidence is among the
        // lowest here.
        if (!in.singleLine) return;
        if (auto reason = MiscDetection::romanReason(in.text))
            in.push(DetectionKind::romanNumeral, Tool::romanNumerals, 0.55, *reason);
    });
    guarded([&] {  // 25
        if (!in.singleLine) return;
        if (auto reason = MiscDetection::dataSizeReason(in.text))
            in.push(DetectionKind::dataSize, Tool::dataSize, 0.7, *reason);
    });
}
}  // namespace

void packRules(std::vector<Detection>& out, const Examined& e) {
    const std::string_view text = e.text;
    // The values follow the field order of PackText, so the two must change together. The fifth
    // value is the last scalar, taken as at least one byte. The text must not be empty, or the
    // subtraction would wrap and substr would throw; rank returns before that. It also sets
    // e.characters, which is dereferenced here.
    const PackText in{
        out,
        text,
        e.lower,
        e.first,
        text.substr(text.size() - std::max<std::size_t>(Unicode::decodeScalarBefore(text, text.size()).length, 1)),
        text.size(),
        e.singleLine,
        !e.hasWhitespace,
        e.lineBreak,
        *e.characters,
    };
    securityPack(in);
    dataPack(in);
    jsonPack(in);
    webPack(in);
    imagePack(in);
    textPack(in);
    miscPack(in);
}

}  // namespace tinkerdesk::ToolDetector
