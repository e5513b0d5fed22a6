#pragma once
// Line-by-line comparison of two texts, with intra-line highlights of paired
// changed lines by characters or words. Both levels run the Myers engine over
// interned ids.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TinkerdeskKit/Text/DiffResult.h"

namespace tinkerdesk::DiffTool {

// The largest text compared, in UTF-8 bytes, for each side.
inline constexpr std::int64_t maxInputBytes = 10'000'000;
// The longest line, in UTF-16 code units, that gets intra-line segments.
inline constexpr std::size_t maxIntraLineLength = 10'000;
// Work after which a search stops and replaces what is left of a region whole.
inline constexpr std::int64_t lineWorkBudget = 20'000'000;
inline constexpr std::int64_t tokenWorkBudget = 1'000'000;

using CancelCheck = std::function<bool()>;

// Compares the texts line by line. A text over maxInputBytes gives the empty
// result with the size message; a cancellation seen after the search or
// before a paired row's highlight gives the empty result without one.
DiffResult compare(std::string_view oldText, std::string_view newText, const DiffOptions& options,
                   const CancelCheck& isCancelled);
// The same, taking the texts over: the result keeps them without a copy.
DiffResult compareTexts(std::string oldText, std::string newText, const DiffOptions& options,
                        const CancelCheck& isCancelled);
// Whether paired changed lines get their intra-line segments. An output
// that never shows them, such as unified diff text, can leave them out: the
// result is then the same except that no line has segments.
enum class IntraLineHighlights : bool { computed, omitted };

// The same for texts the caller keeps: the result's lines are views into
// them, so they must outlive the result and every copy of it.
DiffResult compareViews(std::string_view oldText, std::string_view newText, const DiffOptions& options,
                        const CancelCheck& isCancelled,
                        IntraLineHighlights highlights = IntraLineHighlights::computed);

// The unified diff text of the texts with the given lines of context, as
// compareViews(oldText, newText, options, {}).unifiedDiff(oldLabel,
// newLabel, context) gives it, written from the edit script and the split
// lines alone: no result lines, rows or hunks are made, so a caller that
// wants only the text pays for none of them. Empty when the texts compare
// equal or one is over the size limit.
std::string unifiedDiff(std::string_view oldText, std::string_view newText, const DiffOptions& options,
                        std::string_view oldLabel, std::string_view newLabel, int context);

// Counts of added, removed and same lines.
DiffSummary summary(const std::vector<DiffLine>& lines);

// A plain line diff. Both texts are cut by LineTool::lines; the common prefix
// and suffix are matched first, then the lines between them by a longest
// common subsequence when that table of a × b cells has at most maxCells
// cells, else as every old middle line removed followed by every new one
// added. On a tie the removal comes first. With ignoreWhitespace, runs of
// spaces and tabs count as one space and leading and trailing ones vanish;
// lines compare under canonical equivalence. Same and added lines carry the
// new text's line, removed ones the old text's, as views into the texts; ids
// count from 0; no line has segments or noNewlineAtEnd.
std::vector<DiffLine> diff(std::string_view oldText, std::string_view newText, bool ignoreWhitespace,
                           std::int64_t maxCells);

// The line with its runs of spaces and tabs turned into single spaces and
// those at either end dropped; no other character is touched.
std::string collapsedBlanks(std::string_view line);

// A text whose last byte is a CR loses it, and shows "␍" instead when
// showCR is set; any other text comes back as it is.
std::string display(std::string_view text, bool showCR);

struct SplitLines {
    std::vector<std::string_view> lines;  // views into the split text
    bool endsWithNewline = true;
};

// Splits at LF when the text has one, else at CR when it has one. Empty
// pieces stay, except the one after a final separator; an empty text has no
// lines and counts as ending with a newline. CRLF text splits at LF, so each
// line keeps its CR.
SplitLines splitLines(std::string_view text);

// Both texts split as splitLines splits each one, with how many of their
// first and last lines are known to be equal: the texts' common start and
// end are found by comparing bytes, many at a time, and the new text's
// lines there are the old text's at the same distance from its start or
// end, so only the new text's lines between are looked for. The lines are
// views into their own texts. sharedStart + sharedEnd never exceeds either
// side's line count; more lines may be equal than the counts say.
struct SplitPair {
    SplitLines oldSplit;
    SplitLines newSplit;
    std::size_t sharedStart = 0;
    std::size_t sharedEnd = 0;
};
SplitPair splitBoth(std::string_view oldText, std::string_view newText);

// Intra-line tokens: every character (grapheme cluster), or for words a run
// of word characters (letters, numbers, "_"), a run of blanks (space, tab)
// or any other single character. The tokens are views into the text.
std::vector<std::string_view> tokenize(std::string_view text, DiffGranularity granularity);

using TokenTable = std::unordered_map<std::string, std::int32_t>;

// Ids of the tokens from a table shared by both sides of a comparison: a new
// key gets the next id in order of first appearance. The key is the token,
// lower-cased when ignoreCase is set.
std::vector<std::int32_t> internTokens(const std::vector<std::string_view>& tokens, bool ignoreCase, TokenTable& table);

struct IntraLineSegments {
    std::vector<DiffSegment> oldSide;
    std::vector<DiffSegment> newSide;
    friend bool operator==(const IntraLineSegments&, const IntraLineSegments&) = default;
};

// The changed and unchanged pieces of a pair of lines, or nothing when the
// pair is not worth highlighting: a line over maxIntraLineLength, an empty
// side, a search that gave up, or less than 30 % of the longer line in common.
std::optional<IntraLineSegments> intraLine(std::string_view oldText, std::string_view newText,
                                           DiffGranularity granularity, bool ignoreCase);

}  // namespace tinkerdesk::DiffTool
