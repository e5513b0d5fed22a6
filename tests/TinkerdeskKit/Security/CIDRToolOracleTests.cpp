// Addresses and blocks against python3's ipaddress module on generated IPv4
// and IPv6 cases: which texts read as addresses and to what, the figures of a
// block, membership, subnets and collapsing. tests/tools/cidr_oracle.py
// answers for python. Two differences are ours on purpose and stay out of
// the comparison: python accepts zone identifiers (never generated here), and
// python before 3.13 writes IPv4-mapped addresses in hexadecimal where we
// follow RFC 5952's mixed notation (their text is not compared).
// Skips when python3 is missing.

#include "TinkerdeskKit/Security/CIDRTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;

// Runs the oracle on the given command lines; its answer lines, or nothing
// when python3 is not there.
std::optional<std::vector<std::string>> askPython(const std::vector<std::string>& commands) {
    // The check is made before anything is written, so without python3 no input file is left
    // behind.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) return std::nullopt;
    const fs::path script = fs::path(TINKERDESK_FIXTURES).parent_path() / "tools" / "cidr_oracle.py";
    // The process id keeps the input files of test processes running side by side apart. The tests
    // of one process run in turn and can use the same name again.
    const fs::path input = fs::temp_directory_path() / ("cidr-oracle-" + std::to_string(::getpid()) + ".txt");
    {
        // The enclosing scope destroys the stream and so flushes the file before python is started
        // on it; left open, the last commands could still sit in the buffer.
        std::ofstream out(input);
        for (const std::string& c : commands) out << c << '\n';
    }
    const std::string command = "python3 " + script.string() + " < " + input.string();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    // fread returns 0 at the end of the output, which ends the loop. Only the n bytes just read
    // are appended, since the buffer is not zero-terminated.
    char buffer[65536];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for python to end, so the input file is removed only when nobody reads it any
    // more, and on a bad status as well.
    const int status = ::pclose(pipe);
    fs::remove(input);
    if (status != 0) return std::nullopt;
    // getline drops the newline and gives no extra empty line after the last one, so there is one
    // entry per answer. The callers rely on this when they match answers to commands by index.
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Splits a line at its tabs and keeps empty fields: "a", two tabs and "b" give three fields, the
// middle one empty. An empty line gives one empty field, so the result has at least one entry and
// index 0 can be read unchecked.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // Without a further tab, tab is npos and the count stays larger than what is left; substr
        // cuts it off at the end of the line. After a trailing tab, start equals the length, which
        // substr accepts and answers with an empty field.
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// Nothing is checked here: the text must hold only the digits 0 to 9 and its value must stay below
// 2^128, or the result is wrong without notice. The one caller passes subnet totals of at most
// 4096.
UInt128 decimal(const std::string& digits) {
    UInt128 v = 0;
    for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
    return v;
}

bool isMapped(const IPAddress& a) { return a.version == IPAddress::Version::v6 && (a.value >> 32) == 0xffff; }

// Compares an address with python's "integer,text".
void expectAddress(const IPAddress& ours, const std::string& theirs, const std::string& context) {
    const std::size_t comma = theirs.find(',');
    // A failed ASSERT returns from this helper only, which is why it returns void; the calling
    // test goes on with its next check.
    ASSERT_NE(comma, std::string::npos) << context << ": " << theirs;
    // The integer is compared for mapped addresses too, so that leaving out their text does not
    // leave them untested.
    EXPECT_EQ(uint128Description(ours.value), theirs.substr(0, comma)) << context;
    if (!isMapped(ours)) {
        EXPECT_EQ(ours.description(), theirs.substr(comma + 1)) << context;
    }
}

// Compares a normalised block with python's "integer,text/prefix".
void expectBlock(const CIDRBlock& ours, const std::string& theirs, const std::string& context) {
    const std::size_t slash = theirs.rfind('/');
    ASSERT_NE(slash, std::string::npos) << context << ": " << theirs;
    expectAddress(ours.address, theirs.substr(0, slash), context);
    EXPECT_EQ(std::to_string(ours.prefix), theirs.substr(slash + 1)) << context;
}

// Makes the random cases of the tests below. Each test builds its own with a fixed seed, so its
// cases don't depend on which other tests ran and come out the same on every run with the same
// standard library. All draws advance the one engine, so adding, removing or moving a draw changes
// every case after it.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    // The distribution includes both its ends, hence n - 1. n must be at least 1: for 0 the
    // subtraction wraps and the whole 64-bit range is drawn from.
    std::uint64_t below(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_); }
    // below(100) gives 0 to 99, so 30 holds for 30 of 100 values, 0 never holds and 100 always
    // does.
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

    // IPv6 values rich in zero groups, so that every compression is met.
    UInt128 v6Value() {
        // The groups are shifted in from the left. A group ends up zero in about 56 of 100 draws,
        // 0.4 + 0.6 * (1/4 + 1/64), so runs of several lengths are common.
        UInt128 v = 0;
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t kind = below(4);
            const std::uint64_t group = kind == 0 ? 0 : kind == 1 ? below(16) : below(65536);
            v = (v << 16) | (chance(40) ? 0 : group);
        }
        // Five zero groups followed by ffff would hardly ever come up by chance, so this form is
        // made on purpose.
        if (chance(5)) v = (UInt128(0xffff) << 32) | below(1ull << 32);  // IPv4-mapped
        return v;
    }

    IPAddress address(IPAddress::Version version) {
        if (version == IPAddress::Version::v4) return IPAddress::v4(static_cast<std::uint32_t>(below(1ull << 32)));
        return IPAddress::v6(v6Value());
    }

    IPAddress::Version version() { return chance(50) ? IPAddress::Version::v4 : IPAddress::Version::v6; }

    // The address written in one of its many forms.
    std::string spelling(const IPAddress& a) {
        // IPv4 has just its canonical form here; odd IPv4 texts come from mutated.
        if (a.version == IPAddress::Version::v4) return a.description();
        std::vector<std::string> groups;
        for (int k = 0; k < 8; ++k) {
            // Group 0 is the leftmost: k = 0 shifts by 112 and k = 7 by 0.
            const unsigned g = static_cast<unsigned>((a.value >> (112 - 16 * k)) & 0xffff);
            char text[8];
            // The value 0xdb8 is written as 0db8, DB8 or db8. Four digits and the terminating zero
            // fit the buffer.
            std::snprintf(text, sizeof text, chance(30) ? "%04x" : chance(50) ? "%X" : "%x", g);
            groups.push_back(text);
        }
        std::string tail;
        std::size_t count = 8;
        // The dotted tail stands for the last two groups. The cast keeps the low 32 bits, and
        // count drops to 6 so that those groups are not written twice.
        if (chance(20)) {
            tail = IPAddress::v4(static_cast<std::uint32_t>(a.value)).description();
            count = 6;
        }
        // Drop one run of zero groups (maybe of one) behind "::".
        std::size_t from = count;
        // from and to equal to count mean that no run is dropped, because the writing loop never
        // reaches that index.
        std::size_t to = count;
        if (chance(70)) {
            // The search begins at a random group, so the run need be neither the longest nor the
            // first, nor complete: for 1:0:0:2 and so on, a start at the second zero writes
            // 1:0::2. Without a zero group from there on, nothing is shortened.
            for (std::size_t k = below(count); k < count; ++k) {
                if (groups[k].find_first_not_of('0') != std::string::npos) continue;
                from = k;
                to = k;
                while (to < count && groups[to].find_first_not_of('0') == std::string::npos) ++to;
                break;
            }
        }
        std::string out;
        for (std::size_t k = 0; k < count; ++k) {
            if (k == from) {
                out += "::";
                // to is at least from + 1, so the loop's own increment goes on with the first
                // group after the run.
                k = to - 1;
                continue;
            }
            if (!out.empty() && out.back() != ':') out += ':';
            out += groups[k];
        }
        if (!tail.empty()) {
            if (!out.empty() && out.back() != ':') out += ':';
            out += tail;
        }
        return out;
    }

    // A text that is often nearly an address.
    std::string mutated(std::string text) {
        // The alphabet has the characters of real addresses and an x, which belongs to none, so an
        // edit can leave a valid text, break its structure or bring in a foreign character.
        static const std::string alphabet = "0123456789abcdefAF:.x";
        const std::uint64_t edits = 1 + below(2);
        // An erase can empty the text; the loop then stops, since a position can only be drawn
        // from at least one character.
        for (std::uint64_t e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = below(text.size());
            switch (below(4)) {
                case 0: text.erase(at, 1); break;
                case 1: text.insert(at, 1, alphabet[below(alphabet.size())]); break;
                case 2: text[at] = alphabet[below(alphabet.size())]; break;
                // Doubles one to three characters in place, which turns "::" into ":::" or "12"
                // into "1212". substr shortens the piece at the end of the text.
                default: text.insert(at, text.substr(at, 1 + below(3))); break;
            }
        }
        return text;
    }

    CIDRBlock block(IPAddress::Version version) {
        const IPAddress a = address(version);
        // The + 1 makes the full width possible, so prefixes run from 0 to 32 or 0 to 128. The
        // address keeps its host bits, which leaves normalising to the code under test.
        return {a, static_cast<int>(below(static_cast<std::uint64_t>(a.bitWidth()) + 1))};
    }

    // A block inside a small neighbourhood, so that lists of them overlap
    // and touch.
    CIDRBlock nearBlock(IPAddress::Version version, UInt128 base) {
        const int width = version == IPAddress::Version::v4 ? 32 : 128;
        // Prefixes run from /16 to /32 or from /112 to /128, so the widest block covers all 2^16
        // offsets. base must have its low 16 bits clear, or the sum could carry out of the
        // neighbourhood.
        const int prefix = width - static_cast<int>(below(17));
        return {IPAddress{version, base + below(1u << 16)}, prefix};
    }

private:
    std::mt19937_64 random_;
};

TEST(CIDROracle, ReadsAddressesAsPythonDoes) {
    Generator g(27);
    // Borders that random texts seldom hit: "::" for a single group at either end, "::" beside
    // eight full groups, and a dotted part that is too long or follows exactly six groups. Python
    // decides which of them are valid.
    std::vector<std::string> candidates = {"::", "::1", "1::", "1:2:3:4:5:6:7::", "::2:3:4:5:6:7:8",
                                           "1:2:3:4:5:6:7:8::", "::1:2:3:4:5:6:7:8", "1.2.3.4", "0.0.0.0",
                                           "::1.2.3.4", "::ffff:1.2.3.4.5", "1:2:3:4:5:6:1.2.3.4", ":::"};
    for (int i = 0; i < 3000; ++i) {
        const std::string text = g.spelling(g.address(g.version()));
        candidates.push_back(g.chance(50) ? text : g.mutated(text));
    }
    std::vector<std::string> commands;
    for (const std::string& c : candidates) commands.push_back("addr\t" + c);
    const std::optional<std::vector<std::string>> answers = askPython(commands);
    if (!answers) GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    ASSERT_EQ(answers->size(), candidates.size());
    int accepted = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Expected<IPAddress, CIDRError> ours = IPAddress::parse(candidates[i]);
        const std::vector<std::string> theirs = fields((*answers)[i]);
        // Both sides must agree before the result is used, since only an "ok" answer is read for a
        // second field.
        ASSERT_EQ(ours.has_value(), theirs[0] == "ok") << candidates[i];
        if (!ours) {
            EXPECT_FALSE(ours.error().message.empty());
            continue;
        }
        ++accepted;
        expectAddress(*ours, theirs[1], candidates[i]);
    }
    // The mutations must leave both kinds of answer in the table.
    EXPECT_GT(accepted, 1000);
    // There are 13 fixed and 3000 generated candidates, so the bound is 2513 and at least 501 must
    // be refused.
    EXPECT_LT(accepted, static_cast<int>(candidates.size()) - 500);
}

TEST(CIDROracle, GivesTheFiguresAndMembershipPythonGives) {
    Generator g(31);
    std::vector<CIDRBlock> nets;
    std::vector<std::pair<IPAddress, CIDRBlock>> probes;
    for (int i = 0; i < 1500; ++i) nets.push_back(g.block(g.version()));
    for (int i = 0; i < 1500; ++i) {
        const CIDRBlock b = g.block(g.version());
        const UInt128 top = b.address.version == IPAddress::Version::v4 ? 0xffffffffu : ~UInt128(0);
        IPAddress a = b.address;
        switch (g.below(5)) {
            case 0: a.value = b.network().value; break;
            case 1: a.value = b.last().value; break;
            case 2: a.value = b.network().value == 0 ? 0 : b.network().value - 1; break;
            case 3: a.value = b.last().value == top ? top : b.last().value + 1; break;
            default: a = g.address(g.chance(90) ? b.address.version : g.version()); break;
        }
        probes.emplace_back(a, b);
    }
    std::vector<std::string> commands;
    for (const CIDRBlock& b : nets) commands.push_back("net\t" + b.description());
    // Both kinds of question share one python run, so the answers to the probes start at index
    // nets.size().
    for (const auto& [a, b] : probes) commands.push_back("in\t" + a.description() + "\t" + b.description());
    const std::optional<std::vector<std::string>> answers = askPython(commands);
    if (!answers) GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    ASSERT_EQ(answers->size(), commands.size());
    for (std::size_t i = 0; i < nets.size(); ++i) {
        const CIDRBlock& b = nets[i];
        const std::vector<std::string> f = fields((*answers)[i]);
        ASSERT_EQ(f.size(), 7u) << b.description();
        const std::string context = b.description();
        expectBlock(b.normalized(), f[0], context);
        expectAddress(b.mask(), f[1], context + " mask");
        expectAddress(b.wildcard(), f[2], context + " wildcard");
        expectAddress(b.last(), f[3], context + " last");
        // The count is compared as text because ::/0 has 2^128 addresses, one more than UInt128
        // can hold.
        EXPECT_EQ(b.addressCount().description(), f[5]) << context;
        expectAddress(b.firstHost(), f[6], context + " first host");
    }
    int inside = 0;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const auto& [a, b] = probes[i];
        const bool theirs = (*answers)[nets.size() + i] == "1";
        EXPECT_EQ(b.contains(a), theirs) << a.description() << " in " << b.description();
        inside += theirs;
    }
    // Two of the five probe kinds lie inside by construction, about 600 of 1500. The bounds fail a
    // run whose answers are nearly all the same.
    EXPECT_GT(inside, 300);
    EXPECT_LT(inside, 1200);
}

TEST(CIDROracle, ListsSubnetsAsPythonDoes) {
    Generator g(47);
    std::vector<std::pair<CIDRBlock, int>> cases;
    for (int i = 0; i < 800; ++i) {
        const CIDRBlock b = g.block(g.version());
        const int room = b.address.bitWidth() - b.prefix;
        // At most 12 bits are added, so a case has at most 4096 parts. A /30 has room for 2 bits
        // and gets 30 to 32; a /32 can only be split into itself.
        cases.emplace_back(b, b.prefix + static_cast<int>(g.below(static_cast<std::uint64_t>(std::min(room, 12)) + 1)));
    }
    std::vector<std::string> commands;
    for (const auto& [b, p] : cases) commands.push_back("sub\t" + b.description() + "\t" + std::to_string(p));
    const std::optional<std::vector<std::string>> answers = askPython(commands);
    if (!answers) GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    ASSERT_EQ(answers->size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [b, p] = cases[i];
        const std::string context = b.description() + " into /" + std::to_string(p);
        const Expected<CIDRSplit, CIDRError> ours = CIDRTool::subnets(b, p, 16);
        ASSERT_TRUE(ours.has_value()) << context;
        const std::vector<std::string> f = fields((*answers)[i]);
        EXPECT_EQ(ours->total.description(), f[0]) << context;
        // The first field is the total and the others are the listed blocks. The sizes must match
        // before the loop reads f[k + 1].
        ASSERT_EQ(ours->subnets.size(), f.size() - 1) << context;
        for (std::size_t k = 0; k < ours->subnets.size(); ++k) expectBlock(ours->subnets[k], f[k + 1], context);
        // A total of exactly 16, such as a /20 into /24, fits the limit and is not truncated; 32
        // parts are.
        EXPECT_EQ(ours->truncated, decimal(f[0]) > 16) << context;
    }
}

TEST(CIDROracle, CollapsesListsAsPythonDoes) {
    Generator g(61);
    std::vector<std::vector<CIDRBlock>> lists;
    for (int i = 0; i < 400; ++i) {
        std::vector<CIDRBlock> list;
        const bool mixed = g.chance(20);
        const IPAddress::Version version = g.version();
        // Each list has one neighbourhood per version. The cleared low bits let nearBlock add its
        // offset without a carry.
        const UInt128 base4 = g.below(1ull << 32) & ~UInt128(0x1ffff);
        const UInt128 base6 = g.v6Value() & ~UInt128(0x1ffff);
        const std::uint64_t size = 1 + g.below(60);
        for (std::uint64_t k = 0; k < size; ++k) {
            const IPAddress::Version v = mixed ? g.version() : version;
            if (g.chance(3)) list.push_back(g.block(v));  // now and then a wide block over all the others
            else list.push_back(g.nearBlock(v, v == IPAddress::Version::v4 ? base4 : base6));
        }
        lists.push_back(std::move(list));
    }
    std::vector<std::string> commands;
    for (const auto& list : lists) {
        std::string c = "col";
        for (const CIDRBlock& b : list) c += "\t" + b.description();
        commands.push_back(c);
    }
    const std::optional<std::vector<std::string>> answers = askPython(commands);
    if (!answers) GTEST_SKIP() << "python3 is not installed (scripts/setup installs it)";
    ASSERT_EQ(answers->size(), lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::optional<std::vector<CIDRBlock>> ours = CIDRTool::summarize(lists[i]);
        ASSERT_TRUE(ours.has_value());
        const std::vector<std::string> f = fields((*answers)[i]);
        ASSERT_EQ(ours->size(), f.size()) << commands[i];
        // Comparing by position also fixes the order of the result, for mixed lists the order of
        // the two versions too.
        for (std::size_t k = 0; k < f.size(); ++k) expectBlock((*ours)[k], f[k], commands[i]);
    }
}

}  // namespace
}  // namespace tinkerdesk
