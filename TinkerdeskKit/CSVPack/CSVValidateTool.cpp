/*
 * Turns CSV text into a CSVValidationResult in stages: blank and size checks, reading into
 * records, header checks, record widths, then column types and the values that break them. run()
 * drives the stages and hands its findings to an IssueList, which stops storing at a cap and sorts
 * at the end. Records give up their fields to table rows on the way, so line numbers and counts
 * are saved before the records are released. judge() needs the counts of a whole column, so the
 * cells are typed in one pass and checked in a second. A cancelled token ends the run with the
 * shared empty result.
 */
#include "TinkerdeskKit/CSVPack/CSVValidateTool.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

using Issue = CSVValidationIssue;
using Kind = CSVValidationIssue::Kind;
using Severity = CSVValidationIssue::Severity;
using T = CSVPackColumnType;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view strayQuoteMessage =
    "Quote inside an unquoted field \xE2\x80\x94 wrap the field in quotes and double the quote (\"\")";
constexpr std::size_t longestShownValue = 40;  // characters of a value quoted in a message

// Quotes are already removed, so a line holding just "" counts as blank too. A line holding only a
// delimiter has two fields and does not.
bool isBlankLine(const CSVValidateTool::Record& record) noexcept {
    return record.fields.size() == 1 && record.fields[0].empty();
}

// The wording completes "is not ..." in mismatchMessage(). judge() asks for value checks only with
// a number, boolean or date type, so the default branch is not reached from there.
std::string_view description(T type) noexcept {
    switch (type) {
    case T::integer: return "an integer";
    case T::decimal: return "a number";
    case T::boolean: return "true / false";
    case T::date: return "a date";
    case T::dateTime: return "a date & time";
    default: return "text";
    }
}

// Issues in production order, kept up to the cap and counted beyond it.
class IssueList {
public:
    void add(Kind kind, Severity severity, std::int64_t line, std::optional<std::int64_t> row,
             std::optional<std::int64_t> column, std::string message) {
        // The cap applies in the order issues are found, not in line order. Type mismatches are
        // found last, so they are the first to go when a text has many structural problems, even
        // those on early lines.
        if (static_cast<std::int64_t>(issues_.size()) >= CSVValidateTool::maxIssues) {
            ++omitted_;
            return;
        }
        issues_.push_back(Issue{kind, severity, line, row, column, std::move(message), 0});
    }
    // Lets a caller skip building a message that would be thrown away. Such a caller must call
    // countOmitted() instead of add(), or the issue is lost from the total.
    bool full() const noexcept { return static_cast<std::int64_t>(issues_.size()) >= CSVValidateTool::maxIssues; }
    void countOmitted() noexcept { ++omitted_; }

    // Sorted by line, then column (a whole-record issue first), then title;
    // numbered in that order.
    std::vector<Issue> ordered() && {
        // Columns are 0-based, so -1 for a missing column sorts ahead of column 0. The sort is
        // stable, which leaves issues equal in line, column and title in the order they were
        // found.
        std::stable_sort(issues_.begin(), issues_.end(), [](const Issue& a, const Issue& b) {
            if (a.line != b.line) return a.line < b.line;
            const std::int64_t ca = a.column.value_or(-1), cb = b.column.value_or(-1);
            if (ca != cb) return ca < cb;
            return rawValue(a.kind) < rawValue(b.kind);
        });
        // Ids are given after sorting, so an id equals the issue's index in the returned vector.
        for (std::size_t k = 0; k < issues_.size(); ++k) issues_[k].id = static_cast<std::int64_t>(k);
        return std::move(issues_);
    }
    std::int64_t omitted() const noexcept { return omitted_; }

private:
    std::vector<Issue> issues_;
    std::int64_t omitted_ = 0;
};

std::string raggedMessage(std::size_t count, std::int64_t expected) {
    return "Has " + std::to_string(count) + (count == 1 ? " field" : " fields") + ", expected " +
           std::to_string(expected);
}

std::string mismatchMessage(std::string_view value, T type, std::int64_t winners, std::int64_t values) {
    std::string shown;
    // The cut is counted in characters and returned as a byte offset, so a multi-byte character is
    // not split. An ellipsis is added only when something was cut off.
    const std::size_t cut = Unicode::byteOffsetOfCharacter(value, longestShownValue);
    if (cut < value.size()) {
        shown.assign(value.substr(0, cut));
        shown += "\xE2\x80\xA6";
    } else {
        shown.assign(value);
    }
    // Four integers and the word thirty in one column give: “thirty” is not an integer (4 of 5
    // values are).
    return "\xE2\x80\x9C" + shown + "\xE2\x80\x9D is not " + std::string(description(type)) + " (" +
           std::to_string(winners) + " of " + std::to_string(values) + " values are)";
}

// The majority type of one column and the type every value is checked
// against; nothing when no type holds at least 80 % of three or more values.
struct ColumnVerdict {
    T type = T::empty;
    // Also false when every value already fits, since there is nothing to report; type is still
    // set then.
    bool checkValues = false;
    std::int64_t winners = 0;
    std::int64_t values = 0;
};

// Picks the leading family among numbers, booleans and dates, then decides whether it leads by
// enough. Empty cells are left out of values, so gaps neither help nor hurt a type. Four integers
// and one text give 4 >= 0.8 * 5, so the column is integer and the text is reported. Three
// integers and one text give 3 against 3.2, so the column is text and nothing is reported.
ColumnVerdict judge(const std::array<std::int64_t, 7>& counts) {
    auto count = [&](T type) { return counts[static_cast<std::size_t>(type)]; };
    const std::int64_t numbers = count(T::integer) + count(T::decimal);
    const std::int64_t booleans = count(T::boolean);
    const std::int64_t dates = count(T::date) + count(T::dateTime);
    const std::int64_t values = numbers + booleans + dates + count(T::text);

    T winner;
    std::int64_t winners;
    // Dates must beat both other families outright, and booleans must beat numbers, so numbers win
    // a tie with either. A single date-time makes the whole family date-time, as a single decimal
    // below makes the numbers decimal.
    if (dates > numbers && dates > booleans) {
        winner = count(T::dateTime) > 0 ? T::dateTime : T::date;
        winners = dates;
    } else if (booleans > numbers) {
        winner = T::boolean;
        winners = booleans;
    } else {
        winner = count(T::decimal) > 0 ? T::decimal : T::integer;
        winners = numbers;
    }
    ColumnVerdict verdict;
    verdict.winners = winners;
    verdict.values = values;
    if (values >= 3 && winners < values &&
        static_cast<double>(winners) >= 0.8 * static_cast<double>(values)) {
        verdict.type = winner;
        verdict.checkValues = true;
    } else if (values == 0) {
        verdict.type = T::empty;
    } else {
        // A column of text alone arrives here with no winners, which differs from values, so it
        // becomes text.
        verdict.type = winners == values ? winner : T::text;
    }
    return verdict;
}

}  // namespace

std::string CSVValidationIssue::location(const std::vector<std::string>& header) const {
    // Row and column are stored from 0 and shown from 1, while line is already 1-based. An issue
    // without a row reads as "Header", even one that belongs to no record, such as an unclosed
    // quote.
    std::string out = row ? "Row " + std::to_string(*row + 1) : std::string("Header");
    constexpr std::string_view separator = " \xC2\xB7 ";
    if (column) {
        out += separator;
        out += "Col " + std::to_string(*column + 1);
        if (*column >= 0 && *column < static_cast<std::int64_t>(header.size()))
            out += " (" + header[static_cast<std::size_t>(*column)] + ")";
    }
    out += separator;
    out += "Ln " + std::to_string(line);
    return out;
}

// Counts stored issues only; those beyond the cap appear in omitted without a severity.
std::int64_t CSVValidationResult::errors() const noexcept {
    return std::count_if(issues.begin(), issues.end(),
                         [](const CSVValidationIssue& i) { return i.severity == Severity::error; });
}

std::int64_t CSVValidationResult::warnings() const noexcept {
    return std::count_if(issues.begin(), issues.end(),
                         [](const CSVValidationIssue& i) { return i.severity == Severity::warning; });
}

const CSVValidationResult& CSVValidationResult::empty() {
    // One shared instance, built on the first call and never changed; run() returns copies of it.
    static const CSVValidationResult value{};
    return value;
}

namespace CSVValidateTool {

CSVValidationResult run(std::string_view text, const CSVPackParseOptions& options, const CancellationToken& token) {
    if (Unicode::isBlank(text)) return CSVValidationResult::empty();
    if (std::optional<std::string> tooLarge = ToolLimits::tooLargeMessage(text, CSVPackParser::maxInputBytes)) {
        CSVValidationResult result;
        result.issues.push_back(
            Issue{Kind::raggedRow, Severity::error, 1, std::nullopt, std::nullopt, std::move(*tooLarge), 0});
        return result;
    }
    // Must come before delimiter detection and reading: readRecords() expects the mark to be gone,
    // and it would otherwise become part of the first field.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    const char delimiter = options.delimiter == CSVDelimiter::auto_ ? CSVTool::detectDelimiter(text)
                                                                    : character(options.delimiter).value_or(',');

    std::optional<RecordsRead> read = readRecords(text, delimiter, token);
    // Cancelled and blank texts give the same result, and isValid() is true for both, so only the
    // token tells them apart.
    if (!read) return CSVValidationResult::empty();
    std::vector<Record>& records = read->records;

    IssueList issues;
    for (const QuotePosition& quote : read->unclosedQuotes)
        issues.add(Kind::unclosedQuote, Severity::error, quote.line, std::nullopt, std::nullopt,
                   "Quote opened at line " + std::to_string(quote.line) + ", column " + std::to_string(quote.column) +
                       " is never closed \xE2\x80\x94 read as a literal \"");

    while (!records.empty() && isBlankLine(records.back())) records.pop_back();
    // Reached by a text that is not blank yet holds only empty records, such as a lone pair of
    // quotes.
    if (records.empty()) return CSVValidationResult::empty();

    // The header record and the field count every data record should have.
    std::size_t firstData = 0;
    std::int64_t expected = 1;
    std::vector<std::string> headerFields;
    if (options.hasHeader) {
        const Record& header = records.front();
        // The keys are views of the header record's own fields, so that record must not be moved
        // or changed while the map lives. The records are consumed only after this block.
        std::unordered_map<std::string_view, std::int64_t, CSVPackText::Hash, CSVPackText::Equal> firstIndex;
        firstIndex.reserve(header.fields.size());
        for (std::size_t k = 0; k < header.fields.size(); ++k) {
            const std::string_view name = Unicode::trimmedHorizontal(header.fields[k]);
            const auto column = static_cast<std::int64_t>(k);
            if (name.empty()) {
                // Blank names stay out of the map, so two unnamed columns give two warnings and no
                // duplicate error.
                issues.add(Kind::emptyHeader, Severity::warning, header.line, std::nullopt, column,
                           "Column " + std::to_string(k + 1) + " has no name");
            } else if (const auto found = firstIndex.find(name); found != firstIndex.end()) {
                // The map keeps the first column of each name, so a third repeat also points to
                // the first one and not to the second.
                issues.add(Kind::duplicateHeader, Severity::error, header.line, std::nullopt, column,
                           "\xE2\x80\x9C" + std::string(name) + "\xE2\x80\x9D is also the name of column " +
                               std::to_string(found->second + 1));
            } else {
                firstIndex.emplace(name, column);
            }
        }
        for (const int index : header.strayAt)
            issues.add(Kind::strayQuote, Severity::error, header.line, std::nullopt, index,
                       std::string(strayQuoteMessage));
        expected = static_cast<std::int64_t>(header.fields.size());
        headerFields = records.front().fields.strings();
        firstData = 1;
    } else {
        // Blank lines before the first filled record must not set the width to 1. Trailing blanks
        // are already gone, so the last record is filled and the search finds one.
        const auto firstFilled = std::find_if(records.begin(), records.end(),
                                              [](const Record& record) { return !isBlankLine(record); });
        expected = firstFilled == records.end() ? 1 : static_cast<std::int64_t>(firstFilled->fields.size());
    }

    // Data records, in order; each becomes a row as it was read.
    std::vector<CSVPackTable::Row> rows;
    // Runs parallel to rows, because the type check needs line numbers after the records are
    // released.
    std::vector<std::int64_t> rowLines;
    rows.reserve(records.size() - firstData);
    rowLines.reserve(records.size() - firstData);
    std::size_t widest = 0;
    for (std::size_t k = firstData; k < records.size(); ++k) {
        const std::int64_t r = static_cast<std::int64_t>(k - firstData);
        if (r % 4096 == 0 && token.isCancelled()) return CSVValidationResult::empty();
        Record& record = records[k];
        for (const int index : record.strayAt)
            issues.add(Kind::strayQuote, Severity::error, record.line, r, index, std::string(strayQuoteMessage));
        // The field count and the blank test have to be taken before the fields are moved into
        // rows below.
        const std::size_t count = record.fields.size();
        // With one expected column a blank line is simply an empty value and passes. With two or
        // more it gets this warning in place of a ragged-row error.
        if (isBlankLine(record) && expected >= 2) {
            issues.add(Kind::emptyLine, Severity::warning, record.line, r, std::nullopt, "Empty line");
        } else if (static_cast<std::int64_t>(count) != expected) {
            // A long record points at its first surplus field: with 5 expected and 7 found the
            // index is 5, shown as Col 6. A short record has no such field, so the issue covers
            // the whole record.
            const std::optional<std::int64_t> column =
                static_cast<std::int64_t>(count) > expected ? std::optional<std::int64_t>(expected) : std::nullopt;
            if (issues.full()) issues.countOmitted();
            else issues.add(Kind::raggedRow, Severity::error, record.line, r, column, raggedMessage(count, expected));
        }
        widest = std::max(widest, count);
        rowLines.push_back(record.line);
        // Blank and ragged records become rows too, which keeps r valid as an index into rows,
        // rowLines and the issues.
        rows.push_back(std::move(record.fields));
    }
    const std::int64_t recordCount = static_cast<std::int64_t>(records.size());
    records.clear();
    records.shrink_to_fit();

    // A table whose data rows are all short keeps the header's width, and one long row widens it
    // for all.
    const std::int64_t width = std::max<std::int64_t>({expected, static_cast<std::int64_t>(widest), 1});
    std::vector<std::string> header;
    if (options.hasHeader) {
        header = CSVPackTable::normalizedHeader(std::move(headerFields), width);
    } else {
        header.reserve(static_cast<std::size_t>(width));
        for (std::int64_t k = 1; k <= width; ++k) header.push_back("column" + std::to_string(k));
    }

    // Column types by the 80 % majority rule, then the values outside it.
    // The value types are taken row by row, in the order the cells lie in
    // memory, into one byte per cell; the mismatch pass reads them back.
    const auto columns = static_cast<std::size_t>(width);
    std::vector<std::array<std::int64_t, 7>> counts(columns);
    // Cells a short row lacks keep T::empty and are not counted. Every row fits its slice, because
    // width is at least the widest row.
    std::vector<T> valueTypes(rows.size() * columns, T::empty);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r % 4096 == 0 && token.isCancelled()) return CSVValidationResult::empty();
        const CSVPackTable::Row& row = rows[r];
        T* types = valueTypes.data() + r * columns;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const T type = CSVPackValue::typeOf(row[c]);
            types[c] = type;
            ++counts[c][static_cast<std::size_t>(type)];
        }
    }
    std::vector<CSVPackColumnType> columnTypes;
    columnTypes.reserve(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        if (token.isCancelled()) return CSVValidationResult::empty();
        const ColumnVerdict verdict = judge(counts[c]);
        columnTypes.push_back(verdict.type);
        if (!verdict.checkValues) continue;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Rows are not padded yet, so the rows[r][c] below relies on accepts() taking T::empty
            // for cells past a short row's end.
            if (accepts(verdict.type, valueTypes[r * columns + c])) continue;
            if (issues.full()) {
                issues.countOmitted();
                continue;
            }
            issues.add(Kind::typeMismatch, Severity::warning, rowLines[r], static_cast<std::int64_t>(r),
                       static_cast<std::int64_t>(c),
                       mismatchMessage(rows[r][c], verdict.type, verdict.winners, verdict.values));
        }
    }

    // No row is ever cut, since width is the maximum.
    for (CSVPackTable::Row& row : rows)
        if (static_cast<std::int64_t>(row.size()) < width) row.resize(static_cast<std::size_t>(width));

    CSVValidationResult result;
    result.omitted = issues.omitted();
    result.issues = std::move(issues).ordered();
    result.table = CSVPackTable(std::move(header), std::move(rows), options.hasHeader, delimiter, 0);
    result.columnTypes = std::move(columnTypes);
    result.records = recordCount;
    return result;
}

}  // namespace CSVValidateTool

}  // namespace tinkerdesk
