/*
 * Reads IPv4 and IPv6 addresses and blocks, derives their ranges and counts, splits blocks and
 * merges lists of them. Both versions are held as 128-bit numbers, with IPv4 in the low 32 bits,
 * so the same mask arithmetic serves both once a width of 32 or 128 is chosen. Text goes through
 * the address parsers into blocks that keep the address as typed, and the network is computed on
 * demand. Ranges are inclusive throughout, because the end of the whole IPv6 space plus one, and
 * its size of 2^128, don't fit the integer type; much of the branching exists for that edge. Long
 * list operations poll a cancellation token and return nothing when it is set.
 */
#include "TinkerdeskKit/Security/CIDRTool.h"
#include "TinkerdeskKit/Support/ASCII.h"

#include <algorithm>
#include <array>

namespace tinkerdesk {

namespace {

constexpr UInt128 allOnes128 = ~UInt128(0);

// Converts to any Expected with a CIDRError, whatever value the calling parser or splitter would
// give.
Unexpected<CIDRError> fail(std::string message) { return Unexpected(CIDRError{std::move(message)}); }

// 128 is a separate case because shifting a 128-bit value by its full width is undefined.
UInt128 widthMask(int width) noexcept { return width == 128 ? allOnes128 : (UInt128(1) << width) - 1; }

// The host bits of a prefix: the low width - prefix bits set.
UInt128 hostBits(int width, int prefix) noexcept {
    // For width 32 and prefix 24 this is 8 bits, giving 0xff; for an IPv6 /0 it is 128, which
    // can't be shifted. A prefix equal to the width gives 0.
    const int bits = width - prefix;
    return bits >= 128 ? allOnes128 : (UInt128(1) << bits) - 1;
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The -1 for anything else is what ends a group when parseV6() scans ahead.
int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Expected<std::uint32_t, CIDRError> parseV4(std::string_view text) {
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t i = 0;
    while (true) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        const std::size_t length = i - start;
        // Covers an empty text, two dots in a row and a dot at the end; only a foreign character
        // gets the message about allowed characters.
        if (length == 0) {
            if (i < text.size() && text[i] != '.')
                return fail("An IPv4 address may contain only digits and dots.");
            return fail("An IPv4 address needs four numbers separated by dots.");
        }
        // A lone "0" is fine, while "010" is refused rather than read as 10.
        if (length > 1 && text[start] == '0')
            return fail("A number in an IPv4 address can't have a leading zero, since it could be read as octal.");
        // Must come before the digits are added up: with at most three of them the sum stays
        // within 999 and can't overflow an int.
        if (length > 3) return fail("Each number in an IPv4 address must be between 0 and 255.");
        int part = 0;
        for (std::size_t k = start; k < i; ++k) part = part * 10 + (text[k] - '0');
        if (part > 255) return fail("Each number in an IPv4 address must be between 0 and 255.");
        value = (value << 8) | static_cast<std::uint32_t>(part);
        ++parts;
        if (i == text.size()) break;
        if (text[i] != '.') return fail("An IPv4 address may contain only digits and dots.");
        // A dot after the fourth number is caught here, so value never takes in a fifth number.
        if (parts == 4) return fail("An IPv4 address has exactly four numbers separated by dots.");
        ++i;
    }
    if (parts != 4) return fail("An IPv4 address needs four numbers separated by dots.");
    return value;
}

// Collects 16-bit groups on each side of "::" and puts them together at the end, when it is known
// how many zero groups the gap stands for. In 2001:db8::1 the head holds two groups and the tail
// one, so the gap is five.
Expected<UInt128, CIDRError> parseV6(std::string_view text) {
    if (text.find('%') != std::string_view::npos)
        return fail("Zone identifiers such as %eth0 belong to one machine's link and can't be part of a CIDR block; "
                    "remove the zone.");
    // Groups before and after the "::", as 16-bit values; an embedded IPv4
    // address adds two.
    std::array<std::uint16_t, 8> head{};
    // Either side can hold all eight groups, and push() limits the sum of both, so neither array
    // can be overrun.
    std::array<std::uint16_t, 8> tail{};
    int headCount = 0;
    int tailCount = 0;
    bool compressed = false;
    std::size_t i = 0;
    // A leading "::" needs its own case, since in the loop a double colon is recognised only by
    // its second colon, the first having been consumed after a group.
    if (text.size() >= 2 && text[0] == ':' && text[1] == ':') {
        compressed = true;
        i = 2;
    } else if (!text.empty() && text[0] == ':') {
        return fail("An IPv6 address can't begin with a single colon.");
    }
    const auto groupCount = [&] { return headCount + tailCount; };
    // Refuses a ninth group and otherwise files the group by whether "::" has been seen yet.
    const auto push = [&](std::uint16_t group) -> bool {
        if (groupCount() >= 8) return false;
        if (compressed) tail[static_cast<std::size_t>(tailCount++)] = group;
        else head[static_cast<std::size_t>(headCount++)] = group;
        return true;
    };
    const char* tooMany = "An IPv6 address has at most eight groups.";
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && hexValue(text[i]) >= 0) ++i;
        // The digits before the dot were scanned as hexadecimal, so parsing restarts at start and
        // not at i. parseV4() must consume the rest of the text, which is what forces the dotted
        // part to be last.
        if (i < text.size() && text[i] == '.') {
            // The last 32 bits as a dotted IPv4 address.
            const Expected<std::uint32_t, CIDRError> v4 = parseV4(text.substr(start));
            if (!v4) return fail("The IPv4 part of an IPv6 address is not valid: " + v4.error().message);
            // The dotted part fills two groups, so at most six may come before it; with this check
            // neither push below can fail.
            if (groupCount() > 6) return fail(tooMany);
            push(static_cast<std::uint16_t>(*v4 >> 16));
            push(static_cast<std::uint16_t>(*v4 & 0xffff));
            i = text.size();
            break;
        }
        const std::size_t length = i - start;
        // Nothing was scanned: either this is the second colon of a "::" or the character doesn't
        // belong here. For "1::" the loop reads "1", steps over the first colon and lands here on
        // the second.
        if (length == 0) {
            if (i < text.size() && text[i] == ':') {
                if (compressed) return fail("An IPv6 address can contain \"::\" only once.");
                // "::" in the middle or at the end.
                compressed = true;
                ++i;
                continue;
            }
            return fail("An IPv6 address may contain only hexadecimal digits, colons and, at its end, an IPv4 "
                        "address.");
        }
        // Leading zeros are allowed, but four digits is the limit, so the group fits the 16 bits
        // it is cast to.
        if (length > 4) return fail("Each group of an IPv6 address has at most four hexadecimal digits.");
        unsigned group = 0;
        for (std::size_t k = start; k < i; ++k) group = group * 16 + static_cast<unsigned>(hexValue(text[k]));
        if (!push(static_cast<std::uint16_t>(group))) return fail(tooMany);
        if (i == text.size()) break;
        if (text[i] != ':')
            return fail("An IPv6 address may contain only hexadecimal digits, colons and, at its end, an IPv4 "
                        "address.");
        ++i;
        // Only a single colon can end the text here: in "1::" another colon still follows.
        if (i == text.size()) {
            return fail("An IPv6 address can't end with a single colon.");
        }
    }
    // "::" must replace at least one group, so eight written groups together with it are refused.
    if (compressed) {
        if (groupCount() > 7) return fail("An IPv6 address with \"::\" has at most seven other groups.");
    } else if (groupCount() != 8) {
        return fail("An IPv6 address needs eight groups, or \"::\" in place of zero groups.");
    }
    // The head is moved to the top and the tail stays at the bottom, leaving zeros between. With
    // two head groups the shift is 16 * 6 = 96 bits.
    UInt128 value = 0;
    for (int k = 0; k < headCount; ++k) value = (value << 16) | head[static_cast<std::size_t>(k)];
    if (headCount > 0) value <<= 16 * (8 - headCount);  // a shift by 128 would be undefined
    UInt128 low = 0;
    for (int k = 0; k < tailCount; ++k) low = (low << 16) | tail[static_cast<std::size_t>(k)];
    return value | low;
}

std::string v4Text(std::uint32_t value) {
    std::string out;
    out.reserve(15);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += std::to_string((value >> shift) & 0xff);
        if (shift) out += '.';
    }
    return out;
}

// Writes the short form: lower-case digits without leading zeros and the longest run of zero
// groups as "::". Text written this way can be read back by parseV6().
std::string v6Text(UInt128 value) {
    std::array<unsigned, 8> groups{};
    for (int k = 0; k < 8; ++k) groups[static_cast<std::size_t>(k)] = static_cast<unsigned>((value >> (112 - 16 * k)) & 0xffff);
    // IPv4-mapped addresses read best with their IPv4 part dotted.
    if ((value >> 32) == 0xffff) return "::ffff:" + v4Text(static_cast<std::uint32_t>(value));
    int bestStart = -1;
    int bestLength = 0;
    for (int k = 0; k < 8;) {
        if (groups[static_cast<std::size_t>(k)] != 0) {
            ++k;
            continue;
        }
        int end = k;
        while (end < 8 && groups[static_cast<std::size_t>(end)] == 0) ++end;
        // Strictly greater, so the first of equal runs wins: 2001:db8:0:0:1:0:0:1 is written
        // 2001:db8::1:0:0:1.
        if (end - k > bestLength) {
            bestStart = k;
            bestLength = end - k;
        }
        k = end;
    }
    // A single zero group is written as "0"; the -1 then matches no index in the loop below.
    if (bestLength < 2) bestStart = -1;
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(39);
    for (int k = 0; k < 8; ++k) {
        if (k == bestStart) {
            out += "::";
            // One less than the run, because the loop's own increment adds the last step.
            k += bestLength - 1;
            continue;
        }
        // After "::" the colon is already there, and a further one would make ":::".
        if (!out.empty() && out.back() != ':') out += ':';
        const unsigned g = groups[static_cast<std::size_t>(k)];
        bool started = false;
        for (int shift = 12; shift >= 0; shift -= 4) {
            const unsigned d = (g >> shift) & 0xf;
            // Skips leading zeros but keeps later ones, and writes the last digit in any case so
            // that a zero group isn't empty: 0x0db8 gives "db8" and 0 gives "0".
            if (d || started || shift == 0) {
                out += digits[d];
                started = true;
            }
        }
    }
    return out;
}

// A dotted netmask to its prefix length, or nothing when its one bits are not
// contiguous from the left.
std::optional<int> prefixOfMask(std::uint32_t mask) noexcept {
    const std::uint32_t inverted = ~mask;
    if ((inverted & (inverted + 1)) != 0) return std::nullopt;
    int prefix = 0;
    for (std::uint32_t m = mask; m & 0x80000000u; m <<= 1) ++prefix;
    return prefix;
}

// 2^128 doesn't fit the value, so it is told apart by the flag with value 0; callers have to look
// at the flag before using the number.
CIDRCount countOfBits(int bits) noexcept {
    if (bits >= 128) return {0, true};
    return {UInt128(1) << bits, false};
}

// An inclusive range of one version's addresses.
struct Span {
    IPAddress::Version version;
    UInt128 first;
    UInt128 last;
};

// The number of trailing zero bits of value, width when value is 0.
int trailingZeros(UInt128 value, int width) noexcept {
    // The builtin is undefined for 0, so zero is answered first; past the test of the low half,
    // the high half must be nonzero.
    if (value == 0) return width;
    const auto low = static_cast<std::uint64_t>(value);
    if (low != 0) return __builtin_ctzll(low);
    return 64 + __builtin_ctzll(static_cast<std::uint64_t>(value >> 64));
}

// The bit length of value (0 for 0).
int bitLength(UInt128 value) noexcept {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const auto low = static_cast<std::uint64_t>(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// The fewest aligned blocks covering first...last, appended in order.
void appendCover(IPAddress::Version version, UInt128 first, UInt128 last, std::vector<CIDRBlock>& out) {
    const int width = version == IPAddress::Version::v4 ? 32 : 128;
    while (true) {
        // The largest block that starts at first (its alignment) and ends no
        // later than last. span - 1 = last - first may be all ones.
        int bits = trailingZeros(first, width);
        const UInt128 remaining = last - first;  // addresses left, minus one
        // The largest power of two not above remaining + 1.
        const int fit = remaining == allOnes128 ? 128 : bitLength(remaining + 1) - 1;
        bits = std::min(bits, fit);
        out.push_back({IPAddress{version, first}, width - bits});
        const UInt128 blockLast = first + hostBits(128, 128 - bits);
        // Returning before the addition keeps first from wrapping when the range ends at the
        // highest address.
        if (blockLast >= last) return;
        first = blockLast + 1;
    }
}

}  // namespace

std::string uint128Description(UInt128 value) {
    // The loop below would write no digit at all for zero.
    if (value == 0) return "0";
    // The largest value has 39 digits, so the buffer can't overflow. They are produced from the
    // last to the first and reversed afterwards.
    char buffer[40];
    int n = 0;
    while (value != 0) {
        buffer[n++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    std::string out(buffer, static_cast<std::size_t>(n));
    std::reverse(out.begin(), out.end());
    return out;
}

std::strong_ordering operator<=>(const IPAddress& a, const IPAddress& b) noexcept {
    // The version decides before the value, so an IPv4 address never equals an IPv6 address with
    // the same number.
    if (a.version != b.version) return a.version <=> b.version;
    if (a.value < b.value) return std::strong_ordering::less;
    if (a.value > b.value) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

Expected<IPAddress, CIDRError> IPAddress::parse(std::string_view text) {
    text = ASCII::trimmed(text, ASCII::spacesTabsAndLineBreaks);
    if (text.empty()) return fail("Type an IPv4 or IPv6 address.");
    if (text.find(':') != std::string_view::npos) {
        Expected<UInt128, CIDRError> v6 = parseV6(text);
        if (!v6) return Unexpected(std::move(v6).error());
        return IPAddress::v6(*v6);
    }
    Expected<std::uint32_t, CIDRError> v4 = parseV4(text);
    if (!v4) return Unexpected(std::move(v4).error());
    return IPAddress::v4(*v4);
}

std::string IPAddress::description() const {
    return version == Version::v4 ? v4Text(static_cast<std::uint32_t>(value)) : v6Text(value);
}

std::string CIDRCount::description() const {
    // 2^128 spelled out, because value can't hold it.
    return isFullIPv6Space ? std::string("340282366920938463463374607431768211456") : uint128Description(value);
}

IPAddress CIDRBlock::network() const noexcept {
    return {address.version, address.value & ~hostBits(address.bitWidth(), prefix) & widthMask(address.bitWidth())};
}

IPAddress CIDRBlock::mask() const noexcept {
    // The complement is taken over 128 bits, so for IPv4 it has ones above bit 31; the width mask
    // removes them. A /24 gives 0xffffff00.
    return {address.version, ~hostBits(address.bitWidth(), prefix) & widthMask(address.bitWidth())};
}

IPAddress CIDRBlock::wildcard() const noexcept { return {address.version, hostBits(address.bitWidth(), prefix)}; }

IPAddress CIDRBlock::last() const noexcept {
    return {address.version, network().value | hostBits(address.bitWidth(), prefix)};
}

IPAddress CIDRBlock::firstHost() const noexcept {
    const int width = address.bitWidth();
    const IPAddress net = network();
    return width - prefix <= 1 ? net : IPAddress{address.version, net.value + 1};
}

IPAddress CIDRBlock::lastHost() const noexcept {
    const IPAddress end = last();
    // Only IPv4 has a broadcast address to leave out, and only above two addresses; an IPv6 block
    // can be used to its end.
    if (address.version == IPAddress::Version::v4 && 32 - prefix > 1) return {end.version, end.value - 1};
    return end;
}

CIDRCount CIDRBlock::addressCount() const noexcept { return countOfBits(address.bitWidth() - prefix); }

// Agrees with firstHost() and lastHost(): a /31 counts 2, an IPv4 /30 counts 4 - 2 = 2 and an IPv6
// /64 counts 2^64 - 1. Change the three together.
CIDRCount CIDRBlock::hostCount() const noexcept {
    const int bits = address.bitWidth() - prefix;
    if (bits <= 1) return countOfBits(bits);
    if (bits >= 128) return {allOnes128, false};  // 2^128 - 1: all but the anycast address
    const UInt128 all = UInt128(1) << bits;
    return {address.version == IPAddress::Version::v4 ? all - 2 : all - 1, false};
}

bool CIDRBlock::contains(const IPAddress& other) const noexcept {
    if (other.version != address.version) return false;
    return (other.value & ~hostBits(address.bitWidth(), prefix)) == network().value;
}

bool CIDRBlock::contains(const CIDRBlock& other) const noexcept {
    // Aligned blocks are either nested or disjoint, so a prefix at least as long plus one address
    // inside proves that the whole block is inside. Host bits in the other address don't disturb
    // the test.
    return other.address.version == address.version && other.prefix >= prefix && contains(other.address);
}

std::string CIDRBlock::description() const { return address.description() + "/" + std::to_string(prefix); }

std::string CIDRBlock::networkDescription() const { return network().description() + "/" + std::to_string(prefix); }

Expected<CIDRBlock, CIDRError> CIDRTool::parseBlock(std::string_view text) {
    text = ASCII::trimmed(text, ASCII::spacesTabsAndLineBreaks);
    if (text.empty()) return fail("Type a CIDR block such as 192.168.1.0/24 or 2001:db8::/32.");
    std::string_view addressText;
    std::string_view prefixText;
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        addressText = text.substr(0, slash);
        prefixText = text.substr(slash + 1);
        if (prefixText.find('/') != std::string_view::npos) return fail("A CIDR block has only one slash.");
    } else {
        const std::size_t space = text.find_first_of(" \t");
        if (space == std::string_view::npos)
            return fail("Add a prefix length after a slash (192.168.1.0/24) or a netmask after a space "
                        "(192.168.1.0 255.255.255.0).");
        addressText = text.substr(0, space);
        prefixText = ASCII::trimmed(text.substr(space), ASCII::spacesTabsAndLineBreaks);
        if (prefixText.find_first_of(" \t") != std::string_view::npos)
            return fail("Write a CIDR block as an address and one prefix length or netmask.");
    }
    if (addressText.empty()) return fail("Type an address before the prefix length.");
    Expected<IPAddress, CIDRError> address = IPAddress::parse(addressText);
    if (!address) return Unexpected(std::move(address).error());
    // The address parser trims its text, so a space before the slash would pass unnoticed;
    // comparing the lengths reveals it. A space after the slash fails the digit test further down.
    if (addressText.size() != ASCII::trimmed(addressText, ASCII::spacesTabsAndLineBreaks).size())
        return fail("Write a CIDR block without spaces around the slash.");
    const int width = address->bitWidth();
    if (prefixText.empty()) return fail("Type a prefix length after the slash.");

    if (prefixText.find('.') != std::string_view::npos) {
        if (address->version != IPAddress::Version::v4)
            return fail("An IPv6 block takes a prefix length from 0 to 128, not a netmask.");
        const Expected<std::uint32_t, CIDRError> mask = parseV4(prefixText);
        if (!mask) return fail("The netmask is not valid: " + mask.error().message);
        // Becomes a prefix length at once, so nothing later has to know that a netmask was typed.
        const std::optional<int> prefix = prefixOfMask(*mask);
        if (!prefix) return fail("The netmask's one bits must be contiguous from the left, as in 255.255.255.0.");
        return CIDRBlock{*address, *prefix};
    }
    if (!std::all_of(prefixText.begin(), prefixText.end(), isDigit))
        return fail("The prefix length must be a whole number from 0 to " + std::to_string(width) + ".");
    // The length is tested first, which keeps std::stoi from throwing on a long row of digits; the
    // digit test above has already ruled out signs and letters.
    if (prefixText.size() > 3 || std::stoi(std::string(prefixText)) > width)
        return fail(std::string(address->version == IPAddress::Version::v4 ? "An IPv4" : "An IPv6") +
                    " prefix length must be between 0 and " + std::to_string(width) + ".");
    return CIDRBlock{*address, std::stoi(std::string(prefixText))};
}

// Reads one entry per line and goes on after a bad one, collecting its message. A line without a
// slash or blank is a single address and becomes a /32 or /128.
std::optional<CIDRList> CIDRTool::parseList(std::string_view text, const CancellationToken& token) {
    CIDRList list;
    std::size_t number = 0;
    // The second condition gives an empty text one pass, so the token is polled at least once. A
    // line break at the very end doesn't start another line.
    while (!text.empty() || number == 0) {
        if (number % 1024 == 0 && token.isCancelled()) return std::nullopt;
        // Counted before blank lines are skipped, so the numbers in the messages match the lines
        // of the text.
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = ASCII::trimmed(text.substr(0, end), ASCII::spacesTabsAndLineBreaks);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) continue;
        const bool bare = line.find_first_of("/ \t") == std::string_view::npos;
        if (bare) {
            const Expected<IPAddress, CIDRError> address = IPAddress::parse(line);
            if (address) list.blocks.push_back({*address, address->bitWidth()});
            else list.errors.push_back("Line " + std::to_string(number) + ": " + address.error().message);
            continue;
        }
        const Expected<CIDRBlock, CIDRError> block = parseBlock(line);
        if (block) list.blocks.push_back(*block);
        else list.errors.push_back("Line " + std::to_string(number) + ": " + block.error().message);
    }
    return list;
}

Expected<CIDRSplit, CIDRError> CIDRTool::subnets(const CIDRBlock& block, int newPrefix, std::size_t limit) {
    const int width = block.address.bitWidth();
    if (newPrefix < block.prefix)
        return fail("A /" + std::to_string(block.prefix) + " block can't be split into larger /" +
                    std::to_string(newPrefix) + " blocks.");
    if (newPrefix > width)
        return fail("The new prefix length must be at most " + std::to_string(width) + ".");
    CIDRSplit split;
    split.newPrefix = newPrefix;
    split.total = countOfBits(newPrefix - block.prefix);
    const UInt128 step = hostBits(width, newPrefix);  // part size minus one
    const UInt128 last = block.last().value;
    UInt128 first = block.network().value;
    while (split.subnets.size() < limit) {
        split.subnets.push_back({IPAddress{block.address.version, first}, newPrefix});
        // Ends on the last part before first moves on, since the addition below could wrap at the
        // top of the IPv6 space.
        if (first + step >= last) break;
        first += step + 1;
    }
    // The value is 0 when the flag is set, so it can't be compared with the list's size; 2^128
    // parts are never all listed.
    const bool listedAll = split.total.isFullIPv6Space ? false : split.subnets.size() == split.total.value;
    split.truncated = !listedAll;
    return split;
}

// Rounds the number of parts up to a power of two, because a prefix can only halve a block: asking
// for 3 finds extra = 2 and yields 4 parts.
Expected<CIDRSplit, CIDRError> CIDRTool::split(const CIDRBlock& block, int parts, std::size_t limit) {
    if (parts < 1 || parts > maxSplitParts)
        return fail("The number of parts must be between 1 and " + std::to_string(maxSplitParts) + ".");
    int extra = 0;
    while ((1 << extra) < parts) ++extra;
    const int width = block.address.bitWidth();
    if (block.prefix + extra > width)
        return fail("A /" + std::to_string(block.prefix) + " block has only " + block.addressCount().description() +
                    (block.addressCount().value == 1 && !block.addressCount().isFullIPv6Space ? " address" : " addresses") +
                    ", too few for " + std::to_string(parts) + " parts.");
    return subnets(block, block.prefix + extra, limit);
}

// Turns the blocks into ranges, sorts them, joins those that touch or overlap and covers each
// joined range with the fewest blocks. The input may be unsorted, mix versions, repeat entries and
// carry host bits. An empty list gives an empty result, which differs from the nothing of a
// cancelled run.
std::optional<std::vector<CIDRBlock>> CIDRTool::summarize(const std::vector<CIDRBlock>& blocks,
                                                          const CancellationToken& token) {
    constexpr std::size_t pollEvery = 4096;
    std::vector<Span> spans;
    spans.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % pollEvery == 0 && token.isCancelled()) return std::nullopt;
        const CIDRBlock& b = blocks[i];
        spans.push_back({b.address.version, b.network().value, b.last().value});
    }
    // The sort can't be interrupted, so the token is read just before and just after it.
    if (token.isCancelled()) return std::nullopt;
    // Merging relies on this order: a span that starts too late to join proves that none after it
    // can join either. Spans with equal starts may come in any order, since merging takes the
    // larger end.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        if (a.version != b.version) return a.version < b.version;
        return a.first < b.first;
    });
    if (token.isCancelled()) return std::nullopt;
    std::vector<CIDRBlock> out;
    std::size_t i = 0;
    while (i < spans.size()) {
        if (i % pollEvery == 0 && token.isCancelled()) return std::nullopt;
        const IPAddress::Version version = spans[i].version;
        const UInt128 first = spans[i].first;
        UInt128 last = spans[i].last;
        // When last is already the highest address, last + 1 would wrap to 0 for IPv6 and wrongly
        // end the merging. Any later span of that version then lies inside anyway, so the loop
        // takes it without the addition.
        const UInt128 top = widthMask(version == IPAddress::Version::v4 ? 32 : 128);
        ++i;
        // Absorb every span that overlaps this one or starts right after it.
        while (i < spans.size() && spans[i].version == version && (last == top || spans[i].first <= last + 1)) {
            // A span may end before the current one, as a /24 inside a /8 does, so last must never
            // move back.
            last = std::max(last, spans[i].last);
            ++i;
        }
        appendCover(version, first, last, out);
    }
    return out;
}

}  // namespace tinkerdesk
