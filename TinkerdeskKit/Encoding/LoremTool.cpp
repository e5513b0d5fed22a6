/*
 * Builds filler text by drawing random words from a fixed list and joining them as bare words,
 * sentences or paragraphs. The public calls all end in one routine that caps the count, then loops
 * over the chosen unit; sentences and paragraphs share a helper that appends one finished sentence
 * to the growing string. The word list is split once, on first use, and later calls share it. The
 * generator passed in is the sole source of chance, so the number and order of draws fix the text
 * a seeded generator yields.
 */
#include "TinkerdeskKit/Encoding/LoremTool.h"

#include <algorithm>

namespace tinkerdesk::LoremTool {

namespace {

// Words are separated by exactly one space with none at either end, because words() turns every
// gap between two spaces into an entry.
constexpr std::string_view wordList =
    "a ac accumsan adipiscing aenean aliquam aliquet amet ante arcu at auctor augue bibendum blandit commodo "
    "condimentum congue consectetur consequat convallis cras cursus dapibus diam dictum dignissim dolor donec dui "
    "duis efficitur egestas eget eleifend elementum elit enim erat eros est et etiam eu euismod ex facilisis fames "
    "faucibus felis fermentum feugiat finibus fringilla fusce gravida habitant hendrerit iaculis id imperdiet in "
    "integer interdum ipsum justo lacinia lacus laoreet lectus leo libero ligula lobortis lorem luctus maecenas "
    "magna malesuada massa mattis mauris maximus metus mi molestie mollis morbi nam nec neque nibh nisi nisl non "
    "nulla nullam nunc odio orci ornare pellentesque pharetra phasellus placerat porta porttitor posuere praesent "
    "pretium proin pulvinar purus quam quis quisque rhoncus risus rutrum sagittis sapien scelerisque sed sem semper "
    "sit sodales sollicitudin suscipit suspendisse tellus tempor tempus tincidunt tortor tristique turpis "
    "ullamcorper ultrices ultricies urna ut varius vehicula vel velit venenatis vestibulum vitae vivamus viverra "
    "volutpat vulputate";

constexpr std::string_view classicSentence = "Lorem ipsum dolor sit amet, consectetur adipiscing elit.";
// The classic sentence without its comma and full stop, for the words unit, which emits no
// punctuation.
constexpr std::array<std::string_view, 8> classicWords = {"Lorem", "ipsum", "dolor", "sit",
                                                          "amet",  "consectetur", "adipiscing", "elit"};

std::string_view randomWord(RandomNumberGenerator& generator) {
    const auto& list = words();
    return list[static_cast<std::size_t>(RandomPick::index(static_cast<std::int64_t>(list.size()), generator))];
}

void appendSentence(std::string& out, bool classic, RandomNumberGenerator& generator) {
    if (classic) {
        out += classicSentence;
        return;
    }
    // The upper bound matches the 14 slots of picked, so raising one means raising the other.
    const auto count = static_cast<std::size_t>(RandomPick::inRange(6, 14, generator));
    std::array<std::string_view, 14> picked{};
    for (std::size_t i = 0; i < count; ++i) picked[i] = randomWord(generator);
    // At most one comma, after one of the fourth to the (count-3)-th words.
    std::size_t comma = count;
    // With 9 words the range is 3 to 5, so the comma follows the fourth, fifth or sixth word. When
    // no comma is chosen the variable stays at count, an index the loop below does not reach.
    if (count >= 9 && RandomPick::index(2, generator) == 1)
        comma = static_cast<std::size_t>(RandomPick::inRange(3, static_cast<std::int64_t>(count) - 4, generator));
    // out may already hold earlier sentences, so the place of the capital has to be noted before
    // appending.
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += picked[i];
        if (i == comma) out += ',';
    }
    // The words are lower-case ASCII.
    out[start] = static_cast<char>(out[start] - 'a' + 'A');
    out += '.';
}

}  // namespace

const std::vector<std::string_view>& words() {
    // The views point into the constant text, which lives as long as the program, so they stay
    // valid without copies.
    static const std::vector<std::string_view> list = [] {
        std::vector<std::string_view> split;
        std::size_t at = 0;
        while (at <= wordList.size()) {
            // After the last word find returns npos; the clamp makes the word end at the text's
            // end, and at then steps past it and stops the loop.
            const std::size_t space = std::min(wordList.find(' ', at), wordList.size());
            split.push_back(wordList.substr(at, space - at));
            at = space + 1;
        }
        return split;
    }();
    return list;
}

std::string generate(LoremUnit unit, std::int64_t count, bool startWithLorem, RandomNumberGenerator& generator) {
    if (count < 1) return {};
    // Counts below 1 have returned already, so the conversion to an unsigned type cannot wrap.
    const auto n = static_cast<std::size_t>(std::min(count, maxCount));
    std::string out;
    switch (unit) {
        case LoremUnit::sentences:
            for (std::size_t i = 0; i < n; ++i) {
                if (i > 0) out += ' ';
                appendSentence(out, startWithLorem && i == 0, generator);
            }
            break;
        case LoremUnit::paragraphs:
            for (std::size_t p = 0; p < n; ++p) {
                if (p > 0) out += "\n\n";
                const auto sentences = RandomPick::inRange(4, 7, generator);
                for (std::int64_t s = 0; s < sentences; ++s) {
                    if (s > 0) out += ' ';
                    appendSentence(out, startWithLorem && p == 0 && s == 0, generator);
                }
            }
            break;
        case LoremUnit::words: {
            std::size_t written = 0;
            if (startWithLorem) {
                // A count of 3 gives "Lorem ipsum dolor". Above 8 the random loop carries on from
                // the same written, which also keeps the spacing right.
                for (; written < classicWords.size() && written < n; ++written) {
                    if (written > 0) out += ' ';
                    out += classicWords[written];
                }
            }
            for (; written < n; ++written) {
                if (written > 0) out += ' ';
                out += randomWord(generator);
            }
            break;
        }
    }
    return out;
}

std::string generate(LoremUnit unit, std::int64_t count, bool startWithLorem) {
    SystemRandomGenerator generator;
    return generate(unit, count, startWithLorem, generator);
}

}  // namespace tinkerdesk::LoremTool
