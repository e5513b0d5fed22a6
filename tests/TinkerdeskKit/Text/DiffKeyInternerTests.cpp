#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Text/DiffKeyInterner.h"

using namespace tinkerdesk;

namespace {

std::vector<std::string_view> split(const std::string& text) {
    std::vector<std::string_view> keys;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(' ', start);
        keys.push_back(std::string_view(text).substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return keys;
}

}  // namespace

// Following the earlier keys is only a shortcut: the ids must be exactly those
// of interning every key by hash, whether the later keys follow, repeat,
// reorder or leave the earlier ones, and whether or not the table had to grow.
TEST(DiffKeyInterner, InterningAlongEarlierKeysGivesTheSameIds) {
    std::string many;
    std::string others;
    for (int k = 0; k < 300; ++k) {
        many += (k ? " k" : "k") + std::to_string(k);
        others += (k ? " o" : "o") + std::to_string(k);
    }
    const std::pair<std::string, std::string> cases[] = {
        {"a b c d", "a b c d"},
        {"a b c d", "a x c d"},            // replaced
        {"a b c d", "a b y c d"},          // inserted
        {"a b c d", "a d"},                // removed
        {"a b a b c", "b a b a c a"},      // repeated keys realign on their first place
        {"a b c d", "d c b a"},            // reordered
        {"a b c", "x y z a b c"},          // new keys first
        {"", "a b"},
        {"a b", ""},
        {many, others + " " + many},       // not following for long, then following
        {many, "k5 " + many.substr(0, 40) + " zz " + many},
    };
    for (const auto& [earlierText, laterText] : cases) {
        const std::vector<std::string_view> earlier = split(earlierText);
        const std::vector<std::string_view> later = split(laterText);
        std::vector<std::int32_t> earlierIds, expected, byHash, along;
        DiffKeyInterner reference(earlier.size() + later.size());
        reference.internAll(earlier, earlierIds);
        reference.internAll(later, expected);
        DiffKeyInterner interner(earlier.size() + later.size());
        interner.internAll(earlier, byHash);
        interner.internAlong(later, earlier, byHash, along);
        EXPECT_EQ(along, expected) << earlierText << " | " << laterText;
        EXPECT_EQ(interner.size(), reference.size()) << earlierText << " | " << laterText;
        // A table sized for nothing grows as keys arrive and gives the same ids.
        std::vector<std::int32_t> grownEarlier, grownLater;
        DiffKeyInterner grown(0);
        grown.internAll(earlier, grownEarlier);
        grown.internAlong(later, earlier, grownEarlier, grownLater);
        EXPECT_EQ(grownEarlier, earlierIds) << earlierText;
        EXPECT_EQ(grownLater, expected) << earlierText << " | " << laterText;
    }
}
