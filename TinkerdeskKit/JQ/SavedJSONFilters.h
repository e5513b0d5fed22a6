#pragma once
// The user's saved filters: an ordered list, most recently saved first, kept
// as plain value operations (add, remove, encode, decode). The stored form is
// a compact JSON array of {"kind": …, "expression": …} objects; where it is
// kept is the caller's business, through a small text store.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JQ/JSONFilter.h"

namespace tinkerdesk {

struct SavedJSONFilter {
    JSONFilterKind kind = JSONFilterKind::jq;
    std::string expression;

    // The kind's raw value, U+001F, then the expression.
    std::string id() const;

    // By kind and exact expression text.
    friend bool operator==(const SavedJSONFilter&, const SavedJSONFilter&) = default;
};

// Text kept under a key between sessions; the application backs it with its
// settings.
class SavedJSONFilterStore {
public:
    virtual ~SavedJSONFilterStore() = default;
    virtual std::optional<std::string> text(std::string_view key) const = 0;
    virtual void setText(std::string_view key, std::string_view text) = 0;
};

namespace SavedJSONFilters {

// The most entries a list keeps.
inline constexpr std::size_t maxCount = 30;
// Where the JSON formatter keeps its list.
inline constexpr std::string_view settingsKey = "jsonFormatter.savedFilters";

// The filter, its expression trimmed of white space and line breaks, in
// front of every other entry (an entry equal to it moves to the front
// instead of repeating), cut to maxCount. A blank expression leaves the list
// as it is.
std::vector<SavedJSONFilter> adding(const SavedJSONFilter& filter, std::vector<SavedJSONFilter> list);
// The list without every entry equal to filter (no trimming).
std::vector<SavedJSONFilter> removing(const SavedJSONFilter& filter, std::vector<SavedJSONFilter> list);

// The list stored in data, cut to maxCount; empty when there is no data or
// any part of it is not a stored list (not JSON, not an array, an element
// without a "kind" of exactly "JSONPath" or "jq" or without a string
// "expression"). Other members are ignored.
std::vector<SavedJSONFilter> decode(const std::optional<std::string>& data);
// The compact JSON array of the list, in list order.
std::string encode(const std::vector<SavedJSONFilter>& list);

// decode and encode through a store, under settingsKey.
std::vector<SavedJSONFilter> load(const SavedJSONFilterStore& store);
void save(const std::vector<SavedJSONFilter>& list, SavedJSONFilterStore& store);

}  // namespace SavedJSONFilters

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::SavedJSONFilter> {
    std::size_t operator()(const tinkerdesk::SavedJSONFilter& filter) const noexcept {
        return std::hash<std::string>{}(filter.id());
    }
};
