// MIME detection over arbitrary bytes: nothing crashes, hangs or reads past
// the bytes given; a detection names a type of the table whose extensions
// include the typical one (when it has one). The text also goes through the
// lookup and search of the table, which must give rows for their queries and
// only table entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Security/MIMETool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView bytes(data, size);
    const std::optional<MIMEDetection> found = MIMETool::detect(bytes);
    if (size == 0) check(!found);
    if (found) {
        const std::vector<std::string> extensions = MIMETool::extensions(found->type);
        check(!extensions.empty() && !found->description.empty());
        if (!found->ext.empty()) check(MIMETool::typeForExtension(found->ext) == found->type);
    }
    if (size <= 4096) {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        for (const MIMELookupRow& row : MIMETool::lookup(text)) {
            check(!row.query.empty());
            if (row.type) check(MIMETool::extensions(*row.type) == row.extensions);
            else check(row.extensions.empty());
        }
        if (const std::optional<std::string> type = MIMETool::typeForExtension(text))
            check(!MIMETool::extensions(*type).empty());
        check(MIMETool::search(text).size() <= MIMETool::typeCount());
    }
    return 0;
}
