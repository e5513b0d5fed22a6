// The tokenizer, over the text's characters (grapheme clusters) by index.

#include <algorithm>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::MarkupTool {

namespace {

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isASCIIWhitespace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text's characters by index. ASCII text without CR LF (the usual
// document) is its own index; other text keeps the characters' bounds. Every
// scan stops at the limit, the end of the slice being read (the whole text
// unless a slice was asked for).
class Characters {
public:
    explicit Characters(std::string_view text) : text_(text) {
        identity_ = Unicode::isASCII(text) && text.find("\r\n") == std::string_view::npos;
        if (!identity_) bounds_ = Unicode::characterBoundaries(text);
        limit_ = total();
    }

    std::size_t total() const noexcept { return identity_ ? text_.size() : bounds_.size() - 1; }
    void setLimit(std::size_t limit) noexcept { limit_ = limit; }
    std::size_t count() const noexcept { return limit_; }
    std::size_t start(std::size_t k) const noexcept { return identity_ ? k : bounds_[k]; }
    std::string_view at(std::size_t k) const noexcept { return text_.substr(start(k), start(k + 1) - start(k)); }
    // Whether character k is exactly the ASCII character c.
    bool is(std::size_t k, char c) const noexcept {
        if (k >= count()) return false;
        if (identity_) return text_[k] == c;
        return bounds_[k + 1] - bounds_[k] == 1 && text_[bounds_[k]] == c;
    }
    bool startsWith(std::size_t k, std::string_view ascii) const noexcept {
        for (std::size_t i = 0; i < ascii.size(); ++i)
            if (!is(k + i, ascii[i])) return false;
        return true;
    }
    // The first k ≥ from where ascii begins, or count().
    std::size_t find(std::size_t from, std::string_view ascii) const noexcept {
        if (identity_) {
            const std::size_t at = from <= count() ? text_.substr(0, count()).find(ascii, from) : std::string_view::npos;
            return at == std::string_view::npos ? count() : at;
        }
        for (std::size_t k = from; k + ascii.size() <= count(); ++k)
            if (startsWith(k, ascii)) return k;
        return count();
    }
    // The first k ≥ from holding the ASCII character c, or count().
    std::size_t findCharacter(std::size_t from, char c) const noexcept {
        if (identity_) {
            const std::size_t at = from <= count() ? text_.substr(0, count()).find(c, from) : std::string_view::npos;
            return at == std::string_view::npos ? count() : at;
        }
        while (from < count() && !is(from, c)) ++from;
        return from;
    }
    std::string_view slice(std::size_t from, std::size_t to) const noexcept {
        return text_.substr(start(from), start(to) - start(from));
    }
    bool isWhitespace(std::size_t k) const {
        if (identity_) return isASCIIWhitespace(text_[k]);
        const std::string_view character = at(k);
        if (character.size() == 1) return isASCIIWhitespace(character[0]);
        return Unicode::isWhitespace(character);
    }
    bool isLetter(std::size_t k) const {
        const std::string_view character = at(k);
        if (character.size() == 1) {
            const char c = character[0];
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        }
        return Unicode::isLetter(character);
    }

private:
    std::string_view text_;
    bool identity_ = false;
    std::vector<std::size_t> bounds_;
    std::size_t limit_ = 0;
};

// The first ">" at or after `from` that is outside quotes, or count(); with
// brackets, a ">" inside [ … ] is skipped too.
std::size_t closingAngle(const Characters& c, std::size_t from, bool brackets) {
    char quote = 0;
    long depth = 0;
    for (std::size_t k = from; k < c.count(); ++k) {
        if (quote != 0) {
            if (c.is(k, quote)) quote = 0;
            continue;
        }
        if (c.is(k, '"') || c.is(k, '\'')) quote = c.at(k)[0];
        else if (brackets && c.is(k, '[')) ++depth;
        else if (brackets && c.is(k, ']')) --depth;
        else if (c.is(k, '>') && depth <= 0) return k;
    }
    return c.count();
}

std::string trimmedText(const Characters& c, std::size_t from, std::size_t to, bool slashes) {
    const auto trimmable = [&](std::size_t k) { return c.isWhitespace(k) || (slashes && c.is(k, '/')); };
    while (from < to && trimmable(from)) ++from;
    while (to > from && trimmable(to - 1)) --to;
    return std::string(c.slice(from, to));
}

// Whether characters k… read "</" + name, comparing lower-cased characters.
bool endTagAt(const Characters& c, std::size_t k, std::string_view name) {
    if (!c.startsWith(k, "</")) return false;
    std::size_t i = k + 2;
    for (const char letter : name) {
        if (i >= c.count()) return false;
        const std::string_view character = c.at(i++);
        if (character.size() == 1) {
            char lower = character[0];
            if (lower >= 'A' && lower <= 'Z') lower = static_cast<char>(lower + 32);
            if (lower != letter) return false;
        } else if (Unicode::lowercased(character) != std::string_view(&letter, 1)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string normalizeAttributes(std::string_view attributes) {
    std::string out;
    out.reserve(attributes.size());
    if (Unicode::isASCII(attributes)) {
        char quote = 0;
        bool pendingSpace = false;
        for (const char character : attributes) {
            if (quote != 0) {
                out += character;
                if (character == quote) quote = 0;
                continue;
            }
            if (isASCIIWhitespace(character)) {
                pendingSpace = true;
                continue;
            }
            if (pendingSpace && !out.empty() && character != '=' && out.back() != '=') out += ' ';
            pendingSpace = false;
            out += character;
            if (character == '"' || character == '\'') quote = character;
        }
        return out;
    }
    std::string quote;  // the character that opened the quoted section
    bool pendingSpace = false;
    for (const std::string_view character : Unicode::characters(attributes)) {
        if (!quote.empty()) {
            out += character;
            if (character == quote) quote.clear();
            continue;
        }
        if (Unicode::isWhitespace(character)) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && !out.empty() && character != "=" && out.back() != '=') out += ' ';
        pendingSpace = false;
        out += character;
        if (character == "\"" || character == "'") quote = std::string(character);
    }
    return out;
}

namespace {

// Tokenizes the characters [from, to) of c as if they were the whole text:
// offsets count from `from` and errors are located in the slice. rawEnd(k,
// name) gives where the content of a raw element that starts at k ends;
// add(kind, name, text, offset, first, last) receives each token with the
// characters it covers, and is handed no text for raw content unless
// copyRaw.
template <class RawEnd, class Add>
std::optional<SourceError> tokenizeSlice(Characters& c, std::size_t from, std::size_t to, bool html, bool copyRaw,
                                         const RawEnd& rawEnd, const Add& emit, bool tagTexts = true) {
    c.setLimit(to);
    const auto failure = [&](const char* message, std::size_t at) {
        const SourceLocation location =
            SourceError::location(c.slice(from, to), static_cast<std::int64_t>(at - from));
        return SourceError{message, location.line, location.column};
    };
    const auto add = [&](TokenKindCase kind, std::string name, TokenText tokenText, std::size_t at, std::size_t end) {
        emit(kind, std::move(name), std::move(tokenText), static_cast<std::int64_t>(at - from), at, end);
    };
    const std::size_t n = to;
    std::size_t k = from;
    while (k < n) {
        if (!c.is(k, '<')) {
            const std::size_t end = c.findCharacter(k, '<');
            add(TokenKindCase::text, {}, TokenText::inPlace(c.slice(k, end)), k, end);
            k = end;
            continue;
        }
        if (c.startsWith(k, "<!--")) {
            const std::size_t p = c.find(k + 4, "-->");
            if (p == n) return failure("Unterminated comment", k);
            add(TokenKindCase::comment, {}, TokenText::inPlace(c.slice(k, p + 3)), k, p + 3);
            k = p + 3;
            continue;
        }
        if (c.startsWith(k, "<![CDATA[")) {
            const std::size_t p = c.find(k + 9, "]]>");
            if (p == n) return failure("Unterminated CDATA section", k);
            add(TokenKindCase::cdata, {}, TokenText::inPlace(c.slice(k, p + 3)), k, p + 3);
            k = p + 3;
            continue;
        }
        if (c.startsWith(k, "<!")) {
            const std::size_t p = closingAngle(c, k + 2, true);
            if (p == n) return failure("Unterminated <! declaration", k);
            add(TokenKindCase::doctype, {}, TokenText::inPlace(c.slice(k, p + 1)), k, p + 1);
            k = p + 1;
            continue;
        }
        if (c.startsWith(k, "<?")) {
            const std::size_t p = c.find(k + 2, "?>");
            if (p == n) return failure("Unterminated processing instruction", k);
            add(TokenKindCase::declaration, {}, TokenText::inPlace(c.slice(k, p + 2)), k, p + 2);
            k = p + 2;
            continue;
        }
        if (c.startsWith(k, "</")) {
            const std::size_t p = c.findCharacter(k + 2, '>');
            if (p == n) return failure("Unterminated end tag", k);
            std::string name = trimmedText(c, k + 2, p, false);
            // A name starting with a mark is kept as written: written straight
            // after "</" it would join the slash into one character.
            TokenText tokenText = !tagTexts || Unicode::extendsPreviousCharacter(name)
                                      ? TokenText::inPlace(c.slice(k, p + 1))
                                      : TokenText("</" + name + ">");
            add(TokenKindCase::end, html ? Unicode::lowercased(name) : name, std::move(tokenText), k, p + 1);
            k = p + 1;
            continue;
        }
        const bool startsTag =
            k + 1 < n && (c.is(k + 1, '_') || c.is(k + 1, ':') || c.isLetter(k + 1));
        if (!startsTag) {
            if (!html) return failure("Invalid tag name", k);
            add(TokenKindCase::text, {}, TokenText::inPlace(c.slice(k, k + 1)), k, k + 1);
            ++k;
            continue;
        }
        const std::size_t close = closingAngle(c, k + 1, false);
        if (close == n) return failure("Unterminated start tag", k);
        const bool selfClosing = close > k + 1 && c.is(close - 1, '/');
        std::size_t nameEnd = k + 1;
        while (nameEnd < close && !c.isWhitespace(nameEnd) && !c.is(nameEnd, '/')) ++nameEnd;
        const std::string name(c.slice(k + 1, nameEnd));
        const std::string kindName = html ? Unicode::lowercased(name) : name;
        // A tag's text is written anew only for callers that read it.
        std::string tokenText;
        if (tagTexts) {
            const std::string attributes = normalizeAttributes(trimmedText(c, nameEnd, close, true));
            tokenText = "<" + name;
            if (!attributes.empty()) tokenText += " " + attributes;
            tokenText += selfClosing ? (html ? " />" : "/>") : ">";
        }
        const bool isEmpty = selfClosing || (html && contains(voidElements, kindName));
        add(isEmpty ? TokenKindCase::empty : TokenKindCase::start, kindName, std::move(tokenText), k, close + 1);
        k = close + 1;
        if (html && !isEmpty && (contains(rawTextElements, kindName) || contains(preformattedElements, kindName))) {
            const std::size_t end = rawEnd(k, kindName);
            if (end > k) add(TokenKindCase::raw, {}, copyRaw ? TokenText::inPlace(c.slice(k, end)) : TokenText(), k, end);
            k = end;
        }
    }
    return std::nullopt;
}

}  // namespace

Expected<std::vector<Token>, SourceError> tokenize(std::string_view text, Dialect dialect) {
    Characters c(text);
    std::vector<Token> tokens;
    // Room for the tokens of an ordinary document up front; a document of
    // few, long tokens (a huge text) must not pay for millions of them.
    tokens.reserve(std::min<std::size_t>(text.size() / 24, 1 << 12));
    const auto rawEnd = [&c](std::size_t k, std::string_view name) {
        std::size_t end = c.findCharacter(k, '<');
        while (end < c.count() && !endTagAt(c, end, name)) end = c.findCharacter(end + 1, '<');
        return end;
    };
    const std::size_t total = c.total();
    const auto add = [&tokens, total](TokenKindCase kind, std::string name, TokenText tokenText, std::int64_t offset,
                                      std::size_t, std::size_t last) {
        if (tokens.size() == tokens.capacity() && last > 0) {
            // Room for what the rest of the text likely holds (as many tokens
            // per character as so far), but never more than double: plain
            // doubling can leave a long document's last growth holding three
            // times its tokens at once, the old list and twice that.
            const std::size_t size = tokens.size();
            const double projected = static_cast<double>(size) * static_cast<double>(total) /
                                     static_cast<double>(last) * 1.0625;
            const double room = std::clamp(projected, static_cast<double>(size + size / 8 + 16),
                                           static_cast<double>(2 * size + 16));
            tokens.reserve(static_cast<std::size_t>(room));
        }
        tokens.push_back(Token{TokenKind{kind, std::move(name)}, std::move(tokenText), offset});
    };
    if (auto error = tokenizeSlice(c, 0, c.total(), dialect == Dialect::html, true, rawEnd, add))
        return Unexpected(std::move(*error));
    return tokens;
}

bool isWellStructured(std::string_view text, Dialect dialect) {
    Characters c(text);
    const auto rawEnd = [&c](std::size_t k, std::string_view name) {
        std::size_t end = c.findCharacter(k, '<');
        while (end < c.count() && !endTagAt(c, end, name)) end = c.findCharacter(end + 1, '<');
        return end;
    };
    StructureCheck check;
    const auto add = [&check](TokenKindCase kind, std::string name, TokenText tokenText, std::int64_t,
                              std::size_t, std::size_t) { check.step(kind, std::move(name), tokenText.view()); };
    if (tokenizeSlice(c, 0, c.total(), dialect == Dialect::html, true, rawEnd, add, false)) return false;
    return check.passed();
}

struct SliceTokenizer::State {
    explicit State(std::string_view text) : text(text), characters(text) {}

    // Where each raw element's end tag could begin in the whole text, for
    // the elements met so far; built on first need.
    const std::vector<std::size_t>& endTags(std::string_view name) {
        for (auto& [known, positions] : endTagIndex)
            if (known == name) return positions;
        std::vector<std::size_t> positions;
        characters.setLimit(characters.total());
        for (std::size_t k = characters.findCharacter(0, '<'); k < characters.count();
             k = characters.findCharacter(k + 1, '<'))
            if (endTagAt(characters, k, name)) positions.push_back(k);
        endTagIndex.emplace_back(std::string(name), std::move(positions));
        return endTagIndex.back().second;
    }

    std::string_view text;
    Characters characters;
    std::vector<std::pair<std::string, std::vector<std::size_t>>> endTagIndex;
};

SliceTokenizer::SliceTokenizer(std::string_view text) : state_(std::make_unique<State>(text)) {}
SliceTokenizer::~SliceTokenizer() = default;

std::size_t SliceTokenizer::characterCount() const noexcept { return state_->characters.total(); }

std::string_view SliceTokenizer::text(std::size_t from, std::size_t to) const noexcept {
    return state_->characters.slice(from, to);
}

Expected<std::vector<SliceTokenizer::Piece>, SourceError> SliceTokenizer::tokens(std::size_t from,
                                                                                  std::size_t to) const {
    State& state = *state_;
    to = std::min(to, state.characters.total());
    from = std::min(from, to);
    std::vector<Piece> pieces;
    pieces.reserve(4);
    const auto rawEnd = [&state, to](std::size_t k, std::string_view name) {
        // The first end tag at or after k that lies wholly inside the slice.
        const std::vector<std::size_t>& positions = state.endTags(name);
        state.characters.setLimit(to);
        const auto found = std::lower_bound(positions.begin(), positions.end(), k);
        if (found == positions.end() || *found + 2 + name.size() > to) return to;
        return *found;
    };
    const auto add = [&pieces](TokenKindCase kind, std::string name, TokenText tokenText, std::int64_t offset,
                               std::size_t first, std::size_t last) {
        pieces.push_back(Piece{Token{TokenKind{kind, std::move(name)}, std::move(tokenText), offset}, first, last});
    };
    if (auto error = tokenizeSlice(state.characters, from, to, true, false, rawEnd, add))
        return Unexpected(std::move(*error));
    return pieces;
}

}  // namespace tinkerdesk::MarkupTool
