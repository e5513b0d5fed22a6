// XMLTool over arbitrary text, through libxml2: format, minify, validate
// and detection never crash or hang, every error is located at line and
// column 1 or later, and a document that validates formats without error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/XML/XMLTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto error = XMLTool::validate(text);
    if (error) check(error->line >= 1 && error->column >= 1);
    const LocatedOutcome formatted = XMLTool::format(text, 2);
    if (formatted.error) check(formatted.error->line >= 1 && formatted.error->column >= 1);
    if (!error) check(!formatted.error);
    const LocatedOutcome minified = XMLTool::minify(text, true);
    check(minified.error.has_value() == formatted.error.has_value());
    (void)XMLTool::looksLikeXML(text);
    return 0;
}
