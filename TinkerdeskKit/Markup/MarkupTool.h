#pragma once
// The markup engine: a tokenizer that cuts XML or HTML into a flat list of
// tags, comments, CDATA sections, declarations, text and raw element content
// (refusing text whose tags are not even lexically closed), the structure
// checks over that list, and two writers: a pretty printer with one element
// per line and a compact writer without insignificant whitespace.
//
// A character is an extended grapheme cluster throughout; token offsets
// count characters from 0.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

namespace MarkupTool {

inline constexpr int maxDepth = 256;

inline constexpr std::array<std::string_view, 16> voidElements = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
    "command", "keygen"};
inline constexpr std::array<std::string_view, 2> rawTextElements = {"script", "style"};
inline constexpr std::array<std::string_view, 2> preformattedElements = {"pre", "textarea"};
inline constexpr std::array<std::string_view, 31> inlineElements = {
    "a",    "abbr", "b",    "bdi",   "bdo",    "br",    "cite",  "code", "data",  "dfn",  "em",
    "i",    "kbd",  "mark", "q",     "s",      "samp",  "small", "span", "strong", "sub", "sup",
    "time", "u",    "var",  "img",   "label",  "button", "input", "select", "option"};

enum class Dialect { xml, html };

enum class TokenKindCase { start, empty, end, declaration, doctype, comment, cdata, text, raw };

struct TokenKind {
    TokenKindCase kind = TokenKindCase::text;
    std::string name;  // start, empty and end: the element's name (lower-cased in HTML)

    friend bool operator==(const TokenKind&, const TokenKind&) = default;
};

// A token's text: a piece of the source read in place, or text of its own
// (a tag written anew). Pieces read in place keep a document of one huge text
// from being held twice, so tokens live no longer than the text they were
// read from. Copies and moves keep the piece pointing into the source.
class TokenText {
public:
    TokenText() = default;
    TokenText(std::string text) : text_(std::move(text)) {}
    TokenText(const char* text) : text_(std::string(text)) {}
    static TokenText inPlace(std::string_view piece) {
        TokenText text;
        text.text_ = piece;
        return text;
    }

    std::string_view view() const noexcept {
        if (const auto* piece = std::get_if<std::string_view>(&text_)) return *piece;
        return *std::get_if<std::string>(&text_);
    }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const noexcept { return view().size(); }
    bool empty() const noexcept { return view().empty(); }
    const char* data() const noexcept { return view().data(); }
    char front() const noexcept { return view().front(); }
    char back() const noexcept { return view().back(); }
    char operator[](std::size_t k) const noexcept { return view()[k]; }
    std::string_view substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return view().substr(from, count);
    }
    std::string_view::const_iterator begin() const noexcept { return view().begin(); }
    std::string_view::const_iterator end() const noexcept { return view().end(); }

    friend bool operator==(const TokenText& a, std::string_view b) noexcept { return a.view() == b; }

private:
    std::variant<std::string, std::string_view> text_;
};

struct Token {
    TokenKind kind;
    TokenText text;
    std::int64_t offset = 0;  // in characters

    friend bool operator==(const Token&, const Token&) = default;
};

// The tokens read their texts in place: `text` must outlive them.
Expected<std::vector<Token>, SourceError> tokenize(std::string_view text, Dialect dialect);

// Reading raw element content again as HTML, piece within piece, without
// preparing the text anew for every piece. A slice is a range of the
// characters of one HTML text; tokens(from, to) gives what
// tokenize(slice, Dialect::html) gives, with offsets and error locations in
// the slice, except that raw content comes without its text (read it with
// text(first, last)). Each token also tells the characters of the whole text
// it covers. Not for use from several threads at once.
class SliceTokenizer {
public:
    struct Piece {
        Token token;
        std::size_t first = 0;  // characters [first, last) of the whole text
        std::size_t last = 0;
    };

    explicit SliceTokenizer(std::string_view text);
    ~SliceTokenizer();
    SliceTokenizer(const SliceTokenizer&) = delete;
    SliceTokenizer& operator=(const SliceTokenizer&) = delete;

    std::size_t characterCount() const noexcept;
    Expected<std::vector<Piece>, SourceError> tokens(std::size_t from, std::size_t to) const;
    std::string_view text(std::size_t first, std::size_t last) const noexcept;

private:
    struct State;
    std::unique_ptr<State> state_;
};
std::string normalizeAttributes(std::string_view attributes);

std::optional<SourceError> checkDepth(const std::vector<Token>& tokens, std::string_view source);
std::optional<SourceError> checkNesting(const std::vector<Token>& tokens, std::string_view source);

// The two checks above over tokens handed in one at a time, keeping none:
// passed() after the last token is true exactly when both find nothing.
class StructureCheck {
public:
    void step(TokenKindCase kind, std::string name, std::string_view text);
    bool passed() const noexcept { return !failed_ && open_.empty() && rootSeen_; }

private:
    int depth_ = 0;
    bool rootSeen_ = false;
    bool failed_ = false;
    std::vector<std::string> open_;
};

// Whether tokenize(text, dialect) succeeds and checkDepth and checkNesting
// find nothing in its tokens, without keeping the tokens or writing the
// tags' texts.
bool isWellStructured(std::string_view text, Dialect dialect);
std::unordered_map<std::size_t, std::size_t> closingIndexes(const std::vector<Token>& tokens);
bool isInline(const TokenKind& kind, Dialect dialect, std::string_view parent);

// Given an element's name and its raw content, the text to write instead.
using RawFormatter = std::function<std::string(std::string_view element, std::string_view raw)>;

std::string formatTokens(const std::vector<Token>& tokens, Dialect dialect, std::string_view indentUnit,
                         std::int64_t lineWidth = 100, const RawFormatter& rawFormatter = {});
// The content of style and script elements goes through the CSS and
// JavaScript minifiers; a script they cannot read is kept as it is.
std::string minifyTokens(const std::vector<Token>& tokens, Dialect dialect, bool keepComments);
void appendSpaceIfNeeded(std::string& text);

}  // namespace MarkupTool

}  // namespace tinkerdesk
