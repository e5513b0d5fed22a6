/*
 * Turns free text into the tokens that search compares. tokens lower-cases the text, cuts it into
 * pieces with words, drops stop words and passes what is left through normalize. The pieces are
 * views into the lower-cased copy, and strings are made only for the results. The word tables are
 * function-local statics, built on first use and then only read; the canonical map is derived from
 * the word groups, so the groups are the one place to edit.
 */
#include "TinkerdeskKit/Search/SearchText.h"

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::SearchText {

namespace {

// Length in characters, not bytes, for the minimum in normalize: a composed "dés" has three
// characters but four bytes and must count as three. ASCII text has one byte per character, so its
// size is already the answer.
std::size_t characterCount(std::string_view word) {
    return Unicode::isASCII(word) ? word.size() : Unicode::characterCount(word);
}

}  // namespace

// Lookups are exact and come after lower-casing, so entries must be lower case and each form needs
// its own entry, as "tool" and "tools" have.
const std::unordered_set<std::string>& stopWords() {
    static const std::unordered_set<std::string> words = {
        "a",     "an",      "the",     "to",    "from",  "into",      "in",    "on",    "of",     "for",
        "with",  "my",      "me",      "i",     "some",  "this",      "that",  "these", "those",  "it",
        "its",   "is",      "are",     "be",    "how",   "do",        "does",  "can",   "could",  "would",
        "should", "what",   "which",   "want",  "need",  "please",    "and",   "or",    "two",    "both",
        "between", "as",    "by",      "at",    "using", "via",       "about", "tool",  "tools",  "online",
        "quick", "quickly", "just",    "get",   "give",  "let",       "lets",  "your",  "our",    "any",
        "out",   "up",      "like",    "something", "thing", "then",  "than",  "will",  "you",
    };
    return words;
}

// The views point at string literals, so they stay valid for the whole run. Putting another word
// at the front of a group changes the token of every member.
std::span<const std::vector<std::string_view>> wordGroups() {
    static const std::vector<std::vector<std::string_view>> groups = {
        {"format", "formatter", "formatting", "formatted", "pretty", "prettify", "prettier", "beautify", "beautifier",
         "beautified", "indent", "indentation", "tidy", "reformat", "print", "prettyprint"},
        {"decode", "decoder", "decoding", "decoded", "parse", "parser", "parsing", "unpack", "explain", "explainer",
         "debugger", "debug", "read", "inspect", "inspector", "view", "viewer", "show", "analyze", "analyse"},
        {"encode", "encoder", "encoding", "encoded"},
        {"generate", "generator", "generating", "generated", "make", "create", "new", "produce", "gen", "random"},
        {"compare", "comparison", "diff", "difference", "differences", "versus", "vs", "diffchecker", "changes"},
        {"minify", "minifier", "minified", "uglify", "compact", "minimize", "minimise", "oneline"},
        {"convert", "converter", "conversion", "converting", "transform", "translate", "turn"},
        {"time", "timestamp", "datetime", "date", "epoch", "clock"},
        {"validate", "validator", "validation", "check", "verify", "lint", "linter", "jsonlint"},
        {"color", "colour"},
        {"image", "picture", "photo", "img"},
        {"password", "passwd", "pwd"},
        {"compress", "compression", "zip", "zipped", "shrink"},
        {"decompress", "decompression", "unzip", "inflate", "gunzip", "uncompress"},
        {"count", "counter", "length", "tally"},
        {"sort", "sorting", "sorted", "order", "alphabetize", "alphabetise"},
        {"dedupe", "deduplicate", "duplicate", "duplicates", "unique", "uniq", "distinct"},
        {"uuid", "guid"},
        {"url", "uri", "link", "href"},
        {"case", "casing"},
        {"markdown", "md"},
        {"javascript", "js", "ecmascript"},
        {"yaml", "yml"},
        {"certificate", "cert", "x509"},
        {"hash", "hashing", "digest", "checksum"},
        {"placeholder", "dummy", "filler"},
        {"table", "grid", "spreadsheet", "tabular"},
        {"request", "http", "api"},
    };
    return groups;
}

const std::unordered_map<std::string, std::string>& canonicalWords() {
    static const std::unordered_map<std::string, std::string> map = [] {
        std::unordered_map<std::string, std::string> result;
        // emplace keeps the entry that is already there, so a word listed in two groups would
        // follow the earlier one.
        for (const auto& group : wordGroups())
            for (const std::string_view member : group) result.emplace(std::string(member), std::string(group.front()));
        return result;
    }();
    return map;
}

// The result borrows from the text, so the caller must keep that buffer alive and unchanged while
// using the views.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    if (Unicode::isASCII(text)) {
        std::size_t start = 0;
        // The loop takes one step past the last byte, so the end of the text closes a word just as
        // a separator does; the bound is tested before the byte is read.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && ASCII::isAlphanumeric(text[i])) continue;
            // In "a, b" the comma closes "a" and moves start to 2, the space at 2 finds nothing
            // open, and the end at 4 closes "b".
            if (i > start) result.push_back(text.substr(start, i - start));
            start = i + 1;
        }
        return result;
    }
    // start and end enclose the open word; while they are equal, no word is open.
    std::size_t start = 0;
    std::size_t end = 0;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t offset) {
        if (Unicode::isLetter(character) || Unicode::isNumber(character)) {
            if (end == start) start = offset;
            end = offset + character.size();
        } else {
            if (end > start) result.push_back(text.substr(start, end - start));
            start = end = offset + character.size();
        }
    });
    // A word that runs to the end of the text has no separator after it to close it.
    if (end > start) result.push_back(text.substr(start, end - start));
    return result;
}

std::string normalize(std::string_view word) {
    const auto& canonical = canonicalWords();
    const std::string key(word);
    // The whole word is looked up before the plural rule, so "changes" reaches "compare" instead
    // of being cut to "change", which is in no group.
    if (const auto found = canonical.find(key); found != canonical.end()) return found->second;

    std::string stem = key;
    if (characterCount(word) >= 4) {
        // Tested before the plain "s", which would turn "libraries" into "librarie".
        if (word.ends_with("ies")) {
            stem = std::string(word.substr(0, word.size() - 3)) + "y";
        } else if (word.ends_with('s') && !word.ends_with("ss") && !word.ends_with("us") && !word.ends_with("is")) {
            stem.pop_back();
        }
    }
    // Plurals of group members meet their group here: "formatters" misses at first, becomes
    // "formatter" and then "format".
    if (const auto found = canonical.find(stem); found != canonical.end()) return found->second;
    return stem;
}

std::vector<std::string> tokens(std::string_view text, bool keepStopWords, bool normalized) {
    std::string lower = Unicode::lowercased(text);
    // Composed form, so that equal words are equal bytes wherever they are
    // compared, hashed or sorted later.
    if (!Unicode::isASCII(lower)) lower = Unicode::nfc(lower);

    const auto& stops = stopWords();
    std::vector<std::string> result;
    std::string word;
    for (const std::string_view piece : words(lower)) {
        word.assign(piece);
        // The test needs the unreduced word: normalize would turn "does" into "doe", which is no
        // stop word.
        if (!keepStopWords && stops.contains(word)) continue;
        result.push_back(normalized ? normalize(word) : word);
    }
    return result;
}

}  // namespace tinkerdesk::SearchText
