#include "TinkerdeskKit/CSVPack/CSVPackWriter.h"

#include <algorithm>
#include <cstring>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"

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

void appendRecord(std::string& out, const std::vector<std::string>& fields, char delimiter) {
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
    const std::int64_t records = rowCount() + (withHeader ? 1 : 0);
    std::string out;
    out.reserve(static_cast<std::size_t>(std::min(reserveCap, records * perRow * 8)));
    if (withHeader) {
        appendRecord(out, header, d);
        for (const Row& row : rows) {
            out.append(lineEnding);
            appendRecord(out, row, d);
        }
    } else {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r > 0) out.append(lineEnding);
            appendRecord(out, rows[r], d);
        }
    }
    return out;
}

}  // namespace tinkerdesk
