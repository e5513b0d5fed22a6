#pragma once
// Builders of realistic-looking invented values and the word tables behind
// them, shared by the fake data records, the key-name hints and the mock
// JSON generator: person names with their e-mail addresses and user names,
// street addresses, postal codes, company and product names, prices, filler
// sentences, IPv4 and web addresses.
//
// Every builder draws from the caller's generator in a fixed order and
// consumes exactly the steps its comment gives in brackets; the tables' sizes
// are the moduli of their picks. Changing either shifts every value a seed
// produces after the builder, so both are part of the contract.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"

namespace tinkerdesk {

// A city with the facts the generators need about it.
struct FakePlace {
    std::string_view city;
    std::string_view region;       // state, province or region
    std::string_view country;      // English name
    std::string_view countryCode;  // ISO 3166-1 alpha-2
    double latitude;               // the city centre, two decimals
    double longitude;
    // The shape of the country's postal codes: "#" a digit, "@" a capital
    // letter, anything else literal ("@#@ #@#" in Canada).
    std::string_view postalPattern;
};

namespace FakeValues {

// Given names of mixed origins, sorted alphabetically.
extern const std::array<std::string_view, 46> firstNames;
// Family names of mixed origins, sorted alphabetically.
extern const std::array<std::string_view, 42> lastNames;
// Large cities on every inhabited continent, sorted by city.
extern const std::array<FakePlace, 26> places;
// Short neutral words for handles, tags and host names.
extern const std::array<std::string_view, 25> handleWords;
// Reserved documentation and test domains only, so no address can reach anyone.
extern const std::array<std::string_view, 6> emailDomains;
extern const std::array<std::string_view, 3> siteDomains;
extern const std::array<std::string_view, 14> sitePaths;
extern const std::array<std::string_view, 20> streetNames;
extern const std::array<std::string_view, 9> streetTypes;
extern const std::array<std::string_view, 28> companyWords;
extern const std::array<std::string_view, 15> companyKinds;
extern const std::array<std::string_view, 8> companySuffixes;
extern const std::array<std::string_view, 14> productAdjectives;
extern const std::array<std::string_view, 10> productMaterials;
extern const std::array<std::string_view, 18> productNouns;
extern const std::array<std::string_view, 25> loremWords;
extern const std::array<double, 5> priceCents;
extern const std::array<std::string_view, 3> genders;
extern const std::array<std::string_view, 15> jobTitles;
extern const std::array<std::string_view, 6> roles;
extern const std::array<std::string_view, 14> industries;
// Product categories.
extern const std::array<std::string_view, 10> categories;
// ISO 4217 codes.
extern const std::array<std::string_view, 8> currencies;

// The placeholder-image service of avatars and image hints: any path
// "/seed/<text>/<pixels>" below it serves a picture fixed by the text.
inline constexpr std::string_view imageServiceBase = "https://picsum.photos";

// [0] The name folded for case and diacritics, lower-cased, keeping ASCII
// letters and digits only: "São Paulo" gives "saopaulo". May be empty.
std::string nameSlug(std::string_view name);

// [2 or 3] One of four address styles over the slugs f and l of the names:
// f.l, the first letter of f and l, f with a number 1 to 99, f_l; then "@"
// and one of the e-mail domains.
std::string email(std::string_view first, std::string_view last, JSONPackRandom& rng);

// [1 or 2] f, the first letter of l and a number 1 to 999; or f_l; or a
// handle word followed by f.
std::string username(std::string_view first, std::string_view last, JSONPackRandom& rng);

// [3] "<1-9999> <street name> <street type>".
std::string streetAddress(JSONPackRandom& rng);

// [one per "#" or "@"] The pattern with each "#" replaced by a digit and each
// "@" by a capital letter; other characters are kept.
std::string postalCode(std::string_view pattern, JSONPackRandom& rng);

// [3] "<word> <kind> <suffix>", as in "Cobalt Analytics GmbH".
std::string companyName(JSONPackRandom& rng);

// [3] "<adjective> <material> <noun>", as in "Compact Wooden Desk".
std::string productName(JSONPackRandom& rng);

// [2] A whole amount in min ... max plus shop-like cents (.99, .49, .00, .95,
// .50), clamped to min ... max, as a number with two decimals.
JSONValue price(double min, double max, JSONPackRandom& rng);

// [1 + words, or words alone when minWords >= maxWords] minWords to maxWords
// lorem words, the first capitalised, ending in ".". minWords is at least 1.
std::string sentence(std::int64_t minWords, std::int64_t maxWords, JSONPackRandom& rng);

// [4] A public-looking address: first number 11 to 223, last 1 to 254.
std::string ipv4(JSONPackRandom& rng);

// [2] "<first name> <last name>".
std::string fullName(JSONPackRandom& rng);

// [4 or 5] An e-mail address of a newly drawn first and last name.
std::string personEmail(JSONPackRandom& rng);

// [2, or 3 with a path] "https://<handle word>.<site domain>" and, with
// withPath, one of the site paths.
std::string url(bool withPath, JSONPackRandom& rng);

}  // namespace FakeValues

}  // namespace tinkerdesk
