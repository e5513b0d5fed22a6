// The WordNet reader and the embedding over a database of arbitrary content:
// every file of the folder holds the input after its first line, and the
// first line is the text to embed. Lines out of order, offsets that point
// anywhere, hypernym cycles and broken fields must never crash, hang or
// yield a vector that is out of order or not finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "TinkerdeskKit/Search/WordNetDatabase.h"
#include "TinkerdeskKit/Search/WordNetEmbedding.h"
#include "TinkerdeskKit/Search/WordNetMorphology.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The run's folder of database files, removed when the run ends: every run
// of the fuzzer (one per CI build) made one of its own and left it behind.
class ScratchFolder {
public:
    ScratchFolder() : path_(std::filesystem::temp_directory_path() / ("fuzz-wordnet-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& folder() {
    static const ScratchFolder scratch;
    return scratch.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string_view text = input.substr(0, lineEnd);
    const std::string_view files = input.substr(std::min(lineEnd + 1, input.size()));

    for (const WordNetPartOfSpeech partOfSpeech : allWordNetPartsOfSpeech) {
        if (const auto synset = parseWordNetSynsetLine(files, partOfSpeech)) check(!synset->words.empty());
    }
    if (const auto entry = parseWordNetIndexLine(files)) check(!entry->synsetOffsets.empty());

    for (const char* name : {"index.noun", "index.verb", "index.adj", "index.adv", "data.noun", "data.verb",
                             "data.adj", "data.adv", "noun.exc", "verb.exc", "adj.exc", "adv.exc", "cntlist.rev"})
        std::ofstream(folder() / name, std::ios::binary | std::ios::trunc) << files;

    const auto database = WordNetDatabase::open(folder());
    check(database != nullptr);
    for (const WordNetPartOfSpeech partOfSpeech : allWordNetPartsOfSpeech) {
        (void)WordNetMorphology::baseForms(*database, text, partOfSpeech);
        (void)database->exceptionBases(text, partOfSpeech);
        if (const auto entry = database->lookup(text, partOfSpeech))
            for (const std::uint32_t offset : entry->synsetOffsets) (void)database->synset({partOfSpeech, offset});
    }
    (void)database->taggedCount(text);

    const std::vector<std::string> vocabulary{std::string(files)};
    auto embedding = WordNetEmbedding::open(folder(), vocabulary);
    check(embedding != nullptr);
    if (const auto vector = embedding->vector(text)) {
        check(!vector->components.empty());
        for (std::size_t i = 0; i < vector->components.size(); ++i) {
            check(std::isfinite(vector->components[i].second) && vector->components[i].second > 0);
            if (i > 0) check(vector->components[i - 1].first < vector->components[i].first);
        }
    }
    return 0;
}
