#include "TinkerdeskKit/JSON/JSONWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/CharacterBoundaries.h"

namespace tinkerdesk {

namespace {

struct JSONIndentCase {
    JSONIndent indent;
    std::string_view rawValue;
    std::string_view unit;
};

constexpr std::array<JSONIndentCase, 3> indentCases = {{
    {JSONIndent::twoSpaces, "2 spaces", "  "},
    {JSONIndent::fourSpaces, "4 spaces", "    "},
    {JSONIndent::tab, "Tab", "\t"},
}};

const JSONIndentCase& indentCase(JSONIndent indent) noexcept {
    for (const auto& c : indentCases)
        if (c.indent == indent) return c;
    return indentCases[0];
}

}  // namespace

std::string_view rawValue(JSONIndent indent) noexcept { return indentCase(indent).rawValue; }

std::optional<JSONIndent> jsonIndent(std::string_view text) noexcept {
    for (const auto& c : indentCases)
        if (c.rawValue == text) return c.indent;
    return std::nullopt;
}

std::string_view indentUnit(JSONIndent indent) noexcept { return indentCase(indent).unit; }

namespace {

// ---------------------------------------------------------------------------
// String escaping

// The escape of each byte below 0x20 and of '"' and '\\'; an empty entry means
// the byte is copied. Built once.
struct EscapeTable {
    char text[256][8] = {};
    unsigned char length[256] = {};

    EscapeTable() {
        static constexpr char hex[] = "0123456789abcdef";
        for (int c = 0; c < 0x20; ++c) {
            char* t = text[c];
            t[0] = '\\';
            t[1] = 'u';
            t[2] = '0';
            t[3] = '0';
            t[4] = hex[c >> 4];
            t[5] = hex[c & 0xF];
            length[c] = 6;
        }
        const auto shortEscape = [this](unsigned char c, char letter) {
            text[c][0] = '\\';
            text[c][1] = letter;
            length[c] = 2;
        };
        shortEscape('\b', 'b');
        shortEscape('\t', 't');
        shortEscape('\n', 'n');
        shortEscape('\f', 'f');
        shortEscape('\r', 'r');
        shortEscape('"', '"');
        shortEscape('\\', '\\');
    }
};

const EscapeTable& escapes() {
    static const EscapeTable table;
    return table;
}

constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// A mask whose lowest set high bit marks the first byte of word (in memory
// order) that is '"', '\\' or below 0x20. Bits above the first may be false
// alarms from borrows, so only the lowest is trusted.
inline std::uint64_t specialBytes(std::uint64_t word) noexcept {
    const std::uint64_t quote = word ^ (ones * '"');
    const std::uint64_t backslash = word ^ (ones * '\\');
    const std::uint64_t zeroQuote = (quote - ones) & ~quote;
    const std::uint64_t zeroBackslash = (backslash - ones) & ~backslash;
    const std::uint64_t control = (word - ones * 0x20) & ~word;
    return (zeroQuote | zeroBackslash | control) & highBits;
}

inline bool needsEscape(unsigned char c) noexcept { return c < 0x20 || c == '"' || c == '\\'; }

// The offset of the first byte of text at or after from that needs escaping,
// or text.size() when there is none.
inline std::size_t nextSpecial(std::string_view text, std::size_t from) noexcept {
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    while (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap64(word);
        const std::uint64_t mask = specialBytes(word);
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctzll(mask) >> 3);
        i += 8;
    }
    while (i < n && !needsEscape(static_cast<unsigned char>(data[i]))) ++i;
    return i;
}

// The length of the literal of text, quotes included.
std::size_t quotedSize(std::string_view text) noexcept {
    std::size_t size = text.size() + 2;
    std::size_t i = nextSpecial(text, 0);
    if (i == text.size()) return size;
    const EscapeTable& table = escapes();
    while (i < text.size()) {
        size += table.length[static_cast<unsigned char>(text[i])] - 1u;
        i = nextSpecial(text, i + 1);
    }
    return size;
}

// Writes the literal of text at p, which has room for quotedSize(text) bytes
// plus 8; gives the end.
char* writeQuoted(char* p, std::string_view text) noexcept {
    *p++ = '"';
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t start = 0;
    std::size_t i = nextSpecial(text, 0);
    if (i < n) {
        const EscapeTable& table = escapes();
        do {
            std::memcpy(p, data + start, i - start);
            p += i - start;
            const auto c = static_cast<unsigned char>(data[i]);
            std::memcpy(p, table.text[c], 8);  // fixed width; only length[c] bytes count
            p += table.length[c];
            start = i + 1;
            i = nextSpecial(text, start);
        } while (i < n);
    }
    std::memcpy(p, data + start, n - start);
    p += n - start;
    *p++ = '"';
    return p;
}

// ---------------------------------------------------------------------------
// Output sinks. One traversal serves three purposes: counting the exact size
// of the text, writing it into memory reserved from that count, and appending
// to a string under a byte budget.

// Fixed-width writes may store up to this many bytes past the text they mean
// to write; every buffer written into carries that much room at its end.
constexpr std::size_t slack = 16;

// Entry k is a line feed and k units. All entries are prefixes of one text,
// which always has slack readable bytes after the longest entry asked for.
class IndentCache {
public:
    explicit IndentCache(std::string_view unit) : unit_(unit) {}

    std::size_t entrySize(std::int64_t level) const noexcept {
        return 1 + static_cast<std::size_t>(level) * unit_.size();
    }

    const char* entry(std::int64_t level) {
        const std::size_t wanted = entrySize(level) + slack;
        if (text_.size() < wanted) grow(wanted);
        return text_.data();
    }

private:
    void grow(std::size_t wanted) {
        std::size_t target = std::max<std::size_t>({wanted, text_.size() * 2, 256});
        text_.reserve(target + unit_.size());
        if (text_.empty()) text_.push_back('\n');
        if (unit_.empty()) text_.resize(target, ' ');
        while (text_.size() < target) text_.append(unit_);
    }

    std::string_view unit_;
    std::string text_;
};

// null, true and false padded to eight bytes for one fixed-width copy.
struct Keyword {
    char text[8];
    std::size_t size;
};
constexpr Keyword nullKeyword{{'n', 'u', 'l', 'l'}, 4};
constexpr Keyword trueKeyword{{'t', 'r', 'u', 'e'}, 4};
constexpr Keyword falseKeyword{{'f', 'a', 'l', 's', 'e'}, 5};

class CountingSink {
public:
    static constexpr bool limited = false;
    void put(char) noexcept { ++size_; }
    void put(std::string_view text) noexcept { size_ += text.size(); }
    void put(const Keyword& keyword) noexcept { size_ += keyword.size; }
    void putQuoted(std::string_view text) noexcept { size_ += quotedSize(text); }
    void putIndent(IndentCache& cache, std::int64_t level) noexcept { size_ += cache.entrySize(level); }
    std::size_t size() const noexcept { return size_; }

private:
    std::size_t size_ = 0;
};

// Writes into memory known to hold the whole text plus slack.
class RawSink {
public:
    static constexpr bool limited = false;
    explicit RawSink(char* p) noexcept : p_(p) {}
    void put(char c) noexcept { *p_++ = c; }
    void put(std::string_view text) noexcept {
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
    }
    void put(const Keyword& keyword) noexcept {
        std::memcpy(p_, keyword.text, 8);
        p_ += keyword.size;
    }
    void putQuoted(std::string_view text) noexcept { p_ = writeQuoted(p_, text); }
    void putIndent(IndentCache& cache, std::int64_t level) {
        const std::size_t size = cache.entrySize(level);
        const char* entry = cache.entry(level);
        if (size <= slack) std::memcpy(p_, entry, slack);
        else std::memcpy(p_, entry, size);
        p_ += size;
    }
    char* end() const noexcept { return p_; }

private:
    char* p_;
};

// Appends to a string and answers how long it is, for the byte budget.
class StringSink {
public:
    static constexpr bool limited = true;
    explicit StringSink(std::string& out) noexcept : out_(out) {}
    void put(char c) { out_.push_back(c); }
    void put(std::string_view text) { out_.append(text); }
    void put(const Keyword& keyword) { out_.append(keyword.text, keyword.size); }
    void putQuoted(std::string_view text) {
        const std::size_t start = out_.size();
        out_.resize(start + quotedSize(text) + slack);
        char* end = writeQuoted(out_.data() + start, text);
        out_.resize(static_cast<std::size_t>(end - out_.data()));
    }
    void putIndent(IndentCache& cache, std::int64_t level) { out_.append(cache.entry(level), cache.entrySize(level)); }
    std::size_t size() const noexcept { return out_.size(); }

private:
    std::string& out_;
};

// ---------------------------------------------------------------------------
// The traversal

struct Frame {
    const JSONValue* elements;  // the array's elements, or null for an object
    const JSONMember* members;  // the object's members, or null for an array
    std::size_t count;
    std::size_t next;
};

struct WriteSettings {
    bool pretty;
    std::int64_t depth;
    std::int64_t byteLimit;  // used only by limited sinks
};

// Whether a text of size bytes has reached limit (a negative limit is always reached).
inline bool reached(std::size_t size, std::int64_t limit) noexcept {
    return limit <= 0 || size >= static_cast<std::uint64_t>(limit);
}

template <class Sink>
class Writer {
public:
    Writer(Sink& sink, const WriteSettings& settings, IndentCache& indents)
        : sink_(sink), settings_(settings), indents_(indents) {}

    // Gives true when the budget cut the output short.
    bool run(const JSONValue& top) {
        stack_.reserve(32);
        open(top);
        const bool pretty = settings_.pretty;
        const std::string_view separator = pretty ? std::string_view(": ") : std::string_view(":");
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            const std::int64_t level = settings_.depth + static_cast<std::int64_t>(stack_.size()) - 1;
            if constexpr (Sink::limited) {
                if (reached(sink_.size(), settings_.byteLimit)) return true;
            }
            if (frame.next == frame.count) {
                if (pretty) sink_.putIndent(indents_, level);
                sink_.put(frame.members != nullptr ? '}' : ']');
                stack_.pop_back();
                continue;
            }
            if (frame.next > 0) sink_.put(',');
            if (pretty) sink_.putIndent(indents_, level + 1);
            const JSONValue* child;
            if (frame.members != nullptr) {
                const JSONMember& member = frame.members[frame.next];
                sink_.putQuoted(member.key.view());
                sink_.put(separator);
                child = &member.value;
            } else {
                child = &frame.elements[frame.next];
            }
            ++frame.next;
            open(*child);  // may push, so frame is not used after this
        }
        return cut_;
    }

private:
    void open(const JSONValue& value) {
        switch (value.kind()) {
        case JSONValueKind::null: sink_.put(nullKeyword); return;
        case JSONValueKind::boolean: sink_.put(value.boolValue().value_or(false) ? trueKeyword : falseKeyword); return;
        case JSONValueKind::number: sink_.put(value.text()); return;
        case JSONValueKind::string: putString(value.text()); return;
        case JSONValueKind::array: {
            const JSONValue::Elements& elements = value.elements();
            if (elements.empty()) {
                sink_.put(std::string_view("[]"));
            } else {
                sink_.put('[');
                stack_.push_back({elements.data(), nullptr, elements.size(), 0});
            }
            return;
        }
        case JSONValueKind::object: {
            const JSONValue::Members& members = value.members();
            if (members.empty()) {
                sink_.put(std::string_view("{}"));
            } else {
                sink_.put('{');
                stack_.push_back({nullptr, members.data(), members.size(), 0});
            }
            return;
        }
        }
    }

    void putString(std::string_view text) {
        if constexpr (Sink::limited) {
            const std::int64_t limit = settings_.byteLimit;
            if (limit < 0 || text.size() > static_cast<std::uint64_t>(limit)) {
                const std::size_t keep = limit < 0 ? 0 : static_cast<std::size_t>(limit);
                sink_.putQuoted(text.substr(0, CharacterBoundaries::prefixBytes(text, keep)));
                cut_ = true;
                return;
            }
        }
        sink_.putQuoted(text);
    }

    Sink& sink_;
    const WriteSettings& settings_;
    IndentCache& indents_;
    std::vector<Frame> stack_;
    bool cut_ = false;
};

template <class Sink>
bool traverse(const JSONValue& value, Sink& sink, const WriteSettings& settings, std::string_view unit) {
    IndentCache indents(unit);
    Writer<Sink> writer(sink, settings, indents);
    return writer.run(value);
}

// The whole value appended to out: its exact size is counted first so the
// text is written into memory reserved once, with no checks per byte.
void writeWhole(const JSONValue& value, std::string& out, const WriteSettings& settings, std::string_view unit) {
    CountingSink counter;
    traverse(value, counter, settings, unit);
    const std::size_t start = out.size();
    const std::size_t size = counter.size();
    out.resize(start + size + slack);
    RawSink raw(out.data() + start);
    traverse(value, raw, settings, unit);
    out.resize(start + size);
}

}  // namespace

namespace JSONTool {

bool write(const JSONValue& value, std::string& out, bool pretty, std::string_view indentUnit, std::int64_t depth,
           bool sortKeys, std::int64_t byteLimit) {
    if (sortKeys && value.isContainer()) return write(value.sortedKeys(), out, pretty, indentUnit, depth, false, byteLimit);
    const std::string_view unit = pretty ? indentUnit : std::string_view();
    const WriteSettings settings{pretty, depth < 0 ? 0 : depth, byteLimit};
    if (byteLimit == noByteLimit) {
        writeWhole(value, out, settings, unit);
        return false;
    }
    StringSink sink(out);
    return traverse(value, sink, settings, unit);
}

std::size_t writtenSize(const JSONValue& value, bool pretty, std::string_view indentUnit, std::int64_t depth) {
    const std::string_view unit = pretty ? indentUnit : std::string_view();
    const WriteSettings settings{pretty, depth < 0 ? 0 : depth, noByteLimit};
    CountingSink counter;
    traverse(value, counter, settings, unit);
    return counter.size();
}

std::string serialize(const JSONValue& value, bool pretty, JSONIndent indent, bool sortKeys) {
    std::string out;
    write(value, out, pretty, indentUnit(indent), 0, sortKeys, noByteLimit);
    return out;
}

Expected<std::string, JSONParseError> prettyPrint(std::string_view text, JSONIndent indent, bool sortKeys) {
    JSONParser parser(text, JSONParseOptions::strict, JSONParser::maxNestingDepth);
    Expected<JSONValue, JSONParseError> value = parser.parseDocument();
    if (!value) return Unexpected(std::move(value).error());
    return serialize(*value, true, indent, sortKeys);
}

Expected<std::string, JSONParseError> minify(std::string_view text, bool sortKeys) {
    JSONParser parser(text, JSONParseOptions::strict, JSONParser::maxNestingDepth);
    Expected<JSONValue, JSONParseError> value = parser.parseDocument();
    if (!value) return Unexpected(std::move(value).error());
    return serialize(*value, false, JSONIndent::twoSpaces, sortKeys);
}

std::string quote(std::string_view text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

void appendQuoted(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + quotedSize(text) + slack);
    char* end = writeQuoted(out.data() + start, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string compactPreview(const JSONValue& value, std::int64_t maxLength) {
    const std::int64_t wanted = maxLength < 0 ? 0 : maxLength;
    std::string text;
    const bool cut = write(value, text, false, {}, 0, false, (wanted + 1) * 4);
    const auto keep = static_cast<std::size_t>(wanted);
    const std::size_t prefix = CharacterBoundaries::prefixBytes(text, keep);
    if (prefix < text.size()) {
        text.resize(prefix);
        text += "…";
    } else if (cut) {
        text += "…";
    }
    return text;
}

}  // namespace JSONTool

}  // namespace tinkerdesk
