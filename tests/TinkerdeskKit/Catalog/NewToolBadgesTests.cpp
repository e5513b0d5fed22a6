/*
 * Pins down the record that decides which tools carry a "new" badge: how it starts for a new and
 * for an upgrading user, how marking tools seen changes it, and how it goes to JSON and back. The
 * tests share no state; they build their own value through initial, the constructor or
 * decodeNewToolBadges. What isNew and unseen answer depends on enabled as well as seen, so the
 * marking tests look at the fields and the answers together.
 */
#include "TinkerdeskKit/Catalog/NewToolBadges.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

TEST(NewToolBadges, ANewUserSeesNoBadges) {
    const NewToolBadges badges = NewToolBadges::initial(false);
    EXPECT_FALSE(badges.enabled);
    EXPECT_TRUE(badges.seen.empty());
    for (const Tool tool : allTools()) EXPECT_FALSE(badges.isNew(tool)) << rawValue(tool);
    EXPECT_TRUE(badges.unseen().empty());
}

// The count and both ends of the list are fixed here, so a further badged tool means editing this
// test. The 80 in the next test hangs on it too: 81 less the one tool marked.
TEST(NewToolBadges, AnUpgradingUserSeesEveryPackToolBadged) {
    const NewToolBadges badges = NewToolBadges::initial(true);
    const std::vector<Tool> unseen = badges.unseen();
    ASSERT_EQ(unseen.size(), 81u);
    EXPECT_EQ(unseen.front(), Tool::wordCounter);
    EXPECT_EQ(unseen.back(), Tool::licenseGen);
    EXPECT_TRUE(badges.isNew(Tool::wordCounter));
    EXPECT_FALSE(badges.isNew(Tool::json));
    EXPECT_FALSE(badges.isNew(Tool::jsonPatch));
}

TEST(NewToolBadges, MarkingSeenRecordsOnlyNewToolsOnce) {
    NewToolBadges badges = NewToolBadges::initial(true);
    EXPECT_FALSE(badges.markSeen(Tool::json));  // core tools are never recorded
    EXPECT_TRUE(badges.seen.empty());
    EXPECT_TRUE(badges.markSeen(Tool::wordCounter));
    EXPECT_FALSE(badges.markSeen(Tool::wordCounter));
    EXPECT_EQ(badges.seen, std::set<Tool>{Tool::wordCounter});
    EXPECT_FALSE(badges.isNew(Tool::wordCounter));
    EXPECT_TRUE(badges.isNew(Tool::findReplace));
    EXPECT_EQ(badges.unseen().size(), 80u);
    EXPECT_EQ(badges.unseen().front(), Tool::findReplace);
}

// Switching off leaves seen empty instead of listing all 81 tools. isNew therefore has to heed
// enabled, and a later markSeen returns false and records nothing.
TEST(NewToolBadges, MarkAllSeenSwitchesBadgesOff) {
    NewToolBadges badges = NewToolBadges::initial(true);
    badges.markAllSeen();
    EXPECT_FALSE(badges.enabled);
    EXPECT_TRUE(badges.seen.empty());
    EXPECT_FALSE(badges.isNew(Tool::wordCounter));
    EXPECT_TRUE(badges.unseen().empty());
    EXPECT_FALSE(badges.markSeen(Tool::wordCounter));
    EXPECT_TRUE(badges.seen.empty());
    EXPECT_EQ(encodeJSON(badges), R"({"enabled":false,"seen":[]})");
}

// The tools go in as totp, bcrypt, aes, jsonMock and must come out sorted by their text.
TEST(NewToolBadges, EncodesSeenToolsInIdentifierOrder) {
    const NewToolBadges badges(true, {Tool::totp, Tool::bcrypt, Tool::aes, Tool::jsonMock});
    const std::string encoded = encodeJSON(badges);
    EXPECT_EQ(encoded, R"({"enabled":true,"seen":["aes","bcrypt","jsonMock","totp"]})");
    const auto decoded = decodeNewToolBadges(encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, badges);
}

// Each member is judged by itself. Only a JSON boolean counts for enabled, so "yes" and 1 read as
// false. An unknown identifier is dropped alone, TOTP included because case matters, but one
// element that is not a string empties the whole list. A core tool such as json is kept, although
// markSeen would not record it.
TEST(NewToolBadges, DecodingIsTolerant) {
    const struct {
        std::string_view json;
        bool enabled;
        std::set<Tool> seen;
    } cases[] = {
        {R"({"enabled":true,"seen":["jsonMock","notATool"]})", true, {Tool::jsonMock}},
        {R"({})", false, {}},
        {R"({"enabled":"yes","seen":["totp"]})", false, {Tool::totp}},
        {R"({"enabled":1})", false, {}},
        {R"({"enabled":true,"seen":"totp"})", true, {}},
        {R"({"enabled":true,"seen":["totp",3]})", true, {}},  // not an array of strings
        {R"({"enabled":true,"seen":null})", true, {}},
        {R"({"seen":["TOTP","json","aes","aes"],"extra":[1]})", false, {Tool::json, Tool::aes}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.json));
        const auto decoded = decodeNewToolBadges(c.json);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->enabled, c.enabled);
        EXPECT_EQ(decoded->seen, c.seen);
    }
}

TEST(NewToolBadges, DecodingRefusesWhatIsNoObject) {
    using Kind = CatalogDecodingError::Kind;
    const struct {
        std::string_view json;
        Kind kind;
    } cases[] = {
        {R"([])", Kind::typeMismatch},
        {R"("enabled")", Kind::typeMismatch},
        {R"(null)", Kind::typeMismatch},
        {R"({"enabled":true,)", Kind::notJSON},
        {R"()", Kind::notJSON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.json));
        const auto decoded = decodeNewToolBadges(c.json);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error().kind, c.kind);
    }
}

}  // namespace
}  // namespace tinkerdesk
