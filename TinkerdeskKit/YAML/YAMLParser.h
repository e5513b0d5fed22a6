#pragma once
// A reader of one YAML document into a JSONValue: block mappings and
// sequences, the three scalar styles, flow collections, anchors, aliases,
// merge keys and the core tags. What it does not support (several
// documents, explicit keys, collections or aliases as keys, other tags) is
// refused with a one-line message and the line to look at.
//
// Rows are kept as byte ranges of one UTF-8 buffer, and columns are byte
// offsets into a row: every character the reader acts on is ASCII, and
// where a row's prefix is turned into spaces the prefix becomes as many
// spaces as it had characters, so indentation still counts characters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/YAML/YAMLBudget.h"
#include "TinkerdeskKit/YAML/YAMLError.h"

namespace tinkerdesk {

class YAMLFlowParser;

class YAMLParser {
public:
    explicit YAMLParser(std::string_view text);

    // Reads exactly one node and checks that nothing follows. Use once.
    Expected<JSONValue, YAMLError> parseDocument();

private:
    friend class YAMLFlowParser;

    struct Row {
        std::size_t start = 0;
        std::size_t size = 0;
    };
    struct Key {
        std::string text;
        bool quoted = false;
        std::size_t after = 0;  // the column after the colon
    };
    struct Quoted {
        std::string text;
        std::size_t endRow = 0;
        std::size_t endColumn = 0;  // after the closing quote
    };

    std::string_view rowText(std::size_t row) const noexcept {
        return {buffer_.data() + lines_[row].start, lines_[row].size};
    }
    std::size_t rowCount() const noexcept { return lines_.size(); }
    [[noreturn]] void fail(std::string message, std::size_t row) const;

    void prepareMarkers();
    bool isContentRow(std::size_t row) const noexcept;
    bool isBlankRow(std::size_t row) const noexcept;
    bool isMarkerRow(std::size_t row) const noexcept;
    std::optional<std::size_t> nextContentRow(std::size_t from) const noexcept;
    std::size_t indentation(std::size_t row) const;
    std::size_t skipBlanks(std::size_t row, std::size_t column) const noexcept;
    bool restIsBlank(std::size_t row, std::size_t column) const noexcept;
    bool isSequenceDash(std::size_t row, std::size_t column) const noexcept;
    // Turns the row's first column bytes into spaces; gives the column where
    // the rest of the row now starts.
    std::size_t blankOut(std::size_t row, std::size_t column);

    JSONValue parseNode(std::size_t row, std::size_t column, std::int64_t parentIndent, bool allowsKey,
                        bool allowsSequenceAtParent);
    JSONValue parseNodeBelow(std::size_t row, std::int64_t parentIndent, bool allowsSequenceAtParent);
    JSONValue parseInline(std::size_t row, std::size_t column, std::int64_t parentIndent, bool allowsKey,
                          bool forcesString);
    std::optional<Key> keySeparator(std::size_t row, std::size_t column) const;
    std::optional<std::size_t> plainKeySeparator(std::string_view text, std::size_t column) const noexcept;
    JSONValue parseMapping(std::size_t indent);
    JSONValue parseSequence(std::size_t indent);
    JSONValue parseAlias(std::size_t row, std::size_t column, bool allowsKey);

    // Scalars.
    struct PlainRow {
        std::string_view text;
        bool endsInComment = false;
    };
    static PlainRow plainText(std::string_view row, std::size_t column) noexcept;
    JSONValue parsePlain(std::size_t row, std::size_t column, std::int64_t parentIndent, bool forcesString);
    Quoted parseQuoted(std::size_t row, std::size_t column) const;
    // The quoted scalar at the column when it closes on the same row and
    // reads without error; what a key must be.
    std::optional<Quoted> quotedOnRow(std::size_t row, std::size_t column) const;
    std::optional<Quoted> readQuoted(std::size_t row, std::size_t column, bool sameRowOnly) const;
    JSONValue parseBlockScalar(std::size_t row, std::size_t column, std::int64_t parentIndent);
    static std::string fold(const std::vector<std::string_view>& rows);

    JSONValue parseFlowCollection(std::size_t row, std::size_t column);

    std::string buffer_;
    std::vector<Row> lines_;
    // Rows a block scalar may take: the empty row after a final line break
    // of the whole text is not one of them.
    std::size_t scalarRowLimit_ = 0;
    std::size_t row_ = 0;
    YAMLBudget budget_;
    int depth_ = 0;
    bool lastWasAlias_ = false;
};

}  // namespace tinkerdesk
