#include "TinkerdeskKit/Text/TextCaseTool.h"

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::TextCaseTool {

namespace {

struct Cluster {
    std::string_view text;
    bool letter;
    bool number;
    bool upper;
    bool lower;
};

Cluster classify(std::string_view text) {
    Cluster c{text, Unicode::isLetter(text), Unicode::isNumber(text), false, false};
    if (c.letter || c.number) {
        c.upper = Unicode::isUppercase(text);
        c.lower = Unicode::isLowercase(text);
    }
    return c;
}

}  // namespace

std::vector<std::string> words(std::string_view text) {
    std::vector<Cluster> clusters;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) { clusters.push_back(classify(character)); });

    std::vector<std::string> result;
    std::string current;
    const Cluster* previous = nullptr;  // last cluster of the current word
    bool currentHasLower = false;
    auto finish = [&] {
        if (!current.empty()) result.push_back(std::move(current));
        current.clear();
        previous = nullptr;
        currentHasLower = false;
    };

    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const Cluster& c = clusters[i];
        if (!c.letter && !c.number) {
            finish();
            continue;
        }
        if (c.upper && previous) {
            const bool nextIsLower = i + 1 < clusters.size() && clusters[i + 1].lower;
            const Cluster& p = *previous;
            const bool split = p.lower || (p.number && (currentHasLower || nextIsLower)) || (p.upper && nextIsLower) ||
                               (p.letter && !p.upper && !p.lower);
            if (split) finish();
        }
        current.append(c.text);
        previous = &c;
        currentHasLower = currentHasLower || c.lower;
    }
    finish();
    return result;
}

}  // namespace tinkerdesk::TextCaseTool
