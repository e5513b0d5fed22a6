/*
 * Lays out or minifies SQL from a stream of tokens and reports tokenizer and bracket errors.
 * Formatting walks the tokens once, matches keyword phrases against two tables and keeps a stack
 * of contexts: one for the statement and one per parenthesis that opens a subquery or a CREATE
 * TABLE list, while other parentheses are merely counted in the top context. The top context's
 * levels decide where lines break, and the previous token decides the spacing. Minifying needs no
 * stack, since it looks at neighbouring tokens and inserts a separator where they need one. Both
 * release tokens behind the current position, so each holds its own copy of the previous token.
 */
#include "TinkerdeskKit/Text/SQLFormatter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/BatchedTokenStream.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/SQLTokenizer.h"

namespace tinkerdesk {

namespace {

// One table serves both directions, so the text given for a value and the text looked up for it
// cannot drift apart.
constexpr std::array<EnumRow<SQLKeywordCase>, 3> keywordCaseTable = {{
    {SQLKeywordCase::upper, "UPPER"},
    {SQLKeywordCase::lower, "lower"},
    {SQLKeywordCase::preserve, "Preserve"},
}};

}  // namespace

std::string_view rawValue(SQLKeywordCase keywordCase) noexcept { return enumRawValue(keywordCaseTable, keywordCase); }
std::optional<SQLKeywordCase> sqlKeywordCase(std::string_view text) noexcept {
    return enumFromRawValue(keywordCaseTable, text);
}

namespace SQLTool {

namespace {

using Kind = TokenKind;

// The style also governs commas: after the phrase is written, a comma outside inline parentheses
// starts a new line under bodyBelow but not under the other two, so the list of SELECT is split
// while "LIMIT 5, 10" stays whole.
enum class ClauseStyle : std::uint8_t {
    bodyBelow,   // the body starts on the next line, one step deeper
    sameLine,    // the body continues on the keyword's line
    standalone,  // the keyword stands alone; what follows starts a line at its depth
};

// A run of keywords matched word by word. The words must be upper-case ASCII, because they are
// compared with the upper-cased token; slots from length on stay empty and are not read.
struct Phrase {
    std::array<std::string_view, 4> words;
    std::size_t length;
    ClauseStyle style;
};

// Longer phrases come before the shorter ones that begin them.
const std::array<Phrase, 35>& clauses() {
    using S = ClauseStyle;
    // Static storage matters here: contexts keep pointers to these rows for as long as a clause
    // lasts.
    static const std::array<Phrase, 35> table = {{
        {{"SELECT", "DISTINCT", "ON"}, 3, S::bodyBelow},
        {{"SELECT", "DISTINCT"}, 2, S::bodyBelow},
        {{"SELECT", "ALL"}, 2, S::bodyBelow},
        {{"SELECT"}, 1, S::bodyBelow},
        {{"FROM"}, 1, S::bodyBelow},
        {{"WHERE"}, 1, S::bodyBelow},
        {{"GROUP", "BY"}, 2, S::bodyBelow},
        {{"HAVING"}, 1, S::bodyBelow},
        {{"ORDER", "BY"}, 2, S::bodyBelow},
        {{"WITH", "RECURSIVE"}, 2, S::bodyBelow},
        {{"WITH"}, 1, S::bodyBelow},
        {{"VALUES"}, 1, S::bodyBelow},
        {{"SET"}, 1, S::bodyBelow},
        {{"RETURNING"}, 1, S::bodyBelow},
        {{"WINDOW"}, 1, S::bodyBelow},
        {{"LIMIT"}, 1, S::sameLine},
        {{"OFFSET"}, 1, S::sameLine},
        {{"FETCH"}, 1, S::sameLine},
        {{"INSERT", "OR", "REPLACE", "INTO"}, 4, S::sameLine},
        {{"INSERT", "INTO"}, 2, S::sameLine},
        {{"INSERT"}, 1, S::sameLine},
        {{"REPLACE", "INTO"}, 2, S::sameLine},
        {{"UPDATE"}, 1, S::sameLine},
        {{"DELETE", "FROM"}, 2, S::sameLine},
        {{"DELETE"}, 1, S::sameLine},
        {{"ON", "CONFLICT"}, 2, S::sameLine},
        {{"CREATE"}, 1, S::sameLine},
        {{"ALTER"}, 1, S::sameLine},
        {{"DROP"}, 1, S::sameLine},
        {{"TRUNCATE"}, 1, S::sameLine},
        {{"EXPLAIN"}, 1, S::sameLine},
        {{"UNION", "ALL"}, 2, S::standalone},
        {{"UNION"}, 1, S::standalone},
        {{"INTERSECT"}, 1, S::standalone},
        {{"EXCEPT"}, 1, S::standalone},
    }};
    return table;
}

// Joins sit apart from the clauses because they start a line without ending the current clause:
// after "FROM a JOIN b" the context is still in FROM. Their style is not read. A lone LEFT or
// RIGHT matches no row and is written as an ordinary word.
const std::array<Phrase, 12>& joins() {
    using S = ClauseStyle;
    static const std::array<Phrase, 12> table = {{
        {{"LEFT", "OUTER", "JOIN"}, 3, S::sameLine},
        {{"RIGHT", "OUTER", "JOIN"}, 3, S::sameLine},
        {{"FULL", "OUTER", "JOIN"}, 3, S::sameLine},
        {{"LEFT", "JOIN"}, 2, S::sameLine},
        {{"RIGHT", "JOIN"}, 2, S::sameLine},
        {{"FULL", "JOIN"}, 2, S::sameLine},
        {{"INNER", "JOIN"}, 2, S::sameLine},
        {{"CROSS", "JOIN"}, 2, S::sameLine},
        {{"NATURAL", "JOIN"}, 2, S::sameLine},
        {{"CROSS", "APPLY"}, 2, S::sameLine},
        {{"OUTER", "APPLY"}, 2, S::sameLine},
        {{"JOIN"}, 1, S::sameLine},
    }};
    return table;
}

bool isASCII(std::string_view text) noexcept {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The word upper-cased equals `upper` (an ASCII upper-case word).
bool upperEquals(std::string_view word, std::string_view upper) {
    if (isASCII(word)) {
        // Comparing sizes is valid in this branch alone, since ASCII upper-casing keeps the byte
        // count. Other words can change length when upper-cased, so they go through the full
        // mapping below.
        if (word.size() != upper.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = word[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            if (c != upper[i]) return false;
        }
        return true;
    }
    return uppercasedWord(word) == upper;
}

// The upper-case form of a word into scratch (reused, so steady-state
// formatting allocates nothing for it).
std::string_view upperInto(std::string_view word, std::string& scratch) {
    if (!isASCII(word)) {
        scratch = Unicode::uppercased(word);
        return scratch;
    }
    scratch.assign(word);
    for (char& c : scratch)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    // The view points into scratch and is overwritten by the next call with the same buffer, so
    // callers must be done with it by then.
    return scratch;
}

using TokenStream = BatchedTokenStream<Lexer, TokenView>;

const Phrase* matchPhrase(const Phrase* begin, const Phrase* end, TokenStream& tokens, std::size_t at,
                          std::string_view firstUpper) {
    for (const Phrase* p = begin; p != end; ++p) {
        if (p->words[0] != firstUpper) continue;
        // The last word's token must exist before any is indexed. With SELECT as the final token,
        // the longer rows are skipped here and the one-word row still matches.
        if (!tokens.has(at + p->length - 1)) continue;
        bool all = true;
        for (std::size_t k = 1; k < p->length && all; ++k) {
            const TokenView& t = tokens[at + k];
            all = t.kind == Kind::word && upperEquals(t.text, p->words[k]);
        }
        if (all) return p;
    }
    return nullptr;
}

bool isWordLike(Kind kind) noexcept {
    return kind == Kind::word || kind == Kind::quotedIdentifier || kind == Kind::string || kind == Kind::number ||
           kind == Kind::parameter;
}

bool containsHash(std::string_view text) noexcept { return text.find('#') != std::string_view::npos; }

// Two tokens written side by side without a space that would read back as
// different tokens: "1" then "." ("1."), "." then "5" (".5"); ":", "@" or "$"
// then a word, number or parameter (":x", "@x", "$1", "$$1"); a word or a
// parameter then "$" (words take in "$", "$a" and "$" open a dollar quote);
// an operator then a parameter that begins with ":" or "@" ("<" and "@x"
// make "<@").
bool wouldMerge(const TokenView& previous, const TokenView& current) noexcept {
    if (previous.kind == Kind::number && current.kind == Kind::dot) return true;
    if (previous.kind == Kind::dot && current.kind == Kind::number) return true;
    if ((previous.kind == Kind::word || previous.kind == Kind::parameter) && current.text.front() == '$') return true;
    if (previous.kind != Kind::op) return false;
    // Strings and quoted identifiers count as word-like as well, so they too are kept apart from a
    // lone ":", "@" or "$".
    if (previous.text == ":" || previous.text == "@" || previous.text == "$") return isWordLike(current.kind);
    return current.kind == Kind::parameter && (current.text.front() == ':' || current.text.front() == '@');
}

// Optimizer hints and MySQL's versioned code look like comments but are
// read by the server.
bool isHintComment(const TokenView& token) noexcept {
    return token.kind == Kind::blockComment && token.text.size() >= 3 &&
           (token.text[2] == '+' || token.text[2] == '!');
}

// Walks the whole text to find its last cluster, so the cost grows with the token; an empty text
// gives an empty view.
std::string_view lastCharacter(std::string_view text) {
    std::string_view last;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) { last = character; });
    return last;
}

// The separator to write between two tokens instead of `wanted` ("" or " ")
// when the characters around it would join into one cluster and so change
// the tokens: a combining mark after a letter, anything after a prepended
// mark. A line feed never joins. Only non-ASCII neighbours can join.
std::string_view separatorBetween(std::string_view before, std::string_view after, std::string_view wanted) {
    // Both texts must be non-empty. This test settles the plain ASCII case without building a
    // probe string.
    if (static_cast<unsigned char>(before.back()) < 0x80 && static_cast<unsigned char>(after.front()) < 0x80)
        return wanted;
    const std::string_view tail = lastCharacter(before);
    const std::string_view head = Unicode::firstCharacter(after);
    auto keepsApart = [&](std::string_view separator) {
        std::string probe;
        probe.append(tail).append(separator).append(head);
        // The pieces stay apart when tail, separator and head count as separate clusters, with one
        // per separator byte. For "a" followed by U+0301, no separator gives 1 cluster where 2 are
        // needed, and a space gives 2 where 3 are needed because the mark joins the space, so the
        // line feed is used.
        return Unicode::characterCount(probe) == 2 + separator.size();
    };
    if (keepsApart(wanted)) return wanted;
    if (keepsApart(" ")) return " ";
    return "\n";
}

// Decides spacing from the two neighbours alone. It knows nothing of line starts; Writer drops a
// requested space there.
bool needsSpace(const TokenView& current, const TokenView* previous) {
    if (previous == nullptr) return false;
    const Kind k = current.kind;
    if (k == Kind::close || k == Kind::comma || k == Kind::semicolon || k == Kind::dot) return false;
    if (k == Kind::op && current.text == "::") return false;
    if (k == Kind::open) {
        switch (previous->kind) {
            case Kind::word:
                // The function test comes before the keyword test, so a word that is both gets no
                // space. Thus a known function is written tight against its parenthesis, a keyword
                // such as IN is set apart, and any other name follows the source.
                if (isFunctionName(previous->text)) return false;
                if (isKeyword(previous->text)) return true;
                return current.spaceBefore;
            case Kind::quotedIdentifier:
            case Kind::open:
            case Kind::dot:
                return false;
            default:
                return true;
        }
    }
    if (previous->kind == Kind::op && previous->text == "::") return false;
    if (previous->kind == Kind::open || previous->kind == Kind::dot) return false;
    return true;
}

void appendCased(std::string& out, const TokenView& token, SQLKeywordCase keywordCase) {
    if (token.kind != Kind::word || keywordCase == SQLKeywordCase::preserve ||
        !(isFunctionName(token.text) || isKeyword(token.text))) {
        out.append(token.text);
        return;
    }
    // The byte arithmetic below handles A to Z alone; a keyword spelled with other letters needs
    // the full mapping, which may change its byte length.
    if (!isASCII(token.text)) {
        out.append(keywordCase == SQLKeywordCase::upper ? Unicode::uppercased(token.text)
                                                        : Unicode::lowercased(token.text));
        return;
    }
    const bool upper = keywordCase == SQLKeywordCase::upper;
    for (char c : token.text) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        out.push_back(c);
    }
}

// Collects the output and tracks the state of the line being written. Spaces are requested by
// callers and granted here, so no caller has to know whether a line has just begun.
class Writer {
public:
    // The width is held between 1 and 8 spaces: 0 becomes 1 and 20 becomes 8.
    explicit Writer(std::int64_t indentWidth)
        : unit_(static_cast<std::size_t>(std::clamp<std::int64_t>(indentWidth, 1, 8)), ' ') {}

    // Moves to a fresh line at the given level. Trailing blanks, including an unused indentation,
    // go first, and an existing line feed is not doubled, so calling this twice leaves one break
    // and the later level wins: "FROM", newline(1), newline(0) ends as "FROM" and one line feed.
    void newline(std::int64_t level) {
        while (!output.empty() && (output.back() == ' ' || output.back() == '\t')) output.pop_back();
        if (!output.empty() && output.back() != '\n') output.push_back('\n');
        const std::int64_t steps = std::clamp<std::int64_t>(level, 0, maxIndentLevel);
        for (std::int64_t s = 0; s < steps; ++s) output.append(unit_);
        atLineStart = true;
        // The level is stored unclamped although the written indentation is limited, so levels
        // derived from it still return correctly when deep nesting closes.
        indent = level;
        hashWordOnLine = false;
    }

    void spaceIf(bool space) {
        if (space && !atLineStart && !output.empty()) output.push_back(' ');
    }

    void emit(std::string_view text, bool space) {
        spaceIf(space);
        output.append(text);
        atLineStart = false;
    }

    void emitWord(const TokenView& token, bool space, SQLKeywordCase keywordCase) {
        spaceIf(space);
        appendCased(output, token, keywordCase);
        atLineStart = false;
        if (containsHash(token.text)) hashWordOnLine = true;
    }

    void appendDirectly(std::string_view text) {
        output.append(text);
        atLineStart = false;
    }

    std::string output;
    bool atLineStart = true;
    std::int64_t indent = 0;
    // A word holding "#" was written on the current line. MySQL reads "#"
    // as the start of a comment, so the source's next line break must stay.
    bool hashWordOnLine = false;

private:
    std::string unit_;
};

// Layout state for the statement or for one parenthesis with its own lines. A new one starts with
// no clause and no inline depth, so a subquery inside a function call is laid out in full.
struct Context {
    enum class Kind : std::uint8_t { root, subquery, block };
    Kind kind = Kind::root;
    // Level at which clause keywords start; their bodies go one deeper.
    std::int64_t clauseIndent = 0;
    // Level of the line that the closing parenthesis starts.
    std::int64_t closeIndent = 0;
    // Open parentheses written inline within this context. Above zero, clause, join, AND and CASE
    // breaks are off, which keeps "EXTRACT(YEAR FROM d)" on one line.
    std::int64_t inlineDepth = 0;
    ClauseStyle clauseStyle = ClauseStyle::sameLine;
    const Phrase* clause = nullptr;  // the current clause keyword; its words are upper case
    // Set by BETWEEN so that its own AND stays on the line: in "a BETWEEN 1 AND 2 AND b" the first
    // AND clears it and the second starts a new line.
    bool betweenPending = false;
    // Level of the WHEN and ELSE lines for each open CASE, innermost last.
    std::vector<std::int64_t> cases;
    std::vector<std::string> clauseSeen;  // at most 16 words

    bool clauseStartsWith(std::string_view word) const noexcept { return clause && clause->words[0] == word; }
    bool seen(std::string_view word) const noexcept {
        return std::find(clauseSeen.begin(), clauseSeen.end(), word) != clauseSeen.end();
    }
};

// Bounds both the memory and the linear search in seen for a clause of any length. The tests for
// TABLE and AS after CREATE therefore see the first 16 distinct words recorded.
constexpr std::size_t clauseSeenLimit = 16;

bool isBlankText(std::string_view text) noexcept { return Unicode::isBlank(text); }

// Writes the whole layout in one pass. A bracket error is returned together with the text, while a
// tokenizer error is returned with empty text.
LocatedOutcome formatTokens(std::string_view sql, TokenStream& tokens, const SQLFormatOptions& options) {
    Writer w(options.indent);
    w.output.reserve(sql.size() + sql.size() / 4 + 16);
    const SQLKeywordCase keywordCase = options.keywordCase;
    std::vector<Context> stack(1);
    std::optional<SourceError> error;
    // Copies: the stream lets go of tokens behind the one being written.
    TokenView previousToken;
    const TokenView* previous = nullptr;
    std::string upperScratch;

    const Phrase* clauseBegin = clauses().data();
    const Phrase* clauseEnd = clauseBegin + clauses().size();
    const Phrase* joinBegin = joins().data();
    const Phrase* joinEnd = joinBegin + joins().size();

    auto writePhrase = [&](const Phrase& phrase, std::size_t at) {
        for (std::size_t k = 0; k < phrase.length; ++k) w.emitWord(tokens[at + k], k > 0, keywordCase);
    };

    std::size_t pos = 0;
    while (tokens.has(pos)) {
        tokens.release(pos);
        const TokenView t = tokens[pos];
        // This reference dangles once the stack changes, so the cases below read the levels they
        // need before push_back, pop_back or assign.
        Context& top = stack.back();
        if (t.newlineBefore && w.hashWordOnLine) w.newline(w.indent);

        switch (t.kind) {
            case Kind::word: {
                const std::string_view upper = upperInto(t.text, upperScratch);
                if (top.inlineDepth == 0) {
                    if (const Phrase* clause = matchPhrase(clauseBegin, clauseEnd, tokens, pos, upper)) {
                        // After a semicolon the output already ends in a line feed, so this adds
                        // none and the blank line between statements survives.
                        if (previous) w.newline(top.clauseIndent);
                        writePhrase(*clause, pos);
                        top.clauseStyle = clause->style;
                        top.clause = clause;
                        top.betweenPending = false;
                        top.clauseSeen.clear();
                        if (clause->style == ClauseStyle::bodyBelow) w.newline(top.clauseIndent + 1);
                        else if (clause->style == ClauseStyle::standalone) w.newline(top.clauseIndent);
                        // A phrase takes several tokens, so it records its last word and advances
                        // by its own length; the shared step at the end of the loop would advance
                        // by one.
                        previousToken = tokens[pos + clause->length - 1];
                        previous = &previousToken;
                        pos += clause->length;
                        continue;
                    }
                    if (const Phrase* join = matchPhrase(joinBegin, joinEnd, tokens, pos, upper)) {
                        w.newline(top.clauseIndent + 1);
                        writePhrase(*join, pos);
                        previousToken = tokens[pos + join->length - 1];
                        previous = &previousToken;
                        pos += join->length;
                        continue;
                    }
                    bool handled = true;
                    if (upper == "AND" && top.betweenPending) {
                        top.betweenPending = false;
                        handled = false;
                    } else if ((upper == "AND" || upper == "OR") && !top.clauseStartsWith("CREATE")) {
                        const std::int64_t level = top.cases.empty() ? top.clauseIndent : top.cases.back();
                        w.newline(level + 1);
                        w.emitWord(t, false, keywordCase);
                    } else if (upper == "BETWEEN") {
                        top.betweenPending = true;
                        handled = false;
                    } else if (upper == "CASE") {
                        w.emitWord(t, needsSpace(t, previous), keywordCase);
                        // Levels count from the line that holds CASE, not from its column. With
                        // CASE on a level 1 line, 2 is pushed: WHEN and ELSE go to 2, an AND
                        // inside a condition to 3, and END back to 1.
                        top.cases.push_back(w.indent + 1);
                    } else if ((upper == "WHEN" || upper == "ELSE") && !top.cases.empty()) {
                        w.newline(top.cases.back());
                        w.emitWord(t, false, keywordCase);
                    } else if (upper == "END" && !top.cases.empty()) {
                        const std::int64_t level = top.cases.back();
                        top.cases.pop_back();
                        w.newline(level - 1);
                        w.emitWord(t, false, keywordCase);
                    } else {
                        handled = false;
                    }
                    if (handled) break;
                    if (top.clauseSeen.size() < clauseSeenLimit && !top.seen(upper))
                        top.clauseSeen.emplace_back(upper);
                } else if (upper == "BETWEEN") {
                    top.betweenPending = true;
                }
                bool space = needsSpace(t, previous);
                if (!space && previous && wouldMerge(*previous, t)) space = true;
                w.emitWord(t, space, keywordCase);
                break;
            }
            case Kind::open: {
                std::string_view nextWord;
                for (std::size_t k = pos + 1; tokens.has(k); ++k) {
                    const Kind nk = tokens[k].kind;
                    if (nk == Kind::lineComment || nk == Kind::blockComment) continue;
                    if (nk == Kind::word) nextWord = tokens[k].text;
                    break;
                }
                w.emit(t.text, needsSpace(t, previous));
                if (!nextWord.empty() && (upperEquals(nextWord, "SELECT") || upperEquals(nextWord, "WITH"))) {
                    Context sub;
                    sub.kind = Context::Kind::subquery;
                    // For "FROM (SELECT 1)" the parenthesis stands on a level 1 line, so the inner
                    // SELECT goes to level 2, its body to 3 and the closing parenthesis back to 1.
                    sub.clauseIndent = w.indent + 1;
                    sub.closeIndent = w.indent;
                    stack.push_back(std::move(sub));
                } else if (top.inlineDepth == 0 && top.clauseStartsWith("CREATE") && top.seen("TABLE") &&
                           !top.seen("AS")) {
                    Context block;
                    block.kind = Context::Kind::block;
                    block.clauseIndent = top.clauseIndent;
                    block.closeIndent = top.clauseIndent;
                    const std::int64_t level = block.clauseIndent + 1;
                    stack.push_back(std::move(block));
                    w.newline(level);
                } else {
                    ++top.inlineDepth;
                }
                break;
            }
            case Kind::close: {
                if (top.inlineDepth > 0) {
                    --top.inlineDepth;
                } else if (stack.size() == 1) {
                    // The first unmatched parenthesis is the one reported. It is still written,
                    // and formatting goes on.
                    if (!error) {
                        const SourceLocation at = SourceError::location(sql, t.offset);
                        error = SourceError{"Unmatched \u201C)\u201D", at.line, at.column};
                    }
                } else {
                    const std::int64_t level = top.closeIndent;
                    stack.pop_back();
                    w.newline(level);
                }
                w.appendDirectly(t.text);
                break;
            }
            case Kind::comma: {
                w.appendDirectly(t.text);
                if (top.inlineDepth == 0 &&
                    (top.kind == Context::Kind::block || top.clauseStyle == ClauseStyle::bodyBelow))
                    w.newline(top.clauseIndent + 1);
                break;
            }
            case Kind::semicolon: {
                w.appendDirectly(t.text);
                stack.assign(1, Context{});
                // The blank line is added directly because newline never writes a second line
                // feed, and is left out when no token follows.
                if (tokens.has(pos + 1)) {
                    w.output.append("\n\n");
                    w.atLineStart = true;
                    w.indent = 0;
                    w.hashWordOnLine = false;
                }
                break;
            }
            case Kind::lineComment:
            case Kind::blockComment: {
                // A comment that began a line in the source begins one here, and one that trailed
                // code keeps trailing it.
                if (t.newlineBefore && !w.atLineStart) w.newline(w.indent);
                w.emit(t.text, true);
                // The break after a line comment is essential: tokens written on the same line
                // would become part of the comment.
                if (t.kind == Kind::lineComment || t.newlineBefore) w.newline(w.indent);
                break;
            }
            default: {
                bool space = needsSpace(t, previous);
                // Overrides the tight spacing around dots: a number followed by a separate dot is
                // written "1 ." so that it does not read back as "1.".
                if (!space && previous && wouldMerge(*previous, t)) space = true;
                w.emit(t.text, space);
                break;
            }
        }
        previousToken = t;
        previous = &previousToken;
        ++pos;
    }
    // Checked after the loop because tokens are read in batches and the error may surface late;
    // whatever was written by then is discarded.
    if (tokens.error()) return LocatedOutcome{std::string(), tokens.error()};

    if (!error && (stack.size() > 1 || stack.front().inlineDepth > 0)) {
        error = SourceError{"Missing \u201C)\u201D before the end of the query", lineBreakCount(sql) + 1, 1};
    }
    std::string& out = w.output;
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return LocatedOutcome{std::move(out), std::move(error)};
}

}  // namespace

LocatedOutcome format(std::string_view sql, const SQLFormatOptions& options) {
    if (isBlankText(sql)) return LocatedOutcome{};
    TokenStream tokens(sql);
    return formatTokens(sql, tokens, options);
}

// Drops comments other than hints and writes a separator where two tokens need one. Parentheses
// are not checked, so an unbalanced query still gives text.
LocatedOutcome minify(std::string_view sql) {
    if (isBlankText(sql)) return LocatedOutcome{};
    // Read a batch at a time: two million operators are two million tokens.
    TokenStream tokens(sql);
    std::string out;
    out.reserve(sql.size());
    std::optional<TokenView> previous;
    bool hashWordPending = false;  // see Writer::hashWordOnLine
    bool lineBreakSinceWritten = false;
    bool spaceAfterHint = false;
    for (std::size_t pos = 0; tokens.has(pos); ++pos) {
        const TokenView t = tokens[pos];
        tokens.release(pos);
        if (t.newlineBefore) lineBreakSinceWritten = true;
        const bool hint = isHintComment(t);
        if ((t.kind == Kind::lineComment || t.kind == Kind::blockComment) && !hint) {
            if (t.text.find_first_of("\n\r") != std::string_view::npos) lineBreakSinceWritten = true;
            continue;
        }

        if (hashWordPending && lineBreakSinceWritten) {
            out.push_back('\n');
            hashWordPending = false;
        } else if (previous) {
            bool space = false;
            const Kind pk = previous->kind;
            const Kind k = t.kind;
            if (hint) {
                space = pk != Kind::open;
            } else if (spaceAfterHint) {
                space = k != Kind::close && k != Kind::comma && k != Kind::semicolon;
            } else if (isWordLike(pk) && isWordLike(k)) {
                space = true;
            } else if (pk == Kind::op) {
                // Two operators are kept apart whatever they are: "1 - -1" written tight would
                // hold "--" and turn the rest of the line into a comment.
                space = k == Kind::op || wouldMerge(*previous, t);
            } else if (pk == Kind::close && isWordLike(k)) {
                space = true;
            } else if (k == Kind::open && pk == Kind::word && t.spaceBefore) {
                // The source's space before a parenthesis is kept except after a function name, so
                // "IN (1)" stays and "COUNT (x)" becomes "COUNT(x)".
                space = !isFunctionName(previous->text);
            } else {
                space = wouldMerge(*previous, t);
            }
            // The space chosen above is a wish; non-ASCII neighbours may force a stronger
            // separator.
            out.append(separatorBetween(previous->text, t.text, space ? " " : ""));
        }
        out.append(t.text);
        lineBreakSinceWritten = false;
        spaceAfterHint = hint;
        // Set after writing, so the line break is forced before a later token and not before the
        // word itself.
        if (t.kind == Kind::word && containsHash(t.text)) hashWordPending = true;
        previous = t;
    }
    if (tokens.error()) return LocatedOutcome{std::string(), tokens.error()};
    return LocatedOutcome{std::move(out), std::nullopt};
}

// The options affect the layout alone, not which errors are found, so any values would do. Blank
// input gives no error, and a tokenizer error takes precedence over a bracket error.
std::optional<SourceError> validate(std::string_view sql) {
    return format(sql, SQLFormatOptions{2, SQLKeywordCase::upper}).error;
}

}  // namespace SQLTool

}  // namespace tinkerdesk
