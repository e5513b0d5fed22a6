#include "TinkerdeskKit/Text/ListCompareTool.h"

#include <algorithm>
#include <cstring>
#include <deque>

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

std::vector<std::string_view> lines(std::string_view text) {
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
        if (!hit) break;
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
                             KeyMaker& keyOf) {
    std::vector<Item> items;
    items.reserve(lines.size());
    for (std::string_view line : lines) {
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
std::vector<Item> firstOccurrences(std::vector<Item> items, DiffKeyInterner& interner, std::vector<bool>& present) {
    std::vector<std::string_view> keys;
    keys.reserve(items.size());
    for (const Item& item : items) keys.push_back(item.key);
    std::vector<std::int32_t> ids;
    interner.internAll(keys, ids);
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

std::vector<std::string> texts(std::vector<Item> items, bool sort) {
    if (sort) std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.key < y.key; });
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const Item& item : items) out.emplace_back(item.text);
    return out;
}

}  // namespace

ListCompareResult compare(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                          const ListCompareOptions& options) {
    KeyMaker keyOf(options.caseInsensitive);
    std::vector<Item> itemsA = candidates(a, options, keyOf);
    std::vector<Item> itemsB = candidates(b, options, keyOf);

    // One table of keys for both lists: membership is then a look-up by id.
    DiffKeyInterner interner(itemsA.size() + itemsB.size());
    std::vector<bool> inA;
    std::vector<bool> inB;
    itemsA = firstOccurrences(std::move(itemsA), interner, inA);
    itemsB = firstOccurrences(std::move(itemsB), interner, inB);
    inA.resize(interner.size(), false);

    std::vector<Item> onlyA;
    std::vector<Item> both;
    std::vector<Item> onlyB;
    onlyA.reserve(itemsA.size());
    for (const Item& item : itemsA) {
        const auto id = static_cast<std::size_t>(item.id);
        (id < inB.size() && inB[id] ? both : onlyA).push_back(item);
    }
    for (const Item& item : itemsB)
        if (!inA[static_cast<std::size_t>(item.id)]) onlyB.push_back(item);

    ListCompareResult result;
    result.uniqueA = static_cast<std::int64_t>(itemsA.size());
    result.uniqueB = static_cast<std::int64_t>(itemsB.size());
    std::vector<Item> all = std::move(itemsA);
    all.insert(all.end(), onlyB.begin(), onlyB.end());
    result.onlyA = texts(std::move(onlyA), options.sort);
    result.both = texts(std::move(both), options.sort);
    result.onlyB = texts(std::move(onlyB), options.sort);
    result.union_ = texts(std::move(all), options.sort);
    return result;
}

ListCompareResult compare(std::string_view a, std::string_view b, const ListCompareOptions& options) {
    return compare(lines(a), lines(b), options);
}

std::string argumentList(std::string_view text) {
    std::string out(text);
    if (text.find('\n') == std::string_view::npos) std::replace(out.begin(), out.end(), ',', '\n');
    return out;
}

}  // namespace ListCompareTool

}  // namespace tinkerdesk
