/*
 * Converts between CSV and JSON, reads CSV into records, and guesses whether a text is CSV and
 * which delimiter it uses. Towards JSON, a text passes the blank and size checks, gets its
 * delimiter from the options or from detection, is split by RecordReader and becomes an array of
 * objects or arrays, with a preview table built from the same records. Towards CSV, the JSON is
 * parsed, laid out as a table and written with the chosen delimiter. Failures come back as a
 * CSVResult carrying a SourceError, and blank input gives the shared empty result.
 */
#include "TinkerdeskKit/Data/CSVTool.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/Data/CSVQuotedField.h"
#include "TinkerdeskKit/Data/JSONTableTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

std::string_view rawValue(CSVDelimiter delimiter) noexcept { return enumRawValue(csvDelimiterTable, delimiter); }

std::optional<CSVDelimiter> csvDelimiter(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvDelimiterTable, rawValue);
}

// No value means that the choice names no fixed character (or has no row in the table).
// convertToJSON then detects one from the text, while fromJSON, which has no CSV to look at, falls
// back to a comma.
std::optional<char> character(CSVDelimiter delimiter) noexcept {
    const CSVDelimiterRow* row = findEnumEntry(csvDelimiterTable, delimiter);
    return row ? row->character : std::nullopt;
}

const CSVResult& CSVResult::empty() {
    static const CSVResult result;
    return result;
}

namespace CSVTool {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Counts within one line, flipping the quote state at each '"'. A doubled quote flips twice and so
// leaves the state as it was. For a,"b,c",d and a comma the result is 2. The state starts afresh
// on each call, so a quoted field running over several lines is not followed from one to the next.
std::int64_t countOutsideQuotes(std::string_view line, char delimiter) noexcept {
    std::int64_t count = 0;
    bool inside = false;
    for (const char c : line) {
        if (c == '"') inside = !inside;
        else if (c == delimiter && !inside) ++count;
    }
    return count;
}

// The first ten non-empty lines, cut at LF (a CR before it belongs to the break).
std::vector<std::string_view> delimiterSample(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Reaching start == size() is allowed: a text that ends in LF then gives one last empty line,
    // which is skipped, and the loop ends through last.
    while (start <= text.size() && lines.size() < 10) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Only a line that ended in LF loses its CR; at the end of the text there is no LF for it
        // to belong to.
        if (!last && line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        if (last) break;
        start = end + 1;
    }
    return lines;
}

// The lines of a text cut at every newline scalar (LF, VT, FF, CR, NEL, LS,
// PS), empty ones skipped; stops after limit lines and tells whether any
// further non-empty line follows.
struct NewlineSample {
    std::vector<std::string_view> lines;
    // Set at the first non-empty line past the limit, which also ends the scan, so a long text is
    // not read to its end.
    bool more = false;
};

NewlineSample newlineSample(std::string_view text, std::size_t limit) {
    NewlineSample sample;
    std::size_t start = 0;
    std::size_t at = 0;
    auto take = [&](std::size_t end) {
        // Two breaks in a row enclose nothing. This is also why CR LF needs no case of its own
        // below: it counts as two breaks with an empty line between them.
        if (end == start) return;
        if (sample.lines.size() < limit) sample.lines.push_back(text.substr(start, end - start));
        else sample.more = true;
    };
    const std::size_t n = text.size();
    while (at < n && !sample.more) {
        const auto b = static_cast<unsigned char>(text[at]);
        std::size_t breakLength = 0;
        if (b == '\n' || b == '\v' || b == '\f' || b == '\r') {
            // The multi-byte breaks are matched by their UTF-8 bytes: C2 85 for NEL, E2 80 A8 for
            // LS and E2 80 A9 for PS. The bounds tests come first so that a sequence cut off by
            // the end of the text is not read past it.
            breakLength = 1;
        } else if (b == 0xC2 && at + 1 < n && static_cast<unsigned char>(text[at + 1]) == 0x85) {
            breakLength = 2;
        } else if (b == 0xE2 && at + 2 < n && static_cast<unsigned char>(text[at + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[at + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[at + 2]) == 0xA9)) {
            breakLength = 3;
        }
        if (breakLength == 0) {
            ++at;
            continue;
        }
        take(at);
        at += breakLength;
        start = at;
    }
    // The last line has no break after it and is taken here, unless the scan already stopped
    // early.
    if (!sample.more) take(n);
    return sample;
}

// Comma-separated prose ("Hello, world. See you, then.") has several words
// per piece and a space after most commas; data rarely does.
bool looksLikeCommaData(std::string_view text, const std::vector<std::string_view>& sample) {
    std::int64_t pieces = 0;
    std::int64_t leadingSpaces = 0;
    std::int64_t words = 0;
    for (const std::string_view line : sample) {
        std::size_t start = 0;
        for (;;) {
            // A missing comma gives npos, which min turns into the line's length; that value marks
            // the last piece.
            const std::size_t comma = std::min(line.find(',', start), line.size());
            const std::string_view piece = line.substr(start, comma - start);
            if (pieces > 0 && piece.starts_with(' ')) ++leadingSpaces;
            ++pieces;
            bool inWord = false;
            for (const char c : piece) {
                if (c == ' ') {
                    inWord = false;
                } else if (!inWord) {
                    inWord = true;
                    ++words;
                }
            }
            if (comma == line.size()) break;
            start = comma + 1;
        }
    }
    const double average = static_cast<double>(words) / static_cast<double>(pieces > 0 ? pieces : 1);
    // A line with k commas yields k + 1 pieces, so taking away one per line leaves the number of
    // commas.
    const std::int64_t commas = pieces - static_cast<std::int64_t>(sample.size());
    const double base = static_cast<double>(commas >= 2 ? commas : 1);
    // "Hello, world. See you, then." has 3 pieces, 2 commas, 2 leading spaces and 5 words. Its
    // spaces reach 0.8 * 2, but its average of about 1.67 is under 1.8, so this test lets it pass;
    // the next one rejects it, because the average is not below 1.5 and the text contains ". ".
    if (static_cast<double>(leadingSpaces) >= 0.8 * base && average >= 1.8) return false;
    return average < 1.5 || text.find(". ") == std::string_view::npos;
}

// The record reader's state machine, one byte at a time: every structural
// character is ASCII, and runs of ordinary bytes are copied whole.
class RecordReader {
public:
    // Keeps views only, so text and delimiter must outlive the reader. The delimiter may have
    // several bytes; just its first one is marked special, and delimiterAt checks the rest.
    RecordReader(std::string_view text, std::string_view delimiter) : text_(text), delimiter_(delimiter) {
        special_['"'] = true;
        special_['\r'] = true;
        special_['\n'] = true;
        if (!delimiter_.empty()) special_[static_cast<unsigned char>(delimiter_[0])] = true;
    }

    // Call once per reader, since the records are moved out at the end. Each round handles one run
    // of plain bytes, one structural character or one step inside quotes, and moves p forward.
    Expected<std::vector<CSVRecord>, SourceError> read() {
        const std::size_t n = text_.size();
        const char* s = text_.data();
        std::size_t p = 0;
        while (p < n) {
            if (!inQuotes_) {
                std::size_t q = p;
                while (q < n && !special_[static_cast<unsigned char>(s[q])]) ++q;
                if (q > p) {
                    field_.append(s + p, q - p);
                    started_ = true;
                    p = q;
                    continue;
                }
                // A quote opens a quoted field only as the field's first character; later it is
                // plain text. After the closing quote started_ stays true, so "a"b"c reads as the
                // single field ab"c.
                if (s[p] == '"' && !started_) {
                    inQuotes_ = true;
                    started_ = true;
                    quoteLine_ = line_;
                    ++p;
                } else if (delimiterAt(p)) {
                    // Tested before the line break, so a delimiter that is itself a CR or LF
                    // separates fields instead of ending the record.
                    endField();
                    p += delimiter_.size();
                } else if (const std::size_t length = breakLength(p)) {
                    endField();
                    // The width has to be read before the move, which leaves the record without a
                    // dependable size; clear() then brings it back to a known state.
                    const std::size_t width = record_.size();
                    records_.push_back(std::move(record_));
                    record_.clear();
                    record_.reserve(width);  // records are mostly as wide as the one before
                    ++line_;
                    p += length;
                } else {
                    // Gets here for a quote inside a started field, or for the first byte of a
                    // longer delimiter that does not match in full.
                    field_ += s[p];
                    started_ = true;
                    ++p;
                }
            } else {
                CSVQuotedField::step(text_, p, field_, inQuotes_, line_);
            }
        }
        // Reports the line where the quote was opened, since the end of the text, where the lack
        // shows, says little about the cause.
        if (inQuotes_) return Unexpected(SourceError{std::string(unterminatedQuoteMessage), quoteLine_, 1});
        // Adds a last record that has no line break after it. "1," ends with a field already in
        // record_ and nothing started, and gives "1" and an empty field. After a final line break
        // both tests fail, so no extra record appears. The loop that follows drops blank records
        // at the end only; blank lines further up stay as records with one empty field.
        if (started_ || !record_.empty()) {
            record_.push_back(std::move(field_));
            records_.push_back(std::move(record_));
        }
        while (!records_.empty() && records_.back().size() == 1 && records_.back()[0].empty()) records_.pop_back();
        return std::move(records_);
    }

private:
    // An empty delimiter never matches, which leaves each record with a single field.
    bool delimiterAt(std::size_t at) const noexcept {
        if (delimiter_.empty() || text_[at] != delimiter_[0]) return false;
        if (delimiter_.size() > 1 && text_.compare(at, delimiter_.size(), delimiter_) != 0) return false;
        // A CR directly before an LF is part of the CR LF break, not a lone CR.
        return !(delimiter_ == "\r" && at + 1 < text_.size() && text_[at + 1] == '\n');
    }

    std::size_t breakLength(std::size_t at) const noexcept { return CSVQuotedField::breakLength(text_, at); }

    void endField() {
        record_.push_back(std::move(field_));
        field_.clear();
        started_ = false;
    }

    std::string_view text_;
    std::string_view delimiter_;
    // Indexed by byte value. The lookups cast to unsigned char because a plain char may be
    // negative for non-ASCII bytes.
    std::array<bool, 256> special_{};
    std::vector<CSVRecord> records_;
    CSVRecord record_;
    std::string field_;
    // True once the field has any content or an opening quote, so an empty quoted field at the end
    // of the text still counts as a field.
    bool started_ = false;
    bool inQuotes_ = false;
    // Counted from 1, and raised by record breaks as well as by breaks kept inside quoted fields.
    std::int64_t line_ = 1;
    std::int64_t quoteLine_ = 1;
};

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Quotes are gone by the time a field arrives, so with inference on, a quoted "42" becomes a
// number like a bare one.
JSONValue typedCell(std::string_view field, bool inferTypes, JSONArena* arena) {
    if (!inferTypes) return JSONValue::string(field, arena);
    if (field.empty() || field == "null" || field == "NULL") return JSONValue::null();
    if (field == "true" || field == "TRUE" || field == "True") return JSONValue::boolean(true);
    if (field == "false" || field == "FALSE" || field == "False") return JSONValue::boolean(false);
    // Text that does not fit the number grammar, such as 007, stays a string with its zeros, and
    // so does any number longer than 20 characters.
    if (field.size() <= 20 && detail::isNumberField(field)) return JSONValue::number(field, arena);
    return JSONValue::string(field, arena);
}

// is_transparent, together with std::equal_to<>, allows lookups by string_view; std::hash gives a
// string and a view of the same text the same value.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

// Header names: empty ones and missing ones become "column" and the 1-based
// position; a name seen before gets "_" and its occurrence count. Names are
// the same when canonically equivalent.
std::vector<std::string> headerNames(const CSVRecord& header, std::size_t width) {
    std::vector<std::string> names;
    names.reserve(width);
    for (std::size_t k = 0; k < width; ++k) {
        if (k < header.size() && !header[k].empty()) names.push_back(header[k]);
        else names.push_back("column" + std::to_string(k + 1));
    }
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> seen;
    for (std::string& name : names) {
        // Compares by the NFC form but leaves the name as written. ASCII text is its own NFC form
        // and skips the conversion.
        const std::string identity = Unicode::isASCII(name) ? name : Unicode::nfc(name);
        const int count = ++seen[identity];
        // Made-up names are counted along with the rest: a header of "column2" and an empty cell
        // gives column2 and column2_2.
        if (count > 1) name += "_" + std::to_string(count);
    }
    return names;
}

// Copies at most previewRowLimit records from start on, each made exactly as wide as the columns:
// with three columns, a record holding just x becomes x and two empty cells. The total still
// counts the records beyond the limit.
DataTable previewTable(std::vector<std::string> columns, const std::vector<CSVRecord>& records, std::size_t start) {
    const std::size_t end = std::min(records.size(), start + static_cast<std::size_t>(previewRowLimit));
    std::vector<DataTable::Row> rows;
    if (end > start) rows.reserve(end - start);
    for (std::size_t r = start; r < end; ++r) {
        const CSVRecord& record = records[r];
        DataTable::Row row(record.begin(), record.begin() + std::min(record.size(), columns.size()));
        row.resize(columns.size());
        rows.push_back(std::move(row));
    }
    // The inner min keeps the unsigned subtraction from wrapping if start lies past the end.
    const auto total = static_cast<std::int64_t>(records.size() - std::min(records.size(), start));
    return DataTable(std::move(columns), std::move(rows), total);
}

// Only convertToJSON passes a delimiter, because it has settled on one before its parse can fail.
CSVResult failure(SourceError error, std::optional<char> delimiter) {
    return CSVResult{std::string(), DataTable::empty(), std::move(error), delimiter};
}

}  // namespace

// Scores each candidate by how many sample lines contain it as often as the first line does. For
// "a;b,c" followed by "d;e", the comma scores 100 * 1 + 1 = 101 and the semicolon 100 * 2 + 1 =
// 201, so the semicolon wins. Without any candidate the answer is a comma.
char detectDelimiter(std::string_view text) {
    const std::vector<std::string_view> sample = delimiterSample(text);
    char best = ',';
    std::int64_t bestScore = 0;
    if (sample.empty()) return best;
    for (const char candidate : {',', ';', '\t', '|'}) {
        const std::int64_t first = countOutsideQuotes(sample[0], candidate);
        // A character absent from the whole sample would agree on every line with a count of 0 and
        // score high, so it is left out first.
        if (first == 0) continue;
        const auto consistent = std::count_if(sample.begin(), sample.end(), [&](std::string_view line) {
            return countOutsideQuotes(line, candidate) == first;
        });
        const std::int64_t score = 100 * static_cast<std::int64_t>(consistent) + first;
        // Strictly greater, so on equal scores the candidate listed earlier is kept.
        if (score > bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Expected<std::vector<CSVRecord>, SourceError> parse(std::string_view text, std::string_view delimiter) {
    // Left in place, the mark would become the start of the first field, and a quote after it
    // would no longer open a quoted field.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    return RecordReader(text, delimiter).read();
}

CSVResult toJSON(std::string_view text, const CSVOptions& options) {
    if (Unicode::isBlank(text)) return CSVResult::empty();
    // The size check stands here and not in convertToJSON, so direct callers of that function go
    // without it.
    if (auto tooLarge = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes))
        return failure(SourceError::unplaced(std::move(*tooLarge)), std::nullopt);
    return detail::convertToJSON(text, options);
}

CSVResult fromJSON(std::string_view text, CSVDelimiter delimiter, bool flatten) {
    if (Unicode::isBlank(text)) return CSVResult::empty();
    if (auto tooLarge = ToolLimits::tooLargeMessage(text, ToolLimits::liveInputBytes))
        return failure(SourceError::unplaced(std::move(*tooLarge)), std::nullopt);
    auto parsed = JSONTool::parse(text);
    if (!parsed) {
        const JSONParseError& error = parsed.error();
        return failure(SourceError{error.message, error.line, error.column}, std::nullopt);
    }
    const char d = character(delimiter).value_or(',');
    // The output needs all rows; the preview limit is applied further down.
    auto table = JSONTableTool::table(*parsed, flatten, JSONTableTool::noRowLimit);
    if (!table) return failure(SourceError{std::move(table).error().message, 1, 1}, std::nullopt);

    CSVResult result;
    // Must come before the rows are cut for the preview, or the CSV would lose the same rows.
    result.output = table->csv(d);
    if (table->rows.size() > static_cast<std::size_t>(previewRowLimit))
        table->rows.resize(static_cast<std::size_t>(previewRowLimit));
    result.table = std::move(*table);
    result.detectedDelimiter = d;
    return result;
}

// Wants at least two non-empty lines among which the first 20 hold the detected delimiter equally
// often. Braces anywhere in the text rule it out, and so does a semicolon that is not the
// delimiter, since both are common in code and JSON. Only comma texts go on to the prose test, as
// commas are the candidate that ordinary sentences are full of.
bool looksLikeCSV(std::string_view text) {
    const NewlineSample sample = newlineSample(text, 20);
    if (sample.lines.size() < 2) return false;
    const char d = detectDelimiter(text);
    const std::int64_t first = countOutsideQuotes(sample.lines[0], d);
    if (first < 1) return false;
    // Two single-byte searches run far faster than one search for a set.
    if (text.find('{') != std::string_view::npos || text.find('}') != std::string_view::npos) return false;
    if (d != ';' && text.find(';') != std::string_view::npos) return false;
    for (const std::string_view line : sample.lines)
        if (countOutsideQuotes(line, d) != first) return false;
    if (d != ',') return true;
    return looksLikeCommaData(text, sample.lines);
}

namespace detail {

// Accepts the number form of JSON, so that an accepted field can be written out as a JSON number.
bool isNumberField(std::string_view f) noexcept {
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, the whole field
    std::size_t i = 0;
    const std::size_t n = f.size();
    if (i < n && f[i] == '-') ++i;
    if (i >= n || !isDigit(f[i])) return false;
    // A leading zero must stand alone: in 007 the scan stops after the first 0, and the final
    // comparison fails with 1 against 3.
    if (f[i] == '0') {
        ++i;
    } else {
        while (i < n && isDigit(f[i])) ++i;
    }
    if (i < n && f[i] == '.') {
        ++i;
        if (i >= n || !isDigit(f[i])) return false;
        while (i < n && isDigit(f[i])) ++i;
    }
    if (i < n && (f[i] == 'e' || f[i] == 'E')) {
        ++i;
        if (i < n && (f[i] == '+' || f[i] == '-')) ++i;
        if (i >= n || !isDigit(f[i])) return false;
        while (i < n && isDigit(f[i])) ++i;
    }
    // Anything left over, as in 12px, makes the field text.
    return i == n;
}

CSVResult convertToJSON(std::string_view text, const CSVOptions& options) {
    const std::optional<char> chosen = character(options.delimiter);
    const char d = chosen ? *chosen : detectDelimiter(text);
    auto parsed = parse(text, d);
    if (!parsed) return failure(std::move(parsed).error(), d);
    const std::vector<CSVRecord>& records = *parsed;
    // Possible even for text that is not blank: a lone pair of quotes reads as one empty field,
    // which the reader drops as a blank record.
    if (records.empty()) return CSVResult::empty();

    std::size_t width = 0;
    // The widest record sets the width, header included, so a data row longer than the header
    // still gets a name for each of its fields.
    for (const CSVRecord& record : records) width = std::max(width, record.size());
    const std::size_t start = options.hasHeader ? 1 : 0;
    std::vector<std::string> names;
    if (options.hasHeader) {
        names = headerNames(records[0], width);
    } else {
        names.reserve(width);
        for (std::size_t k = 0; k < width; ++k) names.push_back("column" + std::to_string(k + 1));
    }

    // The whole document is built at once, so its nodes share one arena.
    JSONArenaRef arena(text.size());
    std::vector<JSONValue> items;
    // Cannot wrap, as records holds at least one entry here and start is at most 1.
    items.reserve(records.size() - start);
    // One buffer serves all records; the slots a record uses are assigned anew before its node is
    // built.
    std::vector<JSONValue> values(width);
    if (options.hasHeader) {
        std::vector<JSONText> keys;
        keys.reserve(width);
        for (const std::string& name : names) keys.emplace_back(name, arena.get());
        // keys keeps the originals, while this buffer is what objectMovingFrom receives, so it is
        // refilled for each record. Each object gets all the names: "a,b" followed by "1" gives a
        // as 1 and b as null with inference on, or as an empty string with it off.
        std::vector<JSONText> keyBuffer(width);
        for (std::size_t r = start; r < records.size(); ++r) {
            const CSVRecord& record = records[r];
            for (std::size_t k = 0; k < width; ++k) {
                keyBuffer[k] = keys[k];
                // A missing field reads as an empty one (a literal, so its text is never a null pointer).
                values[k] = typedCell(k < record.size() ? std::string_view(record[k]) : std::string_view(""),
                                      options.inferTypes, arena.get());
            }
            items.push_back(JSONValue::objectMovingFrom(keyBuffer.data(), values.data(), width, arena.get()));
        }
    } else {
        for (const CSVRecord& record : records) {
            // Without a header each array keeps its record's own length; only the preview table is
            // padded.
            for (std::size_t k = 0; k < record.size(); ++k)
                values[k] = typedCell(record[k], options.inferTypes, arena.get());
            items.push_back(JSONValue::arrayMovingFrom(values.data(), record.size(), arena.get()));
        }
    }
    const JSONValue document = JSONValue::arrayMovingFrom(items.data(), items.size(), arena.get());

    CSVResult result;
    result.output = JSONTool::serialize(document, true, options.indent, false);
    // names is given away here, after its last use, and the preview copies its cells from the
    // records.
    result.table = previewTable(std::move(names), records, start);
    result.detectedDelimiter = d;
    return result;
}

}  // namespace detail

}  // namespace CSVTool

}  // namespace tinkerdesk
