#include "TinkerdeskKit/CSVPack/CSVPackWriter.h"

#include <algorithm>
#include <cstring>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk {

namespace CSVPackWriter {

bool needsQuotes(std::string_view field, char delimiter) noexcept {
    if (field.empty()) return false;
    if (field.front() == ' ' || field.back() == ' ') return true;
    for (const char c : field)
        if (c == delimiter || c == '"' || c == '\n' || c == '\r') return true;
    return false;
}

void appendField(std::string& out, std::string_view field, char delimiter) {
    if (!needsQuotes(field, delimiter)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (std::size_t start = 0;;) {
        const std::size_t quote = field.find('"', start);
        if (quote == std::string_view::npos) {
            out.append(field.substr(start));
            break;
        }
        out.append(field.substr(start, quote + 1 - start));
        out.push_back('"');
        start = quote + 1;
    }
    out.push_back('"');
}

}  // namespace CSVPackWriter

namespace {

constexpr std::int64_t reserveCap = 64'000'000;

// The header's names or a row's cells.
template <class Fields>
void appendRecord(std::string& out, const Fields& fields, char delimiter) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out.push_back(delimiter);
        CSVPackWriter::appendField(out, fields[k], delimiter);
    }
}

}  // namespace

std::string CSVPackTable::csv(std::optional<char> delimiterChoice, std::optional<bool> includeHeader,
                              std::string_view lineEnding) const {
    const char d = delimiterChoice.value_or(delimiter);
    const bool withHeader = includeHeader.value_or(hasHeader);
    const std::int64_t perRow = std::max<std::int64_t>(1, columnCount());
    // Rows [from, to), each after a line ending unless it is the text's first record.
    const auto writeRows = [&](std::string& out, std::size_t from, std::size_t to) {
        out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(
            reserveCap, static_cast<std::int64_t>(to - from + (from == 0 && withHeader ? 1 : 0)) * perRow * 8)));
        if (from == 0 && withHeader) appendRecord(out, header, d);
        for (std::size_t r = from; r < to; ++r) {
            if (r > 0 || withHeader) out.append(lineEnding);
            appendRecord(out, rows[r], d);
        }
    };
    const std::size_t parts = threadsFor(rows.size(), csvPackRowsPerThread);
    std::string out;
    if (parts < 2) {
        writeRows(out, 0, rows.size());
        return out;
    }
    // Long tables are written by a few threads at once, a range of rows
    // each, and the pieces joined in order: the same text.
    std::vector<std::string> pieces(parts);
    forRanges(rows.size(), parts, [&](std::size_t from, std::size_t to, std::size_t part) {
        // Written in a string of the thread's own: the pieces' string objects
        // share cache lines, which every append would bounce between the threads.
        std::string piece;
        writeRows(piece, from, to);
        pieces[part] = std::move(piece);
    });
    std::size_t size = 0;
    for (const std::string& piece : pieces) size += piece.size();
    out = std::move(pieces.front());
    out.reserve(size);
    for (std::size_t part = 1; part < parts; ++part) {
        out.append(pieces[part]);
        std::string().swap(pieces[part]);
    }
    return out;
}

}  // namespace tinkerdesk
