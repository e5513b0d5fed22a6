#include "TinkerdeskKit/CSVPack/CSVDedupeTool.h"

#include <bit>
#include <cstring>
#include <functional>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

const std::array<EnumRow<CSVDedupeKeep>, 2>& csvDedupeKeepTable() noexcept {
    static constexpr std::array<EnumRow<CSVDedupeKeep>, 2> table{{
        {CSVDedupeKeep::first, "Keep First"},
        {CSVDedupeKeep::last, "Keep Last"},
    }};
    return table;
}

const std::array<EnumRow<CSVDedupeOutput>, 3>& csvDedupeOutputTable() noexcept {
    static constexpr std::array<EnumRow<CSVDedupeOutput>, 3> table{{
        {CSVDedupeOutput::unique, "Unique"},
        {CSVDedupeOutput::removed, "Removed"},
        {CSVDedupeOutput::duplicates, "Duplicates"},
    }};
    return table;
}

const CSVDedupeResult& CSVDedupeResult::empty() {
    static const CSVDedupeResult result;
    return result;
}

namespace {

constexpr std::int64_t pollInterval = 4096;

bool isASCII(std::string_view text) noexcept {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Key numbers by key bytes: the keys sit in one arena and an open-addressing
// table of numbers finds them, so a million distinct keys cost no node each.
class KeyNumbers {
public:
    explicit KeyNumbers(std::size_t expected) {
        const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, expected * 2));
        slots_.assign(slots, free);
        mask_ = slots - 1;
        starts_.reserve(expected);
        hashes_.reserve(expected);
    }

    std::uint32_t number(std::string_view key) {
        const std::size_t h = std::hash<std::string_view>{}(key);
        for (std::size_t slot = h & mask_;; slot = (slot + 1) & mask_) {
            const std::uint32_t n = slots_[slot];
            if (n == free) {
                const auto added = static_cast<std::uint32_t>(starts_.size());
                starts_.push_back(arena_.size());
                arena_.append(key);
                hashes_.push_back(h);
                slots_[slot] = added;
                if (starts_.size() * 2 > slots_.size()) grow();
                return added;
            }
            if (hashes_[n] == h && keyAt(n) == key) return n;
        }
    }

    std::size_t size() const noexcept { return starts_.size(); }

private:
    static constexpr std::uint32_t free = 0xFFFFFFFFu;

    std::string_view keyAt(std::uint32_t n) const noexcept {
        const std::size_t end = n + 1 < starts_.size() ? starts_[n + 1] : arena_.size();
        return std::string_view(arena_).substr(starts_[n], end - starts_[n]);
    }

    void grow() {
        slots_.assign(slots_.size() * 2, free);
        mask_ = slots_.size() - 1;
        for (std::uint32_t n = 0; n < starts_.size(); ++n) {
            std::size_t slot = hashes_[n] & mask_;
            while (slots_[slot] != free) slot = (slot + 1) & mask_;
            slots_[slot] = n;
        }
    }

    std::string arena_;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> hashes_;
    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
};

// Appends one prepared key cell behind its length, so that no two lists of
// cells make the same bytes; canonically equivalent cells make the same bytes.
void appendKeyCell(std::string& key, std::string_view cell, const CSVDedupeOptions& options) {
    if (options.trimWhitespace) cell = CSVPackValue::trimmed(cell);
    const auto length = static_cast<std::uint32_t>(cell.size());
    if (isASCII(cell)) {
        char prefix[sizeof length];
        std::memcpy(prefix, &length, sizeof length);
        key.append(prefix, sizeof length);
        const std::size_t start = key.size();
        key.append(cell);
        if (options.ignoreCase)
            for (std::size_t k = start; k < key.size(); ++k)
                if (key[k] >= 'A' && key[k] <= 'Z') key[k] = static_cast<char>(key[k] - 'A' + 'a');
        return;
    }
    const std::string prepared = Unicode::nfc(options.ignoreCase ? Unicode::lowercased(cell) : std::string(cell));
    const auto preparedLength = static_cast<std::uint32_t>(prepared.size());
    char prefix[sizeof preparedLength];
    std::memcpy(prefix, &preparedLength, sizeof preparedLength);
    key.append(prefix, sizeof preparedLength);
    key.append(prepared);
}

}  // namespace

namespace CSVDedupeTool {

CSVDedupeResult run(const CSVPackTable& table, const CSVDedupeOptions& options, const CancellationToken& token) {
    if (table.isEmpty()) return CSVDedupeResult::empty();

    std::vector<std::size_t> keyColumns;
    for (const std::int64_t column : options.keyColumns)
        if (column >= 0 && column < table.columnCount()) keyColumns.push_back(static_cast<std::size_t>(column));
    if (keyColumns.empty())
        for (std::size_t k = 0; k < table.header.size(); ++k) keyColumns.push_back(k);

    const std::size_t rowCount = table.rows.size();
    KeyNumbers numbers(rowCount);
    std::vector<std::uint32_t> groupOfRow(rowCount);
    std::vector<std::uint32_t> firstRow;
    std::vector<std::uint32_t> lastRow;
    std::vector<std::uint32_t> size;
    firstRow.reserve(rowCount);
    std::string key;
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (r % pollInterval == 0 && token.isCancelled()) return CSVDedupeResult::empty();
        key.clear();
        const CSVPackTable::Row& row = table.rows[r];
        for (const std::size_t column : keyColumns)
            appendKeyCell(key, column < row.size() ? std::string_view(row[column]) : std::string_view(), options);
        const std::uint32_t group = numbers.number(key);
        if (group == firstRow.size()) {
            firstRow.push_back(static_cast<std::uint32_t>(r));
            lastRow.push_back(static_cast<std::uint32_t>(r));
            size.push_back(1);
        } else {
            lastRow[group] = static_cast<std::uint32_t>(r);
            ++size[group];
        }
        groupOfRow[r] = group;
    }

    const bool keepLast = options.keep == CSVDedupeKeep::last;
    CSVDedupeResult result;
    result.inputRows = static_cast<std::int64_t>(rowCount);
    result.duplicateRows = static_cast<std::int64_t>(rowCount - firstRow.size());

    // Groups of two or more rows, numbered in order of their first row.
    std::vector<std::uint32_t> listed(firstRow.size(), 0xFFFFFFFFu);
    for (std::uint32_t g = 0; g < firstRow.size(); ++g) {
        if (size[g] < 2) continue;
        listed[g] = static_cast<std::uint32_t>(result.groups.size());
        CSVDedupeGroup group;
        const CSVPackTable::Row& first = table.rows[firstRow[g]];
        group.key.reserve(keyColumns.size());
        for (const std::size_t column : keyColumns)
            group.key.push_back(column < first.size() ? first[column] : std::string());
        group.rows.reserve(size[g]);
        group.kept = keepLast ? lastRow[g] : firstRow[g];
        result.groups.push_back(std::move(group));
    }

    std::vector<CSVPackTable::Row> rows;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const std::uint32_t g = groupOfRow[r];
        if (listed[g] != 0xFFFFFFFFu) result.groups[listed[g]].rows.push_back(static_cast<std::int64_t>(r));
        const bool isKept = r == (keepLast ? lastRow[g] : firstRow[g]);
        bool selected = false;
        switch (options.output) {
            case CSVDedupeOutput::unique: selected = isKept; break;
            case CSVDedupeOutput::removed: selected = !isKept; break;
            case CSVDedupeOutput::duplicates: selected = size[g] >= 2; break;
        }
        if (selected) rows.push_back(table.rows[r]);
    }
    result.table = table.withRows(std::move(rows));
    return result;
}

}  // namespace CSVDedupeTool

}  // namespace tinkerdesk
