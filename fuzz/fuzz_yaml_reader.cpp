// The YAML reader over arbitrary bytes: it never crashes, hangs or throws,
// every refusal names a line of the text, and what it reads the writer
// writes back as YAML that reads as the same value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = YAMLTool::parse(text);
    if (!value) {
        std::int64_t rows = 1;
        for (std::size_t i = 0; i < size; ++i)
            if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n'))) ++rows;
        check(value.error().line >= 1 && value.error().line <= rows);
        check(!value.error().message.empty());
        return 0;
    }
    const std::string written = YAMLTool::emitLines(*value, 2);
    const auto back = YAMLTool::parse(written);
    // Deep values may pass the nesting limit once written as block YAML.
    if (!back) {
        check(back.error().message == "Nesting too deep");
        return 0;
    }
    check(JSONTool::serialize(*back, false) == JSONTool::serialize(*value, false));
    return 0;
}
