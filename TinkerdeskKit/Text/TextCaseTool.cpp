#include "TinkerdeskKit/Text/TextCaseTool.h"

#include <algorithm>
#include <string_view>
#include <thread>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::TextCaseTool {

namespace {

struct Cluster {
    std::string_view text;
    bool letter = false;
    bool number = false;
    bool upper = false;
    bool lower = false;
};

// Case is needed only for the clusters that can join a word; separators get
// theirs when a rule asks about the cluster after an upper-case one.
void classify(std::string_view text, Cluster& c) {
    c.text = text;
    if (text.size() == 1 && static_cast<unsigned char>(text.front()) < 0x80) {
        // Most text is ASCII, whose classes need no scalar decoding.
        const char b = text.front();
        c.upper = b >= 'A' && b <= 'Z';
        c.lower = b >= 'a' && b <= 'z';
        c.number = b >= '0' && b <= '9';
        c.letter = c.upper || c.lower;
        return;
    }
    c.letter = Unicode::isLetter(text);
    c.number = Unicode::isNumber(text);
    c.upper = c.lower = false;
    if (c.letter || c.number) {
        c.upper = Unicode::isUppercase(text);
        c.lower = Unicode::isLowercase(text);
    }
}

bool isLower(const Cluster& c) { return (c.letter || c.number) ? c.lower : Unicode::isLowercase(c.text); }

// The words as pieces of the text: a word grows only by the cluster right
// after it (anything else ends it), so each is one contiguous run.
std::vector<std::string_view> wordViews(std::string_view text) {
    // One cluster of look-ahead is all the rules need, so the text is walked
    // without holding its clusters: two slots take turns as the current
    // cluster and the one after it, and nothing is copied between them.
    Unicode::Characters walk(text);
    Cluster slots[2];
    auto fetch = [&](Cluster& into) {
        const auto character = walk.next();
        if (!character) return false;
        classify(*character, into);
        return true;
    };

    std::vector<std::string_view> result;
    const char* wordStart = nullptr;
    const char* wordEnd = nullptr;
    // The last cluster of the current word, if the word has one.
    bool hasPrevious = false;
    bool previousLetter = false, previousNumber = false, previousUpper = false, previousLower = false;
    bool currentHasLower = false;
    auto finish = [&] {
        if (wordStart != wordEnd) result.emplace_back(wordStart, static_cast<std::size_t>(wordEnd - wordStart));
        wordStart = wordEnd = nullptr;
        hasPrevious = false;
        currentHasLower = false;
    };

    int at = 0;
    bool hasCurrent = fetch(slots[at]);
    while (hasCurrent) {
        const Cluster& c = slots[at];
        Cluster& after = slots[at ^ 1];
        const bool hasAfter = fetch(after);
        if (!c.letter && !c.number) {
            finish();
        } else {
            if (c.upper && hasPrevious) {
                const bool nextIsLower = hasAfter && isLower(after);
                bool split;
                if (previousLower) {
                    split = true;  // camel hump
                } else if (previousNumber && (currentHasLower || nextIsLower)) {
                    split = true;
                } else if (previousUpper && nextIsLower) {
                    split = true;  // end of an acronym
                } else {
                    split = previousLetter && !previousUpper && !previousLower;  // after an uncased letter
                }
                if (split) finish();
            }
            if (!wordStart) wordStart = c.text.data();
            wordEnd = c.text.data() + c.text.size();
            currentHasLower = currentHasLower || c.lower;
            hasPrevious = true;
            previousLetter = c.letter;
            previousNumber = c.number;
            previousUpper = c.upper;
            previousLower = c.lower;
        }
        at ^= 1;
        hasCurrent = hasAfter;
    }
    finish();
    return result;
}

bool isASCII(std::string_view word) {
    for (const char b : word)
        if (static_cast<unsigned char>(b) >= 0x80) return false;
    return true;
}

}  // namespace

std::vector<std::string> words(std::string_view text) {
    const std::vector<std::string_view> views = wordViews(text);
    return {views.begin(), views.end()};
}

namespace {

struct Style {
    enum class Form { lower, upper, capitalised, camel } form;
    std::string_view joiner;
};

Style styleOf(TextCase textCase) {
    using F = Style::Form;
    switch (textCase) {
        case TextCase::camel: return {F::camel, ""};
        case TextCase::pascal: return {F::capitalised, ""};
        case TextCase::snake: return {F::lower, "_"};
        case TextCase::kebab: return {F::lower, "-"};
        case TextCase::constant: return {F::upper, "_"};
        case TextCase::title: return {F::capitalised, " "};
        case TextCase::sentence: return {F::lower, " "};
        case TextCase::dot: return {F::lower, "."};
        case TextCase::lower: return {F::lower, " "};
        case TextCase::upper: return {F::upper, " "};
    }
    return {F::lower, " "};
}

}  // namespace

std::string convert(std::string_view text, TextCase textCase) {
    const std::vector<std::string_view> list = wordViews(text);
    if (list.empty()) return {};
    const Style style = styleOf(textCase);
    std::string result;
    result.reserve(text.size() + list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) result += style.joiner;
        Style::Form form = style.form;
        if (form == Style::Form::camel) form = i == 0 ? Style::Form::lower : Style::Form::capitalised;
        const std::string_view word = list[i];
        if (isASCII(word)) {
            // The same mappings as below, without a string per word.
            for (std::size_t k = 0; k < word.size(); ++k) {
                const bool up = form == Style::Form::upper || (form == Style::Form::capitalised && k == 0);
                result.push_back(up ? ASCII::upper(word[k]) : ASCII::lower(word[k]));
            }
            continue;
        }
        switch (form) {
            case Style::Form::lower: result += Unicode::lowercased(word); break;
            case Style::Form::upper: result += Unicode::uppercased(word); break;
            case Style::Form::capitalised:
            case Style::Form::camel: result += Unicode::capitalizedFirst(word); break;
        }
    }
    if (textCase == TextCase::sentence) {
        const std::string_view first = Unicode::firstCharacter(result);
        result = Unicode::uppercased(first) + result.substr(first.size());
    }
    return result;
}

namespace {

std::string convertLinesInOrder(std::string_view text, TextCase textCase) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        // A CR just before the LF is part of the line break.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) result += convert(line, textCase);
        if (lf == std::string_view::npos) break;
        result += '\n';
        start = lf + 1;
    }
    return result;
}

}  // namespace

std::string convertLines(std::string_view text, TextCase textCase) {
    // Lines convert independently, so a long text is cut after line feeds
    // into pieces that convert side by side and are joined in order.
    constexpr std::size_t pieceBytes = 256 * 1024;
    const std::size_t workers =
        std::min<std::size_t>(text.size() / pieceBytes, std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    if (workers < 2) return convertLinesInOrder(text, textCase);
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t k = 1; k < workers && start < text.size(); ++k) {
        const std::size_t lf = text.find('\n', std::max(start, text.size() * k / workers));
        if (lf == std::string_view::npos) break;
        pieces.push_back(text.substr(start, lf + 1 - start));
        start = lf + 1;
    }
    pieces.push_back(text.substr(start));
    std::vector<std::string> converted(pieces.size());
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < pieces.size(); ++k)
        helpers.emplace_back([&, k] { converted[k] = convertLinesInOrder(pieces[k], textCase); });
    converted[0] = convertLinesInOrder(pieces[0], textCase);
    for (std::thread& helper : helpers) helper.join();
    std::size_t total = 0;
    for (const std::string& piece : converted) total += piece.size();
    std::string result;
    result.reserve(total);
    for (const std::string& piece : converted) result += piece;
    return result;
}

}  // namespace tinkerdesk::TextCaseTool
