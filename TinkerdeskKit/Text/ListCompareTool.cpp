#include "TinkerdeskKit/Text/ListCompareTool.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <span>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/DiffKeyInterner.h"

namespace tinkerdesk {

std::string_view rawValue(ListCompareOperation operation) noexcept {
    return enumRawValue(listCompareOperationTable, operation);
}

std::string_view title(ListCompareOperation operation) noexcept {
    return enumEntry(listCompareOperationTable, operation).title;
}

std::optional<ListCompareOperation> listCompareOperation(std::string_view text) noexcept {
    return enumFromRawValue(listCompareOperationTable, text);
}

const ListCompareResult& ListCompareResult::empty() {
    static const ListCompareResult result;
    return result;
}

const std::vector<std::string>& ListCompareResult::items(ListCompareOperation operation) const noexcept {
    switch (operation) {
        case ListCompareOperation::onlyA: return onlyA;
        case ListCompareOperation::onlyB: return onlyB;
        case ListCompareOperation::both: return both;
        case ListCompareOperation::union_: return union_;
    }
    return onlyA;
}

namespace ListCompareTool {

namespace {

// A cancelled run stops at the next poll; lists of tens of megabytes take
// hundreds of milliseconds, which a superseded run must not keep a core busy
// for. Polling every few thousand lines costs nothing measurable.
constexpr std::size_t pollInterval = 4096;

bool stopAt(std::size_t k, const CancellationToken& token) {
    return k % pollInterval == 0 && token.isCancelled();
}

std::vector<std::string_view> lines(std::string_view text, const CancellationToken& token) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    const bool byLineFeed = text.find('\n') != std::string_view::npos;
    const char separator = byLineFeed ? '\n' : '\r';
    std::size_t start = 0;
    for (;;) {
        const void* hit = std::memchr(text.data() + start, separator, text.size() - start);
        const std::size_t end =
            hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
        std::string_view piece = text.substr(start, end - start);
        if (byLineFeed && piece.ends_with('\r')) piece.remove_suffix(1);
        out.push_back(piece);
        if (!hit || stopAt(out.size(), token)) break;
        start = end + 1;
    }
    // Only the last empty piece goes: the one after a final separator.
    if (out.back().empty()) out.pop_back();
    return out;
}

bool startsOrEndsWithSpaceCharacter(std::string_view line) {
    const auto graphic = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x21 && byte <= 0x7F;
    };
    return !(graphic(line.front()) && graphic(line.back()));
}

// Drops the characters (grapheme clusters) at either end whose first scalar
// is White_Space; a cluster such as a space with a combining mark goes whole.
std::string_view trimmedCharacters(std::string_view line) {
    if (line.empty() || !startsOrEndsWithSpaceCharacter(line)) return line;
    std::size_t start = line.size();
    std::size_t end = 0;
    Unicode::forEachCharacter(line, [&](std::string_view character, std::size_t offset) {
        if (Unicode::isWhitespace(character)) return;
        start = std::min(start, offset);
        end = offset + character.size();
    });
    return start >= end ? std::string_view() : line.substr(start, end - start);
}

struct Item {
    std::string_view key;   // the comparison key, which is also the sort key
    std::string_view text;  // the item as shown
    std::int32_t id = 0;    // the key's id, shared by equal keys of both lists
};

// Keys compare under canonical equivalence, so non-ASCII ones are composed.
// UTF-8 byte order of composed text is its scalar order, the order of the
// sorted lists. Bytes that are not UTF-8 stay as they are (ASCII letters
// still folded), so two different malformed lines never both become U+FFFD
// and match.
class KeyMaker {
public:
    explicit KeyMaker(bool caseInsensitive) : caseInsensitive_(caseInsensitive) {}

    std::string_view operator()(std::string_view text) {
        if (Unicode::isASCII(text) || !Unicode::isValidUTF8(text)) {
            if (!caseInsensitive_) return text;
            if (std::none_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return text;
            std::string lowered(text);
            for (char& c : lowered) c = ASCII::lower(c);
            return own(std::move(lowered));
        }
        std::string key = Unicode::nfc(caseInsensitive_ ? Unicode::lowercased(text) : std::string(text));
        if (key == text) return text;
        return own(std::move(key));
    }

private:
    std::string_view own(std::string text) { return owned_.emplace_back(std::move(text)); }

    bool caseInsensitive_;
    std::deque<std::string> owned_;  // stable storage for keys that differ from their text
};

// The items of one list before repeats are dropped: lines trimmed and
// skipped as the options say, with their keys.
std::vector<Item> candidates(const std::vector<std::string_view>& lines, const ListCompareOptions& options,
                             KeyMaker& keyOf, const CancellationToken& token) {
    std::vector<Item> items;
    items.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (stopAt(k, token)) break;
        std::string_view line = lines[k];
        if (options.trim) {
            line = trimmedCharacters(line);
            if (options.ignoreEmpty && line.empty()) continue;
        } else if (options.ignoreEmpty && Unicode::isBlankCharacters(line)) {
            continue;
        }
        items.push_back(Item{keyOf(line), line});
    }
    return items;
}

// Gives every item the id of its key and keeps the first item of each id;
// `present` records the ids met.
std::vector<Item> firstOccurrences(std::vector<Item> items, DiffKeyInterner& interner, std::vector<bool>& present,
                                   const CancellationToken& token) {
    std::vector<std::string_view> keys;
    keys.reserve(items.size());
    for (const Item& item : items) keys.push_back(item.key);
    std::vector<std::int32_t> ids;
    // In slices, so that a cancelled run stops between them; each slice is
    // still interned in one pipelined pass.
    constexpr std::size_t slice = 16 * pollInterval;
    if (keys.size() <= slice) {
        interner.internAll(keys, ids);
    } else {
        ids.reserve(keys.size());
        std::vector<std::int32_t> sliceIds;
        const std::span<const std::string_view> all(keys);
        for (std::size_t at = 0; at < keys.size() && !token.isCancelled(); at += slice) {
            interner.internAll(all.subspan(at, std::min(slice, keys.size() - at)), sliceIds);
            ids.insert(ids.end(), sliceIds.begin(), sliceIds.end());
        }
        items.resize(ids.size());
    }
    present.resize(interner.size(), false);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const auto id = static_cast<std::size_t>(ids[k]);
        if (present[id]) continue;
        present[id] = true;
        items[k].id = ids[k];
        items[kept++] = items[k];
    }
    items.resize(kept);
    return items;
}

bool keyLess(const Item& x, const Item& y) { return x.key < y.key; }

// Sorts by key in runs of a few thousand items merged pairwise, polling
// between runs and while merging: one std::sort of a million keys would hold
// a cancelled run for a hundred milliseconds. Equal keys never occur (items
// are distinct by key), so stability does not matter. Returns false when
// cancelled, leaving the items in some order.
bool sortByKey(std::vector<Item>& items, const CancellationToken& token) {
    const std::size_t n = items.size();
    if (n <= pollInterval) {
        std::sort(items.begin(), items.end(), keyLess);
        return true;
    }
    for (std::size_t at = 0; at < n; at += pollInterval) {
        if (token.isCancelled()) return false;
        std::sort(items.begin() + static_cast<std::ptrdiff_t>(at),
                  items.begin() + static_cast<std::ptrdiff_t>(std::min(n, at + pollInterval)), keyLess);
    }
    std::vector<Item> buffer(n);
    for (std::size_t width = pollInterval; width < n; width *= 2) {
        std::size_t written = 0;
        for (std::size_t left = 0; left < n; left += 2 * width) {
            std::size_t i = left;
            const std::size_t middle = std::min(n, left + width);
            std::size_t j = middle;
            const std::size_t end = std::min(n, left + 2 * width);
            while (i < middle && j < end) {
                if (stopAt(++written, token)) return false;
                buffer[written - 1] = keyLess(items[j], items[i]) ? items[j++] : items[i++];
            }
            while (i < middle) buffer[written++] = items[i++];
            while (j < end) buffer[written++] = items[j++];
        }
        items.swap(buffer);
    }
    return true;
}

std::vector<std::string> texts(std::vector<Item> items, bool sort, const CancellationToken& token) {
    std::vector<std::string> out;
    if (sort && !sortByKey(items, token)) return out;
    out.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (stopAt(k, token)) break;
        out.emplace_back(items[k].text);
    }
    return out;
}

}  // namespace

ListCompareResult compare(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                          const ListCompareOptions& options, const CancellationToken& token) {
    ListCompareResult result;
    KeyMaker keyOf(options.caseInsensitive);
    std::vector<Item> itemsA = candidates(a, options, keyOf, token);
    std::vector<Item> itemsB = candidates(b, options, keyOf, token);
    if (token.isCancelled()) return result;

    // One table of keys for both lists: membership is then a look-up by id.
    DiffKeyInterner interner(itemsA.size() + itemsB.size());
    std::vector<bool> inA;
    std::vector<bool> inB;
    itemsA = firstOccurrences(std::move(itemsA), interner, inA, token);
    itemsB = firstOccurrences(std::move(itemsB), interner, inB, token);
    if (token.isCancelled()) return result;
    inA.resize(interner.size(), false);

    std::vector<Item> onlyA;
    std::vector<Item> both;
    std::vector<Item> onlyB;
    onlyA.reserve(itemsA.size());
    both.reserve(std::min(itemsA.size(), itemsB.size()));
    onlyB.reserve(itemsB.size());
    for (const Item& item : itemsA) {
        const auto id = static_cast<std::size_t>(item.id);
        (id < inB.size() && inB[id] ? both : onlyA).push_back(item);
    }
    for (const Item& item : itemsB)
        if (!inA[static_cast<std::size_t>(item.id)]) onlyB.push_back(item);
    if (token.isCancelled()) return result;

    result.uniqueA = static_cast<std::int64_t>(itemsA.size());
    result.uniqueB = static_cast<std::int64_t>(itemsB.size());
    std::vector<Item> all = std::move(itemsA);
    all.insert(all.end(), onlyB.begin(), onlyB.end());
    result.onlyA = texts(std::move(onlyA), options.sort, token);
    result.both = texts(std::move(both), options.sort, token);
    result.onlyB = texts(std::move(onlyB), options.sort, token);
    result.union_ = texts(std::move(all), options.sort, token);
    return result;
}

ListCompareResult compare(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                          const ListCompareOptions& options) {
    return compare(a, b, options, CancellationToken::never());
}

ListCompareResult compare(std::string_view a, std::string_view b, const ListCompareOptions& options,
                          const CancellationToken& token) {
    const std::vector<std::string_view> linesA = lines(a, token);
    const std::vector<std::string_view> linesB = lines(b, token);
    if (token.isCancelled()) return {};
    return compare(linesA, linesB, options, token);
}

ListCompareResult compare(std::string_view a, std::string_view b, const ListCompareOptions& options) {
    return compare(a, b, options, CancellationToken::never());
}

std::string argumentList(std::string_view text) {
    std::string out(text);
    if (text.find('\n') == std::string_view::npos) std::replace(out.begin(), out.end(), ',', '\n');
    return out;
}

}  // namespace ListCompareTool

}  // namespace tinkerdesk
