#include "TinkerdeskKit/DataPack/MarkdownTableConverter.h"

#include <algorithm>
#include <span>

#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Data/DataTable.h"
#include "TinkerdeskKit/Data/JSONTableTool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

constexpr std::array<std::pair<MarkdownTableSource, std::string_view>, 4> sourceNames = {{
    {MarkdownTableSource::auto_, "Auto"},
    {MarkdownTableSource::csv, "CSV"},
    {MarkdownTableSource::tsv, "TSV"},
    {MarkdownTableSource::json, "JSON"},
}};
constexpr std::array<std::pair<MarkdownTableTarget, std::string_view>, 3> targetNames = {{
    {MarkdownTableTarget::csv, "CSV"},
    {MarkdownTableTarget::tsv, "TSV"},
    {MarkdownTableTarget::json, "JSON"},
}};
constexpr std::array<std::pair<MarkdownTableAlignment, std::string_view>, 5> alignmentNames = {{
    {MarkdownTableAlignment::none, "Default"},
    {MarkdownTableAlignment::left, "Left"},
    {MarkdownTableAlignment::center, "Center"},
    {MarkdownTableAlignment::right, "Right"},
    {MarkdownTableAlignment::auto_, "Numbers Right"},
}};

template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return table[0].second;
}
template <class E, std::size_t N>
std::optional<E> valueOf(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (n == name) return v;
    return std::nullopt;
}

std::int64_t characterWidth(std::string_view text) {
    if (Unicode::isASCII(text)) {
        // CR LF is one character.
        std::int64_t n = static_cast<std::int64_t>(text.size());
        for (std::size_t k = 0; k + 1 < text.size(); ++k)
            if (text[k] == '\r' && text[k + 1] == '\n') --n;
        return n;
    }
    if (Unicode::isValidUTF8(text)) return static_cast<std::int64_t>(Unicode::characterCount(text));
    return static_cast<std::int64_t>(Unicode::characterCount(Unicode::validUTF8(text)));
}

// characterWidth with one pass over a short ASCII cell (the usual one)
// instead of a check and a count.
inline std::int64_t cellWidth(std::string_view text) {
    std::int64_t n = static_cast<std::int64_t>(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (static_cast<unsigned char>(c) >= 0x80) return characterWidth(text);
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') --n;
    }
    return n;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

bool isSeparatorCell(std::string_view cell) {
    const std::string_view t = Unicode::trimmedHorizontal(cell);
    if (t.empty() || t.find('-') == std::string_view::npos) return false;
    return t.find_first_not_of("-:") == std::string_view::npos;
}

std::vector<std::string_view> splitLines(std::string_view text, std::string& storage) {
    if (text.find("\r\n") != std::string_view::npos) {
        storage.reserve(text.size());
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
            storage += text[k];
        }
        text = storage;
    }
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos) {
            lines.push_back(text.substr(from));
            break;
        }
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
    return lines;
}

// The JSON text of one cell: with inferTypes, empty is null, "true" and
// "false" are booleans and a JSON number without a leading zero is a number;
// everything else is a string.
void appendCell(std::string& out, const std::string& cell, bool inferTypes) {
    if (inferTypes) {
        if (cell.empty()) {
            out += "null";
            return;
        }
        if (cell == "true" || cell == "false" ||
            (isJSONNumberLiteral(cell) && !(cell.size() > 1 && cell.front() == '0' && !cell.starts_with("0.")))) {
            out += cell;
            return;
        }
    }
    JSONTool::appendQuoted(out, cell);
}

std::string countSummary(std::size_t rows, std::size_t columns) {
    return dataPackCount(static_cast<std::int64_t>(rows), "row") + " \u00B7 " +
           dataPackCount(static_cast<std::int64_t>(columns), "column");
}

}  // namespace

std::string_view rawValue(MarkdownTableSource source) noexcept { return nameOf(sourceNames, source); }
std::string_view rawValue(MarkdownTableTarget target) noexcept { return nameOf(targetNames, target); }
std::string_view rawValue(MarkdownTableAlignment alignment) noexcept { return nameOf(alignmentNames, alignment); }
std::optional<MarkdownTableSource> markdownTableSource(std::string_view rawValue) noexcept {
    return valueOf(sourceNames, rawValue);
}
std::optional<MarkdownTableTarget> markdownTableTarget(std::string_view rawValue) noexcept {
    return valueOf(targetNames, rawValue);
}

namespace {

// Splits one table line into cells[0, count) and returns count. The cells'
// strings are reused from line to line, so a long table costs no allocation
// per cell.
std::size_t splitRowInto(std::string_view line, std::vector<std::string>& cells) {
    std::string_view t = Unicode::trimmedHorizontal(line);
    if (t.starts_with("|")) t.remove_prefix(1);
    if (t.ends_with("|") && !t.ends_with("\\|")) t.remove_suffix(1);
    std::size_t count = 0;
    const auto current = [&]() -> std::string& {
        if (cells.size() <= count) cells.emplace_back();
        return cells[count];
    };
    current().clear();
    bool inCode = false;
    const auto store = [&] {
        std::string& cell = cells[count];
        const std::string_view trimmed = Unicode::trimmedHorizontal(cell);
        const std::size_t before = static_cast<std::size_t>(trimmed.data() - cell.data()), length = trimmed.size();
        cell.erase(before + length);
        cell.erase(0, before);
        if (cell.find('<') != std::string::npos) {
            replaceAll(cell, "<br>", "\n");
            replaceAll(cell, "<br/>", "\n");
            replaceAll(cell, "<br />", "\n");
        }
        ++count;
    };
    std::size_t k = 0;
    while (k < t.size()) {
        // Plain bytes up to the next one that shapes the row are copied at once.
        std::size_t run = k;
        while (run < t.size() && t[run] != '\\' && t[run] != '`' && t[run] != '|') ++run;
        if (run > k) {
            cells[count].append(t.data() + k, run - k);
            k = run;
            if (k == t.size()) break;
        }
        const char c = t[k];
        if (c == '\\') {
            // A backslash escapes only the two characters that shape a row,
            // "|" and "`", and then stands for them alone; before anything
            // else (another backslash included) it is an ordinary character.
            // So in a run of backslashes only the last one can escape, and
            // every text has a written form that reads back as it was.
            if (k + 1 < t.size() && (t[k + 1] == '|' || t[k + 1] == '`')) {
                cells[count] += t[k + 1];
                ++k;
            } else {
                cells[count] += '\\';
            }
        } else if (c == '`') {
            inCode = !inCode;
            cells[count] += c;
        } else if (inCode) {
            cells[count] += c;
        } else {
            store();
            current().clear();
        }
        ++k;
    }
    store();
    return count;
}

// Finds the first table: calls onHeader with the column names, then onRow
// with each row's cells (exactly as many as there are columns); gives the
// header's 1-based line, or nothing when there is no table.
template <class OnHeader, class OnRow>
std::optional<std::int64_t> scanTable(std::string_view text, OnHeader&& onHeader, OnRow&& onRow) {
    std::string storage;
    const std::vector<std::string_view> lines = splitLines(text, storage);
    std::vector<std::string> cells;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find('|') == std::string_view::npos || lines[i + 1].find('-') == std::string_view::npos) continue;
        const std::size_t separators = splitRowInto(lines[i + 1], cells);
        if (!std::all_of(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(separators),
                         [](const std::string& c) { return isSeparatorCell(c); }))
            continue;
        const std::size_t width = splitRowInto(lines[i], cells);
        if (width != separators) continue;
        const std::vector<std::string> columns(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(width));
        const std::size_t restBytes =
            i + 2 < lines.size()
                ? static_cast<std::size_t>(lines.back().data() + lines.back().size() - lines[i + 2].data())
                : 0;
        onHeader(columns, lines.size() - (i + 2), restBytes);
        for (std::size_t r = i + 2; r < lines.size(); ++r) {
            if (Unicode::trimmedHorizontal(lines[r]).empty() || lines[r].find('|') == std::string_view::npos) break;
            const std::size_t n = splitRowInto(lines[r], cells);
            // A short row is filled up with empty cells, a long one cut.
            if (cells.size() < width) cells.resize(width);
            for (std::size_t c = n; c < width; ++c) cells[c].clear();
            onRow(std::span<const std::string>(cells.data(), width));
        }
        return static_cast<std::int64_t>(i) + 1;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> MarkdownTableConverter::splitRow(std::string_view line) {
    std::vector<std::string> cells;
    cells.resize(splitRowInto(line, cells));
    return cells;
}

std::optional<MarkdownTableFound> MarkdownTableConverter::findTable(std::string_view text) {
    MarkdownTableFound found;
    const std::optional<std::int64_t> line = scanTable(
        text, [&](const std::vector<std::string>& columns, std::size_t, std::size_t) { found.columns = columns; },
        [&](std::span<const std::string> row) { found.rows.emplace_back(row.begin(), row.end()); });
    if (!line) return std::nullopt;
    found.line = *line;
    return found;
}

namespace {

// The array of row objects as JSONTool::write prints it pretty, written
// straight from each row as it is split: a tree of every cell (a value and a
// copy of its column name each), or even the table of cells, would cost
// several times the input.
DataConversion reverseToJSON(std::string_view input, const MarkdownTableOptions& options) {
    const std::string_view unit = indentUnit(options.indent);
    std::vector<std::string> keys;
    std::size_t rows = 0;
    std::string out;
    const auto onHeader = [&](const std::vector<std::string>& columns, std::size_t lines, std::size_t bytes) {
        std::size_t perRow = 2 * unit.size() + 6;
        for (const std::string& column : columns) {
            std::string key;
            JSONTool::appendQuoted(key, column);
            key += ": ";
            perRow += key.size() + 2 * unit.size() + 6;
            keys.push_back(std::move(key));
        }
        // Every row's keys, and the cells, which are not longer than their
        // lines unless escaped.
        out.reserve(lines * perRow + bytes + 8);
        out += "[\n";
    };
    const auto onRow = [&](std::span<const std::string> row) {
        if (rows++) out += ",\n";
        out += unit;
        out += "{\n";
        for (std::size_t c = 0; c < keys.size(); ++c) {
            if (c) out += ",\n";
            out += unit;
            out += unit;
            out += keys[c];
            appendCell(out, row[c], options.inferTypes);
        }
        out += '\n';
        out += unit;
        out += '}';
    };
    const std::optional<std::int64_t> line = scanTable(input, onHeader, onRow);
    if (!line) throw SourceError{std::string(MarkdownTableConverter::noTableMessage), 1, 1};
    if (rows == 0) out = "[]";
    else out += "\n]";
    std::optional<std::string> detail;
    if (*line >= 2) detail = "table starts on line " + std::to_string(*line);
    return DataConversion(std::move(out), std::nullopt, countSummary(rows, keys.size()), std::move(detail));
}

DataConversion reverse(std::string_view input, const MarkdownTableOptions& options) {
    if (options.target == MarkdownTableTarget::json) return reverseToJSON(input, options);
    std::optional<MarkdownTableFound> found = MarkdownTableConverter::findTable(input);
    if (!found) throw SourceError{std::string(MarkdownTableConverter::noTableMessage), 1, 1};
    const DataTable table(found->columns, found->rows);
    std::string out = table.csv(options.target == MarkdownTableTarget::csv ? ',' : '\t');
    std::optional<std::string> detail;
    if (found->line >= 2) detail = "table starts on line " + std::to_string(found->line);
    return DataConversion(std::move(out), std::nullopt, countSummary(found->rows.size(), found->columns.size()),
                          std::move(detail));
}

}  // namespace

MarkdownTableSourceTable MarkdownTableConverter::sourceTable(std::string_view input, const MarkdownTableOptions& options) {
    bool json = options.source == MarkdownTableSource::json;
    char delimiter = '\t';
    MarkdownTableSource detected = MarkdownTableSource::tsv;
    if (options.source == MarkdownTableSource::auto_) {
        const std::string_view trimmed = Unicode::trimmed(input);
        json = (trimmed.starts_with("[") || trimmed.starts_with("{")) && DataPackDetect::startsLikeJSON(trimmed);
        if (!json) {
            delimiter = CSVTool::detectDelimiter(input);
            detected = delimiter == '\t' ? MarkdownTableSource::tsv : MarkdownTableSource::csv;
        }
    } else if (options.source == MarkdownTableSource::csv) {
        delimiter = CSVTool::detectDelimiter(input);
        if (delimiter == '\t') delimiter = ',';
        detected = MarkdownTableSource::csv;
    }
    MarkdownTableSourceTable result;
    if (json) {
        const JSONValue value = DataConversion::parseJSONInput(input);
        auto table = JSONTableTool::table(value, true, JSONTableTool::noRowLimit);
        if (!table) throw SourceError{table.error().message, 1, 1};
        result.columns = std::move(table->columns);
        result.rows = std::move(table->rows);
        result.detected = MarkdownTableSource::json;
        return result;
    }
    auto parsed = CSVTool::parse(input, delimiter);
    if (!parsed) throw parsed.error();
    std::vector<CSVRecord>& records = *parsed;
    while (!records.empty() &&
           std::all_of(records.back().begin(), records.back().end(), [](const std::string& f) { return f.empty(); }))
        records.pop_back();
    if (records.empty()) throw SourceError{"No rows found", 1, 1};
    std::size_t width = 0;
    for (const CSVRecord& r : records) width = std::max(width, r.size());
    std::size_t first = 0;
    if (options.hasHeader) {
        result.columns = records[0];
        for (std::size_t k = result.columns.size() + 1; k <= width; ++k) result.columns.push_back("Column " + std::to_string(k));
        first = 1;
    } else {
        for (std::size_t k = 1; k <= std::max<std::size_t>(width, 1); ++k) result.columns.push_back("Column " + std::to_string(k));
    }
    result.rows.reserve(records.size() - first);
    for (std::size_t r = first; r < records.size(); ++r) {
        records[r].resize(result.columns.size());
        result.rows.push_back(std::move(records[r]));
    }
    result.detected = detected;
    return result;
}

std::vector<TableAlignment> MarkdownTableConverter::resolveAlignments(const std::vector<std::string>& columns,
                                                                     const std::vector<std::vector<std::string>>& rows,
                                                                     const MarkdownTableOptions& options) {
    std::vector<TableAlignment> out;
    out.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (auto it = options.columnAlignments.find(static_cast<std::int64_t>(i)); it != options.columnAlignments.end()) {
            out.push_back(it->second);
            continue;
        }
        switch (options.alignment) {
        case MarkdownTableAlignment::none: out.push_back(TableAlignment::none); continue;
        case MarkdownTableAlignment::left: out.push_back(TableAlignment::left); continue;
        case MarkdownTableAlignment::center: out.push_back(TableAlignment::center); continue;
        case MarkdownTableAlignment::right: out.push_back(TableAlignment::right); continue;
        case MarkdownTableAlignment::auto_: break;
        }
        bool any = false, numeric = true;
        std::string plain;
        for (const auto& row : rows) {
            if (i >= row.size() || row[i].empty()) continue;
            any = true;
            plain = row[i];
            plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
            if (!Numbers::parseDouble(plain)) {
                numeric = false;
                break;
            }
        }
        out.push_back(any && numeric ? TableAlignment::right : TableAlignment::none);
    }
    return out;
}

std::string MarkdownTableConverter::escapeCell(std::string_view cell) {
    bool special = false;
    for (const char c : cell) special = special || c == '|' || c == '`' || c == '\n' || c == '\r';
    if (!special) return std::string(Unicode::trimmedHorizontal(cell));
    // Backticks open and close code spans, inside which the reader takes "|"
    // as text; an odd one would swallow the cell separators after it. Those
    // written bare are kept paired: a backtick after a backslash is always
    // escaped (the reader would otherwise take the pair as an escape), and of
    // the others the last is escaped when their count is odd.
    // "After" means in the written text, where a lone carriage return is gone.
    std::size_t bare = 0, lastBare = std::string_view::npos;
    char previous = 0;
    const bool backticks = cell.find('`') != std::string_view::npos;
    for (std::size_t k = 0; backticks && k < cell.size(); ++k) {
        const char c = cell[k];
        if (c == '\r' && (k + 1 == cell.size() || cell[k + 1] != '\n')) continue;
        if (c == '`' && previous != '\\') {
            ++bare;
            lastBare = k;
        }
        previous = c;
    }
    if (bare % 2 == 0) lastBare = std::string_view::npos;
    std::string out;
    out.reserve(cell.size());
    for (std::size_t k = 0; k < cell.size(); ++k) {
        const char c = cell[k];
        if (c == '|') {
            out += "\\|";
        } else if (c == '`') {
            if (k == lastBare || (!out.empty() && out.back() == '\\')) out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "<br>";
        } else if (c == '\r') {
            if (k + 1 < cell.size() && cell[k + 1] == '\n') {
                out += "<br>";
                ++k;
            }
        } else {
            out += c;
        }
    }
    const std::string_view trimmed = Unicode::trimmedHorizontal(out);
    const std::size_t before = static_cast<std::size_t>(trimmed.data() - out.data()), length = trimmed.size();
    out.erase(before + length);
    out.erase(0, before);
    return out;
}

std::string MarkdownTableConverter::separatorCell(std::int64_t width, TableAlignment alignment, bool pretty) {
    const std::int64_t w = pretty ? width : 3;
    switch (alignment) {
    case TableAlignment::left: return ":" + std::string(static_cast<std::size_t>(w - 1), '-');
    case TableAlignment::center: return ":" + std::string(static_cast<std::size_t>(std::max<std::int64_t>(w - 2, 0)), '-') + ":";
    case TableAlignment::right: return std::string(static_cast<std::size_t>(w - 1), '-') + ":";
    default: return std::string(static_cast<std::size_t>(w), '-');
    }
}

namespace {

// formatRow appended to out; lengths, when given, are the cells' character
// counts (counted once for widths and padding both).
void appendRow(std::string& out, const std::string* cells, std::size_t count, const std::int64_t* lengths,
               const std::vector<std::int64_t>& widths, const std::vector<TableAlignment>& alignments, bool pretty) {
    out += "| ";
    for (std::size_t k = 0; k < count; ++k) {
        if (k) out += " | ";
        const std::string& cell = cells[k];
        const std::int64_t width = k < widths.size() ? widths[k] : 0;
        const std::int64_t length = pretty ? (lengths ? lengths[k] : cellWidth(cell)) : width;
        if (!pretty || length >= width) {
            out += cell;
            continue;
        }
        const auto d = static_cast<std::size_t>(width - length);
        const TableAlignment alignment = k < alignments.size() ? alignments[k] : TableAlignment::none;
        const std::size_t before = alignment == TableAlignment::center ? d / 2 : alignment == TableAlignment::right ? d : 0;
        out.append(before, ' ');
        out += cell;
        out.append(d - before, ' ');
    }
    out += " |";
}

}  // namespace

std::string MarkdownTableConverter::formatRow(const std::vector<std::string>& cells,
                                              const std::vector<std::int64_t>& widths,
                                              const std::vector<TableAlignment>& alignments, bool pretty) {
    std::string line;
    appendRow(line, cells.data(), cells.size(), nullptr, widths, alignments, pretty);
    return line;
}

namespace {

// A cell escaped where it lies: a cell with nothing to escape (the usual
// one) is only trimmed, without a second string.
void escapeInPlace(std::string& cell) {
    bool special = false;
    for (const char c : cell) special = special || c == '|' || c == '`' || c == '\n' || c == '\r';
    if (special) {
        cell = MarkdownTableConverter::escapeCell(cell);
        return;
    }
    const std::string_view trimmed = Unicode::trimmedHorizontal(cell);
    const std::size_t before = static_cast<std::size_t>(trimmed.data() - cell.data()), length = trimmed.size();
    cell.erase(before + length);
    cell.erase(0, before);
}

// The table of names and rows already escaped, with the alignments resolved
// from the rows as they were read. A row shorter than the names reads as
// empty cells; cells past the names are left out. Character counts are taken
// twice (for the widths, then for the padding) rather than kept: for ASCII
// cells a count is a scan, and a list of them would cost a word per cell.
std::string renderEscaped(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& rows,
                          const std::vector<TableAlignment>& alignments, const MarkdownTableOptions& options) {
    const std::size_t width = names.size();
    static const std::string none;
    const auto cellOf = [&](const std::vector<std::string>& row, std::size_t c) -> const std::string& {
        return c < row.size() ? row[c] : none;
    };
    std::vector<std::int64_t> widths;
    widths.reserve(width);
    for (const std::string& n : names) widths.push_back(std::max<std::int64_t>(3, characterWidth(n)));
    // The whole text is sized first: "| ", " | " between cells and " |\n" per
    // line, each cell padded to its column when pretty. A padded cell takes
    // its column's width plus the bytes its characters take beyond one each,
    // so the size is known once the widths are.
    std::size_t size = 0;
    if (options.pretty) {
        for (const auto& row : rows)
            for (std::size_t c = 0; c < width; ++c) {
                const std::string& cell = cellOf(row, c);
                const std::int64_t length = cellWidth(cell);
                widths[c] = std::max(widths[c], length);
                size += cell.size() - std::min(cell.size(), static_cast<std::size_t>(length));
            }
        for (std::size_t c = 0; c < width; ++c) size += static_cast<std::size_t>(widths[c]) * rows.size();
    } else {
        for (const auto& row : rows)
            for (std::size_t c = 0; c < width; ++c) size += cellOf(row, c).size();
    }
    std::size_t perLine = 2 + 3 * (width ? width - 1 : 0) + 3;
    for (std::size_t c = 0; c < width; ++c) perLine += static_cast<std::size_t>(widths[c]) + names[c].size();
    std::string out;
    out.reserve(size + (rows.size() + 2) * (4 + 3 * width) + perLine + 16);
    appendRow(out, names.data(), names.size(), nullptr, widths, alignments, options.pretty);
    out += "\n| ";
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (c) out += " | ";
        out += MarkdownTableConverter::separatorCell(widths[c], alignments[c], options.pretty);
    }
    out += " |\n";
    std::vector<std::string> padded;
    for (const auto& row : rows) {
        if (row.size() >= width) {
            appendRow(out, row.data(), width, nullptr, widths, alignments, options.pretty);
        } else {
            padded = row;
            padded.resize(width);
            appendRow(out, padded.data(), width, nullptr, widths, alignments, options.pretty);
        }
        out += '\n';
    }
    return out;
}

}  // namespace

std::string MarkdownTableConverter::renderTable(const std::vector<std::string>& columns,
                                                const std::vector<std::vector<std::string>>& rows,
                                                const MarkdownTableOptions& options, const CellTransform& cellTransform) {
    const std::size_t width = columns.size();
    std::vector<std::string> names;
    names.reserve(width);
    for (const std::string& c : columns) names.push_back(cellTransform(c));
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) {
        std::vector<std::string>& line = cells.emplace_back();
        line.reserve(width);
        for (std::size_t c = 0; c < width; ++c) line.push_back(c < row.size() ? cellTransform(row[c]) : std::string());
    }
    return renderEscaped(names, cells, resolveAlignments(columns, rows, options), options);
}

DataConversion MarkdownTableConverter::convert(std::string_view input, DataDirection direction,
                                               const MarkdownTableOptions& options, const CancellationToken*) {
    return dataPackRun([&]() -> DataConversion {
        if (Unicode::isBlank(input)) return DataConversion::empty();
        if (direction == DataDirection::reverse) return reverse(input, options);
        MarkdownTableSourceTable table = sourceTable(input, options);
        std::optional<std::string> detail;
        if (options.source == MarkdownTableSource::auto_) detail = "read as " + std::string(rawValue(table.detected));
        // The rows are escaped where they lie once the alignments (which
        // read the cells as they were) are settled, so no second list of
        // cells is made.
        const std::vector<TableAlignment> alignments = resolveAlignments(table.columns, table.rows, options);
        std::vector<std::string> names;
        names.reserve(table.columns.size());
        for (const std::string& c : table.columns) names.push_back(escapeCell(c));
        for (auto& row : table.rows)
            for (std::string& cell : row) escapeInPlace(cell);
        std::string out = renderEscaped(names, table.rows, alignments, options);
        DataConversion result(std::move(out), std::nullopt, countSummary(table.rows.size(), table.columns.size()),
                              std::move(detail));
        // The options menu offers one alignment per column it names.
        result.columns = std::move(table.columns);
        return result;
    });
}

}  // namespace tinkerdesk
