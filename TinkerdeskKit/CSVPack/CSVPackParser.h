#pragma once
// The parser of the CSV pack: turns the user's text into a CSVPackTable on top
// of the basic CSV record splitter, adding the pack's size limit, byte-order
// mark handling, the delimiter choice, the header line, rectangular rows and
// the count of ragged records. Pure.

#include <cstddef>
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

// A text of at least this many bytes is read by a few threads at once, each
// a piece of its records cut at line breaks; the table is the one a single
// reader makes, and a cut inside a quoted field is found and read again.
#ifdef TINKERDESK_FUZZ_BUILD
// Fuzz inputs are small: the threads start far sooner there, so the fuzzers
// reach them.
inline constexpr std::size_t parallelParseBytes = 4096;
#else
inline constexpr std::size_t parallelParseBytes = std::size_t{4} << 20;
#endif

// The table of a text. Blank text (of any size) gives CSVPackTable::empty();
// text over maxInputBytes fails at line 1, column 1 with the size message;
// a quote left open fails with "Unterminated quoted field" at the line where
// it opened. Anything else gives a table, irregular records showing only in
// raggedRows.
Expected<CSVPackTable, SourceError> parse(std::string_view text, const CSVPackParseOptions& options);

// How many pieces parse cuts a text of this size into.
std::size_t piecesFor(std::size_t bytes);

namespace detail {

// parse with the text cut into at most this many pieces, whatever its size
// (1: one reader), so that the tests and fuzzers compare the readings.
Expected<CSVPackTable, SourceError> parseInPieces(std::string_view text, const CSVPackParseOptions& options,
                                                  std::size_t pieces);

}  // namespace detail

// The display text of a delimiter: "Tab" for the tab, otherwise the character.
std::string label(char delimiter);

}  // namespace CSVPackParser

}  // namespace tinkerdesk
