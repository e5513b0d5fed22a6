#include "TinkerdeskKit/Search/WordNetEmbedding.h"

#include "TinkerdeskKit/Search/WordNetMorphology.h"
#include "TinkerdeskKit/Support/ASCII.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_set>

// How a text becomes a vector
// ---------------------------
// 1. Terms. The text is lower-cased (ASCII: WordNet's lemmas are ASCII) and
//    split at every byte that is not a letter, a digit or part of a non-ASCII
//    character. A run of two or three words that WordNet lists as one lemma
//    ("regular expression", "time zone", "side by side") becomes one term,
//    longest first, when the run does not start with a function word. Then
//    function words ("the", "my", "when", "does") and one-letter words are
//    dropped: nothing a tool does is said by them.
// 2. Lemmas. Each term is reduced to its lemmas in every part of speech by the
//    exception lists and the detachment rules ("photos" → "photo",
//    "expires" → "expire", "smaller" → "smaller" and "small").
// 3. Senses. Every sense of every lemma gets a share of the term: WordNet
//    lists senses most frequent first, so the share falls geometrically with
//    the rank, and senses never seen in the sense-tagged corpus get half.
// 4. Concepts. A sense adds its synset and its hypernyms up to three steps
//    above it ("photograph" → "picture" → "representation"), the weight
//    falling per step. Links that keep the meaning across parts of speech add
//    their target and its hypernyms too, at a discount: derivational links of
//    the very word ("expire" ↔ "expiration"), an adjective satellite's head
//    ("smaller" → "small"), the noun an adjective is a value of ("small" →
//    "size"), pertainyms and participles. Nouns near the top of the hierarchy
//    ("entity", "abstraction") say little and are weighted down by their
//    depth, as are the roots of the verb hierarchies ("change", "make"), so
//    that every two words do not look alike.
// 5. Meaning. A term's concept weights are scaled to unit length, so a word
//    with forty senses counts no more than a word with one.
// 6. Learning from the vocabulary. WordNet knows nothing of "json", "csv" or
//    "jwt", and little of how developers use its words. Each vocabulary text
//    (a tool's title, subtitle, keywords and phrases) is summed into one
//    meaning of its subject. A word that WordNet does not know then means the
//    subjects it appears in ("csv" comes to mean spreadsheet, table, column,
//    row); a word it knows also leans, more lightly, towards the rest of the
//    subjects it appears in ("token" towards decoding, claims, secrets).
// 7. Term vector. The meaning and the learnt company (each scaled to unit
//    length), plus the lemma as a feature of its own so that the same word in
//    two texts always counts most; a word WordNet does not know contributes
//    its spelling (a plural "s" dropped, so "jwts" meets "jwt") and what it
//    learnt. The whole is weighted by the word's rarity in the tagged corpus,
//    so "make" and "line" count less than "photograph" and "expire". Only the
//    strongest features are kept, which bounds the size of every vector.
// 8. Text vector. The sum of its terms' vectors, a term repeated n times
//    counting n^0.3 times, so a word a text repeats does not drown the rest;
//    texts are compared by cosine similarity.
//
// Everything is deterministic: the same database, vocabulary and text give
// the same vector. Synsets are parsed once and kept, and so is every term.

namespace tinkerdesk {

namespace {

// The weights of the construction, chosen on a table of requests worded
// unlike the tools they are after.
constexpr double senseDecay = 0.4;             // share of sense n + 1 relative to sense n
constexpr double untaggedSenseFactor = 0.5;    // senses not seen in the tagged corpus
constexpr double hypernymDecay = 0.4;          // per hypernym step
constexpr std::size_t hypernymSteps = 3;
constexpr double derivationWeight = 0.9;
constexpr double satelliteHeadWeight = 0.8;
constexpr double attributeWeight = 0.8;
constexpr double pertainymWeight = 0.3;        // pertainyms and participles
constexpr double genericNounDepth = 6;         // nouns shallower than this weigh less
constexpr double verbRootWeight = 0.2;
constexpr double lemmaWeight = 1.5;
constexpr double spellingWeight = 1.5;         // a word WordNet does not know
constexpr double jargonWeight = 2.0;           // what such a word learnt from the vocabulary
constexpr double companyWeight = 0.45;         // what a known word learnt from the vocabulary
constexpr double repeatPower = 0.3;
constexpr std::size_t termFeatureLimit = 256;

constexpr std::size_t maximumPhraseWords = 3;
constexpr int maximumDepth = 64;  // a malformed database must not loop forever

// Words that carry grammar, not meaning; sorted for binary search.
constexpr std::array<std::string_view, 118> functionWords{
    "a", "about", "above", "after", "again", "all", "also", "am", "an", "and", "another", "any", "are",
    "as", "at", "be", "been", "before", "being", "below", "between", "both", "but", "by", "can", "could",
    "did", "do", "does", "doing", "done", "down", "during", "each", "either", "every", "for", "from",
    "get", "gets", "had", "has", "have", "having", "he", "her", "here", "his", "how", "i", "if", "in",
    "into", "is", "it", "its", "just", "let", "lets", "like", "may", "me", "might", "must", "my", "need",
    "no", "not", "of", "off", "on", "one", "or", "our", "out", "over", "please", "same", "shall", "she",
    "should", "so", "some", "such", "than", "that", "the", "their", "them", "then", "there", "these",
    "they", "this", "those", "to", "too", "two", "up", "us", "very", "want", "was", "we", "were", "what",
    "when", "where", "which", "who", "whom", "whose", "why", "will", "with", "would", "you", "your",
};

constexpr bool isStrictlySorted(const auto& words) {
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!(words[i - 1] < words[i])) return false;
    return true;
}
static_assert(isStrictlySorted(functionWords), "binary search needs the words sorted");

bool isFunctionWord(std::string_view word) noexcept {
    return std::binary_search(functionWords.begin(), functionWords.end(), word);
}

constexpr std::uint32_t lemmaKeyBit = 0x80000000u;

std::uint32_t conceptKey(WordNetSynsetID id) noexcept {
    return ((static_cast<std::uint32_t>(id.partOfSpeech) + 1) << 24) + (id.offset & 0xFFFFFFu);
}

WordNetSynsetID synsetOfKey(std::uint32_t key) noexcept {
    return {static_cast<WordNetPartOfSpeech>((key >> 24) - 1), key & 0xFFFFFFu};
}

// FNV-1a: a lemma's key, the same in every run.
std::uint32_t lemmaKey(std::string_view lemma) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : lemma) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return lemmaKeyBit | (hash & ~lemmaKeyBit);
}

// Whether a synset's word (as written in the data file: any case, perhaps an
// adjective marker such as "(a)") is the lemma.
bool wordIsLemma(std::string_view word, std::string_view lemma) noexcept {
    if (const std::size_t paren = word.find('('); paren != std::string_view::npos) word = word.substr(0, paren);
    if (word.size() != lemma.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (ASCII::lower(word[i]) != lemma[i]) return false;
    return true;
}

// A plural "s" dropped, so that "jwts" meets "jwt".
std::string spellingOf(std::string_view term) {
    if (term.size() > 3 && term.ends_with('s') && !term.ends_with("ss")) term.remove_suffix(1);
    return std::string(term);
}

template <class Vector>
double squaredLength(const Vector& vector) noexcept {
    double sum = 0;
    for (const auto& component : vector) sum += component.second * component.second;
    return sum;
}

}  // namespace

struct WordNetEmbedding::Node {
    bool valid = false;
    bool satellite = false;
    int depth = -1;  // -1 not yet known
    std::vector<std::string_view> words;  // into the mapped data file
    std::vector<WordNetSynsetID> hypernyms;
    std::vector<WordNetPointer> links;  // the cross-part-of-speech links the construction follows
};

struct WordNetEmbedding::Term {
    bool known = false;  // WordNet lists it
    Sparse meaning;      // unit length; empty for a word WordNet does not know
    std::vector<std::string> lemmas;
    std::string spelling;
    double rarity = 1;
    std::vector<std::uint32_t> subjects;  // the vocabulary texts it appears in
    bool built = false;
    Sparse features;
};

std::unique_ptr<WordNetEmbedding> WordNetEmbedding::open(const std::filesystem::path& folder,
                                                         std::span<const std::string> vocabulary) {
    auto database = WordNetDatabase::open(folder);
    if (!database) return nullptr;
    return std::make_unique<WordNetEmbedding>(std::move(database), vocabulary);
}

WordNetEmbedding::WordNetEmbedding(std::unique_ptr<WordNetDatabase> database, std::span<const std::string> vocabulary)
    : database(std::move(database)) {
    learn(vocabulary);
}

WordNetEmbedding::~WordNetEmbedding() = default;

WordNetEmbedding::Node& WordNetEmbedding::node(WordNetSynsetID id) {
    const std::uint32_t key = conceptKey(id);
    if (const auto found = nodes.find(key); found != nodes.end()) return found->second;
    Node made;
    if (const auto synset = database->synset(id)) {
        made.valid = true;
        made.satellite = synset->satellite;
        made.words = synset->words;
        for (const WordNetPointer& pointer : synset->pointers) {
            switch (pointer.relation) {
            case WordNetRelation::hypernym:
            case WordNetRelation::instanceHypernym:
                if (pointer.target.partOfSpeech == id.partOfSpeech) made.hypernyms.push_back(pointer.target);
                break;
            case WordNetRelation::derivation:
            case WordNetRelation::similarTo:
            case WordNetRelation::attribute:
            case WordNetRelation::pertainym:
            case WordNetRelation::participle: made.links.push_back(pointer); break;
            default: break;
            }
        }
    }
    return nodes.emplace(key, std::move(made)).first->second;
}

// The length of the shortest hypernym path up to a root. Only the genericity
// of shallow concepts matters, so the walk stops `maximumDepth` steps up. It
// goes breadth first and visits each concept once, so a malformed database
// with cycles, endless chains or layers of concepts that share their
// hypernyms costs at most the concepts within that many steps, never a path
// per way through them.
int WordNetEmbedding::depth(std::uint32_t key) {
    if (const int known = node(synsetOfKey(key)).depth; known >= 0) return known;
    int found = maximumDepth;
    std::vector<std::uint32_t> level{key};
    std::unordered_set<std::uint32_t> seen{key};
    for (int steps = 0; steps < maximumDepth && !level.empty() && found == maximumDepth; ++steps) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t at : level) {
            const Node& entry = node(synsetOfKey(at));
            if (entry.hypernyms.empty()) {
                found = steps;
                break;
            }
            for (const WordNetSynsetID hypernym : entry.hypernyms)
                if (const std::uint32_t up = conceptKey(hypernym); seen.insert(up).second) next.push_back(up);
        }
        level = std::move(next);
    }
    // The cache is node-based: the entry stays valid while the walk adds nodes.
    node(synsetOfKey(key)).depth = found;
    return found;
}

std::uint32_t WordNetEmbedding::featureOf(std::uint32_t key) {
    const auto [position, inserted] = featureNumbers.try_emplace(key, static_cast<std::uint32_t>(featureNumbers.size()));
    return position->second;
}

// Adds the synset and its hypernyms, each at its shortest distance.
void WordNetEmbedding::addClosure(WordNetSynsetID start, double weight,
                                  std::unordered_map<std::uint32_t, double>& concepts) {
    std::vector<std::uint32_t> level{conceptKey(start)};
    std::unordered_set<std::uint32_t> seen(level.begin(), level.end());
    for (std::size_t step = 0; step <= hypernymSteps && !level.empty(); ++step) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t key : level) {
            const WordNetSynsetID id = synsetOfKey(key);
            const Node& entry = node(id);
            if (!entry.valid) continue;
            double specificity = 1;
            if (id.partOfSpeech == WordNetPartOfSpeech::noun) {
                const double d = depth(key);
                if (d < genericNounDepth) specificity = (d + 1) / (genericNounDepth + 1);
            } else if (id.partOfSpeech == WordNetPartOfSpeech::verb && entry.hypernyms.empty()) {
                specificity = verbRootWeight;
            }
            concepts[key] += weight * specificity;
            for (const WordNetSynsetID hypernym : entry.hypernyms) {
                const std::uint32_t hypernymKey = conceptKey(hypernym);
                if (seen.insert(hypernymKey).second) next.push_back(hypernymKey);
            }
        }
        level = std::move(next);
        weight *= hypernymDecay;
    }
}

void WordNetEmbedding::addSense(WordNetSynsetID sense, std::string_view lemma, double weight,
                                std::unordered_map<std::uint32_t, double>& concepts) {
    addClosure(sense, weight, concepts);
    const Node& entry = node(sense);
    // Lexical links start at one word of the synset: follow only our lemma's.
    std::size_t wordNumber = 0;
    for (std::size_t i = 0; i < entry.words.size() && wordNumber == 0; ++i)
        if (wordIsLemma(entry.words[i], lemma)) wordNumber = i + 1;
    for (const WordNetPointer& link : entry.links) {
        const bool fromOurWord = link.sourceWord == 0 || link.sourceWord == wordNumber;
        switch (link.relation) {
        case WordNetRelation::derivation:
            if (fromOurWord) addClosure(link.target, weight * derivationWeight, concepts);
            break;
        case WordNetRelation::similarTo:
            if (entry.satellite) addClosure(link.target, weight * satelliteHeadWeight, concepts);
            break;
        case WordNetRelation::attribute: addClosure(link.target, weight * attributeWeight, concepts); break;
        case WordNetRelation::pertainym:
        case WordNetRelation::participle:
            if (fromOurWord) addClosure(link.target, weight * pertainymWeight, concepts);
            break;
        default: break;
        }
    }
}

WordNetEmbedding::Term& WordNetEmbedding::term(const std::string& text) {
    if (const auto found = termCache.find(text); found != termCache.end()) return found->second;
    Term made;
    std::unordered_map<std::uint32_t, double> concepts;
    for (const WordNetPartOfSpeech partOfSpeech : allWordNetPartsOfSpeech) {
        for (const std::string& lemma : WordNetMorphology::baseForms(*database, text, partOfSpeech)) {
            const auto entry = database->lookup(lemma, partOfSpeech);
            if (!entry) continue;
            if (std::find(made.lemmas.begin(), made.lemmas.end(), lemma) == made.lemmas.end())
                made.lemmas.push_back(lemma);
            double share = 1;
            for (std::size_t rank = 0; rank < entry->synsetOffsets.size(); ++rank) {
                const double weight = rank < entry->taggedSenseCount ? share : share * untaggedSenseFactor;
                addSense({partOfSpeech, entry->synsetOffsets[rank]}, lemma, weight, concepts);
                share *= senseDecay;
            }
        }
    }
    const double squares = squaredLength(concepts);
    made.known = squares > 0;
    if (made.known) {
        const double scale = 1 / std::sqrt(squares);
        made.meaning.reserve(concepts.size());
        for (const auto& [key, weight] : concepts) made.meaning.emplace_back(featureOf(key), weight * scale);
        std::uint64_t count = 0;
        for (const std::string& lemma : made.lemmas) count += database->taggedCount(lemma);
        const double total = static_cast<double>(database->totalTaggedCount());
        if (total > 0) made.rarity = std::log((total + 1) / (static_cast<double>(count) + 1)) / std::log(total + 1);
    } else {
        made.spelling = spellingOf(text);
    }
    return termCache.emplace(text, std::move(made)).first->second;
}

void WordNetEmbedding::accumulate(const Sparse& vector, double scale) {
    if (sums.size() < featureNumbers.size()) sums.resize(featureNumbers.size(), 0.0);
    for (const auto& [feature, weight] : vector) {
        if (sums[feature] == 0) touched.push_back(feature);
        sums[feature] += weight * scale;
        // A sum that cancels to exactly zero must not be listed twice.
        if (sums[feature] == 0) sums[feature] = 1e-300;
    }
}

// The sum so far, in no particular order, and a cleared accumulator.
WordNetEmbedding::Sparse WordNetEmbedding::takeAccumulated() {
    Sparse result;
    result.reserve(touched.size());
    for (const std::uint32_t feature : touched) {
        result.emplace_back(feature, sums[feature]);
        sums[feature] = 0;
    }
    touched.clear();
    return result;
}

const WordNetEmbedding::Sparse& WordNetEmbedding::features(Term& entry) {
    if (entry.built) return entry.features;
    // What the subjects the word appears in say about it, its own meaning
    // taken out again.
    const std::vector<std::uint32_t>& appearances =
        entry.known ? entry.subjects : term(entry.spelling).subjects;
    for (const std::uint32_t subject : appearances) accumulate(subjects[subject], 1);
    if (entry.known) accumulate(entry.meaning, -static_cast<double>(appearances.size()));
    Sparse company = takeAccumulated();
    std::erase_if(company, [](const auto& component) { return component.second <= 1e-9; });
    const double companySquares = squaredLength(company);
    const double companyScale =
        companySquares > 0 ? (entry.known ? companyWeight : jargonWeight) / std::sqrt(companySquares) : 0;

    accumulate(entry.meaning, 1);
    accumulate(company, companyScale);
    if (entry.known) {
        Sparse lemmas;
        for (const std::string& lemma : entry.lemmas)
            lemmas.emplace_back(featureOf(lemmaKey(lemma)), lemmaWeight / static_cast<double>(entry.lemmas.size()));
        accumulate(lemmas, 1);
    } else {
        accumulate({{featureOf(lemmaKey(entry.spelling)), spellingWeight}}, 1);
    }
    Sparse result = takeAccumulated();
    for (auto& component : result) component.second *= entry.rarity;
    if (result.size() > termFeatureLimit) {
        std::nth_element(result.begin(), result.begin() + termFeatureLimit, result.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        result.resize(termFeatureLimit);
    }
    entry.features = std::move(result);
    entry.built = true;
    return entry.features;
}

bool WordNetEmbedding::startsPhrases(const std::string& word) {
    if (const auto found = phraseStarts.find(word); found != phraseStarts.end()) return found->second;
    const std::string prefix = word + '_';
    const bool starts = std::any_of(allWordNetPartsOfSpeech.begin(), allWordNetPartsOfSpeech.end(),
                                    [&](WordNetPartOfSpeech partOfSpeech) {
                                        return database->hasLemmaStartingWith(prefix, partOfSpeech);
                                    });
    return phraseStarts.emplace(word, starts).first->second;
}

bool WordNetEmbedding::isListedPhrase(const std::string& phrase) {
    if (const auto found = phraseCache.find(phrase); found != phraseCache.end()) return found->second;
    // A detachment rule keeps all but the last four letters at most, so a
    // phrase no lemma starts with that way cannot be listed in any form.
    const std::string_view kept = std::string_view(phrase).substr(0, phrase.size() - std::min<std::size_t>(4, phrase.size()));
    const bool listed = std::any_of(allWordNetPartsOfSpeech.begin(), allWordNetPartsOfSpeech.end(),
                                    [&](WordNetPartOfSpeech partOfSpeech) {
                                        return database->hasLemmaStartingWith(kept, partOfSpeech) &&
                                               !WordNetMorphology::baseForms(*database, phrase, partOfSpeech).empty();
                                    });
    return phraseCache.emplace(phrase, listed).first->second;
}

std::vector<std::string> WordNetEmbedding::terms(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80) {
            word += c;
        } else if (c >= 'A' && c <= 'Z') {
            word += ASCII::lower(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
            // Enough words for any phrase that reaches into the last counted term.
            if (words.size() >= maximumTerms * maximumPhraseWords) break;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));

    std::vector<std::string> result;
    for (std::size_t i = 0; i < words.size() && result.size() < maximumTerms;) {
        std::size_t taken = 1;
        if (!isFunctionWord(words[i])) {
            const std::size_t longest = startsPhrases(words[i]) ? std::min(maximumPhraseWords, words.size() - i) : 1;
            for (std::size_t length = longest; length >= 2; --length) {
                std::string phrase = words[i];
                for (std::size_t k = 1; k < length; ++k) phrase += '_' + words[i + k];
                if (isListedPhrase(phrase)) {
                    result.push_back(std::move(phrase));
                    taken = length;
                    break;
                }
            }
            if (taken == 1 && words[i].size() > 1) result.push_back(words[i]);
        }
        i += taken;
    }
    return result;
}

void WordNetEmbedding::learn(std::span<const std::string> vocabulary) {
    for (const std::string& text : vocabulary) {
        std::vector<std::string> distinct = terms(text);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        const auto subject = static_cast<std::uint32_t>(subjects.size());
        for (const std::string& text : distinct) {
            Term& entry = term(text);
            if (entry.known) {
                entry.subjects.push_back(subject);
                accumulate(entry.meaning, 1);
            } else {
                Term& spelled = term(entry.spelling);
                if (spelled.subjects.empty() || spelled.subjects.back() != subject) spelled.subjects.push_back(subject);
            }
        }
        subjects.push_back(takeAccumulated());
    }
}

std::optional<EmbeddingVector> WordNetEmbedding::vector(std::string_view text) {
    std::vector<std::string> all = terms(text);
    if (all.empty()) return std::nullopt;
    std::sort(all.begin(), all.end());
    // Every term's features first: building them uses the same accumulator.
    std::vector<std::pair<const Sparse*, double>> parts;
    for (std::size_t i = 0; i < all.size();) {
        std::size_t j = i;
        while (j < all.size() && all[j] == all[i]) ++j;
        parts.emplace_back(&features(term(all[i])), std::pow(static_cast<double>(j - i), repeatPower));
        i = j;
    }
    for (const auto& [part, count] : parts) accumulate(*part, count);
    EmbeddingVector result;
    result.dimension = dimension;
    result.components = takeAccumulated();
    std::erase_if(result.components, [](const auto& component) { return !(component.second > 0); });
    if (result.components.empty()) return std::nullopt;
    std::sort(result.components.begin(), result.components.end());
    return result;
}

}  // namespace tinkerdesk
