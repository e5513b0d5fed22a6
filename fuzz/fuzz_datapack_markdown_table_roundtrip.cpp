// JSON → Markdown table → JSON over arbitrary JSON tables: the table the
// writer makes is found again with the same columns and rows. Cells compare
// up to the writer's documented changes: blanks at either end are dropped,
// line breaks travel as "<br>" and come back as line feeds (a CR LF pair as
// one), a lone carriage return is dropped. Cells holding "<" are left out:
// a literal "<br>" reads back as a line feed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Data/JSONTableTool.h"
#include "TinkerdeskKit/DataPack/MarkdownTableConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string expectedCell(std::string_view cell) {
    std::string out;
    for (std::size_t k = 0; k < cell.size(); ++k) {
        if (cell[k] == '\r') {
            if (k + 1 < cell.size() && cell[k + 1] == '\n') {
                out += '\n';
                ++k;
            }
            continue;
        }
        out += cell[k];
    }
    // The writer trims the escaped cell (line breaks already "<br>"), the
    // reader trims again before turning "<br>" back.
    std::string_view t = out;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return std::string(t);
}

bool plain(std::string_view cell) {
    if (cell.find('<') != std::string_view::npos) return false;
    // Other blanks at the ends (no-break spaces and the like) are trimmed too.
    return Unicode::isASCII(cell);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    auto parsed = JSONTool::parse(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!parsed) return 0;
    auto table = JSONTableTool::table(*parsed, true, JSONTableTool::noRowLimit);
    if (!table || table->columns.empty()) return 0;
    for (const std::string& c : table->columns)
        if (!plain(c)) return 0;
    for (const auto& row : table->rows)
        for (const std::string& c : row)
            if (!plain(c)) return 0;
    MarkdownTableOptions options;
    options.pretty = data[0] & 1;
    const std::string markdown = MarkdownTableConverter::renderTable(table->columns, table->rows, options);
    const auto found = MarkdownTableConverter::findTable(markdown);
    check(found.has_value());
    check(found->columns.size() == table->columns.size());
    check(found->rows.size() == table->rows.size());
    for (std::size_t c = 0; c < table->columns.size(); ++c) check(found->columns[c] == expectedCell(table->columns[c]));
    for (std::size_t r = 0; r < table->rows.size(); ++r)
        for (std::size_t c = 0; c < table->columns.size(); ++c) {
            const std::string original = c < table->rows[r].size() ? table->rows[r][c] : std::string();
            check(found->rows[r][c] == expectedCell(original));
        }
    return 0;
}
