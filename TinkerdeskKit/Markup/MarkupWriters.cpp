// The structure checks and the two writers over a token list.

#include <algorithm>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::MarkupTool {

namespace {

using K = TokenKindCase;

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

SourceError located(std::string message, std::string_view source, std::int64_t offset) {
    const SourceLocation location = SourceError::location(source, offset);
    return SourceError{std::move(message), location.line, location.column};
}

// Words: maximal runs of characters that are not whitespace.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    const char* start = nullptr;
    const char* end = nullptr;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (Unicode::isWhitespace(character)) {
            if (start) out.emplace_back(start, static_cast<std::size_t>(end - start));
            start = nullptr;
        } else {
            if (!start) start = character.data();
            end = character.data() + character.size();
        }
    });
    if (start) out.emplace_back(start, static_cast<std::size_t>(end - start));
    return out;
}

std::string joinedWords(std::string_view text) {
    std::string out;
    for (const std::string_view word : words(text)) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

bool hasNonWhitespace(std::string_view text) { return !words(text).empty(); }

std::string trimmed(std::string_view text) { return std::string(Unicode::trimmed(text)); }

bool startsWithWhitespace(std::string_view text) {
    return !text.empty() && Unicode::isWhitespace(Unicode::firstCharacter(text));
}

bool endsWithWhitespace(std::string_view text) {
    if (text.empty()) return false;
    const auto characters = Unicode::characters(text);
    return Unicode::isWhitespace(characters.back());
}

bool isTag(const TokenKind& kind) { return kind.kind == K::start || kind.kind == K::empty || kind.kind == K::end; }

}  // namespace

void appendSpaceIfNeeded(std::string& text) {
    if (!text.empty() && text.back() != ' ') text += ' ';
}

std::optional<SourceError> checkDepth(const std::vector<Token>& tokens, std::string_view source) {
    int depth = 0;
    for (const Token& token : tokens) {
        if (token.kind.kind == K::start) {
            if (++depth > maxDepth)
                return located("Nesting deeper than " + std::to_string(maxDepth) + " elements", source, token.offset);
        } else if (token.kind.kind == K::end) {
            depth = std::max(0, depth - 1);
        }
    }
    return std::nullopt;
}

std::optional<SourceError> checkNesting(const std::vector<Token>& tokens, std::string_view source) {
    struct Open {
        std::string_view name;
        std::int64_t offset;
    };
    std::vector<Open> stack;
    bool rootSeen = false;
    for (const Token& token : tokens) {
        const std::string& name = token.kind.name;
        switch (token.kind.kind) {
        case K::start:
            if (stack.empty() && rootSeen)
                return located("More than one root element (<" + name + ">)", source, token.offset);
            rootSeen = true;
            stack.push_back({name, token.offset});
            break;
        case K::empty:
            if (stack.empty() && rootSeen)
                return located("More than one root element (<" + name + "/>)", source, token.offset);
            if (stack.empty()) rootSeen = true;
            break;
        case K::end: {
            if (stack.empty()) return located("Unexpected end tag </" + name + ">", source, token.offset);
            const Open top = stack.back();
            stack.pop_back();
            if (top.name != name)
                return located("End tag </" + name + "> does not match <" + std::string(top.name) + ">", source,
                               token.offset);
            break;
        }
        case K::cdata:
            if (stack.empty()) return located("CDATA outside the root element", source, token.offset);
            break;
        case K::text:
            if (stack.empty() && hasNonWhitespace(token.text))
                return located("Text outside the root element", source, token.offset);
            break;
        default: break;
        }
    }
    if (!stack.empty())
        return located("<" + std::string(stack.back().name) + "> is never closed", source, stack.back().offset);
    if (!rootSeen) return SourceError{"No root element", 1, 1};
    return std::nullopt;
}

std::unordered_map<std::size_t, std::size_t> closingIndexes(const std::vector<Token>& tokens) {
    std::unordered_map<std::size_t, std::size_t> map;
    std::vector<std::pair<std::string_view, std::size_t>> stack;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenKind& kind = tokens[i].kind;
        if (kind.kind == K::start) {
            stack.emplace_back(kind.name, i);
        } else if (kind.kind == K::end) {
            for (std::size_t j = stack.size(); j-- > 0;) {
                if (stack[j].first == kind.name) {
                    map.emplace(stack[j].second, i);
                    stack.resize(j);
                    break;
                }
            }
        }
    }
    return map;
}

bool isInline(const TokenKind& kind, Dialect dialect, std::string_view parent) {
    switch (kind.kind) {
    case K::text:
    case K::cdata: return true;
    case K::raw: return !contains(preformattedElements, parent);
    case K::start:
    case K::empty:
    case K::end: return dialect == Dialect::html && contains(inlineElements, kind.name);
    default: return false;
    }
}

std::string formatTokens(const std::vector<Token>& tokens, Dialect dialect, std::string_view indentUnit,
                         std::int64_t lineWidth, const RawFormatter& rawFormatter) {
    std::vector<std::string> lines;
    std::vector<std::string_view> stack;
    int depth = 0;
    const auto indent = [&](int level) {
        std::string out;
        const int times = std::min(std::max(level, 0), 64);
        for (int t = 0; t < times; ++t) out += indentUnit;
        return out;
    };
    const auto closing = closingIndexes(tokens);
    std::size_t i = 0;
    while (i < tokens.size()) {
        const Token& token = tokens[i];
        switch (token.kind.kind) {
        case K::end: {
            for (std::size_t j = stack.size(); j-- > 0;) {
                if (stack[j] == token.kind.name) {
                    depth = std::max(0, depth - static_cast<int>(stack.size() - j));
                    stack.resize(j);
                    break;
                }
            }
            lines.push_back(indent(depth) + token.text);
            ++i;
            break;
        }
        case K::empty:
        case K::declaration:
        case K::doctype:
        case K::comment:
        case K::cdata:
            lines.push_back(indent(depth) + trimmed(token.text));
            ++i;
            break;
        case K::text: {
            const std::string joined = joinedWords(token.text);
            if (!joined.empty()) lines.push_back(indent(depth) + joined);
            ++i;
            break;
        }
        case K::raw: {
            const std::string_view parent = stack.empty() ? std::string_view() : stack.back();
            if (contains(preformattedElements, parent)) {
                if (lines.empty()) lines.emplace_back();
                lines.back() += token.text;
                if (i + 1 < tokens.size() && tokens[i + 1].kind.kind == K::end) {
                    lines.back() += tokens[i + 1].text;
                    depth = std::max(0, depth - 1);
                    if (!stack.empty()) stack.pop_back();
                    i += 2;
                } else {
                    ++i;
                }
                break;
            }
            const std::string body = rawFormatter ? rawFormatter(parent, token.text) : token.text;
            std::vector<std::string_view> pieces;
            std::size_t start = 0;
            for (;;) {
                const std::size_t at = body.find('\n', start);
                pieces.push_back(std::string_view(body).substr(start, at == std::string::npos ? std::string::npos : at - start));
                if (at == std::string::npos) break;
                start = at + 1;
            }
            const auto blank = [](std::string_view piece) { return !hasNonWhitespace(piece); };
            std::size_t first = 0, last = pieces.size();
            while (first < last && blank(pieces[first])) ++first;
            while (last > first && blank(pieces[last - 1])) --last;
            std::size_t common = std::string::npos;
            for (std::size_t p = first; p < last; ++p) {
                if (blank(pieces[p])) continue;
                std::size_t lead = 0;
                for (const std::string_view character : Unicode::characters(pieces[p])) {
                    if (!Unicode::isWhitespace(character)) break;
                    ++lead;
                }
                common = std::min(common, lead);
            }
            if (common == std::string::npos) common = 0;
            for (std::size_t p = first; p < last; ++p) {
                if (blank(pieces[p])) {
                    lines.emplace_back();
                    continue;
                }
                const std::size_t skip = Unicode::byteOffsetOfCharacter(pieces[p], common);
                lines.push_back(indent(depth) + std::string(pieces[p].substr(skip)));
            }
            ++i;
            break;
        }
        case K::start: {
            const std::string& name = token.kind.name;
            const auto found = closing.find(i);
            bool oneLine = found != closing.end() && found->second - i <= 64 && !contains(preformattedElements, name) &&
                           !contains(rawTextElements, name);
            if (oneLine)
                for (std::size_t j = i + 1; j < found->second && oneLine; ++j)
                    oneLine = isInline(tokens[j].kind, dialect, name);
            if (oneLine) {
                const std::size_t e = found->second;
                std::string line = token.text;
                for (std::size_t j = i + 1; j < e; ++j) {
                    const Token& inner = tokens[j];
                    if (inner.kind.kind != K::text) {
                        line += inner.text;
                        continue;
                    }
                    const bool lead = startsWithWhitespace(inner.text);
                    const bool trail = endsWithWhitespace(inner.text);
                    const std::string w = joinedWords(inner.text);
                    if (!w.empty()) {
                        if (lead && line != token.text && line.back() != ' ') line += ' ';
                        line += w;
                        if (trail) line += ' ';
                    } else if (line.back() != ' ' && line != token.text) {
                        line += ' ';
                    }
                }
                if (!line.empty() && line.back() == ' ') line.pop_back();
                line += tokens[e].text;
                if (static_cast<std::int64_t>(Unicode::characterCount(line)) <= lineWidth || e - i == 2) {
                    lines.push_back(indent(depth) + line);
                    i = e + 1;
                    break;
                }
            }
            lines.push_back(indent(depth) + token.text);
            stack.push_back(name);
            ++depth;
            ++i;
            break;
        }
        }
    }
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) out += '\n';
        out += lines[l];
    }
    return out;
}

std::string minifyTokens(const std::vector<Token>& tokens, Dialect dialect, bool keepComments,
                         const RawFormatter& rawMinifier) {
    const bool html = dialect == Dialect::html;
    std::string out;
    std::vector<std::string_view> stack;
    std::size_t preserving = 0;  // open elements named pre or textarea
    const auto inlineNeighbour = [&](std::size_t j) {
        if (j >= tokens.size()) return false;
        const TokenKind& kind = tokens[j].kind;
        return kind.kind == K::text || (isTag(kind) && contains(inlineElements, kind.name));
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        switch (token.kind.kind) {
        case K::start:
            out += token.text;
            stack.push_back(token.kind.name);
            if (contains(preformattedElements, token.kind.name)) ++preserving;
            break;
        case K::end:
            for (std::size_t j = stack.size(); j-- > 0;) {
                if (stack[j] == token.kind.name) {
                    for (std::size_t r = j; r < stack.size(); ++r)
                        if (contains(preformattedElements, stack[r])) --preserving;
                    stack.resize(j);
                    break;
                }
            }
            out += token.text;
            break;
        case K::empty:
        case K::declaration:
        case K::doctype:
        case K::cdata: out += trimmed(token.text); break;
        case K::comment:
            if (keepComments) out += token.text;
            break;
        case K::raw: {
            const std::string_view parent = stack.empty() ? std::string_view() : stack.back();
            if (stack.empty()) out += trimmed(token.text);
            else if (contains(preformattedElements, parent)) out += token.text;
            else if ((parent == "style" || parent == "script") && rawMinifier) out += rawMinifier(parent, token.text);
            else if (parent == "style" || parent == "script") out += token.text;
            else out += trimmed(token.text);
            break;
        }
        case K::text: {
            if (preserving > 0) {
                out += token.text;
                break;
            }
            if (hasNonWhitespace(token.text)) {
                if (html && startsWithWhitespace(token.text)) appendSpaceIfNeeded(out);
                out += joinedWords(token.text);
                if (html && endsWithWhitespace(token.text)) out += ' ';
            } else if (html && !token.text.empty() && i > 0 && inlineNeighbour(i - 1) && inlineNeighbour(i + 1)) {
                appendSpaceIfNeeded(out);
            }
            break;
        }
        }
    }
    return trimmed(out);
}

}  // namespace tinkerdesk::MarkupTool
