// HTML → Markdown over arbitrary bytes: the forgiving reader and the Markdown
// writers never crash, hang or read out of bounds; they fail only with the
// two nesting messages, and the Markdown engine reads whatever they write.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/HTMLMarkdownConverter.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 65536) return 0;
    HTMLMarkdownOptions options;
    options.bullet = (data[0] & 1) ? "*" : "-";
    const std::string_view html(reinterpret_cast<const char*>(data + 1), size - 1);
    const DataConversion result = HTMLMarkdownConverter::convert(html, DataDirection::forward, options);
    if (result.error) {
        check(result.error->message == "Elements are nested deeper than 200 levels" ||
              result.error->message == "Nesting is deeper than 200 levels");
        check(result.output.empty());
        return 0;
    }
    check(result.output.empty() || result.output.back() == '\n');
    MarkdownTool::html(result.output);
    return 0;
}
