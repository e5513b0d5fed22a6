#pragma once
// Read-only access to a WordNet 3.0 database folder (index.*, data.*, *.exc,
// and the sense counts in cntlist.rev when present).
//
// Nothing is loaded up front: the files are mapped into memory, the index and
// exception files (sorted by lemma) are binary-searched in place, and a synset
// line is parsed only when asked for, by its byte offset in the data file. A
// database opens in well under a millisecond and costs no memory beyond the
// mapping, which the page cache shares between processes.
//
// The files are outside data, so every read is bounds-checked: a malformed
// line yields nothing rather than a crash.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

enum class WordNetPartOfSpeech : std::uint8_t { noun, verb, adjective, adverb };

inline constexpr std::array<WordNetPartOfSpeech, 4> allWordNetPartsOfSpeech{
    WordNetPartOfSpeech::noun, WordNetPartOfSpeech::verb, WordNetPartOfSpeech::adjective,
    WordNetPartOfSpeech::adverb};

// A synset is named by its part of speech and its byte offset in that part's
// data file.
struct WordNetSynsetID {
    WordNetPartOfSpeech partOfSpeech = WordNetPartOfSpeech::noun;
    std::uint32_t offset = 0;

    friend bool operator==(const WordNetSynsetID&, const WordNetSynsetID&) = default;
};

// The relations the embedding follows; every other pointer symbol is `other`.
enum class WordNetRelation : std::uint8_t {
    hypernym,          // "@": is a kind of
    instanceHypernym,  // "@i": is an instance of
    derivation,        // "+": the same idea in another part of speech (lexical)
    similarTo,         // "&": an adjective satellite's head, or back
    attribute,         // "=": the noun an adjective is a value of, or back
    pertainym,         // "\": relating to (adjective) / derived from (adverb)
    participle,        // "<": the verb an adjective is a participle of
    verbGroup,         // "$": verb senses of similar meaning
    alsoSee,           // "^"
    antonym,           // "!"
    other,
};

struct WordNetPointer {
    WordNetRelation relation = WordNetRelation::other;
    WordNetSynsetID target;
    // For a lexical pointer, the 1-based numbers of the source word in this
    // synset and of the target word in the target synset; 0 and 0 for a
    // pointer between whole synsets.
    std::uint8_t sourceWord = 0;
    std::uint8_t targetWord = 0;
};

struct WordNetSynset {
    WordNetSynsetID id;
    // An adjective satellite ("s"), which leans on the head reached by `similarTo`.
    bool satellite = false;
    // The synset's words as written in the file (may carry case and an
    // adjective marker such as "(a)"), with "_" between the words of a phrase.
    std::vector<std::string_view> words;
    std::vector<WordNetPointer> pointers;
    std::string_view gloss;
};

// One line of an index file: a lemma's senses in a part of speech, most
// frequent first.
struct WordNetIndexEntry {
    std::vector<std::uint32_t> synsetOffsets;
    // How many of the leading senses were seen in the sense-tagged corpus; the
    // remaining ones are ordered arbitrarily.
    std::size_t taggedSenseCount = 0;
};

// Parses one data-file line (without its line break) of the given part of
// speech; nothing when the line does not have the data-file layout.
std::optional<WordNetSynset> parseWordNetSynsetLine(std::string_view line, WordNetPartOfSpeech partOfSpeech);
// Parses one index-file line; nothing when it does not have the index layout.
std::optional<WordNetIndexEntry> parseWordNetIndexLine(std::string_view line);

class WordNetDatabase {
public:
    // Maps the twelve files of the folder; nothing when any is missing or
    // cannot be read.
    static std::unique_ptr<WordNetDatabase> open(const std::filesystem::path& folder);

    ~WordNetDatabase();
    WordNetDatabase(const WordNetDatabase&) = delete;
    WordNetDatabase& operator=(const WordNetDatabase&) = delete;

    // The senses of a lemma (lower case, "_" between the words of a phrase).
    std::optional<WordNetIndexEntry> lookup(std::string_view lemma, WordNetPartOfSpeech partOfSpeech) const;
    bool contains(std::string_view lemma, WordNetPartOfSpeech partOfSpeech) const;
    // The base forms that the exception list gives for an irregular form
    // ("mice" → "mouse"); empty when the word is not listed.
    std::vector<std::string_view> exceptionBases(std::string_view word, WordNetPartOfSpeech partOfSpeech) const;
    // Whether any lemma (or irregular form) of the part of speech starts with
    // the prefix: a cheap test before looking up the phrases a word may start.
    bool hasLemmaStartingWith(std::string_view prefix, WordNetPartOfSpeech partOfSpeech) const;
    // How often the lemma's senses were seen in the sense-tagged corpus
    // (cntlist.rev), all parts of speech together; 0 for a lemma never seen,
    // and for every lemma when the database has no counts.
    std::uint64_t taggedCount(std::string_view lemma) const;
    // The sum of every sense's tagged count.
    std::uint64_t totalTaggedCount() const;
    // The synset at a data-file offset; nothing when no well-formed synset
    // line starts there.
    std::optional<WordNetSynset> synset(WordNetSynsetID id) const;

private:
    class MappedFile;
    WordNetDatabase();

    std::array<std::unique_ptr<MappedFile>, 4> index;
    std::array<std::unique_ptr<MappedFile>, 4> data;
    std::array<std::unique_ptr<MappedFile>, 4> exceptions;
    std::unique_ptr<MappedFile> counts;  // optional
    std::uint64_t totalCount = 0;
};

}  // namespace tinkerdesk
