// The three line-oriented readers of the INI converter: classic INI, .env and
// .properties, each filling the converter's key tree.

#include <algorithm>
#include <string>
#include <utility>

#include "TinkerdeskKit/DataPack/INIJSONConverter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::INIJSONConverter {

namespace {

std::string quoted(std::string_view text) { return "\u2018" + MessageQuote::excerpt(text) + "\u2019"; }

// Turns a byte offset into a column counted from 1 in characters. For "é=" the "=" sits at byte 2
// but in column 2, since one character precedes it; the prefix is made valid UTF-8 before
// counting.
std::int64_t columnOf(std::string_view line, std::size_t byteOffset) {
    return 1 + static_cast<std::int64_t>(Unicode::characterCount(Unicode::validUTF8(line.substr(0, byteOffset))));
}

// A path of 200 pieces passes and one of 201 is refused. Readers call this before they touch the
// tree, so no node is created for a path that is too deep.
void checkPathDepth(const std::vector<std::string>& path, std::int64_t line) {
    if (path.size() > maxPathSegments) throw dataPackNestingError(line, 1);
}

// Splits at every dot. "a..b" gives a, b, or with keepEmpty a, an empty piece, b. With keepEmpty
// the result has at least one piece, even for an empty key; without it, a key made of dots alone
// yields none.
std::vector<std::string> dottedPath(std::string_view key, bool keepEmpty) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        const std::string_view piece = key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (keepEmpty || !piece.empty()) pieces.emplace_back(piece);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return pieces;
}

// The input with every CR LF pair turned into one LF; the text itself when it
// has none.
std::string_view withoutCRLF(std::string_view input, std::string& storage) {
    // The result views either input or storage, so both must outlive it. Callers therefore declare
    // storage beside the view.
    if (input.find("\r\n") == std::string_view::npos) return input;
    storage.reserve(input.size());
    for (std::size_t k = 0; k < input.size(); ++k) {
        // Only a CR directly before an LF is dropped; a lone CR stays in the text.
        if (input[k] == '\r' && k + 1 < input.size() && input[k + 1] == '\n') continue;
        storage += input[k];
    }
    return storage;
}

// Calls f(line, index) for each line of text split at LF.
template <class F>
void forEachLine(std::string_view text, F&& f) {
    // f runs at least once, even for empty text, and a final LF produces one more, empty, line.
    // The index starts at 0, so callers that report it add 1.
    std::size_t start = 0;
    std::int64_t index = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            f(text.substr(start), index);
            return;
        }
        f(text.substr(start, end - start), index++);
        start = end + 1;
    }
}

}  // namespace

INIValue readINIValue(std::string_view value, std::int64_t line) {
    const std::string_view text = Unicode::trimmedHorizontal(value);
    // A quote counts only as the first character of the trimmed value; further in, it is ordinary
    // text.
    if (!text.empty() && (text[0] == '"' || text[0] == '\'')) {
        const char quote = text[0];
        std::string out;
        std::size_t k = 1;
        for (;;) {
            // The value is a single line, so a quote left open cannot continue on the next one.
            if (k >= text.size())
                throw SourceError{std::string("Unterminated quoted value (missing ") + quote + ")", line, 1};
            const char c = text[k];
            if (c == quote) break;
            // Escapes work in double quotes alone. Besides n, t and r, the escaped character
            // stands for itself, so \" gives a quote and \d gives d. In apostrophes a backslash is
            // plain text.
            if (quote == '"' && c == '\\' && k + 1 < text.size()) {
                const char next = text[k + 1];
                out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
                k += 2;
                continue;
            }
            out += c;
            ++k;
        }
        // Only a comment may follow the closing quote, and it needs no blank before it.
        const std::string_view rest = Unicode::trimmedHorizontal(text.substr(k + 1));
        if (!rest.empty() && rest[0] != ';' && rest[0] != '#')
            throw SourceError{"Unexpected text after the closing quote", line, 1};
        return {std::move(out), true};
    }
    // In an unquoted value, ";" or "#" starts a comment only after a space or tab: "a;b" stays
    // whole and "a ;b" becomes "a". Because the text is already trimmed, a value that begins with
    // ";" keeps it.
    std::size_t end = text.size();
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        if ((text[k] == ' ' || text[k] == '\t') && (text[k + 1] == ';' || text[k + 1] == '#')) {
            end = k;
            break;
        }
    }
    return {std::string(Unicode::trimmedHorizontal(text.substr(0, end))), false};
}

JSONValue readINI(std::string_view input, bool inferTypes, bool nestKeys, std::int64_t& count,
                  const CancellationToken* token) {
    std::string storage;
    const std::string_view text = withoutCRLF(input, storage);
    Node root;
    // The node that receives key lines. It starts as the root, so keys above the first header
    // become top-level members.
    Node* section = &root;
    forEachLine(text, [&](std::string_view raw, std::int64_t index) {
        // Cancellation is polled at the first line and then once per 1024 lines, which keeps its
        // cost small. The exception leaves through forEachLine to convert.
        if (token && index % 1024 == 0 && token->isCancelled()) throw DataPackCancelled{};
        const std::int64_t lineNumber = index + 1;
        const std::string_view line = Unicode::trimmedHorizontal(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') return;
        if (line[0] == '[') {
            // The first "]" closes the header, so a section name cannot contain one; "[a]b]" fails
            // on the text after it.
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos)
                throw SourceError{"Section header is missing \u2018]\u2019", lineNumber, columnOf(raw, raw.size())};
            const std::string_view after = Unicode::trimmedHorizontal(line.substr(close + 1));
            if (!after.empty() && after[0] != ';' && after[0] != '#')
                throw SourceError{"Unexpected text after the section header", lineNumber, 1};
            const std::string_view name = Unicode::trimmedHorizontal(line.substr(1, close - 1));
            if (name.empty()) throw SourceError{"Empty section name", lineNumber, 1};
            std::vector<std::string> path;
            // With nesting, [a.b] leads to b inside a; without it, "a.b" is one plain name.
            if (nestKeys) path = dottedPath(name, false);
            else path.emplace_back(name);
            checkPathDepth(path, lineNumber);
            // Each header is resolved from the root, not from the current section, so [b] after
            // [a] is its sibling.
            Node* node = &root;
            for (const std::string& piece : path) {
                // A header seen again finds the same node, and its keys join the earlier ones. A
                // header with no keys below it still creates the node and comes out as an empty
                // object.
                Node* child = node->childNode(piece);
                if (!child)
                    throw SourceError{"Section [" + std::string(name) + "] conflicts with the key " + quoted(piece),
                                      lineNumber, 1};
                node = child;
            }
            section = node;
            return;
        }
        const std::size_t sep = ASCII::findAny(line, "=:");
        if (sep == std::string_view::npos) {
            // Asked beforehand because set stores nothing, and says nothing, when the key holds a
            // child node.
            const Node::Entry* existing = section->entry(line);
            if (existing && existing->kind == Node::Entry::Kind::node)
                throw SourceError{quoted(line) + " is already a section", lineNumber, 1};
            // A line without a separator is a bare key: "verbose" becomes true with type inference
            // and an empty string without it.
            section->set(line, inferTypes ? JSONValue::boolean(true) : JSONValue::string(""), false);
            ++count;
            return;
        }
        std::string_view key = Unicode::trimmedHorizontal(line.substr(0, sep));
        if (key.empty())
            throw SourceError{std::string("Missing key before \u2018") + line[sep] + "\u2019", lineNumber,
                              columnOf(raw, raw.find(line[sep]))};
        bool asArray = false;
        // "path[]=x" is stored under "path" and forces a list even for one value. The suffix is
        // removed before the lookup, so "path" and "path[]" share one entry.
        if (key.ends_with("[]")) {
            key.remove_suffix(2);
            asArray = true;
        }
        INIValue value = readINIValue(line.substr(sep + 1), lineNumber);
        const Node::Entry* existing = section->entry(key);
        if (existing && existing->kind == Node::Entry::Kind::node)
            throw SourceError{quoted(key) + " is already a section", lineNumber, 1};
        // The key is used as it stands: nestKeys splits section names here, but not the dots in a
        // key line.
        section->set(key, typedValue(value.text, value.quoted, inferTypes), asArray);
        ++count;
    });
    return root.release();
}

// Scans the whole text with one position p and not line by line, since a quoted value may run over
// several lines.
JSONValue readEnv(std::string_view input, bool inferTypes, bool nestKeys, std::int64_t& count) {
    std::string storage;
    // The scanner views storage or input, and key and b are slices of the same text, so storage
    // has to live as long as the loop.
    const DataScanner s{withoutCRLF(input, storage), 0};
    const std::string_view b = s.b;
    const std::size_t n = b.size();
    auto blank = [&](std::size_t at) { return at < n && (b[at] == ' ' || b[at] == '\t'); };
    // Builds the error and leaves the throw to the caller; the byte offset is turned into a line
    // and column only on failure.
    auto fail = [&](std::string message, std::size_t at) -> SourceError {
        const SourceLocation where = s.lineAndColumn(static_cast<std::int64_t>(at));
        return SourceError{std::move(message), where.line, where.column};
    };
    auto skipLine = [&](std::size_t at) {
        const std::size_t lf = b.find('\n', at);
        return lf == std::string_view::npos ? n : lf;
    };
    // Line numbers are counted as the reader moves on, so that each key's
    // line costs nothing extra.
    std::int64_t line = 1;
    // The count moves forward only, so lineAt must be called with offsets that never go down. The
    // start of each key meets that.
    std::size_t lineCountedTo = 0;
    auto lineAt = [&](std::size_t at) {
        for (; lineCountedTo < at; ++lineCountedTo)
            if (b[lineCountedTo] == '\n') ++line;
        return line;
    };

    Node root;
    std::size_t p = 0;
    for (;;) {
        while (blank(p)) ++p;
        if (p >= n) break;
        if (b[p] == '\n') {
            ++p;
            continue;
        }
        if (b[p] == '#') {
            p = skipLine(p);
            continue;
        }
        // The trailing space is part of the match, so export=1 still defines a variable named
        // "export".
        if (b.substr(p).starts_with("export ")) {
            p += 7;
            while (blank(p)) ++p;
        }
        // Marks the start of the key, for the error on a bad name and for the line number stored
        // with the value.
        const std::size_t k = p;
        while (p < n && b[p] != ' ' && b[p] != '\t' && b[p] != '\n' && b[p] != '=') ++p;
        const std::string_view key = b.substr(k, p - k);
        while (blank(p)) ++p;
        const std::size_t q = p;
        if (q >= n || b[q] != '=') {
            if (!key.empty())
                throw fail("Expected \u2018=\u2019 after " + quoted(key) + ", found " +
                               s.describeCharacter(static_cast<std::int64_t>(q)),
                           q);
            throw fail("Expected KEY=value", q);
        }
        if (key.empty()) throw fail("Missing variable name before \u2018=\u2019", q);
        // Wider than shell names: lower-case letters, dots, dashes and a leading digit are
        // accepted. The dots are what nestKeys splits at.
        for (char c : key) {
            const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '.' || c == '-';
            if (!ok) throw fail("Invalid variable name " + quoted(key), k);
        }
        p = q + 1;
        while (blank(p)) ++p;
        std::string value;
        bool isQuoted = false;
        if (p < n && (b[p] == '"' || b[p] == '\'' || b[p] == '`')) {
            const char quote = b[p];
            // Remembered so that an unterminated value is reported at its opening quote and not at
            // the end of the text.
            const std::size_t open = p;
            isQuoted = true;
            ++p;
            for (;;) {
                if (p >= n)
                    throw fail("Unterminated quoted value for " + std::string(key) + " (missing " + quote + ")", open);
                const char c = b[p];
                if (c == quote) break;
                // Escapes are read in double quotes alone. Unlike readINIValue, an unknown one
                // keeps its backslash, so "\d" stays \d.
                if (quote == '"' && c == '\\' && p + 1 < n) {
                    const char next = b[p + 1];
                    switch (next) {
                    case 'n': value += '\n'; break;
                    case 'r': value += '\r'; break;
                    case 't': value += '\t'; break;
                    case '"': value += '"'; break;
                    case '\\': value += '\\'; break;
                    default:
                        value += '\\';
                        value += next;
                        break;
                    }
                    p += 2;
                    continue;
                }
                // Runs of plain bytes are copied at once.
                std::size_t run = p + 1;
                while (run < n && b[run] != quote && !(quote == '"' && b[run] == '\\')) ++run;
                // The run holds at least the byte at p, so the loop moves on even for a backslash
                // that ends the text. Line breaks are copied like other bytes, which is what lets
                // a value span lines.
                value.append(b.substr(p, run - p));
                p = run;
            }
            ++p;
            while (blank(p)) ++p;
            // p is left on the line break or at the end of the text, where the outer loop takes
            // over.
            if (p < n && b[p] == '#') p = skipLine(p);
            else if (p < n && b[p] != '\n') throw fail("Unexpected text after the closing quote", p);
        } else {
            // Here "#" starts a comment only after a blank and not as the first character: a#b
            // stays whole, a #b becomes a, and A=#x keeps #x.
            const std::size_t start = p;
            std::size_t end = start;
            while (end < n && b[end] != '\n' && !(b[end] == '#' && end > start && blank(end - 1))) ++end;
            value = Unicode::trimmedHorizontal(b.substr(start, end - start));
            p = skipLine(end);
        }
        std::vector<std::string> path;
        if (nestKeys) path = dottedPath(key, false);
        // A key made only of dots leaves no pieces, so it is kept as one plain name; insert needs
        // a path that is not empty.
        if (path.empty()) path.assign(1, std::string(key));
        // Counted to the start of the key, so a conflict is reported where the entry begins even
        // if its value spans lines.
        const std::int64_t keyLine = lineAt(k);
        checkPathDepth(path, keyLine);
        // Keys are ASCII by the name rule; a value may hold any bytes, and the
        // tree only keeps text, so malformed UTF-8 becomes U+FFFD here.
        root.insert(typedValue(Unicode::validUTF8(value), isQuoted, inferTypes), path, keyLine);
        ++count;
    }
    return root.release();
}

bool continuesLine(std::string_view text) noexcept {
    std::size_t backslashes = 0;
    for (std::size_t k = text.size(); k > 0 && text[k - 1] == '\\'; --k) ++backslashes;
    return backslashes % 2 == 1;
}

std::string unescapeProperties(std::string_view text, std::int64_t line) {
    // Most of the work is needed only for escapes; text without a backslash is returned as it is.
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    // The four scalars after "\u" read as one hexadecimal number; nothing when
    // they are missing or are not one.
    auto hexQuad = [&](std::size_t at, std::size_t& after) -> std::optional<std::uint32_t> {
        std::uint32_t value = 0;
        std::size_t digits = 0;
        std::size_t k = at;
        for (int s = 0; s < 4; ++s) {
            if (k >= n) return std::nullopt;
            const Unicode::DecodedScalar d = Unicode::decodeScalar(text, k);
            k += d.length;
            const char32_t c = d.scalar;
            // A plus sign may take the first of the four places, so +041 reads as 0x41 from three
            // digits.
            if (s == 0 && c == U'+') continue;
            int v = -1;
            if (c >= U'0' && c <= U'9') v = static_cast<int>(c - U'0');
            else if (c >= U'a' && c <= U'f') v = static_cast<int>(c - U'a' + 10);
            else if (c >= U'A' && c <= U'F') v = static_cast<int>(c - U'A' + 10);
            if (v < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(v);
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        after = k;
        return value;
    };
    std::size_t k = 0;
    while (k < n) {
        const char c = text[k];
        if (c != '\\') {
            out += c;
            ++k;
            continue;
        }
        // A lone backslash at the very end is dropped.
        if (k + 1 >= n) break;
        const char next = text[k + 1];
        switch (next) {
        case 't': out += '\t'; k += 2; continue;
        case 'n': out += '\n'; k += 2; continue;
        case 'r': out += '\r'; k += 2; continue;
        case 'f': out += '\f'; k += 2; continue;
        case 'u': break;
        // Any other escaped character stands for itself, so \= gives "=". It is decoded first so
        // that a character of several bytes is taken whole.
        default: {
            const Unicode::DecodedScalar d = Unicode::decodeScalar(text, k + 1);
            out.append(text.substr(k + 1, d.length));
            k += 1 + d.length;
            continue;
        }
        }
        std::size_t after = 0;
        const std::optional<std::uint32_t> unit = hexQuad(k + 2, after);
        if (!unit) throw SourceError{"Malformed \\uXXXX escape", line, 1};
        k = after;
        // A high surrogate needs the low one from a second escape. D83D and DE00 give 0x10000 +
        // 0x3D * 0x400 + 0x200 = 0x1F600.
        if (*unit >= 0xD800 && *unit <= 0xDBFF && k + 1 < n && text[k] == '\\' && text[k + 1] == 'u') {
            std::size_t lowAfter = 0;
            const std::optional<std::uint32_t> low = hexQuad(k + 2, lowAfter);
            // If the second escape is no low surrogate, k stays in front of it and the next round
            // reads it on its own, raising the error there if it is malformed.
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                Unicode::appendUTF8(out, 0x10000 + (*unit - 0xD800) * 0x400 + (*low - 0xDC00));
                k = lowAfter;
                continue;
            }
        }
        // A surrogate without its partner has no UTF-8 form, so nothing is written for it.
        if (*unit >= 0xD800 && *unit <= 0xDFFF) continue;
        Unicode::appendUTF8(out, static_cast<char32_t>(*unit));
    }
    return out;
}

JSONValue readProperties(std::string_view input, bool inferTypes, bool nestKeys, std::int64_t& count) {
    std::string text;
    text.reserve(input.size());
    for (std::size_t k = 0; k < input.size(); ++k) {
        // Here a lone CR ends a line as well, unlike in withoutCRLF, so line numbers count it too.
        if (input[k] == '\r') {
            if (k + 1 < input.size() && input[k + 1] == '\n') ++k;
            text += '\n';
        } else {
            text += input[k];
        }
    }
    auto isLeading = [](char c) { return c == ' ' || c == '\t' || c == '\f'; };
    auto stripLeading = [&](std::string_view line) {
        std::size_t k = 0;
        while (k < line.size() && isLeading(line[k])) ++k;
        return line.substr(k);
    };
    // The views point into text, which must not change from here on.
    std::vector<std::string_view> lines;
    forEachLine(text, [&](std::string_view line, std::int64_t) { lines.push_back(line); });

    Node root;
    std::string logical;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Taken before continuation lines advance index, so errors name the line where the entry
        // starts.
        const std::int64_t lineNumber = static_cast<std::int64_t>(index) + 1;
        const std::string_view first = stripLeading(lines[index]);
        // Tested before lines are joined, so a comment that ends in a backslash does not swallow
        // the next line.
        if (first.empty() || first[0] == '#' || first[0] == '!') continue;
        logical.assign(first);
        // Each pass drops the backslash and adds the next line without its leading blanks: "a=1,\"
        // and "   2" become "a=1,2". On the last line the backslash is dropped and nothing is
        // added.
        while (continuesLine(logical)) {
            logical.pop_back();
            if (index + 1 >= lines.size()) break;
            ++index;
            logical += stripLeading(lines[index]);
        }
        // Taken only after joining is done, because growing logical could move its bytes.
        const std::string_view l = logical;
        std::size_t k = 0;
        while (k < l.size()) {
            const char c = l[k];
            // Steps over the escaped character too, so in a\=b=c the key ends at the second "=".
            if (c == '\\') {
                k = std::min(l.size(), k + 2);
                continue;
            }
            if (c == '=' || c == ':' || isLeading(c)) break;
            ++k;
        }
        const std::string_view rawKey = l.substr(0, k);
        std::size_t v = k;
        while (v < l.size() && isLeading(l[v])) ++v;
        // Blanks alone may separate key and value, and at most one "=" or ":" is taken: "a b",
        // "a=b" and "a : b" give the same entry, while "a==b" has the value "=b".
        if (v < l.size() && (l[v] == '=' || l[v] == ':')) {
            ++v;
            while (v < l.size() && isLeading(l[v])) ++v;
        }
        // Unescaping comes after the split, otherwise an escaped separator would cut the key
        // short.
        const std::string key = unescapeProperties(rawKey, lineNumber);
        const std::string value = unescapeProperties(l.substr(v), lineNumber);
        std::vector<std::string> path;
        // Empty pieces are kept, so a line such as "=x" still has a path, with one empty name. The
        // key is already unescaped here, so a dot written as \. splits as well.
        if (nestKeys) path = dottedPath(key, true);
        else path.assign(1, key);
        checkPathDepth(path, lineNumber);
        // Quotes have no meaning in this dialect, so the value is passed as unquoted and any quote
        // marks remain part of it.
        root.insert(typedValue(value, false, inferTypes), path, lineNumber);
        ++count;
    }
    return root.release();
}

}  // namespace tinkerdesk::INIJSONConverter
