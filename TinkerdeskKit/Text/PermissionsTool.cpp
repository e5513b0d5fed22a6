/*
 * Turns Unix mode bits into text and reads such text back into bits. Reading strips blanks and
 * command prefixes, then tries an octal number, then nine rwx characters, and hands whatever is
 * left to the chmod expression reader. The order matters, because each reader either claims the
 * text, possibly with an error, or lets it pass to the next. Texts are split into whole characters
 * before their letters are compared, so a letter carrying a combining mark does not pass for the
 * plain one. No state is kept between calls.
 */
#include "TinkerdeskKit/Text/PermissionsTool.h"

#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

using Who = UnixPermissions::Who;
using Access = UnixPermissions::Access;

// ---------------------------------------------------------------------------
// UnixPermissions

std::string UnixPermissions::octal() const {
    // The mode field can be assigned directly with all 16 bits, so both masks drop whatever lies
    // above the digits shown.
    const bool special = (mode & 07000) != 0;
    const unsigned value = special ? (mode & 07777u) : (mode & 0777u);
    const int digits = special ? 4 : 3;
    std::string result(static_cast<std::size_t>(digits), '0');
    // Fills the digits from the right, three bits at a time; digits left over stay '0', so mode 7
    // gives "007".
    for (int i = digits - 1, v = static_cast<int>(value); i >= 0; --i, v >>= 3)
        result[static_cast<std::size_t>(i)] = static_cast<char>('0' + (v & 7));
    return result;
}

std::string UnixPermissions::symbolic() const {
    std::string result;
    result.reserve(9);
    for (Who who : allWho) {
        result += has(who, Access::read) ? 'r' : '-';
        result += has(who, Access::write) ? 'w' : '-';
        const bool execute = has(who, Access::execute);
        bool special = false;
        char on = 's', off = 'S';
        switch (who) {
            case Who::user: special = setuid(); break;
            case Who::group: special = setgid(); break;
            case Who::other:
                special = sticky();
                on = 't';
                off = 'T';
                break;
        }
        // A special bit takes over the execute column, so letter case has to carry the execute
        // bit: 04755 reads "rwsr-xr-x", while 04644 reads "rwSr--r--".
        if (special) {
            result += execute ? on : off;
        } else {
            result += execute ? 'x' : '-';
        }
    }
    return result;
}

std::string UnixPermissions::accessWords(Who who) const {
    std::vector<std::string_view> granted;
    if (has(who, Access::read)) granted.push_back("read");
    if (has(who, Access::write)) granted.push_back("write");
    if (has(who, Access::execute)) granted.push_back("execute");
    if (granted.empty()) return "no access";
    std::string result;
    for (std::size_t i = 0; i < granted.size(); ++i) {
        // The last word is joined with "and", the ones before it with commas; a single word gets
        // no separator.
        if (i > 0) result += i + 1 == granted.size() ? " and " : ", ";
        result += granted[i];
    }
    return result;
}

std::string UnixPermissions::explanation() const {
    std::string result = "Owner: " + accessWords(Who::user) + "; group: " + accessWords(Who::group) +
                         "; others: " + accessWords(Who::other);
    if (setuid()) result += "; runs as the file's owner (setuid)";
    if (setgid()) result += "; runs as / inherits the group (setgid)";
    if (sticky()) result += "; only owners may delete entries (sticky)";
    result += '.';
    return result;
}

// ---------------------------------------------------------------------------
// Reading permission texts

namespace {

using Characters = std::vector<std::string_view>;

PermissionsError failure(std::string message) { return PermissionsError{std::move(message)}; }

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

// Whether the text's first characters are those of an ASCII prefix, ignoring
// ASCII letter case; whole characters, so "chmod" with a mark on its space
// is not the command.
bool startsWithWord(std::string_view text, std::string_view lowerPrefix) {
    if (!ASCII::startsWithIgnoringCase(text, lowerPrefix)) return false;
    // The prefix is ASCII, so its byte size is also its character count. A mark joined to its last
    // letter pushes that character's end past this offset, and the comparison fails.
    return Unicode::byteOffsetOfCharacter(text, lowerPrefix.size()) == lowerPrefix.size();
}

bool isOneOf(std::string_view character, std::string_view set) {
    // The size test keeps out characters of several bytes, whose first byte alone says nothing
    // about a match.
    return character.size() == 1 && set.find(character[0]) != std::string_view::npos;
}

// Step one of every reading: blanks, a "chmod " command word and an "0o"
// prefix go.
std::string_view withoutPrefixes(std::string_view text) {
    // The command word goes before the number prefix, so "chmod 0o755" comes down to "755". The
    // second trim takes any further blanks after the command word.
    std::string_view t = Unicode::trimmedHorizontal(text);
    if (startsWithWord(t, "chmod ")) t = Unicode::trimmedHorizontal(t.substr(6));
    if (startsWithWord(t, "0o")) t.remove_prefix(2);
    return t;
}

std::optional<Expected<UnixPermissions, PermissionsError>> parseOctal(std::string_view text) {
    // An empty optional means the text is not an octal number and another reader may try it. A
    // filled one settles the matter, even when it holds an error.
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '7') return std::nullopt;
    // Five digits reach at most 32767, so the sum cannot overflow. "00755" is accepted, "10000"
    // (4096) exceeds 07777 and is refused, and six or more digits are refused whatever their
    // value.
    if (text.size() <= 5) {
        unsigned value = 0;
        for (char c : text) value = value * 8 + static_cast<unsigned>(c - '0');
        if (value <= 07777) return Expected<UnixPermissions, PermissionsError>(UnixPermissions(static_cast<std::uint16_t>(value)));
    }
    return Expected<UnixPermissions, PermissionsError>(Unexpected(failure("Octal mode must be 000–7777")));
}

Expected<UnixPermissions, PermissionsError> parseTriplets(const Characters& nine) {
    // Needs exactly nine characters, since the indexing below is unchecked. The joined text serves
    // only the error messages.
    std::string all;
    for (std::string_view c : nine) all += c;
    UnixPermissions result(0);
    for (std::size_t index = 0; index < 3; ++index) {
        const Who who = UnixPermissions::allWho[index];
        const std::string_view r = nine[index * 3], w = nine[index * 3 + 1], x = nine[index * 3 + 2];
        if (r == "r") {
            result.set(who, Access::read, true);
        } else if (r != "-") {
            return Unexpected(failure("Expected r/w/- in " + quoted(all)));
        }
        if (w == "w") {
            result.set(who, Access::write, true);
        } else if (w != "-") {
            return Unexpected(failure("Expected r/w/- in " + quoted(all)));
        }
        if (x == "x") {
            result.set(who, Access::execute, true);
        } else if (x == "-") {
        } else if (x == "s" || x == "S") {
            if (who == Who::other) return Unexpected(failure("s is only valid for owner or group"));
            // Mirrors the letter case written by symbolic(): lower case grants execute as well, a
            // capital sets the special bit alone. "rwSr--r--" thus gives 04644.
            if (x == "s") result.set(who, Access::execute, true);
            if (who == Who::user) {
                result.setSetuid(true);
            } else {
                result.setSetgid(true);
            }
        } else if (x == "t" || x == "T") {
            if (who != Who::other) return Unexpected(failure("t is only valid for others"));
            if (x == "t") result.set(who, Access::execute, true);
            result.setSticky(true);
        } else {
            return Unexpected(failure("Unexpected " + quoted(x)));
        }
    }
    return result;
}

}  // namespace

Expected<UnixPermissions, PermissionsError> PermissionsTool::parse(std::string_view text, UnixPermissions base) {
    const std::string_view t = withoutPrefixes(text);
    // An out-of-range number returns its error here rather than being tried as a chmod expression.
    if (auto octal = parseOctal(t)) return *octal;

    // The type letter goes first, then the trailing marker: "drwxr-xr-x@" shrinks from 11 to 10 to
    // 9 characters. A nine-character text is left whole, so the leading dash of "---r--r--" counts
    // as a permission, not as a file type.
    Characters characters = Unicode::characters(t);
    if ((characters.size() == 10 || characters.size() == 11) && isOneOf(characters.front(), "-dlcbps"))
        characters.erase(characters.begin());
    if (characters.size() == 10 && isOneOf(characters.back(), "@+.")) characters.pop_back();
    if (characters.size() == 9) {
        bool allRwx = true;
        // Length alone does not decide: "u+rwx,g+r" also has nine characters, but its 'u' sends it
        // on to applyChmod.
        for (std::string_view c : characters) allRwx = allRwx && isOneOf(c, "rwxsStT-");
        if (allRwx) return parseTriplets(characters);
    }
    return applyChmod(t, base);
}

Expected<UnixPermissions, PermissionsError> PermissionsTool::applyChmod(std::string_view expression,
                                                                        UnixPermissions permissions) {
    std::vector<std::string_view> clauses;
    for (std::size_t start = 0; start <= expression.size();) {
        const std::size_t comma = std::min(expression.find(',', start), expression.size());
        // Nothing between two commas is skipped, so "u+x,,g+w" has two clauses. A segment of
        // blanks is kept, trimmed to nothing and refused below for lacking an operator.
        if (comma > start) clauses.push_back(Unicode::trimmedHorizontal(expression.substr(start, comma - start)));
        start = comma + 1;
    }
    if (clauses.empty()) return Unexpected(failure("Enter an octal mode, rwx string or chmod expression"));

    UnixPermissions result = permissions;
    for (std::string_view clause : clauses) {
        // The mode as this clause found it, after the earlier clauses. X consults this copy
        // because '=' may already have cleared the execute bits in result.
        const UnixPermissions start = result;
        const Characters characters = Unicode::characters(clause);
        std::size_t i = 0;
        bool classes[3] = {false, false, false};
        bool anyWho = false;
        for (; i < characters.size() && isOneOf(characters[i], "ugoa"); ++i) {
            anyWho = true;
            switch (characters[i][0]) {
                case 'u': classes[0] = true; break;
                case 'g': classes[1] = true; break;
                case 'o': classes[2] = true; break;
                default: classes[0] = classes[1] = classes[2] = true; break;
            }
        }
        // Without a class letter the clause applies to all three classes, just as with 'a'.
        if (!anyWho) classes[0] = classes[1] = classes[2] = true;
        // The end test must come first, as it guards the read of characters[i].
        if (i == characters.size() || !isOneOf(characters[i], "+-="))
            return Unexpected(failure("Expected +, - or = in " + quoted(clause)));
        const char op = characters[i++][0];
        // Each clause has one operator, so "u+r-w" fails at its '-'. An empty list is allowed:
        // "g=" simply clears the group's bits. Checking beforehand means the switch below meets
        // only known letters.
        for (std::size_t k = i; k < characters.size(); ++k)
            if (!isOneOf(characters[k], "rwxXst")) return Unexpected(failure("Unknown permission in " + quoted(clause)));

        const bool allClasses = classes[0] && classes[1] && classes[2];
        const bool on = op != '-';
        const bool startExecutable = (start.mode & 0111) != 0;
        for (std::size_t index = 0; index < 3; ++index) {
            if (!classes[index]) continue;
            const Who who = UnixPermissions::allWho[index];
            // Clears the class's three bits and its own special bit before the letters are added:
            // "u=rw" turns 04755 into 0655. Sticky is not cleared, so "o=r" turns 01777 into
            // 01774.
            if (op == '=') {
                for (Access access : UnixPermissions::allAccess) result.set(who, access, false);
                if (who == Who::user) result.setSetuid(false);
                if (who == Who::group) result.setSetgid(false);
            }
            for (std::size_t k = i; k < characters.size(); ++k) {
                switch (characters[k][0]) {
                    case 'r': result.set(who, Access::read, on); break;
                    case 'w': result.set(who, Access::write, on); break;
                    case 'x': result.set(who, Access::execute, on); break;
                    case 'X':
                        // Execute changes only if some class had it when the clause began: "a=rX"
                        // turns 0755 into 0555 but 0644 into 0444.
                        if (startExecutable) result.set(who, Access::execute, on);
                        break;
                    case 's':
                        // For others the letter s is accepted without effect, so "o+s" changes
                        // nothing.
                        if (who == Who::user) result.setSetuid(on);
                        if (who == Who::group) result.setSetgid(on);
                        break;
                    case 't':
                        // Sticky belongs to no single class: "+t" and "o+t" change it, while "u+t"
                        // and "ug+t" leave it alone. With all classes chosen it is set on each
                        // pass, to the same value.
                        if (who == Who::other || allClasses) result.setSticky(on);
                        break;
                    default: break;
                }
            }
        }
    }
    return result;
}

Expected<UmaskDefaults, PermissionsError> PermissionsTool::umaskDefaults(std::string_view text) {
    std::string_view t = Unicode::trimmedHorizontal(text);
    if (startsWithWord(t, "umask ")) t = Unicode::trimmedHorizontal(t.substr(6));
    // The four-digit limit keeps the mask within 12 bits.
    bool valid = !t.empty() && t.size() <= 4;
    for (char c : t) valid = valid && c >= '0' && c <= '7';
    if (!valid) return Unexpected(failure("umask must be octal, e.g. 022"));
    unsigned mask = 0;
    for (char c : t) mask = mask * 8 + static_cast<unsigned>(c - '0');
    // A umask removes bits from 0666 for files and 0777 for directories: 022 gives 0644 and 0755.
    // A fourth, leading digit has no effect, as neither starting mode holds special bits.
    return UmaskDefaults{UnixPermissions(static_cast<std::uint16_t>(0666u & ~mask)),
                         UnixPermissions(static_cast<std::uint16_t>(0777u & ~mask))};
}

std::string PermissionsTool::lsLine(UnixPermissions permissions, bool directory) {
    return (directory ? "d" : "-") + permissions.symbolic();
}

bool PermissionsTool::looksLikePermissions(std::string_view text) {
    const std::string_view t = Unicode::trimmedHorizontal(text);
    // Only whether parsing succeeds is used, and that does not depend on the base mode.
    const UnixPermissions base(0644);
    // Only a nine- or ten-character text can be a mode string: count no
    // further than eleven characters before splitting it.
    const std::size_t count = Unicode::characterCount(Unicode::prefixCharacters(t, 11));
    bool candidate = false;
    if (count == 9 || count == 10) {
        const Characters characters = Unicode::characters(t);
        // Narrower than parse, which also takes other type letters and a trailing marker:
        // "brw-rw----" parses but is no candidate here. The other nine characters are left for
        // parse to check.
        if (characters.size() == 10 && isOneOf(characters.front(), "-dl")) {
            candidate = true;
        } else if (characters.size() == 9) {
            candidate = true;
            for (std::string_view c : characters) candidate = candidate && isOneOf(c, "rwxsStT-");
        }
    }
    // A bare "u+x" is no candidate either, though parse accepts it; the command word is what makes
    // an expression count.
    if (!candidate && startsWithWord(t, "chmod ")) candidate = true;
    return candidate && parse(t, base).has_value();
}

}  // namespace tinkerdesk
