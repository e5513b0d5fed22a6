/*
 * Runs the compressor over fixed, generated and on-disk inputs and checks the result with zlib,
 * the gzip program and Inflater. Some tests fix exact bytes or sizes, others require that decoding
 * gives the input back, and the rest look inside at code lengths, block types and block ends.
 * samples() builds one table of inputs that several tests walk, and the generators take seeds so
 * the data repeats between runs. The gzip checks are skipped where that program is not installed,
 * and two tests read folders named by macros.
 */
#include "TinkerdeskKit/Encoding/Deflater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/Inflater.h"
#include "DeflateTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace DeflateTestSupport;

// These are byte-exact, so a change that still decodes correctly can fail here. In "03 00" the
// lowest bit marks the final block, the next two give type 1 (fixed codes), and seven zero bits
// are the end-of-block code. The zlib case ends in the Adler-32 of empty input, 1, with its high
// byte first; the gzip case has a zero time field, and its trailer of CRC and length is all zeros.
TEST(Deflater, ExactOutputs) {
    const struct {
        Bytes input;
        CompressionFormat format;
        const char* hex;
    } cases[] = {
        {{}, CompressionFormat::deflate, "03 00"},
        {toBytes("a"), CompressionFormat::deflate, "4B 04 00"},
        {toBytes("aaaaaaaaaa"), CompressionFormat::deflate, "4B 84 03 00"},  // literal, then 9 at distance 1
        {{}, CompressionFormat::zlib, "78 01 03 00 00 00 00 01"},
        {{}, CompressionFormat::gzip, "1F 8B 08 00 00 00 00 00 00 FF 03 00 00 00 00 00 00 00 00 00"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(GzipTool::compress(c.input, c.format) == fromHex(c.hex)) << c.hex;
}

TEST(Deflater, StoredFallBack) {
    const Bytes hundred = randomBytes(100, 1);
    const Bytes small = Deflater::deflate(hundred);
    // Random bytes do not shrink, so they are stored behind a five-byte header: flag and type, the
    // length, and the length's complement. 100 is 0x0064, written as 64 00, and its complement is
    // 9B FF.
    ASSERT_EQ(small.size(), 105u);
    EXPECT_TRUE(Bytes(small.begin(), small.begin() + 5) == fromHex("01 64 00 9B FF"));
    EXPECT_TRUE(Bytes(small.begin() + 5, small.end()) == hundred);

    const Bytes seventy = randomBytes(70'000, 2);
    const Bytes two = Deflater::deflate(seventy);
    // A stored block's length field has 16 bits, so 70,000 bytes split into 65,535 and 4,465, with
    // five header bytes each. Only the second block carries the final flag.
    ASSERT_EQ(two.size(), 70'010u);
    EXPECT_TRUE(Bytes(two.begin(), two.begin() + 5) == fromHex("00 FF FF 00 00"));
    EXPECT_TRUE(Bytes(two.begin() + 65'540, two.begin() + 65'545) == fromHex("01 71 11 8E EE"));  // 4,465 bytes
    EXPECT_TRUE(Bytes(two.begin() + 65'545, two.end()) == Bytes(seventy.begin() + 65'535, seventy.end()));

    // Empty input still needs one block header, and one byte past 65,535 costs a second header:
    // 65,536 + 10.
    EXPECT_EQ(Deflater::storedSize(0), 5u);
    EXPECT_EQ(Deflater::storedSize(65'535), 65'540u);
    EXPECT_EQ(Deflater::storedSize(65'536), 65'546u);
}

TEST(Deflater, LongRunsOfOneByte) {
    // One literal, 775 matches of 258 and one of 49, all at distance 1: in a
    // block of its own codes a 258 takes a bit or two and its distance one.
    const Bytes zeros(200'000, 0);
    const Bytes raw = Deflater::deflate(zeros);
    // 210 bytes in dynamic Huffman blocks, where fixed codes take 1,264.
    EXPECT_EQ(raw.size(), 210u);
    // The right size alone does not prove a valid stream, so zlib must also return the zeros.
    const auto back = zlibInflate(raw, rawWindow);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == zeros);
}

// Every byte pair at most once (a de Bruijn sequence of order 2 over bytes,
// cut short), so no match exists: one literal per byte, and a block's symbol
// count can be reached exactly.
Bytes withoutRepeats(std::size_t count) {
    // With a = 0 the bytes run 0, 0 1, 0 2 up to 0 255; a = 1 continues with 1, 1 2, 1 3. A
    // DEFLATE match needs at least three equal bytes, which would repeat a pair.
    Bytes out;
    for (unsigned a = 0; a < 256 && out.size() < count; ++a) {
        out.push_back(static_cast<Byte>(a));
        // Two bytes are added per turn, so the loop needs room for both and can stop one short;
        // the next outer turn then adds the last byte.
        for (unsigned b = a + 1; b < 256 && out.size() + 1 < count; ++b) {
            out.push_back(static_cast<Byte>(a));
            out.push_back(static_cast<Byte>(b));
        }
    }
    // The loops give at most 65,536 bytes: 256 single ones and 32,640 pairs. For a count of 65,537
    // this appends one 0 after the final 255, the one pair not used yet. A larger count would
    // begin to repeat pairs.
    out.resize(count);
    return out;
}

Bytes concatenated(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes proseText(std::size_t count, std::uint64_t seed) {
    static constexpr std::string_view words[] = {"the",   "a",      "window", "holds",  "every", "byte",  "of",
                                                 "text",  "that",   "came",   "before", "and",   "each",  "match",
                                                 "saves", "a",      "few",    "bits",   "when",  "it",    "is",
                                                 "long",  "enough", "so",     "lines",  "like",  "these", "shrink"};
    SeededGenerator random(seed);
    std::string text;
    while (text.size() < count) {
        const std::uint64_t r = random.next();
        text += words[r % std::size(words)];
        // About one word in eleven ends a line, decided by higher bits of the same draw that
        // picked the word.
        text += (r >> 8) % 11 == 0 ? ".\n" : " ";
    }
    text.resize(count);
    return toBytes(text);
}

// Bytes where value k comes about half as often as k - 1: the rarest get
// Huffman codes deeper than 15 bits unless the lengths are limited.
Bytes skewedBytes(std::size_t count, std::uint64_t seed) {
    SeededGenerator random(seed);
    Bytes out(count);
    // Half of all draws are odd and give 0, a quarter give 1, and so on; in 300,000 bytes the
    // value 17 is expected about once. The bit set at position 40 caps the result at 40, where a
    // draw of zero would otherwise give 64.
    for (auto& byte : out) byte = static_cast<Byte>(std::countr_zero(random.next() | (std::uint64_t{1} << 40)));
    return out;
}

struct Sample {
    const char* name;
    Bytes bytes;
};

// The inputs every decoder must get back exactly. Blocks grow by pieces of
// 4,096 symbols to 65,536 at most; stored blocks hold 65,535 bytes at most;
// the window reaches back 32,768 bytes.
const std::vector<Sample>& samples() {
    // Built on the first call and kept until the program ends, so the tests that walk it do not
    // generate these megabytes again.
    static const std::vector<Sample> all = [] {
        // Random bytes offer next to no matches of their own, so a doubled buffer can shrink only
        // by pointing back its full length. 32,768 is the farthest distance DEFLATE can express,
        // and 32,769 is one too far.
        const Bytes far = randomBytes(32'768, 21);
        const Bytes tooFar = randomBytes(32'769, 22);
        // 258 is the longest DEFLATE match, so these symbols cover 8,453,887 bytes.
        constexpr std::size_t runBlock = 1 + 258 * 32'767;  // a literal and 32,767 matches
        return std::vector<Sample>{
            {"empty", {}},
            {"one byte", toBytes("a")},
            {"three bytes", toBytes("abc")},
            {"a run of 1,000", Bytes(1000, 'x')},
            {"a run of 259 after text", concatenated({toBytes("head"), Bytes(259, '-'), toBytes("tail")})},
            {"70 KB of random bytes", randomBytes(70'000, 23)},
            {"text", proseText(200'000, 24)},
            {"JSON", sampleRecords(300'000, 25)},
            {"skewed bytes", skewedBytes(300'000, 29)},
            {"4,096 literals", withoutRepeats(4'096)},
            {"4,097 literals", withoutRepeats(4'097)},
            {"32,767 literals", withoutRepeats(32'767)},
            {"32,768 literals", withoutRepeats(32'768)},
            {"32,769 literals", withoutRepeats(32'769)},
            {"65,535 literals", withoutRepeats(65'535)},
            {"65,536 literals", withoutRepeats(65'536)},
            {"65,537 literals", withoutRepeats(65'537)},
            {"a block of runs exactly", Bytes(runBlock, 'r')},
            {"a block of runs and a literal", Bytes(runBlock + 1, 'r')},
            {"a copy 32,768 back", concatenated({far, far})},
            {"a copy 32,769 back", concatenated({tooFar, tooFar})},
            {"text, random, text", concatenated({proseText(40'000, 26), randomBytes(100'000, 27), proseText(40'000, 28)})},
        };
    }();
    return all;
}

TEST(Deflater, SamplesRoundTripThroughZlibAndOurInflater) {
    for (const Sample& sample : samples()) {
        const Bytes raw = Deflater::deflate(sample.bytes);
        // Storing the input is the upper limit: compression must never cost more than that.
        EXPECT_LE(raw.size(), Deflater::storedSize(sample.bytes.size())) << sample.name;
        // zlib decodes independently, so a mistake shared by Deflater and Inflater cannot hide
        // behind a matching round trip.
        const auto viaZlib = zlibInflate(raw, rawWindow);
        ASSERT_TRUE(viaZlib) << sample.name;
        EXPECT_TRUE(*viaZlib == sample.bytes) << sample.name;
        Bytes ours;
        const auto end = Inflater::inflate(raw, 0, ours, sample.bytes.size());
        ASSERT_TRUE(end) << sample.name << ": " << end.error().message;
        // The decoder returns where it stopped. It must be the end of raw, which shows that
        // nothing follows the final block.
        EXPECT_EQ(*end, raw.size()) << sample.name;
        EXPECT_TRUE(ours == sample.bytes) << sample.name;
    }
}

TEST(Deflater, FarMatchesStayInTheWindow) {
    // The copy 32,768 back is one long chain of matches; 32,769 back is out of reach.
    const auto sizeOf = [](const char* name) {
        for (const Sample& sample : samples())
            if (std::string_view(sample.name) == name) return Deflater::deflate(sample.bytes).size();
        return std::size_t{0};
    };
    // The first half costs about its own size. The second takes some 128 matches of up to 258
    // bytes, well within the extra 1,000.
    EXPECT_LT(sizeOf("a copy 32,768 back"), 32'768u + 1000);
    // Without a usable match both halves stay near full size, so the output must exceed 99 percent
    // of 65,538 bytes.
    EXPECT_GT(sizeOf("a copy 32,769 back"), 2u * 32'769 * 99 / 100);
}

// Asks the shell whether gzip can be found and discards the output; status 0 means it can.
bool haveGzip() { return std::system("command -v gzip >/dev/null 2>&1") == 0; }

TEST(Deflater, SamplesDecodeWithTheGzipProgram) {
    if (!haveGzip()) GTEST_SKIP() << "no gzip program on the path (Debian's base system has it)";
    // The random suffix keeps test runs going at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tinkerdesk-deflater-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path packed = folder / "sample.gz";
    const std::filesystem::path unpacked = folder / "sample";
    for (const Sample& sample : samples()) {
        const Bytes member = GzipTool::compress(sample.bytes, CompressionFormat::gzip);
        {
            // The inner scope closes the stream, and so flushes it, before gzip opens the file.
            std::ofstream out(packed, std::ios::binary);
            out.write(reinterpret_cast<const char*>(member.data()), static_cast<std::streamsize>(member.size()));
        }
        // The quotes keep a temporary path with spaces in one piece.
        const std::string command = "gzip -dc '" + packed.string() + "' > '" + unpacked.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << sample.name;
        std::ifstream in(unpacked, std::ios::binary);
        // istreambuf_iterator reads raw characters and skips no white space, as binary data needs.
        const Bytes back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(back == sample.bytes) << sample.name;
    }
    std::filesystem::remove_all(folder);
}

// Every fuzz seed of every target and every test fixture, compressed as a
// gzip member: our decoder gives each back, and so does the gzip program,
// which reads the members one after another from a single file.
TEST(Deflater, FuzzCorpusAndFixturesDecodeWithTheGzipProgramAndOurInflater) {
    struct File {
        std::string name;
        Bytes bytes;
    };
    std::vector<File> files;
    // Both macros must be defined by the build as folder paths.
    for (const char* root : {TINKERDESK_FUZZ_SEEDS, TINKERDESK_FIXTURES})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files.push_back({entry.path().string(), Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
        }
    // With a wrong or nearly empty folder the loops below would pass while checking next to
    // nothing.
    ASSERT_GE(files.size(), 100u);
    // Both buffers grow in the same file order, so what gzip prints for members must equal whole
    // byte for byte.
    Bytes members;
    Bytes whole;
    for (const File& file : files) {
        const Bytes member = GzipTool::compress(file.bytes, CompressionFormat::gzip);
        const auto ours = GzipTool::decompress(member);
        ASSERT_TRUE(ours) << file.name << ": " << ours.error().message;
        EXPECT_TRUE(ours->bytes == file.bytes) << file.name;
        members.insert(members.end(), member.begin(), member.end());
        whole.insert(whole.end(), file.bytes.begin(), file.bytes.end());
    }
    // Placed after the loop, so our own decoder is checked on every file even where gzip is
    // absent.
    if (!haveGzip()) GTEST_SKIP() << "no gzip program on the path (Debian's base system has it)";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tinkerdesk-deflater-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path packed = folder / "members.gz";
    const std::filesystem::path unpacked = folder / "members";
    {
        std::ofstream out(packed, std::ios::binary);
        out.write(reinterpret_cast<const char*>(members.data()), static_cast<std::streamsize>(members.size()));
    }
    const std::string command = "gzip -dc '" + packed.string() + "' > '" + unpacked.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(unpacked, std::ios::binary);
    const Bytes back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(folder);
    // On a difference, the first file it falls in.
    const auto differ = std::mismatch(back.begin(), back.end(), whole.begin(), whole.end());
    std::size_t at = static_cast<std::size_t>(differ.second - whole.begin());
    std::string where = "the end";
    for (const File& file : files) {
        // Turns a position in whole into a file by taking off sizes in order. With sizes 10, 0 and
        // 5, position 12 leaves 2 after the first file, passes the empty one and falls in the
        // third. A position at the very end belongs to the last file.
        if (at < file.bytes.size() || (at == file.bytes.size() && &file == &files.back())) {
            where = file.name;
            break;
        }
        at -= file.bytes.size();
    }
    EXPECT_TRUE(back == whole) << "gzip -dc differs in " << where;
}

// The least total of frequency × length any prefix code reaches: the sum of
// the merged weights of a Huffman tree built with a priority queue.
std::uint64_t optimalCost(const std::vector<std::uint32_t>& frequencies) {
    // std::greater turns the queue into a min-heap, so top() is the lightest weight. For
    // frequencies 1, 1 and 2 the merges weigh 2 and 4, a cost of 6, which equals lengths 2, 2 and
    // 1.
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> queue;
    for (const std::uint32_t f : frequencies)
        if (f != 0) queue.push(f);
    std::uint64_t cost = 0;
    // A single used symbol leaves nothing to merge and costs 0 here, although a real code spends
    // at least one bit on it. The caller therefore demands equality only from two symbols up.
    while (queue.size() > 1) {
        const std::uint64_t a = queue.top();
        queue.pop();
        const std::uint64_t b = queue.top();
        queue.pop();
        cost += a + b;
        queue.push(a + b);
    }
    return cost;
}

// Fibonacci weights give the deepest Huffman trees: 30 symbols would reach 29 bits without a
// limit. The terms fit in 32 bits up to the 47th.
std::vector<std::uint32_t> fibonacci(std::size_t count) {
    std::vector<std::uint32_t> out{1, 1};
    while (out.size() < count) out.push_back(out[out.size() - 1] + out[out.size() - 2]);
    // Matters for counts below two, where the starting pair is already too long.
    out.resize(count);
    return out;
}

TEST(Deflater, CodeLengthsAreLimitedCompleteAndOrdered) {
    std::vector<std::uint32_t> lone(30, 0);
    lone[7] = 12;
    std::vector<std::uint32_t> powers;
    // Doubling weights also form a chain, but 15 symbols reach only 14 bits. The limit of 15 is
    // not touched, and the cost must be optimal.
    for (unsigned k = 0; k < 15; ++k) powers.push_back(1u << k);
    std::vector<std::uint32_t> sparse(286, 0);
    for (std::size_t s = 0; s < sparse.size(); s += 7) sparse[s] = static_cast<std::uint32_t>(1 + s * s);
    const struct {
        const char* name;
        std::vector<std::uint32_t> frequencies;
        unsigned maxBits;
    } cases[] = {
        {"30 Fibonacci frequencies, 15 bits", fibonacci(30), 15},
        {"19 Fibonacci frequencies, 7 bits", fibonacci(19), 7},
        {"286 Fibonacci-capped frequencies, 15 bits", [] {
             std::vector<std::uint32_t> f = fibonacci(40);
             f.resize(286, 1);
             return f;
         }(), 15},
        {"286 equal frequencies", std::vector<std::uint32_t>(286, 5), 15},
        {"powers of two", powers, 15},
        {"every seventh symbol", sparse, 15},
        {"one symbol used", lone, 15},
        {"none used", std::vector<std::uint32_t>(19, 0), 7},
        {"two used", {0, 0, 9, 0, 1}, 7},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> lengths = Deflater::codeLengths(c.frequencies, c.maxBits);
        ASSERT_EQ(lengths.size(), c.frequencies.size()) << c.name;
        std::uint64_t kraft = 0;  // in units of 2^-maxBits
        std::uint64_t cost = 0;
        std::size_t used = 0;
        for (std::size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_LE(lengths[s], c.maxBits) << c.name << " " << s;
            if (c.frequencies[s] != 0) {
                ++used;
                EXPECT_GT(lengths[s], 0) << c.name << " " << s;
            }
            // Unused symbols that were given a length count too. With one used symbol, or none,
            // the sum reaches its full value only if such symbols fill the code. Two lengths of 1
            // under a limit of 7 give 64 + 64 = 128.
            if (lengths[s] != 0) kraft += std::uint64_t{1} << (c.maxBits - lengths[s]);
            cost += std::uint64_t{c.frequencies[s]} * lengths[s];
            for (std::size_t t = 0; t < lengths.size(); ++t) {
                // A more frequent symbol must not have a longer code than a rarer one. Equal
                // frequencies may differ in length, and unused symbols are left out.
                if (c.frequencies[s] > c.frequencies[t] && c.frequencies[t] != 0) {
                    EXPECT_LE(lengths[s], lengths[t]) << c.name << " " << s << " " << t;
                }
            }
        }
        // A larger sum could not be a prefix code, and a smaller one would leave bit patterns
        // without a meaning.
        EXPECT_EQ(kraft, std::uint64_t{1} << c.maxBits) << c.name;
        // Holds for limited codes as well: a length limit can raise the cost above the free
        // optimum but never take it below.
        EXPECT_GE(cost, optimalCost(c.frequencies)) << c.name;
        // No tree over these symbols is deeper than the limit, so the code is a Huffman code.
        if (used >= 2 && used - 1 <= c.maxBits) {
            EXPECT_EQ(cost, optimalCost(c.frequencies)) << c.name;
        }
    }
    // An empty result means refusal. DEFLATE's literal and length alphabet has 286 usable symbols,
    // so 287 is too many, and three bits can tell apart only eight symbols, not nine.
    EXPECT_TRUE(Deflater::codeLengths(std::vector<std::uint32_t>(287, 1), 15).empty());
    EXPECT_TRUE(Deflater::codeLengths(std::vector<std::uint32_t>(9, 1), 3).empty());
}

// The first block's type, from the two bits after the final flag.
unsigned firstBlockType(const Bytes& raw) { return raw.empty() ? 99 : (raw[0] >> 1) & 3u; }

TEST(Deflater, ChoosesTheShortestBlockType) {
    // These are DEFLATE's own type numbers. For a first byte of 4B, shifting right by one and
    // keeping two bits gives 1, fixed. The 99 for an empty stream matches none of them, so it
    // fails each case.
    constexpr unsigned stored = 0, fixed = 1, dynamic = 2;
    const struct {
        const char* name;
        Bytes input;
        unsigned type;
    } cases[] = {
        {"empty", {}, fixed},
        {"one byte", toBytes("a"), fixed},
        {"a short repeat", toBytes("abcabcabcabc"), fixed},
        {"text", proseText(20'000, 31), dynamic},
        {"JSON", sampleRecords(20'000, 32), dynamic},
        {"random bytes", randomBytes(70'000, 33), stored},
        {"random then text", concatenated({randomBytes(40'000, 34), proseText(200'000, 35)}), stored},
    };
    // Only the first block is looked at, so random data followed by text counts as stored although
    // most of that input is text.
    for (const auto& c : cases) EXPECT_EQ(firstBlockType(Deflater::deflate(c.input)), c.type) << c.name;
}

// Where each block's output ends, as zlib's inflate reports block by block.
std::vector<std::size_t> blockEnds(const Bytes& raw, std::size_t size) {
    z_stream stream{};
    std::vector<std::size_t> ends;
    if (inflateInit2(&stream, rawWindow) != Z_OK) return ends;
    // The caller passes the decoded size. The spare byte leaves output room until the stream ends,
    // even for a size of 0.
    Bytes out(size + 1);
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    for (int status = Z_OK; status == Z_OK;) {
        // Z_BLOCK makes inflate return at each block boundary instead of running on.
        status = inflate(&stream, Z_BLOCK);
        // zlib sets bit 128 in data_type when it has stopped right after a block. An empty block
        // leaves total_out unchanged and is not recorded twice.
        if ((stream.data_type & 128) != 0 && (ends.empty() || ends.back() != stream.total_out))
            ends.push_back(stream.total_out);
    }
    inflateEnd(&stream);
    return ends;
}

// Three stretches of unlike data, each short enough for one block: the
// blocks end near where the data changes, and a stretch is not cut up.
TEST(Deflater, BlocksEndWhereTheDataChanges) {
    constexpr std::size_t stretch = 120'000;
    const Bytes input = concatenated({proseText(stretch, 41), skewedBytes(stretch, 42), proseText(stretch, 43)});
    const std::vector<std::size_t> ends = blockEnds(Deflater::deflate(input), input.size());
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), input.size());
    // Leaves room for two blocks per stretch on average, while finer cutting fails.
    EXPECT_LE(ends.size(), 6u);
    for (const std::size_t change : {stretch, 2 * stretch}) {
        const bool near = std::any_of(ends.begin(), ends.end(), [&](std::size_t end) {
            // Tests for a distance below 16,000 on either side. The form with additions avoids
            // subtracting unsigned values, which would wrap when the block ends before the change.
            return end + 16'000 > change && end < change + 16'000;
        });
        EXPECT_TRUE(near) << "no block ends within 16,000 bytes of " << change;
    }
}

// The decoder's fuzz seeds: each decodes alike with zlib and with ours where
// zlib takes it (zlib's inflate stops after a first gzip member, ours reads
// on), and the seed's bytes and what they decode to round-trip.
TEST(Deflater, FuzzSeedsRoundTrip) {
    const std::filesystem::path seeds = std::filesystem::path(TINKERDESK_FUZZ_SEEDS) / "fuzz_inflate";
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string name = entry.path().filename().string();
        // The seed itself goes first, so even one that no decoder accepts is still compressed as
        // plain data.
        std::vector<Bytes> inputs{seed};
        // Framings are tried in this order and the first that zlib accepts ends the search.
        // GzipTool::decompress is not told which one it was.
        for (const int window : {rawWindow, zlibWindow, gzipWindow}) {
            if (const auto decoded = zlibInflate(seed, window)) {
                const auto ours = GzipTool::decompress(seed);
                ASSERT_TRUE(ours) << name << ": " << ours.error().message;
                // Ours may be longer when more members follow, so only the leading part is
                // compared. The min keeps the range inside our output; if ours is shorter, the
                // sizes differ and the check fails.
                if (window == gzipWindow)
                    EXPECT_TRUE(Bytes(ours->bytes.begin(), ours->bytes.begin() + static_cast<std::ptrdiff_t>(
                                                                std::min(decoded->size(), ours->bytes.size()))) == *decoded)
                        << name;
                else
                    EXPECT_TRUE(ours->bytes == *decoded) << name;
                inputs.push_back(ours->bytes);
                break;
            }
        }
        for (const Bytes& input : inputs) {
            for (const CompressionFormat format : allCompressionFormats) {
                const Bytes compressed = GzipTool::compress(input, format);
                const auto back = GzipTool::decompress(compressed);
                ASSERT_TRUE(back) << name << ": " << back.error().message;
                EXPECT_TRUE(back->bytes == input) << name;
            }
        }
        ++count;
    }
    // Keeps an empty seed folder from passing as a success.
    EXPECT_GE(count, 3u);
}

// Our streams decode with zlib and with our own decoder, in every container.
TEST(Deflater, RoundTripsThroughZlibAndOurInflater) {
    // Records, noise and a long run of one byte follow each other in a single stream, so the
    // compressor meets very different data within one input.
    Bytes mixed = sampleRecords(50'000, 4);
    const Bytes noise = randomBytes(20'000, 5);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    mixed.insert(mixed.end(), 40'000, 'q');
    const Bytes inputs[] = {
        {},
        toBytes("ab"),
        toBytes("abc"),
        toBytes("abcabcabcabcabcabcabcabcabcabcabcabc"),
        sampleRecords(300'000, 3),  // matches across the whole 32 KiB window
        randomBytes(1000, 6),
        mixed,
    };
    // zlib accepts only the framing its window value names, so a wrong wrapper fails here. For
    // zlib and gzip it also verifies the checksum in the trailer.
    const struct {
        CompressionFormat format;
        int windowBits;
    } framings[] = {{CompressionFormat::deflate, rawWindow},
                    {CompressionFormat::zlib, zlibWindow},
                    {CompressionFormat::gzip, gzipWindow}};
    for (const Bytes& input : inputs) {
        for (const auto& f : framings) {
            const Bytes compressed = GzipTool::compress(input, f.format);
            const auto viaZlib = zlibInflate(compressed, f.windowBits);
            ASSERT_TRUE(viaZlib) << input.size();
            EXPECT_TRUE(*viaZlib == input) << input.size();
            const auto ours = GzipTool::decompress(compressed);
            ASSERT_TRUE(ours) << ours.error().message;
            // The decoder has to recognise the container by itself, raw DEFLATE without any header
            // included.
            EXPECT_EQ(ours->format, f.format);
            EXPECT_TRUE(ours->bytes == input) << input.size();
        }
    }
}

TEST(Deflater, CompressesAsWellAsZlibsDefaultLevel) {
    const struct {
        const char* name;
        Bytes input;
    } cases[] = {
        {"JSON", sampleRecords(300'000, 8)},
        {"text", proseText(300'000, 9)},
        {"short JSON", sampleRecords(2'000, 10)},
    };
    for (const auto& c : cases) {
        const Bytes raw = Deflater::deflate(c.input);
        EXPECT_LT(raw.size(), c.input.size() / 3) << c.name;
        // At most one percent larger than zlib's level 6. The division rounds down, so against 400
        // bytes from zlib the limit is 404.
        EXPECT_LE(raw.size(), zlibCompress(c.input, 6, rawWindow).size() * 101 / 100) << c.name;
    }
}

}  // namespace
}  // namespace tinkerdesk
