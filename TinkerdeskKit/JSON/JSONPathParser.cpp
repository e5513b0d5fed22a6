/*
 * Turns expression text into a JSONPathQuery by recursive descent over the text decoded into
 * scalars. One cursor moves through the whole parse: the top level reads segments, a bracketed
 * segment reads selectors, and a filter's operand can read segments again, so queries nest inside
 * filters. A reader that fails records its fault and returns an empty optional, and its callers
 * pass the emptiness up. parse() then hands out either the query or that recorded fault. A nesting
 * counter bounds the recursion through filters.
 */
#include "TinkerdeskKit/JSON/JSONPathParser.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::JSONPathParser {

namespace {

using Unicode::appendUTF8;

// Used to quote an offending character in a message. Callers make sure the cursor is on a real
// scalar first, because endOfText has no UTF-8 form.
std::string encodeScalar(char32_t c) { return Unicode::encodeUTF8(c); }

// Lies above the largest scalar, 0x10FFFF, so it equals no character of the text and peek() can be
// compared without a bounds check.
constexpr char32_t endOfText = 0xFFFFFFFF;

bool isASCIILetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isASCIIDigit(char32_t c) { return c >= '0' && c <= '9'; }
// endOfText has to be ruled out by hand because it is above 0x80; otherwise a name would seem to
// start at the end of the text.
bool isNameStart(char32_t c) { return isASCIILetter(c) || isASCIIDigit(c) || c == '_' || (c >= 0x80 && c != endOfText); }
bool isNameChar(char32_t c) { return isNameStart(c) || c == '$' || c == '-'; }
bool isBlank(char32_t c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Gives -1 for anything that is not a hexadecimal digit, endOfText included.
int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Holds the state of a single parse: expression() is called once, and takeError() only after it
// came back empty.
class Parser {
public:
    // Decoding first makes index + 1 the reported position, so a character of several UTF-8 bytes
    // still counts as one.
    explicit Parser(std::string_view text) : s_(Unicode::toScalars(text)) {}

    // A leading '.' or '[' is left in place for segments(), so ".a" and "$.a" give equal queries.
    // "$" alone gives a query without segments, which selects the root.
    std::optional<JSONPathQuery> expression() {
        skipBlanks();
        if (atEnd()) return fail("Empty expression", endPosition());
        const char32_t c = peek();
        if (c == '$') {
            ++i_;
        } else if (c != '.' && c != '[') {
            return fail("A JSONPath expression starts with '$'", here());
        }
        auto segments = this->segments();
        if (!segments) return std::nullopt;
        skipBlanks();
        // segments() stops at the first thing that cannot continue a path, and this check turns
        // such a remainder into an error: "$.a b" is refused at position 5.
        if (!atEnd()) return fail("Unexpected '" + encodeScalar(peek()) + "'", here());
        return JSONPathQuery{true, std::move(*segments)};
    }

    // Requires a recorded error, since the optional is dereferenced unchecked, and moves it out.
    JSONPathError takeError() { return std::move(*error_); }

private:
    // Error plumbing: fail() records the first error and every reader returns
    // an empty optional from then on.
    std::nullopt_t fail(std::string message, std::int64_t position) {
        // The first fault wins, so an outer reader cannot replace the more exact inner one. The
        // nullopt result converts to any reader's optional, which lets them all write "return
        // fail(...)".
        if (!error_) error_ = JSONPathError{std::move(message), position};
        return std::nullopt;
    }

    bool atEnd() const { return i_ >= s_.size(); }
    char32_t peek(std::size_t ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead] : endOfText; }
    // Equals endPosition() once the cursor has reached the end.
    std::int64_t here() const { return static_cast<std::int64_t>(i_) + 1; }
    std::int64_t endPosition() const { return static_cast<std::int64_t>(s_.size()) + 1; }

    void skipBlanks() {
        while (!atEnd() && isBlank(s_[i_])) ++i_;
    }
    void skipSpacesAndTabs() {
        while (!atEnd() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }

    // Expects the cursor just past the '$' or '@', or on the first segment. It serves the main
    // query and the queries inside filters, and it ends quietly at any other character: in
    // "@.price < 10" it stops after "price".
    std::optional<std::vector<PathSegment>> segments() {
        std::vector<PathSegment> result;
        for (;;) {
            // Remembered so that blanks which turn out not to lead to another segment can be given
            // back.
            const std::size_t before = i_;
            skipSpacesAndTabs();
            const char32_t c = peek();
            if (c == '.') {
                // No blanks are skipped after the dots, so ". a" is refused by memberName().
                const bool descendant = peek(1) == '.';
                i_ += descendant ? 2 : 1;
                PathSegment segment{descendant, {}};
                if (peek() == '*') {
                    ++i_;
                    segment.selectors.push_back(PathSelector::wildcard());
                } else if (descendant && peek() == '[') {
                    // Only ".." may be followed directly by a bracket. After a single '.', the '['
                    // falls through to memberName(), which refuses it.
                    auto selectors = bracketedList();
                    if (!selectors) return std::nullopt;
                    segment.selectors = std::move(*selectors);
                } else {
                    auto name = memberName();
                    if (!name) return std::nullopt;
                    segment.selectors.push_back(PathSelector::name(std::move(*name)));
                }
                result.push_back(std::move(segment));
            } else if (c == '[') {
                auto selectors = bracketedList();
                if (!selectors) return std::nullopt;
                result.push_back(PathSegment{false, std::move(*selectors)});
            } else {
                // The blanks belong to whatever follows the query.
                i_ = before;
                return result;
            }
        }
    }

    // Digits after a dot form a name, not an index: "$.0" asks for the member "0", while "$[0]"
    // asks for the first element.
    std::optional<std::string> memberName() {
        if (atEnd()) return fail("Expected a member name after '.'", endPosition());
        if (!isNameStart(peek())) {
            return fail("Invalid member name; use ['\u2026'] for special characters", here());
        }
        std::string name;
        while (!atEnd() && isNameChar(s_[i_])) appendUTF8(name, s_[i_++]);
        return name;
    }

    // Expects the cursor on '[' and leaves it past the matching ']'. A list that is returned holds
    // at least one selector.
    std::optional<std::vector<PathSelector>> bracketedList() {
        // An unclosed bracket is reported where it opened, not where the text ran out: "$[1" fails
        // at position 2.
        const std::int64_t open = here();
        ++i_;
        std::vector<PathSelector> selectors;
        for (;;) {
            skipBlanks();
            if (atEnd()) return fail("Unclosed '['", open);
            // At the top of the loop a ']' can only follow the '[' or a ','; whether a selector
            // has been read yet tells the two apart.
            if (peek() == ']') {
                return fail(selectors.empty() ? "Empty brackets" : "Trailing ',' in brackets", here());
            }
            auto selector = this->selector();
            if (!selector) return std::nullopt;
            selectors.push_back(std::move(*selector));
            skipBlanks();
            if (atEnd()) return fail("Unclosed '['", open);
            const char32_t c = peek();
            ++i_;
            if (c == ']') return selectors;
            if (c != ',') {
                // Steps back so that the position names the unexpected character itself: "$[1 2]"
                // fails at position 5.
                --i_;
                return fail("Expected ',' or ']'", here());
            }
        }
    }

    // The caller has skipped blanks and checked for the end. Whatever follows the selector, such
    // as ',' or ']', stays unread.
    std::optional<PathSelector> selector() {
        const char32_t c = peek();
        if (c == '"' || c == '\'') {
            auto text = quotedString();
            if (!text) return std::nullopt;
            return PathSelector::name(std::move(*text));
        }
        if (c == '*') {
            ++i_;
            return PathSelector::wildcard();
        }
        // ':' can begin a selector because a slice may leave out its start.
        if (c == '-' || c == ':' || isASCIIDigit(c)) return indexOrSlice();
        if (c == '?') {
            ++i_;
            skipBlanks();
            // The filter needs no parentheses of its own; "?@.a" and "?(@.a)" give the same
            // expression.
            auto filter = filterExpression();
            if (!filter) return std::nullopt;
            return PathSelector::filter(std::move(*filter));
        }
        return fail("Unexpected '" + encodeScalar(c) + "' in brackets", here());
    }

    // Parts that are not written stay empty and get their defaults during evaluation, where they
    // depend on the array's length and the step's sign. "[::-1]" gives no start, no end and step
    // -1; a step of 0 is accepted here too.
    std::optional<PathSelector> indexOrSlice() {
        std::optional<std::int64_t> start;
        if (!optionalInteger(start)) return std::nullopt;
        skipBlanks();
        if (peek() != ':') return PathSelector::index(*start);  // a selector without ':' began with a digit or '-'
        ++i_;
        skipBlanks();
        std::optional<std::int64_t> end;
        if (!optionalInteger(end)) return std::nullopt;
        skipBlanks();
        std::optional<std::int64_t> step;
        if (peek() == ':') {
            ++i_;
            skipBlanks();
            if (!optionalInteger(step)) return std::nullopt;
        }
        return PathSelector::slice(start, end, step);
    }

    // False on an error; otherwise value holds the integer, or nothing when
    // neither a sign nor digits were written.
    bool optionalInteger(std::optional<std::int64_t>& value) {
        value.reset();
        // Kept because an out-of-range number is reported at its first character, after the digits
        // have been consumed.
        const std::int64_t first = here();
        std::string text;
        if (peek() == '-') {
            text.push_back('-');
            ++i_;
        }
        while (isASCIIDigit(peek())) text.push_back(static_cast<char>(s_[i_++]));
        if (text.empty()) return true;
        if (text == "-") {
            fail("Expected digits after '-'", here());
            return false;
        }
        std::int64_t parsed = 0;
        // from_chars detects overflow instead of wrapping. It accepts leading zeros, so "[007]"
        // means index 7.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (ec != std::errc() || end != text.data() + text.size()) {
            fail("Index out of range", first);
            return false;
        }
        value = parsed;
        return true;
    }

    // Expects the cursor on the opening quote and leaves it past the closing one. Only the same
    // quote closes the text, so the other kind can stand inside unescaped.
    std::optional<std::string> quotedString() {
        const char32_t quote = peek();
        const std::int64_t open = here();
        ++i_;
        std::string out;
        for (;;) {
            if (atEnd()) return fail("Unterminated string", open);
            const char32_t c = s_[i_];
            if (c == quote) {
                ++i_;
                return out;
            }
            if (c != '\\') {
                appendUTF8(out, c);
                ++i_;
                continue;
            }
            // Recorded before the escape is consumed, so that an invalid escape is reported at its
            // backslash.
            const std::int64_t backslash = here();
            ++i_;
            if (atEnd()) return fail("Unterminated string", open);
            const char32_t e = s_[i_++];
            switch (e) {
            // Either quote may be escaped, whichever one opened the string.
            case '"': case '\'': case '/': case '\\': appendUTF8(out, e); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                auto unit = hex4();
                if (!unit) return std::nullopt;
                char32_t scalar = *unit;
                if (scalar >= 0xD800 && scalar <= 0xDBFF) {
                    if (peek() != '\\' || peek(1) != 'u') return fail("Invalid code point", here());
                    i_ += 2;
                    auto low = hex4();
                    if (!low) return std::nullopt;
                    if (*low < 0xDC00 || *low > 0xDFFF) return fail("Invalid surrogate pair", here());
                    scalar = 0x10000 + ((scalar - 0xD800) << 10) + (*low - 0xDC00);
                } else if (scalar >= 0xDC00 && scalar <= 0xDFFF) {
                    // A low surrogate without a high one before it is no scalar and cannot be
                    // written as UTF-8.
                    return fail("Invalid code point", here());
                }
                appendUTF8(out, scalar);
                break;
            }
            default:
                return fail("Invalid escape '\\" + encodeScalar(e) + "'", backslash);
            }
        }
    }

    // Reads exactly four digits, so a fifth is ordinary text. The cursor must already be past the
    // 'u'.
    std::optional<char32_t> hex4() {
        char32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = atEnd() ? -1 : hexValue(s_[i_]);
            if (digit < 0) return fail("Invalid \\u escape", here());
            value = value * 16 + static_cast<char32_t>(digit);
            ++i_;
        }
        return value;
    }

    // --- Filters

    std::optional<FilterExpr> filterExpression() {
        // "||" binds more loosely than "&&", which comes from reading its terms with
        // andExpression(): "a || b && c" becomes Or(a, And(b, c)).
        auto first = andExpression();
        if (!first) return std::nullopt;
        std::vector<FilterExpr> parts;
        parts.push_back(std::move(*first));
        for (;;) {
            skipBlanks();
            if (peek() != '|' || peek(1) != '|') break;
            i_ += 2;
            auto next = andExpression();
            if (!next) return std::nullopt;
            parts.push_back(std::move(*next));
        }
        // A single term is returned bare. This keeps the rule that Or has two or more parts and
        // lets redundant parentheses vanish.
        if (parts.size() == 1) return std::move(parts.front());
        return FilterExpr::anyOf(std::move(parts));
    }

    // Same scheme as filterExpression(), one level tighter. A lone '&' is not consumed, so the
    // caller meets it and refuses it.
    std::optional<FilterExpr> andExpression() {
        auto first = unaryExpression();
        if (!first) return std::nullopt;
        std::vector<FilterExpr> parts;
        parts.push_back(std::move(*first));
        for (;;) {
            skipBlanks();
            if (peek() != '&' || peek(1) != '&') break;
            i_ += 2;
            auto next = unaryExpression();
            if (!next) return std::nullopt;
            parts.push_back(std::move(*next));
        }
        if (parts.size() == 1) return std::move(parts.front());
        return FilterExpr::allOf(std::move(parts));
    }

    // Ties the nesting count to scope, so the many early returns of unaryExpression() all restore
    // it. A copy would count down twice, hence the deleted copy operations.
    struct NestingLevel {
        explicit NestingLevel(int& counter) : counter_(counter) { ++counter_; }
        ~NestingLevel() { --counter_; }
        NestingLevel(const NestingLevel&) = delete;
        NestingLevel& operator=(const NestingLevel&) = delete;
        int& counter_;
    };

    std::optional<FilterExpr> unaryExpression() {
        skipBlanks();
        if (atEnd()) return fail("Incomplete filter expression", endPosition());
        const NestingLevel level(nesting_);
        // The count includes this call, so a plain term is level 1 and "((@.a))" reaches level 3.
        // The level stays held while operands are read, which is how filters within a filter's
        // query are counted.
        if (nesting_ > maxFilterNesting) return fail("Filter nested too deeply", here());
        const char32_t c = peek();
        if (c == '(') {
            const std::int64_t open = here();
            ++i_;
            auto inner = filterExpression();
            if (!inner) return std::nullopt;
            skipBlanks();
            if (atEnd()) return fail("Expected ')'", open);
            if (peek() != ')') return fail("Expected ')'", here());
            ++i_;
            return inner;
        }
        // '!' takes the whole next term, comparison included: "!@.a == 1" is Not(a == 1), but
        // "!@.a && @.b" is And(Not(a), b).
        if (c == '!' && peek(1) != '=') {
            ++i_;
            auto operand = unaryExpression();
            if (!operand) return std::nullopt;
            return FilterExpr::negation(std::move(*operand));
        }
        const std::int64_t start = here();
        auto left = operand();
        if (!left) return std::nullopt;
        skipBlanks();
        const std::optional<CompareOp> op = compareOperator();
        if (!op) {
            // A query on its own is an existence test. A literal on its own has no such meaning
            // and is refused at its start.
            if (left->isLiteral()) {
                return fail("A literal must be compared with something (e.g. @.price < 10)", start);
            }
            return FilterExpr::exists(std::get<JSONPathQuery>(std::move(left->value)));
        }
        skipBlanks();
        auto right = operand();
        if (!right) return std::nullopt;
        return FilterExpr::compare(std::move(*left), *op, std::move(*right));
    }

    // Leaves the cursor alone when there is no operator. Two-character forms are tried first, or
    // "<=" would be read as "<" followed by a stray "=".
    std::optional<CompareOp> compareOperator() {
        const char32_t a = peek();
        const char32_t b = peek(1);
        if (b == '=' && (a == '=' || a == '!' || a == '<' || a == '>')) {
            i_ += 2;
            const char text[2] = {static_cast<char>(a), '='};
            return CompareOps::fromRawValue(std::string_view(text, 2));
        }
        if (a == '<' || a == '>') {
            ++i_;
            return a == '<' ? CompareOp::lt : CompareOp::gt;
        }
        return std::nullopt;
    }

    std::optional<FilterOperand> operand() {
        if (atEnd()) return fail("Expected a value or @-query", endPosition());
        const char32_t c = peek();
        if (c == '"' || c == '\'') {
            auto text = quotedString();
            if (!text) return std::nullopt;
            return FilterOperand::literal(JSONValue::string(*text));
        }
        if (c == '$' || c == '@') {
            ++i_;
            // This call closes the recursion: the segments may hold brackets with filters of their
            // own.
            auto segments = this->segments();
            if (!segments) return std::nullopt;
            return FilterOperand::query(JSONPathQuery{c == '$', std::move(*segments)});
        }
        if (c == '-' || isASCIIDigit(c)) return numberLiteral();
        if (keyword("true")) return FilterOperand::literal(JSONValue::boolean(true));
        if (keyword("false")) return FilterOperand::literal(JSONValue::boolean(false));
        if (keyword("null")) return FilterOperand::literal(JSONValue::null());
        if (c == '<' || c == '=' || c == '>') return fail("Missing left-hand side of comparison", here());
        return fail("Unexpected '" + encodeScalar(c) + "' in filter", here());
    }

    // Consumes the word only on a full match, so the next candidate can be tried at the same
    // place. A name character right after it rules the match out, as in "trueish".
    bool keyword(std::string_view word) {
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (peek(k) != static_cast<char32_t>(word[k])) return false;
        }
        const char32_t after = peek(word.size());
        if (after != endOfText && isNameChar(after)) return false;
        i_ += word.size();
        return true;
    }

    std::optional<FilterOperand> numberLiteral() {
        const std::int64_t start = here();
        std::string text;
        if (peek() == '-') {
            text.push_back('-');
            ++i_;
        }
        // Collects every character a number could contain and judges the text as a whole, so
        // "1.2.3" is quoted complete in the message. A sign is taken only at the front or straight
        // after an exponent letter.
        for (;;) {
            const char32_t c = peek();
            if (isASCIIDigit(c) || c == '.' || c == 'e' || c == 'E') {
                text.push_back(static_cast<char>(c));
                ++i_;
                if ((c == 'e' || c == 'E') && (peek() == '+' || peek() == '-')) {
                    text.push_back(static_cast<char>(s_[i_++]));
                }
            } else {
                break;
            }
        }
        // Reading as a double alone would let 01 and 1. through; the JSON
        // grammar refuses them.
        if (!Numbers::parseDouble(text) || JSONTool::validate(text)) {
            return fail("Invalid number '" + MessageQuote::excerpt(text) + "'", start);
        }
        return FilterOperand::literal(JSONValue::number(text));
    }

    // The decoded text, and in i_ the index of the next scalar to read.
    std::u32string s_;
    std::size_t i_ = 0;
    int nesting_ = 0;
    std::optional<JSONPathError> error_;
};

}  // namespace

// An empty result comes with a recorded error, which is what takeError() relies on.
Expected<JSONPathQuery, JSONPathError> parse(std::string_view expression) {
    Parser parser(expression);
    auto query = parser.expression();
    if (!query) return Unexpected(parser.takeError());
    return std::move(*query);
}

}  // namespace tinkerdesk::JSONPathParser
