/*
 * Converts text to and from HTML character references over UTF-8 strings. One static table of
 * names and code points feeds two maps built on first use, one by name for decoding and one by
 * code point for encoding. Decoding looks for "&", delimits a candidate ending in ";", and has
 * resolve turn it into UTF-8; a candidate that fails stays in the text as written. Encoding walks
 * the text by byte for ASCII and by scalar above it, with the mode deciding what happens to
 * non-ASCII. Both directions copy untouched stretches in bulk, tracking where the uncopied part
 * begins.
 */
#include "TinkerdeskKit/Web/HTMLEntityTool.h"

#include <cstdint>
#include <cstring>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::HTMLEntityTool {

// Names are stored without "&" and ";" and differ by case, as with "prime" and "Prime". The
// declared size has to match the rows: an extra row does not compile, and a missing one leaves a
// blank entry that both map builders would still visit.
const std::array<Entity, 256> entityTable = {{
    {"quot", 0x0022}, {"amp", 0x0026}, {"apos", 0x0027}, {"lt", 0x003C}, {"gt", 0x003E}, {"nbsp", 0x00A0},
    {"iexcl", 0x00A1}, {"cent", 0x00A2}, {"pound", 0x00A3}, {"curren", 0x00A4}, {"yen", 0x00A5}, {"brvbar", 0x00A6},
    {"sect", 0x00A7}, {"uml", 0x00A8}, {"copy", 0x00A9}, {"ordf", 0x00AA}, {"laquo", 0x00AB}, {"not", 0x00AC},
    {"shy", 0x00AD}, {"reg", 0x00AE}, {"macr", 0x00AF}, {"deg", 0x00B0}, {"plusmn", 0x00B1}, {"sup2", 0x00B2},
    {"sup3", 0x00B3}, {"acute", 0x00B4}, {"micro", 0x00B5}, {"para", 0x00B6}, {"middot", 0x00B7}, {"cedil", 0x00B8},
    {"sup1", 0x00B9}, {"ordm", 0x00BA}, {"raquo", 0x00BB}, {"frac14", 0x00BC}, {"frac12", 0x00BD}, {"frac34", 0x00BE},
    {"iquest", 0x00BF}, {"Agrave", 0x00C0}, {"Aacute", 0x00C1}, {"Acirc", 0x00C2}, {"Atilde", 0x00C3}, {"Auml", 0x00C4},
    {"Aring", 0x00C5}, {"AElig", 0x00C6}, {"Ccedil", 0x00C7}, {"Egrave", 0x00C8}, {"Eacute", 0x00C9}, {"Ecirc", 0x00CA},
    {"Euml", 0x00CB}, {"Igrave", 0x00CC}, {"Iacute", 0x00CD}, {"Icirc", 0x00CE}, {"Iuml", 0x00CF}, {"ETH", 0x00D0},
    {"Ntilde", 0x00D1}, {"Ograve", 0x00D2}, {"Oacute", 0x00D3}, {"Ocirc", 0x00D4}, {"Otilde", 0x00D5}, {"Ouml", 0x00D6},
    {"times", 0x00D7}, {"Oslash", 0x00D8}, {"Ugrave", 0x00D9}, {"Uacute", 0x00DA}, {"Ucirc", 0x00DB}, {"Uuml", 0x00DC},
    {"Yacute", 0x00DD}, {"THORN", 0x00DE}, {"szlig", 0x00DF}, {"agrave", 0x00E0}, {"aacute", 0x00E1}, {"acirc", 0x00E2},
    {"atilde", 0x00E3}, {"auml", 0x00E4}, {"aring", 0x00E5}, {"aelig", 0x00E6}, {"ccedil", 0x00E7}, {"egrave", 0x00E8},
    {"eacute", 0x00E9}, {"ecirc", 0x00EA}, {"euml", 0x00EB}, {"igrave", 0x00EC}, {"iacute", 0x00ED}, {"icirc", 0x00EE},
    {"iuml", 0x00EF}, {"eth", 0x00F0}, {"ntilde", 0x00F1}, {"ograve", 0x00F2}, {"oacute", 0x00F3}, {"ocirc", 0x00F4},
    {"otilde", 0x00F5}, {"ouml", 0x00F6}, {"divide", 0x00F7}, {"oslash", 0x00F8}, {"ugrave", 0x00F9}, {"uacute", 0x00FA},
    {"ucirc", 0x00FB}, {"uuml", 0x00FC}, {"yacute", 0x00FD}, {"thorn", 0x00FE}, {"yuml", 0x00FF}, {"OElig", 0x0152},
    {"oelig", 0x0153}, {"Scaron", 0x0160}, {"scaron", 0x0161}, {"Yuml", 0x0178}, {"fnof", 0x0192}, {"circ", 0x02C6},
    {"tilde", 0x02DC}, {"Alpha", 0x0391}, {"Beta", 0x0392}, {"Gamma", 0x0393}, {"Delta", 0x0394}, {"Epsilon", 0x0395},
    {"Zeta", 0x0396}, {"Eta", 0x0397}, {"Theta", 0x0398}, {"Iota", 0x0399}, {"Kappa", 0x039A}, {"Lambda", 0x039B},
    {"Mu", 0x039C}, {"Nu", 0x039D}, {"Xi", 0x039E}, {"Omicron", 0x039F}, {"Pi", 0x03A0}, {"Rho", 0x03A1},
    {"Sigma", 0x03A3}, {"Tau", 0x03A4}, {"Upsilon", 0x03A5}, {"Phi", 0x03A6}, {"Chi", 0x03A7}, {"Psi", 0x03A8},
    {"Omega", 0x03A9}, {"alpha", 0x03B1}, {"beta", 0x03B2}, {"gamma", 0x03B3}, {"delta", 0x03B4}, {"epsilon", 0x03B5},
    {"zeta", 0x03B6}, {"eta", 0x03B7}, {"theta", 0x03B8}, {"iota", 0x03B9}, {"kappa", 0x03BA}, {"lambda", 0x03BB},
    {"mu", 0x03BC}, {"nu", 0x03BD}, {"xi", 0x03BE}, {"omicron", 0x03BF}, {"pi", 0x03C0}, {"rho", 0x03C1},
    {"sigmaf", 0x03C2}, {"sigma", 0x03C3}, {"tau", 0x03C4}, {"upsilon", 0x03C5}, {"phi", 0x03C6}, {"chi", 0x03C7},
    {"psi", 0x03C8}, {"omega", 0x03C9}, {"thetasym", 0x03D1}, {"upsih", 0x03D2}, {"piv", 0x03D6}, {"ensp", 0x2002},
    {"emsp", 0x2003}, {"thinsp", 0x2009}, {"zwnj", 0x200C}, {"zwj", 0x200D}, {"lrm", 0x200E}, {"rlm", 0x200F},
    {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026},
    {"permil", 0x2030}, {"prime", 0x2032}, {"Prime", 0x2033}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"oline", 0x203E},
    {"frasl", 0x2044}, {"euro", 0x20AC}, {"image", 0x2111}, {"weierp", 0x2118}, {"real", 0x211C}, {"trade", 0x2122},
    {"alefsym", 0x2135}, {"larr", 0x2190}, {"uarr", 0x2191}, {"rarr", 0x2192}, {"darr", 0x2193}, {"harr", 0x2194},
    {"crarr", 0x21B5}, {"lArr", 0x21D0}, {"uArr", 0x21D1}, {"rArr", 0x21D2}, {"dArr", 0x21D3}, {"hArr", 0x21D4},
    {"forall", 0x2200}, {"part", 0x2202}, {"exist", 0x2203}, {"empty", 0x2205}, {"nabla", 0x2207}, {"isin", 0x2208},
    {"notin", 0x2209}, {"ni", 0x220B}, {"prod", 0x220F}, {"sum", 0x2211}, {"minus", 0x2212}, {"lowast", 0x2217},
    {"radic", 0x221A}, {"prop", 0x221D}, {"infin", 0x221E}, {"ang", 0x2220}, {"and", 0x2227}, {"or", 0x2228},
    {"cap", 0x2229}, {"cup", 0x222A}, {"int", 0x222B}, {"there4", 0x2234}, {"sim", 0x223C}, {"cong", 0x2245},
    {"asymp", 0x2248}, {"ne", 0x2260}, {"equiv", 0x2261}, {"le", 0x2264}, {"ge", 0x2265}, {"sub", 0x2282},
    {"sup", 0x2283}, {"nsub", 0x2284}, {"sube", 0x2286}, {"supe", 0x2287}, {"oplus", 0x2295}, {"otimes", 0x2297},
    {"perp", 0x22A5}, {"sdot", 0x22C5}, {"lceil", 0x2308}, {"rceil", 0x2309}, {"lfloor", 0x230A}, {"rfloor", 0x230B},
    {"lang", 0x2329}, {"rang", 0x232A}, {"loz", 0x25CA}, {"spades", 0x2660}, {"clubs", 0x2663}, {"hearts", 0x2665},
    {"diams", 0x2666}, {"check", 0x2713}, {"star", 0x2606}, {"starf", 0x2605},
}};

// Lookup by exact, case-sensitive name. The map is built once, on the first call, and later calls
// share the same read-only reference.
const std::unordered_map<std::string_view, char32_t>& namedEntities() {
    static const std::unordered_map<std::string_view, char32_t> table = [] {
        std::unordered_map<std::string_view, char32_t> map;
        map.reserve(entityTable.size());
        for (const Entity& entity : entityTable) map.emplace(entity.name, entity.codePoint);
        return map;
    }();
    return table;
}

// The reverse lookup, used by encode. If two names ever share a code point, their order in the
// table decides which one is written, because emplace ignores a key that is already present.
const std::unordered_map<char32_t, std::string_view>& entityNames() {
    static const std::unordered_map<char32_t, std::string_view> table = [] {
        std::unordered_map<char32_t, std::string_view> map;
        map.reserve(entityTable.size());
        for (const Entity& entity : entityTable) map.emplace(entity.codePoint, entity.name);  // keeps the first
        return map;
    }();
    return table;
}

namespace {

// An unsigned 32-bit number in the given base: an optional "+", or a "-"
// when the value is zero, then at least one digit and nothing else.
std::optional<std::uint32_t> parseUnsigned(std::string_view text, unsigned base) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // 64 bits wide so the range check below can run after the multiplication: the previous value
    // is at most UINT32_MAX, so one more digit cannot overflow.
    std::uint64_t value = 0;
    for (const char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        if (digit >= base) return std::nullopt;
        value = value * base + digit;
        if (value > UINT32_MAX) return std::nullopt;
    }
    // The sign is judged only once the value is known, so "-0" gives 0 while "-5" gives nothing.
    if (negative && value != 0) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

void appendScalar(std::string& out, char32_t scalar) { Unicode::appendUTF8(out, scalar); }

// Tells decode where a candidate name ends. "&" counts as a stop so that a stray ampersand cannot
// swallow a reference after it: in "&&lt;" the first stays as text and the second still decodes.
bool stopsName(char32_t scalar) noexcept {
    if (scalar == '&' || scalar == ';') return true;
    if (scalar < 0x80) return scalar == ' ' || (scalar >= '\t' && scalar <= '\r');
    return Unicode::isWhitespace(scalar);
}

constexpr std::size_t maxNameScalars = 32;

}  // namespace

// Takes what stands between "&" and ";", for example "lt", "#60" or "#x3C", and returns its UTF-8.
// An empty result means it is not a reference, which decode answers by leaving the source text
// alone.
std::optional<std::string> resolve(std::string_view name) {
    if (!name.empty() && name.front() == '#') {
        const std::string_view body = name.substr(1);
        if (body.empty()) return std::nullopt;
        std::optional<std::uint32_t> value;
        if (body.front() == 'x' || body.front() == 'X') {
            const std::string_view digits = body.substr(1);
            // The limit counts every scalar after the "x", including leading zeros and a sign, so
            // "#x00000041" resolves to "A" but one more zero makes it fail.
            if (digits.empty() || Unicode::scalarCount(digits) > 8) return std::nullopt;
            value = parseUnsigned(digits, 16);
        } else {
            // Ten digits can still exceed 32 bits, which parseUnsigned rejects. So "#4294967295"
            // becomes U+FFFD below, while "#4294967296" is not resolved at all.
            if (Unicode::scalarCount(body) > 10) return std::nullopt;
            value = parseUnsigned(body, 10);
        }
        if (!value) return std::nullopt;
        char32_t scalar = static_cast<char32_t>(*value);
        // Zero, surrogates and values past U+10FFFF are not usable as characters, so a well-formed
        // number of that kind yields the replacement character instead of failing: "#xD800" gives
        // U+FFFD.
        if (*value == 0 || (*value >= 0xD800 && *value <= 0xDFFF) || *value >= 0x110000) scalar = 0xFFFD;
        std::string out;
        appendScalar(out, scalar);
        return out;
    }
    const auto& table = namedEntities();
    const auto found = table.find(name);
    if (found == table.end()) return std::nullopt;
    std::string out;
    appendScalar(out, found->second);
    return out;
}

// Decodes in a single pass; text produced by a reference is not scanned again. For "&amp;lt;" the
// first reference ends at index 4, the search resumes at 5 and finds no "&", and the result is
// "&lt;".
std::string decode(std::string_view text) {
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos) return std::string(text);
    std::string out;
    // The input size is enough: a resolvable reference takes at least four bytes, and its UTF-8 is
    // never longer than the reference itself.
    out.reserve(text.size());
    std::size_t copied = 0;
    while (amp != std::string_view::npos) {
        // Up to 33 scalars after the "&": a name of at most 32 and its ";".
        std::size_t at = amp + 1;
        std::size_t scalars = 0;
        bool terminated = false;
        while (at < text.size() && scalars <= maxNameScalars) {
            const Unicode::DecodedScalar d = Unicode::decodeScalar(text, at);
            if (stopsName(d.scalar)) {
                terminated = d.scalar == ';';
                break;
            }
            at += d.length;
            ++scalars;
        }
        // Only a ";" makes a candidate valid, so "&lt " and "&;" both stay as they are.
        if (terminated && scalars > 0) {
            if (const auto resolved = resolve(text.substr(amp + 1, at - amp - 1))) {
                out.append(text.substr(copied, amp - copied));
                out.append(*resolved);
                // Skips the ";" as well, and must be set before the next search, which starts from
                // it.
                copied = at + 1;
                amp = text.find('&', copied);
                continue;
            }
        }
        // Nothing is copied here; the rejected "&" stays in the pending stretch. Searching from
        // the very next byte lets a later "&" begin its own candidate.
        amp = text.find('&', amp + 1);
    }
    out.append(text.substr(copied));
    return out;
}

namespace {

// What the five special characters become, indexed by byte; empty for the rest.
constexpr std::array<std::string_view, 128> specialReferences = [] {
    std::array<std::string_view, 128> table{};
    table['"'] = "&quot;";
    table['&'] = "&amp;";
    table['\''] = "&#39;";
    table['<'] = "&lt;";
    table['>'] = "&gt;";
    return table;
}();

// Writes uppercase hex without leading zeros. Digits come out lowest first, so they are buffered
// and then emitted backwards: 0x20AC is stored as C, A, 0, 2 and written as "&#x20AC;". Eight
// slots hold any 32-bit value.
void appendHexReference(std::string& out, char32_t scalar) {
    static constexpr char digits[] = "0123456789ABCDEF";
    char buffer[8];
    std::size_t length = 0;
    // The body runs before the test so that zero still produces one digit.
    do {
        buffer[length++] = digits[scalar & 0xF];
        scalar >>= 4;
    } while (scalar != 0);
    out.append("&#x");
    while (length > 0) out.push_back(buffer[--length]);
    out.push_back(';');
}

}  // namespace

// The five special characters are escaped in every mode, and other ASCII, control characters
// included, passes through. For non-ASCII, essential mode keeps the character, named mode prefers
// a table name, and otherwise a hex reference is written: "é" stays, becomes "&eacute;", or
// becomes "&#xE9;".
std::string encode(std::string_view text, HTMLEncodeMode mode) {
    std::string out;
    out.reserve(text.size());
    const std::unordered_map<char32_t, std::string_view>* names =
        mode == HTMLEncodeMode::named ? &entityNames() : nullptr;
    std::size_t i = 0;
    std::size_t copied = 0;  // start of the stretch not yet copied
    while (i < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // The byte is below 0x80, so it stays within the 128 entries. ASCII never reaches the
            // name map, which is why an apostrophe becomes "&#39;" even in named mode.
            const std::string_view special = specialReferences[byte];
            if (!special.empty()) {
                out.append(text.substr(copied, i - copied));
                out.append(special);
                copied = i + 1;
            }
            ++i;
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
        // Well-formed characters are only stepped over here; they remain in the pending stretch
        // and are copied with it later.
        if (mode == HTMLEncodeMode::essential && !d.malformed) {
            i += d.length;
            continue;
        }
        out.append(text.substr(copied, i - copied));
        if (mode == HTMLEncodeMode::essential) {
            // In essential mode only malformed input gets this far, and U+FFFD takes the place of
            // its bytes.
            appendScalar(out, 0xFFFD);
        } else if (names) {
            const auto found = names->find(d.scalar);
            if (found != names->end()) {
                out.push_back('&');
                out.append(found->second);
                out.push_back(';');
            } else {
                appendHexReference(out, d.scalar);
            }
        } else {
            appendHexReference(out, d.scalar);
        }
        i += d.length;
        copied = i;
    }
    // Copies what follows the last replacement, or the whole text when nothing was replaced.
    out.append(text.substr(copied));
    return out;
}

}  // namespace tinkerdesk::HTMLEntityTool
