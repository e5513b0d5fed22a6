/*
 * Converts domain names between Unicode and "xn--" ASCII, in either direction, line by line.
 * convert splits the text and hands each line to convertLine, which finds the host in it;
 * convertHost then turns the host into labels and uses the Punycode encoder or decoder where a
 * label needs it. Converted text is appended straight to one shared output string, so a failure
 * part way leaves a partial line there, and convert clears the whole output. Both spellings of a
 * label are worked out whatever the direction; toASCII only picks which one is written.
 */
#include "TinkerdeskKit/Security/PunycodeDomain.h"

#include <algorithm>
#include <cstdint>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// The parameters RFC 3492 fixes for Punycode. Encoder and decoder share them, and a change to any
// would make text that other implementations read differently.
constexpr std::uint32_t base = 36, tMin = 1, tMax = 26, skew = 38, damp = 700;
constexpr std::uint32_t initialBias = 72, initialN = 128;
// The 32-bit ceiling for the encoder's and decoder's numbers. It is held in 64 bits so that the
// overflow checks can compare with it, and go one past it, without wrapping.
constexpr std::uint64_t maxInt = 0xFFFFFFFFu;

// Picks the bias for the next number from the size of the last one, so that the digit thresholds
// fit numbers of similar size. points counts the code points including the one just handled, so it
// is never zero. Each pass of the loop divides by 35 until delta is at most 455. For "bücher",
// adapt(745, 6, true) takes 745 / 700 = 1, adds 1 / 6 = 0, and returns 36 * 1 / 39 = 0.
std::uint32_t adapt(std::uint64_t delta, std::uint64_t points, bool first) {
    delta = first ? delta / damp : delta / 2;
    delta += delta / points;
    std::uint32_t k = 0;
    while (delta > ((base - tMin) * tMax) / 2) {
        delta /= base - tMin;
        k += base;
    }
    return static_cast<std::uint32_t>(k + (base - tMin + 1) * delta / (delta + skew));
}

// The threshold of the digit at position k, clamped to 1 through 26; a digit below it ends the
// number. Testing k <= bias first also keeps the unsigned subtraction from wrapping. With bias 72,
// positions 36 and 72 give 1 and position 108 gives 26.
std::uint32_t threshold(std::uint32_t k, std::uint32_t bias) {
    if (k <= bias) return tMin;
    if (k >= bias + tMax) return tMax;
    return k - bias;
}

char digitChar(std::uint64_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + (d - 26)); }

// The inverse of digitChar, but taking letters in either case: a to z are 0 to 25 and the digits 0
// to 9 are 26 to 35. Other characters give -1, which decode treats as an error.
int digitValue(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= '0' && c <= '9') return c - '0' + 26;
    return -1;
}

// The scalars of the text into out, which keeps its allocation from label
// to label.
void codePointsInto(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto d = Unicode::decodeScalar(text, i);
        out.push_back(d.malformed ? U'\uFFFD' : d.scalar);
        // Steps at least one byte even if the decoder reports a length of zero, or the loop would
        // not end.
        i += d.length ? d.length : 1;
    }
}

std::string utf8(std::u32string_view points) {
    std::string out;
    for (const char32_t c : points) Unicode::appendUTF8(out, c);
    return out;
}

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Lower-casing writes a capital sigma at the end of a word as final "ς",
// which makes another domain than the "σ" the IDNA mapping (like case
// folding) gives it wherever it stands. Mapped first, the sigma takes no part
// in that rule, and the root locale's lower-casing has no other rule that
// looks at the neighbours. A "ς" typed as such stays.
std::string lowercasedLabel(std::string_view label) {
    constexpr std::string_view capitalSigma = "\u03A3", smallSigma = "\u03C3";
    if (label.find(capitalSigma) == std::string_view::npos) return Unicode::lowercased(label);
    std::string mapped(label);
    // The search can resume at the same position, because the small sigma just written there does
    // not match the capital one.
    for (std::size_t at = mapped.find(capitalSigma); at != std::string::npos; at = mapped.find(capitalSigma, at))
        mapped.replace(at, capitalSigma.size(), smallSigma);
    return Unicode::lowercased(mapped);
}

std::string quoted(std::string_view text) { return "“" + MessageQuote::excerpt(text) + "”"; }

// Declared ahead because convertHost calls it before its definition.
bool encodeAppend(std::u32string_view input, std::string& out);

const char* const labelTooLong = "Labels longer than 63 characters are not valid in DNS.";
const char* const domainTooLong = "Domains longer than 253 characters are not valid in DNS.";

// What converting one line found besides its text.
struct LineOutcome {
    std::optional<std::string> error;  // the reason, without the line number
    bool labelTooLong = false;
};

// The host (or the whole text) converted label by label onto converted.
// Only the first line's labels are kept (labels given), so the other lines
// make no label list at all.
bool convertHost(std::string_view host, bool toASCII, LineOutcome& outcome, std::string& converted,
                 std::vector<PunycodeLabel>* labels) {
    std::size_t start = 0;
    int id = 0;
    // One label object and one scalar buffer serve all labels of the host, to reuse their
    // allocations. The fields that are not assigned on every path, converted and warning, must
    // therefore be reset for each label.
    PunycodeLabel label;
    std::u32string scalars;
    for (;;) {
        const std::size_t dot = host.find('.', start);
        const std::string_view raw = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        const bool last = dot == std::string_view::npos;
        // "a." passes, since its empty piece is the last and follows a dot. An empty host, "." and
        // "a..b" all fail here.
        if (raw.empty()) {
            // Only the root's empty label, after a final dot, is allowed.
            if (!(last && start > 0)) {
                outcome.error = "the domain has an empty label";
                return false;
            }
            break;
        }
        label.id = id++;
        label.converted = false;
        label.warning.reset();
        if (isASCII(raw)) {
            label.ascii.assign(raw);
            for (char& c : label.ascii)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
            if (label.ascii.starts_with("xn--")) {
                // Decoded even when the target is ASCII, so a broken "xn--" label is an error in
                // both directions. The prefix is recognised in any case because the label was
                // lower-cased just before.
                const auto decoded = Punycode::decode(std::string_view(label.ascii).substr(4));
                if (!decoded) {
                    outcome.error = quoted(raw) + " is not valid Punycode";
                    return false;
                }
                label.unicode = utf8(*decoded);
                label.converted = true;
            } else {
                label.unicode = label.ascii;
            }
        } else {
            label.unicode = lowercasedLabel(raw);
            codePointsInto(label.unicode, scalars);
            label.ascii.assign("xn--");
            // The encoder appends behind the "xn--" already in label.ascii, which saves a
            // temporary string.
            if (!encodeAppend(scalars, label.ascii)) {
                outcome.error = quoted(raw) + " is too long to encode as Punycode";
                return false;
            }
            label.converted = true;
        }
        // The limit applies to the ASCII spelling, including "xn--", even when Unicode is written.
        // It only warns; the label is still converted.
        if (label.ascii.size() > PunycodeDomain::maxLabelLength) {
            label.warning = labelTooLong;
            outcome.labelTooLong = true;
        }
        // The dot depends on the label's index and not on converted being empty, as converted
        // already holds earlier lines and whatever precedes the host.
        if (label.id > 0) converted += '.';
        converted += toASCII ? label.ascii : label.unicode;
        if (labels) labels->push_back(label);
        if (last) break;
        start = dot + 1;
    }
    // The loop leaves without writing anything for the root's empty label, so its final dot is put
    // back here.
    if (host.ends_with('.')) converted += '.';
    return true;
}

// Appends the converted line to output; on an error output may hold part
// of it, and the caller drops the whole output anyway.
LineOutcome convertLine(std::string_view line, bool toASCII, std::string& output,
                        std::vector<PunycodeLabel>* labels) {
    LineOutcome outcome;
    std::size_t hostBegin = 0, hostEnd = line.size();
    if (const std::size_t scheme = line.find("://"); scheme != std::string_view::npos) {
        hostBegin = scheme + 3;
        hostEnd = line.find_first_of("/?#", hostBegin);
        if (hostEnd == std::string_view::npos) hostEnd = line.size();
        if (const std::size_t at = line.substr(hostBegin, hostEnd - hostBegin).rfind('@'); at != std::string_view::npos)
            hostBegin += at + 1;
        const std::string_view authority = line.substr(hostBegin, hostEnd - hostBegin);
        if (authority.starts_with('[')) {  // an IPv6 literal has no labels
            output.append(line);
            return outcome;
        }
        if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos)
            hostEnd = hostBegin + colon;
    } else if (const std::size_t at = line.rfind('@'); at != std::string_view::npos) {
        hostBegin = at + 1;
    }
    output.append(line.substr(0, hostBegin));
    if (!convertHost(line.substr(hostBegin, hostEnd - hostBegin), toASCII, outcome, output, labels)) return outcome;
    output.append(line.substr(hostEnd));
    return outcome;
}

// Appends the Punycode of the code points to out; false on overflow, when
// out may hold part of it.
bool encodeAppend(std::u32string_view input, std::string& out) {
    // out may already hold "xn--", so the basic characters are counted from here and not from the
    // start of the string.
    const std::size_t begin = out.size();
    out.reserve(begin + input.size() * 2 + 1);
    for (const char32_t c : input)
        if (c < 0x80) out.push_back(static_cast<char>(c));
    const std::uint64_t basic = out.size() - begin;
    std::uint64_t handled = basic;
    // The hyphen separates the literal ASCII characters from the encoded numbers. It is written
    // whenever there are such characters, even if no number follows: "abc" becomes "abc-", which
    // decode turns back into "abc".
    if (basic > 0) out.push_back('-');
    std::uint64_t n = initialN, delta = 0;
    std::uint32_t bias = initialBias;
    while (handled < input.size()) {
        // Finds the smallest code point not yet handled. Those below n are done, so while handled
        // is short of the input size one exists, and m does not keep its start value.
        std::uint64_t m = maxInt + 1;
        for (const char32_t c : input)
            if (c >= n && c < m) m = c;
        // Written as a division so that the test itself cannot overflow. For "bücher", five
        // characters are handled and the jump from 128 to 252 adds 124 * 6 = 744 to delta.
        if ((m - n) > (maxInt - delta) / (handled + 1)) return false;
        delta += (m - n) * (handled + 1);
        n = m;
        for (const char32_t c : input) {
            // Each smaller code point passed is one more insertion position skipped. In "bücher"
            // the "b" raises 744 to 745, the number written for "ü".
            if (c < n && ++delta > maxInt) return false;
            if (c != n) continue;
            std::uint64_t q = delta;
            // Writes delta as a variable-length number, lowest digit first. With bias 72, 745
            // gives 1 + 744 % 35 = 10, "k"; then 21 gives 1 + 20 % 35 = 21, "v"; then 0 is below
            // the threshold 26 and ends the number as "a". The result is "bcher-kva".
            for (std::uint32_t k = base;; k += base) {
                const std::uint32_t t = threshold(k, bias);
                if (q < t) break;
                out.push_back(digitChar(t + (q - t) % (base - t)));
                q = (q - t) / (base - t);
            }
            out.push_back(digitChar(q));
            bias = adapt(delta, handled + 1, handled == basic);
            delta = 0;
            ++handled;
        }
        // Moves the state past the end of the text to the next code point value, matching the
        // wrap-around that decode makes with its division by length.
        ++delta;
        ++n;
    }
    return true;
}


}  // namespace

namespace Punycode {

std::optional<std::string> encode(std::u32string_view input) {
    std::string out;
    if (!encodeAppend(input, out)) return std::nullopt;
    return out;
}

std::optional<std::u32string> decode(std::string_view input) {
    if (!isASCII(input)) return std::nullopt;
    std::u32string out;
    // The last hyphen is the separator, since earlier ones can be literal characters of the label.
    // Without a hyphen the whole input is encoded numbers.
    const std::size_t delimiter = input.rfind('-');
    std::size_t in = 0;
    if (delimiter != std::string_view::npos) {
        for (std::size_t j = 0; j < delimiter; ++j) out.push_back(static_cast<unsigned char>(input[j]));
        in = delimiter + 1;
    }
    std::uint64_t n = initialN, i = 0;
    std::uint32_t bias = initialBias;
    while (in < input.size()) {
        const std::uint64_t oldI = i;
        std::uint64_t w = 1;
        for (std::uint32_t k = base;; k += base) {
            // The input ended inside a number: only a digit below its threshold completes one.
            if (in >= input.size()) return std::nullopt;
            const int digit = digitValue(input[in++]);
            if (digit < 0) return std::nullopt;
            // Both this check and the one on w run before the arithmetic they protect, so i and w
            // stay within maxInt.
            if (static_cast<std::uint64_t>(digit) > (maxInt - i) / w) return std::nullopt;
            i += static_cast<std::uint64_t>(digit) * w;
            const std::uint32_t t = threshold(k, bias);
            if (static_cast<std::uint32_t>(digit) < t) break;
            if (w > maxInt / (base - t)) return std::nullopt;
            w *= base - t;
        }
        const std::uint64_t length = out.size() + 1;
        // i was stepped past the previous insertion, so oldI is zero for the first number only.
        // This must agree with the encoder's handled == basic, or the two would choose different
        // thresholds.
        bias = adapt(i - oldI, length, oldI == 0);
        if (i / length > maxInt - n) return std::nullopt;
        // One number carries both the code point and its place: the quotient moves n on, the
        // remainder is the index. For "kva", 745 / 6 = 124 gives 128 + 124 = 252, "ü", and 745 % 6
        // = 1 puts it after the "b".
        n += i / length;
        i %= length;
        // Surrogates and values past U+10FFFF are refused, so the decoded numbers yield only code
        // points that UTF-8 can express.
        if (n < 0x80 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(i), static_cast<char32_t>(n));
        ++i;
    }
    return out;
}

}  // namespace Punycode

namespace PunycodeDomain {

PunycodeResult convert(std::string_view text, bool toASCII) {
    PunycodeResult result;
    if (text.empty()) return result;
    bool haveLabels = false;
    std::size_t start = 0, number = 0;
    auto warn = [&](const std::string& warning) {
        if (std::find(result.warnings.begin(), result.warnings.end(), warning) == result.warnings.end())
            result.warnings.push_back(warning);
    };
    // Encoded text is longer than the input; decoded text is shorter.
    result.output.reserve(toASCII ? text.size() + text.size() / 2 : text.size());
    for (;;) {
        // Blank lines are counted too, so the number in an error message matches the line in the
        // input.
        ++number;
        const std::size_t end = text.find('\n', start);
        const std::string_view line = Unicode::trimmed(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (number > 1) result.output += '\n';
        if (!line.empty()) {
            const std::size_t lineStart = result.output.size();
            const LineOutcome outcome = convertLine(line, toASCII, result.output, haveLabels ? nullptr : &result.labels);
            if (outcome.error) {
                // Drops the lines already converted as well; warnings gathered from them stay in
                // the result.
                result.output.clear();
                // The labels of an earlier line stay; a failed first line lists none.
                if (!haveLabels) result.labels.clear();
                result.error = "Line " + std::to_string(number) + ": " + *outcome.error;
                return result;
            }
            if (outcome.labelTooLong) warn(labelTooLong);
            const std::string_view converted = std::string_view(result.output).substr(lineStart);
            // The 253 limit is tested only on a bare domain in ASCII form. In a URL or e-mail
            // address the line's length would include more than the domain.
            if (toASCII && converted.size() > maxDomainLength && converted.find("://") == std::string_view::npos &&
                converted.find('@') == std::string_view::npos)
                warn(domainTooLong);
            // Set even if the line produced no labels, as with an IPv6 literal, so labels never
            // come from a later line.
            haveLabels = true;
        }
        // Tested after the line is handled, so text ending in a line feed gets a last, empty line
        // and keeps that line feed in the output.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

bool looksEncoded(std::string_view text) {
    // A hint only: "xn--" may stand anywhere in the text and nothing is decoded, so convert can
    // still report an error.
    return isASCII(text) && ASCII::containsIgnoringCase(text, "xn--");
}

}  // namespace PunycodeDomain

}  // namespace tinkerdesk
