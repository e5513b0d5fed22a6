#include "TinkerdeskKit/Detection/ToolDetector.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <mutex>
#include <utility>

#include "TinkerdeskKit/Certificates/CertificateInput.h"
#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Clipboard/ClipboardDetector.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Data/JSONTableTool.h"
#include "TinkerdeskKit/DataPack/DataPackConverter.h"
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"
#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/Encoding/IDDecoder.h"
#include "TinkerdeskKit/Encoding/IDGenerator.h"
#include "TinkerdeskKit/JSON/JSONFormatter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/DateFormat.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Misc/MiscDetection.h"
#include "TinkerdeskKit/Security/CIDRTool.h"
#include "TinkerdeskKit/Security/TOTP.h"
#include "TinkerdeskKit/TextPack/Morse.h"
#include "TinkerdeskKit/TextPack/TextBinary.h"
#include "TinkerdeskKit/Text/CronTool.h"
#include "TinkerdeskKit/Text/PermissionsTool.h"
#include "TinkerdeskKit/Text/SQLTokenizer.h"
#include "TinkerdeskKit/Text/StringInspector.h"
#include "TinkerdeskKit/Web/CurlTool.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"
#include "TinkerdeskKit/Web/URL.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"
#include "TinkerdeskKit/XML/XMLTool.h"

namespace tinkerdesk::ToolDetector {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) noexcept {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}
bool endsWith(std::string_view text, std::string_view suffix) noexcept {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool contains(std::string_view text, std::string_view part) noexcept {
    return text.find(part) != std::string_view::npos;
}
// contains(text, part), searching for the part from skip on, whose first
// character is rare, and checking the characters before it: a part starting
// with a character found all over the text ("\"" in JSON, "<" in markup)
// would otherwise be compared at every one of them.
bool containsFrom(std::string_view text, std::string_view part, std::size_t skip) noexcept {
    const std::string_view head = part.substr(0, skip);
    const std::string_view rest = part.substr(skip);
    for (std::size_t at = text.find(rest, skip); at != std::string_view::npos; at = text.find(rest, at + 1))
        if (text.substr(at - skip, skip) == head) return true;
    return false;
}
std::string plural(std::size_t n, std::string_view noun) {
    std::string out = std::to_string(n) + " " + std::string(noun);
    if (n != 1) out += "s";
    return out;
}

// The start of the first 64-byte block, at or after from, holding a byte
// for which flagged holds (the start of the tail when none does). Each block
// is read whole without branching, which the compiler turns into vector
// code; the caller's exact scan resumes there. A flagged set that holds every
// byte from 0x80 up leaves only ASCII behind, so the result is always the
// start of a scalar.
template <class Flagged>
std::size_t firstFlaggedBlock(std::string_view text, std::size_t from, Flagged flagged) noexcept {
    constexpr std::size_t block = 64;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = from;
    for (; i + block <= text.size(); i += block) {
        unsigned char any = 0;  // a byte, not a bool, or the loop is not vectorised
        for (std::size_t k = 0; k < block; ++k) any |= static_cast<unsigned char>(flagged(s[i + k]));
        if (any) return i;
    }
    return i;
}

// Whether the text holds a line break of the set that line splitting uses
// (LF, VT, FF, CR, U+0085, U+2028, U+2029), read from the bytes: a text
// without one is one line to every line-based recogniser.
bool hasLineBreak(std::string_view text) noexcept {
    auto flagged = [](unsigned char b) {
        return (static_cast<unsigned char>(b - 0x0A) < 4) | (b == 0xC2) | (b == 0xE2);
    };
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = firstFlaggedBlock(text, 0, flagged); i < text.size(); ++i) {
        const unsigned char b = s[i];
        if (static_cast<unsigned char>(b - 0x0A) < 4) return true;
        if (b == 0xC2 && i + 1 < text.size() && s[i + 1] == 0x85) return true;
        if (b == 0xE2 && i + 2 < text.size() && s[i + 1] == 0x80 && (s[i + 2] == 0xA8 || s[i + 2] == 0xA9))
            return true;
    }
    return false;
}

// The character count of ASCII text: every byte is a character of its own
// except the LF of a CR LF pair. Counted without branching.
std::size_t asciiCharacterCount(std::string_view text) noexcept {
    std::size_t pairs = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) pairs += static_cast<std::size_t>(text[i] == '\r') & static_cast<std::size_t>(text[i + 1] == '\n');
    return text.size() - pairs;
}

// The character count of the text under examination, counted at most once
// per call however many rules ask: counting a megabyte is not free.
class CharacterCount {
public:
    explicit CharacterCount(std::string_view text) : text_(text) {}
    std::size_t get() const {
        if (!count_) count_ = Unicode::isASCII(text_) ? asciiCharacterCount(text_) : Unicode::characterCount(text_);
        return *count_;
    }
    // At most n characters, without counting when the bytes already say so.
    bool atMost(std::size_t n) const { return text_.size() <= n || get() <= n; }

private:
    std::string_view text_;
    mutable std::optional<std::size_t> count_;
};

bool looksLikeSQLCounted(std::string_view text, const CharacterCount& characters);
std::optional<std::string> cidrReasonCounted(std::string_view text, const CharacterCount& characters);
std::optional<std::string> dotenvReasonCounted(std::string_view text, const CharacterCount& characters);

// Unicode lower-casing, with the common all-ASCII case done without ICU.
std::string lowercasedText(std::string_view text) {
    if (!Unicode::isASCII(text)) return Unicode::lowercased(text);
    std::string out(text);
    // Without a branch per byte, so that the loop runs as vector code.
    for (char& c : out) c = static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
    return out;
}

bool isNewlineScalar(char32_t c) noexcept {
    return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The pieces between newline characters (a CR LF pair is one break), empty
// pieces dropped. visit answers whether to go on.
void forEachLine(std::string_view text, const std::function<bool(std::string_view)>& visit) {
    // The bytes that may begin a line break: the ASCII breaks and every lead
    // byte beyond ASCII, which is decoded to see.
    static constexpr std::array<bool, 256> mayBreak = [] {
        std::array<bool, 256> table{};
        for (int b = 0x0A; b <= 0x0D; ++b) table[b] = true;
        for (int b = 0x80; b < 0x100; ++b) table[b] = true;
        return table;
    }();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t start = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        while (offset < text.size() && !mayBreak[s[offset]]) ++offset;
        if (offset >= text.size()) break;
        unsigned char b = s[offset];
        std::size_t breakLength = 0;
        if (b == '\n' || b == 0x0B || b == 0x0C) breakLength = 1;
        else if (b == '\r') breakLength = (offset + 1 < text.size() && text[offset + 1] == '\n') ? 2 : 1;
        else if (b >= 0x80) {
            auto d = Unicode::decodeScalar(text, offset);
            if (isNewlineScalar(d.scalar)) breakLength = d.length;
            else {
                offset += std::max<std::size_t>(d.length, 1);
                continue;
            }
        }
        if (breakLength == 0) {
            ++offset;
            continue;
        }
        if (offset > start && !visit(text.substr(start, offset - start))) return;
        offset += breakLength;
        start = offset;
    }
    if (text.size() > start) visit(text.substr(start));
}

std::string_view trimSpacesAndTabs(std::string_view text) noexcept {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t");
    return text.substr(start, end - start + 1);
}

bool hasNonWhitespace(std::string_view text) {
    bool found = false;
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (!Unicode::isWhitespace(c)) found = true;
    });
    return found;
}

// --- Patterns ---------------------------------------------------------------

enum class PatternID : std::size_t {
    escape, bcrypt, toon, query, sectionHeader, keyValue, typedValue, gradient, timingFunction, boxShadow,
    ipv4Block, ipv6Block, dotenvLine, count
};

constexpr std::array<std::string_view, static_cast<std::size_t>(PatternID::count)> patternSources = {
    R"(\\(?:[ntr"\\/]|u[0-9a-fA-F]{4}|x[0-9a-fA-F]{2}))",
    R"(^\$2[abxy]?\$\d\d\$[./A-Za-z0-9]{53}$)",
    R"(^[A-Za-z_"][^:\n]*\[\d+[|\t]?\](\{[^}]*\})?:)",
    R"(^\??[^=&\s/]+=[^&\s]*(&[^=&\s]+=[^&\s]*)+$)",
    R"((?m)^\s*\[{1,2}[A-Za-z0-9_."' -]+\]{1,2}\s*$)",
    R"((?m)^\s*[A-Za-z0-9_."-]+\s*=\s*\S)",
    R"((?m)^\s*[A-Za-z0-9_."-]+\s*=\s*("|'|\[|\{|true\b|false\b|[0-9+-]))",
    R"(^(background(-image)?\s*:\s*)?(repeating-)?(linear|radial|conic)-gradient\()",
    R"(^((-webkit-)?(transition|animation)(-timing-function)?\s*:\s*[^;]*?)?cubic-bezier\()",
    R"(^(-webkit-|-moz-)?box-shadow\s*:)",
    R"(^\d{1,3}(\.\d{1,3}){3}/\d{1,2}$)",
    R"(^[0-9A-Fa-f:.]+/\d{1,3}$)",
    R"(^(export\s+)?[A-Z_][A-Z0-9_]*=)",
};

// Compiled once per process; a pattern that does not compile stays absent
// and its rule yields nothing.
const std::optional<Regex>& pattern(PatternID id) {
    static std::once_flag once;
    static std::array<std::optional<Regex>, static_cast<std::size_t>(PatternID::count)> compiled;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < patternSources.size(); ++i) {
            auto regex = Regex::compile(patternSources[i]);
            if (regex) compiled[i] = std::move(*regex);
        }
    });
    return compiled[static_cast<std::size_t>(id)];
}

enum class Search { matched, notMatched, unknown };

// One search under the deadline; unknown when the pattern is missing or the
// search could not finish, which every rule treats as no evidence.
Search search(PatternID id, std::string_view subject) {
    const auto& regex = pattern(id);
    if (!regex) return Search::unknown;
    auto result = regex->firstMatch(subject, RegexRunLimits::within(patternDeadline));
    if (result.status != RegexStatus::completed) return Search::unknown;
    return result.match ? Search::matched : Search::notMatched;
}
bool matches(PatternID id, std::string_view subject) { return search(id, subject) == Search::matched; }

// --- Services ---------------------------------------------------------------

// The identifier decoder's dates in the system's time zone.
class SystemIDTimeZone final : public IDTimeZone {
public:
    std::string format(IDTimePoint date, std::string_view pattern) const override {
        return DateFormat(pattern, TimeZone::current())
            .format(std::chrono::duration<double>(date.time_since_epoch()).count());
    }
};

bool trialConversion(Tool tool, std::string_view text) {
    auto conversion = DataPackConverter::convert(tool, DataDirection::forward, text, DataPackSettings{});
    return !conversion.error.has_value();
}

std::string hostReason(std::string_view text) {
    auto request = CurlTool::parse(text);
    if (request) {
        auto url = URL::parse(request->url);
        if (url && url->host() && !url->host()->empty()) return *url->host();
    }
    return "a URL";
}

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
            end += std::max<std::size_t>(d.length, 1);
        }
        if (end == 0) return std::nullopt;
        return std::string(rest.substr(0, end));
    }
}

std::optional<std::pair<double, std::string>> identifierTest(std::string_view text, std::string_view lower,
                                                             Instant now, const CharacterCount& count) {
    if (!count.atMost(45)) return std::nullopt;
    std::size_t characters = count.get();
    SystemIDTimeZone zone;
    if (characters == 36 || (characters == 38 && startsWith(text, "{")) || startsWith(lower, "urn:uuid:")) {
        auto bytes = IDDecoder::uuidBytes(Unicode::trimmed(text));
        if (bytes && bytes->size() == 16) {
            int version = (*bytes)[6] >> 4;
            bool standardVariant = ((*bytes)[8] & 0xC0) == 0x80;
            double confidence = ((version == 1 || version == 6 || version == 7) && standardVariant) ? 0.9 : 0.7;
            auto reason = IDDecoder::detectionReason(text, zone);
            if (!reason) return std::nullopt;
            return std::pair{confidence, *reason};
        }
    }
    if (characters != 26 || Unicode::uppercased(text) != text) return std::nullopt;
    bool letter = false;
    bool number = false;
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (Unicode::isLetter(c)) letter = true;
        if (Unicode::isNumber(c)) number = true;
    });
    if (!letter || !number) return std::nullopt;
    auto date = IDGenerator::ulidDate(text);
    if (!date) return std::nullopt;
    auto seconds = std::chrono::duration<double>(date->time_since_epoch()).count();
    auto latest = std::chrono::duration<double>(now.time_since_epoch()).count() + 31'622'400.0;
    if (!(seconds > 946'684'800.0 && seconds < latest)) return std::nullopt;
    auto reason = IDDecoder::detectionReason(text, zone);
    if (!reason) return std::nullopt;
    return std::pair{0.85, *reason};
}

// --- Base rules ---------------------------------------------------------------

struct Examined {
    std::string_view text;
    std::string lower;
    bool singleLine = true;
    bool lineBreak = false;  // any line break of the line-splitting set, not only LF
    bool hasWhitespace = false;
    std::string_view first;
    Instant now;
    const CharacterCount* characters = nullptr;
};

using Sink = std::vector<Detection>;

void add(Sink& out, const Examined& e, DetectionKind kind, Tool tool, double confidence, std::string reason) {
    out.emplace_back(kind, tool, confidence, std::move(reason), std::string(e.text));
}

// Whether the YAML test must refuse a text that starts with a whole strict
// JSON container on its first line and has a later line starting (after
// spaces and tabs) with "{" or "[", as JSON Lines do. The YAML parser reads
// the first line as one flow collection (its strings and brackets are JSON's)
// and then meets content after it, which it refuses; the later line is
// neither a comment nor a document marker.
bool yamlRefusesJSONLines(std::string_view text) {
    const std::size_t lineEnd = std::min(text.find('\n'), text.find('\r'));  // byte searches, not a set search
    if (lineEnd == std::string_view::npos) return false;
    const std::size_t next = text.find_first_not_of("\r\n \t", lineEnd);
    if (next == std::string_view::npos || (text[next] != '{' && text[next] != '[')) return false;
    std::string_view firstLine = text.substr(0, lineEnd);
    firstLine = firstLine.substr(0, firstLine.find_last_not_of(" \t") + 1);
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
    if (parsed) yamlRefused = !ClipboardDetector::acceptsYAMLValue(*parsed, e.text);
    else yamlRefused = e.lineBreak && yamlRefusesJSONLines(e.text);
    if (!parsed) {
        if (auto lenient = JSONFormatter::lenientDetection(e.text))
            add(out, e, DetectionKind::json, Tool::json, lenient->first, lenient->second);
        return;
    }
    const JSONValue& value = *parsed;
    std::size_t n = value.childCount();
    if (value.isArray()) {
        add(out, e, DetectionKind::json, Tool::json, 0.95, "Valid JSON array with " + plural(n, "item"));
        if (JSONTableTool::looksLikeTable(value)) {
            add(out, e, DetectionKind::jsonTable, Tool::jsonTable, 0.7,
                "Array of " + std::to_string(n) + " objects with shared keys — view as a table");
            add(out, e, DetectionKind::jsonTable, Tool::csv, 0.5, "Export the objects as CSV");
        }
    } else if (value.isObject()) {
        add(out, e, DetectionKind::json, Tool::json, 0.95, "Valid JSON object with " + plural(n, "key"));
        add(out, e, DetectionKind::json, Tool::jsonTypes, 0.42, "Generate Swift or TypeScript types from this JSON");
    } else {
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
    add(out, e, DetectionKind::url, Tool::url, 0.85, "URL with " + plural(n, "query parameter"));
}

void permissionsRules(Sink& out, const Examined& e) {
    if (PermissionsTool::looksLikePermissions(e.text)) {
        add(out, e, DetectionKind::permissions, Tool::permissions, 0.84, "rwx permission string — Unix file mode");
        return;
    }
    std::string_view t = e.text;
    if (t.size() != 3 && t.size() != 4) return;
    for (char c : t)
        if (c < '0' || c > '7') return;
    if (t.size() == 3 || t.front() == '0')
        add(out, e, DetectionKind::permissions, Tool::permissions, 0.3, "Octal digits — maybe a chmod mode");
}

void markupRule(Sink& out, const Examined& e) {
    if (startsWith(e.lower, "<!doctype html") || startsWith(e.lower, "<html")) {
        add(out, e, DetectionKind::htmlDocument, Tool::web, 0.88, "HTML document — beautify or minify");
    } else if (XMLTool::looksLikeXML(e.text)) {
        auto root = rootElementName(e.text);
        add(out, e, DetectionKind::xml, Tool::xml, 0.9,
            root ? "Well-formed XML (root <" + *root + ">)" : std::string("Well-formed XML"));
    } else if (endsWith(e.text, ">")) {
        add(out, e, DetectionKind::htmlDocument, Tool::web, 0.6, "Markup fragment — beautify as HTML");
    }
}

struct Invisibles {
    std::size_t count = 0;
    char32_t first = 0;
};

// The invisible scalars of the text: how many, and the first.
Invisibles countInvisibles(std::string_view text) noexcept {
    // Which ASCII characters are invisible, asked once.
    static const std::array<bool, 0x80> asciiInvisible = [] {
        std::array<bool, 0x80> table{};
        for (char32_t c = 0; c < 0x80; ++c) table[c] = StringInspector::isInvisible(c);
        return table;
    }();
    // The ASCII invisibles are the controls other than tab, LF and CR, and
    // DEL. Written as arithmetic the block scan skips every block without
    // one (or anything beyond ASCII) in vector code; should the table ever
    // disagree, the scan falls back to skipping only printable runs.
    auto arithmeticInvisible = [](unsigned char b) {
        return ((b < 0x20) & (b != '\t') & (b != '\n') & (b != '\r')) | (b == 0x7F);
    };
    static const bool arithmeticHolds = [&] {
        for (unsigned char b = 0; b < 0x80; ++b)
            if (arithmeticInvisible(b) != asciiInvisible[b]) return false;
        return true;
    }();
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
        const std::size_t blockEnd = std::min(n, i + 64);
        // A block of ASCII is counted from the table without a branch per
        // byte; only a block holding an invisible is walked for the first.
        if (blockEnd - i == 64) {
            unsigned invisible = 0;
            bool beyondASCII = false;
            for (std::size_t k = i; k < blockEnd; ++k) {
                invisible += asciiInvisible[s[k] & 0x7F];
                beyondASCII |= s[k] >= 0x80;
            }
            if (!beyondASCII && invisible == 0) {
                i = blockEnd;
                continue;
            }
            if (!beyondASCII && found.count > 0) {
                found.count += invisible;
                i = blockEnd;
                continue;
            }
        }
        while (i < blockEnd) {
            const unsigned char b = s[i];
            if (b < 0x80) {
                if (asciiInvisible[b]) note(b);
                ++i;
                continue;
            }
            const auto d = Unicode::decodeScalar(text, i);
            if (StringInspector::isInvisible(d.scalar)) note(d.scalar);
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
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(firstInvisible));
    add(out, e, DetectionKind::invisibles, Tool::stringInspector, 0.8,
        plural(count, "invisible character") + " (" + code + ")");
}

void csvRule(Sink& out, const Examined& e) {
    // The CSV test wants two lines or more.
    if (!e.lineBreak || !CSVTool::looksLikeCSV(e.text)) return;
    char delimiter = CSVTool::detectDelimiter(e.text);
    std::size_t rows = 0;
    std::size_t columns = 1;
    forEachLine(e.text, [&](std::string_view line) {
        if (rows == 0) columns += static_cast<std::size_t>(std::count(line.begin(), line.end(), delimiter));
        ++rows;
        return true;
    });
    std::string piece = delimiter == '\t' ? std::string("tab") : "“" + std::string(1, delimiter) + "”";
    add(out, e, DetectionKind::csv, Tool::csv, 0.66,
        std::to_string(columns) + " columns × " + std::to_string(rows) + " rows, " + piece + "-separated");
}

void escapeRule(Sink& out, const Examined& e) {
    if (!e.singleLine || e.characters->atMost(5)) return;
    // Every match begins with a backslash: fewer than two cannot make two matches.
    std::size_t backslash = e.text.find('\\');
    if (backslash == std::string_view::npos || e.text.find('\\', backslash + 1) == std::string_view::npos) return;
    const auto& regex = pattern(PatternID::escape);
    if (!regex) return;
    std::size_t found = 0;
    auto status = regex->forEachMatch(e.text, RegexRunLimits::within(patternDeadline), [&](const RegexMatch&) {
        return ++found < 2;
    });
    if (status != RegexStatus::completed && found < 2) return;
    if (found >= 2)
        add(out, e, DetectionKind::escaped, Tool::escape, 0.62, "String with backslash escapes (\\n, \\\", \\u…)");
}

void webRule(Sink& out, const Examined& e) {
    if (e.first == "<" || e.first == "{" || e.first == "[") return;
    if (!e.characters->atMost(499'999)) return;
    auto language = WebTool::guessLanguage(e.text);
    if (language == WebLanguage::css)
        add(out, e, DetectionKind::css, Tool::web, 0.58, "Selector { property: value } rules — CSS");
    else if (language == WebLanguage::javascript && !looksLikeSQLCounted(e.text, *e.characters))
        add(out, e, DetectionKind::javascript, Tool::web, 0.5, "JavaScript keywords — beautify or minify");
}

void baseRules(Sink& out, const Examined& e) {
    auto guarded = [&](auto&& rule) {
        try {
            rule();
        } catch (...) {
            // A recogniser that fails in an unforeseen way only means its rule says nothing.
        }
    };
    std::string_view text = e.text;
    bool yamlRefused = false;  // by the value of the JSON rule's parse

    guarded([&] {  // 1
        if (!CertificateTool::looksLikeCertificate(text)) return;
        constexpr std::string_view marker = "-----BEGIN CERTIFICATE-----";
        std::size_t pieces = 1;
        for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + marker.size()))
            ++pieces;
        add(out, e, DetectionKind::certificate, Tool::certificate, 0.99,
            pieces < 3 ? std::string("PEM “BEGIN CERTIFICATE” block")
                       : std::to_string(pieces - 1) + " PEM “BEGIN CERTIFICATE” blocks — a certificate chain");
    });
    guarded([&] {  // 2
        if (!startsWith(e.lower, "curl ") || !CurlTool::looksLikeCurl(text)) return;
        add(out, e, DetectionKind::curl, Tool::curl, 0.97, "curl command for " + hostReason(text) + " — convert to code");
    });
    guarded([&] {  // 3
        if (!ClipboardDetector::looksLikeJWT(text)) return;
        auto decoded = JWTTool::decode(text);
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
        if (image->info.width && image->info.height)
            reason += std::to_string(*image->info.width) + "×" + std::to_string(*image->info.height) + " ";
        add(out, e, DetectionKind::base64Image, Tool::base64Image, 0.96, reason + "image");
    });
    guarded([&] {  // 5
        if (e.hasWhitespace || !GzipTool::looksLikeCompressedBase64(text)) return;
        add(out, e, DetectionKind::gzip, Tool::gzip, 0.95,
            "Base64 starting “" + std::string(Unicode::prefixCharacters(text, 4)) + "” — a " +
                (startsWith(text, "H4sI") ? "gzip" : "zlib") + " stream");
    });
    guarded([&] {  // 6
        if (e.first == "[" || e.first == "{") jsonRule(out, e, yamlRefused);
    });
    guarded([&] {  // 7
        if (!ColorTool::looksLikeColorLiteral(text)) return;
        std::string reason = "CSS colour function";
        if (startsWith(text, "#")) {
            std::size_t n = Unicode::characterCount(text);
            reason = std::string("#") + (n == 4 || n == 5 ? "rgb" : "rrggbb") + " hex colour";
        }
        add(out, e, DetectionKind::color, Tool::color, 0.9, reason);
    });
    guarded([&] {  // 8
        if (!CronTool::looksLikeCron(text)) return;
        add(out, e, DetectionKind::cron, Tool::cron, 0.88,
            startsWith(text, "@") ? "Cron macro " + std::string(text)
                                  : std::string("5 cron fields (minute hour day month weekday)"));
    });
    guarded([&] {  // 9
        if (!ClipboardDetector::looksLikeUnixTimestamp(text, e.now)) return;
        std::size_t d = text.size();  // ASCII digits only
        std::string_view unit = d <= 11   ? "Unix seconds"
                                : d <= 14 ? "Unix milliseconds"
                                : d <= 17 ? "Unix microseconds"
                                          : "Unix nanoseconds";
        add(out, e, DetectionKind::unixTimestamp, Tool::timestamp, 0.87,
            std::to_string(d) + "-digit integer — looks like " + std::string(unit));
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
        if (!looksLikeSQLCounted(text, *e.characters)) return;
        std::size_t end = 0;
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
        std::size_t n = decoded ? Unicode::characterCount(*decoded) : 0;
        add(out, e, DetectionKind::base64, Tool::base64, 0.75,
            "Base64 that decodes to readable text (" + std::to_string(n) + " characters)");
    });
    guarded([&] {  // 21
        if (e.characters->atMost(HexTool::hexTextMaxCharacters) && HexTool::looksLikeHexText(text))
            add(out, e, DetectionKind::hexText, Tool::hex, 0.72, "Hex bytes that decode to text");
    });
    guarded([&] {  // 22
        if (ClipboardDetector::looksLikeHTMLEntities(text))
            add(out, e, DetectionKind::htmlEntities, Tool::html, 0.7, "Contains HTML entity references (&lt; &amp; …)");
    });
    guarded([&] {  // 23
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

}  // namespace

bool looksLikeSQL(std::string_view text) { return looksLikeSQLCounted(text, CharacterCount(text)); }

namespace {
bool looksLikeSQLCounted(std::string_view text, const CharacterCount& characters) {
    try {
        if (!characters.atMost(500'000)) return false;
        std::string_view head = Unicode::prefixCharacters(text, 4'000);
        std::vector<std::string> words;
        std::size_t offset = 0;
        std::size_t wordStart = std::string_view::npos;
        auto finishWord = [&](std::size_t end) {
            if (wordStart != std::string_view::npos && words.size() < 400)
                words.push_back(Unicode::uppercased(head.substr(wordStart, end - wordStart)));
            wordStart = std::string_view::npos;
        };
        while (offset < head.size() && words.size() < 400) {
            auto d = Unicode::decodeScalar(head, offset);
            bool wordScalar = d.scalar == U'_' || Unicode::isLetter(d.scalar);
            if (wordScalar && wordStart == std::string_view::npos) wordStart = offset;
            if (!wordScalar) finishWord(offset);
            offset += std::max<std::size_t>(d.length, 1);
        }
        finishWord(offset);
        if (words.empty()) return false;
        struct Lead {
            std::string_view keyword;
            std::array<std::string_view, 3> companions;
        };
        static constexpr std::array<Lead, 8> leads = {{
            {"SELECT", {"FROM"}},
            {"INSERT", {"INTO"}},
            {"UPDATE", {"SET"}},
            {"DELETE", {"FROM"}},
            {"WITH", {"AS", "SELECT"}},
            {"CREATE", {"TABLE", "INDEX", "VIEW"}},
            {"ALTER", {"TABLE"}},
            {"DROP", {"TABLE", "INDEX", "VIEW"}},
        }};
        auto lead = std::find_if(leads.begin(), leads.end(), [&](const Lead& l) { return l.keyword == words.front(); });
        if (lead == leads.end()) return false;
        bool companion = std::any_of(words.begin(), words.end(), [&](const std::string& word) {
            return std::any_of(lead->companions.begin(), lead->companions.end(),
                               [&](std::string_view c) { return !c.empty() && c == word; });
        });
        if (!companion) return false;
        return SQLTool::tokenize(text).has_value();
    } catch (...) {
        return false;
    }
}
}  // namespace

std::optional<std::string> cidrReason(std::string_view text) { return cidrReasonCounted(text, CharacterCount(text)); }

std::optional<std::string> dotenvReason(std::string_view text) {
    return dotenvReasonCounted(text, CharacterCount(text));
}

namespace {

std::optional<std::string> cidrReasonCounted(std::string_view text, const CharacterCount& characters) {
    if (!contains(text, "/") || !characters.atMost(64'000)) return std::nullopt;
    std::vector<std::string_view> kept;
    bool tooMany = false;
    forEachLine(text, [&](std::string_view line) {
        line = trimSpacesAndTabs(line);
        if (line.empty()) return true;
        kept.push_back(line);
        if (kept.size() > 2'000) {
            tooMany = true;
            return false;
        }
        return true;
    });
    if (kept.empty() || tooMany) return std::nullopt;
    std::optional<CIDRBlock> firstBlock;
    for (std::string_view line : kept) {
        bool shape = matches(PatternID::ipv4Block, line) || (contains(line, ":") && matches(PatternID::ipv6Block, line));
        if (!shape) return std::nullopt;
        auto block = CIDRTool::parseBlock(line);
        if (!block) return std::nullopt;
        if (!firstBlock) firstBlock = *block;
    }
    if (kept.size() == 1)
        return std::string(firstBlock->address.version == IPAddress::Version::v4 ? "IPv4" : "IPv6") + " CIDR block /" +
               std::to_string(firstBlock->prefix) + " — subnet details";
    return std::to_string(kept.size()) + " CIDR blocks — summarise and compare";
}

std::optional<std::string> dotenvReasonCounted(std::string_view text, const CharacterCount& characters) {
    if (!characters.atMost(200'000)) return std::nullopt;
    std::size_t variables = 0;
    bool failed = false;
    forEachLine(text, [&](std::string_view line) {
        line = trimSpacesAndTabs(line);
        if (line.empty() || line.front() == '#') return true;
        if (!matches(PatternID::dotenvLine, line)) {
            failed = true;
            return false;
        }
        ++variables;
        return true;
    });
    if (failed || variables < 2) return std::nullopt;
    return ".env file with " + std::to_string(variables) + " variables";
}

}  // namespace

std::optional<std::size_t> jsonLinesCount(std::string_view text) {
    std::vector<std::string_view> kept;
    forEachLine(text, [&](std::string_view line) {
        if (hasNonWhitespace(line)) kept.push_back(line);
        return true;
    });
    if (kept.size() < 2) return std::nullopt;
    if (!JSONParser::firstError(text)) return std::nullopt;
    for (std::size_t i = 0; i < std::min<std::size_t>(kept.size(), 20); ++i) {
        std::string_view line = trimSpacesAndTabs(kept[i]);
        if (line.empty() || (line.front() != '{' && line.front() != '[')) return std::nullopt;
        JSONParser parser(line, JSONParseOptions::strict, 100);
        if (!parser.parseDocument()) return std::nullopt;
    }
    return kept.size();
}

namespace {

// Letters, digits, "+", "/", "=", LF and CR, each a character of its own (a
// CR LF pair is one character, outside the set).
bool inBase64Set(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                  c == '=' || c == '\n' || c == '\r';
        if (!ok) return false;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return false;
    }
    return true;
}

std::size_t countPieces(std::string_view text, std::string_view separators) {
    std::size_t count = 0;
    std::size_t start = 0;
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
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (separates(c) || isNewlineScalar(c)) {
            inGroup = false;
        } else if (!inGroup) {
            inGroup = true;
            ++groups;
        }
    });
    return groups;
}

bool stringifiedJSON(std::string_view text) {
    auto parsed = JSONParser(text, JSONParseOptions::strict, 100).parseDocument();
    if (!parsed || parsed->kind() != JSONValueKind::string) return false;
    std::string inner(parsed->stringValue().value_or(""));
    std::string_view rest = Unicode::trimmedStart(inner);
    if (rest.empty() || (rest.front() != '{' && rest.front() != '[')) return false;
    auto value = JSONParser::parse(rest);
    return value && value->isContainer();
}

void iniTomlRule(std::vector<PackCandidate>& out, std::string_view text) {
    if (!matches(PatternID::sectionHeader, text) || !matches(PatternID::keyValue, text)) return;
    if (matches(PatternID::typedValue, text) && trialConversion(Tool::tomlJson, text)) {
        out.push_back({DetectionKind::toml, Tool::tomlJson, 0.8, "[table] headers with key = value lines — TOML"});
        return;
    }
    if (trialConversion(Tool::iniJson, text))
        out.push_back({DetectionKind::ini, Tool::iniJson, 0.74, "[section] headers with key = value lines — INI"});
}

}  // namespace

namespace {

std::vector<PackCandidate> packCandidatesCounted(std::string_view text, std::string_view lower, bool singleLine,
                                                 bool noWhitespace, bool lineBreak, const CharacterCount& characters) {
    std::vector<PackCandidate> out;
    if (text.empty()) return out;
    std::string_view first = Unicode::firstCharacter(text);
    std::string_view last =
        text.substr(text.size() - std::max<std::size_t>(Unicode::decodeScalarBefore(text, text.size()).length, 1));
    std::size_t bytes = text.size();
    auto guarded = [&](auto&& rule) {
        try {
            rule();
        } catch (...) {
            // A converter or decoder that fails unexpectedly only suppresses its candidate.
        }
    };
    auto push = [&](DetectionKind kind, Tool tool, double confidence, std::string reason) {
        out.push_back({kind, tool, confidence, std::move(reason)});
    };
    bool plistBase64 = false;

    guarded([&] {  // 1
        // The pattern is anchored at the start on "$2": other texts are not
        // copied for the pattern engine at all.
        if (!singleLine || !noWhitespace || !startsWith(text, "$2") || !matches(PatternID::bcrypt, text)) return;
        std::size_t pieceIndex = 0;
        std::string cost = "?";
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('$', start);
            if (end == std::string_view::npos) end = text.size();
            if (end > start && ++pieceIndex == 2) {
                cost = std::string(text.substr(start, end - start));
                break;
            }
            start = end + 1;
        }
        push(DetectionKind::bcrypt, Tool::bcrypt, 0.97, "bcrypt hash (cost " + cost + ") — verify a password");
    });
    guarded([&] {  // 2
        if (!singleLine || !noWhitespace || !startsWith(lower, "otpauth://")) return;
        auto config = TOTP::parseURI(text);
        if (!config) {
            push(DetectionKind::otpauth, Tool::totp, 0.8, "otpauth:// link — one-time password setup");
            return;
        }
        push(DetectionKind::otpauth, Tool::totp, 0.97,
             std::string("otpauth:// link for ") + (config->kind == TOTPConfig::Kind::hotp ? "HOTP" : "TOTP") +
                 " codes");
    });
    guarded([&] {  // 3
        if (startsWith(text, "U2FsdGVkX1") && bytes >= 32 && inBase64Set(text))
            push(DetectionKind::opensslEncrypted, Tool::aes, 0.93,
                 "Base64 starting “Salted__” — OpenSSL enc ciphertext");
    });
    guarded([&] {  // 4
        if (auto reason = cidrReasonCounted(text, characters))
            push(DetectionKind::cidr, Tool::cidr, singleLine ? 0.88 : 0.8, *reason);
    });
    guarded([&] {  // 5
        if (!singleLine || !noWhitespace || !contains(lower, "xn--") || !Unicode::isASCII(text)) return;
        if (text.size() > 2'048) return;  // ASCII: bytes are characters
        if (!(startsWith(lower, "xn--") || contains(lower, ".xn--") || contains(lower, "@xn--") ||
              contains(lower, "/xn--")))
            return;
        push(DetectionKind::punycode, Tool::punycode, contains(lower, "://") ? 0.8 : 0.88,
             "Punycode (xn--) domain — decode to Unicode");
    });
    guarded([&] {  // 6
        if (!startsWith(text, "Mozilla/5.0 (") || !characters.atMost(100'000)) return;
        std::size_t n = 0;
        bool allAgents = true;
        forEachLine(text, [&](std::string_view line) {
            if (!hasNonWhitespace(line)) return true;
            ++n;
            if (!startsWith(line, "Mozilla/")) allAgents = false;
            return allAgents;
        });
        if (!allAgents || n == 0) return;
        push(DetectionKind::userAgent, Tool::userAgent, 0.92,
             n == 1 ? std::string("Browser User-Agent string") : std::to_string(n) + " User-Agent strings");
    });
    guarded([&] {  // 7
        if (!startsWith(text, "YnBsaXN0MD") || !inBase64Set(text)) return;
        plistBase64 = true;
        push(DetectionKind::plist, Tool::plistJson, 0.93, "Base64 of a binary property list (bplist00)");
    });
    guarded([&] {  // 8
        if (plistBase64 || first != "<") return;
        if (!(startsWith(text, "<?xml") || startsWith(text, "<!DOCTYPE plist") || startsWith(text, "<plist"))) return;
        if (!(contains(text, "<!DOCTYPE plist") || contains(text, "<plist"))) return;
        push(DetectionKind::plist, Tool::plistJson, 0.93, "XML property list — convert to JSON");
    });
    guarded([&] {  // 9
        if (characters.atMost(3) || !PHPSerializeConverter::looksSerialized(text)) return;
        if (!(last == ";" || last == "}")) return;
        bool converts = bytes <= 256'000 && trialConversion(Tool::phpSerialize, text);
        push(DetectionKind::phpSerialized, Tool::phpSerialize, converts ? 0.92 : 0.6,
             "PHP serialize() data — unserialize to JSON");
    });
    guarded([&] {  // 10
        if (!contains(text, "=>")) return;
        if (!(startsWith(lower, "[") || startsWith(lower, "array(") || startsWith(lower, "array (") ||
              startsWith(lower, "<?php") || startsWith(lower, "return")))
            return;
        bool converts = bytes <= 256'000 && trialConversion(Tool::phpJson, text);
        push(DetectionKind::phpArray, Tool::phpJson, converts ? 0.86 : 0.55, "PHP array literal — convert to JSON");
    });
    guarded([&] {  // 11
        if (singleLine) return;
        if (auto reason = dotenvReasonCounted(text, characters)) push(DetectionKind::dotenv, Tool::iniJson, 0.84, *reason);
    });
    guarded([&] {  // 12
        if (!singleLine && bytes <= 256'000 && first != "{") iniTomlRule(out, text);
    });
    guarded([&] {  // 13
        std::string_view firstLine = text;
        if (lineBreak)
            forEachLine(text, [&](std::string_view line) {
                firstLine = line;
                return false;
            });
        if (!firstLine.empty() && contains(firstLine, "[") && matches(PatternID::toon, firstLine))
            push(DetectionKind::toon, Tool::jsonToon, 0.85, "TOON header (name[count]{fields}:) — convert to JSON");
    });
    guarded([&] {  // 14
        if (!singleLine || !noWhitespace || contains(lower, "://") || !characters.atMost(8'192)) return;
        if (!matches(PatternID::query, text)) return;
        push(DetectionKind::queryString, Tool::jsonQuery, 0.82,
             "Query string with " + std::to_string(countPieces(text, "&")) + " parameters — convert to JSON");
    });
    guarded([&] {  // 15
        if (singleLine || (first != "{" && first != "[") || bytes > 256'000) return;
        if (auto n = jsonLinesCount(text))
            push(DetectionKind::ndjson, Tool::jsonLines, 0.88,
                 "JSON Lines — " + std::to_string(*n) + " JSON values, one per line");
    });
    guarded([&] {  // 16
        if (first != "\"" || last != "\"" || characters.atMost(3) || bytes > 256'000) return;
        if (stringifiedJSON(text))
            push(DetectionKind::jsonString, Tool::jsonStringify, 0.88, "JSON wrapped in a string literal — parse it");
    });
    guarded([&] {  // 17
        if (!singleLine || !characters.atMost(4'000)) return;
        if (matches(PatternID::gradient, lower))
            push(DetectionKind::cssGradient, Tool::cssGradient, 0.9, "CSS gradient — edit visually");
        if (matches(PatternID::timingFunction, lower))
            push(DetectionKind::cubicBezier, Tool::cubicBezier, 0.9, "cubic-bezier() timing function — edit the curve");
        if (matches(PatternID::boxShadow, lower))
            push(DetectionKind::boxShadow, Tool::boxShadow, 0.85, "box-shadow declaration — edit the layers");
    });
    guarded([&] {  // 18
        if (first == "<" && contains(lower, "application/ld+json"))
            push(DetectionKind::jsonLD, Tool::jsonLD, 0.92, "JSON-LD <script> block — structured data");
        else if (first == "{" && containsFrom(lower, "\"@context\"", 1) && contains(lower, "schema.org"))
            push(DetectionKind::jsonLD, Tool::jsonLD, 0.9, "schema.org JSON-LD");
    });
    guarded([&] {  // 19
        if (first != "<" || !containsFrom(lower, "<svg", 1)) return;
        if (!(contains(lower, "</svg>") || endsWith(lower, "/>"))) return;
        if (!(startsWith(lower, "<svg") || startsWith(lower, "<?xml") || startsWith(lower, "<!--") ||
              startsWith(lower, "<!doctype svg")))
            return;
        push(DetectionKind::svg, Tool::svgRaster, 0.8, "SVG markup — render to PNG");
    });
    guarded([&] {  // 20
        if (!characters.atMost(200'000) || !Morse::looksLikeMorse(text)) return;
        std::size_t g = countGroups(text, [](char32_t c) { return c == U' ' || c == U'/' || c == U'|'; });
        if (g <= 2) return;
        if (g == 3 && !(contains(text, ".") || contains(text, "·") || contains(text, "•"))) return;
        push(DetectionKind::morse, Tool::morse, 0.8, std::to_string(g) + " Morse groups — decode to text");
    });
    guarded([&] {  // 21
        if (!characters.atMost(200'000) || TextBinary::detect(text) != TextBinaryFormat::binary) return;
        std::size_t g = countGroups(text, [](char32_t c) { return Unicode::isWhitespace(c); });
        std::size_t count = characters.get();
        if (!(g > 1 || (count > 15 && count % 8 == 0))) return;
        push(DetectionKind::binaryText, Tool::textBinary, 0.8, "Groups of 8 bits — decode to text");
    });
    guarded([&] {  // 22
        if (!singleLine) return;
        if (auto reason = MiscDetection::isoDurationReason(text))
            push(DetectionKind::isoDuration, Tool::duration, 0.86, *reason);
    });
    guarded([&] {  // 23
        if (!characters.atMost(200'000)) return;
        if (auto reason = MiscDetection::semverReason(text))
            push(DetectionKind::semver, Tool::semver, singleLine ? 0.6 : 0.78, *reason);
    });
    guarded([&] {  // 24
        if (!singleLine) return;
        if (auto reason = MiscDetection::romanReason(text))
            push(DetectionKind::romanNumeral, Tool::romanNumerals, 0.55, *reason);
    });
    guarded([&] {  // 25
        if (!singleLine) return;
        if (auto reason = MiscDetection::dataSizeReason(text))
            push(DetectionKind::dataSize, Tool::dataSize, 0.7, *reason);
    });
    return out;
}

}  // namespace

std::vector<PackCandidate> packCandidates(std::string_view text, std::string_view lower, bool singleLine,
                                          bool noWhitespace) {
    return packCandidatesCounted(text, lower, singleLine, noWhitespace, hasLineBreak(text), CharacterCount(text));
}

std::vector<Detection> rank(std::string_view input, Instant now, std::ptrdiff_t limit) {
    if (limit <= 0 || input.size() > maxLength) return {};
    try {
        Examined e;
        e.text = Unicode::trimmed(input);
        if (e.text.empty()) return {};
        const CharacterCount characters(e.text);
        e.characters = &characters;
        e.lower = lowercasedText(e.text);
        e.singleLine = !contains(e.text, "\n");
        e.lineBreak = hasLineBreak(e.text);
        auto maybeWhitespace = [](unsigned char b) {
            return (b == ' ') | (static_cast<unsigned char>(b - '\t') < 5) | (b >= 0x80);
        };
        for (std::size_t i = firstFlaggedBlock(e.text, 0, maybeWhitespace); i < e.text.size() && !e.hasWhitespace;) {
            unsigned char b = static_cast<unsigned char>(e.text[i]);
            if (b < 0x80) {
                e.hasWhitespace = b == ' ' || (b >= '\t' && b <= '\r');
                ++i;
                continue;
            }
            auto d = Unicode::decodeScalar(e.text, i);
            e.hasWhitespace = Unicode::isWhitespace(d.scalar);
            i += std::max<std::size_t>(d.length, 1);
        }
        e.first = Unicode::firstCharacter(e.text);
        e.now = now;

        std::vector<Detection> all;
        baseRules(all, e);
        for (auto& candidate :
             packCandidatesCounted(e.text, e.lower, e.singleLine, !e.hasWhitespace, e.lineBreak, characters))
            all.emplace_back(candidate.kind, candidate.tool, candidate.confidence, std::move(candidate.reason),
                             std::string(e.text));

        std::stable_sort(all.begin(), all.end(),
                         [](const Detection& a, const Detection& b) { return a.confidence > b.confidence; });
        std::vector<Detection> kept;
        for (auto& detection : all) {
            if (kept.size() >= static_cast<std::size_t>(limit)) break;
            bool seen = std::any_of(kept.begin(), kept.end(), [&](const Detection& k) { return k.tool == detection.tool; });
            if (!seen) kept.push_back(std::move(detection));
        }
        return kept;
    } catch (...) {
        // Only memory exhaustion reaches here; an unexamined text suggests nothing.
        return {};
    }
}

}  // namespace tinkerdesk::ToolDetector
