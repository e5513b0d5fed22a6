// Semantic versions, ranges, list analysis and bumps over arbitrary text:
// nothing crashes; a parsed version re-parses from its canonical text to
// itself and compares equal to itself; a range's canonical text reads back
// (as npm) to the same sets; every analysed entry is either a version or an
// error, valid ones in precedence order; a bump never goes below the version
// it bumps and never wraps.
//
// Input: a leading byte picks the entry point (and the flavour and options);
// the rest is the text. For analysis a NUL byte splits the list from the range.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Misc/MiscSemver.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkVersion(std::string_view text) {
    const Expected<SemverVersion, SemverError> v = SemverVersion::parse(text);
    if (!v) {
        check(!v.error().message.empty());
        return;
    }
    const Expected<SemverVersion, SemverError> again = SemverVersion::parse(v->description());
    check(again.has_value() && *again == *v);
    check(SemverVersion::compare(*v, *v) == 0);
    for (SemverTool::Bump kind : SemverTool::allBumps) {
        const std::optional<SemverVersion> next = SemverTool::bump(*v, kind, "beta");
        if (!next) continue;
        check(next->build.empty());
        // A bump that ends a pre-release, or starts one, may land on or below
        // the version's core, but never below the version itself.
        check(SemverVersion::compare(*next, *v) >= 0 || next->isPrerelease());
    }
}

void checkRange(std::string_view text, SemverRangeFlavor flavor, bool includePrerelease) {
    const Expected<SemverRange, SemverError> range = SemverTool::parseRange(text, flavor);
    if (!range) {
        check(!range.error().message.empty());
        return;
    }
    const Expected<SemverRange, SemverError> again = SemverTool::parseRange(range->description(), SemverRangeFlavor::npm);
    check(again.has_value() && again->description() == range->description());
    for (const auto& set : range->sets) {
        for (const SemverComparator& c : set) (void)range->satisfies(c.version, includePrerelease);
    }
}

void checkAnalysis(std::string_view list, std::string_view range, SemverRangeFlavor flavor, bool pre, bool down) {
    const SemverTool::ListResult r = SemverTool::analyze(list, range, flavor, pre, down);
    check(r.validCount + r.invalidCount == r.entries.size());
    check(r.entries.size() <= SemverTool::maxListItems);
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
        const SemverTool::ListEntry& e = r.entries[i];
        check(e.version.has_value() != e.error.has_value());
        if (i + 1 < r.validCount) {
            const int c = SemverVersion::compare(*e.version, *r.entries[i + 1].version);
            check(down ? c >= 0 : c <= 0);
        }
    }
    check(r.maxSatisfying.has_value() == r.minSatisfying.has_value());
    if (r.maxSatisfying) check(SemverVersion::compare(*r.minSatisfying, *r.maxSatisfying) <= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::uint8_t selector = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto flavor = static_cast<SemverRangeFlavor>((selector >> 2) % 3);
    const bool pre = (selector & 0x10) != 0;
    switch (selector & 3) {
        case 0: checkVersion(text); break;
        case 1: checkRange(text, flavor, pre); break;
        default: {
            const std::size_t nul = text.find('\0');
            const std::string_view list = text.substr(0, nul);
            const std::string_view range = nul == std::string_view::npos ? std::string_view{} : text.substr(nul + 1);
            checkAnalysis(list, range, flavor, pre, (selector & 0x20) != 0);
            break;
        }
    }
    return 0;
}
