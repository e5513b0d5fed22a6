// Sensitive-input detection over arbitrary text: never crashes or throws;
// each reason appears once, the tool reason (when given) first; a secret
// tool always makes the text sensitive.
//
// Input: the text; its first byte picks the tool (or none).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"

using namespace tinkerdesk;

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::optional<Tool> tool;
    const auto tools = SensitivityDetector::sensitiveTools();
    if (data[0] < tools.size()) tool = tools[data[0]];
    else if (data[0] == 0xFF) tool = Tool::json;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto reasons = SensitivityDetector::reasons(text, tool);
    std::set<std::string> seen(reasons.begin(), reasons.end());
    check(seen.size() == reasons.size());
    if (tool && SensitivityDetector::isSensitiveTool(*tool)) check(!reasons.empty() && reasons[0].ends_with(" inputs"));
    check(SensitivityDetector::isSensitive(text, tool) == !reasons.empty());
    return 0;
}
