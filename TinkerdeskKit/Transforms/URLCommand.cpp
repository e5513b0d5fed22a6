/*
 * Turns links into commands and commands into links, and works out what a command may do to the
 * clipboard. A link is first cut into raw parts, then its query, host and path segments are
 * decoded, and the host picks the kind of command. Tool and transform names are matched loosely
 * against key tables built once on first use. Cutting comes before decoding throughout, so an
 * escaped "/", "&" or "=" stays part of the text it stands in. The link builders escape with the
 * same delimiters in mind, and clipboardEffect later judges the parsed command without changing
 * it.
 */
#include "TinkerdeskKit/Transforms/URLCommand.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk {

namespace {

// ---------------------------------------------------------------------------
// Loose names

// Lower-cased, keeping only letters, marks and digits (general categories
// L*, M* and N*): "Base64-Decode", "base64 decode" and "BASE64DECODE" all
// reduce to "base64decode".
std::string looseKey(std::string_view name) {
    // Offsets and lengths below refer to this lower-cased copy, not to name, because changing case
    // can change the number of bytes.
    const std::string lower = Unicode::lowercased(name);
    std::string key;
    key.reserve(lower.size());
    Unicode::forEachScalar(lower, [&](char32_t scalar, std::size_t offset, std::size_t length) {
        bool keep = false;
        if (scalar < 0x80) {
            keep = (scalar >= 'a' && scalar <= 'z') || (scalar >= '0' && scalar <= '9') || (scalar >= 'A' && scalar <= 'Z');
        } else {
            // The category is a two-letter code such as "Lu" or "Nd", so its first letter alone
            // gives the class.
            const char category = Unicode::generalCategory(scalar).front();
            keep = category == 'L' || category == 'M' || category == 'N';
        }
        if (keep) key.append(lower, offset, length);
    });
    return key;
}

// One candidate's two names, already reduced by looseKey, so a lookup has to reduce just the name
// it was given.
struct LooseKeys {
    std::string rawValue;
    std::string title;
};

// The list keeps the order of allTools(), since URLCommand::tool uses a position found here as an
// index there. It is built on the first call, which C++ makes thread-safe for a local static, and
// the reference stays good until the program ends.
const std::vector<LooseKeys>& toolKeys() {
    static const std::vector<LooseKeys> keys = [] {
        std::vector<LooseKeys> list;
        for (Tool tool : allTools()) list.push_back({looseKey(rawValue(tool)), looseKey(title(tool))});
        return list;
    }();
    return keys;
}

// Same scheme as toolKeys: position i here must describe allTransforms()[i], which
// transformMatching relies on.
const std::vector<LooseKeys>& transformKeys() {
    static const std::vector<LooseKeys> keys = [] {
        std::vector<LooseKeys> list;
        for (TransformID transform : allTransforms())
            list.push_back({looseKey(rawValue(transform)), looseKey(title(transform))});
        return list;
    }();
    return keys;
}

// The position of the first candidate whose raw value, else whose title,
// reduces to key; then, when prefixes count, the first title beginning with it.
std::optional<std::size_t> looseMatch(const std::vector<LooseKeys>& candidates, std::string_view name,
                                      bool titlePrefixes) {
    const std::string key = looseKey(name);
    // A name of nothing but punctuation or spaces, such as "--", reduces to the empty key. Without
    // this return, the prefix pass would match it to the first candidate, as any text starts with
    // the empty one.
    if (key.empty()) return std::nullopt;
    // Separate passes rather than one loop with three tests: an exact raw value late in the list
    // must win over a title earlier in it, and an exact title over a mere prefix.
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].rawValue == key) return i;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].title == key) return i;
    if (titlePrefixes)
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (std::string_view(candidates[i].title).starts_with(key)) return i;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Reading a link (the generic syntax of RFC 3986)

bool isSchemeStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSchemeChar(char c) {
    return isSchemeStart(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Apart from the scheme, which is a lower-cased copy, the parts are views into the link and still
// escaped, so they must not outlive the text given to split.
struct LinkParts {
    std::optional<std::string> scheme;
    std::optional<std::string_view> host;
    std::string_view path;
    std::optional<std::string_view> query;
    bool readable = true;  // false for a port past 65535, which no URL reader takes
};

LinkParts split(std::string_view link) {
    LinkParts parts;
    std::string_view rest = link;
    // scheme ":" — the scheme must come before any "/", "?" or "#".
    const std::size_t colon = rest.find(':');
    // With "a/b:c" the colon is at 3, but the "/" before it is no scheme character, so the link
    // has no scheme and the whole text is read on as a path.
    if (colon != std::string_view::npos && colon > 0 && isSchemeStart(rest[0]) &&
        std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeChar)) {
        parts.scheme = ASCII::lowercased(rest.substr(0, colon));
        rest.remove_prefix(colon + 1);
    }
    // The fragment is no part of a command.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
    // The query goes before the authority is looked for, so in "//run?name=a/b" the slash in the
    // query can't be taken for the start of the path.
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        parts.query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        // User information before the last "@" is dropped, leaving the host and port.
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        // A port is digits after the last colon outside an IPv6 literal.
        if (const std::size_t portColon = authority.rfind(':');
            portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
            std::string_view port = authority.substr(portColon + 1);
            // An empty port passes too, so "run:" gives the host "run". Text with a non-digit
            // after the colon stays part of the host.
            if (std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                authority = authority.substr(0, portColon);
                while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
                // Leading zeros are gone by now, so two five-digit strings compare in text order
                // just as they do as numbers: "65536" is refused, while "00080" has become "80"
                // and passes.
                if (port.size() > 5 || (port.size() == 5 && port > "65535")) parts.readable = false;
            }
        }
        parts.host = authority;
    }
    parts.path = rest;
    return parts;
}

// The value 0 to 15 of a hex digit in either case, or -1 for any other character, which
// decodedSegment tests before it combines two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A path segment or host, decoded. Where the URL decoding refuses the text
// (a stray "%", or escapes that are not UTF-8) the well-formed escapes are
// still decoded, a stray "%" stays as written and bytes that are not UTF-8
// read as U+FFFD, so every link names some target and a target read from a
// link reads the same again from the link built for it.
std::string decodedSegment(std::string_view text) {
    if (text.find('%') == std::string_view::npos) return Unicode::validUTF8(text);
    if (auto decoded = URLTool::decode(text, false)) return std::move(*decoded);
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For "50%25%" the first escape gives 2 * 16 + 5 = 37, which is "%", and the last "%" has
        // no two digits after it and is copied, so the result is "50%%".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // Skips the two digits; the loop's own step then moves past the "%".
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return Unicode::validUTF8(bytes);
}

// Lower-cased name → value, the last occurrence winning; an item without
// "=" has the empty value. A query with an escape that does not decode
// gives no items at all.
std::map<std::string, std::string> queryItems(std::optional<std::string_view> query) {
    std::map<std::string, std::string> items;
    if (!query) return items;
    std::string_view rest = *query;
    while (true) {
        // The pieces are cut at "&" and "=" while still escaped, so a value holding "%26" or "%3D"
        // isn't split. Only the first "=" divides, so "a=b=c" gives "a" the value "b=c".
        const std::size_t amp = rest.find('&');
        const std::string_view piece = rest.substr(0, amp);
        if (!piece.empty()) {
            const std::size_t equals = piece.find('=');
            const std::string_view rawName = piece.substr(0, equals);
            const std::string_view rawValue =
                equals == std::string_view::npos ? std::string_view{} : piece.substr(equals + 1);
            auto name = URLTool::decode(rawName, false);
            auto value = URLTool::decode(rawValue, false);
            if (!name || !value) return {};
            items[Unicode::lowercased(*name)] = std::move(*value);
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return items;
}

// The path's segments, decoded, leaving out the slashes (and so the empty
// segments between doubled or trailing slashes).
std::vector<std::string> pathSegments(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Traced for "/json//x": the slash at 0 gives nothing, then "json" is taken, the doubled slash
    // gives nothing, and "x" ends at path.size(). That sets start to size + 1 and ends the loop.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) segments.push_back(decodedSegment(path.substr(start, slash - start)));
        start = slash + 1;
    }
    return segments;
}

// A null pointer means the name is absent, which differs from a present but empty value. The
// pointer leads into items and holds while that map is alive and the entry is kept. Names must be
// given in lower case, as queryItems stores them.
const std::string* item(const std::map<std::string, std::string>& items, std::string_view name) {
    const auto at = items.find(std::string(name));
    return at == items.end() ? nullptr : &at->second;
}

// The order of names is the order of preference, whatever order the link has them in. A present
// but empty item still counts, so "text=a&input=" read with "input" first gives the empty text.
const std::string* firstItem(const std::map<std::string, std::string>& items,
                             std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (const std::string* value = item(items, name)) return value;
    return nullptr;
}

std::string quoted(std::string_view text) { return "“" + MessageQuote::excerpt(text) + "”"; }

Unexpected<URLCommand::ParseError> failure(std::string message) {
    return Unexpected(URLCommand::ParseError{std::move(message)});
}

// ---------------------------------------------------------------------------
// Building a link

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Every byte but the unreserved characters (and the slash when keepSlashes)
// as "%XX", so "&", "=", "+", "#", "?" and non-ASCII text survive the trip.
void appendEncoded(std::string& out, std::string_view text, bool keepSlashes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Through unsigned char, since a plain char may be signed and a byte over 127 would then
        // give a negative index into hex. "é" is the bytes C3 A9 and becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) || (keepSlashes && c == '/')) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
}

// The host is written as given, so callers must pass a word that needs no escapes. An absent input
// leaves the query out, while an empty one writes "?input=", which keeps the two apart when the
// link is parsed.
std::string buildLink(std::string_view host, std::string_view target, bool keepSlashes,
                      const std::optional<std::string>& input) {
    std::string link = "tinkerdesk://";
    link += host;
    link += '/';
    appendEncoded(link, target, keepSlashes);
    if (input) {
        link += "?input=";
        appendEncoded(link, *input, false);
    }
    return link;
}

}  // namespace

std::optional<TransformID> transformMatching(std::string_view name) {
    const std::optional<std::size_t> at = looseMatch(transformKeys(), name, false);
    if (!at) return std::nullopt;
    return allTransforms()[*at];
}

std::optional<Tool> URLCommand::tool(std::string_view name) {
    const std::optional<std::size_t> at = looseMatch(toolKeys(), name, true);
    if (!at) return std::nullopt;
    return allTools()[*at];
}

// Checks run in a fixed order: scheme and port, input size, then the action with its target. An
// oversized input therefore fails even for actions that would not use it. On success the command
// holds exactly one kind of value.
Expected<URLCommand, URLCommand::ParseError> URLCommand::parse(std::string_view link) {
    const LinkParts parts = split(link);
    if (!parts.scheme || *parts.scheme != scheme || !parts.readable) return failure("Not a tinkerdesk:// URL");

    const std::map<std::string, std::string> items = queryItems(parts.query);

    std::optional<std::string> input;
    if (const std::string* value = firstItem(items, {"input", "text"})) input = *value;
    // Measured after decoding, so an escaped character counts by its UTF-8 bytes and not by the
    // length of its "%XX" form.
    if (input && input->size() > maxInputBytes) return failure("Input is too large for a URL");

    // A link without "//" has no host and so an empty action: "tinkerdesk:open/json" opens the
    // quick panel, not a tool.
    const std::string action = parts.host ? Unicode::lowercased(decodedSegment(*parts.host)) : std::string();

    const std::vector<std::string> segments = pathSegments(parts.path);
    std::string target;
    if (!segments.empty()) {
        // For tools and transforms the first segment names the target and further ones are
        // ignored; a segment in the path also wins over the query items.
        target = segments.front();
    } else if (const std::string* value = firstItem(items, {"tool", "transform", "name"})) {
        target = *value;
    }

    bool show = false;
    if (const std::string* value = item(items, "show")) {
        const std::string lower = Unicode::lowercased(*value);
        // Other values leave it false, including the empty value of a bare "show" without "=".
        show = lower == "1" || lower == "true" || lower == "yes";
    }

    URLCommand command;
    if (action == "open" || action == "tool") {
        const std::optional<Tool> found = tool(target);
        if (!found) return failure("Unknown tool " + quoted(target));
        command.value = Open{*found, std::move(input)};
    } else if (action == "run" || action == "transform") {
        const std::optional<TransformID> found = transform(target);
        if (!found) return failure("Unknown transform " + quoted(target));
        std::optional<std::string> argument;
        if (const std::string* value = firstItem(items, {"arg", "argument"})) argument = *value;
        const std::string* argument2 = item(items, "arg2");
        // Each parse gives the step a fresh random id. A missing first argument stays absent,
        // whereas a missing second one becomes the empty text.
        command.value = Run{PipelineStep(UUID::random(), *found, std::move(argument),
                                         argument2 ? *argument2 : std::string()),
                            std::move(input), show};
    } else if (action == "recipe" || action == "pipeline") {
        std::string name;
        if (!segments.empty()) {
            // The segments are joined again because a recipe name may itself hold slashes, which
            // recipeURL leaves unescaped: "recipe/Work/Daily" gives "Work/Daily".
            for (std::size_t i = 0; i < segments.size(); ++i) {
                if (i > 0) name += '/';
                name += segments[i];
            }
        } else if (const std::string* value = item(items, "name")) {
            name = *value;
        }
        if (name.empty()) return failure("Missing recipe name");
        command.value = RunRecipe{std::move(name), std::move(input), show};
    } else if (action == "detect" || action == "auto") {
        command.value = Detect{std::move(input)};
    } else if (action == "instant" || action == "replace") {
        command.value = Instant{};
    } else if (action.empty() || action == "quick" || action == "panel") {
        command.value = QuickPanel{};
    } else {
        return failure("Unknown action " + quoted(action));
    }
    return command;
}

std::string URLCommand::openURL(Tool tool, const std::optional<std::string>& input) {
    return buildLink("open", rawValue(tool), false, input);
}

std::string URLCommand::runURL(TransformID transform, const std::optional<std::string>& input) {
    return buildLink("run", rawValue(transform), false, input);
}

// Slashes in the name stay as they are, and parse puts the segments back together.
std::string URLCommand::recipeURL(std::string_view name, const std::optional<std::string>& input) {
    return buildLink("recipe", name, true, input);
}

// An empty list gives false, though none_of alone would say true: with no steps to look at,
// nothing shows that the result is free of argument text.
bool URLCommand::mayReplaceClipboard(std::span<const PipelineStep> steps) noexcept {
    return !steps.empty() && std::none_of(steps.begin(), steps.end(), [](const PipelineStep& step) {
        return insertsArgumentText(step.transform);
    });
}

// recipeSteps matters just for a recipe, as the command holds only its name; the caller looks the
// steps up. If it passes none, a recipe without input or show gets readsIntoApp through
// mayReplaceClipboard.
URLClipboardEffect URLCommand::clipboardEffect(std::span<const PipelineStep> recipeSteps) const {
    // Without an input a run reads the clipboard; it may write the result
    // back only when nothing in it can come from the link's own arguments.
    const auto runEffect = [](const std::optional<std::string>& input, bool show,
                              std::span<const PipelineStep> steps) {
        // Tested first: a link that brings its own input, even an empty one, has no need of the
        // clipboard, whatever show says.
        if (input) return URLClipboardEffect::none;
        if (show) return URLClipboardEffect::readsIntoApp;
        return mayReplaceClipboard(steps) ? URLClipboardEffect::replacesAfterConfirmation
                                          : URLClipboardEffect::readsIntoApp;
    };
    if (const auto* run = std::get_if<Run>(&value))
        return runEffect(run->input, run->show, std::span<const PipelineStep>(&run->step, 1));
    if (const auto* recipe = std::get_if<RunRecipe>(&value)) return runEffect(recipe->input, recipe->show, recipeSteps);
    if (const auto* detect = std::get_if<Detect>(&value))
        return detect->input ? URLClipboardEffect::none : URLClipboardEffect::readsIntoApp;
    if (std::holds_alternative<Instant>(value)) return URLClipboardEffect::replacesAfterConfirmation;
    // Opening a tool and showing the quick panel end here.
    return URLClipboardEffect::none;
}

}  // namespace tinkerdesk
