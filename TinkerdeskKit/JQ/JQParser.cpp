/*
 * Turns the text of a jq filter into a syntax tree by recursive descent. The text is lexed in full
 * first; the rule methods then walk the token list through position_, which moves forward only,
 * calling one another from the loosest binding (pipe, comma, //, assignment) down to the tightest
 * (unary minus, postfix, primary). A rule begins on its first token and stops on the first one it
 * can't use, leaving its caller to accept or reject that. depth_ bounds the recursion across all
 * rules, and an error unwinds them as a JQError until parse returns it as a value.
 */
#include "TinkerdeskKit/JQ/JQParser.h"

#include <algorithm>
#include <utility>

#include "TinkerdeskKit/JQ/JQBuiltinTable.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

using Kind = JQNode::Kind;
using TokenKind = JQToken::Kind;

// Returns a mutable node so the caller can fill in the fields its kind uses; it becomes immutable
// once it is handed on as a JQNodePtr.
std::shared_ptr<JQNode> makeNode(Kind kind) {
    auto node = std::make_shared<JQNode>();
    node->kind = kind;
    return node;
}

JQNodePtr makeNode(Kind kind, JQNodePtr a, JQNodePtr b = nullptr) {
    auto node = makeNode(kind);
    node->a = std::move(a);
    node->b = std::move(b);
    return node;
}

JQNodePtr identity() { return makeNode(Kind::identity); }

JQNodePtr literal(JSONValue value) {
    auto node = makeNode(Kind::literal);
    node->value = std::move(value);
    return node;
}

JQNodePtr literalString(std::string_view text) { return literal(JSONValue::string(text)); }

JQNodePtr stringNode(std::vector<JQStringPart> parts, std::optional<std::string> format = std::nullopt) {
    auto node = makeNode(Kind::string);
    node->parts = std::move(parts);
    node->format = std::move(format);
    return node;
}

// A string term: one plain text part is a literal, anything else a string node.
JQNodePtr stringTerm(std::vector<JQStringPart> parts) {
    // The size test comes first because front() on an empty list is undefined; an empty list
    // therefore becomes a string node without parts.
    if (parts.size() == 1 && parts.front().kind == JQStringPart::Kind::text) return literalString(parts.front().text);
    return stringNode(std::move(parts));
}

JQNodePtr indexOfIdentity(JQNodePtr key) { return makeNode(Kind::index, identity(), std::move(key)); }

// Whether the lexer's number text is JSON number text. The lexer keeps what
// was written, and some of that is not JSON: leading zeros (012) and a dot
// right before the exponent (1.e3).
bool isJSONNumberText(std::string_view text) noexcept {
    // The cursor k is shared with the lambda: digits() moves it past a run of digits and returns
    // the length of that run, so 0 means a required digit is absent.
    std::size_t k = 0;
    const auto digits = [&] {
        const std::size_t from = k;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
        return k - from;
    };
    const std::size_t integral = digits();
    // A lone zero is fine, as in 0 or 0.5, but 012 gives a run of 3 that starts with 0 and is
    // refused.
    if (integral == 0 || (integral > 1 && text[0] == '0')) return false;
    if (k < text.size() && text[k] == '.') {
        ++k;
        // In 1.e3 the cursor stands on the e after the dot, the run is 0 long, and the text is
        // refused.
        if (digits() == 0) return false;
    }
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (digits() == 0) return false;
    }
    // Characters left after the optional exponent mean the text as a whole is not one number.
    return k == text.size();
}

// A number literal keeps its text, so 1.50 prints as written; text that is
// not JSON is written as its value instead, so output stays JSON.
JQNodePtr numberLiteral(std::string_view text) {
    // 1.50 passes the check and keeps its final zero; 012 fails it and goes through jqNumberValue,
    // which gives up the written form.
    if (isJSONNumberText(text)) return literal(JSONValue::number(text));
    return literal(jqNumber(jqNumberValue(text)));
}

std::shared_ptr<JQPattern> makePattern(JQPattern::Kind kind) {
    auto pattern = std::make_shared<JQPattern>();
    pattern->kind = kind;
    return pattern;
}

JQPatternPtr variablePattern(std::string name) {
    auto pattern = makePattern(JQPattern::Kind::variable);
    pattern->name = std::move(name);
    return pattern;
}

// These words continue or close another construct, so parsePrimary refuses them where a term
// should begin. Without the check they would reach parseCall and be looked up as function names.
bool isKeywordNotATerm(std::string_view word) noexcept {
    static constexpr std::string_view words[] = {"then", "elif", "else", "end", "as", "catch", "and", "or"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

}  // namespace

// One level of nesting for as long as the rule that entered it runs.
class JQParser::Nesting {
public:
    explicit Nesting(JQParser& parser) : parser_(parser) {
        // The count is undone by hand before throwing, because the destructor doesn't run for an
        // object whose constructor throws. Without that, depth_ would stay one too high.
        if (++parser_.depth_ > maxDepth) {
            --parser_.depth_;
            fail("Filter nested too deeply", parser_.current());
        }
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    ~Nesting() { --parser_.depth_; }

private:
    JQParser& parser_;
};

std::string JQParser::tooLongMessage() {
    return "The filter is too long (over " + Numbers::grouped(static_cast<std::int64_t>(maxFilterScalars)) +
           " characters)";
}

JQParser::JQParser(std::string_view source) {
    // The length is checked before the text is converted and lexed, so an oversized filter costs
    // no more than the count. The error concerns the filter as a whole and carries no position.
    if (Unicode::scalarCount(source) > maxFilterScalars) throw JQError(tooLongMessage());
    const std::u32string scalars = Unicode::toScalars(source);
    // The lexer keeps only a view of scalars, which dies with this constructor; the tokens own
    // their text as std::string and can outlive it.
    tokens_ = JQLexer(scalars).tokenize();
    // One slot per token, holding the index just past the postfix term that begins at that token,
    // or -1 if none has been completed there. parsePostfix fills the slots and parsePipe reads
    // them.
    termEnds_.assign(tokens_.size(), -1);
}

// The given depth is where counting starts, so levels already open around these tokens use up the
// same limit as the rules run here.
JQParser::JQParser(std::vector<JQToken> tokens, int depth) : tokens_(std::move(tokens)), depth_(depth) {
    // The list must end with eof: next() and advance() stop at the last token, and the rules
    // recognize the end of input by its kind. The added token borrows the last token's offset, or
    // 0 for an empty list, so errors still have a position.
    if (tokens_.empty() || tokens_.back().kind != TokenKind::eof) {
        JQToken end;
        end.offset = tokens_.empty() ? 0 : tokens_.back().offset;
        tokens_.push_back(std::move(end));
    }
    termEnds_.assign(tokens_.size(), -1);
}

// Both lexing and parsing run inside the try block, so their errors come back the same way. Other
// exceptions, such as std::bad_alloc, still pass through to the caller.
Expected<JQNodePtr, JQError> JQParser::parse(std::string_view source) {
    try {
        JQParser parser(source);
        return parser.parseProgram();
    } catch (JQError& error) {
        return Unexpected(std::move(error));
    }
}

// Looking ahead from the last token gives that token again, so callers may peek without a bounds
// check.
const JQToken& JQParser::next() const noexcept { return tokens_[std::min(position_ + 1, tokens_.size() - 1)]; }

// Stays on the last token once there, so position_ is a valid index at all times and extra calls
// at the end do no harm.
void JQParser::advance() noexcept {
    if (position_ + 1 < tokens_.size()) ++position_;
}

void JQParser::fail(std::string message, const JQToken& at) { throw JQError(std::move(message), at.position()); }

// The context sits between the expected text and the found token, as in: Expected “then” after the
// if condition, found 2.
void JQParser::failExpecting(std::string_view text, std::string_view context) const {
    fail("Expected “" + std::string(text) + "” " + std::string(context) + current().foundText(), current());
}

void JQParser::expectOp(std::string_view op, std::string_view context) {
    if (!current().isOp(op)) failExpecting(op, context);
    advance();
}

void JQParser::expectKeyword(std::string_view word, std::string_view context) {
    if (!current().isIdent(word)) failExpecting(word, context);
    advance();
}

JQNodePtr JQParser::parseProgram() {
    // A filter with no tokens but eof, such as one of white space or comments alone, passes its
    // input through unchanged.
    if (current().kind == TokenKind::eof) return identity();
    JQNodePtr root = parsePipe(true);
    const JQToken& left = current();
    // parsePipe stops quietly at a token it can't use, so leftovers have to be caught here;
    // otherwise “.a )” would be accepted as “.a”. A stray closing bracket gets a message of its
    // own.
    if (left.kind != TokenKind::eof) {
        if (left.isOp(")") || left.isOp("]") || left.isOp("}")) fail("Unmatched “" + left.text + "”", left);
        fail("Unexpected token" + left.foundText(), left);
    }
    return root;
}

// Pipes group to the right: a | b | c becomes pipe(a, pipe(b, c)). The level taken here is held
// while the right side is parsed, so three stages hold three levels at once. allowComma is false
// for object values, where a comma separates entries.
JQNodePtr JQParser::parsePipe(bool allowComma) {
    Nesting nesting(*this);
    const std::size_t start = position_;
    const JQToken& first = current();
    // Tested before the operand rules run, because parseCall would otherwise take label, import or
    // include for the name of a function.
    if (first.isIdent("def")) fail("Function definitions (def) aren't supported", first);
    if (first.isIdent("label")) fail("label/break aren't supported", first);
    if (first.isIdent("import") || first.isIdent("include")) fail("Modules aren't supported", first);

    JQNodePtr left = allowComma ? parseComma() : parseAlternative();
    if (current().isOp("|")) {
        advance();
        // allowComma is handed on so that the whole pipeline obeys it: in {a: 1 | 2, b: 3} the
        // comma must still end the value after the second stage.
        JQNodePtr right = parsePipe(allowComma);
        return makeNode(Kind::pipe, std::move(left), std::move(right));
    }
    // In “.a as $x” the term fills token 0, so termEnds_[0] is 1, which is where “as” stands. In
    // “1 + .a as $x” termEnds_[0] is also 1, but “as” is token 3, so it is refused. “-1 as $x”
    // fails too: its term begins at token 1, leaving slot 0 at -1.
    if (current().isIdent("as")) {
        // Only a whole postfix term that began where this pipe did may be bound.
        if (termEnds_[start] != static_cast<std::ptrdiff_t>(position_))
            fail("“as” must follow a simple term; add parentheses", current());
        advance();
        JQPatternPtr pattern = parsePattern();
        if (current().isOp("?//")) fail("Destructuring alternatives (?//) aren't supported", current());
        expectOp("|", "after the “as” binding");
        auto bind = makeNode(Kind::bind);
        bind->a = std::move(left);
        bind->pattern = std::move(pattern);
        // The body takes the rest of the pipeline, so the variables stay bound through all later
        // stages up to the end of the enclosing pipe.
        bind->b = parsePipe(allowComma);
        return bind;
    }
    return left;
}

// Groups to the left in a loop, a, b, c becoming comma(comma(a, b), c), so a long list uses no
// nesting levels of its own.
JQNodePtr JQParser::parseComma() {
    JQNodePtr left = parseAlternative();
    while (current().isOp(",")) {
        advance();
        JQNodePtr right = parseAlternative();
        left = makeNode(Kind::comma, std::move(left), std::move(right));
    }
    return left;
}

// Groups to the right: a // b // c becomes alternative(a, alternative(b, c)). The level is taken
// after the operator is seen, so an operand with no “//” costs nothing here.
JQNodePtr JQParser::parseAlternative() {
    JQNodePtr left = parseAssignment();
    if (!current().isOp("//")) return left;
    advance();
    Nesting nesting(*this);
    JQNodePtr right = parseAlternative();
    return makeNode(Kind::alternative, std::move(left), std::move(right));
}

// The two sides bind differently: the left is an “or” expression, the right a whole “//” chain. So
// .a = .b // 1 assigns the result of .b // 1, while .a // .b = 1 becomes alternative(.a,
// assign(.b, 1)).
JQNodePtr JQParser::parseAssignment() {
    JQNodePtr left = parseOr();
    if (current().kind != TokenKind::op) return left;
    const std::optional<JQAssignOp> op = jqAssignOpFromRawValue(current().text);
    if (!op) return left;
    advance();
    // The right side is one more level, like the right side of "//": a chain
    // a = b = c … recurses once per operator.
    Nesting nesting(*this);
    auto node = makeNode(Kind::assign);
    node->assignOp = *op;
    node->a = std::move(left);
    node->b = parseAlternative();
    return node;
}

// Takes “and” expressions as operands, so a or b and c becomes or(a, and(b, c)). Both words arrive
// as identifier tokens, hence isIdent rather than isOp.
JQNodePtr JQParser::parseOr() {
    JQNodePtr left = parseAnd();
    while (current().isIdent("or")) {
        advance();
        JQNodePtr right = parseAnd();
        left = makeNode(Kind::orOp, std::move(left), std::move(right));
    }
    return left;
}

JQNodePtr JQParser::parseAnd() {
    JQNodePtr left = parseComparison();
    while (current().isIdent("and")) {
        advance();
        JQNodePtr right = parseComparison();
        left = makeNode(Kind::andOp, std::move(left), std::move(right));
    }
    return left;
}

JQNodePtr JQParser::parseComparison() {
    JQNodePtr left = parseAdditive();
    // The operator table also holds arithmetic, so a match counts only if isComparison agrees. The
    // lambda reads the current token at each call, which lets it serve again after the right
    // operand.
    const auto comparison = [this]() -> std::optional<JQBinaryOp> {
        if (current().kind != TokenKind::op) return std::nullopt;
        const std::optional<JQBinaryOp> op = jqBinaryOpFromRawValue(current().text);
        if (op && isComparison(*op)) return op;
        return std::nullopt;
    };
    const std::optional<JQBinaryOp> op = comparison();
    if (!op) return left;
    advance();
    JQNodePtr right = parseAdditive();
    // In 1 < 2 < 3 the right operand ends at the second “<”; reporting it here gives a clearer
    // message than a leftover token would.
    if (comparison()) fail("Comparisons can't be chained; add parentheses", current());
    auto node = makeNode(Kind::binary);
    node->binaryOp = *op;
    node->a = std::move(left);
    node->b = std::move(right);
    return node;
}

// Groups to the left, so 5 - 2 - 1 becomes (5 - 2) - 1, which is 2; grouping to the right would
// give 4.
JQNodePtr JQParser::parseAdditive() {
    JQNodePtr left = parseMultiplicative();
    while (current().isOp("+") || current().isOp("-")) {
        const JQBinaryOp op = current().text == "+" ? JQBinaryOp::add : JQBinaryOp::subtract;
        advance();
        auto node = makeNode(Kind::binary);
        node->binaryOp = op;
        node->a = std::move(left);
        node->b = parseMultiplicative();
        left = std::move(node);
    }
    return left;
}

JQNodePtr JQParser::parseMultiplicative() {
    JQNodePtr left = parseUnary();
    while (current().isOp("*") || current().isOp("/") || current().isOp("%")) {
        // Dereferenced without a check because the loop condition admits just *, / and %, and
        // binaryOps has a row for each. A new operator in the condition needs a row there first.
        const JQBinaryOp op = *jqBinaryOpFromRawValue(current().text);
        advance();
        auto node = makeNode(Kind::binary);
        node->binaryOp = op;
        node->a = std::move(left);
        node->b = parseUnary();
        left = std::move(node);
    }
    return left;
}

// Binds tighter than * and looser than the postfix suffixes: -.a[0] negates .a[0], and -1 * 2
// multiplies negate(1) by 2. A run of minus signs recurses once per sign, so each takes a level.
JQNodePtr JQParser::parseUnary() {
    if (!current().isOp("-")) return parsePostfix();
    advance();
    Nesting nesting(*this);
    return makeNode(Kind::negate, parseUnary());
}

JQNodePtr JQParser::parsePostfix() {
    const std::size_t start = position_;
    JQNodePtr node = parsePrimary();
    // Each suffix wraps the node built so far, so the last one written ends up outermost: .a[0]?
    // becomes optional(index(index(identity, "a"), 0)).
    while (true) {
        const JQToken& token = current();
        if (token.kind == TokenKind::field) {
            node = makeNode(Kind::index, std::move(node), literalString(token.text));
            advance();
        } else if (token.isOp("[")) {
            node = parseBracketSuffix(std::move(node));
        } else if (token.isOp("?")) {
            advance();
            node = makeNode(Kind::optional, std::move(node));
        } else if (token.kind == TokenKind::dot) {
            const JQToken& after = next();
            // A dot before a bracket adds nothing, so .a.[0] gives the same tree as .a[0].
            // Skipping the dot puts position_ on the “[” that parseBracketSuffix expects.
            if (after.isOp("[")) {
                advance();
                node = parseBracketSuffix(std::move(node));
            } else if (after.kind == TokenKind::string) {
                // The key is built before the two steps, which pass the dot and then the string.
                node = makeNode(Kind::index, std::move(node), stringNode(after.parts));
                advance();
                advance();
            } else {
                fail("Expected a key after “.”", after);
            }
        } else {
            break;
        }
    }
    // Written after the last suffix, so the slot covers the whole term. parsePipe compares it with
    // the position of “as”.
    termEnds_[start] = static_cast<std::ptrdiff_t>(position_);
    return node;
}

// Expects position_ on the “[”. The forms are [] for iterate, [k] for index, and [2:5], [2:] and
// [:5] for slices, where a null from or to marks an omitted bound.
JQNodePtr JQParser::parseBracketSuffix(JQNodePtr target) {
    const int open = current().position();
    advance();
    if (current().isOp("]")) {
        advance();
        return makeNode(Kind::iterate, std::move(target));
    }
    // Moves target into the node, so it may run once per call of this method; each path that uses
    // it returns straight away.
    auto slice = [&](JQNodePtr from, JQNodePtr to) {
        auto node = makeNode(Kind::slice);
        node->a = std::move(target);
        node->b = std::move(from);
        node->c = std::move(to);
        return node;
    };
    if (current().isOp(":")) {
        advance();
        JQNodePtr to = parsePipe(true);
        expectOp("]", "to close the slice");
        return slice(nullptr, std::move(to));
    }
    // Whether this is an index or the lower bound of a slice is known only after it, when the next
    // token turns out to be “]” or “:”. A full pipe is allowed, so .[1, 2] has a comma node as its
    // key.
    JQNodePtr key = parsePipe(true);
    if (current().isOp(":")) {
        advance();
        if (current().isOp("]")) {
            advance();
            return slice(std::move(key), nullptr);
        }
        JQNodePtr to = parsePipe(true);
        expectOp("]", "to close the slice");
        return slice(std::move(key), std::move(to));
    }
    expectOp("]", "to close the “[” at position " + std::to_string(open));
    return makeNode(Kind::index, std::move(target), std::move(key));
}

JQNodePtr JQParser::parsePrimary() {
    const JQToken& token = current();
    switch (token.kind) {
    case TokenKind::ident: {
        const std::string& word = token.text;
        if (word == "if") return parseIf();
        if (word == "try") {
            advance();
            Nesting nesting(*this);
            auto node = makeNode(Kind::tryCatch);
            // Body and handler are one postfix term each, so try .a // 1 reads as (try .a) // 1.
            // Without “catch” the handler stays null.
            node->a = parsePostfix();
            if (current().isIdent("catch")) {
                advance();
                node->b = parsePostfix();
            }
            return node;
        }
        if (word == "reduce" || word == "foreach") return parseFold(word == "foreach");
        if (word == "def") fail("Function definitions (def) aren't supported", token);
        if (isKeywordNotATerm(word)) fail("Unexpected “" + MessageQuote::excerpt(word) + "”", token);
        if (word == "true" || word == "false" || word == "null") {
            JSONValue value = word == "null" ? JSONValue::null() : JSONValue::boolean(word == "true");
            advance();
            return literal(std::move(value));
        }
        return parseCall();
    }
    case TokenKind::variable: {
        auto node = makeNode(Kind::variable);
        node->name = token.text;
        advance();
        return node;
    }
    case TokenKind::number: {
        JQNodePtr node = numberLiteral(token.text);
        advance();
        return node;
    }
    case TokenKind::string: {
        JQNodePtr node = stringTerm(token.parts);
        advance();
        return node;
    }
    case TokenKind::format: {
        // Checked while parsing, so an unknown name is reported with its position before the
        // filter ever runs.
        if (!JQ::isFormatName(token.text)) fail("Unknown format @" + token.text, token);
        const std::string name = token.text;
        advance();
        // A string right after the name belongs to it and yields a string node with that format;
        // the name alone is a filter of its own.
        if (current().kind == TokenKind::string) {
            JQNodePtr node = stringNode(current().parts, name);
            advance();
            return node;
        }
        auto node = makeNode(Kind::format);
        node->name = name;
        return node;
    }
    case TokenKind::op: {
        const int open = token.position();
        if (token.text == "(") {
            advance();
            JQNodePtr inner = parsePipe(true);
            expectOp(")", "to close the “(” at position " + std::to_string(open));
            // Parentheses leave no node behind. They do make one postfix term, since parsePostfix
            // began at the “(”, which is why (1 + 2) as $x is accepted.
            return inner;
        }
        if (token.text == "[") {
            advance();
            // Handled apart because parsePipe needs at least one term and would fail on the “]”.
            // The null child marks the empty array.
            if (current().isOp("]")) {
                advance();
                return makeNode(Kind::array);
            }
            JQNodePtr inner = parsePipe(true);
            expectOp("]", "to close the “[” at position " + std::to_string(open));
            return makeNode(Kind::array, std::move(inner));
        }
        if (token.text == "{") return parseObject();
        fail("Unexpected “" + MessageQuote::excerpt(token.text) + "”", token);
    }
    case TokenKind::dot: {
        advance();
        // ."name" is an index into the input. Any other lone dot is the identity, and in .[0] the
        // bracket is then picked up by parsePostfix.
        if (current().kind == TokenKind::string) {
            JQNodePtr node = indexOfIdentity(stringNode(current().parts));
            advance();
            return node;
        }
        return identity();
    }
    case TokenKind::dotdot: advance(); return makeNode(Kind::recurseAll);
    case TokenKind::field: {
        JQNodePtr node = indexOfIdentity(literalString(token.text));
        advance();
        return node;
    }
    case TokenKind::eof: break;
    }
    // Reached for eof alone, as the other cases return or throw.
    fail("Unexpected end of the filter", token);
}

JQNodePtr JQParser::parseCall() {
    const JQToken& identifier = current();
    // Copied because the name is needed for the node and for messages after the arguments have
    // been read.
    const std::string name = identifier.text;
    if (name.find("::") != std::string::npos) fail("Modules aren't supported", identifier);
    auto node = makeNode(Kind::call);
    node->name = name;
    if (next().isOp("(")) {
        advance();
        advance();
        Nesting nesting(*this);
        node->arguments.push_back(parsePipe(true));
        // Arguments are separated by “;” because a comma is an operator inside them: f(1, 2) has
        // one argument and f(1; 2) has two.
        while (current().isOp(";")) {
            advance();
            node->arguments.push_back(parsePipe(true));
        }
        expectOp(")", "to close the arguments of " + name);
    } else {
        advance();
    }
    const int arity = static_cast<int>(node->arguments.size());
    // Functions are known by name and argument count together, so the check waits until the
    // arguments are parsed, and an error inside them is reported first. The message points back at
    // the name, not at the current token.
    if (!JQ::isBuiltin(name, arity)) {
        std::string message = MessageQuote::excerpt(name) + "/" + std::to_string(arity) + " isn't a known function";
        if (JQ::isBuiltinName(name)) message += " (wrong number of arguments)";
        fail(std::move(message), identifier);
    }
    return node;
}

JQNodePtr JQParser::parseFold(bool isForeach) {
    const std::string keyword = current().text;
    advance();
    Nesting nesting(*this);
    auto node = makeNode(isForeach ? Kind::foreach : Kind::reduce);
    // The source is a postfix term because parsePipe would take the “as” for a binding of its own.
    // In reduce .[] as $x (0; . + $x) the source is .[], the initial value 0 and the update . +
    // $x.
    node->a = parsePostfix();
    expectKeyword("as", "after the " + keyword + " source");
    node->pattern = parsePattern();
    expectOp("(", "after the " + keyword + " variable");
    node->b = parsePipe(true);
    expectOp(";", "after the " + keyword + " initial value");
    node->c = parsePipe(true);
    // The third part is optional and for foreach alone; in a reduce a second “;” fails at the
    // expected “)”.
    if (isForeach && current().isOp(";")) {
        advance();
        node->d = parsePipe(true);
    }
    expectOp(")", "to close " + keyword);
    return node;
}

JQNodePtr JQParser::parseIf() {
    advance();
    Nesting nesting(*this);
    auto node = makeNode(Kind::ifThen);
    JQNodePtr condition = parsePipe(true);
    expectKeyword("then", "after the if condition");
    // A braced list is evaluated left to right, so the condition is moved in before the branch
    // body is parsed. Branches are kept in source order.
    node->branches.push_back({std::move(condition), parsePipe(true)});
    while (true) {
        if (current().isIdent("elif")) {
            advance();
            JQNodePtr elifCondition = parsePipe(true);
            expectKeyword("then", "after the elif condition");
            node->branches.push_back({std::move(elifCondition), parsePipe(true)});
        } else if (current().isIdent("else")) {
            // Leaves the loop, so an elif or second else after it fails at the expected “end”.
            // With no else at all, c stays null.
            advance();
            node->c = parsePipe(true);
            break;
        } else {
            break;
        }
    }
    expectKeyword("end", "to close if");
    return node;
}

JQNodePtr JQParser::parseObject() {
    const int open = current().position();
    advance();
    Nesting nesting(*this);
    auto node = makeNode(Kind::object);
    if (current().isOp("}")) {
        advance();
        return node;
    }
    // Each round reads one entry. A key other than a computed one also prepares a fallback value,
    // used when no “:” follows.
    while (true) {
        const JQToken& token = current();
        JQNodePtr key;
        JQNodePtr fallback;  // the value when no ":" follows
        switch (token.kind) {
        case TokenKind::ident:
            // {a} is short for {a: .a}. Keywords are identifier tokens too, so {if: 1} is valid.
            // Key and fallback share one node, which is fine because nodes are immutable.
            key = literalString(token.text);
            fallback = indexOfIdentity(key);
            advance();
            break;
        case TokenKind::variable: {
            // {$x} is short for {x: $x}: the name becomes the key and the variable the value.
            key = literalString(token.text);
            auto variable = makeNode(Kind::variable);
            variable->name = token.text;
            fallback = std::move(variable);
            advance();
            break;
        }
        case TokenKind::string:
            key = stringTerm(token.parts);
            fallback = indexOfIdentity(key);
            advance();
            break;
        case TokenKind::format:
            // A key's format is not checked against the known formats.
            if (next().kind != TokenKind::string)
                fail("Expected a string after @" + token.text + " in an object key", next());
            // The string is the token after the format, so it is read through next() and two steps
            // follow, one for each token.
            key = stringNode(next().parts, token.text);
            fallback = indexOfIdentity(key);
            advance();
            advance();
            break;
        case TokenKind::number:
            fail("Object keys must be strings; use \"" + token.text + "\"", token);
        default:
            if (!token.isOp("(")) fail("Expected an object key" + token.foundText(), token);
            advance();
            // A computed key leaves fallback null, which makes the “:” mandatory below.
            key = parsePipe(true);
            expectOp(")", "to close the computed key");
            break;
        }

        JQNodePtr value;
        if (current().isOp(":")) {
            advance();
            // Commas are barred here so that {a: 1, b: 2} ends the first value at the comma; a
            // value with several results needs parentheses, as in {a: (1, 2)}.
            value = parsePipe(false);
        } else if (fallback) {
            value = std::move(fallback);
        } else {
            fail("Expected “:” after the computed key", current());
        }
        node->entries.push_back({std::move(key), std::move(value)});

        if (current().isOp(",")) {
            // The next round demands a key, so a trailing comma as in {a: 1,} is an error.
            advance();
        } else if (current().isOp("}")) {
            advance();
            return node;
        } else {
            fail("Expected “,” or “}” in the object started at position " + std::to_string(open) +
                     current().foundText(),
                 current());
        }
    }
}

// Patterns nest through recursion, each taking a level: {a: [$x, $y]} is an object pattern whose
// entry "a" holds an array pattern of two variables.
JQPatternPtr JQParser::parsePattern() {
    Nesting nesting(*this);
    const JQToken& token = current();
    if (token.kind == TokenKind::variable) {
        JQPatternPtr pattern = variablePattern(token.text);
        advance();
        return pattern;
    }
    if (token.isOp("[")) {
        advance();
        auto pattern = makePattern(JQPattern::Kind::array);
        // The first element is read unconditionally, so an empty [] is refused as a pattern.
        pattern->elements.push_back(parsePattern());
        while (current().isOp(",")) {
            advance();
            pattern->elements.push_back(parsePattern());
        }
        expectOp("]", "to close the array pattern");
        return pattern;
    }
    if (!token.isOp("{")) fail("Expected $name, [ or { after “as”" + token.foundText(), token);

    advance();
    auto pattern = makePattern(JQPattern::Kind::object);
    while (true) {
        const JQToken& entry = current();
        if (entry.kind == TokenKind::variable) {
            // {$a} binds $a to .a; {$a: p} binds $a to .a and destructures .a with p too.
            const std::string name = entry.text;
            advance();
            pattern->entries.push_back({literalString(name), variablePattern(name)});
            if (current().isOp(":")) {
                advance();
                // Repeats the key in a second entry rather than nesting, so one key may occur
                // twice in entries; code that walks them must not assume unique keys.
                pattern->entries.push_back({literalString(name), parsePattern()});
            }
        } else {
            JQNodePtr key;
            if (entry.kind == TokenKind::ident) {
                key = literalString(entry.text);
                advance();
            } else if (entry.kind == TokenKind::string) {
                key = stringNode(entry.parts);
                advance();
            } else if (entry.isOp("(")) {
                advance();
                key = parsePipe(true);
                expectOp(")", "to close the computed key");
            } else {
                fail("Expected a key in the object pattern" + entry.foundText(), entry);
            }
            // Unlike {$a}, these keys bind nothing by themselves, so a pattern has to follow.
            expectOp(":", "after the key in the object pattern");
            pattern->entries.push_back({std::move(key), parsePattern()});
        }
        // At least one entry has been read by now, so {} is refused, as is a trailing comma, after
        // which the loop expects another key.
        if (!current().isOp(",")) break;
        advance();
    }
    expectOp("}", "to close the object pattern");
    return pattern;
}

}  // namespace tinkerdesk
