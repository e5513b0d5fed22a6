// The ranking detector over arbitrary text: never crashes or throws; the
// result is at most the limit, best first, one detection per tool, every
// confidence within 0…1, every reason a non-empty line, and every text the
// trimmed input. The zone is pinned and now is fixed so runs repeat.
//
// The shortcuts the detector takes around engines answer as the engines
// do: its YAML detection is the YAML test's answer on the trimmed text, and
// the markup structure verdict is that of tokenizing and both checks.
//
// Input: the text; its first byte picks the limit.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "TinkerdeskKit/Detection/ClipboardDetector.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const ToolDetector::Instant now{std::chrono::seconds(1'767'225'600)};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::ptrdiff_t limit = static_cast<std::ptrdiff_t>(data[0] % 8) - 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto detections = ToolDetector::rank(text, now, limit);
    check(static_cast<std::ptrdiff_t>(detections.size()) <= std::max<std::ptrdiff_t>(limit, 0));
    std::set<Tool> tools;
    for (std::size_t i = 0; i < detections.size(); ++i) {
        const Detection& d = detections[i];
        check(d.confidence >= 0 && d.confidence <= 1);
        check(i == 0 || detections[i - 1].confidence >= d.confidence);
        check(tools.insert(d.tool).second);
        check(!d.reason.empty() && d.reason.find('\n') == std::string::npos);
        check(!d.text.empty() && d.text.size() <= text.size() && text.find(d.text) != std::string_view::npos);
    }
    (void)ToolDetector::looksLikeSQL(text);

    const auto all = ToolDetector::rank(text, now, 100);
    const bool yaml =
        std::any_of(all.begin(), all.end(), [](const Detection& d) { return d.kind == DetectionKind::yaml; });
    const std::string_view trimmed = Unicode::trimmed(text);
    check(yaml == (!trimmed.empty() && ClipboardDetector::looksLikeYAML(trimmed)));
    for (const auto dialect : {MarkupTool::Dialect::xml, MarkupTool::Dialect::html}) {
        const auto tokens = MarkupTool::tokenize(text, dialect);
        const bool checked =
            tokens && !MarkupTool::checkDepth(*tokens, text) && !MarkupTool::checkNesting(*tokens, text);
        check(MarkupTool::isWellStructured(text, dialect) == checked);
    }
    return 0;
}
