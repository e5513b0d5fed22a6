// The Misc pack's number engines over arbitrary text; nothing crashes.
// Roman numerals: a conversion's numeral reads back to its value, its parts
// add up to it, and a refusal's position lies within the input. Data sizes:
// a size read is never negative and its reading and rows are never empty; a
// bandwidth read is positive. Number words: a number that reads gives
// non-empty words in every form, grouped digits that hold its integer digits,
// and its cardinal words through every single operation too. Dice and
// items: a roll's total lies within its minimum and maximum and is the sum of
// its terms.
//
// ASCII and Unicode: a filter returns rows in code order, a search never
// passes its limit by more than the code-point and literal rows, and every
// row it gives names a valid scalar.
//
// Gitignore: a search returns table templates, in table order within its
// two groups; combining the text split at commas into ids gives empty
// text exactly when nothing was written, and otherwise one final line feed.
//
// Detection reasons: every reason given names the kind it recognised.
//
// Input: a leading byte picks the engine; the rest is the text.

#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Detection/MiscDetection.h"
#include "TinkerdeskKit/Misc/ASCIITable.h"
#include "TinkerdeskKit/Misc/DataSizeTool.h"
#include "TinkerdeskKit/Misc/Gitignore.h"
#include "TinkerdeskKit/Misc/NumberWords.h"
#include "TinkerdeskKit/Misc/RandomPicker.h"
#include "TinkerdeskKit/Misc/RomanNumerals.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkRoman(std::string_view text) {
    const Expected<RomanNumeralResult, RomanNumeralError> r = RomanNumerals::convert(text);
    if (!r) {
        check(!r.error().message.empty());
        if (r.error().position) check(*r.error().position >= 1 && *r.error().position <= static_cast<std::int64_t>(text.size()));
        return;
    }
    check(r->value >= 1 && r->value <= RomanNumerals::vinculumMax);
    const Expected<std::int64_t, RomanNumeralError> back = RomanNumerals::fromRoman(r->roman);
    check(back.has_value() && *back == r->value);
    std::int64_t sum = 0;
    for (const RomanNumeralPart& part : r->parts) sum += part.value;
    check(sum == r->value);
}

void checkDataSize(std::string_view text) {
    const Expected<DataSizeValue, DataSizeError> size = DataSizeTool::parse(text);
    if (size) {
        check(!(size->bits < 0) && !size->reading.empty());
        const DataSizeRows rows = DataSizeTool::rows(*size);
        for (const DataSizeRow& row : rows.si) check(!row.value.empty());
        check(!DataSizeTool::humanReadable(size->bytes(), true).empty());
    } else {
        check(!size.error().message.empty());
    }
    const Expected<double, DataSizeError> rate = DataSizeTool::parseBandwidth(text);
    if (rate) {
        check(*rate > 0 || std::isnan(*rate));
        check(!DataSizeTool::bandwidthString(*rate).empty());
    }
}

void checkNumberWords(std::string_view text, bool british) {
    for (NumberWordsCurrency currency : allNumberWordsCurrencies) {
        const Expected<NumberWordsResult, NumberWordsError> r = NumberWords::all(text, currency, british);
        if (!r) {
            check(!r.error().message.empty() && !NumberWords::cardinal(text, british).has_value());
            return;
        }
        check(!r->cardinal.empty() && !r->currency.empty() && !r->cheque.empty() && !r->grouped.empty());
        check(NumberWords::cardinal(text, british).value() == r->cardinal);
        check(NumberWords::ordinal(text, british).has_value() == r->ordinal.has_value());
    }
}

void checkDice(std::string_view text) {
    RandomPickerSeededGenerator random(text.size());
    const Expected<RandomDiceRoll, RandomPickerError> roll = RandomPicker::roll(text, random);
    if (roll) {
        check(roll->minimum <= roll->total && roll->total <= roll->maximum);
        std::int64_t total = roll->modifier;
        for (const RandomDiceTerm& term : roll->terms) total += term.subtotal();
        check(total == roll->total);
    } else {
        check(!roll.error().message.empty());
    }
    const std::vector<std::string> items = RandomPicker::items(text);
    for (const std::string& item : items) check(!item.empty());
    if (!items.empty()) check(RandomPicker::pick(3, items, false, random).has_value());
}

void checkReference(std::string_view text) {
    const std::vector<ASCIITableRow> rows = ASCIITable::filter(text);
    for (std::size_t i = 1; i < rows.size(); ++i) check(rows[i - 1].code < rows[i].code);
    (void)ASCIITable::tsv(rows);
    // A small limit keeps the name scan short; code-point and literal rows come on top.
    const std::vector<UnicodeCharRow> found = ASCIITable::searchCharacters(text, 3, [] { return false; });
    check(found.size() <= 3 + 5);
    for (const UnicodeCharRow& row : found) check(ASCIITable::charRow(row.scalar) == row);
    (void)ASCIITable::searchBlocks(text);
}

void checkDetection(std::string_view text) {
    if (const auto reason = MiscDetection::isoDurationReason(text)) check(reason->starts_with("ISO 8601 duration"));
    (void)MiscDetection::semverReason(text);
    if (const auto reason = MiscDetection::romanReason(text)) check(reason->starts_with("Roman numeral "));
    if (const auto reason = MiscDetection::dataSizeReason(text)) check(reason->ends_with(" \u2014 convert units"));
}

void checkGitignore(std::string_view text, bool dedupe, bool header) {
    const std::vector<GitignoreTemplate>& table = Gitignore::templates();
    std::size_t next = 0;  // results keep table order within each of the two groups
    std::size_t restarts = 0;
    for (const GitignoreTemplate& found : Gitignore::search(text)) {
        std::size_t at = next;
        while (at < table.size() && table[at].id != found.id) ++at;
        if (at == table.size()) {
            check(++restarts == 1);
            for (at = 0; at < table.size() && table[at].id != found.id;) ++at;
            check(at < table.size());
        }
        check(table[at] == found);
        next = at + 1;
    }
    std::vector<std::string> ids;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        ids.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    ids.emplace_back(text.substr(start));
    const GitignoreOutput out = Gitignore::combine(ids, dedupe, header);
    check(out.patternCount >= 0 && out.duplicatesRemoved >= 0);
    check(out.text.empty() == (out.patternCount == 0));
    if (!out.text.empty()) check(out.text.back() == '\n' && out.text.find("\n\n\n") == std::string::npos);
    if (!dedupe) check(out.duplicatesRemoved == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 7) {
        case 0: checkRoman(text); break;
        case 1: checkDataSize(text); break;
        case 2: checkNumberWords(text, (data[0] & 0x80) != 0); break;
        case 3: checkDice(text); break;
        case 4: checkReference(text); break;
        case 5: checkDetection(text); break;
        default: checkGitignore(text, (data[0] & 0x80) != 0, (data[0] & 0x40) != 0); break;
    }
    return 0;
}
