#pragma once
// What an object member's name suggests about its value, for the mock JSON
// generator when a schema or sample leaves a value open: "email" gets an
// e-mail address, "price" a price, "createdAt" a date-time, and "isDeleted"
// is false nine times in ten.
//
// A hint depends only on the key's text; a hint's value depends only on the
// hint, the caller's flags and the generator, so a seed reproduces a document.
// The number of steps each value draws (in brackets below) is part of that
// contract: the mock generator interleaves these draws with its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"

namespace tinkerdesk {

// The kind of text a key calls for. Only foreignID carries data: a prefix of
// at most four characters taken from the key ("cust" for "customer_id").
struct JSONPackStringHint {
    enum class Kind : std::uint8_t {
        foreignID, uuid, timezone, email, firstName, lastName, username, fullName, company, productName,
        phone, image, url, dateTime, birthDate, date, street, city, region, countryCode, country, postal,
        currency, color, hexColor, ip, status, role, gender, job, industry, category, sku, title, prose,
        tag, secret, language, none
    };

    Kind kind = Kind::none;
    std::string prefix;  // foreignID only

    JSONPackStringHint() = default;
    JSONPackStringHint(Kind kind) : kind(kind) {}  // NOLINT: a plain case reads as the hint
    static JSONPackStringHint foreignID(std::string prefix) {
        JSONPackStringHint hint(Kind::foreignID);
        hint.prefix = std::move(prefix);
        return hint;
    }

    // The first of 39 ordered rules over the normalised key that holds; no
    // draws.
    static JSONPackStringHint classify(std::string_view key);

    // The text for the hint drawn from rng; nothing for none, without a draw.
    // Steps: foreignID 10, uuid 33, email 4-5, username 3-4, fullName 2,
    // company, productName, url, birthDate, date and street 3, phone 7,
    // image and hexColor 6, ip 4, sku 8, title 4-7, prose 7-13, secret 32,
    // postal 1 plus one per "#" or "@" of the place's pattern, the rest 1.
    std::optional<std::string> value(JSONPackRandom& rng) const;

    friend bool operator==(const JSONPackStringHint&, const JSONPackStringHint&) = default;
};

// The kind of number a key calls for.
enum class JSONPackNumberHint : std::uint8_t {
    sequentialID, foreignID, money, age, year, latitude, longitude, rating, percent, count, duration, epoch, none
};

namespace JSONPackNumberHints {

// The first of 14 ordered rules over the normalised key that holds; no draws.
JSONPackNumberHint classify(std::string_view key);

// A number for the hint; nothing for none, without a draw. isInteger asks
// for an integer-looking value; index is the 0-based document number, which
// sequentialID turns into 1, 2, 3 ... without a draw. Every other hint draws
// once, except a money value that is not an integer (a price, 2 steps).
// Coordinates always carry four decimals.
std::optional<JSONValue> value(JSONPackNumberHint hint, bool isInteger, std::int64_t index, JSONPackRandom& rng);

}  // namespace JSONPackNumberHints

// The hints of one generation call, remembered per exact key text so that a
// key met in every array element and document is classified once.
// Classification is a function of the key, so remembering never changes a
// result. Belongs to one call on one thread.
class JSONPackKeyHints {
public:
    static constexpr std::array<std::string_view, 5> timeZones = {"UTC", "Europe/London", "America/New_York",
                                                                  "Asia/Tokyo", "Europe/Berlin"};
    static constexpr std::array<std::string_view, 12> colorNames = {"red",  "orange", "yellow", "green",
                                                                    "teal", "blue",   "indigo", "purple",
                                                                    "pink", "black",  "white",  "gray"};
    static constexpr std::array<std::string_view, 4> statuses = {"active", "inactive", "pending", "archived"};
    static constexpr std::array<std::string_view, 7> languages = {"en", "en-GB", "fr", "de", "es", "ja", "pt-BR"};

    // Lower-cased with full Unicode case mapping, without blanks, hyphens
    // and low lines: "user_Name", "user-name" and "User Name" all give
    // "username".
    static std::string normalizedKey(std::string_view key);

    // Whether the key names a reference to another record: at least three
    // characters ending in "Id" or "ID" as written, or in "_id" or "-id"
    // once lower-cased ("userId", "ORDER_ID", "post-id"; not "id", "paid").
    static bool isForeignKeyName(std::string_view key);

    // The probability that a Boolean under the key is true: 0.1 for deleted,
    // archived or banned things, 0.8 for active, enabled or verified ones,
    // else 0.5.
    static double classifyTrueProbability(std::string_view key);

    JSONPackStringHint stringHint(std::string_view key);
    JSONPackNumberHint numberHint(std::string_view key);
    double trueProbability(std::string_view key);

private:
    std::unordered_map<std::string, JSONPackStringHint> strings_;
    std::unordered_map<std::string, JSONPackNumberHint> numbers_;
    std::unordered_map<std::string, double> bools_;
};

}  // namespace tinkerdesk
