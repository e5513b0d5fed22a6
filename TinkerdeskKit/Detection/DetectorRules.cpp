/*
 * Runs the general recognisers over one examined text and appends a detection for each shape that
 * fits, so a single text can collect several. Each numbered step of baseRules runs inside guarded,
 * so an exception ends that step alone, and what the step had already added stays. The steps share
 * the output vector, the facts in Examined and one flag, yamlRefused. Step 6 sets that flag from
 * its JSON parse and step 23 reads it, so their order matters beyond ranking.
 */
#include "TinkerdeskKit/Detection/DetectorRules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "TinkerdeskKit/Certificates/CertificateInput.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Data/JSONTableTool.h"
#include "TinkerdeskKit/Detection/ClipboardDetector.h"
#include "TinkerdeskKit/Detection/DetectorHeuristics.h"
#include "TinkerdeskKit/Detection/DetectorPatterns.h"
#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/Encoding/IDDecoder.h"
#include "TinkerdeskKit/Encoding/IDGenerator.h"
#include "TinkerdeskKit/JSON/JSONFormatter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/DateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Text/CronTool.h"
#include "TinkerdeskKit/Text/PermissionsTool.h"
#include "TinkerdeskKit/Text/StringInspector.h"
#include "TinkerdeskKit/Web/CurlTool.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"
#include "TinkerdeskKit/Web/URL.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"
#include "TinkerdeskKit/XML/XMLTool.h"

namespace tinkerdesk::ToolDetector {

namespace {

// The identifier decoder's dates in the system's time zone.
class SystemIDTimeZone final : public IDTimeZone {
public:
    // The time point is turned into seconds as a double, so a fraction of a second reaches the
    // formatter.
    std::string format(IDTimePoint date, std::string_view pattern) const override {
        return DateFormat(pattern, TimeZone::current())
            .format(std::chrono::duration<double>(date.time_since_epoch()).count());
    }
};

// Names the host for the middle of the curl reason. When the command, its URL or the host cannot
// be read, the fallback still completes the sentence: "curl command for a URL — convert to code".
std::string hostReason(std::string_view text) {
    auto request = CurlTool::parse(text);
    if (request) {
        auto url = URL::parse(request->url);
        if (url && url->host() && !url->host()->empty()) return *url->host();
    }
    return "a URL";
}

// Finds the first "<" that opens neither a "<?" nor a "<!" construct and reads the name after it.
// For <?xml version="1.0"?><note id="1"> the first pass jumps past the first ">", and the second
// reads "note" up to the space.
std::optional<std::string> rootElementName(std::string_view text) {
    std::size_t position = 0;
    while (true) {
        std::size_t open = text.find('<', position);
        if (open == std::string_view::npos) return std::nullopt;
        std::string_view rest = text.substr(open + 1);
        if (!rest.empty() && (rest.front() == '?' || rest.front() == '!')) {
            std::size_t close = text.find('>', open + 1);
            if (close == std::string_view::npos) return std::nullopt;
            position = close + 1;
            continue;
        }
        std::size_t end = 0;
        while (end < rest.size()) {
            auto d = Unicode::decodeScalar(rest, end);
            if (d.scalar == U'>' || d.scalar == U'/' || Unicode::isWhitespace(d.scalar)) break;
            // A step of at least one byte keeps the loop moving even if the decoder reports a
            // length of zero.
            end += std::max<std::size_t>(d.length, 1);
        }
        // No name follows the "<", as in "</a>" or "< a", so there is no root to report.
        if (end == 0) return std::nullopt;
        return std::string(rest.substr(0, end));
    }
}

// Tries the text as a UUID first and then as a 26-character ULID, and returns the confidence with
// the reason. A text of UUID shape whose bytes cannot be read falls through to the second test,
// where its length normally rules it out.
std::optional<std::pair<double, std::string>> identifierTest(std::string_view text, std::string_view lower,
                                                             Instant now, const CharacterCount& count) {
    // 45 is the length of the longest accepted form: 9 characters of "urn:uuid:" and 36 of the
    // UUID. Longer text leaves before any decoding.
    if (!count.atMost(45)) return std::nullopt;
    std::size_t characters = count.get();
    SystemIDTimeZone zone;
    // 36 is the plain hyphenated form, and 38 is the same with a brace at each end.
    if (characters == 36 || (characters == 38 && text.starts_with("{")) || lower.starts_with("urn:uuid:")) {
        auto bytes = IDDecoder::uuidBytes(Unicode::trimmed(text));
        if (bytes && bytes->size() == 16) {
            // The version is the high half of byte 6 and the variant the top two bits of byte 8.
            // With 0x7C and 0x9A, 0x7C >> 4 is 7 and 0x9A & 0xC0 is 0x80, so this is version 7 of
            // the standard variant.
            int version = (*bytes)[6] >> 4;
            bool standardVariant = ((*bytes)[8] & 0xC0) == 0x80;
            // Versions 1, 6 and 7 carry a timestamp, which makes them worth more here; a random
            // version 4 gets 0.7.
            double confidence = ((version == 1 || version == 6 || version == 7) && standardVariant) ? 0.9 : 0.7;
            auto reason = IDDecoder::detectionReason(text, zone);
            if (!reason) return std::nullopt;
            return std::pair{confidence, *reason};
        }
    }
    // Only capitals are taken: a text that changes when uppercased is refused, so a ULID in lower
    // case is not reported.
    if (characters != 26 || Unicode::uppercased(text) != text) return std::nullopt;
    bool letter = false;
    bool number = false;
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (Unicode::isLetter(c)) letter = true;
        if (Unicode::isNumber(c)) number = true;
    });
    // Both kinds are required, so 26 digits (a plain number) or 26 capitals (a plain word) do not
    // pass.
    if (!letter || !number) return std::nullopt;
    auto date = IDGenerator::ulidDate(text);
    if (!date) return std::nullopt;
    auto seconds = std::chrono::duration<double>(date->time_since_epoch()).count();
    // 31'622'400 seconds are 366 days of 86'400, so a date up to about a year ahead of now is
    // still accepted.
    auto latest = std::chrono::duration<double>(now.time_since_epoch()).count() + 31'622'400.0;
    // The lower bound is the start of the year 2000 in UTC. Text that merely has the right
    // alphabet often decodes to a date far outside this window, and both ends are exclusive.
    if (!(seconds > 946'684'800.0 && seconds < latest)) return std::nullopt;
    auto reason = IDDecoder::detectionReason(text, zone);
    if (!reason) return std::nullopt;
    return std::pair{0.85, *reason};
}

using Sink = std::vector<Detection>;

// Whether the YAML test must refuse a text that starts with a whole strict
// JSON container on its first line and has a later line starting (after
// spaces and tabs) with "{" or "[", as JSON Lines do. The YAML parser reads
// the first line as one flow collection (its strings and brackets are JSON's)
// and then meets content after it, which it refuses; the later line is
// neither a comment nor a document marker.
bool yamlRefusesJSONLines(std::string_view text) {
    // A missing break gives npos, the largest size_t, so min picks the one that exists, and the
    // result is npos only when both are missing. In {"a":1} followed by CR LF the CR at offset 7
    // wins.
    const std::size_t lineEnd = std::min(text.find('\n'), text.find('\r'));  // byte searches, not a set search
    if (lineEnd == std::string_view::npos) return false;
    // Blank lines and indentation are skipped, so the character tested is the first one with
    // content after line one. Anything but a bracket answers false, which means only that the YAML
    // test must decide for itself.
    const std::size_t next = text.find_first_not_of("\r\n \t", lineEnd);
    if (next == std::string_view::npos || (text[next] != '{' && text[next] != '[')) return false;
    std::string_view firstLine = text.substr(0, lineEnd);
    firstLine = ASCII::trimmedEnd(firstLine, ASCII::spacesAndTabs);
    // Only the first line is parsed, and only after the cheap look at the later line, with the
    // same options and limit as in jsonRule.
    auto value = JSONParser(firstLine, JSONParseOptions::strict, 100).parseDocument();
    return value && value->isContainer();
}

// yamlRefused is set when the text is strict JSON whose value the YAML test
// would refuse. On such a text the YAML reading gives the same structure or
// fails: the YAML parser takes a text starting with "[" or "{" as one flow
// collection, reads JSON strings, commas and brackets as JSON does, and
// refuses duplicate keys; so the YAML test need not parse it again.
void jsonRule(Sink& out, const Examined& e, bool& yamlRefused) {
    JSONParser parser(e.text, JSONParseOptions::strict, 100);
    auto parsed = parser.parseDocument();
    // Set before any detection is added or any return is taken, so step 23 gets the answer for
    // strict JSON and for text that failed to parse alike.
    if (parsed) yamlRefused = !ClipboardDetector::acceptsYAMLValue(*parsed, e.text);
    else yamlRefused = e.lineBreak && yamlRefusesJSONLines(e.text);
    if (!parsed) {
        // Text that is not strict JSON may still be reported, with the confidence and reason the
        // lenient reading supplies. The suggestions further down need a parsed value, so they are
        // left out.
        if (auto lenient = JSONFormatter::lenientDetection(e.text))
            add(out, e, DetectionKind::json, Tool::json, lenient->first, lenient->second);
        return;
    }
    const JSONValue& value = *parsed;
    std::size_t n = value.childCount();
    if (value.isArray()) {
        add(out, e, DetectionKind::json, Tool::json, 0.95, "Valid JSON array with " + plural(n, "item"));
        // An array that reads as a table ends with four detections: 0.95 as JSON, 0.7 for the
        // table view, 0.5 for CSV and 0.4 for JSONPath.
        if (JSONTableTool::looksLikeTable(value)) {
            add(out, e, DetectionKind::jsonTable, Tool::jsonTable, 0.7,
                "Array of " + std::to_string(n) + " objects with shared keys — view as a table");
            add(out, e, DetectionKind::jsonTable, Tool::csv, 0.5, "Export the objects as CSV");
        }
    } else if (value.isObject()) {
        add(out, e, DetectionKind::json, Tool::json, 0.95, "Valid JSON object with " + plural(n, "key"));
        add(out, e, DetectionKind::json, Tool::jsonTypes, 0.42, "Generate Swift or TypeScript types from this JSON");
    } else {
        // A bare scalar gets no detection, not even the JSONPath one that arrays and objects share
        // below.
        return;
    }
    add(out, e, DetectionKind::json, Tool::jsonPath, 0.4, "Query it with JSONPath");
}

void identifierRule(Sink& out, const Examined& e) {
    if (auto id = identifierTest(e.text, e.lower, e.now, *e.characters))
        add(out, e, DetectionKind::uniqueID, Tool::uuid, id->first, id->second);
}

void urlRule(Sink& out, const Examined& e) {
    if (!ClipboardDetector::looksLikeURL(e.text)) return;
    std::size_t n = URLTool::parseQuery(e.text).size();
    // A URL without parameters is still reported; plural then gives "0 query parameters".
    add(out, e, DetectionKind::url, Tool::url, 0.85, "URL with " + plural(n, "query parameter"));
}

void permissionsRules(Sink& out, const Examined& e) {
    if (PermissionsTool::looksLikePermissions(e.text)) {
        // The return keeps the octal test for text that is not in symbolic form.
        add(out, e, DetectionKind::permissions, Tool::permissions, 0.84, "rwx permission string — Unix file mode");
        return;
    }
    std::string_view t = e.text;
    // The size is in bytes, which equals the number of digits once the loop below has let only 0
    // to 7 through.
    if (t.size() != 3 && t.size() != 4) return;
    for (char c : t)
        if (c < '0' || c > '7') return;
    // "755" and "0755" pass, while "1755" does not, since a fourth digit must be a leading zero.
    // The confidence is low because many ordinary short numbers have this shape.
    if (t.size() == 3 || t.front() == '0')
        add(out, e, DetectionKind::permissions, Tool::permissions, 0.3, "Octal digits — maybe a chmod mode");
}

void markupRule(Sink& out, const Examined& e) {
    // HTML is tested before XML because a well-formed HTML page could pass as XML too. The
    // lowercased copy makes the prefixes match in any case, such as "<!DOCTYPE HTML".
    if (e.lower.starts_with("<!doctype html") || e.lower.starts_with("<html")) {
        add(out, e, DetectionKind::htmlDocument, Tool::web, 0.88, "HTML document — beautify or minify");
    } else if (XMLTool::looksLikeXML(e.text)) {
        auto root = rootElementName(e.text);
        add(out, e, DetectionKind::xml, Tool::xml, 0.9,
            root ? "Well-formed XML (root <" + *root + ">)" : std::string("Well-formed XML"));
    } else if (e.text.ends_with(">")) {
        add(out, e, DetectionKind::htmlDocument, Tool::web, 0.6, "Markup fragment — beautify as HTML");
    }
}

// Read first only when count is above zero. A zero there does not mean "none", since U+0000 can
// itself be the first invisible found.
struct Invisibles {
    std::size_t count = 0;
    char32_t first = 0;
};

// The invisible scalars of the text: how many, and the first.
Invisibles countInvisibles(std::string_view text) noexcept {
    // Which ASCII characters are invisible, asked once.
    static const std::array<bool, 0x80> asciiInvisible = [] {
        std::array<bool, 0x80> table{};
        // StringInspector stays the authority on what is invisible; the arithmetic below is only a
        // faster form that is checked against this table.
        for (char32_t c = 0; c < 0x80; ++c) table[c] = StringInspector::isInvisible(c);
        return table;
    }();
    // The ASCII invisibles are the controls other than tab, LF and CR, and
    // DEL. Written as arithmetic the block scan skips every block without
    // one (or anything beyond ASCII) in vector code; should the table ever
    // disagree, the scan falls back to skipping only printable runs.
    auto arithmeticInvisible = [](unsigned char b) {
        // Single & and | evaluate each comparison without short-circuit branches, which lets the
        // block scan become vector code.
        return ((b < 0x20) & (b != '\t') & (b != '\n') & (b != '\r')) | (b == 0x7F);
    };
    // The 128 ASCII values are compared once per process. A change to isInvisible that breaks the
    // agreement costs speed, not correctness.
    static const bool arithmeticHolds = [&] {
        for (unsigned char b = 0; b < 0x80; ++b)
            if (arithmeticInvisible(b) != asciiInvisible[b]) return false;
        return true;
    }();
    // Subtracting 0x20 maps the printable range 0x20 to 0x7E onto 0 to 0x5E. Smaller bytes wrap
    // round to large values (0x1F becomes 0xFF) and DEL becomes 0x5F, so one comparison flags both
    // sides.
    auto notPrintableASCII = [](unsigned char b) { return static_cast<unsigned char>(b - 0x20) >= 0x5F; };
    auto invisibleOrBeyondASCII = [&](unsigned char b) { return arithmeticInvisible(b) | (b >= 0x80); };
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    Invisibles found;
    auto note = [&found](char32_t c) {
        if (found.count == 0) found.first = c;
        ++found.count;
    };
    std::size_t i = 0;
    while (i < n) {
        // Runs of printable ASCII, never invisible, are skipped a block at a time.
        i = arithmeticHolds ? firstFlaggedBlock(text, i, invisibleOrBeyondASCII)
                            : firstFlaggedBlock(text, i, notPrintableASCII);
        // The last block can be shorter than 64 bytes; it then skips the counting pass and goes
        // straight to the walk.
        const std::size_t blockEnd = std::min(n, i + 64);
        // A block of ASCII is counted from the table without a branch per
        // byte; only a block holding an invisible is walked for the first.
        if (blockEnd - i == 64) {
            unsigned invisible = 0;
            bool beyondASCII = false;
            for (std::size_t k = i; k < blockEnd; ++k) {
                // The mask keeps the index inside the 128 entries. For a byte beyond ASCII the
                // looked-up value means nothing, but then beyondASCII is set and the sum goes
                // unused.
                invisible += asciiInvisible[s[k] & 0x7F];
                beyondASCII |= s[k] >= 0x80;
            }
            if (!beyondASCII && invisible == 0) {
                i = blockEnd;
                continue;
            }
            // Once the first invisible is known only the number matters, so the block's total is
            // added without a walk.
            if (!beyondASCII && found.count > 0) {
                found.count += invisible;
                i = blockEnd;
                continue;
            }
        }
        // Reached by a short block, one with bytes beyond ASCII, or the one holding the first
        // invisible.
        while (i < blockEnd) {
            const unsigned char b = s[i];
            if (b < 0x80) {
                if (asciiInvisible[b]) note(b);
                ++i;
                continue;
            }
            const auto d = Unicode::decodeScalar(text, i);
            if (StringInspector::isInvisible(d.scalar)) note(d.scalar);
            // A multi-byte character may carry i past blockEnd. The next round starts from that i,
            // so no character is decoded from its middle.
            i += std::max<std::size_t>(d.length, 1);
        }
    }
    return found;
}

void invisiblesRule(Sink& out, const Examined& e) {
    const Invisibles invisibles = countInvisibles(e.text);
    const std::size_t count = invisibles.count;
    const char32_t firstInvisible = invisibles.first;
    if (count == 0) return;
    char code[16];
    // At least four hex digits are written, so BEL shows as U+0007. The longest code, U+10FFFF,
    // takes nine bytes with its terminator and fits the buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(firstInvisible));
    add(out, e, DetectionKind::invisibles, Tool::stringInspector, 0.8,
        plural(count, "invisible character") + " (" + code + ")");
}

void csvRule(Sink& out, const Examined& e) {
    // The CSV test wants two lines or more.
    if (!e.lineBreak || !CSVTool::looksLikeCSV(e.text)) return;
    char delimiter = CSVTool::detectDelimiter(e.text);
    std::size_t rows = 0;
    // Starts at one because a row has one more column than delimiters. With ";" the lines "a;b;c"
    // and "1;2;3" give 1 + 2 = 3 columns and 2 rows.
    std::size_t columns = 1;
    forEachLine(e.text, [&](std::string_view line) {
        if (rows == 0) columns += static_cast<std::size_t>(std::count(line.begin(), line.end(), delimiter));
        // forEachLine passes over empty lines, so blank lines between records do not raise the row
        // count.
        ++rows;
        return true;
    });
    // A tab between quotation marks would be unreadable in the reason, so it is spelled out.
    std::string piece = delimiter == '\t' ? std::string("tab") : "“" + std::string(1, delimiter) + "”";
    add(out, e, DetectionKind::csv, Tool::csv, 0.66,
        std::to_string(columns) + " columns × " + std::to_string(rows) + " rows, " + piece + "-separated");
}

void escapeRule(Sink& out, const Examined& e) {
    // The text needs at least six characters on a single line.
    if (!e.singleLine || e.characters->atMost(5)) return;
    // Every match begins with a backslash: fewer than two cannot make two matches.
    std::size_t backslash = e.text.find('\\');
    if (backslash == std::string_view::npos || e.text.find('\\', backslash + 1) == std::string_view::npos) return;
    const auto& regex = pattern(PatternID::escape);
    if (!regex) return;
    std::size_t found = 0;
    auto status = regex->forEachMatch(e.text, RegexRunLimits::within(patternDeadline), [&](const RegexMatch&) {
        // Returning false at the second match ends the search, since two are enough. "a\nb\tc",
        // written with real backslashes, stops at the "\t".
        return ++found < 2;
    });
    // Running out of time after two matches still counts as evidence; running out earlier does
    // not.
    if (status != RegexStatus::completed && found < 2) return;
    if (found >= 2)
        add(out, e, DetectionKind::escaped, Tool::escape, 0.62, "String with backslash escapes (\\n, \\\", \\u…)");
}

void webRule(Sink& out, const Examined& e) {
    // Text opening with one of these brackets is left to the markup and JSON rules.
    if (e.first == "<" || e.first == "{" || e.first == "[") return;
    if (!e.characters->atMost(499'999)) return;
    auto language = WebTool::guessLanguage(e.text);
    if (language == WebLanguage::css)
        add(out, e, DetectionKind::css, Tool::web, 0.58, "Selector { property: value } rules — CSS");
    else if (language == WebLanguage::javascript && !looksLikeSQL(e.text, *e.characters))
        add(out, e, DetectionKind::javascript, Tool::web, 0.5, "JavaScript keywords — beautify or minify");
}

}  // namespace

void baseRules(Sink& out, const Examined& e) {
    std::string_view text = e.text;
    // Stays false when the text does not open with "[" or "{", so step 23 then runs its own YAML
    // test.
    bool yamlRefused = false;  // by the value of the JSON rule's parse

    guarded([&] {  // 1
        if (!CertificateTool::looksLikeCertificate(text)) return;
        constexpr std::string_view marker = "-----BEGIN CERTIFICATE-----";
        // Counts pieces as if the text were split at the marker, one more than the markers. Two
        // certificates give three pieces, and the reason says pieces - 1, which is 2.
        std::size_t pieces = 1;
        for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + marker.size()))
            ++pieces;
        add(out, e, DetectionKind::certificate, Tool::certificate, 0.99,
            pieces < 3 ? std::string("PEM “BEGIN CERTIFICATE” block")
                       : std::to_string(pieces - 1) + " PEM “BEGIN CERTIFICATE” blocks — a certificate chain");
    });
    guarded([&] {  // 2
        // The prefix test on the lowercased copy is cheap and spares most texts the curl
        // recogniser.
        if (!e.lower.starts_with("curl ") || !CurlTool::looksLikeCurl(text)) return;
        add(out, e, DetectionKind::curl, Tool::curl, 0.97, "curl command for " + hostReason(text) + " — convert to code");
    });
    guarded([&] {  // 3
        if (!ClipboardDetector::looksLikeJWT(text)) return;
        auto decoded = JWTTool::decode(text);
        // The shape alone is not enough: a token that does not decode is not reported.
        if (!decoded) return;
        std::string reason = "3 Base64URL segments";
        if (decoded->algorithm) reason += " with alg " + *decoded->algorithm;
        add(out, e, DetectionKind::jwt, Tool::jwt, 0.98, reason + " — a JSON Web Token");
    });
    guarded([&] {  // 4
        if (!Base64ImageTool::looksLikeImage(text)) return;
        auto image = Base64ImageTool::decode(text);
        if (!image) return;
        std::string reason = "Base64 with a " + image->info.formatName() + " signature — ";
        // The size is given only when both dimensions are known, as in "16×16 image"; otherwise
        // the reason ends with "image" alone.
        if (image->info.width && image->info.height)
            reason += std::to_string(*image->info.width) + "×" + std::to_string(*image->info.height) + " ";
        add(out, e, DetectionKind::base64Image, Tool::base64Image, 0.96, reason + "image");
    });
    guarded([&] {  // 5
        if (e.hasWhitespace || !GzipTool::looksLikeCompressedBase64(text)) return;
        add(out, e, DetectionKind::gzip, Tool::gzip, 0.95,
            "Base64 starting “" + std::string(Unicode::prefixCharacters(text, 4)) + "” — a " +
                (text.starts_with("H4sI") ? "gzip" : "zlib") + " stream");
    });
    guarded([&] {  // 6
        if (e.first == "[" || e.first == "{") jsonRule(out, e, yamlRefused);
    });
    guarded([&] {  // 7
        if (!ColorTool::looksLikeColorLiteral(text)) return;
        std::string reason = "CSS colour function";
        if (text.starts_with("#")) {
            std::size_t n = Unicode::characterCount(text);
            // The count includes the "#", so 4 and 5 are the short forms with three or four
            // digits, and longer ones are labelled rrggbb.
            reason = std::string("#") + (n == 4 || n == 5 ? "rgb" : "rrggbb") + " hex colour";
        }
        add(out, e, DetectionKind::color, Tool::color, 0.9, reason);
    });
    guarded([&] {  // 8
        if (!CronTool::looksLikeCron(text)) return;
        add(out, e, DetectionKind::cron, Tool::cron, 0.88,
            text.starts_with("@") ? "Cron macro " + std::string(text)
                                  : std::string("5 cron fields (minute hour day month weekday)"));
    });
    guarded([&] {  // 9
        if (!ClipboardDetector::looksLikeUnixTimestamp(text, e.now)) return;
        std::size_t d = text.size();  // ASCII digits only
        // The digit count chooses the unit: 1700000000 has 10 digits and reads as seconds, the
        // same moment with 13 digits as milliseconds, with 16 as microseconds and with 19 as
        // nanoseconds.
        std::string_view unit = d <= 11   ? "Unix seconds"
                                : d <= 14 ? "Unix milliseconds"
                                : d <= 17 ? "Unix microseconds"
                                          : "Unix nanoseconds";
        add(out, e, DetectionKind::unixTimestamp, Tool::timestamp, 0.87,
            std::to_string(d) + "-digit integer — looks like " + std::string(unit));
        // A second, weak suggestion for the same digits, since they may be just a number.
        add(out, e, DetectionKind::plainNumber, Tool::numberBase, 0.25, "Decimal integer — convert bases");
    });
    guarded([&] {  // 10
        if (!ClipboardDetector::looksLikeHexNumber(text)) return;
        add(out, e, DetectionKind::hexNumber, Tool::numberBase, 0.86,
            "0x-prefixed hex number (" + std::to_string(Unicode::characterCount(text) - 2) + " digits)");
    });
    guarded([&] {  // 11
        if (!ClipboardDetector::looksLikeBinaryNumber(text)) return;
        add(out, e, DetectionKind::binaryNumber, Tool::numberBase, 0.86, "0b-prefixed binary number");
    });
    // These rules share one guard, so an exception in the identifier test also skips the URL and
    // permission tests.
    guarded([&] {  // 12-14
        if (e.singleLine && !e.hasWhitespace) {
            identifierRule(out, e);
            urlRule(out, e);
        }
        if (e.singleLine) permissionsRules(out, e);
        else if (PermissionsTool::looksLikePermissions(text))
            add(out, e, DetectionKind::permissions, Tool::permissions, 0.84, "rwx permission string — Unix file mode");
    });
    guarded([&] {  // 15
        if (e.first == "<") markupRule(out, e);
    });
    guarded([&] {  // 16
        if (e.hasWhitespace || !ClipboardDetector::looksPercentEncoded(text)) return;
        add(out, e, DetectionKind::percentEncoded, Tool::url, 0.8, "Contains %XX escapes — URL-encoded text");
    });
    guarded([&] {  // 17
        if (ClipboardDetector::looksLikeDateString(text))
            add(out, e, DetectionKind::dateString, Tool::timestamp, 0.8, "Date/time string — convert to epoch");
    });
    guarded([&] {  // 18
        if (!looksLikeSQL(text, *e.characters)) return;
        std::size_t end = 0;
        // Takes the leading run of letters as the statement's keyword: "select * from t" stops at
        // the space and gives "SELECT statement — SQL".
        while (end < text.size()) {
            auto d = Unicode::decodeScalar(text, end);
            if (!Unicode::isLetter(d.scalar)) break;
            end += std::max<std::size_t>(d.length, 1);
        }
        add(out, e, DetectionKind::sql, Tool::sql, 0.82,
            Unicode::uppercased(text.substr(0, end)) + " statement — SQL");
    });
    guarded([&] { invisiblesRule(out, e); });  // 19
    guarded([&] {                               // 20
        if (!ClipboardDetector::looksLikeBase64(text)) return;
        auto decoded = Base64Tool::decode(text);
        // If the decoder refuses what the recogniser accepted, the detection is still added, with
        // a count of 0.
        std::size_t n = decoded ? Unicode::characterCount(*decoded) : 0;
        add(out, e, DetectionKind::base64, Tool::base64, 0.75,
            "Base64 that decodes to readable text (" + std::to_string(n) + " characters)");
    });
    guarded([&] {  // 21
        // The length limit comes first, so overlong text never reaches the hex recogniser.
        if (e.characters->atMost(HexTool::hexTextMaxCharacters) && HexTool::looksLikeHexText(text))
            add(out, e, DetectionKind::hexText, Tool::hex, 0.72, "Hex bytes that decode to text");
    });
    guarded([&] {  // 22
        if (ClipboardDetector::looksLikeHTMLEntities(text))
            add(out, e, DetectionKind::htmlEntities, Tool::html, 0.7, "Contains HTML entity references (&lt; &amp; …)");
    });
    guarded([&] {  // 23
        // The two flags are tested before the recogniser, so single lines and JSON already known
        // to be refused cost no YAML parse.
        if (e.lineBreak && !yamlRefused && ClipboardDetector::looksLikeYAML(text))  // two lines or more
            add(out, e, DetectionKind::yaml, Tool::yaml, 0.68, "Multi-line key: value structure — YAML");
    });
    guarded([&] { csvRule(out, e); });     // 24
    guarded([&] { escapeRule(out, e); });  // 25
    guarded([&] { webRule(out, e); });     // 26
    guarded([&] {                          // 27
        if (e.lineBreak && MarkdownTool::looksLikeMarkdown(text))  // two lines or more
            add(out, e, DetectionKind::markdown, Tool::markdown, 0.6, "Headings, links or code fences — Markdown");
    });
}

}  // namespace tinkerdesk::ToolDetector
