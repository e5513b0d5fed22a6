/*
 * Parses a replacement template into literal and group parts, then uses them to rewrite a subject
 * or to list one expansion per match. parse() checks each group reference against the pattern's
 * group count, so expansion can use the numbers as they are. replace() and list() both start with
 * prepare(), which compiles the pattern and parses the template, and then let enumerateMatches
 * call back for each match. An error at any step is returned in place of the result, and whatever
 * was built up to then is dropped.
 */
#include "TinkerdeskKit/Text/RegexTemplate.h"

#include <charconv>
#include <limits>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

std::string decimal(std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars has room. It writes
    // no terminator, hence the end pointer below.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string groupPhrase(std::size_t count) {
    if (count == 0) return "no groups";
    if (count == 1) return "1 group";
    return decimal(static_cast<std::int64_t>(count)) + " groups";
}

// The number is signed so that a reference such as ${-1} can be printed as written. For $3 and one
// group the text ends in "the pattern has 1 group".
std::string outOfRange(std::int64_t number, std::size_t groupCount) {
    return "Template refers to group " + decimal(number) + ", but the pattern has " + groupPhrase(groupCount);
}

// A character is a view that may span several bytes. The size test rejects those, and also guards
// the read of character[0].
bool isASCIIDigit(std::string_view character) {
    return character.size() == 1 && character[0] >= '0' && character[0] <= '9';
}

// A braced name that reads as a number: ASCII digits after at most one sign.
// Nothing when it is not of that form or does not fit in 64 bits (it is then
// looked up as a name). A minus sign is read too, so that "${-1}" is reported
// as a group out of range instead of reaching the expansion.
std::optional<std::int64_t> bracedNumber(std::string_view name) {
    std::string_view digits = name;
    const bool negative = !digits.empty() && digits.front() == '-';
    // Only one sign is dropped: "+-1" leaves "-1", which fails the digit test and is then looked
    // up as a name.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Parse with the sign so that the most negative value fits.
    const std::string_view signedText = negative ? name : digits;
    std::int64_t value = 0;
    // from_chars accepts a minus sign but no plus sign, which is why "+5" is read from digits and
    // "-5" from the whole name.
    const auto result = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    if (result.ec != std::errc() || result.ptr != signedText.data() + signedText.size()) return std::nullopt;
    return value;
}

}  // namespace

// Literal text gathers in buffer until a group reference or the end flushes it, so neighbouring
// literals merge and no empty one is stored. With one group, "a$$b$1" becomes the literal "a$b"
// followed by group 1.
Expected<RegexTemplate, RegexTool::RegexError> RegexTemplate::parse(
    std::string_view text, std::size_t groupCount, const std::vector<std::optional<std::string>>& names) {
    using RegexTool::RegexError;
    // The views point into text itself; failAt and the braced names below depend on that when they
    // subtract data() pointers.
    const std::vector<std::string_view> chars = Unicode::characters(text);
    const std::size_t n = chars.size();
    std::vector<Part> parts;
    std::string buffer;

    auto appendGroup = [&](std::size_t number) {
        if (!buffer.empty()) parts.emplace_back(Literal{std::move(buffer)});
        // A moved-from string has no specified content, so it is cleared before more text is
        // added.
        buffer.clear();
        parts.emplace_back(Group{number});
    };
    // Turns a character index into the UTF-16 offset that the error carries. After an "é" stored
    // in two bytes, a bad reference is reported at offset 1, not 2.
    auto failAt = [&](std::size_t index, std::string message) {
        const std::size_t bytes = static_cast<std::size_t>(chars[index].data() - text.data());
        return Unexpected(RegexError::invalidTemplate(std::move(message), Unicode::utf16Length(text.substr(0, bytes))));
    };

    std::size_t i = 0;
    while (i < n) {
        const std::string_view c = chars[i];
        if (c == "\\") {
            // A backslash with nothing after it stands for itself; this test also makes chars[i +
            // 1] valid below.
            if (i + 1 == n) {
                buffer.append(c);
                ++i;
                continue;
            }
            const std::string_view next = chars[i + 1];
            if (next == "n") {
                buffer.push_back('\n');
            } else if (next == "t") {
                buffer.push_back('\t');
            } else if (next == "r") {
                buffer.push_back('\r');
            } else {
                buffer.append(next);
            }
            // Both characters are consumed together, so the "$" of "\$" cannot start a reference
            // on the next pass.
            i += 2;
            continue;
        }
        // Past this test the character is a "$" that has a successor.
        if (c != "$" || i + 1 == n) {
            buffer.append(c);
            ++i;
            continue;
        }
        const std::string_view next = chars[i + 1];
        if (next == "$") {
            buffer.push_back('$');
            i += 2;
            continue;
        }
        if (isASCIIDigit(next)) {
            std::size_t number = static_cast<std::size_t>(next[0] - '0');
            // The first digit must name a group by itself; later digits are optional and cannot
            // cause an error.
            if (number > groupCount) return failAt(i, outOfRange(static_cast<std::int64_t>(number), groupCount));
            std::size_t j = i + 2;
            while (j < n && isASCIIDigit(chars[j])) {
                const std::size_t longer = number * 10 + static_cast<std::size_t>(chars[j][0] - '0');
                // A digit that would lead past the last group stays in the template as literal
                // text. With 12 groups "$123" is group 12 and then "3"; with one group "$12" is
                // group 1 and then "2", and "$01" is group 1.
                if (longer > groupCount) break;
                number = longer;
                ++j;
            }
            appendGroup(number);
            i = j;
            continue;
        }
        if (next == "{") {
            // The name runs to the first "}", and a backslash inside the braces does not protect
            // one.
            std::size_t close = i + 2;
            while (close < n && chars[close] != "}") ++close;
            if (close >= n) return failAt(i, "Unclosed ${ in template");
            if (close == i + 2) return failAt(i, "Empty ${} in template");
            // The name is cut from text by byte offsets, so it is one continuous view and needs no
            // copy for the lookup.
            const std::size_t nameStart = static_cast<std::size_t>(chars[i + 2].data() - text.data());
            const std::size_t nameEnd = static_cast<std::size_t>(chars[close].data() - text.data());
            const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
            // A name that reads as a number is settled here and never tried as a group name. Zero
            // passes, so ${0} is the whole match.
            if (const std::optional<std::int64_t> number = bracedNumber(name)) {
                if (*number < 0 || static_cast<std::uint64_t>(*number) > groupCount) {
                    return failAt(i, outOfRange(*number, groupCount));
                }
                appendGroup(static_cast<std::size_t>(*number));
            } else {
                std::optional<std::size_t> group;
                for (std::size_t k = 0; k < names.size(); ++k) {
                    if (names[k] && *names[k] == name) {
                        // The list starts with group 1, hence the + 1. If a name occurs twice, the
                        // lowest group wins.
                        group = k + 1;
                        break;
                    }
                }
                // A name list longer than the group count cannot point past the groups.
                if (!group || *group > groupCount) {
                    return failAt(i, "Template refers to group <" + std::string(name) +
                                         ">, but the pattern has no group with that name");
                }
                appendGroup(*group);
            }
            i = close + 1;
            continue;
        }
        // "$" before anything else is literal; the next character is read normally.
        buffer.push_back('$');
        ++i;
    }
    // Flushes the text after the last group. An empty template yields no parts, so each match then
    // expands to nothing.
    if (!buffer.empty()) parts.emplace_back(Literal{std::move(buffer)});
    return RegexTemplate(std::move(parts));
}

// Adds to out without clearing it, which lets replace() build its output in place. The match must
// come from the pattern the template was parsed against, or the group numbers do not apply.
void RegexTemplate::appendExpansion(std::string& out, const RegexMatch& match, std::string_view subject) const {
    for (const Part& part : parts_) {
        if (const Literal* literal = std::get_if<Literal>(&part)) {
            out.append(literal->text);
        } else {
            out.append(match.text(subject, std::get<Group>(part).number));
        }
    }
}

std::string RegexTemplate::expand(const RegexMatch& match, std::string_view subject) const {
    std::string out;
    appendExpansion(out, match, subject);
    return out;
}

namespace RegexTool {

namespace {

struct Prepared {
    Regex regex;
    RegexTemplate parsed;
};

// Compiling, then parsing the template: a bad pattern is reported before a bad template.
Expected<Prepared, RegexFailure> prepare(std::string_view pattern, RegexFlags flags, std::string_view templateText) {
    Expected<Regex, RegexCompileError> regex = compile(pattern, flags);
    if (!regex) return Unexpected(RegexFailure(std::move(regex).error()));
    // The names come from the compiled regex, not from the pattern text, so their positions agree
    // with groupCount().
    Expected<RegexTemplate, RegexError> parsed =
        RegexTemplate::parse(templateText, regex->groupCount(), groupNames(*regex));
    if (!parsed) return Unexpected(RegexFailure(std::move(parsed).error()));
    return Prepared{std::move(regex).value(), std::move(parsed).value()};
}

}  // namespace

std::string RegexListResult::output() const {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before each item but the first, so empty items keep their line: "a",
        // "" and "b" give "a", an empty line and "b".
        if (i > 0) out.push_back('\n');
        out.append(items[i]);
    }
    return out;
}

Expected<RegexReplaceResult, RegexFailure> replace(std::string_view pattern, RegexFlags flags, std::string_view subject,
                                                   std::string_view templateText, const RegexBudget& budget) {
    if (pattern.empty()) return RegexReplaceResult{std::string(subject), 0};
    Expected<Prepared, RegexFailure> prepared = prepare(pattern, flags, templateText);
    if (!prepared) return Unexpected(std::move(prepared).error());

    RegexReplaceResult result;
    result.output.reserve(subject.size());  // most replacements keep the text about its size
    std::size_t cursor = 0;  // bytes of the subject copied so far
    // The output is the text between matches and the expansions in turn. Pattern "b", template
    // "[$0]" and subject "abcb" give "a[b]c[b]" with two replacements.
    const Expected<bool, RegexError> run = enumerateMatches(
        prepared->regex, subject, budget, SIZE_MAX, [&](const tinkerdesk::RegexMatch& match) {
            const RegexSpan& span = match.range();
            // Nothing is copied when a match starts where the last one ended; the test also keeps
            // the unsigned subtraction from wrapping.
            if (cursor < span.byteStart) result.output.append(subject.substr(cursor, span.byteStart - cursor));
            prepared->parsed.appendExpansion(result.output, match, subject);
            // An empty match leaves the cursor at its own position, so its expansion is inserted
            // and no subject text is lost.
            cursor = span.byteEnd;
            ++result.replacements;
            return true;
        });
    if (!run) return Unexpected(RegexFailure(run.error()));
    // Copies the text after the last match, or the whole subject if there was none.
    if (cursor < subject.size()) result.output.append(subject.substr(cursor));
    return result;
}

Expected<RegexListResult, RegexFailure> list(std::string_view pattern, RegexFlags flags, std::string_view subject,
                                             std::string_view templateText, std::int64_t limit,
                                             const RegexBudget& budget) {
    if (pattern.empty()) return RegexListResult{};
    Expected<Prepared, RegexFailure> prepared = prepare(pattern, flags, templateText);
    if (!prepared) return Unexpected(std::move(prepared).error());

    RegexListResult result;
    // The sign is tested before the cast, since a negative limit would become a huge unsigned one.
    // With a cap of 0 the pattern and template have still been checked above.
    const std::size_t cap = limit > 0 ? static_cast<std::size_t>(limit) : 0;
    const Expected<bool, RegexError> run =
        enumerateMatches(prepared->regex, subject, budget, cap, [&](const tinkerdesk::RegexMatch& match) {
            result.items.push_back(prepared->parsed.expand(match, subject));
            return true;
        });
    if (!run) return Unexpected(RegexFailure(run.error()));
    // Testing run itself asks whether the enumeration failed; *run is the flag that says matches
    // were left out.
    result.truncated = *run;
    return result;
}

}  // namespace RegexTool

}  // namespace tinkerdesk
