/*
 * Checks parsing, canonical text, block figures, membership, splitting, summarising, list reading
 * and cancellation against answers written out by hand. The tests are mostly tables: a loop sends
 * each row through CIDRTool or IPAddress and compares the outcome with the row's expected text or
 * message. Two helpers turn texts into blocks and blocks back into texts, so that expectations
 * stay readable. The tests share no state, but the figure, membership, split and summary tests
 * build their blocks with parseBlock, so a parsing failure shows up there too.
 */
#include "TinkerdeskKit/Security/CIDRTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// A text that does not parse is reported as a failure and left out, so the result can be shorter
// than the input. EXPECT is used because a fatal ASSERT can't stand in a function that returns a
// value.
std::vector<CIDRBlock> blocks(const std::vector<std::string>& texts) {
    std::vector<CIDRBlock> out;
    for (const std::string& t : texts) {
        const Expected<CIDRBlock, CIDRError> b = CIDRTool::parseBlock(t);
        EXPECT_TRUE(b.has_value()) << t;
        if (b) out.push_back(*b);
    }
    return out;
}

// Lists compared as texts are printed readably on failure, and the comparison covers order and
// length as well as content.
std::vector<std::string> texts(const std::vector<CIDRBlock>& list) {
    std::vector<std::string> out;
    for (const CIDRBlock& b : list) out.push_back(b.description());
    return out;
}

TEST(CIDRTool, ParsesBlocksInEveryForm) {
    struct Case {
        std::string text;
        IPAddress::Version version;
        std::string address;  // canonical text
        int prefix;
    };
    const std::vector<Case> cases = {
        {"192.168.10.0/24", IPAddress::Version::v4, "192.168.10.0", 24},
        {"  10.1.2.3/8\t", IPAddress::Version::v4, "10.1.2.3", 8},
        {"0.0.0.0/0", IPAddress::Version::v4, "0.0.0.0", 0},
        {"255.255.255.255/32", IPAddress::Version::v4, "255.255.255.255", 32},
        {"172.16.0.0 255.240.0.0", IPAddress::Version::v4, "172.16.0.0", 12},
        {"172.16.0.0/255.255.255.252", IPAddress::Version::v4, "172.16.0.0", 30},
        {"10.0.0.0 0.0.0.0", IPAddress::Version::v4, "10.0.0.0", 0},
        {"10.0.0.0/024", IPAddress::Version::v4, "10.0.0.0", 24},
        {"2001:DB8::/32", IPAddress::Version::v6, "2001:db8::", 32},
        {"::/0", IPAddress::Version::v6, "::", 0},
        {"::1/128", IPAddress::Version::v6, "::1", 128},
        {"2001:0db8:0000:0000:0000:ff00:0042:8329/64", IPAddress::Version::v6, "2001:db8::ff00:42:8329", 64},
        {"2001:db8:0:0:1:0:0:1/64", IPAddress::Version::v6, "2001:db8::1:0:0:1", 64},
        {"2001:db8:0:1:1:1:1:1/64", IPAddress::Version::v6, "2001:db8:0:1:1:1:1:1", 64},
        {"1:2:3:4:5:6:7::/112", IPAddress::Version::v6, "1:2:3:4:5:6:7:0", 112},
        {"::2:3:4:5:6:7:8/16", IPAddress::Version::v6, "0:2:3:4:5:6:7:8", 16},
        {"::ffff:192.0.2.1/120", IPAddress::Version::v6, "::ffff:192.0.2.1", 120},
        {"64:ff9b::192.0.2.33/96", IPAddress::Version::v6, "64:ff9b::c000:221", 96},
        {"fe80::/10", IPAddress::Version::v6, "fe80::", 10},
    };
    for (const Case& c : cases) {
        const Expected<CIDRBlock, CIDRError> b = CIDRTool::parseBlock(c.text);
        // The row's result is dereferenced below, so a refusal has to end the test here. The
        // streamed error is evaluated only when the assertion fails, so a good result is not asked
        // for one.
        ASSERT_TRUE(b.has_value()) << c.text << ": " << b.error().message;
        EXPECT_EQ(b->address.version, c.version) << c.text;
        EXPECT_EQ(b->address.description(), c.address) << c.text;
        EXPECT_EQ(b->prefix, c.prefix) << c.text;
    }
}

// Whole messages are compared, so their wording is part of what is tested: a changed message needs
// its row changed too.
TEST(CIDRTool, RefusesBadBlocksWithTheirReason) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "Type a CIDR block such as 192.168.1.0/24 or 2001:db8::/32."},
        {"10.0.0.0", "Add a prefix length after a slash (192.168.1.0/24) or a netmask after a space "
                     "(192.168.1.0 255.255.255.0)."},
        {"010.0.0.0/8", "A number in an IPv4 address can't have a leading zero, since it could be read as octal."},
        {"10.0.0.08/32", "A number in an IPv4 address can't have a leading zero, since it could be read as octal."},
        {"256.0.0.0/8", "Each number in an IPv4 address must be between 0 and 255."},
        {"1.2.3/24", "An IPv4 address needs four numbers separated by dots."},
        {"1.2.3.4.5/24", "An IPv4 address has exactly four numbers separated by dots."},
        {"1..3.4/24", "An IPv4 address needs four numbers separated by dots."},
        {"1.2.3.x/24", "An IPv4 address may contain only digits and dots."},
        {"10.0.0.0/33", "An IPv4 prefix length must be between 0 and 32."},
        {"::/129", "An IPv6 prefix length must be between 0 and 128."},
        {"10.0.0.0/1000", "An IPv4 prefix length must be between 0 and 32."},
        {"10.0.0.0/-1", "The prefix length must be a whole number from 0 to 32."},
        {"10.0.0.0/", "Type a prefix length after the slash."},
        {"/24", "Type an address before the prefix length."},
        {"10.0.0.0/24/8", "A CIDR block has only one slash."},
        {"10.0.0.0 /24", "Write a CIDR block without spaces around the slash."},
        {"10.0.0.0 255.0.255.0", "The netmask's one bits must be contiguous from the left, as in 255.255.255.0."},
        {"10.0.0.0/0.0.0.255", "The netmask's one bits must be contiguous from the left, as in 255.255.255.0."},
        {"10.0.0.0 255.255.0", "The netmask is not valid: An IPv4 address needs four numbers separated by dots."},
        {"10.0.0.0 255.255.255.0 x", "Write a CIDR block as an address and one prefix length or netmask."},
        {"2001:db8::/ffff::", "The prefix length must be a whole number from 0 to 128."},
        {"2001:db8:: 255.255.0.0", "An IPv6 block takes a prefix length from 0 to 128, not a netmask."},
        {"fe80::1%eth0/64", "Zone identifiers such as %eth0 belong to one machine's link and can't be part of a "
                            "CIDR block; remove the zone."},
        {"1::2::3/64", "An IPv6 address can contain \"::\" only once."},
        {":1::/64", "An IPv6 address can't begin with a single colon."},
        {"1:2:3:4:5:6:7:/64", "An IPv6 address can't end with a single colon."},
        {"1:2:3:4:5:6:7/64", "An IPv6 address needs eight groups, or \"::\" in place of zero groups."},
        {"1:2:3:4:5:6:7:8:9/64", "An IPv6 address has at most eight groups."},
        {"1:2:3:4::5:6:7:8/64", "An IPv6 address with \"::\" has at most seven other groups."},
        {"12345::/16", "Each group of an IPv6 address has at most four hexadecimal digits."},
        {"2001:db8::g/64", "An IPv6 address may contain only hexadecimal digits, colons and, at its end, an IPv4 "
                           "address."},
        {"::ffff:1.2.3.04/96", "The IPv4 part of an IPv6 address is not valid: A number in an IPv4 address can't "
                               "have a leading zero, since it could be read as octal."},
        {"1:2:3:4:5:6:7:1.2.3.4/96", "An IPv6 address has at most eight groups."},
    };
    for (const Case& c : cases) {
        const Expected<CIDRBlock, CIDRError> b = CIDRTool::parseBlock(c.text);
        // The error may be read only after a refusal, so an accepted text ends the test with its
        // row named.
        ASSERT_FALSE(b.has_value()) << c.text;
        EXPECT_EQ(b.error().message, c.message) << c.text;
    }
}

TEST(CIDRTool, WritesIPv6AsRFC5952Says) {
    struct Case {
        // The values are given as numbers and not parsed from text, so a mistake in the parser
        // can't hide one in the writer.
        UInt128 value;
        std::string text;
    };
    // The high half is widened before the shift, since shifting a 64-bit value by 64 is undefined.
    const auto v6 = [](std::uint64_t high, std::uint64_t low) { return (UInt128(high) << 64) | low; };
    // In 2001:0:0:1:0:0:0:1 the run of three wins over the run of two. The low half c0000201 is
    // written dotted only when ffff stands before it; without that it is plain ::c000:201. The two
    // extremes are covered as well: all groups zero, and no zero group at all.
    const std::vector<Case> cases = {
        {0, "::"},
        {1, "::1"},
        {v6(0x20010db800000000, 0x0000000000000001), "2001:db8::1"},
        // A single zero group stays, the longest run is shortened, the first on a tie.
        {v6(0x20010db800000001, 0x0001000100010001), "2001:db8:0:1:1:1:1:1"},
        {v6(0x20010db800000000, 0x0001000000000001), "2001:db8::1:0:0:1"},
        {v6(0x2001000000000001, 0x0000000000000001), "2001:0:0:1::1"},
        {v6(0x0001000000000000, 0x0000000000000000), "1::"},
        {v6(0, 0x0000ffffc0000201), "::ffff:192.0.2.1"},
        {v6(0, 0x00000000c0000201), "::c000:201"},
        {v6(0xffffffffffffffff, 0xffffffffffffffff), "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"},
    };
    for (const Case& c : cases) EXPECT_EQ(IPAddress::v6(c.value).description(), c.text);
}

TEST(CIDRTool, GivesTheFiguresOfABlock) {
    struct Case {
        std::string block;
        // All figures are texts, the counts too, because the 2^128 addresses of ::/0 don't fit a
        // 128-bit integer.
        std::string network, mask, wildcard, last, firstHost, lastHost, addresses, hosts;
    };
    const std::vector<Case> cases = {
        {"192.168.10.77/24", "192.168.10.0/24", "255.255.255.0", "0.0.0.255", "192.168.10.255", "192.168.10.1",
         "192.168.10.254", "256", "254"},
        {"10.0.0.5/31", "10.0.0.4/31", "255.255.255.254", "0.0.0.1", "10.0.0.5", "10.0.0.4", "10.0.0.5", "2", "2"},
        {"10.0.0.5/32", "10.0.0.5/32", "255.255.255.255", "0.0.0.0", "10.0.0.5", "10.0.0.5", "10.0.0.5", "1", "1"},
        {"8.8.8.8/0", "0.0.0.0/0", "0.0.0.0", "255.255.255.255", "255.255.255.255", "0.0.0.1", "255.255.255.254",
         "4294967296", "4294967294"},
        {"2001:db8::1/64", "2001:db8::/64", "ffff:ffff:ffff:ffff::", "::ffff:ffff:ffff:ffff", "2001:db8::ffff:ffff:ffff:ffff",
         "2001:db8::1", "2001:db8::ffff:ffff:ffff:ffff", "18446744073709551616", "18446744073709551615"},
        {"::1/127", "::/127", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fffe", "::1", "::1", "::", "::1", "2", "2"},
        {"::/0", "::/0", "::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
         "::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "340282366920938463463374607431768211456",
         "340282366920938463463374607431768211455"},
    };
    for (const Case& c : cases) {
        const Expected<CIDRBlock, CIDRError> b = CIDRTool::parseBlock(c.block);
        ASSERT_TRUE(b.has_value()) << c.block;
        // networkDescription is the one figure with the prefix in its text; the others are bare
        // addresses or counts.
        EXPECT_EQ(b->networkDescription(), c.network) << c.block;
        EXPECT_EQ(b->mask().description(), c.mask) << c.block;
        EXPECT_EQ(b->wildcard().description(), c.wildcard) << c.block;
        EXPECT_EQ(b->last().description(), c.last) << c.block;
        EXPECT_EQ(b->firstHost().description(), c.firstHost) << c.block;
        EXPECT_EQ(b->lastHost().description(), c.lastHost) << c.block;
        EXPECT_EQ(b->addressCount().description(), c.addresses) << c.block;
        EXPECT_EQ(b->hostCount().description(), c.hosts) << c.block;
    }
}

TEST(CIDRTool, TellsWhetherAnAddressLiesInABlock) {
    struct Case {
        std::string block, address;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"192.168.10.0/24", "192.168.10.0", true},   {"192.168.10.0/24", "192.168.10.255", true},
        {"192.168.10.0/24", "192.168.11.0", false},  {"192.168.10.0/24", "192.168.9.255", false},
        {"0.0.0.0/0", "255.255.255.255", true},      {"10.0.0.1/32", "10.0.0.2", false},
        {"2001:db8::/32", "2001:db8:ffff::1", true}, {"2001:db8::/32", "2001:db9::", false},
        {"::/0", "ffff::", true},                    {"::/0", "1.2.3.4", false},
        {"0.0.0.0/0", "::ffff:1.2.3.4", false},
    };
    for (const Case& c : cases) {
        const Expected<CIDRBlock, CIDRError> b = CIDRTool::parseBlock(c.block);
        const Expected<IPAddress, CIDRError> a = IPAddress::parse(c.address);
        // Both results are dereferenced in the next check, so both have to be present.
        ASSERT_TRUE(b && a) << c.block << " " << c.address;
        EXPECT_EQ(b->contains(*a), c.inside) << c.block << " " << c.address;
    }
}

TEST(CIDRTool, SplitsIntoEqualParts) {
    // Dereferenced without a check, since the parsing test above already expects this very text to
    // be accepted.
    const CIDRBlock block = *CIDRTool::parseBlock("192.168.10.0/24");
    Expected<CIDRSplit, CIDRError> s = CIDRTool::split(block, 4);
    ASSERT_TRUE(s.has_value());
    // Four parts need two more bits, 24 + 2 = 26. Each part then has 2^6 = 64 addresses, which
    // gives the steps 0, 64, 128 and 192 below.
    EXPECT_EQ(s->newPrefix, 26);
    EXPECT_EQ(texts(s->subnets), (std::vector<std::string>{"192.168.10.0/26", "192.168.10.64/26",
                                                           "192.168.10.128/26", "192.168.10.192/26"}));
    EXPECT_FALSE(s->truncated);

    // Three parts round up to four; one part is the block itself.
    EXPECT_EQ(CIDRTool::split(block, 3)->newPrefix, 26);
    EXPECT_EQ(texts(CIDRTool::split(block, 1)->subnets), (std::vector<std::string>{"192.168.10.0/24"}));

    // The last parts of the address space end without wrapping.
    s = CIDRTool::subnets(*CIDRTool::parseBlock("ffff::/16"), 18);
    ASSERT_TRUE(s.has_value());
    // Two more bits step the second group by 0x4000. After ffff:c000:: the next start would be
    // exactly 2^128, which wraps to 0 in 128 bits, so the listing has to end by its count and not
    // by comparing addresses.
    EXPECT_EQ(texts(s->subnets), (std::vector<std::string>{"ffff::/18", "ffff:4000::/18", "ffff:8000::/18",
                                                           "ffff:c000::/18"}));

    // A listing stops at its limit but counts every part.
    s = CIDRTool::subnets(*CIDRTool::parseBlock("::/0"), 128, 3);
    ASSERT_TRUE(s.has_value());
    // The third argument is the limit. With 2^128 parts to list, the call can only return if it
    // stops there.
    EXPECT_EQ(texts(s->subnets), (std::vector<std::string>{"::/128", "::1/128", "::2/128"}));
    EXPECT_TRUE(s->truncated);
    EXPECT_EQ(s->total.description(), "340282366920938463463374607431768211456");

    struct Bad {
        std::string block;
        int parts;
        std::string message;
    };
    // A /30 has 2 free bits and so 4 addresses, while 8 parts need 3 bits. The /32 row fixes the
    // singular "1 address". 0 and 65537 lie just outside the allowed range; the /8 has room for
    // far more parts, so there the limit on the number alone causes the refusal.
    const std::vector<Bad> bad = {
        {"10.0.0.0/30", 8, "A /30 block has only 4 addresses, too few for 8 parts."},
        {"10.0.0.1/32", 2, "A /32 block has only 1 address, too few for 2 parts."},
        {"10.0.0.0/8", 0, "The number of parts must be between 1 and 65536."},
        {"10.0.0.0/8", 65537, "The number of parts must be between 1 and 65536."},
    };
    for (const Bad& c : bad) {
        const Expected<CIDRSplit, CIDRError> r = CIDRTool::split(*CIDRTool::parseBlock(c.block), c.parts);
        ASSERT_FALSE(r.has_value()) << c.block;
        EXPECT_EQ(r.error().message, c.message);
    }
    // A smaller prefix means a larger block, so going from 24 to 16 would join and not split. 33
    // is one past the IPv4 width.
    EXPECT_EQ(CIDRTool::subnets(block, 16).error().message, "A /24 block can't be split into larger /16 blocks.");
    EXPECT_EQ(CIDRTool::subnets(block, 33).error().message, "The new prefix length must be at most 32.");
}

TEST(CIDRTool, SummarisesOverlappingAndAdjacentBlocks) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{"192.168.0.0/24", "192.168.1.0/24"}, {"192.168.0.0/23"}},
        {{"192.168.1.0/24", "192.168.2.0/24"}, {"192.168.1.0/24", "192.168.2.0/24"}},
        {{"10.0.0.0/8", "10.1.2.3/16", "10.255.255.255/32"}, {"10.0.0.0/8"}},
        {{"10.0.0.0/32", "10.0.0.1/32", "10.0.0.2/32"}, {"10.0.0.0/31", "10.0.0.2/32"}},
        // The top of the space merges without wrapping to 0.
        {{"255.255.255.254/31", "255.255.255.255/32", "128.0.0.0/1"}, {"128.0.0.0/1"}},
        {{"0.0.0.0/1", "128.0.0.0/1"}, {"0.0.0.0/0"}},
        {{"ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff/128", "8000::/1", "::/1"}, {"::/0"}},
        // Both versions, IPv4 first.
        {{"2001:db8::/33", "10.0.0.0/9", "2001:db8:8000::/33", "10.128.0.0/9"}, {"10.0.0.0/8", "2001:db8::/32"}},
        {{"::ffff:0.0.0.0/96", "0.0.0.0/0"}, {"0.0.0.0/0", "::ffff:0.0.0.0/96"}},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<CIDRBlock>> r = CIDRTool::summarize(blocks(c.in));
        // An empty list must give an empty result, not a missing one: a missing result is what a
        // cancelled run returns.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(texts(*r), c.out);
    }
}

TEST(CIDRTool, ReadsAListLineByLine) {
    const std::optional<CIDRList> list =
        CIDRTool::parseList("10.0.0.0/24\r\n\n  10.0.1.7 \n10.0.2.0 255.255.255.0\n010.0.0.0/8\n2001:db8::\n10.0.0.0/33");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(texts(list->blocks),
              (std::vector<std::string>{"10.0.0.0/24", "10.0.1.7/32", "10.0.2.0/24", "2001:db8::/128"}));
    EXPECT_EQ(list->errors,
              (std::vector<std::string>{
                  "Line 5: A number in an IPv4 address can't have a leading zero, since it could be read as octal.",
                  "Line 7: An IPv4 prefix length must be between 0 and 32."}));
    // Empty text still gives a list, just one without blocks; the arrow relies on the value being
    // there.
    EXPECT_TRUE(CIDRTool::parseList("")->blocks.empty());
}

TEST(CIDRTool, StopsWhenCancelled) {
    CancellationToken token;
    // Cancelling before the calls makes the outcome independent of timing. Even an input of one
    // item must notice the token, so it can't be looked at only after a large number of steps.
    token.cancel();
    // Both inputs are valid, so a missing value can only come from the token. The helper that
    // builds the block takes no token and still does its work.
    EXPECT_FALSE(CIDRTool::summarize(blocks({"10.0.0.0/8"}), token).has_value());
    EXPECT_FALSE(CIDRTool::parseList("10.0.0.0/8", token).has_value());
}

}  // namespace
}  // namespace tinkerdesk
