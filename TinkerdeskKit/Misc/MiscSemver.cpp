/*
 * Reads semantic versions and npm, Cargo and Composer ranges, tests one against the other, sorts
 * lists and works out bumped versions. A range becomes a list of alternative sets of plain
 * comparators: parseRange cuts the text into pieces, readSet cuts a piece into tokens, and the
 * expand functions turn shorthand such as ^1.2 into bounds. SemverRange::satisfies then needs
 * nothing but SemverVersion::compare, on which sorting and the highest and lowest picks in analyze
 * rest too. Parsing failures travel up as a SemverError holding a finished message, while a bump
 * that would overflow gives nothing. No state is kept between calls.
 */
#include "TinkerdeskKit/Misc/MiscSemver.h"

#include <algorithm>
#include <limits>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

Unexpected<SemverError> failure(std::string message) { return Unexpected(SemverError{std::move(message)}); }

bool isASCIIDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool isASCIIAlnumOrHyphen(char c) noexcept {
    return isASCIIDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}
// False for empty text, so a missing number is never taken for digits and decimalValue gets at
// least one character.
bool allDigits(std::string_view text) noexcept {
    return !text.empty() && std::all_of(text.begin(), text.end(), isASCIIDigit);
}
// True for empty text, which is why callers test for an empty identifier first and report it with
// its own message.
bool allIdentifierCharacters(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), isASCIIAlnumOrHyphen);
}

// Digits only (checked by the caller); nothing when the value needs more than 64 bits.
std::optional<std::uint64_t> decimalValue(std::string_view digits) noexcept {
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since unsigned arithmetic would wrap silently. With value
        // 1844674407370955161, a digit 5 gives a limit of 1844674407370955161 and passes, reaching
        // exactly the largest number; a digit 6 gives a limit one lower and is refused.
        if (value > (largest - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Every piece between separators, empty ones included.
std::vector<std::string_view> splitKeepingEmpty(std::string_view text, std::string_view separator) {
    // The pieces are views into text, so they last no longer than it does. There is at least one
    // piece, even for empty text, and "1..2" gives "1", "" and "2", which lets callers report the
    // gap. The separator must not be empty, or start would never advance.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

const char* numberName(int index) noexcept {
    static constexpr const char* names[] = {"Major", "Minor", "Patch"};
    return names[index];
}

}  // namespace

// ---------------------------------------------------------------------------
// Identifiers and versions

std::string SemverIdentifier::description() const { return isNumeric() ? std::to_string(number) : text; }

// Numeric identifiers rank below textual ones whatever their values, so 999 comes before "a". Two
// numbers compare by value, so 2 comes before 10, where a text comparison would put them the other
// way round.
std::strong_ordering operator<=>(const SemverIdentifier& a, const SemverIdentifier& b) noexcept {
    if (a.kind != b.kind) return a.isNumeric() ? std::strong_ordering::less : std::strong_ordering::greater;
    if (a.isNumeric()) return a.number <=> b.number;
    // std::string compares its chars as unsigned bytes, so this is the UTF-8 byte order.
    const int c = a.text.compare(b.text);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// Reads a full version strictly, cutting it from the right: build metadata first, then the
// pre-release, and what is left must be three numbers. Messages quote the input as given, not the
// trimmed or shortened text.
Expected<SemverVersion, SemverError> SemverVersion::parse(std::string_view input) {
    std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return failure("Empty version");
    // One leading character is dropped at most: "v1.2.3" and "=1.2.3" are read, but "=v1.2.3"
    // leaves "v1" as the major number and fails.
    if (text.front() == 'v' || text.front() == 'V' || text.front() == '=') text.remove_prefix(1);

    SemverVersion version;
    // The plus sign must be looked for before the hyphen, because build metadata may itself hold
    // hyphens. In 1.0.0+a-b the hyphen belongs to the build identifier "a-b"; cutting at it first
    // would make "b" a pre-release.
    if (const std::size_t plus = text.find('+'); plus != std::string_view::npos) {
        for (std::string_view id : splitKeepingEmpty(text.substr(plus + 1), ".")) {
            if (id.empty()) return failure("Empty build metadata identifier in " + quoted(input));
            if (!allIdentifierCharacters(id))
                return failure("Build metadata " + quoted(id) + " may only use 0-9, A-Z, a-z and -");
            version.build.emplace_back(id);
        }
        text = text.substr(0, plus);
    }

    std::string_view core = text;
    // Cuts at the first hyphen, so later ones stay inside identifiers: 1.0.0-alpha-1 has the
    // single identifier "alpha-1".
    if (const std::size_t hyphen = text.find('-'); hyphen != std::string_view::npos) {
        for (std::string_view id : splitKeepingEmpty(text.substr(hyphen + 1), ".")) {
            if (id.empty()) return failure("Empty pre-release identifier in " + quoted(input));
            if (!allIdentifierCharacters(id))
                return failure("Pre-release " + quoted(id) + " may only use 0-9, A-Z, a-z and -");
            // An identifier made of digits alone is stored as a number so that it compares by
            // value. Then a leading zero is refused, as "01" and "1" would become the same number;
            // "0" itself is fine, and "01a" is text, to which the rule does not apply.
            if (allDigits(id)) {
                if (id.size() > 1 && id.front() == '0')
                    return failure("Numeric pre-release identifier " + quoted(id) + " has a leading zero");
                const std::optional<std::uint64_t> value = decimalValue(id);
                if (!value) return failure("Pre-release number " + quoted(id) + " is too large");
                version.prerelease.push_back(SemverIdentifier::numeric(*value));
            } else {
                version.prerelease.push_back(SemverIdentifier::alpha(std::string(id)));
            }
        }
        core = text.substr(0, hyphen);
    }

    const std::vector<std::string_view> parts = splitKeepingEmpty(core, ".");
    if (parts.size() > 3) return failure(quoted(input) + " has more than three version numbers");
    // The message completes what was typed into an example: "1" suggests 1.0.0 and "1.2" suggests
    // 1.2.0.
    if (parts.size() < 3) {
        const char* example = parts.size() == 1 ? ".0.0)" : ".0)";
        return failure(quoted(input) + " needs MAJOR.MINOR.PATCH (e.g. " + std::string(core) + example);
    }
    // Pointers into version let one loop check the three numbers and store them; their order must
    // match numberName, which supplies the name used in the messages.
    std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
    for (int i = 0; i < 3; ++i) {
        const std::string_view part = parts[static_cast<std::size_t>(i)];
        const std::string name = numberName(i);
        if (part.empty()) return failure(name + " version is empty in " + quoted(input));
        if (!allDigits(part)) return failure(name + " " + quoted(part) + " isn\u2019t a number");
        if (part.size() > 1 && part.front() == '0') return failure(name + " " + quoted(part) + " has a leading zero");
        const std::optional<std::uint64_t> value = decimalValue(part);
        if (!value) return failure(name + " " + quoted(part) + " is too large");
        *fields[i] = *value;
    }
    return version;
}

std::string SemverVersion::description() const {
    std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!prerelease.empty()) {
        out += '-';
        for (std::size_t i = 0; i < prerelease.size(); ++i) {
            if (i) out += '.';
            out += prerelease[i].description();
        }
    }
    if (!build.empty()) out += "+" + joined(build, ".");
    return out;
}

// Gives exactly -1, 0 or 1, and analyze relies on those values. Build metadata is left out, so
// 1.0.0+a and 1.0.0+b compare as 0.
int SemverVersion::compare(const SemverVersion& a, const SemverVersion& b) noexcept {
    const auto sign = [](std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; };
    if (a.major != b.major) return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
    if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
    // With equal numbers, a version without a pre-release ranks above one with it: 1.0.0-rc.1
    // comes before 1.0.0. This has to be settled before the identifier loop, where an empty list
    // would otherwise count as the shorter and so the lower one.
    if (a.prerelease.empty() || b.prerelease.empty()) {
        if (a.prerelease.empty() == b.prerelease.empty()) return 0;
        return a.prerelease.empty() ? 1 : -1;
    }
    const std::size_t common = std::min(a.prerelease.size(), b.prerelease.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int c = sign(a.prerelease[i] <=> b.prerelease[i])) return c;
    }
    // When the shared identifiers are equal, the longer list wins: 1.0.0-alpha comes before
    // 1.0.0-alpha.1.
    if (a.prerelease.size() == b.prerelease.size()) return 0;
    return a.prerelease.size() < b.prerelease.size() ? -1 : 1;
}

// Build metadata goes into the hash although compare ignores it, so an equality used with this
// hash must tell builds apart too; compare() == 0 would not do, because equal keys must hash
// alike.
std::size_t SemverVersionHash::operator()(const SemverVersion& v) const noexcept {
    std::size_t seed = 0;
    hashCombine(seed, v.major);
    hashCombine(seed, v.minor);
    hashCombine(seed, v.patch);
    // The list sizes are hashed ahead of the items so that the border between the two lists
    // counts: 1.0.0-a.b and 1.0.0-a+b hold the same identifiers but feed in different sequences.
    // The kind does the same for a number against text.
    hashCombine(seed, v.prerelease.size());
    for (const SemverIdentifier& id : v.prerelease) {
        hashCombine(seed, static_cast<std::size_t>(id.kind));
        if (id.isNumeric()) hashCombine(seed, id.number);
        else hashCombine(seed, id.text);
    }
    hashCombine(seed, v.build.size());
    for (const std::string& b : v.build) hashCombine(seed, b);
    return seed;
}

// ---------------------------------------------------------------------------
// Comparators, ranges and flavours

std::string_view rawValue(SemverComparator::Op op) noexcept {
    switch (op) {
        case SemverComparator::Op::lt: return "<";
        case SemverComparator::Op::lte: return "<=";
        case SemverComparator::Op::gt: return ">";
        case SemverComparator::Op::gte: return ">=";
        case SemverComparator::Op::eq: return "=";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // that warns about unhandled enumerators can point at a newly added one.
    return "=";
}

// Searches by the text rawValue gives, so the symbols are written down once. The match is exact,
// and a new operator has to be added to this list as well.
std::optional<SemverComparator::Op> semverComparatorOp(std::string_view raw) noexcept {
    using Op = SemverComparator::Op;
    for (Op op : {Op::lt, Op::lte, Op::gt, Op::gte, Op::eq}) {
        if (rawValue(op) == raw) return op;
    }
    return std::nullopt;
}

// An exact comparator is written as the bare version, without "=". Reading that text back as a
// Cargo range would make it a caret range, so the output follows the npm manner.
std::string SemverComparator::description() const {
    if (op == Op::eq) return version.description();
    return std::string(rawValue(op)) + version.description();
}

namespace {

// Here c is the result of comparing the tested version with the bound, in that order; swapping the
// two would turn every inequality round.
bool passes(SemverComparator::Op op, int c) noexcept {
    switch (op) {
        case SemverComparator::Op::lt: return c < 0;
        case SemverComparator::Op::lte: return c <= 0;
        case SemverComparator::Op::gt: return c > 0;
        case SemverComparator::Op::gte: return c >= 0;
        case SemverComparator::Op::eq: return c == 0;
    }
    return false;
}

bool sameCore(const SemverVersion& a, const SemverVersion& b) noexcept {
    return a.major == b.major && a.minor == b.minor && a.patch == b.patch;
}

}  // namespace

// One passing set is enough, and within a set every comparator must pass. An empty set passes for
// each version, which is how "*" works, while a range with no sets at all accepts nothing.
bool SemverRange::satisfies(const SemverVersion& version, bool includePrerelease) const {
    for (const std::vector<SemverComparator>& set : sets) {
        const bool all = std::all_of(set.begin(), set.end(), [&](const SemverComparator& c) {
            return passes(c.op, SemverVersion::compare(version, c.version));
        });
        if (!all) continue;
        // A pre-release that lies within the bounds still needs a comparator in the same set that
        // names a pre-release of the same three numbers. With >=1.2.3-beta.1 <2.0.0-0,
        // 1.2.3-beta.2 is accepted but 1.3.0-beta is not, unless includePrerelease is set. The -0
        // upper bounds also count as pre-releases, yet let nothing extra in, since no version with
        // the same numbers ranks below -0.
        if (!version.isPrerelease() || includePrerelease) return true;
        const bool named = std::any_of(set.begin(), set.end(), [&](const SemverComparator& c) {
            return c.version.isPrerelease() && sameCore(c.version, version);
        });
        if (named) return true;
    }
    return false;
}

// Writes the expanded comparators, not the text the range was read from: ^1.2.3 comes out as
// ">=1.2.3 <2.0.0-0".
std::string SemverRange::description() const {
    std::vector<std::string> texts;
    texts.reserve(sets.size());
    for (const std::vector<SemverComparator>& set : sets) {
        if (set.empty()) {
            texts.emplace_back("*");
            continue;
        }
        std::vector<std::string> parts;
        parts.reserve(set.size());
        for (const SemverComparator& c : set) parts.push_back(c.description());
        texts.push_back(joined(parts, " "));
    }
    return joined(texts, " || ");
}

std::string_view rawValue(SemverRangeFlavor flavor) noexcept {
    switch (flavor) {
        case SemverRangeFlavor::npm: return "npm";
        case SemverRangeFlavor::cargo: return "Cargo";
        case SemverRangeFlavor::composer: return "Composer";
    }
    return "npm";
}

std::optional<SemverRangeFlavor> semverRangeFlavor(std::string_view raw) noexcept {
    for (SemverRangeFlavor flavor : allSemverRangeFlavors) {
        if (rawValue(flavor) == raw) return flavor;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Reading ranges

namespace {

using Op = SemverComparator::Op;

// A version whose trailing numbers may be missing or wildcards, both held as unset. readPartial
// keeps unset fields at the end, so a set patch means minor and major are set too, and the expand
// functions dereference them on that ground. The pre-release and build lists are filled only when
// all three numbers are given.
struct Partial {
    std::optional<std::uint64_t> major, minor, patch;
    std::vector<SemverIdentifier> prerelease;
    std::vector<std::string> build;
};

bool isWildcard(std::string_view piece) noexcept { return piece == "*" || piece == "x" || piece == "X"; }

// Reads 1, 1.2, 1.x or a full version. Empty text and a lone wildcard give a Partial with nothing
// set, meaning any version, so an operator standing alone is not an error here.
Expected<Partial, SemverError> readPartial(std::string_view input) {
    std::string_view text = Unicode::trimmedHorizontal(input);
    if (!text.empty() && (text.front() == 'v' || text.front() == 'V' || text.front() == '=')) text.remove_prefix(1);
    Partial partial;
    if (text.empty() || isWildcard(text)) return partial;

    // Cuts at whichever of hyphen and plus comes first, and the suffix keeps that character, so
    // SemverVersion::parse can later tell a pre-release from build metadata.
    const std::size_t cut = text.find_first_of("-+");
    const std::string_view core = text.substr(0, cut);
    const std::string_view suffix = cut == std::string_view::npos ? std::string_view{} : text.substr(cut);

    const std::vector<std::string_view> pieces = splitKeepingEmpty(core, ".");
    if (pieces.size() > 3 || std::any_of(pieces.begin(), pieces.end(), [](auto p) { return p.empty(); }))
        return failure(quoted(input) + " isn\u2019t a version");
    std::optional<std::uint64_t>* fields[] = {&partial.major, &partial.minor, &partial.patch};
    bool sawWildcard = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (isWildcard(pieces[i])) {
            sawWildcard = true;
            continue;
        }
        // Text that is not digits and a number beyond 64 bits both end up as no value and share
        // one message.
        const std::optional<std::uint64_t> value = allDigits(pieces[i]) ? decimalValue(pieces[i]) : std::nullopt;
        if (!value) return failure(quoted(pieces[i]) + " in " + quoted(input) + " isn\u2019t a number or x");
        // Wildcards may only trail: 1.x.x is read, 1.x.3 is refused. This is what keeps the unset
        // fields of Partial at the end.
        if (sawWildcard) return failure(quoted(input) + ": a number can\u2019t follow a wildcard");
        *fields[i] = *value;
    }

    if (!suffix.empty()) {
        if (!partial.patch) return failure(quoted(input) + ": a pre-release needs a full MAJOR.MINOR.PATCH");
        // The suffix goes through the full version parser, so identifier rules live in one place.
        // The core is rebuilt from the numbers already read, which leaves the suffix as the part
        // that can still fail.
        const std::string full = std::to_string(*partial.major) + "." + std::to_string(*partial.minor) + "." +
                                 std::to_string(*partial.patch) + std::string(suffix);
        Expected<SemverVersion, SemverError> version = SemverVersion::parse(full);
        if (!version) return Unexpected(std::move(version).error());
        partial.prerelease = std::move(version->prerelease);
        partial.build = std::move(version->build);
    }
    return partial;
}

// Builds the comparators of one token; the only failure is a number that
// would have to pass the largest one.
class Expander {
public:
    Expander(std::vector<SemverComparator>& out, std::string_view text) : out_(out), text_(text) {}

    bool overflowed() const noexcept { return overflowed_; }
    SemverError overflowError() const {
        return {quoted(text_) + " reaches past the largest version number, 18446744073709551615"};
    }

    // At the largest number it returns n unchanged and raises a flag instead of wrapping to 0,
    // which would turn an upper bound into one that accepts nothing. The expansion can then run on
    // without checks; whoever made the Expander must test overflowed() before using the result.
    std::uint64_t next(std::uint64_t n) {
        if (n == largest) {
            overflowed_ = true;
            return n;
        }
        return n + 1;
    }

    void add(Op op, std::uint64_t major, std::uint64_t minor, std::uint64_t patch,
             std::vector<SemverIdentifier> prerelease = {}, std::vector<std::string> build = {}) {
        out_.push_back({op, SemverVersion{major, minor, patch, std::move(prerelease), std::move(build)}});
    }
    // The lowest pre-release of a version: -0.
    void addBelow(std::uint64_t major, std::uint64_t minor, std::uint64_t patch) {
        add(Op::lt, major, minor, patch, {SemverIdentifier::numeric(0)});
    }

private:
    // Both refer to data of the caller: comparators are appended straight to its set, and the text
    // serves only the overflow message. An Expander must not outlive either.
    std::vector<SemverComparator>& out_;
    std::string_view text_;
    bool overflowed_ = false;
};

void expandOperator(Expander& e, Op op, const Partial& p) {
    if (!p.major) {
        // Nothing is below or above every version, so "<*" and ">*" become <0.0.0-0, which no
        // version meets. "<=*" and ">=*" add no comparator and so limit nothing.
        if (op == Op::lt || op == Op::gt) e.addBelow(0, 0, 0);
        return;
    }
    const std::uint64_t M = *p.major;
    if (p.patch) {
        e.add(op, M, *p.minor, *p.patch, p.prerelease, p.build);
        return;
    }
    const bool hasMinor = p.minor.has_value();
    const std::uint64_t m = p.minor.value_or(0);
    switch (op) {
        case Op::lte:
            if (hasMinor) e.addBelow(M, e.next(m), 0);
            else e.addBelow(e.next(M), 0, 0);
            break;
        case Op::gte: e.add(Op::gte, M, m, 0); break;
        case Op::lt: e.addBelow(M, m, 0); break;
        case Op::gt:
            if (hasMinor) e.add(Op::gte, M, e.next(m), 0);
            else e.add(Op::gte, e.next(M), 0, 0);
            break;
        case Op::eq: break;
    }
}

// The upper bound raises the leftmost number that is not zero: ^1.2.3 ends at <2.0.0-0, ^0.2.3 at
// <0.3.0-0 and ^0.0.3 at <0.0.4-0. When the given numbers are all zero, the last one given is
// raised: ^0 ends at <1.0.0-0 and ^0.0 at <0.1.0-0.
void expandCaret(Expander& e, const Partial& p) {
    if (!p.major) return;
    const std::uint64_t M = *p.major;
    const std::uint64_t m = p.minor.value_or(0);
    e.add(Op::gte, M, m, p.patch.value_or(0), p.prerelease);
    if (M != 0 || !p.minor) e.addBelow(e.next(M), 0, 0);
    else if (!p.patch || m != 0) e.addBelow(0, e.next(m), 0);
    else e.addBelow(0, 0, e.next(*p.patch));
}

// With three numbers the minor is held: ~1.2.3 is >=1.2.3 <1.3.0-0. With major alone, ~1 runs to
// <2.0.0-0. The widens flag matters just for two numbers, where ~1.2 ends at <1.3.0-0 without it
// and at <2.0.0-0 with it.
void expandTilde(Expander& e, const Partial& p, bool widens) {
    if (!p.major) return;
    const std::uint64_t M = *p.major;
    if (!p.minor) {
        e.add(Op::gte, M, 0, 0);
        e.addBelow(e.next(M), 0, 0);
    } else if (p.patch) {
        e.add(Op::gte, M, *p.minor, *p.patch, p.prerelease, p.build);
        e.addBelow(M, e.next(*p.minor), 0);
    } else {
        e.add(Op::gte, M, *p.minor, 0);
        if (widens) e.addBelow(e.next(M), 0, 0);
        else e.addBelow(M, e.next(*p.minor), 0);
    }
}

// A version without an operator, or after "=". Missing parts span their whole range, so 1.2 is
// >=1.2.0 <1.3.0-0, and only three given numbers make an exact match. A lone wildcard adds nothing
// and accepts whatever the rest of the set does.
void expandXRange(Expander& e, const Partial& p) {
    if (!p.major) return;
    const std::uint64_t M = *p.major;
    if (!p.minor) {
        e.add(Op::gte, M, 0, 0);
        e.addBelow(e.next(M), 0, 0);
    } else if (!p.patch) {
        e.add(Op::gte, M, *p.minor, 0);
        e.addBelow(M, e.next(*p.minor), 0);
    } else {
        e.add(Op::eq, M, *p.minor, *p.patch, p.prerelease, p.build);
    }
}

// The shorthand a token uses. The accompanying Op counts for the op case alone; wideTilde is "~>",
// which widens in each flavour, where a plain tilde widens for Composer only.
enum class Sugar { op, caret, tilde, wideTilde, xrange };

// The bool in the result carries no news, as it is true on each success. After an overflow,
// comparators may already sit in out; readSet drops the whole set on an error, so they go no
// further.
Expected<bool, SemverError> expand(std::vector<SemverComparator>& out, Sugar sugar, Op op, std::string_view text,
                                   bool composer) {
    Expected<Partial, SemverError> partial = readPartial(text);
    if (!partial) return Unexpected(std::move(partial).error());
    Expander e(out, text);
    switch (sugar) {
        case Sugar::op: expandOperator(e, op, *partial); break;
        case Sugar::caret: expandCaret(e, *partial); break;
        case Sugar::tilde: expandTilde(e, *partial, composer); break;
        case Sugar::wideTilde: expandTilde(e, *partial, true); break;
        case Sugar::xrange: expandXRange(e, *partial); break;
    }
    if (e.overflowed()) return Unexpected(e.overflowError());
    return true;
}

Expected<bool, SemverError> readToken(std::vector<SemverComparator>& out, std::string_view token,
                                      SemverRangeFlavor flavor) {
    const bool composer = flavor == SemverRangeFlavor::composer;
    // Longer operators come first, since the first matching prefix wins: with "<" ahead of "<=",
    // the token "<=1.2" would be read as "<" followed by "=1.2", and the "=" would then be dropped
    // in silence. "~>" stands before "~" below for the same kind of reason.
    static constexpr std::pair<std::string_view, Op> operators[] = {
        {"<=", Op::lte}, {">=", Op::gte}, {"<", Op::lt}, {">", Op::gt}};
    for (const auto& [prefix, op] : operators) {
        if (token.starts_with(prefix)) return expand(out, Sugar::op, op, token.substr(prefix.size()), composer);
    }
    if (token.starts_with("^")) return expand(out, Sugar::caret, Op::eq, token.substr(1), composer);
    if (token.starts_with("~>")) return expand(out, Sugar::wideTilde, Op::eq, token.substr(2), composer);
    if (token.starts_with("~")) return expand(out, Sugar::tilde, Op::eq, token.substr(1), composer);
    if (token.starts_with("=")) return expand(out, Sugar::xrange, Op::eq, token.substr(1), composer);

    // Decides early whether the token looks like a version at all, so that a word such as "latest"
    // is reported as unreadable in the range and not as a bad number.
    const Unicode::DecodedScalar first = Unicode::decodeScalar(token, 0);
    const bool numeric = !first.malformed && Unicode::isNumber(first.scalar);
    if (!numeric && first.scalar != U'v' && !isWildcard(token))
        return failure("Couldn\u2019t read " + quoted(token) + " in the range");

    // Without an operator, the flavour decides: 1.2.3 is an exact version for npm and Composer,
    // but means ^1.2.3 for Cargo. A Cargo token with a wildcard, such as 1.2.*, keeps its X-range
    // meaning.
    Sugar sugar = Sugar::xrange;
    if (flavor == SemverRangeFlavor::cargo) {
        Expected<Partial, SemverError> partial = readPartial(token);
        if (!partial) return Unexpected(std::move(partial).error());
        const bool wild = !partial->major || token.find_first_of("*xX") != std::string_view::npos;
        if (!wild) sugar = Sugar::caret;
    }
    return expand(out, sugar, Op::eq, token, composer);
}

// The white space after an operator is dropped, so ">= 1.2" reads as one
// token. The same as replacing "(<=|>=|<|>|=|\^|~>|~)\s+" by its group, in
// one pass.
std::string joinOperators(std::string_view text) {
    static constexpr std::string_view operators[] = {"<=", ">=", "<", ">", "=", "^", "~>", "~"};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool joinedOne = false;
        for (std::string_view op : operators) {
            if (text.substr(i).starts_with(op)) {
                std::size_t j = i + op.size();
                while (j < text.size()) {
                    const Unicode::DecodedScalar d = Unicode::decodeScalar(text, j);
                    if (d.malformed || !Unicode::isRegexSpaceScalar(d.scalar)) break;
                    j += d.length;
                }
                // An operator with no space after it needs no joining, so the search goes on and
                // in the end the byte is copied as it is; ">=1.2" passes through unchanged.
                if (j == i + op.size()) continue;
                out += op;
                i = j;
                joinedOne = true;
                break;
            }
        }
        // Copying byte by byte keeps multi-byte characters whole: the operators are ASCII, and in
        // UTF-8 no byte of a longer character equals an ASCII one.
        if (!joinedOne) out += text[i++];
    }
    return out;
}

// A run of white space gives no empty tokens, because a piece is stored only when it has length.
// The tokens are views into text.
std::vector<std::string_view> splitAtWhitespace(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0, start = 0;
    while (i < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
        if (!d.malformed && Unicode::isWhitespace(d.scalar)) {
            if (i > start) tokens.push_back(text.substr(start, i - start));
            start = i + d.length;
        }
        i += d.length;
    }
    if (start < text.size()) tokens.push_back(text.substr(start));
    return tokens;
}

Expected<std::vector<SemverComparator>, SemverError> readSet(std::string_view piece, SemverRangeFlavor flavor) {
    std::vector<SemverComparator> set;
    // An empty piece leaves the set without comparators, which accepts any release. So "1.2.3 ||"
    // is a range with a second, unlimited alternative.
    if (piece.empty()) return set;

    // The spaces around the hyphen tell a range from a pre-release: "1.2.3 - 2" is a range,
    // "1.2.3-2" a version. The lower end fills missing numbers with 0, while an incomplete upper
    // end covers its whole span, so "1.2 - 2.3" becomes >=1.2.0 <2.4.0-0 and "1.2 - 2.3.4" ends at
    // <=2.3.4. Only the upper end can overflow, which is why the message quotes it.
    if (const std::size_t dash = piece.find(" - "); dash != std::string_view::npos) {
        Expected<Partial, SemverError> lower = readPartial(piece.substr(0, dash));
        if (!lower) return Unexpected(std::move(lower).error());
        const std::string_view upperText = piece.substr(dash + 3);
        Expected<Partial, SemverError> upper = readPartial(upperText);
        if (!upper) return Unexpected(std::move(upper).error());
        Expander e(set, upperText);
        if (lower->major)
            e.add(Op::gte, *lower->major, lower->minor.value_or(0), lower->patch.value_or(0), lower->prerelease,
                  lower->build);
        if (upper->major) {
            const std::uint64_t M = *upper->major;
            if (!upper->minor) e.addBelow(e.next(M), 0, 0);
            else if (!upper->patch) e.addBelow(M, e.next(*upper->minor), 0);
            else e.add(Op::lte, M, *upper->minor, *upper->patch, upper->prerelease, upper->build);
        }
        if (e.overflowed()) return Unexpected(e.overflowError());
        return set;
    }

    std::string text(piece);
    // In Cargo and Composer ranges a comma joins conditions just as a space does. For npm it stays
    // in the token, which then fails to read.
    if (flavor != SemverRangeFlavor::npm) std::replace(text.begin(), text.end(), ',', ' ');
    // Held in a variable because the tokens are views into it; a temporary inside the loop header
    // could be gone before the first token is read.
    const std::string cleaned = joinOperators(text);
    for (std::string_view token : splitAtWhitespace(cleaned)) {
        Expected<bool, SemverError> read = readToken(set, token, flavor);
        if (!read) return Unexpected(std::move(read).error());
    }
    return set;
}

}  // namespace

namespace SemverTool {

Expected<SemverRange, SemverError> parseRange(std::string_view input, SemverRangeFlavor flavor) {
    const std::string_view text = Unicode::trimmed(input);
    std::vector<std::string_view> pieces;
    // Declared outside the branch since the pieces may point into it until the end of the
    // function.
    std::string composerText;
    if (flavor == SemverRangeFlavor::composer) {
        composerText.reserve(text.size());
        // Composer takes both "|" and "||" as OR. Writing a pair as one bar lets a single split
        // handle the two: "1.0 || 2.0" and "1.0 | 2.0" give the same pieces.
        for (std::size_t i = 0; i < text.size(); ++i) {
            composerText += text[i];
            if (text[i] == '|' && i + 1 < text.size() && text[i + 1] == '|') ++i;
        }
        pieces = splitKeepingEmpty(composerText, "|");
    } else {
        if (flavor == SemverRangeFlavor::cargo && text.find("||") != std::string_view::npos)
            return failure("Cargo requirements don\u2019t support || \u2014 use commas for AND");
        pieces = splitKeepingEmpty(text, "||");
    }

    SemverRange range;
    range.sets.reserve(pieces.size());
    // One unreadable alternative fails the whole range, so a mistyped piece is reported instead of
    // quietly narrowing what the range accepts.
    for (std::string_view piece : pieces) {
        Expected<std::vector<SemverComparator>, SemverError> set = readSet(Unicode::trimmedHorizontal(piece), flavor);
        if (!set) return Unexpected(std::move(set).error());
        range.sets.push_back(std::move(*set));
    }
    return range;
}

// ---------------------------------------------------------------------------
// Lists

namespace {

// Items are separated by line breaks or commas, and blank ones vanish. Once maxListItems items are
// held, further ones are dropped without an error, so the counts in analyze cover the kept items
// only. The items are views into list.
std::vector<std::string_view> listItems(std::string_view list) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    const auto take = [&](std::size_t end) {
        const std::string_view piece = Unicode::trimmedHorizontal(list.substr(start, end - start));
        if (!piece.empty() && items.size() < maxListItems) items.push_back(piece);
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '\n' || c == '\r' || c == ',') {
            take(i);
            if (c == '\r' && i + 1 < list.size() && list[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    take(list.size());
    return items;
}

}  // namespace

// A blank range and an unreadable one both leave result.range unset, and then no entry gets a
// satisfies value; the unreadable one also fills rangeError. The versions are read and sorted
// either way.
ListResult analyze(std::string_view list, std::string_view rangeText, SemverRangeFlavor flavor,
                   bool includePrerelease, bool descending) {
    ListResult result;
    if (!Unicode::trimmedHorizontal(rangeText).empty()) {
        Expected<SemverRange, SemverError> range = parseRange(rangeText, flavor);
        if (range) result.range = std::move(*range);
        else result.rangeError = std::move(range).error().message;
    }

    std::vector<ListEntry> valid, invalid;
    const std::vector<std::string_view> items = listItems(list);
    for (std::size_t id = 0; id < items.size(); ++id) {
        // The id is the position among the non-blank items, so it still tells the input order
        // after sorting.
        ListEntry entry{id, std::string(items[id]), std::nullopt, std::nullopt, std::nullopt};
        Expected<SemverVersion, SemverError> version = SemverVersion::parse(items[id]);
        if (version) {
            // Tested before the next line moves the version away.
            if (result.range) entry.satisfies = result.range->satisfies(*version, includePrerelease);
            entry.version = std::move(*version);
            valid.push_back(std::move(entry));
        } else {
            entry.error = std::move(version).error().message;
            invalid.push_back(std::move(entry));
        }
    }

    // The stable sort keeps versions that compare equal, such as 1.0.0+b and 1.0.0+a, in input
    // order in both directions; reversing an ascending result would not.
    std::stable_sort(valid.begin(), valid.end(), [descending](const ListEntry& a, const ListEntry& b) {
        const int c = SemverVersion::compare(*a.version, *b.version);
        return descending ? c > 0 : c < 0;
    });

    const ListEntry* highest = nullptr;
    const ListEntry* lowest = nullptr;
    for (const ListEntry& entry : valid) {
        // An entry without a satisfies value differs from true as well, so without a range nothing
        // is picked.
        if (entry.satisfies != true) continue;
        // Ties (versions that differ only in build metadata) go to the earlier item.
        const auto better = [&](const ListEntry* held, int wanted) {
            if (!held) return true;
            const int c = SemverVersion::compare(*entry.version, *held->version);
            return c == wanted || (c == 0 && entry.id < held->id);
        };
        if (better(highest, 1)) highest = &entry;
        if (better(lowest, -1)) lowest = &entry;
    }
    // Copied while valid still owns the entries. The pointers reach into that vector, and
    // appending the invalid entries below may reallocate the storage it hands over.
    if (highest) result.maxSatisfying = highest->version;
    if (lowest) result.minSatisfying = lowest->version;

    result.validCount = valid.size();
    result.invalidCount = invalid.size();
    result.entries = std::move(valid);
    // Unreadable items follow the sorted versions, in input order whichever way the sort runs.
    for (ListEntry& entry : invalid) result.entries.push_back(std::move(entry));
    return result;
}

// ---------------------------------------------------------------------------
// Bumps

std::string_view rawValue(Bump bump) noexcept {
    switch (bump) {
        case Bump::major: return "major";
        case Bump::minor: return "minor";
        case Bump::patch: return "patch";
        case Bump::premajor: return "premajor";
        case Bump::preminor: return "preminor";
        case Bump::prepatch: return "prepatch";
        case Bump::prerelease: return "prerelease";
    }
    return "major";
}

std::string_view title(Bump bump) noexcept {
    switch (bump) {
        case Bump::major: return "Major";
        case Bump::minor: return "Minor";
        case Bump::patch: return "Patch";
        case Bump::premajor: return "Pre-major";
        case Bump::preminor: return "Pre-minor";
        case Bump::prepatch: return "Pre-patch";
        case Bump::prerelease: return "Pre-release";
    }
    return "Major";
}

std::optional<Bump> bumpKind(std::string_view raw) noexcept {
    for (Bump bump : allBumps) {
        if (rawValue(bump) == raw) return bump;
    }
    return std::nullopt;
}

// Gives the next version of the chosen kind, or nothing when a number that must grow is already
// the largest. Build metadata is not carried over. The pre-kinds and a fresh pre-release start at
// preid.0, or at a plain 0 when preid is blank: 1.2.3 with "beta" and prepatch becomes
// 1.2.4-beta.0.
std::optional<SemverVersion> bump(const SemverVersion& version, Bump kind, std::string_view preid) {
    const std::string_view id = Unicode::trimmedHorizontal(preid);
    std::vector<SemverIdentifier> base;
    if (!id.empty()) base.push_back(SemverIdentifier::alpha(std::string(id)));
    base.push_back(SemverIdentifier::numeric(0));

    const std::uint64_t M = version.major, m = version.minor, p = version.patch;
    const std::vector<SemverIdentifier>& P = version.prerelease;
    const auto plusOne = [](std::uint64_t n) -> std::optional<std::uint64_t> {
        if (n == largest) return std::nullopt;
        return n + 1;
    };
    const auto make = [](std::optional<std::uint64_t> major, std::optional<std::uint64_t> minor,
                         std::optional<std::uint64_t> patch,
                         std::vector<SemverIdentifier> pre) -> std::optional<SemverVersion> {
        if (!major || !minor || !patch) return std::nullopt;
        return SemverVersion{*major, *minor, *patch, std::move(pre), {}};
    };

    switch (kind) {
        case Bump::major:
            // A pre-release of the wanted kind is simply finished, not counted up: 2.0.0-rc.1
            // becomes 2.0.0, but 2.1.0-rc.1 becomes 3.0.0. Minor and patch follow the same idea,
            // so 1.2.0-beta becomes 1.2.0 on a minor bump and 1.2.1-beta becomes 1.3.0.
            if (!P.empty() && m == 0 && p == 0) return make(M, 0, 0, {});
            return make(plusOne(M), 0, 0, {});
        case Bump::minor:
            if (!P.empty() && p == 0) return make(M, m, 0, {});
            return make(M, plusOne(m), 0, {});
        case Bump::patch:
            if (!P.empty()) return make(M, m, p, {});
            return make(M, m, plusOne(p), {});
        case Bump::premajor: return make(plusOne(M), 0, 0, base);
        case Bump::preminor: return make(M, plusOne(m), 0, base);
        case Bump::prepatch: return make(M, m, plusOne(p), base);
        case Bump::prerelease: {
            // A release must raise its patch first, since a pre-release of the same numbers would
            // rank below it: 1.2.3 becomes 1.2.4-beta.0.
            if (P.empty()) return make(M, m, plusOne(p), base);
            const bool sameStart = !P.front().isNumeric() && P.front().text == id;
            // A different preid starts over on the same numbers, so 1.2.3-alpha.4 with "beta"
            // becomes 1.2.3-beta.0. A blank preid continues whatever series is there.
            if (!id.empty() && !sameStart) return make(M, m, p, base);
            std::vector<SemverIdentifier> next = P;
            // Searches from the end for the last number and raises it: beta.1 becomes beta.2, and
            // beta.2.x becomes beta.3.x. With no number, as in "beta", a 0 is appended; the longer
            // list ranks higher, so the result still moves up.
            const auto last = std::find_if(next.rbegin(), next.rend(), [](auto& i) { return i.isNumeric(); });
            if (last == next.rend()) {
                next.push_back(SemverIdentifier::numeric(0));
            } else {
                const std::optional<std::uint64_t> n = plusOne(last->number);
                if (!n) return std::nullopt;
                last->number = *n;
            }
            return make(M, m, p, std::move(next));
        }
    }
    return std::nullopt;
}

}  // namespace SemverTool

}  // namespace tinkerdesk
