#pragma once
// IP addresses and CIDR blocks for the subnet calculator: reading
// "address/prefix" and "address netmask", the figures a subnet calculator
// shows for one block, membership, splitting a block into equal parts and
// summarising a list of blocks into the fewest blocks that cover the same
// addresses.
//
// Addresses of both versions are held as one unsigned 128-bit integer (an
// IPv4 address in its low 32 bits), so every computation is plain integer
// arithmetic on the bit width of the version (32 or 128).
//
// Text forms read:
// - IPv4: exactly four decimal numbers 0-255 separated by dots. A number with
//   a leading zero ("010") is refused: some systems read it as octal (8),
//   others as decimal (10), so any answer would be a guess. The older short
//   forms ("10.1", "167772161") are refused too.
// - IPv6: eight groups of one to four hexadecimal digits, either case; one
//   "::" may stand for one or more zero groups; the last two groups may be
//   written as a dotted IPv4 address ("::ffff:192.0.2.1"), under the IPv4
//   rules above. A zone identifier ("fe80::1%eth0") is refused with its own
//   message: it names a link on one machine and has no place in a block.
// - A block: the address, then "/" or white space, then a decimal prefix
//   length (0-32 or 0-128) or, for IPv4 only, a dotted netmask whose one
//   bits are contiguous from the left ("255.255.255.0"; a wildcard mask such
//   as "0.0.0.255" is refused as non-contiguous rather than guessed). White
//   space around the whole text is ignored, none is allowed around "/". The address may have host bits set
//   ("10.1.2.3/8"): the block keeps it as typed and network() gives 10.0.0.0.
//
// Text written: IPv4 as dotted decimal; IPv6 in the canonical form of
// RFC 5952 (lower case, no leading zeros, the longest run of two or more zero
// groups shortened to "::", the first such run on a tie), with the
// IPv4-mapped addresses ::ffff:0:0/96 in mixed notation ("::ffff:192.0.2.1")
// as that RFC recommends.
//
// Every message is a complete sentence meant for the user unchanged.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// __extension__ keeps -Wpedantic quiet about the GCC/Clang 128-bit type.
__extension__ typedef unsigned __int128 UInt128;

// The decimal text of a 128-bit unsigned integer.
std::string uint128Description(UInt128 value);

struct CIDRError {
    std::string message;
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const CIDRError&, const CIDRError&) = default;
};

struct IPAddress {
    enum class Version : std::uint8_t { v4, v6 };

    Version version = Version::v4;
    UInt128 value = 0;  // an IPv4 address uses the low 32 bits only

    static IPAddress v4(std::uint32_t value) noexcept { return {Version::v4, value}; }
    static IPAddress v6(UInt128 value) noexcept { return {Version::v6, value}; }

    // A bare address of either version (no prefix).
    static Expected<IPAddress, CIDRError> parse(std::string_view text);

    int bitWidth() const noexcept { return version == Version::v4 ? 32 : 128; }
    // Dotted decimal, or RFC 5952 text.
    std::string description() const;

    friend bool operator==(const IPAddress&, const IPAddress&) = default;
    // IPv4 before IPv6, then by value.
    friend std::strong_ordering operator<=>(const IPAddress& a, const IPAddress& b) noexcept;
};

// A number of addresses. The count of ::/0, 2^128, is one more than 128 bits
// hold, so it is a flag of its own rather than a wrapped 0.
struct CIDRCount {
    UInt128 value = 0;             // the count, unless isFullIPv6Space
    bool isFullIPv6Space = false;  // exactly 2^128

    // Decimal digits ("256", "340282366920938463463374607431768211456").
    std::string description() const;
    friend bool operator==(const CIDRCount&, const CIDRCount&) = default;
};

struct CIDRBlock {
    IPAddress address;  // as typed; may have host bits set
    int prefix = 0;     // 0...address.bitWidth()

    // The address with its host bits cleared: the first address of the block.
    IPAddress network() const noexcept;
    // The prefix as an address ("255.255.255.0", "ffff:ffff::").
    IPAddress mask() const noexcept;
    // The host bits as an address, the inverse of the mask ("0.0.0.255").
    IPAddress wildcard() const noexcept;
    // The last address of the block (the IPv4 broadcast address).
    IPAddress last() const noexcept;

    // The usable host range. IPv4 leaves out the network and broadcast
    // addresses, except in /31 (point-to-point links, RFC 3021) and /32,
    // where every address is usable. IPv6 has no broadcast and leaves out
    // only the Subnet-Router anycast address (the network address, RFC 4291
    // section 2.6.1), except in /127 and /128.
    IPAddress firstHost() const noexcept;
    IPAddress lastHost() const noexcept;

    CIDRCount addressCount() const noexcept;  // 2^(width - prefix)
    CIDRCount hostCount() const noexcept;     // the addresses of the host range

    bool contains(const IPAddress& other) const noexcept;  // false across versions
    bool contains(const CIDRBlock& other) const noexcept;  // the whole of other lies in this block

    // The block as typed: address "/" prefix.
    std::string description() const;
    // The block with its host bits cleared, as text: network "/" prefix.
    std::string networkDescription() const;
    CIDRBlock normalized() const noexcept { return {network(), prefix}; }

    friend bool operator==(const CIDRBlock&, const CIDRBlock&) = default;
};

// The equal parts of a split.
struct CIDRSplit {
    int newPrefix = 0;
    CIDRCount total;                // how many parts of newPrefix the block holds
    std::vector<CIDRBlock> subnets; // in address order, at most the limit asked for
    bool truncated = false;         // true when subnets stops short of total
};

// A pasted list of blocks read line by line.
struct CIDRList {
    std::vector<CIDRBlock> blocks;    // in the order of their lines
    std::vector<std::string> errors;  // "Line " + number + ": " + reason, in line order
};

class CIDRTool {
public:
    // The most subnets a split lists; the total is still reported.
    static constexpr std::size_t maxListedSubnets = 65536;
    // The most equal parts a split may be asked for (2^16).
    static constexpr int maxSplitParts = 65536;

    // "address/prefix", "address/netmask" or "address netmask".
    static Expected<CIDRBlock, CIDRError> parseBlock(std::string_view text);

    // One block a line, as the summary screen takes them: blank lines are
    // skipped, and a bare address stands for itself alone (/32 or /128),
    // since address lists mix hosts and blocks. A line that reads as
    // neither adds its error, numbered from 1, and the rest still count.
    // Nothing when the token is cancelled; it is polled every 1,024 lines.
    static std::optional<CIDRList> parseList(std::string_view text,
                                             const CancellationToken& token = CancellationToken::never());

    // The block cut into parts of newPrefix (prefix...width), at most `limit`
    // of them listed in address order.
    static Expected<CIDRSplit, CIDRError> subnets(const CIDRBlock& block, int newPrefix,
                                                  std::size_t limit = maxListedSubnets);
    // The block cut into at least `parts` equal parts (1...maxSplitParts): the
    // count is rounded up to the next power of two, since CIDR parts of one
    // size always come in powers of two.
    static Expected<CIDRSplit, CIDRError> split(const CIDRBlock& block, int parts,
                                                std::size_t limit = maxListedSubnets);

    // The fewest blocks that cover exactly the addresses of `blocks`,
    // overlapping and adjacent ones merged: the IPv4 blocks first, then the
    // IPv6 ones, each in address order, every block normalised. Nothing when
    // the token is cancelled; it is polled every few thousand blocks.
    static std::optional<std::vector<CIDRBlock>> summarize(const std::vector<CIDRBlock>& blocks,
                                                           const CancellationToken& token = CancellationToken::never());
};

}  // namespace tinkerdesk
