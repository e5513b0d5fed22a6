/*
 * Builds the modes from two pieces of work: appending characters last to first, with or without a
 * look-alike table, and splitting a text into lines that are changed and joined again.
 * ReverseText::apply picks the pieces: whole-text modes call appendReversed directly, while line
 * modes go through byLines, which also puts the line breaks back. Runs and character lists are
 * views into the caller's text, which must outlive them.
 */
#include "TinkerdeskKit/TextPack/ReverseText.h"

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

namespace {

using LookAlikes = std::unordered_map<char32_t, char32_t>;

// Each pair goes in both directions, so flipping twice gives the text back.
LookAlikes bothWays(std::initializer_list<std::pair<char32_t, char32_t>> pairs) {
    // emplace leaves an existing key alone, so a character listed in two pairs would keep its
    // first partner and the second pair would work one way only.
    LookAlikes table;
    for (const auto& [a, b] : pairs) {
        table.emplace(a, b);
        table.emplace(b, a);
    }
    return table;
}

const LookAlikes& upsideDownTable() {
    // Built at the first call and shared by later ones; the language makes that initialisation
    // thread-safe. Letters that turn into each other, such as b (0x62) and q (0x71), need a single
    // row.
    static const LookAlikes table = bothWays({
        {0x61, 0x250},  {0x62, 0x71},   {0x63, 0x254},  {0x64, 0x70},   {0x65, 0x1DD},  {0x66, 0x25F},
        {0x67, 0x183},  {0x68, 0x265},  {0x69, 0x1D09}, {0x6A, 0x27E},  {0x6B, 0x29E},  {0x6D, 0x26F},
        {0x6E, 0x75},   {0x72, 0x279},  {0x74, 0x287},  {0x76, 0x28C},  {0x77, 0x28D},  {0x79, 0x28E},
        {0x41, 0x2200}, {0x43, 0x186},  {0x44, 0x15E1}, {0x45, 0x18E},  {0x46, 0x2132}, {0x47, 0x2141},
        {0x4A, 0x17F},  {0x4C, 0x2E5},  {0x4D, 0x57},   {0x50, 0x500},  {0x54, 0x22A5}, {0x55, 0x2229},
        {0x56, 0x39B},  {0x59, 0x2144}, {0x42, 0xA4ED}, {0x4B, 0xA4D8}, {0x52, 0xA4E4}, {0x51, 0x38C},
        {0x31, 0x196},  {0x32, 0x1105}, {0x33, 0x190},  {0x34, 0x3123}, {0x35, 0x3DB},  {0x36, 0x39},
        {0x37, 0x3125}, {0x2E, 0x2D9},  {0x2C, 0x27},   {0x22, 0x201E}, {0x21, 0xA1},   {0x3F, 0xBF},
        {0x28, 0x29},   {0x5B, 0x5D},   {0x7B, 0x7D},   {0x3C, 0x3E},   {0x26, 0x214B}, {0x5F, 0x203E},
        {0x3B, 0x61B},
    });
    return table;
}

const LookAlikes& mirrorTable() {
    static const LookAlikes table = bothWays({
        {0x61, 0x252},  {0x62, 0x64},   {0x63, 0x254},  {0x65, 0x258},  {0x66, 0x287},  {0x67, 0x1EB},
        {0x68, 0x29C},  {0x6A, 0xA781}, {0x6B, 0x29E},  {0x70, 0x71},   {0x72, 0x27F},  {0x73, 0xA645},
        {0x79, 0x28F},  {0x7A, 0x1B9},  {0x42, 0x1660}, {0x43, 0x186},  {0x44, 0x15E1}, {0x45, 0x18E},
        {0x46, 0xA7FB}, {0x47, 0x4D8},  {0x4A, 0x10B1}, {0x4B, 0xA4D8}, {0x4C, 0x2143}, {0x4E, 0x418},
        {0x50, 0xA7FC}, {0x51, 0x3D8},  {0x52, 0x42F},  {0x53, 0x1A7},  {0x5A, 0x1B8},  {0x32, 0x3C2},
        {0x33, 0x190},  {0x34, 0x3BC},  {0x37, 0x10A1}, {0x28, 0x29},   {0x5B, 0x5D},   {0x7B, 0x7D},
        {0x3C, 0x3E},   {0x2F, 0x5C},   {0x3F, 0x2E2E}, {0x26, 0x2202},
    });
    return table;
}

// The characters of text from last to first, each through the table when it
// is one scalar the table knows.
void appendReversed(std::string& out, std::string_view text, const LookAlikes* table) {
    if (!table) {
        // Every character keeps its bytes, so each is copied straight to its
        // mirrored place as the walk meets it, with no list of characters.
        const std::size_t base = out.size();
        out.resize(base + text.size());
        char* const end = out.data() + base + text.size();
        Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t offset) {
            // A character of n bytes at offset o starts o + n bytes before the end. For "aé",
            // three bytes in all, "a" goes to index 2 and "é" to index 0.
            std::memcpy(end - offset - c.size(), c.data(), c.size());
        });
        return;
    }
    // A look-alike may differ in UTF-8 length, as "a" with one byte and U+0250 with two, so places
    // can't be computed ahead and the output grows by appending.
    const std::vector<std::string_view> characters = Unicode::characters(text);
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        const std::string_view c = *it;
        if (table) {
            const Unicode::DecodedScalar d = Unicode::decodeScalar(c, 0);
            // Only a character made of one well-formed scalar is looked up. An "e" with a
            // combining accent is longer than its first scalar, so it is copied whole and keeps
            // the accent.
            if (d.length == c.size() && !d.malformed) {
                const auto found = table->find(d.scalar);
                if (found != table->end()) {
                    Unicode::appendUTF8(out, found->second);
                    continue;
                }
            }
        }
        out.append(c);
    }
}

// A line cut into alternating runs: white space and words (non-white-space).
struct Run {
    std::string_view text;
    bool word;
};

std::vector<Run> runsOf(std::string_view line) {
    std::vector<Run> runs;
    std::size_t runStart = 0;
    Unicode::forEachCharacter(line, [&](std::string_view c, std::size_t offset) {
        const bool word = !Unicode::isWhitespace(c);
        // A character of the same kind lengthens the last run's view; a change of kind starts a
        // new run, so neighbouring runs always differ.
        if (!runs.empty() && runs.back().word == word) {
            runs.back().text = line.substr(runStart, offset + c.size() - runStart);
        } else {
            runStart = offset;
            runs.push_back({line.substr(offset, c.size()), word});
        }
    });
    return runs;
}

// The transform sees all lines at once and so may reorder them. Breaks are added only afterwards:
// "a\nb\n" with its lines reversed becomes "b\na\n", the final break still last.
template <class Transform>
std::string byLines(std::string_view text, Transform&& transform) {
    const std::vector<std::string_view> lines = textPackLines(text);
    std::vector<std::string> out = transform(lines);
    const std::string_view lineBreak = textPackLineBreak(text);
    std::string joined;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i > 0) joined.append(lineBreak);
        joined += out[i];
    }
    if (!out.empty() && textPackEndsWithLineBreak(text)) joined.append(lineBreak);
    return joined;
}

template <class PerLine>
std::string eachLine(std::string_view text, PerLine&& perLine) {
    return byLines(text, [&](const std::vector<std::string_view>& lines) {
        std::vector<std::string> out;
        out.reserve(lines.size());
        for (const std::string_view line : lines) out.push_back(perLine(line));
        return out;
    });
}

}  // namespace

std::string ReverseText::apply(std::string_view text, ReverseTextMode mode) {
    std::string out;
    switch (mode) {
        case ReverseTextMode::characters:
            appendReversed(out, text, nullptr);
            return out;
        case ReverseTextMode::upsideDown:
            // The whole text is turned, not each line, so the last line comes out first, as in a
            // real half turn.
            appendReversed(out, text, &upsideDownTable());
            return out;
        case ReverseTextMode::lines:
            return byLines(text, [](const std::vector<std::string_view>& lines) {
                return std::vector<std::string>(lines.rbegin(), lines.rend());
            });
        case ReverseTextMode::mirror:
            // Working line by line keeps the lines in their order; only left and right change
            // places.
            return eachLine(text, [](std::string_view line) {
                std::string mirrored;
                appendReversed(mirrored, line, &mirrorTable());
                return mirrored;
            });
        case ReverseTextMode::words:
            return eachLine(text, [](std::string_view line) {
                const std::vector<Run> runs = runsOf(line);
                std::vector<std::string_view> words;
                for (const Run& run : runs)
                    if (run.word) words.push_back(run.text);
                std::string result;
                auto next = words.rbegin();
                // Words fill the word slots from the back while white space stays where it was:
                // "one  two three" becomes "three  two one". The list holds one entry per word
                // run, so next can't be read past its end.
                for (const Run& run : runs) result.append(run.word ? *next++ : run.text);
                return result;
            });
        case ReverseTextMode::eachWord:
            return eachLine(text, [](std::string_view line) {
                std::string result;
                for (const Run& run : runsOf(line)) {
                    if (run.word) {
                        appendReversed(result, run.text, nullptr);
                    } else {
                        result.append(run.text);
                    }
                }
                return result;
            });
    }
    // Reached only with a value outside the enumerators; the text then comes back unchanged.
    return std::string(text);
}

}  // namespace tinkerdesk
