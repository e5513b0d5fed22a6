/*
 * Checks UUID text in both directions and the making of random UUIDs. Parsing accepts either case
 * but writing gives upper case, so the round trip compares parsed values and not the input text.
 * Random UUIDs are checked by their fixed digits, for distinctness, and for repeating under an
 * equal seed.
 */
#include "TinkerdeskKit/Support/UUID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tinkerdesk {
namespace {

TEST(UUID, ParsesOnlyTheHyphenatedFormInEitherCase) {
    const std::string_view canonical = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
    const struct {
        std::string_view text;
        bool valid;
    } cases[] = {
        {canonical, true},
        {"e621e1f8-c36c-495a-93fc-0c247a3e6e5f", true},
        {"e621E1f8-C36c-495A-93fc-0C247A3E6E5F", true},
        {"00000000-0000-0000-0000-000000000000", true},
        {" E621E1F8-C36C-495A-93FC-0C247A3E6E5F", false},
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5F ", false},
        {"{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}", false},
        {"urn:uuid:E621E1F8-C36C-495A-93FC-0C247A3E6E5F", false},
        {"E621E1F8C36C495A93FC0C247A3E6E5F", false},
        {"E621E1F8-C36C-495A-93FC0-C247A3E6E5F", false},  // a hyphen out of place
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5G", false},
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5", false},
        {"", false},
        {"not a uuid", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const std::optional<UUID> uuid = UUID::parse(c.text);
        ASSERT_EQ(uuid.has_value(), c.valid);
        if (uuid) {
            EXPECT_EQ(UUID::parse(uuid->uuidString()), uuid);
        }
    }
    EXPECT_EQ(UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")->uuidString(), canonical);
    EXPECT_EQ(UUID::parse(canonical)->bytes()[0], 0xE6);
    EXPECT_EQ(UUID().uuidString(), "00000000-0000-0000-0000-000000000000");
}

TEST(UUID, RandomUUIDsAreVersion4AndDistinct) {
    std::set<UUID> seen;
    for (int i = 0; i < 64; ++i) {
        const UUID uuid = UUID::random();
        const std::string text = uuid.uuidString();
        // With hyphens at 8, 13, 18 and 23, index 14 is the first digit of the third group, which
        // holds the version. Index 19 is the first digit of the fourth group, whose top two bits
        // are 10, which leaves 8, 9, A or B.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string_view("89AB").find(text[19]), std::string_view::npos) << text;
        EXPECT_TRUE(seen.insert(uuid).second);
    }
}

TEST(UUID, SeededGeneratorRepeatsItsUUIDs) {
    SeededGenerator a(42);
    SeededGenerator b(42);
    EXPECT_EQ(UUID::random(a), UUID::random(b));
    EXPECT_NE(UUID::random(a), UUID::random(a));
}

}  // namespace
}  // namespace tinkerdesk
