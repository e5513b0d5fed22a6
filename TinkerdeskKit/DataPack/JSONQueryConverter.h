#pragma once
// The query string converter: JSON flattened into percent-encoded name=value
// pairs ("JSON → Query", forward) and a query string or whole URL read back
// into nested JSON ("Query → JSON", reverse).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataPackNameIndex.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// Each choice's raw value is its id and its picker title: an example of the
// text it produces.
enum class QueryNesting : std::uint8_t { brackets, dots };
enum class QueryArrayFormat : std::uint8_t { brackets, indices, repeatKey, comma };
enum class QueryEncoding : std::uint8_t { rfc3986, form };

inline constexpr std::array<QueryNesting, 2> allQueryNestings = {QueryNesting::brackets, QueryNesting::dots};
inline constexpr std::array<QueryArrayFormat, 4> allQueryArrayFormats = {
    QueryArrayFormat::brackets, QueryArrayFormat::indices, QueryArrayFormat::repeatKey, QueryArrayFormat::comma};
inline constexpr std::array<QueryEncoding, 2> allQueryEncodings = {QueryEncoding::rfc3986, QueryEncoding::form};

std::string_view rawValue(QueryNesting value) noexcept;
std::string_view rawValue(QueryArrayFormat value) noexcept;
std::string_view rawValue(QueryEncoding value) noexcept;
std::optional<QueryNesting> queryNesting(std::string_view rawValue) noexcept;
std::optional<QueryArrayFormat> queryArrayFormat(std::string_view rawValue) noexcept;
std::optional<QueryEncoding> queryEncoding(std::string_view rawValue) noexcept;

struct JSONQueryOptions {
    QueryNesting nesting = QueryNesting::brackets;
    QueryArrayFormat arrays = QueryArrayFormat::brackets;
    QueryEncoding encoding = QueryEncoding::rfc3986;
    bool encodeBrackets = false;
    bool inferTypes = true;
    JSONIndent indent = JSONIndent::twoSpaces;

    friend bool operator==(const JSONQueryOptions&, const JSONQueryOptions&) = default;
};

namespace JSONQueryConverter {

// Names nested deeper than this (a[x][x]…) are refused: the tree is built,
// rendered and freed one level per segment.
inline constexpr std::size_t maxPathSegments = 200;

using Pair = std::pair<std::string, std::string>;

// The tree the reader builds.
class Node {
public:
    struct Entry {
        bool isLeaf = true;
        // A leaf's one value, or the array of its values once there are more
        // (values read from a query are never arrays themselves).
        bool several = false;
        JSONValue leaf;
        std::unique_ptr<Node> node;
    };

    const std::vector<std::string>& keys() const noexcept { return keys_; }
    Entry* entry(std::string_view name);

    // The next free automatic index as decimal text.
    std::string nextIndex();
    // The child node under name (made when absent); null when it holds a leaf.
    Node* child(std::string_view name);
    // Adds value under name: a new leaf, the end of a leaf, or a leaf that
    // replaces a node.
    void append(JSONValue value, std::string_view name);
    JSONValue jsonValue() const;
    // The same value, built by moving the leaves out and freeing the tree as
    // it goes; the node is empty afterwards.
    JSONValue release();

private:
    Entry& added(std::string_view name);

    // Entry k belongs to keys_[k].
    std::vector<std::string> keys_;
    std::vector<Entry> entries_;
    DataPackNameIndex index_;
    std::int64_t appended_ = 0;
};

DataConversion convert(std::string_view input, DataDirection direction, const JSONQueryOptions& options,
                       const CancellationToken* token = nullptr);

// Forward: throws SourceError.
DataConversion queryConversion(std::string_view input, const JSONQueryOptions& options);
std::vector<Pair> pairs(const JSONValue& root, const JSONQueryOptions& options);
void flatten(const JSONValue& value, const std::string& name, const JSONQueryOptions& options, std::vector<Pair>& out);
std::string scalarText(const JSONValue& value);
std::string percentEncode(std::string_view text, QueryEncoding encoding, bool keepBrackets);
void appendPercentEncoded(std::string& out, std::string_view text, QueryEncoding encoding, bool keepBrackets);

// Reverse: the built value and the number of parameters read; throws
// SourceError or DataPackCancelled.
std::pair<JSONValue, std::int64_t> parseQuery(std::string_view text, QueryNesting nesting, QueryArrayFormat arrays,
                                              bool inferTypes, const CancellationToken* token = nullptr);
std::vector<std::string> keyPath(std::string_view name, bool dots);
std::string percentDecode(std::string_view range);

}  // namespace JSONQueryConverter

}  // namespace tinkerdesk
