/*
 * Turns HTML into JSX in one pass over a token list. convert asks the tokenizer for tokens, walks
 * them with TokenWalk and appends JSX to one string, while OpenElements remembers which end tags
 * are still owed. Tags are parsed again from their text so that names and attributes keep their
 * written case, then renamed, quoted or turned into style objects by the smaller functions. Raw
 * content other than script and style is tokenized again in place. At the end the open elements
 * are closed, and several top-level nodes are wrapped in a fragment.
 */
#include "TinkerdeskKit/Web/HTMLToJSX.h"

#include <algorithm>
#include <unordered_map>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"

namespace tinkerdesk {

std::string escapeJSString(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (const char c : text) {
        // The unsigned copy keeps UTF-8 bytes, negative where char is signed, out of the control
        // character branch below.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out.push_back(hex[u >> 4]);
                    out.push_back(hex[u & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

namespace HTMLToJSX {

namespace {

using MarkupTool::TokenKindCase;

// Keys must be lower case, because jsxAttributeName looks names up after lowercasing them. The
// views point at literals and so stay valid for the whole run.
const std::unordered_map<std::string_view, std::string_view>& renameTable() {
    static const std::unordered_map<std::string_view, std::string_view> table = {
        {"class", "className"},           {"for", "htmlFor"},
        {"accept-charset", "acceptCharset"}, {"http-equiv", "httpEquiv"},
        {"accesskey", "accessKey"},       {"allowfullscreen", "allowFullScreen"},
        {"autocapitalize", "autoCapitalize"}, {"autocomplete", "autoComplete"},
        {"autocorrect", "autoCorrect"},   {"autofocus", "autoFocus"},
        {"autoplay", "autoPlay"},         {"cellpadding", "cellPadding"},
        {"cellspacing", "cellSpacing"},   {"charset", "charSet"},
        {"classid", "classID"},           {"colspan", "colSpan"},
        {"contenteditable", "contentEditable"}, {"contextmenu", "contextMenu"},
        {"crossorigin", "crossOrigin"},   {"datetime", "dateTime"},
        {"enctype", "encType"},           {"enterkeyhint", "enterKeyHint"},
        {"formaction", "formAction"},     {"formenctype", "formEncType"},
        {"formmethod", "formMethod"},     {"formnovalidate", "formNoValidate"},
        {"formtarget", "formTarget"},     {"frameborder", "frameBorder"},
        {"hreflang", "hrefLang"},         {"inputmode", "inputMode"},
        {"itemprop", "itemProp"},         {"itemscope", "itemScope"},
        {"itemtype", "itemType"},         {"itemid", "itemID"},
        {"itemref", "itemRef"},           {"marginheight", "marginHeight"},
        {"marginwidth", "marginWidth"},   {"maxlength", "maxLength"},
        {"mediagroup", "mediaGroup"},     {"minlength", "minLength"},
        {"nomodule", "noModule"},         {"novalidate", "noValidate"},
        {"playsinline", "playsInline"},   {"readonly", "readOnly"},
        {"referrerpolicy", "referrerPolicy"}, {"rowspan", "rowSpan"},
        {"spellcheck", "spellCheck"},     {"srcdoc", "srcDoc"},
        {"srclang", "srcLang"},           {"srcset", "srcSet"},
        {"tabindex", "tabIndex"},         {"usemap", "useMap"},
        {"xlink:href", "xlinkHref"},      {"xml:lang", "xmlLang"},
        {"xml:space", "xmlSpace"},        {"xmlns:xlink", "xmlnsXlink"},
    };
    return table;
}

// On these elements React takes value and checked as controlled state, so attributeParts writes
// the default forms and leaves the field editable.
bool isFormTag(std::string_view name) { return name == "input" || name == "select" || name == "textarea"; }

bool isLineBreakScalar(char32_t c) noexcept { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

bool containsLineBreak(std::string_view text) {
    bool found = false;
    Unicode::forEachScalar(text, [&found](char32_t c, std::size_t, std::size_t) { found = found || isLineBreakScalar(c); });
    return found;
}

// Needed wherever text moves into a JavaScript string, since character references are not decoded
// there as they are in JSX text and quoted attributes.
std::string decodedIfNeeded(std::string_view text) {
    return text.find('&') != std::string_view::npos ? HTMLEntityTool::decode(text) : std::string(text);
}

std::string upperFirst(std::string_view text) {
    const std::string_view first = Unicode::firstCharacter(text);
    return Unicode::uppercased(first) + std::string(text.substr(first.size()));
}

// Each attribute brings its own leading space, so the result can follow a tag name directly and is
// empty for a tag without attributes. sourceName is the tokenizer's name and decides only the form
// field renaming.
std::string attributeParts(const Tag& tag, std::string_view sourceName) {
    std::string out;
    for (const Attribute& attribute : tag.attributes) {
        out.push_back(' ');
        std::string name = jsxAttributeName(attribute.name);
        const std::string lower = Unicode::lowercased(attribute.name);
        if (isFormTag(sourceName)) {
            if (lower == "value") name = "defaultValue";
            else if (lower == "checked") name = "defaultChecked";
        }
        // This test comes first because the branches below dereference the value. A bare name
        // means true in JSX, so disabled stays disabled.
        if (!attribute.value) {
            out += name;
        } else if (lower == "style") {
            // The outer braces open a JSX expression and the inner ones an object literal.
            out += "style={{ " + styleObject(*attribute.value) + " }}";
        } else {
            out += name + "=" + jsxAttributeValue(*attribute.value);
        }
    }
    return out;
}

// Characters of one tag text, by index; ASCII text is its own index.
class TagCharacters {
public:
    // Both forms hold views into the text, so the text must outlive this object. Only text that is
    // not ASCII pays for the list of characters.
    explicit TagCharacters(std::string_view text) : text_(text), ascii_(Unicode::isASCII(text)) {
        if (!ascii_) all_ = Unicode::characters(text);
    }
    std::size_t size() const { return ascii_ ? text_.size() : all_.size(); }
    std::string_view at(std::size_t k) const { return ascii_ ? text_.substr(k, 1) : all_[k]; }
    // Any index past the end answers false, as in isSpace, which lets parseTag test a position
    // before knowing that it exists.
    bool is(std::size_t k, std::string_view c) const { return k < size() && at(k) == c; }
    bool isSpace(std::size_t k) const {
        if (k >= size()) return false;
        if (ascii_) return text_[k] == ' ' || (text_[k] >= '\t' && text_[k] <= '\r');
        return Unicode::isWhitespace(all_[k]);
    }
    // The range is half open: from is included and to is not.
    std::string join(std::size_t from, std::size_t to) const {
        if (ascii_) return std::string(text_.substr(from, to - from));
        std::string out;
        for (std::size_t k = from; k < to; ++k) out += all_[k];
        return out;
    }

private:
    std::string_view text_;
    bool ascii_;
    std::vector<std::string_view> all_;
};

// The open elements: their names as the tokenizer gave them and as written,
// with a count per name, so an end tag that closes nothing costs no search.
// Names are kept once each and elements refer to them by number, so deep
// nesting costs eight bytes an element.
class OpenElements {
public:
    bool empty() const { return stack_.empty(); }
    // The pointer refers into names_, so a later push that adds a name can invalidate it.
    const std::string* topName() const { return stack_.empty() ? nullptr : &names_[stack_.back().source]; }
    // A name keeps its number after its elements are closed, so being known is not enough and the
    // count decides.
    bool contains(const std::string& name) const {
        const auto found = ids_.find(name);
        return found != ids_.end() && counts_[found->second] > 0;
    }
    // Only the source name is counted, since end tags are matched by it; the JSX name is kept for
    // writing the end tag.
    void push(const std::string& source, const std::string& jsx) {
        const std::uint32_t id = intern(source);
        ++counts_[id];
        stack_.push_back({id, intern(jsx)});
    }
    // Closes the innermost element of that name and every element inside
    // it; false when none is open.
    bool close(const std::string& name, std::string& out) {
        const auto found = ids_.find(name);
        if (found == ids_.end() || counts_[found->second] == 0) return false;
        // The count above zero guarantees a match further down, so the stack cannot run empty in
        // this loop.
        while (stack_.back().source != found->second) {
            closedAutomatically_[stack_.back().source] = true;
            popInto(out);
        }
        popInto(out);
        return true;
    }
    void closeAll(std::string& out) {
        while (!stack_.empty()) {
            closedAutomatically_[stack_.back().source] = true;
            popInto(out);
        }
    }
    // The distinct source names of the elements closed automatically, in
    // ascending order.
    std::vector<std::string> closedAutomatically() const {
        std::vector<std::string> names;
        for (std::size_t id = 0; id < names_.size(); ++id)
            if (closedAutomatically_[id]) names.push_back(names_[id]);
        // Numbers follow first appearance, so sorting is what makes the order alphabetical.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    struct Element {
        std::uint32_t source;
        std::uint32_t jsx;
    };
    // A name's number is its index in names_, counts_ and closedAutomatically_, so the three must
    // grow together.
    std::uint32_t intern(const std::string& name) {
        const auto [found, added] = ids_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
        if (added) {
            names_.push_back(name);
            counts_.push_back(0);
            closedAutomatically_.push_back(false);
        }
        return found->second;
    }
    // Needs a non-empty stack. The end tag uses the JSX name while the count falls for the source
    // name, mirroring push.
    void popInto(std::string& out) {
        out += "</";
        out += names_[stack_.back().jsx];
        out += '>';
        --counts_[stack_.back().source];
        stack_.pop_back();
    }
    std::vector<Element> stack_;
    std::unordered_map<std::string, std::uint32_t> ids_;
    std::vector<std::string> names_;
    std::vector<std::size_t> counts_;
    std::vector<bool> closedAutomatically_;
};

using Piece = MarkupTool::SliceTokenizer::Piece;

// The token list with raw content read again in place: a piece's tokens
// stand where its raw token stood, and looking ahead reads on into the
// tokens that follow the piece.
class TokenWalk {
public:
    // Frames form a stack with the innermost replacement on top. Every frame kept has a token left
    // at its index, which is why current can index without a bounds check.
    explicit TokenWalk(std::vector<Piece> tokens) { push(std::move(tokens)); }

    const Piece* current() const { return frames_.empty() ? nullptr : &frames_.back().pieces[frames_.back().index]; }

    // The token n places after the current one.
    const Piece* peek(std::size_t n) const {
        for (std::size_t f = frames_.size(); f-- > 0;) {
            const Frame& frame = frames_[f];
            // In the top frame the index is the current token, so looking ahead starts one later.
            // Lower frames were already moved past their replaced token, so their index is the
            // next one to come. With one token left on top, peek(2) takes the first pending token
            // below.
            const std::size_t start = f + 1 == frames_.size() ? frame.index + 1 : frame.index;
            const std::size_t available = frame.pieces.size() - start;
            if (n <= available) return &frame.pieces[start + n - 1];
            n -= available;
        }
        return nullptr;
    }

    void advance(std::size_t count = 1) {
        while (count-- > 0 && !frames_.empty()) {
            // Finished frames are dropped after each single step, so one call can cross from a
            // piece into the tokens that follow it. Running out of tokens simply ends the walk.
            ++frames_.back().index;
            dropFinished();
        }
    }

    // Replaces the current token by tokens.
    void replaceCurrent(std::vector<Piece> tokens) {
        // The old token is passed before the new frame goes on top; otherwise the walk would come
        // back to it once that frame ends. Pointers from current and peek must not be used
        // afterwards.
        advance();
        push(std::move(tokens));
    }

private:
    struct Frame {
        std::vector<Piece> pieces;
        std::size_t index = 0;
    };
    void push(std::vector<Piece> tokens) {
        // An empty frame would break the rule that each frame has a current token.
        if (!tokens.empty()) frames_.push_back({std::move(tokens), 0});
    }
    void dropFinished() {
        while (!frames_.empty() && frames_.back().index >= frames_.back().pieces.size()) frames_.pop_back();
    }
    std::vector<Frame> frames_;
};

bool isBlankText(const Piece& piece) {
    return piece.token.kind.kind == TokenKindCase::text && Unicode::isBlank(piece.token.text);
}

// Decides which tokens put a node at the root, where JSX allows only one without a fragment.
// Comments count too, as they are written as expressions.
bool countsAsTopLevel(const Piece& piece) {
    switch (piece.token.kind.kind) {
        case TokenKindCase::start:
        case TokenKindCase::empty:
        case TokenKindCase::comment:
        case TokenKindCase::cdata:
        case TokenKindCase::raw: return true;
        case TokenKindCase::text: return !Unicode::isBlank(piece.token.text);
        case TokenKindCase::end:
        case TokenKindCase::declaration:
        case TokenKindCase::doctype: return false;
    }
    return false;
}

// Such an element is complete at once and is never pushed on OpenElements.
std::string selfClosed(const Tag& tag, std::string_view sourceName) {
    return "<" + jsxTagName(tag.name) + attributeParts(tag, sourceName) + " />";
}

// Keeps script and style text from being read as JSX. Backslashes, backticks and the start of a
// substitution are escaped, so a ${b} becomes {`a \${b}`}, while a lone $ stays as it is.
std::string templateLiteral(std::string_view text) {
    std::string out = "{`";
    out.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\\\";
        else if (c == '`') out += "\\`";
        else if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') out += "\\$";
        else out.push_back(c);
    }
    out += "`}";
    return out;
}

// Compiled once on first use. Should compiling fail, isBareNumber answers no for everything and
// style values are written as strings.
const std::optional<Regex>& numberPattern() {
    static const std::optional<Regex> pattern = []() -> std::optional<Regex> {
        // Matches 12, -1.5, 5. and .5 as whole values, but not 12px.
        auto regex = Regex::compile(R"(^-?(\d+\.?\d*|\.\d+)$)");
        if (!regex) return std::nullopt;
        return std::move(*regex);
    }();
    return pattern;
}

// Whether a style value reads as a plain number; a test that runs out of
// work counts as no.
bool isBareNumber(std::string_view value) {
    const std::optional<Regex>& pattern = numberPattern();
    if (!pattern) return false;
    constexpr std::int32_t budget = 16;
    const RegexFirstResult result = pattern->firstMatch(value, RegexRunLimits::withWorkBudget(budget));
    if (result.status != RegexStatus::completed || !result.match) return false;
    // A literal such as 007 is octal or an error in JavaScript, so it stays a string; 0 and 0.5
    // pass.
    return !(value.size() > 1 && value[0] == '0' && value[1] != '.');
}

}  // namespace

// Takes the tag with or without its angle brackets. <input type="text" disabled/> gives the name
// input, type with the value text, and disabled with no value.
Tag parseTag(std::string_view tagText) {
    if (tagText.starts_with("<")) tagText.remove_prefix(1);
    if (tagText.ends_with(">")) tagText.remove_suffix(1);
    const TagCharacters c(tagText);
    const std::size_t n = c.size();
    Tag tag;
    std::size_t k = 0;
    while (k < n && !c.isSpace(k) && !c.is(k, "/")) ++k;
    tag.name = c.join(0, k);
    // Slashes are skipped like spaces, so the one before ">" makes no attribute. Each round
    // consumes at least one character, even at a stray "=", so the loop ends.
    for (;;) {
        while (k < n && (c.isSpace(k) || c.is(k, "/"))) ++k;
        if (k >= n) break;
        const std::size_t nameStart = k;
        while (k < n && !c.isSpace(k) && !c.is(k, "=") && !c.is(k, "/")) ++k;
        Attribute attribute{c.join(nameStart, k), std::nullopt};
        // A second index looks past spaces for "=", so that a = "b" is read as one attribute.
        std::size_t after = k;
        while (after < n && c.isSpace(after)) ++after;
        if (c.is(after, "=")) {
            k = after + 1;
            while (k < n && c.isSpace(k)) ++k;
            if (c.is(k, "\"") || c.is(k, "'")) {
                // Only the same quote character ends the value, which lets title="it's" keep its
                // apostrophe.
                const std::string_view quote = c.at(k);
                const std::size_t valueStart = ++k;
                while (k < n && c.at(k) != quote) ++k;
                attribute.value = c.join(valueStart, k);
                // An unclosed quote runs to the end of the tag, where there is no closing
                // character to step over.
                if (k < n) ++k;
            } else {
                // An unquoted value ends at white space alone, so href=/a/b keeps its slashes.
                const std::size_t valueStart = k;
                while (k < n && !c.isSpace(k)) ++k;
                attribute.value = c.join(valueStart, k);
            }
        } else {
            k = after;
        }
        tag.attributes.push_back(std::move(attribute));
    }
    return tag;
}

// JSX takes a lower-case name as a plain element, so DIV becomes div. A name with both cases, such
// as linearGradient, is kept because SVG names depend on it.
std::string jsxTagName(std::string_view name) {
    const std::string_view trimmed = Unicode::trimmed(name);
    bool upper = false;
    bool lower = false;
    if (Unicode::isASCII(trimmed)) {
        for (const char c : trimmed) {
            upper = upper || (c >= 'A' && c <= 'Z');
            lower = lower || (c >= 'a' && c <= 'z');
        }
    } else {
        Unicode::forEachCharacter(trimmed, [&](std::string_view character, std::size_t) {
            upper = upper || Unicode::isUppercase(character);
            lower = lower || Unicode::isLowercase(character);
        });
    }
    if (upper && lower) return std::string(trimmed);
    return Unicode::lowercased(trimmed);
}

// The first rule that fits wins: the table, data- and aria- names with their dashes kept, event
// handlers, plain names as written, and last camel case, which turns stroke-width into
// strokeWidth.
std::string jsxAttributeName(std::string_view name) {
    const std::string lower = Unicode::lowercased(name);
    const auto& table = renameTable();
    if (const auto found = table.find(lower); found != table.end()) return std::string(found->second);
    if (lower.starts_with("data-") || lower.starts_with("aria-")) return lower;
    const bool hasDash = name.find('-') != std::string_view::npos;
    // ONCLICK becomes onClick. The length test leaves a bare "on" alone and guarantees upperFirst
    // a character.
    if (lower.starts_with("on") && Unicode::characterCount(lower) > 2 && !hasDash)
        return "on" + upperFirst(std::string_view(lower).substr(2));
    // Returns the original spelling, not the lower-case one, so viewBox survives.
    if (!hasDash && name.find(':') == std::string_view::npos) return std::string(name);
    return camelCased(name, "-:");
}

// JSX attribute strings have no backslash escapes, so a value containing a double quote moves into
// a JavaScript string: say "hi" &amp; go becomes {"say \"hi\" & go"}. Other values keep their
// references, which JSX decodes itself.
std::string jsxAttributeValue(std::string_view value) {
    if (value.find('"') != std::string_view::npos) return "{" + escapeJSString(decodedIfNeeded(value)) + "}";
    return "\"" + std::string(value) + "\"";
}

// Wraps the four characters that JSX would take as syntax, so a{b becomes a{"{"}b. All four are
// ASCII and cannot occur inside a UTF-8 sequence, which makes the byte-wise scan sound. Character
// references are left for JSX to decode.
std::string jsxText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{' && c != '}' && c != '<' && c != '>') continue;
        out.append(text.substr(copied, i - copied));
        out += "{\"";
        out.push_back(c);
        out += "\"}";
        copied = i + 1;
    }
    out.append(text.substr(copied));
    return out;
}

std::string camelCased(std::string_view text, std::string_view separators) {
    std::string out;
    bool upperNext = false;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (character.size() == 1 && separators.find(character[0]) != std::string_view::npos) {
            // Leading separators are dropped without raising the next letter, and a run counts as
            // one: --a-b gives aB.
            if (!out.empty()) upperNext = true;
            return;
        }
        if (upperNext) out += Unicode::uppercased(character);
        else out += character;
        upperNext = false;
    });
    return out;
}

// Splits at semicolons outside quotes and parentheses, so
// background:url(data:image/png;base64,x);color:red gives two pieces. The last piece is added even
// when empty, and styleObject skips it for lack of a colon.
std::vector<std::string> styleDeclarations(std::string_view css) {
    std::vector<std::string> pieces;
    std::string piece;
    char quote = 0;
    std::size_t depth = 0;
    Unicode::forEachCharacter(css, [&](std::string_view character, std::size_t) {
        const char c = character.size() == 1 ? character[0] : 0;
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // An unmatched ")" is ignored; wrapping the unsigned depth below zero would stop every
            // later split.
            if (depth > 0) --depth;
        } else if (c == ';' && depth == 0) {
            pieces.push_back(std::move(piece));
            // A moved-from string has no specified content, so it is cleared before reuse.
            piece.clear();
            return;
        }
        piece += character;
    });
    pieces.push_back(std::move(piece));
    return pieces;
}

std::string styleKey(std::string_view property) {
    // Custom property names are case-sensitive, so they are quoted before anything is lowercased.
    if (property.starts_with("--")) return escapeJSString(property);
    const std::string lower = Unicode::lowercased(property);
    const std::string_view key = lower;
    // React spells this prefix in lower case and the others with a capital: -ms-flex-align gives
    // msFlexAlign, -webkit-box-shadow gives WebkitBoxShadow.
    if (key.starts_with("-ms-")) return "ms" + upperFirst(camelCased(key.substr(4), "-"));
    if (key.starts_with("-")) return upperFirst(camelCased(key.substr(1), "-"));
    return camelCased(key, "-");
}

std::string styleObject(std::string_view css) {
    // References are decoded before splitting, because the ";" that ends &quot; would otherwise
    // cut a declaration in two.
    const std::string text = decodedIfNeeded(css);
    std::string out;
    for (const std::string& piece : styleDeclarations(text)) {
        // Only the first colon separates, so colons inside a value such as url(data:...) stay in
        // it.
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view property = Unicode::trimmed(std::string_view(piece).substr(0, colon));
        const std::string_view value = Unicode::trimmed(std::string_view(piece).substr(colon + 1));
        if (property.empty() || value.empty()) continue;
        if (!out.empty()) out += ", ";
        out += styleKey(property);
        out += ": ";
        // line-height:1.5 becomes lineHeight: 1.5, while a value with a unit is quoted.
        out += isBareNumber(value) ? std::string(value) : escapeJSString(value);
    }
    return out;
}

// Blank input is answered first, then input over the size limit is refused before the cost of
// tokenizing. Both errors return with empty output and no warning.
JSXOutcome convert(std::string_view html) {
    if (Unicode::isBlank(html)) return JSXOutcome::empty();
    if (const auto message = ToolLimits::tooLargeMessage(html, maxInputBytes))
        return JSXOutcome{"", SourceError::unplaced(*message), std::nullopt};

    const MarkupTool::SliceTokenizer tokenizer(html);
    auto tokens = tokenizer.tokens(0, tokenizer.characterCount());
    if (!tokens) return JSXOutcome{"", std::move(tokens).error(), std::nullopt};

    std::string out;
    out.reserve(html.size() + html.size() / 4);
    OpenElements open;
    std::size_t topLevel = 0;
    TokenWalk walk(std::move(*tokens));
    while (const Piece* piece = walk.current()) {
        const MarkupTool::Token& token = piece->token;
        // Counted before the token is handled, since a start tag makes open non-empty and its
        // contents must not count.
        if (open.empty() && countsAsTopLevel(*piece)) ++topLevel;
        const std::string& name = token.kind.name;
        switch (token.kind.kind) {
            case TokenKindCase::empty:
                out += selfClosed(parseTag(token.text), name);
                break;
            case TokenKindCase::start: {
                // React takes a textarea's content from defaultValue, so <textarea>a</textarea>
                // becomes <textarea defaultValue="a" />. This needs the end tag right after the
                // start tag or its raw content; otherwise the element is handled like any other.
                if (name == "textarea") {
                    const Piece* next = walk.peek(1);
                    const bool hasRaw = next && next->token.kind.kind == TokenKindCase::raw;
                    const Piece* after = hasRaw ? walk.peek(2) : next;
                    if (after && after->token.kind.kind == TokenKindCase::end && after->token.kind.name == "textarea") {
                        Tag tag = parseTag(token.text);
                        const std::string_view raw = hasRaw ? tokenizer.text(next->first, next->last) : std::string_view();
                        if (!raw.empty()) tag.attributes.push_back({"defaultValue", decodedIfNeeded(raw)});
                        out += selfClosed(tag, name);
                        // Passes the start tag, the raw content if present and the end tag
                        // together, and continue avoids the advance at the bottom of the loop.
                        walk.advance(hasRaw ? 3 : 2);
                        continue;
                    }
                }
                const Tag tag = parseTag(token.text);
                std::string jsxName = jsxTagName(tag.name);
                out += '<';
                out += jsxName;
                if (!tag.attributes.empty()) out += attributeParts(tag, name);
                out += '>';
                open.push(name, jsxName);
                break;
            }
            case TokenKindCase::end:
                // An end tag that matches no open element writes nothing.
                open.close(name, out);
                break;
            case TokenKindCase::text: {
                const std::string_view text = token.text;
                // JSX trims and joins the lines of plain text, so inside pre such text goes into a
                // string expression that preserves it.
                const bool preformatted = open.contains("pre") &&
                                          (containsLineBreak(text) || text.starts_with(' ') || text.ends_with(' '));
                if (preformatted) out += "{" + escapeJSString(decodedIfNeeded(text)) + "}";
                else out += jsxText(text);
                break;
            }
            case TokenKindCase::comment: {
                // Cuts four characters of opening and three of closing delimiter, so the
                // nine-character <!--hi--> leaves hi. This relies on the token holding both.
                const std::string_view inner = std::string_view(token.text).substr(4, token.text.size() - 7);
                out += "{/*";
                std::size_t copied = 0;
                for (std::size_t at = inner.find("*/"); at != std::string_view::npos; at = inner.find("*/", at + 2)) {
                    out.append(inner.substr(copied, at - copied));
                    out += "* /";
                    copied = at + 2;
                }
                out.append(inner.substr(copied));
                out += "*/}";
                break;
            }
            case TokenKindCase::cdata:
                // The opening delimiter has nine characters and the closing one three, which makes
                // the twelve taken off.
                out += jsxText(std::string_view(token.text).substr(9, token.text.size() - 12));
                break;
            case TokenKindCase::declaration:
            case TokenKindCase::doctype: {
                const Piece* next = walk.peek(1);
                // JSX has no counterpart for these, so they are dropped along with the blank text
                // that follows.
                walk.advance(next && isBlankText(*next) ? 2 : 1);
                continue;
            }
            case TokenKindCase::raw: {
                const std::string_view raw = tokenizer.text(piece->first, piece->last);
                const std::string* top = open.topName();
                if (top && (*top == "script" || *top == "style")) {
                    out += templateLiteral(raw);
                    break;
                }
                auto again = tokenizer.tokens(piece->first, piece->last);
                if (again && !again->empty()) {
                    // This invalidates piece and token. The continue matters, because advancing
                    // here would skip the first of the new tokens.
                    walk.replaceCurrent(std::move(*again));
                    continue;
                }
                // Raw content that fails to tokenize or yields nothing is kept as a string rather
                // than lost.
                out += "{" + escapeJSString(decodedIfNeeded(raw)) + "}";
                break;
            }
        }
        walk.advance();
    }
    // Must come before the names are collected, because the elements closed here belong in the
    // warning too.
    open.closeAll(out);
    const std::vector<std::string> closedAutomatically = open.closedAutomatically();

    const std::string_view trimmed = Unicode::trimmed(out);
    JSXOutcome outcome;
    outcome.output = topLevel >= 2 ? "<>\n" + std::string(trimmed) + "\n</>" : std::string(trimmed);
    if (!closedAutomatically.empty()) {
        std::string warning = "Closed ";
        for (const std::string& name : closedAutomatically) {
            // "Closed " is seven characters long, so a longer text already holds a name and needs
            // a comma, as in Closed <b>, <p> automatically.
            if (warning.size() > 7) warning += ", ";
            warning += "<" + name + ">";
        }
        warning += " automatically";
        outcome.warning = std::move(warning);
    }
    return outcome;
}

}  // namespace HTMLToJSX

}  // namespace tinkerdesk
