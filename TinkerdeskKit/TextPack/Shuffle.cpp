/*
 * Shuffles or samples a text by cutting it into views, permuting those and joining them into a new
 * string. Shuffle::apply seeds one generator and hands it by reference to the helpers, so the
 * number and order of draws are part of the result: an extra draw changes what follows it for the
 * same seed. The options also convert to and from JSON and can be hashed.
 */
#include "TinkerdeskKit/TextPack/Shuffle.h"

#include <algorithm>
#include <numeric>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"

namespace tinkerdesk {

namespace {
// Wide enough for the product of two 64-bit numbers; __extension__ keeps pedantic builds from
// warning about the non-standard type.
__extension__ typedef unsigned __int128 UInt128;
}  // namespace

JSONValue ShuffleOptions::toJSON() const {
    JSONValue::Members members;
    members.push_back({"mode", JSONValue::string(rawValue(mode))});
    members.push_back({"count", JSONValue::number(count)});
    members.push_back({"seed", TextPackCoding::unsignedNumber(seed)});
    members.push_back({"dropEmpty", JSONValue::boolean(dropEmpty)});
    members.push_back({"keepEnds", JSONValue::boolean(keepEnds)});
    members.push_back({"keepOrder", JSONValue::boolean(keepOrder)});
    return JSONValue::object(std::move(members));
}

std::optional<ShuffleOptions> ShuffleOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    if (!value.isObject()) return std::nullopt;
    const auto modeText = stringOf(value.find("mode"));
    const auto mode = modeText ? shuffleModeFromRawValue(*modeText) : std::nullopt;
    const auto count = integerOf<std::int64_t>(value.find("count"));
    const auto seed = integerOf<std::uint64_t>(value.find("seed"));
    const auto dropEmpty = boolOf(value.find("dropEmpty"));
    const auto keepEnds = boolOf(value.find("keepEnds"));
    const auto keepOrder = boolOf(value.find("keepOrder"));
    // An unknown mode name fails here like a missing key. A count outside the range of lines is
    // not refused, since apply clamps it.
    if (!mode || !count || !seed || !dropEmpty || !keepEnds || !keepOrder) return std::nullopt;
    // The values are matched to fields by position, so this order must follow the declaration; two
    // swapped flags would still compile.
    return ShuffleOptions{*mode, *count, *seed, *dropEmpty, *keepEnds, *keepOrder};
}

std::uint64_t Shuffle::below(std::uint64_t bound, TextPackSeededRandom& generator) noexcept {
    UInt128 product = static_cast<UInt128>(generator.next()) * bound;
    auto low = static_cast<std::uint64_t>(product);
    if (low < bound) {
        // The unsigned wrap makes this 2^64 mod bound. It is below bound, so the outer test skips
        // the division for most draws when bound is small. Scaled down to 4-bit outputs and bound
        // 6, the threshold is 16 mod 6 = 4: outputs 0, 3, 8 and 11 are rejected and the other
        // twelve give each of 0 to 5 exactly twice.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            product = static_cast<UInt128>(generator.next()) * bound;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

namespace {

// The lines of the text, without the blank ones when asked.
std::vector<std::string_view> linesFor(std::string_view text, bool dropEmpty) {
    std::vector<std::string_view> lines = textPackLines(text);
    if (dropEmpty) std::erase_if(lines, [](std::string_view line) { return Unicode::isBlank(line); });
    return lines;
}

std::string join(const std::vector<std::string_view>& pieces, std::string_view separator) {
    std::size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size() + separator.size();
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(pieces[i]);
    }
    return out;
}

bool isWordCharacter(std::string_view character) {
    // The first scalar decides, so a letter with combining accents counts as a word character. An
    // apostrophe doesn't, which makes "don't" two words, "don" and "t".
    const char32_t first = Unicode::decodeScalar(character, 0).scalar;
    return Unicode::isLetter(first) || Unicode::isNumber(first);
}

std::string scramble(std::string_view text, bool keepEnds, TextPackSeededRandom& generator) {
    std::string out;
    out.reserve(text.size());
    std::vector<std::string_view> word;
    const auto flush = [&] {
        if (keepEnds) {
            // With three characters or fewer there is at most one inner character and nothing to
            // exchange, so no number is drawn. In "word" only "or" is shuffled, with one draw.
            if (word.size() > 3) {
                std::vector<std::string_view> inner(word.begin() + 1, word.end() - 1);
                Shuffle::shuffleList(inner, generator);
                std::copy(inner.begin(), inner.end(), word.begin() + 1);
            }
        } else {
            Shuffle::shuffleList(word, generator);
        }
        for (std::string_view c : word) out.append(c);
        word.clear();
    };
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (isWordCharacter(character)) {
            word.push_back(character);
        } else {
            flush();
            out.append(character);
        }
    });
    // Text that ends in a word has no later character to trigger the flush; with no word pending
    // this does nothing.
    flush();
    return out;
}

}  // namespace

std::string Shuffle::apply(std::string_view text, const ShuffleOptions& options) {
    if (text.empty()) return {};
    TextPackSeededRandom generator(options.seed);
    const std::string_view lineBreak = textPackLineBreak(text);
    switch (options.mode) {
        case ShuffleMode::lines: {
            std::vector<std::string_view> lines = linesFor(text, options.dropEmpty);
            shuffleList(lines, generator);
            return join(lines, lineBreak);
        }
        case ShuffleMode::words: {
            std::vector<std::string_view> words;
            std::size_t start = 0;
            std::size_t offset = 0;
            while (offset < text.size()) {
                const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
                if (Unicode::isWhitespace(d.scalar)) {
                    // White space right after white space has offset equal to start, so "a  b"
                    // yields two words and no empty one. Line breaks separate words too and come
                    // out as single spaces.
                    if (offset > start) words.push_back(text.substr(start, offset - start));
                    start = offset + d.length;
                }
                offset += d.length;
            }
            if (offset > start) words.push_back(text.substr(start));
            shuffleList(words, generator);
            return join(words, " ");
        }
        case ShuffleMode::sample: {
            const std::vector<std::string_view> lines = linesFor(text, options.dropEmpty);
            const std::size_t n = lines.size();
            // Clamping happens while the count is still signed: −3 becomes 0, whereas casting it
            // first would give a huge size.
            const auto h = static_cast<std::size_t>(std::clamp<std::int64_t>(options.count, 0, static_cast<std::int64_t>(n)));
            std::vector<std::size_t> positions(n);
            std::iota(positions.begin(), positions.end(), std::size_t{0});
            // A shuffle stopped after h places, which is enough for a fair sample without repeats.
            // With n = 5, h = 2 and draws 3 and 0, the positions picked are 3 and 1; keepOrder
            // sorts them to 1 and 3. Since k stays below n, the bound is at least 1.
            for (std::size_t k = 0; k < h; ++k) {
                const auto r = static_cast<std::size_t>(below(n - k, generator));
                std::swap(positions[k], positions[k + r]);
            }
            positions.resize(h);
            if (options.keepOrder) std::sort(positions.begin(), positions.end());
            std::vector<std::string_view> picked;
            picked.reserve(h);
            for (std::size_t position : positions) picked.push_back(lines[position]);
            return join(picked, lineBreak);
        }
        case ShuffleMode::scramble:
            return scramble(text, options.keepEnds, generator);
    }
    return std::string(text);
}

}  // namespace tinkerdesk

// Covers the same six fields as the defaulted equality, so equal options hash alike; a new field
// should be added here and to both JSON functions.
std::size_t std::hash<tinkerdesk::ShuffleOptions>::operator()(const tinkerdesk::ShuffleOptions& o) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, std::hash<std::string_view>{}(tinkerdesk::rawValue(o.mode)));
    tinkerdesk::hashCombine(seed, o.count);
    tinkerdesk::hashCombine(seed, o.seed);
    tinkerdesk::hashCombine(seed, o.dropEmpty);
    tinkerdesk::hashCombine(seed, o.keepEnds);
    tinkerdesk::hashCombine(seed, o.keepOrder);
    return seed;
}
