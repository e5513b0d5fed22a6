/*
 * Guesses what kind of data a clipboard text holds and picks the tool to open it with. detect
 * trims the text and runs the tests in a fixed order; the first match decides, so moving a test
 * can change the answer for a text that fits several kinds. Where a test needs a real parser or
 * decoder, it checks cheap rules of shape first. The tests share no changing state and do not
 * trim, so a direct caller should pass trimmed text.
 */
#include "TinkerdeskKit/Detection/ClipboardDetector.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "TinkerdeskKit/Certificates/JWTTool.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Text/CronTool.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

namespace tinkerdesk::ClipboardDetector {

namespace {

// Lower-cases only as far as a prefix test needs: the prefixes asked about
// are ASCII, and a full lower-casing of a megabyte is not free.
std::string lowerPrefix(std::string_view text, std::size_t bytes) {
    // The cut moves on past continuation bytes so that it does not split a character; the result
    // can therefore be longer than the bytes asked for.
    std::size_t end = std::min(text.size(), bytes);
    while (end < text.size() && Unicode::isContinuation(static_cast<unsigned char>(text[end]))) ++end;
    return Unicode::lowercased(text.substr(0, end));
}

bool isBase64URLCharacter(unsigned char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Underscores are skipped as separators. Hex also takes the fullwidth forms of its digits, binary
// only 0 and 1.
bool hexOrBinaryDigits(std::string_view rest, bool hex) {
    bool ok = true;
    Unicode::forEachScalar(rest, [&](char32_t c, std::size_t, std::size_t) {
        if (c == U'_') return;
        if (hex) {
            bool fullwidth = (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF26) || (c >= 0xFF41 && c <= 0xFF46);
            if (!Unicode::isHexDigit(c) && !fullwidth) ok = false;
        } else if (c != U'0' && c != U'1') {
            ok = false;
        }
    });
    return ok;
}

// Something must follow the two characters of the prefix. Lowering them first lets "0X1F" and
// "0B101" pass as well.
bool prefixedNumber(std::string_view text, std::string_view prefix, bool hex) {
    if (lowerPrefix(text, 2) != prefix) return false;
    if (Unicode::characterCount(text) < 3) return false;
    return hexOrBinaryDigits(text.substr(2), hex);
}

}  // namespace

// Takes a token with or without a leading "Bearer ". Three dotted words can have the right shape,
// so the header must also decode to an object with "alg" or "typ".
bool looksLikeJWT(std::string_view text) {
    std::string_view token = text;
    if (lowerPrefix(text, 7) == "bearer ") token = Unicode::trimmedHorizontal(text.substr(7));
    std::string_view pieces[3];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = token.find('.', start);
        // A fourth piece is refused here, before it could be stored past the end of the array.
        if (count == 3) return false;
        pieces[count++] = token.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // The third piece has no minimum length, so an unsigned token that ends in a dot can still
    // pass.
    if (count != 3 || pieces[0].size() < 10 || pieces[1].size() < 2) return false;
    for (auto piece : pieces)
        for (unsigned char c : piece)
            if (!isBase64URLCharacter(c)) return false;
    auto decoded = JWTTool::decode(token);
    if (!decoded) return false;
    const JSONValue& header = decoded->header;
    return header.isObject() && (header.find("alg") != nullptr || header.find("typ") != nullptr);
}

// Bare scalars such as 42 or true are valid JSON too, but the first character turns them away.
// validate hands back an error, so no value means valid.
bool looksLikeJSON(std::string_view text) {
    if (text.empty() || (text.front() != '{' && text.front() != '[')) return false;
    return !JSONTool::validate(text).has_value();
}

bool looksLikeUnixTimestamp(std::string_view text, Instant now) {
    // ASCII digits only, so bytes are characters.
    if (text.size() < 9 || text.size() > 19) return false;
    for (unsigned char c : text)
        if (c < '0' || c > '9') return false;
    double v = std::stod(std::string(text));
    // Larger values are brought down to seconds, with the largest bound first because a big value
    // passes the smaller bounds too. 1700000000000 lies between 1e11 and 1e14, so it is divided by
    // 1e3 and gives 1700000000.
    if (std::fabs(v) >= 1e17) v /= 1e9;
    else if (std::fabs(v) >= 1e14) v /= 1e6;
    else if (std::fabs(v) >= 1e11) v /= 1e3;
    if (v < 1'000'000'000.0) return false;
    // The allowance past now is 50 times 365 days, in seconds.
    double latest = std::chrono::duration<double>(now.time_since_epoch()).count() + 1'576'800'000.0;
    return v <= latest;
}

bool looksLikeHexNumber(std::string_view text) { return prefixedNumber(text, "0x", true); }
bool looksLikeBinaryNumber(std::string_view text) { return prefixedNumber(text, "0b", false); }

bool looksLikeURL(std::string_view text) {
    std::string lower = lowerPrefix(text, 8);
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) return false;
    std::size_t question = text.find('?');
    return question != std::string_view::npos && text.find('=', question) != std::string_view::npos;
}

// One "%" with two hex digits is enough to go on, but then the whole text must decode. "50%off"
// stops here, because "o" is no hex digit.
bool looksPercentEncoded(std::string_view text) {
    if (text.size() < 3) return false;
    bool escaped = false;
    for (std::size_t i = text.find('%'); i != std::string_view::npos && i + 2 < text.size();
         i = text.find('%', i + 1)) {
        if (ASCII::isHexDigit(text[i + 1]) && ASCII::isHexDigit(text[i + 2])) {
            escaped = true;
            break;
        }
    }
    return escaped && URLTool::decode(text, true).has_value();
}

bool looksLikeDateString(std::string_view text) {
    // The byte limits answer without counting: ten characters need at least ten bytes, and a very
    // long text is not walked at all.
    if (text.size() < 10 || text.size() > 40 * 4 * 8) return false;
    std::size_t characters = Unicode::characterCount(text);
    if (characters < 10 || characters > 40) return false;
    if (!Unicode::isNumber(Unicode::firstCharacter(text))) return false;
    return TimestampTool::parseDateString(text, TimeZone::utc()).has_value();
}

namespace {

// Character classes of the Base64 shape test, one table lookup per byte.
enum : unsigned char { base64Allowed = 1, base64Letter = 2, base64Hex = 4, base64Break = 8 };

// "F" is allowed, letter and hex; "G" lacks hex, "7" lacks letter, and the five signs are allowed
// but neither letter nor hex.
constexpr std::array<unsigned char, 256> base64Classes = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = base64Allowed | base64Letter | (c <= 'F' ? base64Hex : 0);
    for (int c = 'a'; c <= 'z'; ++c) table[c] = base64Allowed | base64Letter | (c <= 'f' ? base64Hex : 0);
    for (int c = '0'; c <= '9'; ++c) table[c] = base64Allowed | base64Hex;
    for (char c : {'+', '/', '=', '-', '_'}) table[static_cast<unsigned char>(c)] = base64Allowed;
    table['\n'] = base64Break;
    table['\r'] = base64Break;
    return table;
}();

// The same with a line break holding every class, so that breaks drop out
// of a block's common classes.
constexpr std::array<unsigned char, 256> base64BlockClasses = [] {
    std::array<unsigned char, 256> table = base64Classes;
    table['\n'] = 0xFF;
    table['\r'] = 0xFF;
    return table;
}();

}  // namespace

// Accepts Base64 only if it decodes to nearly all printable text. SGVsbG8gd29ybGQ= has 16
// characters, one of them padding; 15 % 4 is 3, and it decodes to the 11 characters of "Hello
// world".
bool looksLikeBase64(std::string_view text) {
    // One pass over the text decides the shape before anything is copied.
    // Blocks of 64 bytes are read without a branch per byte; a block holding
    // a character outside the set ends the test there.
    std::size_t breaks = 0;
    std::size_t padding = 0;
    unsigned char all = 0xFF;  // the classes every character has
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; i += 64) {
        const std::size_t end = std::min(n, i + 64);
        unsigned char every = 0xFF;  // the classes of every byte of the block (breaks count as every class)
        std::size_t blockBreaks = 0;
        std::size_t blockPadding = 0;
        for (std::size_t k = i; k < end; ++k) {
            // The AND leaves only the classes shared by the whole block, so one foreign character
            // clears base64Allowed.
            every &= base64BlockClasses[s[k]];
            blockBreaks += (s[k] == '\n') | (s[k] == '\r');
            blockPadding += s[k] == '=';
        }
        if (!(every & base64Allowed)) return false;
        breaks += blockBreaks;
        padding += blockPadding;
        all &= every;
    }
    const std::size_t bodyLength = text.size() - breaks;
    // A class missing from all means that at least one character lacks it. Hex digits only, like a
    // digest, or letters only, like a long word, are refused; "deadbeefcafe" fails both tests.
    const bool nonHex = !(all & base64Hex);
    const bool nonLetter = !(all & base64Letter);
    // One character left over after groups of four carries six bits, too few for a byte.
    if (bodyLength < 12 || !nonHex || !nonLetter || (bodyLength - padding) % 4 == 1) return false;
    std::string copy;
    std::string_view body = text;
    if (breaks > 0) {
        copy.reserve(bodyLength);
        std::size_t start = 0;
        // Copies the runs between breaks. copy is declared outside the block because body points
        // into it afterwards.
        while (start < text.size()) {
            std::size_t end = start;
            while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
            copy.append(text.substr(start, end - start));
            start = end + 1;
        }
        body = copy;
    }
    auto bytes = Base64Tool::decodeData(body);
    if (!bytes || bytes->empty()) return false;
    std::string_view decoded(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Only encoded text counts: bytes that are not valid UTF-8, such as those of a PNG, are
    // refused.
    if (!Unicode::isValidUTF8(decoded)) return false;
    std::size_t scalars = 0;
    std::size_t printable = 0;
    Unicode::forEachScalar(decoded, [&](char32_t c, std::size_t, std::size_t) {
        ++scalars;
        bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
        if (!control || c == U'\t' || c == U'\n' || c == U'\r') ++printable;
    });
    // Tabs and line breaks count as printable. Among 20 scalars, one other control character gives
    // 0.95 and passes, two give 0.9 and fail.
    double ratio = static_cast<double>(printable) / static_cast<double>(std::max<std::size_t>(scalars, 1));
    return ratio >= 0.95;
}

bool looksLikeHTMLEntities(std::string_view text) {
    if (text.find('&') == std::string_view::npos || text.find(';') == std::string_view::npos) return false;
    std::string decoded = HTMLEntityTool::decode(text);
    if (decoded == text) return false;
    // Decoding has to save at least six scalars. A lone "&amp;" saves four and fails; "&lt;b&gt;"
    // shrinks from 9 to 3 and just passes.
    return Unicode::scalarCount(text) >= Unicode::scalarCount(decoded) + 6;
}

bool looksLikeYAML(std::string_view text) {
    std::size_t contentLines = 0;
    std::size_t start = 0;
    // Stops at the second content line. Blank and comment lines do not count, nor does the empty
    // piece between "\r" and "\n", but a "---" line does.
    while (start < text.size() && contentLines < 2) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        std::string_view line = text.substr(start, end - start);
        std::size_t skip = line.find_first_not_of(' ');
        if (skip != std::string_view::npos && line[skip] != '#') ++contentLines;
        start = end + 1;
    }
    if (contentLines < 2) return false;
    // Every accepted value holds a mapping with a member (a list only of
    // such mappings), and the parser makes a member only from a key's ":" or
    // from a flow mapping's "{" (explicit "? " keys are refused): a text
    // with neither is not parsed.
    // (Two single-byte searches, far faster than one search for a set.)
    if (text.find(':') == std::string_view::npos && text.find('{') == std::string_view::npos) return false;
    auto parsed = YAMLTool::parse(text);
    return parsed && acceptsYAMLValue(*parsed, text);
}

// Prose can parse as YAML, so the value itself has to look like data. A list must hold nothing but
// non-empty mappings.
bool acceptsYAMLValue(const JSONValue& value, std::string_view text) {
    auto nonEmptyContainer = [](const JSONValue& v) { return v.isContainer() && v.childCount() > 0; };
    if (value.isArray()) {
        if (value.childCount() == 0) return false;
        for (const JSONValue& element : value.elements())
            if (!element.isObject() || element.childCount() == 0) return false;
        return true;
    }
    if (!value.isObject()) return false;
    // A leading document marker is evidence enough for a single member; without it, at least two
    // are needed.
    if (text.starts_with("---")) return value.childCount() >= 1;
    if (value.childCount() < 2) return false;
    for (const auto& member : value.members())
        if (member.key.view().empty() || member.key.view().find(' ') != std::string_view::npos) return false;
    // Two plain pairs are too little: "a: 1" and "b: 2" are refused, but pass once b holds a
    // non-empty list or a third pair follows.
    if (value.childCount() == 2) {
        auto it = value.members().begin();
        const JSONValue& a = it->value;
        const JSONValue& b = (it + 1)->value;
        return nonEmptyContainer(a) || nonEmptyContainer(b);
    }
    return true;
}

std::optional<ClipboardSuggestion> detect(std::string_view text, Instant now) {
    using Kind = ClipboardSuggestion::Kind;
    if (text.size() > maxLength) return std::nullopt;
    std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return std::nullopt;
    // Only tests 8 and 9 ask, and the first white space settles it.
    auto hasWhitespace = [&] {
        for (std::size_t i = 0; i < trimmed.size();) {
            const auto d = Unicode::decodeScalar(trimmed, i);
            if (Unicode::isWhitespace(d.scalar)) return true;
            i += std::max<std::size_t>(d.length, 1);
        }
        return false;
    };
    // The suggestion gets its own string because trimmed only points into the caller's text. For a
    // token, a "Bearer " prefix is still in it.
    auto make = [&](Kind kind, Tool tool) { return ClipboardSuggestion{kind, tool, std::string(trimmed)}; };
    // The order settles overlaps: a JSON object over several lines can also pass as YAML, and a
    // URL with escapes in its query can also pass looksPercentEncoded.
    if (looksLikeJWT(trimmed)) return make(Kind::jwt, Tool::jwt);
    if (looksLikeJSON(trimmed)) return make(Kind::json, Tool::json);
    if (ColorTool::looksLikeColorLiteral(trimmed)) return make(Kind::color, Tool::color);
    if (CronTool::looksLikeCron(trimmed)) return make(Kind::cron, Tool::cron);
    if (looksLikeUnixTimestamp(trimmed, now)) return make(Kind::unixTimestamp, Tool::timestamp);
    if (looksLikeHexNumber(trimmed)) return make(Kind::hexNumber, Tool::numberBase);
    if (looksLikeBinaryNumber(trimmed)) return make(Kind::binaryNumber, Tool::numberBase);
    const bool noWhitespace = !hasWhitespace();
    if (noWhitespace && looksLikeURL(trimmed)) return make(Kind::url, Tool::url);
    if (noWhitespace && looksPercentEncoded(trimmed)) return make(Kind::percentEncoded, Tool::url);
    if (looksLikeDateString(trimmed)) return make(Kind::dateString, Tool::timestamp);
    if (looksLikeBase64(trimmed)) return make(Kind::base64, Tool::base64);
    if (looksLikeHTMLEntities(trimmed)) return make(Kind::htmlEntities, Tool::html);
    if (looksLikeYAML(trimmed)) return make(Kind::yaml, Tool::yaml);
    return std::nullopt;
}

}  // namespace tinkerdesk::ClipboardDetector
