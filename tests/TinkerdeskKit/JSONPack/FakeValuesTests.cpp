/*
 * Checks the word tables and the text builders of FakeValues over many seeds. Builders take a
 * JSONPackRandom by reference and move it on, so the tests look at two things: the text, and the
 * number of steps spent, which stepsBetween works out from the states before and after. The step
 * counts matter because a draw starts from the state the last one left, so an extra draw in one
 * builder shifts the values drawn after it. Some loops collect their results in a set, which fails
 * the test when an expected variant is missing or an unknown one appears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "GeneratorTestSupport.h"

namespace tinkerdesk {
namespace {

using test::shaped;
using test::stepsBetween;

bool isOneOf(std::string_view text, std::span<const std::string_view> items) {
    return std::find(items.begin(), items.end(), text) != items.end();
}

// Compares folded text rather than raw bytes, under which an accented letter would sort after the
// plain ASCII ones. Equal neighbours count as sorted, so a duplicate passes.
template <std::size_t N>
bool sortedByFoldedText(const std::array<std::string_view, N>& items) {
    return std::is_sorted(items.begin(), items.end(), [](std::string_view a, std::string_view b) {
        return Unicode::foldForSearch(a) < Unicode::foldForSearch(b);
    });
}

TEST(FakeValues, TablesKeepTheirOrderAndContent) {
    EXPECT_TRUE(sortedByFoldedText(FakeValues::firstNames));
    EXPECT_TRUE(sortedByFoldedText(FakeValues::lastNames));
    EXPECT_TRUE(sortedByFoldedText(FakeValues::companyWords));
    std::array<std::string_view, 26> cities{};
    for (std::size_t k = 0; k < cities.size(); ++k) cities[k] = FakeValues::places[k].city;
    EXPECT_TRUE(sortedByFoldedText(cities));

    // Every postal shape occurs, and the two places named as examples.
    std::set<std::string_view> patterns;
    for (const FakePlace& place : FakeValues::places) {
        patterns.insert(place.postalPattern);
        EXPECT_EQ(place.countryCode.size(), 2u);
        EXPECT_TRUE(place.latitude >= -90 && place.latitude <= 90);
        EXPECT_TRUE(place.longitude >= -180 && place.longitude <= 180);
    }
    // Comparing whole sets fails on a new shape as well as on a lost one.
    EXPECT_EQ(patterns, (std::set<std::string_view>{"#####", "####", "######", "#####-###", "####-###", "###-####",
                                                    "### ##", "##-###", "#### @@", "@## @#@#", "@@# #@@",
                                                    "@#@ #@#"}));
    const FakePlace& amsterdam = FakeValues::places[0];
    EXPECT_EQ(amsterdam.region, "North Holland");
    EXPECT_EQ(amsterdam.countryCode, "NL");
    EXPECT_EQ(amsterdam.latitude, 52.37);
    EXPECT_EQ(amsterdam.longitude, 4.9);
    EXPECT_EQ(amsterdam.postalPattern, "#### @@");
    EXPECT_EQ(std::count_if(FakeValues::places.begin(), FakeValues::places.end(),
                            [](const FakePlace& p) { return p.countryCode == "US"; }),
              3);
    EXPECT_EQ(std::count_if(FakeValues::places.begin(), FakeValues::places.end(),
                            [](const FakePlace& p) { return p.countryCode == "CA"; }),
              2);

    // Names such as example.com and the endings .example and .test are reserved for documentation
    // and testing, which keeps generated addresses away from real mailboxes.
    for (const std::string_view domain : FakeValues::emailDomains)
        EXPECT_TRUE(domain.starts_with("example.") || domain.ends_with(".example") || domain.ends_with(".test"))
            << domain;
    EXPECT_EQ(FakeValues::loremWords.front(), "lorem");
    EXPECT_EQ(FakeValues::loremWords.back(), "exercitation");
}

TEST(FakeValues, NameSlugs) {
    // Slugs keep ASCII letters and digits, lower-cased, and drop the rest: "Chloé 2" loses its
    // accent and its space and becomes "chloe2". "ø" gives an empty slug because Unicode doesn't
    // decompose it into an o and a mark, so code that uses slugs has to cope with an empty one.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"São Paulo", "saopaulo"}, {"O'Brien", "obrien"}, {"Da Silva", "dasilva"}, {"Zoë", "zoe"},
        {"Müller", "muller"},      {"Café", "cafe"},      {"Chloé 2", "chloe2"},  {"ø", ""},
        {"", ""},                  {"ANNA-LENA", "annalena"}};
    for (const auto& [name, slug] : cases) EXPECT_EQ(FakeValues::nameSlug(name), slug) << name;
}

// Every builder consumes exactly its stated steps, whatever it draws.
TEST(FakeValues, BuildersConsumeTheirStatedSteps) {
    struct Case {
        const char* name;
        std::function<void(JSONPackRandom&)> build;
        std::uint64_t fewest;
        std::uint64_t most;
    };
    // The counts follow from the draws. An email spends one step on its style and one on its
    // domain, and a third when it carries a number. sentence(3, 6) spends one on the length and
    // one per word, giving 4 to 7, while sentence(4, 4) has no length to choose and spends 4. In a
    // postal code a placeholder costs one step and a literal character costs none, so "@#@ #@#"
    // takes 6.
    const Case cases[] = {
        {"email", [](JSONPackRandom& r) { FakeValues::email("Ana", "Kim", r); }, 2, 3},
        {"username", [](JSONPackRandom& r) { FakeValues::username("Ana", "Kim", r); }, 1, 2},
        {"streetAddress", [](JSONPackRandom& r) { FakeValues::streetAddress(r); }, 3, 3},
        {"postalCode", [](JSONPackRandom& r) { FakeValues::postalCode("@#@ #@#", r); }, 6, 6},
        {"postalCode literal", [](JSONPackRandom& r) { FakeValues::postalCode("ABC-", r); }, 0, 0},
        {"companyName", [](JSONPackRandom& r) { FakeValues::companyName(r); }, 3, 3},
        {"productName", [](JSONPackRandom& r) { FakeValues::productName(r); }, 3, 3},
        {"price", [](JSONPackRandom& r) { FakeValues::price(2, 500, r); }, 2, 2},
        {"sentence", [](JSONPackRandom& r) { FakeValues::sentence(3, 6, r); }, 4, 7},
        {"sentence fixed", [](JSONPackRandom& r) { FakeValues::sentence(4, 4, r); }, 4, 4},
        {"ipv4", [](JSONPackRandom& r) { FakeValues::ipv4(r); }, 4, 4},
        {"fullName", [](JSONPackRandom& r) { FakeValues::fullName(r); }, 2, 2},
        {"personEmail", [](JSONPackRandom& r) { FakeValues::personEmail(r); }, 4, 5},
        {"url", [](JSONPackRandom& r) { FakeValues::url(false, r); }, 2, 2},
        {"url with path", [](JSONPackRandom& r) { FakeValues::url(true, r); }, 3, 3},
    };
    for (const Case& c : cases) {
        std::set<std::uint64_t> seen;
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            JSONPackRandom rng(seed);
            const JSONPackRandom before = rng;
            c.build(rng);
            seen.insert(stepsBetween(before, rng));
        }
        // A set is ordered, so its first and last elements are the smallest and largest counts
        // seen. Both bounds have to occur among the seeds, not just hold.
        EXPECT_EQ(*seen.begin(), c.fewest) << c.name;
        EXPECT_EQ(*seen.rbegin(), c.most) << c.name;
    }
}

TEST(FakeValues, SameStateSameText) {
    JSONPackRandom a(1234);
    JSONPackRandom b = a;
    EXPECT_EQ(FakeValues::personEmail(a), FakeValues::personEmail(b));
    EXPECT_EQ(FakeValues::sentence(8, 16, a), FakeValues::sentence(8, 16, b));
    // Equal text alone could hide a different number of draws; equal states rule that out.
    EXPECT_EQ(a, b);
}

TEST(FakeValues, EmailStyles) {
    std::set<std::string> locals;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        JSONPackRandom rng(seed);
        const JSONPackRandom before = rng;
        const std::string address = FakeValues::email("Zoë", "O'Brien", rng);
        const std::size_t at = address.find('@');
        ASSERT_NE(at, std::string::npos);
        EXPECT_TRUE(isOneOf(std::string_view(address).substr(at + 1), FakeValues::emailDomains)) << address;
        const std::string local = address.substr(0, at);
        // Only the numbered style puts a digit right after the first name: the others give "zoe.",
        // "zoe_" or "zobrien". The size test keeps local[3] in bounds. Numbers are all filed as
        // "zoe#", so the set ends up with one entry per style.
        if (local.starts_with("zoe") && local.size() > 3 && local[3] >= '0' && local[3] <= '9') {
            // The numbered style leaves the last name out and draws once more.
            EXPECT_EQ(stepsBetween(before, rng), 3u);
            const std::int64_t number = *Numbers::parseInteger(local.substr(3));
            EXPECT_TRUE(number >= 1 && number <= 99);
            locals.insert("zoe#");
        } else {
            EXPECT_EQ(stepsBetween(before, rng), 2u);
            locals.insert(local);
        }
    }
    EXPECT_EQ(locals, (std::set<std::string>{"zoe.obrien", "zobrien", "zoe#", "zoe_obrien"}));

    // A first name without ASCII letters leaves the initial style with the
    // last name alone.
    bool sawInitialStyle = false;
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        JSONPackRandom rng(seed);
        // The style is read from a copy, so rng itself still stands at its starting state when
        // email draws from it. A remainder of 1 selects the initial style.
        JSONPackRandom style = rng;
        if (style.next() % 4 != 1) continue;
        sawInitialStyle = true;
        EXPECT_TRUE(FakeValues::email("ø", "Kim", rng).starts_with("kim@"));
    }
    EXPECT_TRUE(sawInitialStyle);
}

TEST(FakeValues, UsernameStyles) {
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        JSONPackRandom rng(seed);
        JSONPackRandom peek = rng;
        // The first draw modulo 3 selects the style, so a copy of the generator predicts which
        // branch below applies.
        const std::uint64_t style = peek.next() % 3;
        const std::string name = FakeValues::username("Chloé", "Da Silva", rng);
        if (style == 0) {
            ASSERT_TRUE(name.starts_with("chloed")) << name;
            const std::int64_t number = *Numbers::parseInteger(name.substr(6));
            EXPECT_TRUE(number >= 1 && number <= 999);
        } else if (style == 1) {
            EXPECT_EQ(name, "chloe_dasilva");
        } else {
            ASSERT_TRUE(name.ends_with("chloe")) << name;
            EXPECT_TRUE(isOneOf(std::string_view(name).substr(0, name.size() - 5), FakeValues::handleWords));
        }
    }
}

TEST(FakeValues, PostalCodesFollowTheirPattern) {
    JSONPackRandom rng(3);
    EXPECT_TRUE(shaped(FakeValues::postalCode("@#@ #@#", rng), "@#@ #@#"));
    EXPECT_TRUE(shaped(FakeValues::postalCode("@@# #@@", rng), "@@# #@@"));
    EXPECT_TRUE(shaped(FakeValues::postalCode("#####-###", rng), "#####-###"));
    EXPECT_EQ(FakeValues::postalCode("ABC-", rng), "ABC-");
}

TEST(FakeValues, PricesEndInShopCentsAndStayInRange) {
    std::set<std::string> endings;
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        JSONPackRandom rng(seed);
        const std::string text(FakeValues::price(2, 500, rng).text());
        const double value = *Numbers::parseDouble(text);
        // The whole part stays below the maximum, at 499 or less, so the top price is 499 plus
        // 0.99.
        EXPECT_TRUE(value >= 2 && value <= 499.99) << text;
        endings.insert(text.substr(text.size() - 3));
    }
    EXPECT_EQ(endings, (std::set<std::string>{".99", ".49", ".00", ".95", ".50"}));

    // A whole part below the minimum plus small cents is clamped up to it.
    std::set<std::string> narrow;
    // With 2.5 and 3 the whole part is 2, and the five endings give 2.00, 2.49, 2.50, 2.95 and
    // 2.99. The first two are raised to 2.50, which leaves three distinct prices.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        JSONPackRandom rng(seed);
        narrow.insert(std::string(FakeValues::price(2.5, 3, rng).text()));
    }
    EXPECT_EQ(narrow, (std::set<std::string>{"2.50", "2.95", "2.99"}));
}

TEST(FakeValues, Sentences) {
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        JSONPackRandom rng(seed);
        const std::string text = FakeValues::sentence(3, 6, rng);
        ASSERT_TRUE(text.ends_with("."));
        // Words are separated by single spaces, so there is one more word than there are spaces.
        const auto words = std::count(text.begin(), text.end(), ' ') + 1;
        EXPECT_TRUE(words >= 3 && words <= 6) << text;
        EXPECT_TRUE(text[0] >= 'A' && text[0] <= 'Z') << text;
        EXPECT_EQ(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1), std::string::npos) << text;
    }
    JSONPackRandom rng(0);
    const std::string one = FakeValues::sentence(1, 1, rng);
    EXPECT_EQ(one.find(' '), std::string::npos);
}

TEST(FakeValues, IPv4AndURLRanges) {
    for (std::uint64_t seed = 0; seed < 2000; ++seed) {
        JSONPackRandom rng(seed);
        const std::string ip = FakeValues::ipv4(rng);
        std::int64_t parts[4];
        std::size_t start = 0;
        for (int k = 0; k < 4; ++k) {
            // The first three parts end at the next dot, and the last ends with the string, as no
            // dot follows it.
            const std::size_t end = k < 3 ? ip.find('.', start) : ip.size();
            parts[k] = *Numbers::parseInteger(ip.substr(start, end - start));
            start = end + 1;
        }
        // Starting at 11 leaves out 10.x.x.x, a private range, and stopping at 223 leaves out
        // multicast, which begins at 224. A last part from 1 to 254 avoids .0 and .255, often the
        // network and broadcast addresses.
        EXPECT_TRUE(parts[0] >= 11 && parts[0] <= 223) << ip;
        EXPECT_TRUE(parts[1] >= 0 && parts[1] <= 255) << ip;
        EXPECT_TRUE(parts[3] >= 1 && parts[3] <= 254) << ip;
    }
    JSONPackRandom rng(8);
    const std::string bare = FakeValues::url(false, rng);
    const std::string withPath = FakeValues::url(true, rng);
    EXPECT_TRUE(bare.starts_with("https://"));
    EXPECT_EQ(bare.find('/', 8), std::string::npos) << bare;
    EXPECT_NE(withPath.find('/', 8), std::string::npos) << withPath;
}

}  // namespace
}  // namespace tinkerdesk
