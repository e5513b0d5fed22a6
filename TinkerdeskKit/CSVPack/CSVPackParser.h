#pragma once
// The parser of the CSV pack: turns the user's text into a CSVPackTable on top
// of the basic CSV record splitter, adding the pack's size limit, byte-order
// mark handling, the delimiter choice, the header line, rectangular rows and
// the count of ragged records. Pure.

#include <cstdint>
#include <string>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

struct CSVPackParseOptions {
    CSVDelimiter delimiter = CSVDelimiter::auto_;  // auto_ detects it
    bool hasHeader = true;                         // the first record names the columns

    CSVPackParseOptions() = default;
    CSVPackParseOptions(CSVDelimiter delimiter, bool hasHeader) noexcept : delimiter(delimiter), hasHeader(hasHeader) {}

    friend bool operator==(const CSVPackParseOptions&, const CSVPackParseOptions&) = default;
};

namespace CSVPackParser {

// The largest input, in UTF-8 bytes.
inline constexpr std::int64_t maxInputBytes = 64'000'000;

// The table of a text. Blank text (of any size) gives CSVPackTable::empty();
// text over maxInputBytes fails at line 1, column 1 with the size message;
// a quote left open fails with "Unterminated quoted field" at the line where
// it opened. Anything else gives a table, irregular records showing only in
// raggedRows.
Expected<CSVPackTable, SourceError> parse(std::string_view text, const CSVPackParseOptions& options);

// The display text of a delimiter: "Tab" for the tab, otherwise the character.
std::string label(char delimiter);

}  // namespace CSVPackParser

}  // namespace tinkerdesk
