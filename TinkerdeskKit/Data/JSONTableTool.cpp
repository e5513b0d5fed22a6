/*
 * Converts parsed JSON into a table of text cells. The run function guards and parses the input,
 * then table picks the elements that become rows and hands them to a positional or a record
 * builder. The record builder collects columns while it fills rows, so rows are brought to full
 * width at the end. Key comparison goes through keyIdentity both here and in looksLikeTable, so
 * the two agree on which keys are equal. Cells are copied out as strings, leaving the result
 * independent of the parsed document.
 */
#include "TinkerdeskKit/Data/JSONTableTool.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONTableTool {

namespace {

// Keys are the same column when they are canonically equivalent, as they are
// for every other key comparison of the library.
std::string keyIdentity(std::string_view key) {
    // ASCII text is already in normal form, so normalization is skipped for it.
    return Unicode::isASCII(key) ? std::string(key) : Unicode::nfc(key);
}

// The transparent hash lets the map be searched with a string_view without building a string
// first. This works because the standard gives a string and its view equal hashes.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Column names in order of first appearance, with a lookup by key identity.
class ColumnIndex {
public:
    // Returns the key's column, adding one when the key is new. The name keeps the spelling first
    // seen, while the lookup uses the normalized form, so a later equivalent spelling lands in the
    // same column.
    std::size_t indexOf(std::string_view key) {
        const bool ascii = Unicode::isASCII(key);
        auto found = ascii ? positions_.find(key) : positions_.find(keyIdentity(key));
        if (found != positions_.end()) return found->second;
        const std::size_t index = names_.size();
        names_.emplace_back(key);
        positions_.emplace(ascii ? std::string(key) : keyIdentity(key), index);
        return index;
    }
    std::size_t size() const noexcept { return names_.size(); }
    // Empties the index, so size must be read before this call.
    std::vector<std::string> takeNames() { return std::move(names_); }

private:
    // Position k here is column k of the table; the map stores these positions, so names are
    // appended but not reordered.
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> positions_;
};

// Calls emit(path, value) for every leaf of an object element, depth first
// in document order: objects with members are opened while fewer than
// flattenDepth segments have been used, anything else is a leaf.
template <class Emit>
void flattenLeaves(const JSONValue& value, std::string& path, int depth, Emit& emit) {
    // An empty object is treated as a leaf, since opening it would emit nothing and lose the cell.
    // At depth 8 the path holds eight segments, and whatever object sits there is emitted whole.
    if (value.isObject() && !value.members().empty() && depth < flattenDepth) {
        for (const JSONMember& member : value.members()) {
            const std::size_t parentLength = path.size();
            if (!path.empty()) path += '.';
            path += member.key.view();
            flattenLeaves(member.value, path, depth + 1, emit);
            // One buffer serves the whole walk, so each member cuts the path back before its
            // sibling is appended. The view passed to emit is therefore valid just during that
            // call.
            path.resize(parentLength);
        }
        return;
    }
    // The path is empty when the element itself is the leaf, as with {}, which then goes under
    // "value".
    emit(path.empty() ? std::string_view("value") : std::string_view(path), value);
}

// The (key, value) pairs an element of record mode yields.
template <class Emit>
void forEachPair(const JSONValue& element, bool flatten, Emit&& emit) {
    // In a mixed array, plain values and nested arrays share the "value" column, so [1, {"a": 2}]
    // has the columns "value" and "a".
    if (!element.isObject()) {
        emit(std::string_view("value"), element);
    } else if (flatten) {
        std::string path;
        flattenLeaves(element, path, 0, emit);
    } else {
        for (const JSONMember& member : element.members()) emit(member.key.view(), member.value);
    }
}

std::size_t keptCount(std::size_t elements, std::int64_t rowLimit) {
    // Ruling out zero and negative limits first keeps the unsigned cast from turning -1 into a
    // huge count.
    if (rowLimit <= 0) return 0;
    return static_cast<std::size_t>(std::min<std::uint64_t>(elements, static_cast<std::uint64_t>(rowLimit)));
}

DataTable positionalTable(JSONValue::ElementSpan elements, std::int64_t rowLimit) {
    std::size_t width = 0;
    // The width covers rows beyond the limit too, so the columns do not depend on how many rows
    // are kept.
    for (const JSONValue& element : elements) width = std::max(width, element.elements().size());
    std::vector<std::string> columns;
    columns.reserve(width);
    for (std::size_t k = 0; k < width; ++k) columns.push_back(std::to_string(k));

    const std::size_t kept = keptCount(elements.size(), rowLimit);
    std::vector<DataTable::Row> rows;
    rows.reserve(kept);
    for (std::size_t r = 0; r < kept; ++r) {
        DataTable::Row row;
        row.reserve(width);
        for (const JSONValue& item : elements[r].elements()) row.push_back(cellText(item));
        // Pads short rows: [[1], [2, 3]] has width 2, and its first row becomes "1" and an empty
        // cell.
        row.resize(width);
        rows.push_back(std::move(row));
    }
    return DataTable(std::move(columns), std::move(rows), static_cast<std::int64_t>(elements.size()));
}

DataTable recordTable(JSONValue::ElementSpan elements, bool flatten, std::int64_t rowLimit) {
    ColumnIndex columns;
    const std::size_t kept = keptCount(elements.size(), rowLimit);
    std::vector<DataTable::Row> rows;
    rows.reserve(kept);
    for (std::size_t r = 0; r < elements.size(); ++r) {
        if (r < kept) {
            DataTable::Row row;
            forEachPair(elements[r], flatten, [&](std::string_view key, const JSONValue& value) {
                const std::size_t column = columns.indexOf(key);
                // A key may belong to a column well past the end of this row, so the gap is filled
                // with empty cells. If two keys of one element reach the same column, as "a.b" and
                // a flattened a, b pair do, the later value wins.
                if (row.size() <= column) row.resize(column + 1);
                row[column] = cellText(value);
            });
            rows.push_back(std::move(row));
        } else {
            // Rows past the limit still contribute their columns.
            forEachPair(elements[r], flatten, [&](std::string_view key, const JSONValue&) { columns.indexOf(key); });
        }
    }
    // Early rows were built before later columns were known. For [{"a": 1}, {"b": 2}] the first
    // row holds one cell until this adds the empty one for b. It must run before takeNames moves
    // the names away.
    for (DataTable::Row& row : rows) row.resize(columns.size());
    return DataTable(columns.takeNames(), std::move(rows), static_cast<std::int64_t>(elements.size()));
}

}  // namespace

std::string cellText(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::string:
    // Numbers keep their source text, so 1.50 stays 1.50 and long integers lose no digits.
    case JSONValueKind::number: return std::string(value.text());
    case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
    case JSONValueKind::null: return {};
    case JSONValueKind::array:
    case JSONValueKind::object: break;
    }
    return JSONTool::serialize(value, false);
}

Expected<DataTable, TableError> table(const JSONValue& value, bool flatten, std::int64_t rowLimit) {
    JSONValue::ElementSpan elements;
    if (value.isArray()) {
        elements = value.elements();
    } else if (value.isObject()) {
        // A view of the object itself as a single element, which stands unless a member array with
        // objects is found below.
        elements = JSONValue::ElementSpan(&value, 1);
        for (const JSONMember& member : value.members()) {
            const JSONValue::ElementSpan items = member.value.elements();
            // One object among the items is enough, and the first such member in document order
            // wins. In {"n": 1, "rows": [{"a": 1}]} the table is built from rows, and n does not
            // appear in it.
            if (std::any_of(items.begin(), items.end(), [](const JSONValue& item) { return item.isObject(); })) {
                elements = items;
                break;
            }
        }
    } else {
        return Unexpected(TableError{std::string(notTabularMessage)});
    }

    // The emptiness test is needed because all_of is true for an empty range. An empty array goes
    // to the record builder and yields no columns.
    const bool positional = !elements.empty() && std::all_of(elements.begin(), elements.end(),
                                                             [](const JSONValue& e) { return e.isArray(); });
    if (positional) return positionalTable(elements, rowLimit);
    return recordTable(elements, flatten, rowLimit);
}

JSONTableRun run(std::string_view text, bool flatten) {
    if (Unicode::isBlank(text)) return {};
    // Checked before parsing, so oversized text costs no parse.
    if (auto tooLarge = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes))
        return {DataTable::empty(), SourceError::unplaced(std::move(*tooLarge))};
    auto parsed = JSONTool::parse(text);
    if (!parsed) {
        const JSONParseError& error = parsed.error();
        return {DataTable::empty(), SourceError{error.message, error.line, error.column}};
    }
    auto result = table(*parsed, flatten, previewRowLimit);
    // A TableError carries no position, so the error points at the start of the text. A lone
    // scalar such as 42 ends here.
    if (!result) return {DataTable::empty(), SourceError{std::move(result).error().message, 1, 1}};
    return {std::move(*result), std::nullopt};
}

bool looksLikeTable(const JSONValue& value) {
    const JSONValue::ElementSpan items = value.elements();
    if (!value.isArray() || items.size() < 2) return false;
    // Examining at most twenty items bounds the cost on long arrays.
    const std::size_t examined = std::min<std::size_t>(items.size(), 20);
    for (std::size_t k = 0; k < examined; ++k)
        if (!items[k].isObject()) return false;

    std::unordered_set<std::string> firstKeys;
    // If the first object is empty this set stays empty, no later object can share a key, and the
    // answer is false.
    for (const JSONMember& member : items[0].members()) firstKeys.insert(keyIdentity(member.key.view()));
    for (std::size_t k = 1; k < examined; ++k) {
        const JSONValue::MemberSpan members = items[k].members();
        // Each object is compared with the first, not with its neighbour: keys {a}, {a, b}, {b}
        // fail at the third.
        const bool shares = std::any_of(members.begin(), members.end(), [&](const JSONMember& member) {
            return firstKeys.count(keyIdentity(member.key.view())) > 0;
        });
        if (!shares) return false;
    }
    return true;
}

}  // namespace tinkerdesk::JSONTableTool
