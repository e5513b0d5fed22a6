#pragma once
// The validator's own record reader. Unlike the pack's parser it never fails:
// it splits CSV text into records and fields with the usual quoting rules,
// remembers the physical line each record starts on and the fields in which
// it met a quote that does not belong there, and when a quoted field runs to
// the end of the text unclosed it notes where the quote was, goes back, and
// reads that quote as an ordinary character so that the rest of the text
// still splits into records. Work is linear in the text: the unclosed-quote
// rescan can happen at most once per text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackRow.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk::CSVValidateTool {

struct Record {
    CSVPackRow fields;         // after quote removal, in order
    std::int64_t line = 1;     // 1-based physical line the record starts on
    std::vector<int> strayAt;  // fields holding a stray quote, ascending, each once

    friend bool operator==(const Record&, const Record&) = default;
};

// Where a quote that is never closed stands: its 1-based line and its 1-based
// column counted in UTF-8 bytes from the start of that line.
struct QuotePosition {
    std::int64_t line = 1;
    std::int64_t column = 1;

    friend bool operator==(const QuotePosition&, const QuotePosition&) = default;
};

struct RecordsRead {
    std::vector<Record> records;              // in text order
    std::vector<QuotePosition> unclosedQuotes;  // in text order (at most one)

    friend bool operator==(const RecordsRead&, const RecordsRead&) = default;
};

// Every 65,536 passes of the main loop (a pass reads a run of ordinary bytes,
// a quote, a delimiter, a line break or a whole quoted field) the token is
// polled.
inline constexpr std::uint64_t readerPollInterval = 65'536;

// The records of text (a leading byte-order mark already removed) split on
// the one-byte delimiter. Nothing when the token was found cancelled: a
// cancelled read never hands back partial records. Invalid UTF-8 in a field
// reads as U+FFFD.
std::optional<RecordsRead> readRecords(std::string_view text, char delimiter, const CancellationToken& token);

}  // namespace tinkerdesk::CSVValidateTool
