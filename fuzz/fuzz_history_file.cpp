// Reading a history file of arbitrary bytes: never crashes, hangs or throws;
// what was read writes back to a text that reads the same again (entries kept
// aside included), and pruning it keeps within the byte budget.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/History/HistoryState.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<HistoryState> state = HistoryState::decode(text);
    if (!state) return 0;

    const std::optional<HistoryState> again = HistoryState::decode(state->encode());
    check(again && *again == *state);

    const HistoryPolicy small{3, 100, 200, 60};
    state->prune(small, HistoryDate(std::chrono::seconds(1'767'225'600)));
    std::int64_t total = 0;
    for (const HistoryEntry& entry : state->entries) total += static_cast<std::int64_t>(entry.input.size());
    check(total <= small.maxTotalBytes);
    for (const HistoryEntry& entry : state->entries) check(entry.preview().size() <= 120 * 4 * 8);
    return 0;
}
