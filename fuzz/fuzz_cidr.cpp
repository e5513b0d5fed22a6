// CIDR blocks over arbitrary text: nothing crashes; a refusal has a message;
// a parsed block re-reads from its own text to itself and from its network
// text to its normalised block; its figures hold together (network <= first
// host <= last host <= last, the mask and wildcard are complements, the block
// contains its ends and not their neighbours); a split into a few parts
// tiles the block; summarising the block with its parts and itself gives the
// block back. A leading byte with its top bit set reads the rest as a list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Security/CIDRTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkBlock(const CIDRBlock& b, std::uint8_t parts) {
    const int width = b.address.bitWidth();
    check(b.prefix >= 0 && b.prefix <= width);
    const Expected<CIDRBlock, CIDRError> again = CIDRTool::parseBlock(b.description());
    check(again.has_value() && *again == b);
    const Expected<CIDRBlock, CIDRError> net = CIDRTool::parseBlock(b.networkDescription());
    check(net.has_value() && *net == b.normalized());

    const UInt128 top = width == 128 ? ~UInt128(0) : (UInt128(1) << width) - 1;
    check((b.mask().value ^ b.wildcard().value) == top);
    check(b.network().value <= b.firstHost().value && b.firstHost().value <= b.lastHost().value);
    check(b.lastHost().value <= b.last().value);
    check(b.contains(b.network()) && b.contains(b.last()) && b.contains(b.address));
    if (b.network().value > 0) check(!b.contains(IPAddress{b.address.version, b.network().value - 1}));
    if (b.last().value < top) check(!b.contains(IPAddress{b.address.version, b.last().value + 1}));
    (void)b.addressCount().description();
    (void)b.hostCount().description();

    const Expected<CIDRSplit, CIDRError> split = CIDRTool::split(b, 1 + parts % 16);
    if (!split) {
        check(!split.error().message.empty());
        return;
    }
    std::vector<CIDRBlock> all = split->subnets;
    check(!all.empty() && all.front().address == b.network() && all.back().last() == b.last());
    for (std::size_t i = 1; i < all.size(); ++i) check(all[i].address.value == all[i - 1].last().value + 1);
    all.push_back(b);
    const std::optional<std::vector<CIDRBlock>> summary = CIDRTool::summarize(all);
    check(summary.has_value() && summary->size() == 1 && summary->front() == b.normalized());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 0x80) {
        // As a pasted list: every non-blank line gives a block or an error.
        const std::optional<CIDRList> list = CIDRTool::parseList(text);
        check(list.has_value());
        for (const std::string& e : list->errors) check(e.rfind("Line ", 0) == 0);
        (void)CIDRTool::summarize(list->blocks);
        return 0;
    }
    const Expected<CIDRBlock, CIDRError> block = CIDRTool::parseBlock(text);
    if (!block) {
        check(!block.error().message.empty());
        return 0;
    }
    checkBlock(*block, data[0]);
    return 0;
}
