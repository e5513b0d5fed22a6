/*
 * Guesses from a member's key what string, number or Boolean to invent for it. A key is normalised
 * and run through ordered word tests, the first match becomes a hint, and a value function later
 * turns that hint into data with the caller's random generator. Classifying draws nothing from the
 * generator, so remembering hints per key cannot shift the random sequence. The value functions do
 * draw, and the number and order of their draws decide what the same generator yields afterwards,
 * so changing either changes documents made from an existing seed.
 */
#include "TinkerdeskKit/JSONPack/JSONPackKeyHints.h"

#include <initializer_list>

#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

using Kind = JSONPackStringHint::Kind;

// Matches plain substrings with case intact, so text must already be lower-cased and the words
// written in lower case. A word also matches inside a longer one, which is why the order of the
// rules matters.
bool containsAny(std::string_view text, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words)
        if (text.find(word) != std::string_view::npos) return true;
    return false;
}

// The first four characters of the normalised key without its final "id":
// "customerid" gives "cust", "orgid" gives "org".
std::string foreignPrefix(std::string_view normalized) {
    // Works on whole characters, not bytes, so the cut cannot split a multi-byte character.
    const std::vector<std::string_view> characters = Unicode::characters(normalized);
    // The subtraction is unsigned; without the guard a key of fewer than two characters would wrap
    // to a huge count.
    const std::size_t kept = characters.size() >= 2 ? characters.size() - 2 : 0;
    std::string prefix;
    for (std::size_t k = 0; k < kept && k < 4; ++k) prefix += characters[k];
    return prefix;
}

// A date-time of the two years before the fixed reference instant
// 2026-11-01T00:00:00Z, so documents never depend on today's date.
std::string recentDateTime(JSONPackRandom& rng) {
    // The span is 730 days of 86,400 seconds, which reaches back to 2024-11-01T00:00:00Z.
    return JSONPackFormats::dateTimeText(1'793'491'200 - rng.integer(0, 63'072'000));
}

// Makes the owned copy that value() returns; a std::string is not created implicitly from a view.
std::string text(std::string_view view) { return std::string(view); }

}  // namespace

// ---------------------------------------------------------------------------
// Keys

std::string JSONPackKeyHints::normalizedKey(std::string_view key) {
    // Lower-casing can change the byte length, so the space reserved below is taken from the
    // result, not from key.
    const std::string lower = Unicode::lowercased(key);
    std::string out;
    out.reserve(lower.size());
    // Going byte by byte is enough because the three removed characters are ASCII, and those bytes
    // do not occur inside a multi-byte UTF-8 character.
    for (const char c : lower)
        if (c != ' ' && c != '-' && c != '_') out.push_back(c);
    return out;
}

bool JSONPackKeyHints::isForeignKeyName(std::string_view key) {
    if (Unicode::characterCount(key) < 3) return false;
    // Tested on the key as written, because the capital marks where a new word starts: "userId"
    // passes and "paid" does not. A separator does that job in the test below, so case can be
    // ignored there.
    if (key.ends_with("Id") || key.ends_with("ID")) return true;
    const std::string lower = Unicode::lowercased(key);
    return lower.ends_with("_id") || lower.ends_with("-id");
}

double JSONPackKeyHints::classifyTrueProbability(std::string_view key) {
    const std::string k = Unicode::lowercased(key);
    // Checked first, so a key with words from both lists gets 0.1.
    if (containsAny(k, {"deleted", "archived", "banned"})) return 0.1;
    if (containsAny(k, {"active", "enabled", "verified"})) return 0.8;
    return 0.5;
}

// Looks the key up under its exact spelling rather than its normalised form. "userId" and "userid"
// normalise alike, but only the first is a foreign key, so a shared entry would make the result
// depend on which came first.
JSONPackStringHint JSONPackKeyHints::stringHint(std::string_view key) {
    const std::string text(key);
    if (const auto found = strings_.find(text); found != strings_.end()) return found->second;
    // The lookup above has just missed, so emplace inserts, and its iterator points at the new
    // entry. The hint is returned by value, so callers hold no reference into the map.
    return strings_.emplace(text, JSONPackStringHint::classify(key)).first->second;
}

JSONPackNumberHint JSONPackKeyHints::numberHint(std::string_view key) {
    const std::string text(key);
    if (const auto found = numbers_.find(text); found != numbers_.end()) return found->second;
    return numbers_.emplace(text, JSONPackNumberHints::classify(key)).first->second;
}

// Remembers the probability and not a drawn Boolean, so the lookup uses no randomness.
double JSONPackKeyHints::trueProbability(std::string_view key) {
    const std::string text(key);
    if (const auto found = bools_.find(text); found != bools_.end()) return found->second;
    return bools_.emplace(text, classifyTrueProbability(key)).first->second;
}

// ---------------------------------------------------------------------------
// Strings

JSONPackStringHint JSONPackStringHint::classify(std::string_view key) {
    // Most rules read the normalised n. Those that depend on capitals or separators must go back
    // to key, since normalising removes both.
    const std::string n = JSONPackKeyHints::normalizedKey(key);
    const auto has = [&](std::initializer_list<std::string_view> words) { return containsAny(n, words); };

    // Must precede the foreign key rule: "_id" has three characters and ends in "_id", so it would
    // otherwise become a foreign key with an empty prefix.
    if (n == "id" || n.ends_with("uuid") || n == "guid") return Kind::uuid;
    // Comes before the word rules so that "customer_id" becomes a foreign key with prefix "cust";
    // further down, "customer" would make it a full name.
    if (JSONPackKeyHints::isForeignKeyName(key)) return foreignID(foreignPrefix(n));
    // Placed ahead of the date-time rule, whose word "time" is part of "timezone".
    if (has({"timezone"}) || n == "tz") return Kind::timezone;
    // Ahead of the street rule, so "emailAddress" is an e-mail address, and ahead of the full name
    // rule, so "customerEmail" is one too.
    if (has({"email", "mail"})) return Kind::email;
    if (has({"firstname", "givenname", "forename"})) return Kind::firstName;
    if (has({"lastname", "surname", "familyname"})) return Kind::lastName;
    if (has({"username", "login", "handle", "nickname"})) return Kind::username;
    // "name" has to be the whole key here, because as a substring it would also claim
    // "productName" and "companyName".
    if (has({"fullname", "displayname", "author", "customer", "contact", "owner"}) || n == "name")
        return Kind::fullName;
    if (has({"company", "organization", "organisation", "employer", "vendor", "brand"})) return Kind::company;
    // Needs a word from both lists: "itemTitle" matches, while "itemDescription" passes on and
    // ends up as prose.
    if (has({"product", "item"}) && has({"name", "title"})) return Kind::productName;
    if (has({"phone", "mobile", "tel", "fax"})) return Kind::phone;
    // Before the url rule, so "avatarUrl" gets the address of a picture and not of a page.
    if (has({"avatar", "image", "photo", "picture", "thumbnail", "logo"})) return Kind::image;
    if (has({"url", "website", "link", "href", "homepage", "uri"})) return Kind::url;
    // Must come before the date rule, since "updatedAt" normalises to "updatedat", which contains
    // "date". The capital in "At" keeps words such as "format" out.
    if (has({"timestamp", "datetime", "time"}) || key.ends_with("At") || Unicode::lowercased(key).ends_with("_at"))
        return Kind::dateTime;
    // Before the date rule as well, so "birthDate" draws from the earlier range of years.
    if (has({"birth", "dob"})) return Kind::birthDate;
    if (has({"date", "day"})) return Kind::date;
    // Before "address", so that an IP address is not taken for a street.
    if (has({"ipaddress"})) return Kind::ip;
    if (has({"street", "address", "line1"})) return Kind::street;
    if (has({"city", "town"})) return Kind::city;
    if (has({"state", "region", "province"})) return Kind::region;
    // Tested before "country", which "countrycode" contains.
    if (has({"countrycode"})) return Kind::countryCode;
    if (has({"country"})) return Kind::country;
    if (has({"zip", "postal", "postcode"})) return Kind::postal;
    if (has({"currency"})) return Kind::currency;
    // The second test runs on the same key, so "colorHex" gives a hex colour and "color" a colour
    // name.
    if (has({"color", "colour"})) return has({"hex"}) ? Kind::hexColor : Kind::color;
    // "ip" must be the whole key, because those two letters also occur in words such as
    // "description" and "zip".
    if (n == "ip" || has({"ipv4", "clientip", "remoteip"})) return Kind::ip;
    if (has({"status"})) return Kind::status;
    if (has({"role"})) return Kind::role;
    if (has({"gender", "sex"})) return Kind::gender;
    // Before the title rule, so "jobTitle" gives a job and not a phrase.
    if (has({"job", "position", "occupation"})) return Kind::job;
    if (has({"industry", "sector"})) return Kind::industry;
    if (has({"category", "department", "genre"})) return Kind::category;
    if (has({"sku"})) return Kind::sku;
    if (has({"title", "subject", "headline"})) return Kind::title;
    if (has({"description", "summary", "bio", "comment", "message", "body", "text", "note", "content"}))
        return Kind::prose;
    // Before the secret rule, whose word "key" is part of "keyword".
    if (has({"tag", "keyword", "label", "slug"})) return Kind::tag;
    if (has({"password", "secret", "token", "hash", "key"})) return Kind::secret;
    if (has({"lang", "locale"})) return Kind::language;
    return Kind::none;
}

std::optional<std::string> JSONPackStringHint::value(JSONPackRandom& rng) const {
    switch (kind) {
    // "customer_id" gives "cust_" followed by ten hex digits.
    case Kind::foreignID: return prefix + "_" + rng.hex(10);
    case Kind::uuid: return rng.uuid();
    case Kind::timezone: return text(rng.pick(JSONPackKeyHints::timeZones));
    case Kind::email: return FakeValues::personEmail(rng);
    case Kind::firstName: return text(rng.pick(FakeValues::firstNames));
    case Kind::lastName: return text(rng.pick(FakeValues::lastNames));
    // The two picks are separate statements because C++ leaves the evaluation order of function
    // arguments open; nested in the call, the same seed could give another name.
    case Kind::username: {
        const std::string_view first = rng.pick(FakeValues::firstNames);
        const std::string_view last = rng.pick(FakeValues::lastNames);
        return FakeValues::username(first, last, rng);
    }
    case Kind::fullName: return FakeValues::fullName(rng);
    case Kind::company: return FakeValues::companyName(rng);
    case Kind::productName: return FakeValues::productName(rng);
    // Built in steps for a fixed draw order: the operands of + may be evaluated in either order,
    // which could swap the three-digit and four-digit draws. The sku case does the same.
    case Kind::phone: {
        std::string out = "+1-555-" + rng.digits(3);
        out += '-';
        out += rng.digits(4);
        return out;
    }
    case Kind::image: return std::string(FakeValues::imageServiceBase) + "/seed/" + rng.hex(6) + "/200";
    case Kind::url: return FakeValues::url(true, rng);
    case Kind::dateTime: return recentDateTime(rng);
    case Kind::birthDate: return rng.dateText(1950, 2006);
    case Kind::date: return rng.dateText(2023, 2026);
    case Kind::street: return FakeValues::streetAddress(rng);
    // Each place-related hint picks its own place, so the city and country of one object need not
    // belong together.
    case Kind::city: return text(rng.pick(FakeValues::places).city);
    case Kind::region: return text(rng.pick(FakeValues::places).region);
    case Kind::countryCode: return text(rng.pick(FakeValues::places).countryCode);
    case Kind::country: return text(rng.pick(FakeValues::places).country);
    // The place is drawn first because its pattern decides how many draws follow.
    case Kind::postal: {
        const FakePlace& place = rng.pick(FakeValues::places);
        return FakeValues::postalCode(place.postalPattern, rng);
    }
    case Kind::currency: return text(rng.pick(FakeValues::currencies));
    case Kind::color: return text(rng.pick(JSONPackKeyHints::colorNames));
    case Kind::hexColor: return "#" + rng.hex(6);
    case Kind::ip: return FakeValues::ipv4(rng);
    case Kind::status: return text(rng.pick(JSONPackKeyHints::statuses));
    case Kind::role: return text(rng.pick(FakeValues::roles));
    case Kind::gender: return text(rng.pick(FakeValues::genders));
    case Kind::job: return text(rng.pick(FakeValues::jobTitles));
    case Kind::industry: return text(rng.pick(FakeValues::industries));
    case Kind::category: return text(rng.pick(FakeValues::categories));
    case Kind::sku: {
        std::string out = rng.letters(3, true);
        out += '-';
        out += rng.digits(5);
        return out;
    }
    case Kind::title: {
        // A capitalised phrase: the sentence without its full stop.
        std::string phrase = FakeValues::sentence(3, 6, rng);
        // Removes one byte, which relies on the sentence being non-empty and ending in an ASCII
        // full stop.
        phrase.pop_back();
        return phrase;
    }
    case Kind::prose: return FakeValues::sentence(6, 12, rng);
    case Kind::tag: return text(rng.pick(FakeValues::handleWords));
    case Kind::secret: return rng.hex(32);
    case Kind::language: return text(rng.pick(JSONPackKeyHints::languages));
    case Kind::none: return std::nullopt;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Numbers

namespace JSONPackNumberHints {

JSONPackNumberHint classify(std::string_view key) {
    const std::string n = JSONPackKeyHints::normalizedKey(key);
    const auto has = [&](std::initializer_list<std::string_view> words) { return containsAny(n, words); };
    // Whole key only; longer names ending in an id go to the next rule, which gives a random
    // reference instead of a running number.
    if (n == "id") return JSONPackNumberHint::sequentialID;
    if (JSONPackKeyHints::isForeignKeyName(key)) return JSONPackNumberHint::foreignID;
    // Stands before the count rule, so "totalCount" is treated as money.
    if (has({"price", "amount", "total", "cost", "subtotal", "balance", "salary", "fee", "tax"}))
        return JSONPackNumberHint::money;
    if (has({"age"})) return JSONPackNumberHint::age;
    if (has({"year"})) return JSONPackNumberHint::year;
    // Before "lat", which "latency" also contains.
    if (has({"latency"})) return JSONPackNumberHint::duration;
    if (has({"lat"})) return JSONPackNumberHint::latitude;
    if (has({"lng", "lon"})) return JSONPackNumberHint::longitude;
    if (has({"rating", "score", "stars"})) return JSONPackNumberHint::rating;
    if (has({"percent", "ratio", "rate"})) return JSONPackNumberHint::percent;
    // Has to precede the duration rule, because "items" contains "ms".
    if (has({"count", "quantity", "qty", "stock", "views", "likes", "items", "size", "number"}))
        return JSONPackNumberHint::count;
    if (has({"duration", "ms", "elapsed"})) return JSONPackNumberHint::duration;
    if (has({"timestamp", "epoch", "time"})) return JSONPackNumberHint::epoch;
    return JSONPackNumberHint::none;
}

std::optional<JSONValue> value(JSONPackNumberHint hint, bool isInteger, std::int64_t index, JSONPackRandom& rng) {
    const auto integer = [](std::int64_t v) { return JSONValue::number(v); };
    // Keeps the requested number of decimals, trailing zeros included: 51.5 with 4 digits is
    // 51.5000.
    const auto fixed = [](double v, int digits) { return JSONValue::number(Numbers::fixed(v, digits)); };
    switch (hint) {
    // Document 0 gets 1, document 1 gets 2. The generator is left untouched.
    case JSONPackNumberHint::sequentialID: return integer(index + 1);
    case JSONPackNumberHint::foreignID: return integer(rng.integer(1, 9999));
    // The flag changes the number of draws as well as the look: one for an integer, two for a
    // price.
    case JSONPackNumberHint::money:
        if (isInteger) return integer(rng.integer(1, 999));
        return FakeValues::price(2, 500, rng);
    case JSONPackNumberHint::age: return integer(rng.integer(18, 80));
    case JSONPackNumberHint::year: return integer(rng.integer(1990, 2026));
    case JSONPackNumberHint::latitude: return fixed(rng.real(-60, 70), 4);
    case JSONPackNumberHint::longitude: return fixed(rng.real(-180, 180), 4);
    case JSONPackNumberHint::rating:
        if (isInteger) return integer(rng.integer(1, 5));
        return fixed(rng.real(1, 5), 1);
    // The scale depends on the flag: whole percentages from 0 to 100 for integers, otherwise a
    // fraction with two decimals such as 0.37.
    case JSONPackNumberHint::percent:
        if (isInteger) return integer(rng.integer(0, 100));
        return fixed(rng.unit(), 2);
    case JSONPackNumberHint::count: return integer(rng.integer(0, 500));
    case JSONPackNumberHint::duration: return integer(rng.integer(5, 2000));
    case JSONPackNumberHint::epoch: return integer(rng.integer(1'700'000'000, 1'790'000'000));
    case JSONPackNumberHint::none: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace JSONPackNumberHints

}  // namespace tinkerdesk
