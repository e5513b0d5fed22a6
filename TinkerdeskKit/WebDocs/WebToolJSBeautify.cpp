// The JavaScript beautifier: one pass over the tokens with a few counters and
// stacks in place of a syntax tree. Each decision looks at the current
// token, its neighbours and that state only.

#include <algorithm>
#include <array>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

namespace tinkerdesk::WebTool {

namespace {

// The kind decides the layout inside the braces: an object breaks after its commas, a block can
// hold case labels, and an inlineList, used for import and export names, stays on one line.
enum class Brace : std::uint8_t { block, object, inlineList };

// A "(" gets a space after these words and none after other words: `while (x)` but `load(x)`.
constexpr std::array<std::string_view, 19> parenKeywords = {
    "if", "for", "while", "switch", "catch", "return", "typeof", "await", "yield", "in",
    "of", "else", "do", "case", "throw", "delete", "void", "instanceof", "with"};

// After one of these punctuators a "+" or "-" is a sign. The closing brackets are missing on
// purpose, since `(a) - b` subtracts.
constexpr std::array<std::string_view, 32> unaryContext = {
    "(", "[", "{", ",", ";", ":", "?", "=", "==", "===", "!=", "!==", "=>", "&&", "||", "??",
    "+", "-", "*", "/", "%", "<", ">", "<=", ">=", "!", "~", "+=", "-=", "*=", "/=", "return"};

template <std::size_t N>
bool inList(const std::array<std::string_view, N>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool isAnyOf(std::string_view text, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// Null gives false, so the missing neighbour at the end of the input needs no test of its own. The
// kind is compared too, to keep other tokens with the same text from matching.
bool isPunct(const JSTokenView* t, std::initializer_list<std::string_view> list) {
    return t && t->kind == JSTokenKind::punct && isAnyOf(t->text, list);
}

bool isValueKind(JSTokenKind k) noexcept {
    return k == JSTokenKind::word || k == JSTokenKind::number || k == JSTokenKind::string ||
           k == JSTokenKind::templateLiteral || k == JSTokenKind::regex;
}

// Good for one run, because run moves the output away and leaves the counters as they ended.
class Beautifier {
public:
    // Reserves half as much again as the source, as room for the added indentation and line
    // breaks.
    explicit Beautifier(std::string_view indent, std::size_t sizeHint) : indent_(indent) {
        out_.reserve(sizeHint + sizeHint / 2);
    }

    std::string run(JSTokenStream& tokens) {
        for (std::size_t k = 0; tokens.has(k); ++k) {
            tokens.release(k);
            const bool more = tokens.has(k + 1);
            const JSTokenView& t = tokens[k];
            const JSTokenView* next = more ? &tokens[k + 1] : nullptr;
            // Has to come before handle, while previous_ is still the token before t and the
            // output still ends with it.
            sourceLineBreaks(t);
            if (handle(t, next)) ++k;
        }
        while (!out_.empty() && (out_.back() == ' ' || out_.back() == '\n')) out_.pop_back();
        return std::move(out_);
    }

private:
    // False when no brace is open, so at the top level neither the block rules nor the object
    // rules apply.
    bool topIs(Brace b) const { return !braces_.empty() && braces_.back() == b; }

    void emit(std::string_view text, bool space) {
        if (atLineStart_) {
            // The cap limits only what is written. depth_ itself keeps counting, so the closing
            // braces still bring it back to the right level.
            const int levels = std::min(std::max(depth_, 0), ToolLimits::maxIndentDepth);
            for (int k = 0; k < levels; ++k) out_ += indent_;
            atLineStart_ = false;
        } else if (space && !out_.empty() && out_.back() != ' ') {
            out_ += ' ';
        }
        out_ += text;
    }

    // Safe to call repeatedly: one line break is written however often it is asked for, and
    // `blank` adds at most one empty line. Indentation waits for the next emit, so empty lines
    // carry no spaces.
    void breakLine(bool blank) {
        // The end of a line also ends an import or export clause, and a later "{" is laid out
        // normally again.
        importBraces_ = false;
        while (!out_.empty() && out_.back() == ' ') out_.pop_back();
        if (out_.empty()) return;
        if (out_.back() != '\n') out_ += '\n';
        if (blank && !out_.ends_with("\n\n")) out_ += '\n';
        atLineStart_ = true;
    }

    // Keeps a line break of the source where dropping it could join two statements that have no
    // semicolon between them. Other breaks are left to the layout rules.
    void sourceLineBreaks(const JSTokenView& t) {
        if (!hasPrevious_ || t.newlinesBefore < 1) return;
        const JSTokenView& p = previous_;
        const bool notObject = !topIs(Brace::object);
        if (parens_ == 0 && brackets_ == 0 && notObject &&
            (isValueKind(p.kind) || isPunct(&p, {")", "]", "}", "++", "--"}))) {
            const bool starts =
                (t.kind == JSTokenKind::word && !isAnyOf(t.text, {"else", "catch", "finally"})) ||
                (isValueKind(t.kind) && t.kind != JSTokenKind::word) ||
                isPunct(&t, {"(", "[", "{", "++", "--", "!", "~", "+", "-", "`", "/", "<", "..."});
            // Nothing to do when the output is already at a line start. A "{" on its own line
            // after ")" is pulled up, as are `else`, `catch` and `finally`, left out of `starts`
            // above.
            if (!atLineStart_ && starts && !(isPunct(&p, {")"}) && isPunct(&t, {"{"}))) {
                breakLine(t.newlinesBefore >= 2);
                return;
            }
        }
        // The layout has already broken the line here, for example after ";". Two or more breaks
        // in the source become one empty line.
        if (t.newlinesBefore >= 2 && atLineStart_ && notObject) breakLine(true);
    }

    // Judges by the preceding token alone. "=>" is not in the list, so an arrow function's body is
    // a block, whereas `= {` and `return {` open objects.
    bool opensObjectLiteral() const {
        if (!hasPrevious_) return false;
        if (previous_.kind == JSTokenKind::word) return previous_.text == "return";
        return isPunct(&previous_, {"=", "(", ",", ":", "[", "?", "||", "&&", "??", "return", "..."});
    }
    bool spaceBeforeBrace() const { return hasPrevious_ && !isPunct(&previous_, {"(", "[", "!"}); }
    bool spaceBeforeParen() const {
        if (!hasPrevious_) return false;
        if (previous_.kind == JSTokenKind::punct) {
            if (isAnyOf(previous_.text, {")", "]", "(", "[", "!", "?.", "...", "~"})) return false;
            // A sign hugs the parenthesis, as in `-(a)`, while a binary operator keeps its space,
            // as in `b - (a)`.
            return !previousUnary_;
        }
        if (previous_.kind == JSTokenKind::word) return inList(parenKeywords, previous_.text);
        return false;
    }
    bool spaceBeforeBracket() const {
        if (!hasPrevious_) return false;
        if (previous_.kind == JSTokenKind::punct) return !isAnyOf(previous_.text, {")", "]", "(", "[", "?.", "..."});
        // Separates an array after a keyword, `return [1]`, from an index, `list[1]`.
        if (previous_.kind == JSTokenKind::word) return isJSKeyword(previous_.text);
        return false;
    }
    bool isUnaryOperator(std::string_view x) const {
        if (!isAnyOf(x, {"+", "-", "!", "~", "++", "--", "..."})) return false;
        // After a kept line break `++` belongs to what follows. Without this test the previous
        // word would make it a postfix operator.
        if ((x == "++" || x == "--") && atLineStart_) return true;
        if (!hasPrevious_) return true;
        if (x == "!" || x == "~" || x == "...") return true;
        // `return -1` has a sign, `a -1` a subtraction: both follow a word, and only the keyword
        // tells them apart.
        if (previous_.kind == JSTokenKind::word) return isJSKeyword(previous_.text);
        if (previous_.kind == JSTokenKind::punct) return inList(unaryContext, previous_.text);
        return false;
    }
    bool spaceBeforeUnary() const {
        // "-" and "+" are not in this list, so `a - -b` keeps its space and does not turn into `a
        // --b`.
        if (isPunct(&previous_, {"(", "[", "!", "~", "{"})) return false;
        return !atLineStart_;
    }

    void remember(const JSTokenView& t, bool unary) {
        previous_ = t;
        hasPrevious_ = true;
        previousUnary_ = unary;
    }

    // Handles one token; true when it also consumed the next one.
    bool handle(const JSTokenView& t, const JSTokenView* next) {
        switch (t.kind) {
        case JSTokenKind::blockComment:
            // A block comment stays on its own line, or within a line, as the source had it on
            // either side.
            if (t.newlinesBefore >= 1) breakLine(false);
            emit(t.text, true);
            if (next && next->newlinesBefore >= 1) breakLine(false);
            remember(t, false);
            return false;
        case JSTokenKind::lineComment:
            if (t.newlinesBefore >= 1) breakLine(false);
            emit(t.text, true);
            // Needed for the meaning and not just the looks: anything written on the same line
            // would become part of the comment.
            breakLine(false);
            remember(t, false);
            return false;
        case JSTokenKind::punct: return punct(t, next);
        default: break;
        }
        // Words and literals are set apart by default. The space goes after an opening bracket, a
        // dot or a unary operator, giving `a.b`, `(a` and `-a`.
        bool blank = hasPrevious_;
        if (blank && (isPunct(&previous_, {"(", "[", ".", "?.", "!", "~", "..."}) ||
                      (previous_.kind == JSTokenKind::punct && previousUnary_)))
            blank = false;
        if (t.kind == JSTokenKind::word && parens_ == 0) {
            if (t.text == "import") {
                // `import(` and `import.` are expressions, so the next brace is not a list of
                // names.
                if (!next || !isAnyOf(next->text, {"(", "."})) importBraces_ = true;
            } else if (t.text == "export") {
                // Only a brace directly after `export` lists names. In `export class A {` it opens
                // a body.
                if (next && next->text == "{") importBraces_ = true;
            } else if ((t.text == "case" || t.text == "default") && topIs(Brace::block) &&
                       !(hasPrevious_ && (previous_.text == "export" || previous_.text == "."))) {
                // Remembers that a later ":" ends a label. Until it comes, the colon of a
                // conditional in the label is taken by the ternary count.
                pendingCase_ = true;
                // An earlier label at this brace level has indented its statements, so the new
                // label steps back. In `switch (x) { case 1: a; case 2: b; }` depth_ is 1 inside
                // the brace, 2 after `case 1:`, 1 for `case 2` and 2 again behind its colon.
                if (!cases_.empty() && cases_.back() == braces_.size()) {
                    depth_ = std::max(0, depth_ - 1);
                    if (!atLineStart_) breakLine(false);
                }
            }
        }
        emit(t.text, blank);
        remember(t, false);
        return false;
    }

    // The order of the branches matters: import braces come before the empty pair and the general
    // "{", and the colon of a conditional before that of a label.
    bool punct(const JSTokenView& t, const JSTokenView* next) {
        const std::string_view x = t.text;
        bool unary = false;
        if (x == "{" && importBraces_) {
            // Inline braces leave depth_ alone, both here and on closing. The flag stays set until
            // the line ends, so the brace after `with` in an import is inline as well.
            emit("{", true);
            braces_.push_back(Brace::inlineList);
        } else if (x == "}" && topIs(Brace::inlineList)) {
            braces_.pop_back();
            emit("}", true);
        } else if (x == "{" && isPunct(next, {"}"})) {
            emit("{}", hasPrevious_ && !isPunct(&previous_, {"(", "["}));
            static constexpr std::string_view closing = "}";
            // The "}" is never handled itself, so it is recorded as the previous token here.
            // Returning true makes run skip it.
            remember(JSTokenView{JSTokenKind::punct, closing, 0, t.offset}, false);
            return true;
        } else if (x == "{") {
            // Asked before remember replaces previous_ with the brace itself.
            const bool object = opensObjectLiteral();
            emit("{", spaceBeforeBrace());
            braces_.push_back(object ? Brace::object : Brace::block);
            ++depth_;
            breakLine(false);
        } else if (x == "}") {
            // Closing a switch takes back two levels, one for the last label's statements and one
            // for the brace. The comparison must precede the pop, because cases_ stores the size
            // braces_ has while the switch is open.
            if (!cases_.empty() && cases_.back() == braces_.size()) {
                cases_.pop_back();
                depth_ = std::max(0, depth_ - 1);
            }
            if (!braces_.empty()) braces_.pop_back();
            depth_ = std::max(0, depth_ - 1);
            breakLine(false);
            emit("}", false);
            // Whatever continues the expression or statement stays on the line, as in `})`,
            // `}.then` and `} else`; `while` is listed for do loops.
            if (next && !isPunct(next, {")", ",", ";", ".", "]", "?.", "("}) &&
                !(next->kind == JSTokenKind::word && isAnyOf(next->text, {"else", "catch", "finally", "while"})))
                breakLine(false);
        } else if (x == "(") {
            emit("(", spaceBeforeParen());
            ++parens_;
        } else if (x == ")") {
            emit(")", false);
            // Unbalanced closing brackets are not an error here; the counters just stop at zero.
            parens_ = std::max(0, parens_ - 1);
        } else if (x == "[") {
            emit("[", spaceBeforeBracket());
            ++brackets_;
        } else if (x == "]") {
            emit("]", false);
            brackets_ = std::max(0, brackets_ - 1);
        } else if (x == ";") {
            emit(";", false);
            // The semicolons in a `for (a; b; c)` head do not break the line.
            if (parens_ == 0) breakLine(false);
        } else if (x == ",") {
            emit(",", false);
            // Only commas between properties break. In `{a: f(b, c)}` the inner one finds parens_
            // at 1 and stays inline.
            if (topIs(Brace::object) && parens_ == 0 && brackets_ == 0) breakLine(false);
        } else if (x == "." || x == "?.") {
            // After a decimal integer a dot would be read as its decimal
            // point: `1 .toString()` must not become `1.toString()`.
            emit(x, x == "." && hasPrevious_ && previous_.kind == JSTokenKind::number &&
                        previous_.text.find_first_not_of("0123456789_") == std::string_view::npos);
        } else if (x == "?") {
            ++ternaries_;
            emit("?", true);
        } else if (x == ":" && ternaries_ > 0) {
            --ternaries_;
            emit(":", true);
        } else if (x == ":") {
            emit(":", false);
            if (pendingCase_) {
                // Pushed for the first label of a switch only. Later ones find the level on top
                // already, so the single pop at the closing brace is enough.
                if (cases_.empty() || cases_.back() != braces_.size()) cases_.push_back(braces_.size());
                ++depth_;
                pendingCase_ = false;
                breakLine(false);
            }
        } else if (isUnaryOperator(x)) {
            unary = true;
            emit(x, hasPrevious_ && spaceBeforeUnary());
        } else if (x == "++" || x == "--") {
            // Reached when isUnaryOperator said no, so the operator is a postfix one and follows
            // its operand without a space.
            emit(x, false);
        } else {
            emit(x, true);
        }
        remember(t, unary);
        return false;
    }

    // A view only: the indent string must live until run has finished.
    std::string_view indent_;
    std::string out_;
    bool atLineStart_ = true;
    bool importBraces_ = false;
    // Not the same as braces_.size(): case labels add a level and inline braces add none.
    int depth_ = 0;
    std::vector<Brace> braces_;
    // For each switch with an indented label, the size of braces_ at that label, innermost last.
    std::vector<std::size_t> cases_;
    int parens_ = 0;
    int brackets_ = 0;
    int ternaries_ = 0;
    bool pendingCase_ = false;
    JSTokenView previous_;
    bool hasPrevious_ = false;
    // Whether the last token was a unary operator, which its text alone cannot tell for "+" and
    // "-".
    bool previousUnary_ = false;
};

}  // namespace

LocatedOutcome beautifyJSImpl(std::string_view source, std::string_view indent) {
    JSTokenStream tokens(source);
    std::string out = Beautifier(indent, source.size()).run(tokens);
    // Looked at after run, since a lexing failure shows only once the tokens have been drawn. The
    // partial text is dropped.
    if (tokens.error()) return LocatedOutcome{"", *tokens.error()};
    return LocatedOutcome{std::move(out), std::nullopt};
}

}  // namespace tinkerdesk::WebTool
