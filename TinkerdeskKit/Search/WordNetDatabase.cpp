/*
 * Answers word queries from a folder of WordNet files that are mapped into memory, not loaded. The
 * sorted files are searched by bisecting byte positions and widening each to the line around it;
 * an index line yields synset offsets, and synset() goes from such an offset straight to a line of
 * the data file. Lines are parsed anew on each call, and a malformed index or synset line gives no
 * value instead of a partial one. The queries write nothing after open, and the views that
 * exceptionBases returns point into the mapped files, so they must not outlive the database.
 */
#include "TinkerdeskKit/Search/WordNetDatabase.h"

#include <charconv>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tinkerdesk {

// A whole file mapped read-only. An empty file maps to an empty view.
class WordNetDatabase::MappedFile {
public:
    static std::unique_ptr<MappedFile> open(const std::filesystem::path& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return nullptr;
        struct stat status {};
        // A directory can be opened for reading too, so the file type is checked before st_size is
        // taken as a length.
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(descriptor);
            return nullptr;
        }
        const auto size = static_cast<std::size_t>(status.st_size);
        void* address = nullptr;
        // mmap refuses a length of zero, so an empty file keeps a null address, which text() and
        // the destructor take to mean that nothing is mapped.
        if (size > 0) {
            address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (address == MAP_FAILED) {
                ::close(descriptor);
                return nullptr;
            }
        }
        ::close(descriptor);  // the mapping keeps the file
        // The constructor is private, so std::make_unique could not call it.
        return std::unique_ptr<MappedFile>(new MappedFile(address, size));
    }

    ~MappedFile() {
        if (address_ != nullptr) ::munmap(address_, size_);
    }
    // One object owns the mapping; a copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The view ends with this object, as the destructor unmaps the bytes it points to.
    std::string_view text() const noexcept {
        return address_ == nullptr ? std::string_view{} : std::string_view(static_cast<const char*>(address_), size_);
    }

private:
    MappedFile(void* address, std::size_t size) : address_(address), size_(size) {}
    void* address_;
    std::size_t size_;
};

namespace {

// The order must follow the numeric values of WordNetPartOfSpeech: open fills the file arrays by
// position in this list, and the queries read them through indexOf, which casts the enumerator.
constexpr std::array<std::string_view, 4> fileSuffixes{"noun", "verb", "adj", "adv"};

std::size_t indexOf(WordNetPartOfSpeech partOfSpeech) noexcept { return static_cast<std::size_t>(partOfSpeech); }

// Both adjective letters give the same part of speech, since satellites share the adjective files;
// parseWordNetSynsetLine keeps the difference in its satellite flag.
std::optional<WordNetPartOfSpeech> partOfSpeechFromLetter(std::string_view letter) noexcept {
    if (letter.size() != 1) return std::nullopt;
    switch (letter[0]) {
    case 'n': return WordNetPartOfSpeech::noun;
    case 'v': return WordNetPartOfSpeech::verb;
    case 'a':
    case 's': return WordNetPartOfSpeech::adjective;
    case 'r': return WordNetPartOfSpeech::adverb;
    default: return std::nullopt;
    }
}

// Symbols are compared whole, so "@" and "@i" stay apart. An unknown symbol becomes `other`, which
// lets the synset line still be read with that pointer in place.
WordNetRelation relationFromSymbol(std::string_view symbol) noexcept {
    if (symbol == "@") return WordNetRelation::hypernym;
    if (symbol == "@i") return WordNetRelation::instanceHypernym;
    if (symbol == "+") return WordNetRelation::derivation;
    if (symbol == "&") return WordNetRelation::similarTo;
    if (symbol == "=") return WordNetRelation::attribute;
    if (symbol == "\\") return WordNetRelation::pertainym;
    if (symbol == "<") return WordNetRelation::participle;
    if (symbol == "$") return WordNetRelation::verbGroup;
    if (symbol == "^") return WordNetRelation::alsoSee;
    if (symbol == "!") return WordNetRelation::antonym;
    return WordNetRelation::other;
}

// Splits a line into space-separated fields, one at a time.
class Fields {
public:
    explicit Fields(std::string_view text) : rest_(text) {}

    // A run of spaces counts as one separator, so no field is ever empty. Once the text is used
    // up, each further call gives nullopt, which lets the parsers detect a short line at the field
    // that is missing.
    std::optional<std::string_view> next() noexcept {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
        if (rest_.empty()) return std::nullopt;
        const std::size_t end = std::min(rest_.find(' '), rest_.size());
        const std::string_view field = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return field;
    }

    std::string_view rest() const noexcept { return rest_; }

private:
    std::string_view rest_;
};

// Takes the optional from Fields::next() directly, so a missing field fails just like a bad one.
// The whole field must be digits of the base and fit the type: "00001740" gives 1740, while "12a"
// gives nothing, and so does "300" for an 8-bit type.
template <class Integer>
std::optional<Integer> number(std::optional<std::string_view> field, int base = 10) noexcept {
    if (!field || field->empty()) return std::nullopt;
    Integer value{};
    const char* end = field->data() + field->size();
    const auto [stop, error] = std::from_chars(field->data(), end, value, base);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// The first field of a line: its lemma or its inflected form.
std::string_view keyOf(std::string_view line) noexcept { return line.substr(0, std::min(line.find(' '), line.size())); }

// The line that holds byte position `at` (without its line break).
std::string_view lineAround(std::string_view text, std::size_t at) noexcept {
    // The backward search starts one byte before `at`, so a position on a line break belongs to
    // the line it ends. With "ab", a break and "cd", position 2 gives "ab" and position 3 gives
    // "cd".
    const std::size_t previousBreak = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = (at == 0 || previousBreak == std::string_view::npos) ? 0 : previousBreak + 1;
    const std::size_t end = std::min(text.find('\n', start), text.size());
    return text.substr(start, end - start);
}

// Index and exception files are sorted by their first field in byte order;
// the licence lines at the top of an index file start with spaces, which
// sort before every lemma, so they never match a key. Returns the byte range
// of all lines whose first field equals the key (the exception files list a
// few forms twice).
std::vector<std::string_view> linesWithKey(std::string_view text, std::string_view key) {
    std::vector<std::string_view> lines;
    if (key.empty()) return lines;
    std::size_t low = 0;
    std::size_t high = text.size();
    // Both bounds stay on line boundaries. Each step drops the whole line around the middle byte
    // along with everything on its wrong side, so the range shrinks even when one long line fills
    // it.
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::string_view line = lineAround(text, middle);
        const std::size_t lineStart = static_cast<std::size_t>(line.data() - text.data());
        const std::string_view lineKey = line.starts_with(' ') ? std::string_view{} : keyOf(line);
        if (lineKey == key) {
            // Found one; gather its neighbours with the same key.
            std::size_t first = lineStart;
            // `first` is a line start, so first - 1 is the break that ends the line before, and
            // lineAround gives that line.
            while (first > 0) {
                const std::string_view before = lineAround(text, first - 1);
                if (before.starts_with(' ') || keyOf(before) != key) break;
                first = static_cast<std::size_t>(before.data() - text.data());
            }
            for (std::size_t at = first; at < text.size();) {
                const std::string_view next = lineAround(text, at);
                if (next.starts_with(' ') || keyOf(next) != key) break;
                lines.push_back(next);
                // The extra 1 steps over the line break. After a last line without one, `at` lands
                // past the end and the loop stops.
                at = static_cast<std::size_t>(next.data() - text.data()) + next.size() + 1;
            }
            return lines;
        }
        // A licence line has an empty key here and lies above all lemmas, so the search must go on
        // below it.
        if (line.starts_with(' ') || lineKey < key)
            low = lineStart + line.size() + 1;
        else
            high = lineStart;
    }
    return lines;
}

// The start of the first line, in a file sorted by line, that does not sort
// below `key`; the size of the text when there is none. Licence lines, which
// start with spaces, sort below every key.
std::size_t firstLineNotBelow(std::string_view text, std::string_view key) noexcept {
    // The whole line is compared, not its first field, so the key may be a mere prefix. For "cat",
    // the lines "car 1", "cat 2" and "catalog 3" give the start of "cat 2", since a line sorts
    // after any proper prefix of itself.
    std::size_t low = 0;
    std::size_t high = text.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::string_view line = lineAround(text, middle);
        const std::size_t lineStart = static_cast<std::size_t>(line.data() - text.data());
        if (line < key)
            low = lineStart + line.size() + 1;
        else
            high = lineStart;
    }
    // After a last line without a line break, `low` is one past the size.
    return std::min(low, text.size());
}

}  // namespace

// Reads the fields strictly in order, since the pointer symbols, whose number varies, stand before
// the counts and offsets. The part of speech only has to be a known letter; it is not compared
// with the file the line came from.
std::optional<WordNetIndexEntry> parseWordNetIndexLine(std::string_view line) {
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    Fields fields(line);
    if (!fields.next() || !partOfSpeechFromLetter(fields.next().value_or(""))) return std::nullopt;
    const auto synsetCount = number<std::size_t>(fields.next());
    const auto pointerCount = number<std::size_t>(fields.next());
    // The limits are checked before anything is reserved or looped over, so a damaged count cannot
    // ask for a huge allocation.
    if (!synsetCount || !pointerCount || *synsetCount == 0 || *synsetCount > 1000 || *pointerCount > 100)
        return std::nullopt;
    for (std::size_t i = 0; i < *pointerCount; ++i)
        if (!fields.next()) return std::nullopt;
    // The sense count only has to be readable; the number of offsets to read comes from
    // synsetCount.
    const auto senseCount = number<std::size_t>(fields.next());
    const auto taggedCount = number<std::size_t>(fields.next());
    if (!senseCount || !taggedCount) return std::nullopt;
    WordNetIndexEntry entry;
    // Capped so that the tagged senses never outnumber the offsets in the entry.
    entry.taggedSenseCount = std::min(*taggedCount, *synsetCount);
    entry.synsetOffsets.reserve(*synsetCount);
    for (std::size_t i = 0; i < *synsetCount; ++i) {
        const auto offset = number<std::uint32_t>(fields.next());
        if (!offset) return std::nullopt;
        entry.synsetOffsets.push_back(*offset);
    }
    return entry;
}

// Each variable-length group is preceded by its count, so one misread field would shift all that
// follow; the parser therefore gives up at the first field that does not fit.
std::optional<WordNetSynset> parseWordNetSynsetLine(std::string_view line, WordNetPartOfSpeech partOfSpeech) {
    // offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt (symbol offset pos source/target)...
    // [frames] | gloss
    WordNetSynset synset;
    Fields fields(line);
    const auto offset = number<std::uint32_t>(fields.next());
    if (!offset || !number<unsigned>(fields.next())) return std::nullopt;
    const std::string_view type = fields.next().value_or("");
    const auto typePartOfSpeech = partOfSpeechFromLetter(type);
    // An "s" line passes as an adjective; a line of another part of speech is refused, because the
    // id is built from the caller's value.
    if (!typePartOfSpeech || *typePartOfSpeech != partOfSpeech) return std::nullopt;
    synset.id = {partOfSpeech, *offset};
    synset.satellite = type == "s";
    // The counts have fixed widths in the format (two hexadecimal digits,
    // three decimal ones); larger values are not a synset line.
    const auto wordCount = number<std::size_t>(fields.next(), 16);
    if (!wordCount || *wordCount == 0 || *wordCount > 0xFF) return std::nullopt;
    synset.words.reserve(*wordCount);
    for (std::size_t i = 0; i < *wordCount; ++i) {
        const auto word = fields.next();
        if (!word || !fields.next()) return std::nullopt;  // the word, then its lex_id
        synset.words.push_back(*word);
    }
    const auto pointerCount = number<std::size_t>(fields.next());
    if (!pointerCount || *pointerCount > 999) return std::nullopt;
    synset.pointers.reserve(*pointerCount);
    for (std::size_t i = 0; i < *pointerCount; ++i) {
        const auto symbol = fields.next();
        const auto targetOffset = number<std::uint32_t>(fields.next());
        const auto targetPartOfSpeech = partOfSpeechFromLetter(fields.next().value_or(""));
        const std::string_view words = fields.next().value_or("");
        // The length check must come before the split, because substr throws when its start lies
        // beyond the end. "0102" then gives source 1 and target 2.
        if (!symbol || !targetOffset || !targetPartOfSpeech || words.size() != 4) return std::nullopt;
        const auto source = number<std::uint8_t>(words.substr(0, 2), 16);
        const auto target = number<std::uint8_t>(words.substr(2, 2), 16);
        if (!source || !target) return std::nullopt;
        synset.pointers.push_back({relationFromSymbol(*symbol), {*targetPartOfSpeech, *targetOffset}, *source, *target});
    }
    // Searching for the bar skips the verb frames, which are not kept. A line without a bar is
    // still accepted and its gloss is left unset.
    const std::size_t bar = fields.rest().find('|');
    if (bar != std::string_view::npos) {
        std::string_view gloss = fields.rest().substr(bar + 1);
        while (!gloss.empty() && gloss.front() == ' ') gloss.remove_prefix(1);
        while (!gloss.empty() && gloss.back() == ' ') gloss.remove_suffix(1);
        synset.gloss = gloss;
    }
    return synset;
}

// Defined here, where MappedFile is complete, because the owning pointers need the full type to
// delete it.
WordNetDatabase::WordNetDatabase() = default;
WordNetDatabase::~WordNetDatabase() = default;

std::unique_ptr<WordNetDatabase> WordNetDatabase::open(const std::filesystem::path& folder) {
    std::unique_ptr<WordNetDatabase> database(new WordNetDatabase());
    for (std::size_t i = 0; i < fileSuffixes.size(); ++i) {
        const std::string suffix(fileSuffixes[i]);
        database->index[i] = MappedFile::open(folder / ("index." + suffix));
        database->data[i] = MappedFile::open(folder / ("data." + suffix));
        database->exceptions[i] = MappedFile::open(folder / (suffix + ".exc"));
        // All twelve files are required. Returning here destroys the half-filled database, which
        // unmaps those opened so far.
        if (!database->index[i] || !database->data[i] || !database->exceptions[i]) return nullptr;
    }
    database->counts = MappedFile::open(folder / "cntlist.rev");
    // The count file may be absent: nothing is added to the total then, and taggedCount answers 0
    // for every lemma.
    if (database->counts) {
        // sense_key sense_number tag_cnt, one sense a line
        const std::string_view text = database->counts->text();
        for (std::size_t at = 0; at < text.size();) {
            const std::string_view line = lineAround(text, at);
            // Only the text after the last space is added; an unreadable number counts as 0 and
            // does not make open fail.
            if (const std::size_t space = line.rfind(' '); space != std::string_view::npos)
                database->totalCount += number<std::uint64_t>(line.substr(space + 1)).value_or(0);
            at += line.size() + 1;
        }
    }
    return database;
}

// Gives nullopt both for an unknown lemma and for a line that cannot be parsed, so contains() can
// be true where this finds nothing. Of several lines with the same key only the first is read.
std::optional<WordNetIndexEntry> WordNetDatabase::lookup(std::string_view lemma, WordNetPartOfSpeech partOfSpeech) const {
    const auto lines = linesWithKey(index[indexOf(partOfSpeech)]->text(), lemma);
    if (lines.empty()) return std::nullopt;
    return parseWordNetIndexLine(lines.front());
}

bool WordNetDatabase::contains(std::string_view lemma, WordNetPartOfSpeech partOfSpeech) const {
    return !linesWithKey(index[indexOf(partOfSpeech)]->text(), lemma).empty();
}

// A form listed on several lines gets the bases of all of them, in file order and with repeats
// kept; a form without an exception gives an empty list.
std::vector<std::string_view> WordNetDatabase::exceptionBases(std::string_view word, WordNetPartOfSpeech partOfSpeech) const {
    std::vector<std::string_view> bases;
    for (const std::string_view line : linesWithKey(exceptions[indexOf(partOfSpeech)]->text(), word)) {
        Fields fields(line);
        fields.next();  // the inflected form itself
        while (const auto base = fields.next()) bases.push_back(*base);
    }
    return bases;
}

std::uint64_t WordNetDatabase::taggedCount(std::string_view lemma) const {
    if (!counts || lemma.empty()) return 0;
    // Sense keys start with the lemma and "%"; the file is sorted by key, so
    // a lemma's senses are adjacent.
    const std::string prefix = std::string(lemma) + '%';
    const std::string_view text = counts->text();
    std::uint64_t sum = 0;
    for (std::size_t at = firstLineNotBelow(text, prefix); at < text.size();) {
        const std::string_view line = lineAround(text, at);
        // Matching lines are adjacent, so the first one without the prefix ends the sum.
        if (!line.starts_with(prefix)) break;
        if (const std::size_t space = line.rfind(' '); space != std::string_view::npos)
            sum += number<std::uint64_t>(line.substr(space + 1)).value_or(0);
        at += line.size() + 1;
    }
    return sum;
}

// The exception files are asked too, so the beginning of an irregular form counts even when no
// lemma starts that way. One probe per file is enough: if any line has the prefix, the first line
// not below it does.
bool WordNetDatabase::hasLemmaStartingWith(std::string_view prefix, WordNetPartOfSpeech partOfSpeech) const {
    for (const MappedFile* file : {index[indexOf(partOfSpeech)].get(), exceptions[indexOf(partOfSpeech)].get()}) {
        const std::string_view text = file->text();
        const std::size_t at = firstLineNotBelow(text, prefix);
        if (at < text.size() && lineAround(text, at).starts_with(prefix)) return true;
    }
    return false;
}

std::uint64_t WordNetDatabase::totalTaggedCount() const { return totalCount; }

std::optional<WordNetSynset> WordNetDatabase::synset(WordNetSynsetID id) const {
    const std::string_view text = data[indexOf(id.partOfSpeech)]->text();
    // A synset's offset is the start of its line.
    if (id.offset >= text.size() || (id.offset > 0 && text[id.offset - 1] != '\n')) return std::nullopt;
    // The parser gets exactly one line, so it cannot take fields from the next synset.
    const std::size_t end = std::min(text.find('\n', id.offset), text.size());
    auto synset = parseWordNetSynsetLine(text.substr(id.offset, end - id.offset), id.partOfSpeech);
    // The line repeats its own offset as its first field; a mismatch means the id does not belong
    // to this line.
    if (!synset || synset->id.offset != id.offset) return std::nullopt;
    return synset;
}

}  // namespace tinkerdesk
