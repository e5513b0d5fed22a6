// The value previewer over arbitrary text: never crashes, hangs or throws;
// every card has a title; only an empty or white-space value has no tool;
// a plain body is the value itself and so is the tool input of a plain card;
// every detail row but a nameless query item has a label. A JSON value's plain text is total too.
// now is fixed and both zones are pinned so runs repeat.
//
// Input: the value.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Preview/ValuePreviewer.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const ValuePreviewer::Instant now{std::chrono::seconds(1'767'225'600)};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TimeZone zone = TimeZone::fixed(std::chrono::minutes(-330));
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    const ValuePreview p = ValuePreviewer::preview(value, now, zone);
    check(!p.title.empty());
    check(p.tool.has_value() == !Unicode::trimmed(value).empty());
    if (const auto* plain = std::get_if<ValuePreview::Plain>(&p.body)) {
        check(plain->text == value);
        check(p.toolInput == value);
    }
    // A query item may have an empty name ("?=1"); every other row is labelled.
    for (const QuickDetail& row : p.details) check(p.tool == Tool::url || !row.label.empty());
    if (auto parsed = JSONTool::parse(value)) (void)ValuePreviewer::text(*parsed);
    return 0;
}
