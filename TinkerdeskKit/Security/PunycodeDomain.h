#pragma once
// Punycode (RFC 3492) and its use on domain names: each label with a
// character outside ASCII becomes "xn--" and its Punycode, and back. Labels
// are lower-cased, a capital sigma to "σ" wherever it stands as the IDNA
// mapping has it; no other UTS #46 mapping is made (the screen says so), so
// full-width dots or compatibility characters stay as typed.
//
// The shape of Punycode::encode/decode is ours: code points in, ASCII out (and
// back), nothing on overflow or on text that is not Punycode.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

namespace Punycode {

// The Punycode of the code points (lower-case digits, the basic code points
// as they are); nothing when the arithmetic would overflow.
std::optional<std::string> encode(std::u32string_view codePoints);
// The code points of the Punycode text (digits in either case); nothing for a
// character outside ASCII, a truncated or overflowing number, or a code
// point that is not a Unicode scalar.
std::optional<std::u32string> decode(std::string_view text);

}  // namespace Punycode

// One label of the first line converted.
struct PunycodeLabel {
    int id = 0;  // the label's index in its line
    std::string unicode;
    std::string ascii;
    bool converted = false;  // the label needed Punycode
    std::optional<std::string> warning;

    friend bool operator==(const PunycodeLabel&, const PunycodeLabel&) = default;
};

struct PunycodeResult {
    std::string output;
    std::vector<PunycodeLabel> labels;  // those of the first non-empty line
    std::vector<std::string> warnings;  // without repeats, in order of first appearance
    std::optional<std::string> error;   // "Line " + number + ": " + reason

    friend bool operator==(const PunycodeResult&, const PunycodeResult&) = default;
};

namespace PunycodeDomain {

inline constexpr std::size_t maxLabelLength = 63;
inline constexpr std::size_t maxDomainLength = 253;

// Each line (split at line feeds, trimmed; blank lines stay as empty output
// lines) converted towards "xn--" ASCII or back to Unicode. In a URL only the
// host is converted, in an e-mail address only the part after the last "@".
// The first line that cannot be converted ends the run with an error and no
// output. Never fails itself.
PunycodeResult convert(std::string_view text, bool toASCII);

// Whether the text's lower-cased form contains "xn--" and it is all ASCII.
bool looksEncoded(std::string_view text);

}  // namespace PunycodeDomain

}  // namespace tinkerdesk
