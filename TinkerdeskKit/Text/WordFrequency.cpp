/*
 * Counts the words or characters of a text in a hash map, ranks the map into a table and writes
 * such rows as CSV. Both counting functions filter and fold each item, feed it to a local Tally
 * and finish by moving the tally into its table, so a tally is spent after that call. A cancelled
 * count takes the same route and ranks what was counted up to then.
 */
#include "TinkerdeskKit/Text/WordFrequency.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

// The table is built on the first call and shared afterwards; the language makes concurrent first
// calls build it once.
const FrequencyTable& FrequencyTable::empty() {
    static const FrequencyTable table;
    return table;
}

namespace {

// Items are told apart up to canonical equivalence: the map's key is the
// NFC form, the row shows the spelling met first.
class Tally {
public:
    void add(std::string item) {
        std::string key = Unicode::isASCII(item) ? item : Unicode::nfc(item);
        // try_emplace leaves an existing entry as it is, so a later spelling of the same key only
        // raises the count.
        auto [it, inserted] = entries_.try_emplace(std::move(key));
        if (inserted) it->second.item = std::move(item);
        ++it->second.count;
        ++total_;
    }

    // Callable only on an expiring tally, because the item strings are moved out of the map's
    // entries and a second table would find them gone.
    FrequencyTable table() && {
        struct Ranked {
            const std::string* key;
            Entry* entry;
        };
        // Pointers are sorted instead of the entries; they stay valid because nothing is inserted
        // into the map while they are in use.
        std::vector<Ranked> ranked;
        ranked.reserve(entries_.size());
        for (auto& [key, entry] : entries_) ranked.push_back({&key, &entry});
        // NFC keys in byte order are the items in scalar order.
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            // Ties fall back to the key, which makes the order independent of the hash map's:
            // counts a 2, b 3, c 2 give b, a, c with ranks 1, 2, 3 and b at 3 / 7 × 100.
            if (a.entry->count != b.entry->count) return a.entry->count > b.entry->count;
            return *a.key < *b.key;
        });
        FrequencyTable result;
        result.total = total_;
        result.rows.reserve(ranked.size());
        std::int64_t rank = 0;
        for (const Ranked& r : ranked) {
            const double percent = total_ == 0 ? 0.0
                                               : static_cast<double>(r.entry->count) / static_cast<double>(total_) * 100.0;
            result.rows.push_back({std::move(r.entry->item), r.entry->count, percent, ++rank});
        }
        return result;
    }

private:
    struct Entry {
        std::string item;
        std::int64_t count = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::int64_t total_ = 0;
};

// "1,234.5" qualifies and "3rd" does not; a word made only of points and commas qualifies too. The
// non-ASCII walk stops at the first character that fails.
bool isNumberWord(std::string_view word) {
    if (Unicode::isASCII(word))
        return std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; });
    bool all = true;
    Unicode::forEachCharacter(word, [&](std::string_view c, std::size_t) {
        all = c == "." || c == "," || Unicode::isNumber(c);
        return all;
    });
    return all;
}

std::string foldedItem(std::string_view word) {
    if (Unicode::isASCII(word)) {
        std::string item(word);
        for (char& c : item)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return item;
    }
    std::string lower = Unicode::lowercased(word);
    std::string item;
    item.reserve(lower.size());
    for (std::size_t i = 0; i < lower.size(); ++i) {
        // The curly apostrophe is three UTF-8 bytes, so the loop skips two more besides its own
        // step: the 7 bytes of "don’t" become the 5 of "don't".
        if (lower.compare(i, 3, "\u2019") == 0) {
            item += '\'';
            i += 2;
        } else {
            item += lower[i];
        }
    }
    return item;
}

std::int64_t characterLength(std::string_view word) {
    return static_cast<std::int64_t>(Unicode::isASCII(word) ? word.size() : Unicode::characterCount(word));
}

}  // namespace

FrequencyTable WordFrequency::words(std::string_view text, bool caseFold, bool ignoreStopWords,
                                    std::int64_t minLength, bool ignoreNumbers, const CancellationToken* token) {
    Tally tally;
    textPackForEachWord(text, token, [&](std::string_view word) {
        if (ignoreNumbers && isNumberWord(word)) return;
        if (minLength > 1 && characterLength(word) < minLength) return;
        std::string item = caseFold ? foldedItem(word) : std::string(word);
        // Looked up after folding, so with caseFold a curly apostrophe is already a straight one
        // here.
        if (ignoreStopWords && TextPackStopWords::contains(item)) return;
        tally.add(std::move(item));
    });
    return std::move(tally).table();
}

FrequencyTable WordFrequency::letters(std::string_view text, bool caseFold, bool includeDigits,
                                      const CancellationToken* token) {
    Tally tally;
    // The 16-bit width is the polling interval: the counter wraps to 0 after 65,535, and only then
    // is the token read. A wider type would all but end the polling.
    std::uint16_t examined = 0;
    // Each character is counted before the poll that follows it, so a
    // cancelled walk stops with exactly 65,536 characters examined.
    Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t) {
        if (Unicode::isLetter(c) || (includeDigits && Unicode::isNumber(c)))
            tally.add(caseFold ? Unicode::lowercased(c) : std::string(c));
        return !(++examined == 0 && token && token->isCancelled());
    });
    return std::move(tally).table();
}

std::string WordFrequency::csv(const std::vector<FrequencyRow>& rows, std::string_view header) {
    std::string result(header);
    result += ",count,percent";
    for (const FrequencyRow& row : rows) {
        result += '\n';
        // An item holding a separator, quote or line break is wrapped in quotes with inner quotes
        // doubled, so a"b is written as "a""b". The header is copied without this treatment.
        if (row.item.find_first_of(",\"\n\r") == std::string::npos) {
            result += row.item;
        } else {
            result += '"';
            for (char c : row.item) {
                if (c == '"') result += '"';
                result += c;
            }
            result += '"';
        }
        // Large enough for any finite double in fixed notation: at most 309 integer digits, a
        // sign, a point and two decimals.
        char buffer[400];
        result += ',';
        result.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, row.count).ptr);
        result += ',';
        // to_chars ignores the locale, so the decimal mark is a point and cannot be mistaken for
        // the column separator.
        const auto printed = std::to_chars(buffer, buffer + sizeof buffer, row.percent, std::chars_format::fixed, 2);
        result.append(buffer, printed.ec == std::errc() ? printed.ptr : buffer);
    }
    return result;
}

}  // namespace tinkerdesk
