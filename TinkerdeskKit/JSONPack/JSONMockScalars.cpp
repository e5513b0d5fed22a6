// The mock generator's leaves: strings and numbers within a schema's bounds,
// Booleans, the nine format texts, and strings and numbers that imitate a
// sample. Each function's draws are part of the seed's contract.

#include <algorithm>
#include <cmath>
#include <limits>

#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"
#include "TinkerdeskKit/JSONPack/JSONMockKeywords.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONMockGenerator {

namespace {

// The largest magnitude a generated bound may have (2^53 - 1), so that the
// integer conversions below are exact and cannot overflow.
constexpr double maxBound = 9'007'199'254'740'991.0;

// Host names end in a domain reserved for documentation.
constexpr std::string_view hostDomain = "example.com";

// A bound member as a double. NaN is no bound at all: it would compare false
// with everything and reach the integer conversions unclamped.
std::optional<double> bound(const JSONValue& schema, std::string_view key) {
    // Infinity is let through here; numberValue brings the ends of its range back within maxBound
    // and passes over an infinite multipleOf.
    const auto number = JSONSchemaValidator::numberValue(key, schema);
    if (!number || std::isnan(*number)) return std::nullopt;
    return number;
}

double clampBound(double value) { return std::clamp(value, -maxBound, maxBound); }

// Each draw has a statement of its own, which fixes the order hour, minute, second; inside one
// expression with + the compiler could choose the order of the calls.
std::string randomTime(JSONPackRandom& rng) {
    const std::uint64_t hour = rng.next() % 24;
    const std::uint64_t minute = rng.next() % 60;
    const std::uint64_t second = rng.next() % 60;
    const auto two = [](std::uint64_t v) {
        std::string out(2, '0');
        out[0] = static_cast<char>('0' + v / 10);
        out[1] = static_cast<char>('0' + v % 10);
        return out;
    };
    return two(hour) + ":" + two(minute) + ":" + two(second);
}

// Multiples of m in lo ... hi, when there are some and few enough to index.
std::optional<JSONValue> multipleValue(double m, double lo, double hi, bool isInteger, Context& context) {
    // The range is counted in steps of m: with m = 0.25 and 1 ... 2, kLo is 4 and kHi is 8, so k =
    // 5 gives 1.25.
    const double kHi = std::floor(hi / m);
    const double kLo = std::ceil(lo / m);
    // With m = 7 and 1 ... 5, kLo is 1 and kHi 0, so there is no multiple. A tiny m can make the
    // quotients infinite, which fails the same test. Below 1e15 both casts to std::int64_t are
    // exact.
    if (!(std::fabs(kHi) < 1e15 && std::fabs(kLo) < 1e15 && kLo <= kHi && kHi - kLo < 1e12)) return std::nullopt;
    const std::int64_t k = context.rng.integer(static_cast<std::int64_t>(kLo), static_cast<std::int64_t>(kHi));
    const double v = static_cast<double>(k) * m;
    // A product such as 3 * 0.1 carries a binary rounding error (0.30000000000000004), so a
    // fractional m passes on its own number of decimals for the text.
    if (!isInteger && m != std::round(m)) return JSONPackJSON::number(v, decimalPlaces(m));
    return JSONValue::number(JSONPackJSON::numberText(v));
}

}  // namespace

bool booleanValue(std::optional<std::string_view> key, Context& context) {
    const double p = key ? context.hints.trueProbability(*key) : 0.5;
    // The draw is made whatever p is, so a certain answer advances the generator as far as an open
    // one and the values after it do not move.
    return p > context.rng.unit();
}

std::string formatValue(JSONPackFormat format, Context& context) {
    JSONPackRandom& rng = context.rng;
    switch (format) {
    // Counted back from a fixed number rather than from the clock, so that a seed gives the same
    // text on any day.
    case JSONPackFormat::dateTime: return JSONPackFormats::dateTimeText(1'793'491'200 - rng.integer(0, 63'072'000));
    case JSONPackFormat::date: return rng.dateText(2020, 2026);
    case JSONPackFormat::time: return randomTime(rng);
    case JSONPackFormat::email: return FakeValues::personEmail(rng);
    case JSONPackFormat::uri: return FakeValues::url(true, rng);
    case JSONPackFormat::uuid: return rng.uuid();
    case JSONPackFormat::ipv4: return FakeValues::ipv4(rng);
    case JSONPackFormat::ipv6: {
        std::string out;
        // Eight groups of four digits and seven colons make 39 characters.
        out.reserve(39);
        for (int group = 0; group < 8; ++group) {
            if (group > 0) out += ':';
            out += rng.hex(4);
        }
        return out;
    }
    case JSONPackFormat::hostname: {
        std::string out(rng.pick(FakeValues::handleWords));
        out += '.';
        out += hostDomain;
        return out;
    }
    }
    return {};
}

// One source gives the text, then the length bounds are applied to it, whichever source it was.
// The cut comes after the padding, so maxLength wins where the two conflict: minLength 10 with
// maxLength 5 gives 5 characters.
std::string stringValue(const JSONValue& schema, std::optional<std::string_view> key, Context& context) {
    const std::int64_t minLength = JSONSchemaValidator::countValue(keyword(schema, "minLength")).value_or(0);
    const std::optional<std::int64_t> maxLength = JSONSchemaValidator::countValue(keyword(schema, "maxLength"));

    std::string text;
    std::optional<JSONPackFormat> format;
    if (const JSONValue* name = keyword(schema, "format"); name && name->isString())
        format = jsonPackFormat(name->text());
    // Filled inside the condition below, so that the hint draws from the generator only when no
    // format applies. A key whose hint gives no value falls through to the pattern.
    std::optional<std::string> hinted;
    if (format) {
        text = formatValue(*format, context);
    } else if (key && (hinted = context.hints.stringHint(*key).value(context.rng))) {
        text = std::move(*hinted);
    } else if (keyword(schema, "pattern")) {
        // The pattern is not interpreted: plain letters are the likeliest
        // text to pass a simple one.
        text = context.rng.letters(std::max<std::int64_t>(minLength, 8), false);
    } else {
        text = std::string(context.rng.pick(FakeValues::handleWords));
    }

    // Lengths are counted in characters, not bytes. Each padding letter is ASCII and adds one of
    // both, so length stays right without counting the text again.
    std::int64_t length = static_cast<std::int64_t>(Unicode::characterCount(text));
    for (; length < minLength; ++length) text += static_cast<char>('a' + context.rng.next() % 26);
    if (maxLength && length > *maxLength)
        text = std::string(Unicode::prefixCharacters(text, static_cast<std::size_t>(*maxLength)));
    return text;
}

// The bounds are first reduced to one range low ... high, then a multiple is tried in it, then a
// plain draw. The key's hint is asked only when the schema gives neither end.
JSONValue numberValue(const JSONValue& schema, std::optional<std::string_view> key, bool isInteger,
                      Context& context) {
    // The distance by which an exclusive bound is moved inwards: exclusiveMinimum 5 becomes 6 for
    // an integer and 5.01 for a number, which matches the two decimals written at the end.
    const double step = isInteger ? 1 : 0.01;
    std::optional<double> lo = bound(schema, "minimum");
    std::optional<double> hi = bound(schema, "maximum");
    // When both kinds of bound are present the stricter one counts: minimum 3 with
    // exclusiveMinimum 5 gives 6 for an integer. The infinity stands for an absent minimum and
    // loses to any finite value.
    if (const auto x = bound(schema, "exclusiveMinimum"))
        lo = std::max(lo.value_or(-std::numeric_limits<double>::infinity()), *x + step);
    if (const auto x = bound(schema, "exclusiveMaximum"))
        hi = std::min(hi.value_or(std::numeric_limits<double>::infinity()), *x - step);

    double low = 0;
    double high = 0;
    if (lo) {
        low = clampBound(*lo);
        // A missing upper end is put a fixed width above the lower one: minimum 10 gives 10 ...
        // 1010 for an integer and 10 ... 110 for a number.
        high = hi ? *hi : low + (isInteger ? 1000 : 100);
        // Bounds that cross collapse onto the lower one, so minimum 10 with maximum 5 gives 10 ...
        // 10 and the draws below still get an ordered range.
        high = std::min(std::max(high, low), maxBound);
    } else if (!hi) {
        if (key) {
            const JSONPackNumberHint hint = context.hints.numberHint(*key);
            if (auto hinted = JSONPackNumberHints::value(hint, isInteger, context.index, context.rng)) return *hinted;
        }
        low = 0;
        high = isInteger ? 1000 : 100;
    } else {
        // With a maximum alone the range reaches 1000 below it, so maximum 50 gives -950 ... 50.
        low = clampBound(*hi - 1000);
        high = std::min(std::max(*hi, low), maxBound);
    }

    // A multipleOf that is not finite would make every multiple NaN.
    if (const auto m = bound(schema, "multipleOf"); m && *m > 0 && std::isfinite(*m)) {
        if (auto value = multipleValue(*m, low, high, isInteger, context)) return *value;
    }

    if (isInteger) {
        // Rounding inwards keeps to the bounds: 1.2 ... 3.8 gives 2 ... 3. With no integer between
        // them, as in 1.2 ... 1.8, a is 2 and b is 1, and the min and max below put them in order
        // for the draw.
        const auto a = static_cast<std::int64_t>(std::ceil(low));
        const auto b = static_cast<std::int64_t>(std::floor(high));
        return JSONValue::number(context.rng.integer(std::min(a, b), std::max(a, b)));
    }
    return JSONValue::number(Numbers::fixed(context.rng.real(low, high), 2));
}

int decimalPlaces(double m) {
    const std::string text = Numbers::shortestText(m);
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    return static_cast<int>(std::min<std::size_t>(text.size() - dot - 1, 8));
}

std::string sampleString(std::string_view sample, Context& context) {
    if (sample.empty()) return {};
    if (sample.find(' ') != std::string_view::npos) {
        std::int64_t words = 0;
        std::size_t start = 0;
        // Counts the pieces between blanks; a run of blanks adds nothing, so "a  b" has two words.
        // After the last piece start is one past the size, which ends the loop.
        while (start <= sample.size()) {
            std::size_t end = sample.find(' ', start);
            if (end == std::string_view::npos) end = sample.size();
            if (end > start) ++words;
            start = end + 1;
        }
        // Five words ask for 4 to 6, two words for 1 to 3. The least is 1 even for a sample of
        // blanks alone, because pop_back below needs a phrase that is not empty.
        std::string phrase = FakeValues::sentence(words >= 3 ? words - 1 : 1, words + 1, context.rng);
        phrase.pop_back();
        return phrase;
    }
    const std::vector<std::string_view> characters = Unicode::characters(sample);
    const bool numeric = std::any_of(characters.begin(), characters.end(),
                                     [](std::string_view c) { return Unicode::isNumber(c); });
    // A code is copied class by class: "AB-12x" becomes two capitals, the dash, two digits and a
    // small letter. Text without a digit, or longer than 24 characters, gets a handle word
    // instead.
    if (characters.size() <= 24 && numeric) {
        std::string out;
        for (const std::string_view c : characters) {
            if (Unicode::isNumber(c)) {
                out += context.rng.digits(1);
            } else if (Unicode::isUppercase(c)) {
                out += context.rng.letters(1, true);
            } else if (Unicode::isLowercase(c)) {
                out += context.rng.letters(1, false);
            } else {
                out += c;
            }
        }
        return out;
    }
    std::string word(context.rng.pick(FakeValues::handleWords));
    // The shift from 'a' to 'A' relies on the handle words starting with a lower-case ASCII
    // letter.
    if (!characters.empty() && Unicode::isUppercase(characters.front()))
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

JSONValue sampleNumber(std::string_view sample, bool isInteger, Context& context) {
    const double x = Numbers::parseDouble(sample).value_or(0);
    const double a = std::fabs(x);
    double lo = 0;
    double hi = 0;
    // Samples near zero, and those too large for a double, get 0 ... 2, because doubling them
    // would give an empty or an infinite range.
    if (a < 1 || !std::isfinite(a)) {
        hi = 2;
    } else if (a < 1e15) {
        hi = 2 * a;
    } else {
        // Keeps the rounded integer below far inside the range of std::int64_t.
        hi = 2e15;
    }
    // A negative sample opens the range on both sides of zero: -40 gives -80 ... 80.
    if (x < 0) lo = -hi;

    const double v = context.rng.real(lo, hi);
    if (isInteger) return JSONValue::number(static_cast<std::int64_t>(std::round(v)));

    // The sample's own decimals: the leading digits of its last "." piece.
    std::string_view last;
    std::size_t start = 0;
    while (start <= sample.size()) {
        std::size_t end = sample.find('.', start);
        if (end == std::string_view::npos) end = sample.size();
        if (end > start) last = sample.substr(start, end - start);
        start = end + 1;
    }
    int decimals = 2;
    if (!last.empty()) {
        decimals = 0;
        Unicode::forEachCharacter(last, [&](std::string_view c, std::size_t) {
            // Returning false ends the walk, so an exponent is not counted: "2.50e3" has the last
            // piece "50e3" and gives 2.
            if (!Unicode::isNumber(c)) return false;
            ++decimals;
            return true;
        });
    }
    return JSONPackJSON::number(v, std::clamp(decimals, 1, 6));
}

}  // namespace tinkerdesk::JSONMockGenerator
