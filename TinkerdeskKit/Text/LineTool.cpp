#include "TinkerdeskKit/Text/LineTool.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <deque>
#include <mutex>
#include <numeric>
#include <sched.h>
#include <unordered_set>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ParallelStableSort.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"
#include "TinkerdeskKit/Support/StringWrittenBy.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk::LineTool {

namespace {

__extension__ typedef unsigned __int128 UInt128;

// Uniform in [0, bound): the high half of a 64-bit draw times the bound,
// rejecting the low halves that would favour some results. Matches the
// standard library draw that seeded shuffles elsewhere reproduce.
std::uint64_t uniformBelow(std::uint64_t bound, RandomNumberGenerator& generator) {
    UInt128 product = static_cast<UInt128>(generator.next()) * bound;
    auto low = static_cast<std::uint64_t>(product);
    if (low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<UInt128>(generator.next()) * bound;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

// The most threads a pass takes: eight, or fewer when the process may run
// on fewer processors (`taskset`, a container's cpuset), where more threads
// than processors would only take turns.
std::size_t mostThreads() {
    static const std::size_t most = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return std::size_t{8};
        return std::clamp<std::size_t>(static_cast<std::size_t>(CPU_COUNT(&allowed)), 1, 8);
    }();
    return most;
}

std::size_t threadsForLines(std::size_t items, std::size_t perThread) { return threadsFor(items, perThread, mostThreads()); }

// Lines a thread of a sort by text (its keys, its sort) takes at the least.
// At 100,000 the two megabytes a command line sorts (about 80,000 lines)
// stayed on one thread; from 25,000 they take three, 15 % sooner in wall
// time for 12 % more processor time.
constexpr std::size_t sortLinesPerThread = 25'000;

// True when the line is ASCII and two-byte UTF-8 sequences up to U+02FF
// only: well-formed, and in NFC, as no character below U+0300 combines or
// is replaced in NFC. Saves the normalizer's check on most Latin text.
bool isNFCBelowCombiningMarks(std::string_view line) {
    const auto* at = reinterpret_cast<const unsigned char*>(line.data());
    const auto* end = at + line.size();
    while (at < end) {
        if (end - at >= 8) {
            // On to the first byte that is not ASCII.
            const std::size_t ascii = Unicode::asciiBytesOfEight(at);
            at += ascii;
            if (ascii == 8) continue;
        }
        if (*at < 0x80) {
            ++at;
        } else if (*at >= 0xC2 && *at <= 0xCB && end - at >= 2 && (at[1] & 0xC0) == 0x80) {
            at += 2;
        } else {
            return false;
        }
    }
    return true;
}

// The text compared for ordering and equality: NFC (UTF-8 byte order is then
// scalar order), lower-cased first unless case matters. Keys are views: into
// the line itself when it is its own key (the common case), otherwise into
// strings the set owns. While every line is its own key the set is the
// lines themselves and keeps no views of its own: the views would be a
// copy as large as the lines, written and read again for nothing. The lines
// must outlive the keys.
class ComparisonKeys {
public:
    enum class Kind { plain, natural };

    ComparisonKeys(const std::vector<std::string_view>& lines, bool caseSensitive, Kind kind) : keys_(lines.data()) {
        const std::size_t parts = threadsForLines(lines.size(), sortLinesPerThread);
        owned_.resize(parts);
        std::once_flag viewsMade;
        // Per part: its range, and whether it wrote all of its views.
        std::vector<std::pair<std::size_t, std::size_t>> ranges(parts);
        std::vector<char> wroteViews(parts, 0);
        forRanges(lines.size(), parts, [&](std::size_t from, std::size_t to, std::size_t part) {
            ranges[part] = {from, to};
            std::size_t i = from;
            for (; i < to; ++i) {
                const std::string_view k = key(lines[i], caseSensitive, kind, owned_[part]);
                if (k.data() == lines[i].data() && k.size() == lines[i].size()) continue;
                // The first key that is not its line: from here this part
                // writes views, those before it being the lines.
                std::call_once(viewsMade, [&] { views_.resize(lines.size()); });
                std::copy(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(i),
                          views_.begin() + static_cast<std::ptrdiff_t>(from));
                views_[i] = k;
                wroteViews[part] = 1;
                break;
            }
            if (!wroteViews[part]) return;
            for (++i; i < to; ++i) views_[i] = key(lines[i], caseSensitive, kind, owned_[part]);
        });
        if (views_.empty()) return;
        for (std::size_t part = 0; part < parts; ++part) {
            if (wroteViews[part]) continue;
            const auto [from, to] = ranges[part];
            std::copy(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(to),
                      views_.begin() + static_cast<std::ptrdiff_t>(from));
        }
        keys_ = views_.data();
    }

    ComparisonKeys(const ComparisonKeys&) = delete;
    ComparisonKeys& operator=(const ComparisonKeys&) = delete;

    std::string_view operator[](std::size_t i) const { return keys_[i]; }

    static bool needsLowering(std::string_view line) {
        for (char c : line)
            if (c >= 'A' && c <= 'Z') return true;
        return false;
    }

private:
    using Owned = std::deque<std::string>;  // stable addresses for the views

    static std::string_view key(std::string_view line, bool caseSensitive, Kind kind, Owned& owned) {
        // One pass for most lines that keep their case, ASCII or not.
        if (caseSensitive) return isNFCBelowCombiningMarks(line) || Unicode::isNFC(line) ? line : own(Unicode::nfc(line), owned);
        if (Unicode::isASCII(line)) {
            if (!needsLowering(line)) return line;
            std::string lowered(line);
            for (char& c : lowered)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            return own(std::move(lowered), owned);
        }
        return own(Unicode::nfc(kind == Kind::natural ? Unicode::caseFolded(line) : Unicode::lowercased(line)), owned);
    }

    static std::string_view own(std::string text, Owned& owned) {
        owned.push_back(std::move(text));
        return owned.back();
    }

    const std::string_view* keys_;  // the lines, or views_
    std::vector<std::string_view> views_;
    std::vector<Owned> owned_;  // one per thread that made keys
};

// The eight key bytes from `from` as a big-endian number, zeros past the end.
[[gnu::always_inline]] inline std::uint64_t headOf(std::string_view key, std::size_t from) {
    const auto load = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, key.data() + at, sizeof word);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        return word;
    };
    if (from + 8 <= key.size()) return load(from);
    // Fewer than eight left of a key of eight or more: its last eight bytes,
    // moved up past those before `from`, rather than a byte at a time (the
    // sorts of tied keys mostly read their ends).
    if (key.size() >= 8) return from >= key.size() ? 0 : load(key.size() - 8) << (8 * (8 - (key.size() - from)));
    std::uint64_t head = 0;
    for (std::size_t i = from; i < from + 8; ++i)
        head = (head << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return head;
}

// The byte-order sorts, up or down, compare sixteen key bytes held in the
// entry and never the key text: entries whose sixteen bytes tie and whose
// keys go on are sorted again, among themselves, by the next sixteen bytes
// past the prefix they all share. Each entry ends with its line's position,
// so no two entries are equal and the order is the stable one whichever
// sort puts them there.
struct SortEntry {
    std::uint64_t head;
    std::uint64_t next;
    // The bytes of the key left from the sorted offset, capped at 17 (one
    // more than the entry holds), above the line's position.
    std::uint64_t rest;
};

constexpr unsigned positionBits = 58;
constexpr std::uint64_t positionMask = (std::uint64_t{1} << positionBits) - 1;
constexpr std::uint64_t goesOn = 17;

SortEntry sortEntry(std::string_view key, std::size_t from, std::size_t position) {
    const std::uint64_t left = std::min<std::uint64_t>(key.size() - from, goesOn);
    return {headOf(key, from), headOf(key, from + 8), left << positionBits | position};
}

// Keys that tie on the sixteen bytes and both end within them differ by
// length alone (the shorter one is the other's prefix); keys that both go on
// tie here and are sorted again; equal keys keep their input order.
// A type rather than a function, so the sorts inline the comparison.
template <bool descending>
struct EntryLess {
    bool operator()(const SortEntry& a, const SortEntry& b) const noexcept {
        // The sixteen bytes as one number: one compare and no branch on
        // which half decides.
        const UInt128 x = static_cast<UInt128>(a.head) << 64 | a.next, y = static_cast<UInt128>(b.head) << 64 | b.next;
        if (x != y) return (x < y) != descending;
        const std::uint64_t leftA = a.rest >> positionBits, leftB = b.rest >> positionBits;
        if (leftA != leftB) return (leftA < leftB) != descending;
        return a.rest < b.rest;
    }
};

// No two entries are equal, so an unstable sort gives the stable order: on
// one thread std::sort, which needs no second buffer; on more, the threaded
// merge sort.
template <bool descending>
void sortEntries(std::vector<SortEntry>& entries) {
    const std::size_t parts = threadsForLines(entries.size(), sortLinesPerThread);
    if (parts <= 1) {
        std::sort(entries.begin(), entries.end(), EntryLess<descending>{});
        return;
    }
    parallelStableSort(entries, EntryLess<descending>{}, sortLinesPerThread, mostThreads());
}

bool tiedAndGoingOn(const SortEntry& a, const SortEntry& b) noexcept {
    return a.head == b.head && a.next == b.next && (a.rest >> positionBits) == goesOn &&
           (b.rest >> positionBits) == goesOn;
}

// How many bytes a and b share from the start, at most `most` (no more
// than either's length).
std::size_t sharedLength(std::string_view a, std::string_view b, std::size_t most) noexcept {
    std::size_t k = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; k + 8 <= most; k += 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a.data() + k, 8);
            std::memcpy(&y, b.data() + k, 8);
            if (x != y) return k + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (k < most && a[k] == b[k]) ++k;
    return k;
}

// Sorts entries[from, to), all tied up to `offset` and with keys longer
// than it, by their keys from there on.
template <bool descending, class Keys>
void sortTied(std::vector<SortEntry>& entries, std::size_t from, std::size_t to, std::size_t offset, const Keys& keys) {
    struct Range {
        std::size_t from, to, offset;
    };
    std::vector<Range> pending{{from, to, offset}};
    while (!pending.empty()) {
        Range range = pending.back();
        pending.pop_back();
        // Skip the prefix every key of the range shares, so a long common
        // start costs one pass rather than a sort for every sixteen bytes.
        const std::string_view first = keys[entries[range.from].rest & positionMask].substr(range.offset);
        std::size_t shared = first.size();
        bool allEqual = true;
        for (std::size_t i = range.from + 1; i < range.to && shared > 0; ++i) {
            const std::string_view key = keys[entries[i].rest & positionMask].substr(range.offset);
            shared = sharedLength(first, key, std::min(shared, key.size()));
            allEqual = allEqual && key.size() == first.size();
        }
        // Equal keys are in input order already: the last sort put them there.
        if (allEqual && shared == first.size()) continue;
        range.offset += shared;
        for (std::size_t i = range.from; i < range.to; ++i) {
            const std::size_t position = entries[i].rest & positionMask;
            entries[i] = sortEntry(keys[position], range.offset, position);
        }
        const auto begin = entries.begin();
        std::sort(begin + static_cast<std::ptrdiff_t>(range.from), begin + static_cast<std::ptrdiff_t>(range.to),
                  EntryLess<descending>{});
        for (std::size_t i = range.from; i < range.to;) {
            std::size_t j = i + 1;
            while (j < range.to && tiedAndGoingOn(entries[i], entries[j])) ++j;
            if (j - i > 1) pending.push_back({i, j, range.offset + 16});
            i = j;
        }
    }
}

// The lines lineAt(0) ... lineAt(count - 1), each after a line break but the
// first. lineSizes() is the sum of their sizes, which a caller may know in
// an order cheaper to read than lineAt's.
template <class LineAt, class LineSizes>
std::string joinedBy(std::size_t count, const LineAt& lineAt, const LineSizes& lineSizes) {
    // Each thread copies a range of the lines to where the sizes before it
    // put them; on millions of lines the copy is most of what is left after
    // the sort.
    const std::size_t parts = threadsForLines(count, 250'000);
    std::vector<std::size_t> starts(parts + 1, 0);
    if (parts <= 1) {
        starts[1] = lineSizes() + count;
    } else {
        forRanges(count, parts, [&](std::size_t from, std::size_t to, std::size_t part) {
            std::size_t size = 0;
            for (std::size_t i = from; i < to; ++i) size += lineAt(i).size() + 1;
            starts[part + 1] = size;
        });
    }
    for (std::size_t part = 0; part < parts; ++part) starts[part + 1] += starts[part];
    const std::size_t size = count == 0 ? 0 : starts[parts] - 1;
    // One byte more than the text, so the line break a command line or a
    // saved file adds at the end fits without moving the whole text.
    return stringWrittenBy(size + 1, [&](char* out, std::size_t) noexcept {
        const auto copy = [&](std::size_t from, std::size_t to, std::size_t part) noexcept {
            char* at = out + starts[part];
            for (std::size_t i = from; i < to; ++i) {
                // Lines in sorted order lie anywhere in the text: their
                // bytes are asked for a few lines ahead of the copy.
                constexpr std::size_t ahead = 8;
                if (i + ahead < to) __builtin_prefetch(lineAt(i + ahead).data());
                const std::string_view line = lineAt(i);
                if (i > 0) at[-1] = '\n';
                if (!line.empty()) std::memcpy(at, line.data(), line.size());
                at += line.size() + 1;
            }
        };
        if (parts <= 1) {
            copy(0, count, 0);
        } else {
            try {
                forRanges(count, parts, copy);
            } catch (...) {
                copy(0, count, 0);  // the threads' own bookkeeping failed; the copy cannot
            }
        }
        return size;
    });
}

std::size_t sizeOfAll(const std::vector<std::string_view>& lines) {
    std::size_t size = 0;
    for (std::string_view line : lines) size += line.size();
    return size;
}

std::string joined(const std::vector<std::string_view>& lines) {
    return joinedBy(lines.size(), [&](std::size_t i) { return lines[i]; }, [&] { return sizeOfAll(lines); });
}

// The lines joined in their keys' byte order. The sorted entries name the
// lines to copy: no list of the lines in order is made, which would be as
// large as the lines and written and read once more.
template <bool descending, class Keys>
std::string byteOrderedJoined(const std::vector<std::string_view>& lines, const Keys& keys) {
    const std::size_t n = lines.size();
    if (n > positionMask) {  // past any memory today; the entries could not hold the positions
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        parallelStableSort(order, [&](std::size_t a, std::size_t b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; },
                           100'000, mostThreads());
        return joinedBy(n, [&](std::size_t i) { return lines[order[i]]; }, [&] { return sizeOfAll(lines); });
    }
    std::vector<SortEntry> entries(n);
    forRanges(n, threadsForLines(n, 250'000), [&](std::size_t from, std::size_t to, std::size_t) {
        for (std::size_t i = from; i < to; ++i) entries[i] = sortEntry(keys[i], 0, i);
    });
    sortEntries<descending>(entries);

    // The runs still tied, sorted again on a few threads, each taking runs
    // that start in its share of the entries.
    std::vector<std::pair<std::size_t, std::size_t>> tied;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && tiedAndGoingOn(entries[i], entries[j])) ++j;
        if (j - i > 1) tied.emplace_back(i, j);
        i = j;
    }
    forRanges(tied.size(), threadsForLines(n, 250'000), [&](std::size_t from, std::size_t to, std::size_t) {
        for (std::size_t r = from; r < to; ++r)
            sortTied<descending>(entries, tied[r].first, tied[r].second, 16, keys);
    });

    return joinedBy(n, [&](std::size_t i) { return lines[entries[i].rest & positionMask]; }, [&] { return sizeOfAll(lines); });
}

// Positions in input order, stably sorted by before(i, j) over positions.
template <class Before>
std::vector<std::size_t> sortedPositions(std::size_t count, Before before) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    return stableSorted(std::move(order), before);
}

std::vector<std::string_view> inOrder(const std::vector<std::string_view>& lines,
                                      const std::vector<std::size_t>& order) {
    std::vector<std::string_view> result;
    result.reserve(order.size());
    for (std::size_t i : order) result.push_back(lines[i]);
    return result;
}

bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }

// Natural order over NFC text: byte order is scalar order, and a run of
// digits sits where its first digit would, so the order stays consistent.
int naturalCompareKeys(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isASCIIDigit(a[i]) && isASCIIDigit(b[j])) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && isASCIIDigit(a[ie])) ++ie;
            while (je < b.size() && isASCIIDigit(b[je])) ++je;
            std::string_view x = a.substr(i, ie - i), y = b.substr(j, je - j);
            while (x.size() > 1 && x.front() == '0') x.remove_prefix(1);
            while (y.size() > 1 && y.front() == '0') y.remove_prefix(1);
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0) return c < 0 ? -1 : 1;
            i = ie;
            j = je;
            continue;
        }
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// Natural keys rewritten so that their byte order is the natural order: each
// run of digits, leading zeros dropped (one zero kept), becomes its length
// and then its digits, so a longer number sorts after a shorter one and
// numbers of one length by their digits. The length is one byte '1' to '8',
// or '9' and eight bytes big-endian: a digit byte either way, and every digit
// byte stands against any other byte as the first digit of the run would.
// Keys without digits are their own rewriting.
class NaturalKeys {
public:
    explicit NaturalKeys(const ComparisonKeys& keys, std::size_t count) : views_(count) {
        const std::size_t parts = threadsForLines(count, 100'000);
        chunks_.resize(parts);
        forRanges(count, parts, [&](std::size_t from, std::size_t to, std::size_t part) {
            for (std::size_t i = from; i < to; ++i) views_[i] = rewritten(keys[i], chunks_[part]);
        });
    }

    std::string_view operator[](std::size_t i) const { return views_[i]; }

private:
    using Chunks = std::deque<std::string>;  // each filled within its capacity, so views stay valid

    static std::string_view rewritten(std::string_view key, Chunks& chunks) {
        if (std::none_of(key.begin(), key.end(), isASCIIDigit)) return key;
        // A run of one digit grows by its length byte; a run of nine or more by nine bytes at most.
        const std::size_t most = 2 * key.size();
        if (chunks.empty() || chunks.back().capacity() - chunks.back().size() < most) {
            chunks.emplace_back();
            chunks.back().reserve(std::max<std::size_t>(most, std::size_t{1} << 20));
        }
        std::string& out = chunks.back();
        const std::size_t start = out.size();
        for (std::size_t i = 0; i < key.size();) {
            if (!isASCIIDigit(key[i])) {
                out += key[i++];
                continue;
            }
            std::size_t end = i;
            while (end < key.size() && isASCIIDigit(key[end])) ++end;
            while (end - i > 1 && key[i] == '0') ++i;
            const std::size_t length = end - i;
            if (length <= 8) {
                out += static_cast<char>('0' + length);
            } else {
                out += '9';
                for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>(static_cast<std::uint64_t>(length) >> shift);
            }
            out.append(key.substr(i, length));
            i = end;
        }
        return std::string_view(out).substr(start);
    }

    std::vector<std::string_view> views_;
    std::vector<Chunks> chunks_;
};

std::string numbered(const std::vector<std::string_view>& lines) {
    const std::size_t width = std::to_string(lines.size()).size();
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) result += '\n';
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, i + 1).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        result.append(width - length, ' ');
        result.append(digits, length);
        result += "  ";
        result += lines[i];
    }
    return result;
}

}  // namespace

std::vector<std::string_view> lines(std::string_view text) { return textPackLines(text); }

int naturalCompare(std::string_view a, std::string_view b, bool caseSensitive) {
    // Text already in NFC is its own key when case matters: no keys to make.
    if (caseSensitive && Unicode::isNFC(a) && Unicode::isNFC(b)) return naturalCompareKeys(a, b);
    const std::vector<std::string_view> pair{a, b};  // outlives the keys, which may be views of it
    const ComparisonKeys keys(pair, caseSensitive, ComparisonKeys::Kind::natural);
    return naturalCompareKeys(keys[0], keys[1]);
}

std::string apply(LineOperation operation, std::string_view text, bool caseSensitive) {
    SystemRandomGenerator generator;
    return apply(operation, text, caseSensitive, generator);
}

std::string apply(LineOperation operation, std::string_view text, bool caseSensitive,
                  RandomNumberGenerator& generator) {
    std::vector<std::string_view> list = lines(text);
    switch (operation) {
        case LineOperation::sortAscending: {
            const ComparisonKeys keys(list, caseSensitive, ComparisonKeys::Kind::plain);
            return byteOrderedJoined<false>(list, keys);
        }
        case LineOperation::sortDescending: {
            const ComparisonKeys keys(list, caseSensitive, ComparisonKeys::Kind::plain);
            return byteOrderedJoined<true>(list, keys);
        }
        case LineOperation::sortNatural: {
            const ComparisonKeys keys(list, caseSensitive, ComparisonKeys::Kind::natural);
            return byteOrderedJoined<false>(list, NaturalKeys(keys, list.size()));
        }
        case LineOperation::sortByLength: {
            std::vector<std::size_t> lengths;
            lengths.reserve(list.size());
            for (std::string_view line : list) lengths.push_back(Unicode::characterCount(line));
            list = inOrder(list, sortedPositions(list.size(), [&](std::size_t i, std::size_t j) { return lengths[i] < lengths[j]; }));
            break;
        }
        case LineOperation::dedupe: {
            const ComparisonKeys keys(list, caseSensitive, ComparisonKeys::Kind::plain);
            std::unordered_set<std::string_view> seen;
            seen.reserve(list.size());
            std::vector<std::string_view> kept;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (seen.insert(keys[i]).second) kept.push_back(list[i]);
            list = std::move(kept);
            break;
        }
        case LineOperation::reverse:
            std::reverse(list.begin(), list.end());
            break;
        case LineOperation::trim:
            for (std::string_view& line : list) line = Unicode::trimmedHorizontal(line);
            break;
        case LineOperation::removeEmpty:
            std::erase_if(list, [](std::string_view line) { return Unicode::trimmedHorizontal(line).empty(); });
            break;
        case LineOperation::shuffle: {
            const std::size_t n = list.size();
            for (std::size_t k = 0; n - k > 1; ++k) {
                const auto r = static_cast<std::size_t>(uniformBelow(n - k, generator));
                std::swap(list[k], list[k + r]);
            }
            break;
        }
        case LineOperation::number:
            return numbered(list);
    }
    return joined(list);
}

LineStats stats(std::string_view text) {
    LineStats s;
    const std::vector<std::string_view> list = lines(text);
    s.lines = static_cast<std::int64_t>(list.size());
    const ComparisonKeys keys(list, true, ComparisonKeys::Kind::plain);
    std::unordered_set<std::string_view> distinct;
    distinct.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!Unicode::trimmedHorizontal(list[i]).empty()) ++s.nonEmptyLines;
        distinct.insert(keys[i]);
    }
    s.uniqueLines = static_cast<std::int64_t>(distinct.size());

    bool inWord = false;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        ++s.characters;
        const bool space = Unicode::isWhitespace(character);
        if (!space && !inWord) ++s.words;
        inWord = !space;
    });
    s.bytes = static_cast<std::int64_t>(text.size());
    return s;
}

}  // namespace tinkerdesk::LineTool
