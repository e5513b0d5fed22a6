// The style-sheet beautifier and minifier, written over the statement list
// of the scanner.

#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"

#include <algorithm>

#include "TinkerdeskKit/CSS/WebCSS.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::SCSSFormatter {

namespace {

constexpr std::string_view indentedSassMessage =
    "Indented Sass syntax (.sass) isn't supported — use SCSS braces and semicolons.";

bool isQuote(char c) noexcept { return c == '"' || c == '\''; }

// The shared start of both operations: the statements, or the finished
// result when there is nothing to format or the scan failed.
std::optional<SCSSFormatResult> prepare(std::string_view text, bool beautifying, const CancellationToken* token,
                                        std::vector<Statement>& out, SCSSDialect& dialect) {
    // Set before any early return, because the blank, size and scan results below all carry the
    // dialect.
    dialect = detect(text);
    if (Unicode::isBlank(text)) return SCSSFormatResult{"", dialect, std::nullopt};
    if (static_cast<std::int64_t>(text.size()) > inputLimit) {
        return SCSSFormatResult{"", dialect,
                                SourceError{"Input is " + ToolLimits::megabytes(static_cast<std::int64_t>(text.size())) +
                                                " — the limit is 8 MB.",
                                            1, 1}};
    }
    // Checked before the scan so that the user gets this message and not an error about braces.
    // Minifying skips the test.
    if (beautifying && looksLikeIndentedSass(text))
        return SCSSFormatResult{"", SCSSDialect::scss, SourceError{std::string(indentedSassMessage), 1, 1}};
    auto tokens = tokenize(text, token);
    if (!tokens) {
        // A cancelled run gives an empty result without an error, the same as blank input apart
        // from the token, so a caller tells them apart by asking the token.
        if (tokens.error().cancelled) return SCSSFormatResult{"", dialect, std::nullopt};
        return SCSSFormatResult{"", dialect, tokens.error().error};
    }
    auto list = statements(text, *tokens, token);
    if (!list) return SCSSFormatResult{"", dialect, list.error()};
    if (token && token->isCancelled()) return SCSSFormatResult{"", dialect, std::nullopt};
    // Filled only on the path that returns nothing, so callers may use the list only when no
    // finished result came back.
    out = std::move(*list);
    return std::nullopt;
}

// Replaces `from` by `to` outside quoted text only, so an attribute
// selector's value such as [title="a > b"] keeps its spaces.
std::string replaceOutsideQuotes(std::string_view text, std::string_view from, std::string_view to) {
    // `from` must not be empty, since a match moves the position on by its length. Matches do not
    // overlap, and the replaced text is not searched again.
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (isQuote(c)) {
            quote = c;
        } else if (text.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string cleanComments(std::string_view text) {
    // Without a comment the text is returned as it is, neither squeezed nor trimmed.
    if (text.find("/*") == std::string_view::npos) return std::string(text);
    const std::string stripped = WebCSS::stripComments(text);
    std::string single;
    single.reserve(stripped.size());
    for (std::size_t i = 0; i < stripped.size(); ++i) {
        // Removing a comment that had a space on both sides can leave two together. Each pair
        // becomes one space, in a single pass, so a run of three still leaves two.
        if (stripped[i] == ' ' && i + 1 < stripped.size() && stripped[i + 1] == ' ') {
            single += ' ';
            ++i;
        } else {
            single += stripped[i];
        }
    }
    return std::string(Unicode::trimmedHorizontal(single));
}

// The beautifier's output lines, kept as one text (no string per line): the
// output of an 8 MB sheet has millions of lines, and a cancelled run must
// not spend its time freeing them.
class Lines {
public:
    bool empty() const noexcept { return count_ == 0; }
    // A view into the shared text that the next push may invalidate, so it must be used at once.
    // With no lines it is empty, which is why callers check empty() to tell that apart from a
    // blank last line.
    std::string_view back() const noexcept { return std::string_view(text_).substr(lastStart_); }
    void push(std::string_view line) {
        // The line break goes in front of a new line, so the text never carries one waiting at its
        // end. The count is tested and not the text, because a first line that is empty must still
        // be separated from the second.
        if (count_) text_ += '\n';
        lastStart_ = text_.size();
        text_ += line;
        ++count_;
    }
    void pushEmpty() { push({}); }
    // Starts a line and returns the text to append it to.
    std::string& start() {
        // The reference points to the whole text, so callers may only append. lastStart_ is
        // already set, so back() covers whatever is added.
        push({});
        return text_;
    }
    void appendToBack(std::string_view more) { text_ += more; }
    void pop() {
        // Needs at least one line, or the count wraps. The first line has no break in front of it,
        // so the subtraction below would wrap for it; that case just clears the text.
        if (--count_ == 0) {
            text_.clear();
            lastStart_ = 0;
            return;
        }
        // Cuts the last line together with the break before it, then looks back for the start of
        // the line that is now last: "a", "b" is "a\nb" with start 2, and becomes "a" with start
        // 0.
        text_.resize(lastStart_ - 1);
        const std::size_t newline = text_.rfind('\n');
        lastStart_ = newline == std::string::npos ? 0 : newline + 1;
    }
    void reserve(std::size_t n) { text_.reserve(n); }
    // Leaves the counters as they were, so nothing may be read or pushed afterwards.
    std::string take() { return std::move(text_); }

private:
    std::string text_;
    std::size_t lastStart_ = 0;
    std::size_t count_ = 0;
};

}  // namespace

// Gives the position of the first colon outside quotes, brackets and interpolation: 3 for "map:
// (a: 1)", and nothing for "(min-width: 1px)".
std::optional<std::size_t> topLevelColon(std::string_view text) {
    char quote = 0;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        // A brace opens a level only after "#" or "@", the interpolation forms, so "#{$a}-x: 1"
        // finds its colon at 7. A closer without an opener leaves the depth at 0 and does not hide
        // later colons.
        if (isQuote(c)) quote = c;
        else if (c == '(' || c == '[') ++depth;
        else if (c == '{' && i > 0 && (text[i - 1] == '#' || text[i - 1] == '@')) ++depth;
        else if (c == ')' || c == ']' || c == '}') depth = std::max(0, depth - 1);
        else if (c == ':' && depth == 0) return i;
    }
    return std::nullopt;
}

bool isDeclaration(std::string_view text) {
    if (text.empty()) return false;
    const std::optional<std::size_t> colon = topLevelColon(text);
    if (!colon) return false;
    // Tells a variable such as "@gap: 4px" from an at-rule. In "@page :first" the name would be
    // "page " with its space, so it is refused. A leading "@{" is an interpolated name and takes
    // the general path below.
    if (text.front() == '@' && !text.starts_with("@{")) {
        const std::string_view name = text.substr(1, *colon - 1);
        if (name.empty()) return false;
        for (const char32_t c : Unicode::Scalars(name)) {
            if (!(c == '-' || c == '_' || Unicode::isLetter(c) || Unicode::isNumber(c))) return false;
        }
        return true;
    }
    // A property name is a single word. A leading "&", "." or ":" marks a selector such as
    // "&:hover", ".a:hover" or ":root".
    const std::string_view name = Unicode::trimmedHorizontal(text.substr(0, *colon));
    return !name.empty() && name.find(' ') == std::string_view::npos && name.front() != '&' && name.front() != '.' &&
           name.front() != ':';
}

std::optional<Declaration> splitDeclaration(std::string_view text) {
    if (!isDeclaration(text)) return std::nullopt;
    // Safe to dereference, since isDeclaration() has just found this colon. Only the first one
    // splits: "--x: a:b" gives the name "--x" and the value "a:b".
    const std::size_t colon = *topLevelColon(text);
    return Declaration{std::string(Unicode::trimmedHorizontal(text.substr(0, colon))),
                       std::string(Unicode::trimmedHorizontal(text.substr(colon + 1)))};
}

// Finds the bracket that closes the first "(". In "(a, (b)) !default" the one at 6 only lowers the
// depth from 2 to 1, and the one at 7 is returned.
std::optional<std::size_t> matchingParen(std::string_view text) {
    char quote = 0;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 1) return i;
            --depth;
        }
    }
    return std::nullopt;
}

std::vector<std::string> splitSelector(std::string_view text) {
    std::vector<std::string> parts = WebCSS::splitTopLevel(text, ',');
    // One empty part, as in "a,,b", keeps the text whole, so a malformed list is written back as
    // it stood.
    if (parts.size() >= 2 && std::none_of(parts.begin(), parts.end(), [](const auto& p) { return p.empty(); }))
        return parts;
    return {std::string(text)};
}

// Removes the spaces around commas outside quotes: "1px , 2px" becomes "1px,2px". Other spaces
// stay, because they can separate values.
std::string compact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    bool afterComma = false;
    for (const char c : text) {
        if (quote) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        // The flag survives skipped spaces, so a whole run after a comma goes, not just the first.
        if (c == ' ' && afterComma) continue;
        afterComma = false;
        if (isQuote(c)) {
            quote = c;
        } else if (c == ',') {
            // What precedes the comma is already written, so its space has to be taken back from
            // the output. A space inside quotes is not at risk, as the closing quote would be
            // last.
            if (!out.empty() && out.back() == ' ') out.pop_back();
            afterComma = true;
        }
        out += c;
    }
    return out;
}

// Returns finished lines, each with the indent and none with a line break. A map such as "$m: (a:
// 1, b: 2) !default" gives four: "$m: (", "a: 1,", "b: 2" and ") !default;", the middle two one
// unit deeper.
std::vector<std::string> formatDeclaration(std::string_view text, std::string_view indent, std::string_view unit,
                                           bool expandMaps) {
    const std::optional<Declaration> parts = splitDeclaration(text);
    // Statements without a name and value, such as "@include x", are written unchanged with their
    // semicolon.
    if (!parts) return {std::string(indent) + std::string(text) + ";"};
    const std::string& name = parts->name;
    const std::string_view value = parts->value;
    if (expandMaps && value.starts_with('(')) {
        if (const std::optional<std::size_t> close = matchingParen(value)) {
            const std::string_view rest = Unicode::trimmedHorizontal(value.substr(*close + 1));
            // The brackets must enclose the whole value, apart from a flag such as "!default". A
            // value like "(a) + (b)" is an expression and stays on one line.
            if (*close + 1 == value.size() || rest.starts_with('!')) {
                std::vector<std::string> entries;
                // Empty entries are dropped, so a trailing comma in the source leaves no blank
                // line in the map.
                for (std::string& entry : WebCSS::splitTopLevel(value.substr(1, *close - 1), ','))
                    if (!entry.empty()) entries.push_back(std::move(entry));
                const bool keyed = std::any_of(entries.begin(), entries.end(),
                                               [](const std::string& e) { return topLevelColon(e).has_value(); });
                // Two entries are the minimum. Keyed ones are always spread out, while a plain
                // list such as "(1px, 2px)" stays on one line until the value reaches 61
                // characters, counted as Unicode scalars and not bytes.
                if (entries.size() >= 2 && (keyed || Unicode::scalarCount(value) >= 61)) {
                    std::vector<std::string> lines;
                    lines.push_back(std::string(indent) + name + ": (");
                    for (std::size_t k = 0; k < entries.size(); ++k) {
                        std::string line = std::string(indent) + std::string(unit);
                        const std::string& entry = entries[k];
                        // Rebuilding the entry around its colon makes "a:1" and "a : 1" both come
                        // out as "a: 1".
                        if (const std::optional<std::size_t> colon = topLevelColon(entry)) {
                            line += Unicode::trimmedHorizontal(std::string_view(entry).substr(0, *colon));
                            line += ": ";
                            line += Unicode::trimmedHorizontal(std::string_view(entry).substr(*colon + 1));
                        } else {
                            line += entry;
                        }
                        if (k + 1 < entries.size()) line += ',';
                        lines.push_back(std::move(line));
                    }
                    lines.push_back(std::string(indent) + ")" + (rest.empty() ? "" : " " + std::string(rest)) + ";");
                    return lines;
                }
            }
        }
    }
    return {std::string(indent) + name + ": " + std::string(value) + ";"};
}

// Walks the statements once, writing each at the current depth. Blank lines are decided from the
// last line already written, which is why the output is inspected as it grows.
SCSSFormatResult beautify(std::string_view text, const SCSSFormatOptions& options, const CancellationToken* token) {
    std::vector<Statement> list;
    SCSSDialect dialect = SCSSDialect::css;
    if (std::optional<SCSSFormatResult> done = prepare(text, true, token, list, dialect)) return std::move(*done);
    // An indent of zero or less means one tab per level.
    const std::string unit = options.indent > 0 ? std::string(static_cast<std::size_t>(options.indent), ' ') : "\t";
    Lines lines;
    // A guess of half as much again for indentation; the text still grows if that is too little.
    lines.reserve(text.size() + text.size() / 2);
    int depth = 0;
    std::string prefix;
    // The prefix is rebuilt only when the depth changes and stops growing at maxIndentDepth, so
    // deeply nested input cannot blow up the output. The depth itself goes on counting, so closing
    // braces still match their blocks.
    const auto setDepth = [&](int d) {
        depth = std::max(0, d);
        prefix.clear();
        for (int k = 0; k < std::min(depth, ToolLimits::maxIndentDepth); ++k) prefix += unit;
    };
    // False only right after an opening brace, which drops a blank line that the source had at the
    // top of a block.
    bool afterNonSelector = true;
    bool betweenRules = options.blankLineBetweenRules;
    const auto lastEndsWith = [&](char c) { return !lines.empty() && !lines.back().empty() && lines.back().back() == c; };
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (token && k % 16'384 == 0 && token->isCancelled()) return SCSSFormatResult{"", dialect, std::nullopt};
        const Statement& s = list[k];
        // Not at the start of the output and not after a blank line, so blank lines never double.
        const bool needsBlank = s.blankBefore && afterNonSelector && !lines.empty() && !lines.back().empty();
        switch (s.kind) {
        case StatementKind::declaration:
            if (needsBlank) lines.pushEmpty();
            // If the line above has just added a blank one, the last line no longer ends in "}"
            // and this adds no second.
            if (betweenRules && lastEndsWith('}')) lines.pushEmpty();
            for (const std::string& line : formatDeclaration(s.text, prefix, unit, options.expandMaps))
                lines.push(line);
            afterNonSelector = true;
            break;
        case StatementKind::comment:
        case StatementKind::lineComment:
            // A comment that shared a line with code in the source goes back onto the end of that
            // line.
            if (s.trailing && !lines.empty() && !lines.back().empty() && (afterNonSelector || lastEndsWith('{'))) {
                lines.appendToBack(" ");
                lines.appendToBack(s.text);
            } else {
                if (needsBlank) lines.pushEmpty();
                else if (betweenRules && lastEndsWith('}')) lines.pushEmpty();
                const std::string_view body = s.text;
                std::size_t start = 0;
                // Goes one step past the end so that the last piece is written as well. Each piece
                // loses its old indentation and gets the current one.
                for (std::size_t i = 0; i <= body.size(); ++i) {
                    if (i < body.size() && !(body[i] == '\n' && (i == 0 || body[i - 1] != '\r'))) continue;
                    const std::string_view piece = Unicode::trimmedHorizontal(body.substr(start, i - start));
                    std::string& line = lines.start();
                    line += prefix;
                    if (start > 0 && piece.starts_with('*')) line += ' ';
                    line += piece;
                    start = i + 1;
                }
            }
            afterNonSelector = true;
            break;
        case StatementKind::selector: {
            if (!lines.empty() && !lines.back().empty() && lines.back().back() != '{' && (needsBlank || betweenRules))
                lines.pushEmpty();
            // At-rules stay whole, because the commas in "@media screen, print" do not separate
            // selectors. Other lists get one line per selector, and the last of them carries the
            // brace.
            const std::vector<std::string> parts =
                s.text.starts_with('@') ? std::vector<std::string>{s.text} : splitSelector(s.text);
            for (std::size_t p = 0; p < parts.size(); ++p) {
                std::string& line = lines.start();
                line += prefix;
                if (p + 1 < parts.size()) {
                    line += parts[p];
                    line += ',';
                } else if (parts[p].empty()) {
                    line += '{';
                } else {
                    line += parts[p];
                    line += " {";
                }
            }
            // Comes after the selector is written, which belongs to the outer level; the close
            // case lowers the depth before it writes, so both line up.
            setDepth(depth + 1);
            afterNonSelector = false;
            break;
        }
        case StatementKind::close: {
            setDepth(depth - 1);
            // Removes a blank line left at the end of the block. One pop is enough, as blank lines
            // are never doubled.
            if (!lines.empty() && lines.back().empty()) lines.pop();
            std::string& line = lines.start();
            line += prefix;
            line += '}';
            afterNonSelector = true;
            break;
        }
        }
        // Judged after the statement, so the automatic blank lines appear only between statements
        // at the top level, where the last block has been closed.
        betweenRules = depth == 0 && options.blankLineBetweenRules;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop();
    return SCSSFormatResult{lines.take(), dialect, std::nullopt};
}

// Joins the statements without line breaks. The token is consulted while the text is scanned, not
// in the loop below.
SCSSFormatResult minify(std::string_view text, bool keepImportantComments, const CancellationToken* token) {
    std::vector<Statement> list;
    SCSSDialect dialect = SCSSDialect::css;
    if (std::optional<SCSSFormatResult> done = prepare(text, false, token, list, dialect)) return std::move(*done);
    std::string out;
    out.reserve(text.size() / 2);
    for (const Statement& s : list) {
        switch (s.kind) {
        case StatementKind::selector: {
            // Comments go first, because compact() knows only quotes and would take an apostrophe
            // inside a comment for an opening one.
            const std::string clean = cleanComments(s.text);
            if (clean.starts_with('@')) {
                out += compact(clean);
            } else {
                const std::vector<std::string> parts = splitSelector(clean);
                for (std::size_t p = 0; p < parts.size(); ++p) {
                    if (p) out += ',';
                    // Compacted first, then the spaces around ">" and "~" go: "a > b ~ c" becomes
                    // "a>b~c". Other combinators, such as " + ", keep their spaces.
                    out += replaceOutsideQuotes(replaceOutsideQuotes(compact(parts[p]), " > ", ">"), " ~ ", "~");
                }
            }
            out += '{';
            break;
        }
        case StatementKind::declaration: {
            const std::string clean = cleanComments(s.text);
            if (const std::optional<Declaration> d = splitDeclaration(clean)) {
                out += d->name;
                out += ':';
                // Only the value needs this; the name has no spaces within it, as isDeclaration()
                // has checked.
                out += compact(d->value);
            } else {
                out += compact(clean);
            }
            out += ';';
            break;
        }
        case StatementKind::close:
            // The last declaration of a block needs no semicolon, so "a{b:c;" is closed as
            // "a{b:c}".
            if (!out.empty() && out.back() == ';') out.pop_back();
            out += '}';
            break;
        case StatementKind::comment:
            // Kept comments go out unchanged, line breaks included.
            if (keepImportantComments && s.text.starts_with("/*!")) out += s.text;
            break;
        // Dropped whatever the option says: with the line breaks gone, a "//" comment would
        // swallow everything after it.
        case StatementKind::lineComment: break;
        }
    }
    // Does the same for a sheet that ends in a top-level statement, which no closing brace
    // follows.
    if (!out.empty() && out.back() == ';') out.pop_back();
    return SCSSFormatResult{std::move(out), dialect, std::nullopt};
}

}  // namespace tinkerdesk::SCSSFormatter
