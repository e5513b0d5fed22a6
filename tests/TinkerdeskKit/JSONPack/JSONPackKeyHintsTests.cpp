/*
 * Tests how a key's name steers the mock values made for it. A key is first classified into a
 * string or number hint, and the hint then draws a value from the random generator it is given.
 * The tests check both halves: which hint a key gets, and the shape, range and number of generator
 * steps of the resulting value. The step counts matter as much as the values, because all draws
 * from one generator share its state: a hint that takes one step more or less changes every value
 * drawn after it for the same seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONPackKeyHints.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "GeneratorTestSupport.h"

namespace tinkerdesk {
namespace {

using Kind = JSONPackStringHint::Kind;
using test::isDateTimeText;
using test::shaped;
using test::stepsBetween;

TEST(JSONPackKeyHints, NormalizedKeys) {
    // Underscores, hyphens and blanks are dropped and letters are lowered, accented ones included,
    // while dots and digits stay.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"user_Name", "username"}, {"user-name", "username"}, {"User Name", "username"},
        {"a.b2", "a.b2"},          {"ÉTÉ_été", "étéété"},     {"", ""}};
    for (const auto& [key, normalized] : cases) EXPECT_EQ(JSONPackKeyHints::normalizedKey(key), normalized) << key;
}

TEST(JSONPackKeyHints, ForeignKeyNames) {
    // The ending needs a visible word boundary, either a capital after a small letter or a
    // separator. That keeps "userid" and "paid" out. A bare "id" is no foreign key, but "_id" is
    // one even with nothing before the separator.
    const std::pair<std::string_view, bool> cases[] = {
        {"userId", true}, {"ORDER_ID", true}, {"post-id", true}, {"xId", true},  {"orgID", true},
        {"id", false},    {"Id", false},      {"userid", false}, {"paid", false}, {"_id", true}};
    for (const auto& [key, foreign] : cases) EXPECT_EQ(JSONPackKeyHints::isForeignKeyName(key), foreign) << key;
}

TEST(JSONPackKeyHints, StringClassification) {
    // Many keys fit several words, so this table also fixes which rule wins: "ipAddress" is an ip
    // while "macAddress" falls to street, and "statusCode" is a status. Some matches are looser
    // than they look, such as "hotel" giving a phone. The time ending needs its boundary, so
    // "createdAt" is a dateTime and "createdat" is nothing. A foreign id carries a lowered prefix
    // of at most four letters here: "customer_id" gives "cust".
    const std::pair<std::string_view, JSONPackStringHint> cases[] = {
        {"id", Kind::uuid},
        {"ID", Kind::uuid},
        {"Id", Kind::uuid},
        {"deviceUuid", Kind::uuid},
        {"guid", Kind::uuid},
        {"userId", JSONPackStringHint::foreignID("user")},
        {"user_id", JSONPackStringHint::foreignID("user")},
        {"USER-ID", JSONPackStringHint::foreignID("user")},
        {"customer_id", JSONPackStringHint::foreignID("cust")},
        {"orgID", JSONPackStringHint::foreignID("org")},
        {"xId", JSONPackStringHint::foreignID("x")},
        {"productId", JSONPackStringHint::foreignID("prod")},
        {"timeZone", Kind::timezone},
        {"tz", Kind::timezone},
        {"emailAddress", Kind::email},
        {"given_name", Kind::firstName},
        {"surname", Kind::lastName},
        {"login", Kind::username},
        {"name", Kind::fullName},
        {"author", Kind::fullName},
        {"vendor", Kind::company},
        {"productTitle", Kind::productName},
        {"itemName", Kind::productName},
        {"product", Kind::none},
        {"hotel", Kind::phone},
        {"avatar", Kind::image},
        {"homepage", Kind::url},
        {"createdAt", Kind::dateTime},
        {"created_at", Kind::dateTime},
        {"updatedAt", Kind::dateTime},
        {"createdat", Kind::none},
        {"birthday", Kind::birthDate},
        {"dob", Kind::birthDate},
        {"startDate", Kind::date},
        {"ipAddress", Kind::ip},
        {"ip_address", Kind::ip},
        {"macAddress", Kind::street},
        {"address_line1", Kind::street},
        {"town", Kind::city},
        {"state", Kind::region},
        {"countryCode", Kind::countryCode},
        {"country", Kind::country},
        {"zip", Kind::postal},
        {"currency", Kind::currency},
        {"backgroundColor", Kind::color},
        {"hexColor", Kind::hexColor},
        {"colorHex", Kind::hexColor},
        {"ip", Kind::ip},
        {"clientIp", Kind::ip},
        {"statusCode", Kind::status},
        {"userStatus", Kind::status},
        {"role", Kind::role},
        {"sex", Kind::gender},
        {"occupation", Kind::job},
        {"sector", Kind::industry},
        {"genre", Kind::category},
        {"sku", Kind::sku},
        {"headline", Kind::title},
        {"bio", Kind::prose},
        {"keyword", Kind::tag},
        {"apiKey", Kind::secret},
        {"locale", Kind::language},
        {"flag", Kind::none},
    };
    for (const auto& [key, hint] : cases) EXPECT_EQ(JSONPackStringHint::classify(key), hint) << key;
}

TEST(JSONPackKeyHints, NumberClassification) {
    // Words are also found inside longer ones, and the order of the rules shows in the results:
    // "pageCount" and "percentage" are ages, and "platformCount" is a latitude because of its
    // "lat". "latency" begins with the same letters but must come out as a duration.
    const std::pair<std::string_view, JSONPackNumberHint> cases[] = {
        {"id", JSONPackNumberHint::sequentialID},   {"ID", JSONPackNumberHint::sequentialID},
        {"userId", JSONPackNumberHint::foreignID},  {"user_id", JSONPackNumberHint::foreignID},
        {"USER-ID", JSONPackNumberHint::foreignID}, {"subtotal", JSONPackNumberHint::money},
        {"pageCount", JSONPackNumberHint::age},     {"percentage", JSONPackNumberHint::age},
        {"year", JSONPackNumberHint::year},         {"latency", JSONPackNumberHint::duration},
        {"latencyMs", JSONPackNumberHint::duration}, {"latitude", JSONPackNumberHint::latitude},
        {"lat", JSONPackNumberHint::latitude},      {"platformCount", JSONPackNumberHint::latitude},
        {"lng", JSONPackNumberHint::longitude},     {"score", JSONPackNumberHint::rating},
        {"ratio", JSONPackNumberHint::percent},     {"qty", JSONPackNumberHint::count},
        {"responseTimeMs", JSONPackNumberHint::duration}, {"epoch", JSONPackNumberHint::epoch},
        {"weight", JSONPackNumberHint::none}};
    for (const auto& [key, hint] : cases) EXPECT_EQ(JSONPackNumberHints::classify(key), hint) << key;
}

TEST(JSONPackKeyHints, TrueProbabilities) {
    // A key that suggests nothing, the empty one included, gets an even chance. "inactive" gets
    // the same high chance as "emailVerified", whatever its prefix says.
    const std::pair<std::string_view, double> cases[] = {
        {"isDeleted", 0.1}, {"inactive", 0.8}, {"archivedAt", 0.1}, {"is_banned", 0.1},
        {"emailVerified", 0.8}, {"flag", 0.5}, {"", 0.5}};
    JSONPackKeyHints hints;
    for (const auto& [key, p] : cases) {
        EXPECT_EQ(hints.trueProbability(key), p) << key;
        // Asks again with the same object, so that an answer kept from the first call has to equal
        // the computed one.
        EXPECT_EQ(hints.trueProbability(key), p) << key << " (remembered)";
    }
}

TEST(JSONPackKeyHints, RememberedHintsEqualTheirClassification) {
    JSONPackKeyHints hints;
    // The second round repeats the keys after all the others have been asked for, so an answer
    // stored under the wrong key would show. String and number hints are asked for in turn, and
    // neither may disturb the other.
    for (int round = 0; round < 2; ++round) {
        for (const std::string_view key : {"userId", "email", "price", "id", "weight", "ID"}) {
            EXPECT_EQ(hints.stringHint(key), JSONPackStringHint::classify(key)) << key;
            EXPECT_EQ(hints.numberHint(key), JSONPackNumberHints::classify(key)) << key;
        }
    }
}

// Each hint's value leaves the generator its stated number of steps further.
TEST(JSONPackKeyHints, StringValueSteps) {
    // The fewest and most generator steps one value may take. They differ where the length of the
    // text itself depends on a draw.
    struct Case {
        JSONPackStringHint hint;
        std::uint64_t fewest;
        std::uint64_t most;
    };
    // Many counts can be read from the shape of the text: a foreign id draws its ten characters, a
    // phone its seven digits, a sku three letters and five digits. A hint of kind none gives no
    // value and must not touch the generator.
    const Case cases[] = {
        {JSONPackStringHint::foreignID("user"), 10, 10}, {Kind::uuid, 33, 33}, {Kind::timezone, 1, 1},
        {Kind::email, 4, 5}, {Kind::firstName, 1, 1}, {Kind::lastName, 1, 1}, {Kind::username, 3, 4},
        {Kind::fullName, 2, 2}, {Kind::company, 3, 3}, {Kind::productName, 3, 3}, {Kind::phone, 7, 7},
        {Kind::image, 6, 6}, {Kind::url, 3, 3}, {Kind::dateTime, 1, 1}, {Kind::birthDate, 3, 3},
        {Kind::date, 3, 3}, {Kind::street, 3, 3}, {Kind::city, 1, 1}, {Kind::region, 1, 1},
        {Kind::countryCode, 1, 1}, {Kind::country, 1, 1}, {Kind::postal, 5, 9}, {Kind::currency, 1, 1},
        {Kind::color, 1, 1}, {Kind::hexColor, 6, 6}, {Kind::ip, 4, 4}, {Kind::status, 1, 1}, {Kind::role, 1, 1},
        {Kind::gender, 1, 1}, {Kind::job, 1, 1}, {Kind::industry, 1, 1}, {Kind::category, 1, 1},
        {Kind::sku, 8, 8}, {Kind::title, 4, 7}, {Kind::prose, 7, 13}, {Kind::tag, 1, 1}, {Kind::secret, 32, 32},
        {Kind::language, 1, 1}, {Kind::none, 0, 0}};
    for (const Case& c : cases) {
        std::set<std::uint64_t> steps;
        // Both bounds have to be met exactly and not just kept, so there must be enough seeds for
        // the shortest and the longest text to turn up.
        for (std::uint64_t seed = 0; seed < 400; ++seed) {
            JSONPackRandom rng(seed);
            // Copied before the draw, both as the start for counting steps and to replay the same
            // draw below.
            const JSONPackRandom before = rng;
            const auto value = c.hint.value(rng);
            EXPECT_EQ(value.has_value(), c.hint.kind != Kind::none);
            steps.insert(stepsBetween(before, rng));
            JSONPackRandom again = before;
            EXPECT_EQ(c.hint.value(again), value) << "same state, same text";
        }
        // The set is sorted, so its first element is the smallest count seen and its last the
        // largest.
        EXPECT_EQ(*steps.begin(), c.fewest) << static_cast<int>(c.hint.kind);
        EXPECT_EQ(*steps.rbegin(), c.most) << static_cast<int>(c.hint.kind);
    }
}

TEST(JSONPackKeyHints, StringValueShapes) {
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        JSONPackRandom rng(seed);
        EXPECT_TRUE(shaped(*JSONPackStringHint::foreignID("cust").value(rng), "cust_xxxxxxxxxx"));
        EXPECT_TRUE(shaped(*JSONPackStringHint(Kind::phone).value(rng), "+1-555-###-####"));
        EXPECT_TRUE(shaped(*JSONPackStringHint(Kind::sku).value(rng), "@@@-#####"));
        const std::string color = *JSONPackStringHint(Kind::hexColor).value(rng);
        // Stops here on a wrong length, since the next lines index the text and cut off its first
        // character.
        ASSERT_EQ(color.size(), 7u);
        EXPECT_EQ(color[0], '#');
        EXPECT_TRUE(shaped(color.substr(1), "xxxxxx")) << color;
        const std::string image = *JSONPackStringHint(Kind::image).value(rng);
        const std::string base = std::string(FakeValues::imageServiceBase) + "/seed/";
        // Has to hold before the base is cut off: on a shorter text substr would throw.
        ASSERT_TRUE(image.starts_with(base)) << image;
        EXPECT_TRUE(shaped(std::string_view(image).substr(base.size()), "xxxxxx/200")) << image;
        const std::string when = *JSONPackStringHint(Kind::dateTime).value(rng);
        // Comparing as text gives the order in time, because every field has a fixed width and
        // runs from year to second. The shape is therefore checked first. The birth dates below
        // rely on the same ordering.
        EXPECT_TRUE(isDateTimeText(when) && when >= "2024-11-01T00:00:00Z" && when <= "2026-11-01T00:00:00Z") << when;
        const std::string birth = *JSONPackStringHint(Kind::birthDate).value(rng);
        EXPECT_TRUE(birth >= "1950-01-01" && birth <= "2006-12-28") << birth;
        const std::string title = *JSONPackStringHint(Kind::title).value(rng);
        // Titles and prose differ at the end: prose closes with a full stop and a title must not.
        EXPECT_FALSE(title.ends_with(".")) << title;
        EXPECT_TRUE(title[0] >= 'A' && title[0] <= 'Z') << title;
        EXPECT_TRUE(JSONPackStringHint(Kind::prose).value(rng)->ends_with("."));
    }
}

// London's pattern "@@# #@@" draws once for the place and once for each of
// its six letters and digits.
TEST(JSONPackKeyHints, PostalCodesDrawPerPatternCharacter) {
    bool sawLondon = false;
    for (std::uint64_t seed = 0; seed < 500 && !sawLondon; ++seed) {
        // A second generator with the same seed looks ahead at the place. The postal code's first
        // draw is that same pick, so this tells whether the seed leads to London without moving
        // the generator under test.
        JSONPackRandom peek(seed);
        if (peek.pick(FakeValues::places).city != "London") continue;
        sawLondon = true;
        JSONPackRandom rng(seed);
        const std::string code = *JSONPackStringHint(Kind::postal).value(rng);
        EXPECT_TRUE(shaped(code, "@@# #@@")) << code;
        // One step for the place and six for the pattern make seven; the blank in the pattern
        // costs none.
        EXPECT_EQ(stepsBetween(JSONPackRandom(seed), rng), 7u);
    }
    // Without this the test would pass with nothing checked if none of the seeds led to London.
    EXPECT_TRUE(sawLondon);
}

TEST(JSONPackKeyHints, NumberValues) {
    // The expected range, both ends included, and the form of the number for one hint. isInteger
    // is what the caller asks for, while decimals is what the text must show, and the two need not
    // agree.
    struct Case {
        JSONPackNumberHint hint;
        bool isInteger;
        double lo;
        double hi;
        int decimals;  // -1: integer text
        std::uint64_t steps;
    };
    // For some hints the request changes the range as well as the form: a percent runs from 0 to
    // 100 as an integer but from 0 to 1 otherwise, and money with cents takes two steps instead of
    // one. Others ignore it: a latitude keeps four decimals when an integer is asked for, and a
    // count stays whole when none is.
    const Case cases[] = {
        {JSONPackNumberHint::foreignID, false, 1, 9999, -1, 1},
        {JSONPackNumberHint::money, true, 1, 999, -1, 1},
        {JSONPackNumberHint::money, false, 2, 499.99, 2, 2},
        {JSONPackNumberHint::age, false, 18, 80, -1, 1},
        {JSONPackNumberHint::year, true, 1990, 2026, -1, 1},
        {JSONPackNumberHint::latitude, true, -60, 70, 4, 1},
        {JSONPackNumberHint::longitude, false, -180, 180, 4, 1},
        {JSONPackNumberHint::rating, true, 1, 5, -1, 1},
        {JSONPackNumberHint::rating, false, 1, 5, 1, 1},
        {JSONPackNumberHint::percent, true, 0, 100, -1, 1},
        {JSONPackNumberHint::percent, false, 0, 1, 2, 1},
        {JSONPackNumberHint::count, false, 0, 500, -1, 1},
        {JSONPackNumberHint::duration, true, 5, 2000, -1, 1},
        {JSONPackNumberHint::epoch, true, 1'700'000'000, 1'790'000'000, -1, 1},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 0; seed < 100; ++seed) {
            JSONPackRandom rng(seed);
            const auto value = JSONPackNumberHints::value(c.hint, c.isInteger, 0, rng);
            // Stops before the value is read, since both the optional and the parsed number are
            // dereferenced below.
            ASSERT_TRUE(value && value->isNumber());
            const std::string_view text = value->text();
            const double number = *Numbers::parseDouble(text);
            EXPECT_TRUE(number >= c.lo && number <= c.hi) << text;
            const std::size_t dot = text.find('.');
            if (c.decimals < 0) {
                EXPECT_EQ(dot, std::string_view::npos) << text;
            } else {
                EXPECT_EQ(text.size() - dot - 1, static_cast<std::size_t>(c.decimals)) << text;
            }
            EXPECT_EQ(stepsBetween(JSONPackRandom(seed), rng), c.steps);
        }
    }
    JSONPackRandom rng(1);
    // A sequential id comes from the index passed in and not from the generator: index 4 gives 5,
    // so ids start at 1.
    EXPECT_EQ(JSONPackNumberHints::value(JSONPackNumberHint::sequentialID, false, 4, rng), JSONValue::number("5"));
    EXPECT_EQ(JSONPackNumberHints::value(JSONPackNumberHint::none, true, 4, rng), std::nullopt);
    // Equality with a fresh generator of the same seed proves that its state has not moved.
    EXPECT_EQ(rng, JSONPackRandom(1)) << "neither draws";
}

}  // namespace
}  // namespace tinkerdesk
