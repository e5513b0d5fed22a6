#pragma once
// The TOML 1.0 reader of the TOML ↔ JSON converter: a byte scanner that reads
// one document into a tree of tables, enforcing TOML's rules against defining
// a key or a table twice, and turns the tree into one JSON object whose
// members keep the document's order. Every failure is a SourceError located
// at the byte where the problem was found; a cancelled token stops the read
// with DataPackCancelled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

class TOMLTable;

// The elements of an array of tables, in document order.
class TOMLTableArray {
public:
    std::vector<std::shared_ptr<TOMLTable>> tables;
};

using TOMLItem = std::variant<JSONValue, std::shared_ptr<TOMLTable>, std::shared_ptr<TOMLTableArray>>;

// One table of the document, shared by reference between its parent and the
// reader and changed in place while the document is read.
class TOMLTable {
public:
    // How the table came to exist. `inlineTable` stands for an inline table or
    // a table sealed inside one.
    enum class Origin : std::uint8_t { implicit, header, dotted, inlineTable, arrayElement, root };

    explicit TOMLTable(Origin origin) : origin(origin) {}
    TOMLTable(const TOMLTable&) = delete;
    TOMLTable& operator=(const TOMLTable&) = delete;
    // Tables nest as deep as a key has segments; they are taken apart without
    // recursion.
    ~TOMLTable();

    Origin origin;

    // Member names in the order in which each was first set.
    std::vector<std::string> keys() const;
    // The member of that name, or null.
    TOMLItem* item(std::string_view key);
    // A new key is appended to the order; an existing one keeps its place.
    void setItem(TOMLItem item, std::string_view key);

    // Marks a finished inline table and every table below it as inline.
    void sealInline();

    // The table as a JSON object; fails at depth 200 or more with the nesting
    // message at line 1, column 1.
    JSONValue jsonValue(std::int64_t depth) const;
    // The same object, its values moved out of the tree (left null) and its
    // containers placed in arena: for the reader's one conversion at the end,
    // where each table is met once.
    JSONValue takeJSONValue(std::int64_t depth, JSONArena* arena);

private:
    struct Member {
        JSONText key;  // 16 bytes, short keys held inline
        TOMLItem item;
    };
    // The scratch lists of one takeJSONValue, shared by every table below.
    struct Taken;
    JSONValue take(std::int64_t depth, Taken& taken);
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    std::vector<Member> members_;
    // Built once a table has enough members for a linear search to cost.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

// What a document reads to.
struct TOMLDocument {
    JSONValue value;
    std::int64_t keyCount = 0;    // key/value lines (keys inside inline tables not counted)
    std::int64_t tableCount = 0;  // table headers of both kinds
};

class TOMLParser {
public:
    static constexpr std::int64_t maxDepth = 200;

    TOMLParser(std::string_view text, const CancellationToken* token = nullptr);

    // The whole document; throws SourceError or DataPackCancelled.
    static TOMLDocument parseDocument(std::string_view text, const CancellationToken* token = nullptr);

    // The lexical readers: each starts at the cursor and leaves it just after
    // what it read; all throw SourceError.
    std::string readBasicString();
    std::string readLiteralString();
    std::string readMultilineBasicString();
    std::string readMultilineLiteralString();
    void readEscape(std::string& into);
    // One bare token: numbers, infinities, dates and times, or a located
    // failure that says what the token looks like.
    JSONValue readScalar();

    // The value of a number token, or nothing when it is not a valid number.
    static std::optional<JSONValue> parseNumber(std::string_view token);
    static bool isLocalDate(std::string_view token) noexcept;
    static bool isLocalTime(std::string_view token) noexcept;
    static bool isDateTime(std::string_view token) noexcept;
    // The digits of a group with its underscores removed, or nothing when the
    // group is malformed (empty, an underscore not between two digits, a digit
    // of the wrong kind).
    static std::optional<std::string> cleanDigits(std::string_view group, bool hex);

    // The document steps.
    std::vector<std::string> readKey();
    void readAssignment(TOMLTable& table);
    void readHeader();
    TOMLItem readValue(std::int64_t depth);
    JSONValue readArray(std::int64_t depth);
    std::shared_ptr<TOMLTable> readInlineTable(std::int64_t depth);
    void skipSpaces() noexcept;
    void skipComment();
    void skipBlank();

    DataScanner s;

private:
    TOMLDocument run();
    [[noreturn]] void fail(std::string message, std::int64_t offset) const;
    int byteAt(std::int64_t offset) const noexcept {
        return offset < static_cast<std::int64_t>(s.b.size()) ? static_cast<unsigned char>(s.b[static_cast<std::size_t>(offset)]) : -1;
    }
    int peek() const noexcept { return byteAt(s.i); }
    bool atEnd() const noexcept { return s.i >= static_cast<std::int64_t>(s.b.size()); }

    std::shared_ptr<TOMLTable> root_;
    TOMLTable* current_;
    const CancellationToken* token_;
    std::int64_t tableCount_ = 0;
    std::int64_t keyCount_ = 0;
};

}  // namespace tinkerdesk
