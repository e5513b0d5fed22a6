/*
 * Exercises the WordNet code from the bottom up: single lines of the database files, the opened
 * database, base forms of words, and the sparse vectors built from them. The line parsers run on
 * literal text, and one embedding test writes its own small database to a temporary folder. The
 * tests on the WordNet fixture share one database opened once for the suite, and they are skipped
 * when it is not installed. The embedding tests open the same folder again, since
 * WordNetEmbedding::open takes a path and not the shared database.
 */
#include "TinkerdeskKit/Search/WordNetDatabase.h"
#include "TinkerdeskKit/Search/WordNetEmbedding.h"
#include "TinkerdeskKit/Search/WordNetMorphology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using POS = WordNetPartOfSpeech;

TEST(WordNetLines, SynsetLineWithLexicalPointersAndVerbFrames) {
    // The counts in the line steer the parsing: 02 is the number of words in hex, so two pairs of
    // word and number follow, and 002 is the number of pointers, so two groups of four fields
    // follow. What stands between the last pointer and the bar is the verb frames, which must not
    // be mistaken for more pointers.
    const auto synset = parseWordNetSynsetLine(
        "02684784 42 v 02 run_out 0 expire 0 002 @ 02683840 v 0000 + 15268682 n 0202 01 + 01 00 "
        "| lose validity; \"My passports expired last month\"  ",
        POS::verb);
    ASSERT_TRUE(synset);
    // The offset is read as a decimal number, so the leading zero of 02684784 disappears.
    EXPECT_EQ(synset->id, (WordNetSynsetID{POS::verb, 2684784}));
    EXPECT_FALSE(synset->satellite);
    EXPECT_EQ(synset->words, (std::vector<std::string_view>{"run_out", "expire"}));
    ASSERT_EQ(synset->pointers.size(), 2u);
    EXPECT_EQ(synset->pointers[0].relation, WordNetRelation::hypernym);
    EXPECT_EQ(synset->pointers[0].target, (WordNetSynsetID{POS::verb, 2683840}));
    // The source/target field packs two hex numbers of two digits: 0000 ties the whole synsets
    // together, and 0202 further down ties word 2 to word 2. Word numbers start at 1, which leaves
    // 0 free for the whole synset.
    EXPECT_EQ(synset->pointers[0].sourceWord, 0);
    // "expire" (word 2) is derivationally related to word 2 of a noun synset.
    EXPECT_EQ(synset->pointers[1].relation, WordNetRelation::derivation);
    EXPECT_EQ(synset->pointers[1].target, (WordNetSynsetID{POS::noun, 15268682}));
    EXPECT_EQ(synset->pointers[1].sourceWord, 2);
    EXPECT_EQ(synset->pointers[1].targetWord, 2);
    // The two spaces that end the line are not part of the gloss.
    EXPECT_EQ(synset->gloss, "lose validity; \"My passports expired last month\"");
}

TEST(WordNetLines, AdjectiveSatellite) {
    const auto synset =
        parseWordNetSynsetLine("01394922 00 s 02 smaller 0 littler 0 001 & 01391351 a 0000 | small or little", POS::adjective);
    ASSERT_TRUE(synset);
    // The type letter s only sets the satellite flag. Pointers name such a synset's part of speech
    // as an adjective, as the target with the letter a shows.
    EXPECT_TRUE(synset->satellite);
    ASSERT_EQ(synset->pointers.size(), 1u);
    EXPECT_EQ(synset->pointers[0].relation, WordNetRelation::similarTo);
    EXPECT_EQ(synset->pointers[0].target, (WordNetSynsetID{POS::adjective, 1391351}));
}

TEST(WordNetLines, MalformedLinesYieldNothing) {
    // Each line but the first two is a nearly valid satellite line with one thing wrong, so that
    // one check alone has to refuse it. For example, 1ff is valid hex but means 511, more than the
    // two digits of a word count can hold.
    const std::vector<std::string_view> synsetLines{
        "",
        "  1 This software and database is being provided to you",         // licence text
        "01394922 00 s 02 smaller 0",                                        // words cut short
        "01394922 00 s 02 smaller 0 littler 0 002 & 01391351 a 0000 | x",    // a pointer missing
        "01394922 00 s zz smaller 0 littler 0 000 | x",                      // word count not hex
        "01394922 00 q 01 smaller 0 000 | x",                                // no such type
        "01394922 00 s 01 smaller 0 001 & 01391351 a 00 | x",               // short source/target
        "01394922 00 s 01 smaller 0 001 & 01391351 x 0000 | x",             // no such target type
        "01394922 00 n 01 smaller 0 000 | x",                                // a noun in the adjective file
        "01394922 00 s 01 smaller 0 6865369568 & 01391351 a 0000 | x",       // a pointer count out of range
        "01394922 00 s 1ff smaller 0 000 | x",                               // a word count out of range
    };
    for (const std::string_view line : synsetLines) EXPECT_FALSE(parseWordNetSynsetLine(line, POS::adjective)) << line;

    // After the word and its type come 1 synset, 2 pointer symbols (@ and ~), 1 sense, 1 tagged
    // sense and then the offsets. The number of symbols decides where the last three parts begin,
    // so it has to be read before them.
    const auto entry = parseWordNetIndexLine("photo n 1 2 @ ~ 1 1 03925226  ");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->synsetOffsets, (std::vector<std::uint32_t>{3925226}));
    EXPECT_EQ(entry->taggedSenseCount, 1u);
    // In order: no synsets at all, two offsets promised but one given, an unknown type, a line
    // that ends after its symbols, and an offset with a letter in it.
    for (const std::string_view line : {"photo n 0 0 0 0", "photo n 2 0 2 1 03925226", "photo x 1 0 1 1 03925226",
                                        "photo n 1 2 @ ~", "photo n 1 0 1 1 0392x226"})
        EXPECT_FALSE(parseWordNetIndexLine(line)) << line;
}

TEST(WordNetDatabase, MissingFolderOrFilesDoNotOpen) {
    EXPECT_EQ(WordNetDatabase::open("no-such-wordnet-folder"), nullptr);
    const auto folder = std::filesystem::temp_directory_path() / "tinkerdesk-wordnet-partial";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // open looks at the folder. Its one line is valid, which leaves the absent files as the reason
    // for the refusal.
    std::ofstream(folder / "index.noun") << "photo n 1 2 @ ~ 1 1 03925226  \n";
    EXPECT_EQ(WordNetDatabase::open(folder), nullptr);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(WordNetEmbedding::open("no-such-wordnet-folder"), nullptr);
}

// A database whose every file holds the same text: synset lines (found by
// their offsets in the data files) and, sorting after them, index lines.
std::filesystem::path writeDatabase(const std::string& name, const std::string& text) {
    // The files are written in binary so that a byte position in the text is also its position in
    // the file, which the synset offsets depend on. Truncating replaces whatever an earlier run
    // left under the same name.
    const auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    for (const char* file : {"index.noun", "index.verb", "index.adj", "index.adv", "data.noun", "data.verb",
                             "data.adj", "data.adv", "noun.exc", "verb.exc", "adj.exc", "adv.exc", "cntlist.rev"})
        std::ofstream(folder / file, std::ios::binary | std::ios::trunc) << text;
    return folder;
}

TEST(WordNetEmbedding, SharedHypernymsOfAMalformedDatabaseAreWalkedOnce) {
    // Sixty layers of two noun synsets, each pointing to both synsets of the
    // next layer, the last layer to itself: 2^60 paths up from the first
    // synset, but only 120 concepts.
    constexpr int layers = 60;
    // Pads to the eight digits of an offset field. The number must not have more than eight
    // digits, or the subtraction would wrap round; the largest one here is 119 times the line
    // length.
    const auto offsetText = [](int number) {
        std::string digits = std::to_string(number);
        return std::string(8 - digits.size(), '0') + digits;
    };
    const auto line = [&](int offset, int up1, int up2) {
        return offsetText(offset) + " 03 n 01 w" + offsetText(offset) + " 0 002 @ " + offsetText(up1) +
               " n 0000 @ " + offsetText(up2) + " n 0000 | g\n";
    };
    // Each line has the same length whatever its numbers, because offsets are always eight digits
    // wide. Synset number n therefore starts at n times this length, and a line can name offsets
    // of lines not yet written.
    const int length = static_cast<int>(line(0, 0, 0).size());
    std::string text;
    for (int layer = 0; layer < layers; ++layer) {
        for (int k = 0; k < 2; ++k) {
            // With lines of 73 bytes, the second synset of layer 1 is number 3 and starts at 219,
            // and its pointers go to 292 and 365, the two synsets of layer 2.
            const int offset = (2 * layer + k) * length;
            const int next = layer + 1 < layers ? (2 * layer + 2) * length : offset;
            text += layer + 1 < layers ? line(offset, next, next + length) : line(offset, offset, offset);
        }
    }
    // The single index entry leads from the lemma "start" to the synset at offset 0, the first
    // line of the text.
    text += "start n 1 0 1 1 00000000\n";
    const auto folder = writeDatabase("tinkerdesk-wordnet-layers", text);

    auto embedding = WordNetEmbedding::open(folder);
    ASSERT_TRUE(embedding);
    const auto vector = embedding->vector("start");
    // A walk that followed each path instead of each concept would not finish in any useful time,
    // so reaching the next line is part of the test. The count is 1 + 2 + 2 + 2 synsets and 1
    // lemma.
    ASSERT_TRUE(vector);
    // The synset and the hypernyms up to three steps above it, plus the lemma.
    EXPECT_EQ(vector->components.size(), 8u);
    std::filesystem::remove_all(folder);
}

// The remaining tests read the real database.
class WordNet : public testing::Test {
protected:
    // Opened once for all tests of the fixture. The raw pointer takes over ownership from the
    // unique_ptr, and TearDownTestSuite deletes it; it stays null when the folder cannot be
    // opened.
    static void SetUpTestSuite() { database = WordNetDatabase::open(std::filesystem::path(defaultWordNetFolder)).release(); }
    static void TearDownTestSuite() {
        delete database;
        database = nullptr;
    }
    // A skip in SetUp keeps the test body from running, so the bodies may use the pointer without
    // testing it.
    void SetUp() override {
        if (!database) GTEST_SKIP() << "the WordNet database (Debian's wordnet-base) is not installed";
    }
    static WordNetDatabase* database;
};

WordNetDatabase* WordNet::database = nullptr;

TEST_F(WordNet, LooksUpLemmasSynsetsAndExceptions) {
    const auto photo = database->lookup("photo", POS::noun);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->synsetOffsets, (std::vector<std::uint32_t>{3925226}));
    EXPECT_FALSE(database->lookup("photo", POS::verb));
    EXPECT_TRUE(database->contains("time_zone", POS::noun));
    // The first and the last lemma of a file, and keys just around them.
    EXPECT_TRUE(database->contains("'hood", POS::noun));
    EXPECT_TRUE(database->contains("zyrian", POS::noun));
    EXPECT_FALSE(database->contains("zzzzzz", POS::noun));
    EXPECT_FALSE(database->contains("", POS::noun));
    // The licence lines at the head of the file begin with two spaces and a number. This key
    // matches such a start and must still not count as a lemma.
    EXPECT_FALSE(database->contains("  1", POS::noun));

    const auto synset = database->synset({POS::noun, 3925226});
    ASSERT_TRUE(synset);
    EXPECT_EQ(synset->words.front(), "photograph");
    // One byte past a real synset: the lookup must notice that no line starts there, even though
    // the offset lies inside the file.
    EXPECT_FALSE(database->synset({POS::noun, 3925227}));  // inside a line
    EXPECT_FALSE(database->synset({POS::noun, 0}));        // the licence
    // 268,435,455 is far past the end of the noun file, so the range has to be tested before
    // anything is read there.
    EXPECT_FALSE(database->synset({POS::noun, 0xFFFFFFF}));

    EXPECT_EQ(database->exceptionBases("mice", POS::noun), (std::vector<std::string_view>{"mouse"}));
    // A form listed on two lines gives the bases of both.
    EXPECT_EQ(database->exceptionBases("aurar", POS::noun), (std::vector<std::string_view>{"eyir", "eyrir"}));
    EXPECT_TRUE(database->exceptionBases("mouse", POS::noun).empty());

    EXPECT_GT(database->taggedCount("make"), database->taggedCount("photo"));
    EXPECT_EQ(database->taggedCount("spreadsheet"), 0u);
    EXPECT_GT(database->totalTaggedCount(), database->taggedCount("make"));
}

struct MorphologyCase {
    const char* word;
    POS partOfSpeech;
    // The expected base forms in their exact order, since the vectors are compared element by
    // element.
    std::vector<std::string> lemmas;
};

// The order of the results is part of the contract: "smaller" is itself a listed adjective and
// comes before "small", which the ending rule gives. A word with no listed form, such as "zzzz",
// gives an empty list.
TEST_F(WordNet, MorphologyFindsListedBaseForms) {
    const std::vector<MorphologyCase> cases{
        {"mice", POS::noun, {"mouse"}},
        {"women", POS::noun, {"woman"}},
        {"boxes", POS::noun, {"box"}},
        {"matches", POS::noun, {"match"}},
        {"photos", POS::noun, {"photo"}},
        {"time_zones", POS::noun, {"time_zone"}},
        {"men", POS::noun, {"man", "men"}},  // the exception list first, then the word itself
        {"ran", POS::verb, {"run"}},
        {"resized", POS::verb, {"resize"}},
        {"expires", POS::verb, {"expire"}},
        {"smaller", POS::adjective, {"smaller", "small"}},
        {"quickly", POS::adverb, {"quickly"}},
        {"zzzz", POS::noun, {}},
        {"s", POS::noun, {"s"}},  // the letter; no rule strips it to nothing
    };
    for (const MorphologyCase& c : cases)
        EXPECT_EQ(WordNetMorphology::baseForms(*database, c.word, c.partOfSpeech), c.lemmas) << c.word;
}

// Dividing by both lengths leaves only the direction, so texts with many terms compare fairly with
// short ones. Both vectors must have a length above zero: 0/0 is NaN, and every EXPECT_GT on it
// would fail.
double cosine(const EmbeddingVector& a, const EmbeddingVector& b) {
    return dot(a, b) / (euclideanNorm(a) * euclideanNorm(b));
}

TEST_F(WordNet, EmbeddingReadsTermsAndPhrases) {
    auto embedding = WordNetEmbedding::open(std::filesystem::path(defaultWordNetFolder));
    ASSERT_TRUE(embedding);
    using Terms = std::vector<std::string>;
    // "time zones" becomes one term because its base form is a listed phrase, yet the term keeps
    // the plural as typed. The earlier "times" stands alone. In the next case "by" survives inside
    // a phrase.
    EXPECT_EQ(embedding->terms("Convert times across time zones"), (Terms{"convert", "times", "across", "time_zones"}));
    EXPECT_EQ(embedding->terms("Compare texts side by side"), (Terms{"compare", "texts", "side_by_side"}));
    EXPECT_EQ(embedding->terms("What is the time in a JSON file?"), (Terms{"time", "json", "file"}));
    // Single letters and signs are dropped, while a word with a letter outside ASCII stays whole.
    EXPECT_EQ(embedding->terms("x + y = café"), (Terms{"café"}));
    EXPECT_TRUE(embedding->terms("").empty());

    std::string long_text;
    for (int i = 0; i < 100; ++i) long_text += "photo ";
    // Repeated words are kept as separate terms, so it is the limit that ends the list and not the
    // removal of duplicates.
    EXPECT_EQ(embedding->terms(long_text).size(), WordNetEmbedding::maximumTerms);

    EXPECT_FALSE(embedding->vector("the and of it"));
    EXPECT_FALSE(embedding->vector("?!"));
    const auto first = embedding->vector("make my photo smaller");
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::is_sorted(first->components.begin(), first->components.end()));
    // The result is not needed. The call fills the caches with other words, and the next line
    // demands exactly equal weights, so a vector must not depend on what was asked before it.
    embedding->vector("every other text warms the caches differently");
    EXPECT_EQ(embedding->vector("make my photo smaller"), first);
}

struct Closeness {
    const char* text;
    const char* near;
    const char* far;
};

// Only the order of two similarities is tested, not their values, so weights may be tuned as long
// as each related word stays nearer than the unrelated one.
TEST_F(WordNet, EmbeddingPutsRelatedWordsCloser) {
    auto embedding = WordNetEmbedding::open(std::filesystem::path(defaultWordNetFolder));
    ASSERT_TRUE(embedding);
    const std::vector<Closeness> cases{
        {"photo", "image", "schedule"},      // a hypernym in common
        {"expire", "expiry", "colour"},      // a derivational link
        {"smaller", "size", "password"},     // satellite head and attribute
        {"photographs", "photo", "photon"},  // morphology
        {"jwts", "jwt", "csv"},              // unknown words by spelling
    };
    for (const Closeness& c : cases) {
        const auto text = embedding->vector(c.text);
        const auto near = embedding->vector(c.near);
        const auto far = embedding->vector(c.far);
        ASSERT_TRUE(text && near && far) << c.text;
        EXPECT_GT(cosine(*text, *near), cosine(*text, *far)) << c.text << " / " << c.near << " / " << c.far;
    }
}

TEST_F(WordNet, EmbeddingLearnsUnknownWordsFromItsVocabulary) {
    const std::vector<std::string> vocabulary{"CSV: spreadsheet rows and columns", "Cron: a schedule of jobs"};
    auto plain = WordNetEmbedding::open(std::filesystem::path(defaultWordNetFolder));
    auto learnt = WordNetEmbedding::open(std::filesystem::path(defaultWordNetFolder), vocabulary);
    ASSERT_TRUE(plain && learnt);
    // Without a vocabulary the two words share no component at all, so the product is exactly zero
    // and needs no tolerance.
    EXPECT_EQ(dot(*plain->vector("csv"), *plain->vector("spreadsheet")), 0.0);
    // "CSV" and "spreadsheet" stand in the same vocabulary text, "schedule" in the other one. The
    // learnt vector must lean towards the words of its own text.
    const double toSpreadsheet = cosine(*learnt->vector("csv"), *learnt->vector("spreadsheet"));
    EXPECT_GT(toSpreadsheet, 0.2);
    EXPECT_GT(toSpreadsheet, cosine(*learnt->vector("csv"), *learnt->vector("schedule")));
}

}  // namespace
}  // namespace tinkerdesk
