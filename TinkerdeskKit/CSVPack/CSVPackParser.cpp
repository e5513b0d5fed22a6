#include "TinkerdeskKit/CSVPack/CSVPackParser.h"

#include <algorithm>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::CSVPackParser {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

char delimiterCharacter(CSVDelimiter choice, std::string_view text) {
    switch (choice) {
        case CSVDelimiter::comma: return ',';
        case CSVDelimiter::semicolon: return ';';
        case CSVDelimiter::tab: return '\t';
        case CSVDelimiter::pipe: return '|';
        case CSVDelimiter::auto_: break;
    }
    return CSVTool::detectDelimiter(text);
}

}  // namespace

Expected<CSVPackTable, SourceError> parse(std::string_view text, const CSVPackParseOptions& options) {
    // Blank text of any size is no table rather than an oversized one.
    if (Unicode::isBlank(text)) return CSVPackTable::empty();
    if (auto tooLarge = ToolLimits::tooLargeMessage(text, maxInputBytes))
        return Unexpected(SourceError{std::move(*tooLarge), 1, 1});
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());

    const char delimiter = delimiterCharacter(options.delimiter, text);
    auto parsed = CSVTool::parse(text, delimiter);
    if (!parsed) return Unexpected(std::move(parsed).error());
    std::vector<CSVRecord> records = std::move(parsed).value();
    if (records.empty()) return CSVPackTable::empty();

    std::size_t width = 0;
    for (const CSVRecord& record : records) width = std::max(width, record.size());

    CSVPackTable table;
    table.hasHeader = options.hasHeader;
    table.delimiter = delimiter;
    std::size_t reference = width;
    if (options.hasHeader) {
        reference = records.front().size();
        table.header = CSVPackTable::normalizedHeader(std::move(records.front()), static_cast<std::int64_t>(width));
        records.erase(records.begin());
    } else {
        table.header.reserve(width);
        for (std::size_t k = 1; k <= width; ++k) table.header.push_back("column" + std::to_string(k));
    }
    std::int64_t ragged = 0;
    for (CSVRecord& record : records) {
        if (record.size() != reference) ++ragged;
        if (record.size() < width) record.resize(width);
    }
    table.rows = std::move(records);
    table.raggedRows = ragged;
    return table;
}

std::string label(char delimiter) {
    if (delimiter == '\t') return "Tab";
    return std::string(1, delimiter);
}

}  // namespace tinkerdesk::CSVPackParser
