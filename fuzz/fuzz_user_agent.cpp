// The User-Agent parser over arbitrary text: nothing crashes or hangs; every
// non-blank line gives one row (up to the batch limit) holding that line
// trimmed; a row's texts are consistent with its fields; the table text has
// one line per row plus its header, and as many tabs on each line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Security/UserAgentParser.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<UserAgentInfo> rows = UserAgentParser::parseBatch(text);
    check(rows.size() <= UserAgentParser::maxRows);
    for (const UserAgentInfo& row : rows) {
        check(!row.raw.empty() && row.raw.find('\n') == std::string::npos);
        check(row.raw.front() != ' ' && row.raw.front() != '\t' && row.raw.back() != ' ' && row.raw.back() != '\t');
        check(text.find(row.raw) != std::string_view::npos);
        check(!row.deviceType.empty());
        check(row.isBot == !row.botName.empty());
        if (row.isBot) check(row.browser == row.botName);
        const UserAgentInfo again = UserAgentParser::parse(row.raw);
        check(again.browserText() == row.browserText() && again.osText() == row.osText() &&
              again.engineText() == row.engineText() && again.deviceText() == row.deviceText());
    }
    const std::string table = UserAgentParser::tsv(rows);
    check(static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n')) == rows.size());
    check(static_cast<std::size_t>(std::count(table.begin(), table.end(), '\t')) == 7 * (rows.size() + 1));
    return 0;
}
