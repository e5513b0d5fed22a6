/*
 * Converts text between YAML and JSON, with JSONValue as the form both directions pass through.
 * Reading goes through YAMLParser, which calls back into resolvePlain to give an unquoted scalar
 * its type. Writing goes through Writer, which picks for each string a plain, double-quoted or
 * literal form. The two halves depend on each other: isPlainSafe asks resolvePlain how a text
 * would be read back, and the literal rules match the way the reader finds indentation and chomps
 * line breaks, so a change to one side needs the same change to the other. The run function ties
 * this together with the checks on input.
 */
#include "TinkerdeskKit/YAML/YAMLTool.h"

#include <algorithm>
#include <charconv>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/YAML/YAMLParser.h"

namespace tinkerdesk {

std::string_view rawValue(YAMLDirection direction) noexcept {
    return direction == YAMLDirection::yamlToJSON ? "YAML → JSON" : "JSON → YAML";
}

// The inverse of rawValue: the whole label must match exactly, and anything else gives nullopt.
std::optional<YAMLDirection> yamlDirection(std::string_view raw) noexcept {
    for (const YAMLDirection direction : allYAMLDirections)
        if (rawValue(direction) == raw) return direction;
    return std::nullopt;
}

namespace YAMLTool {

namespace {

constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// A "0o" or "0x" integer in decimal; nothing when a digit is off or the
// value does not fit in 64 bits.
std::optional<std::string> prefixedInteger(std::string_view digits, int base) {
    // from_chars takes neither a prefix nor a sign here, so the caller strips "0x" or "0o" first.
    // Checking end as well as error refuses a partial read. The largest 64-bit value has 20
    // digits, which fits the buffer.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

template <class Words>
bool isOneOf(const Words& words, std::string_view text) noexcept {
    return std::find(words.begin(), words.end(), text) != words.end();
}

}  // namespace

// A parser can be used once, so each call builds its own.
Expected<JSONValue, YAMLError> parse(std::string_view text) { return YAMLParser(text).parseDocument(); }

// Checks a plain scalar against the number forms and rewrites it in JSON's spelling, working on
// text so that no digits are lost to a floating-point type: "+007" becomes "7", ".5" becomes
// "0.5", "1." becomes "1.0" and "0xFF" becomes "255". Gives nullopt when the text is no number.
std::optional<std::string> numberText(std::string_view text) {
    // The size test guarantees at least one digit after the prefix. A signed form such as "-0x10"
    // does not match here, and the decimal path then stops at the "x" and refuses it.
    if (text.size() >= 3 && text[0] == '0' && (text[1] == 'o' || text[1] == 'x')) {
        const std::string_view digits = text.substr(2);
        const bool hex = text[1] == 'x';
        const bool valid = std::all_of(digits.begin(), digits.end(), [hex](char c) {
            return hex ? (isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) : (c >= '0' && c <= '7');
        });
        if (!valid) return std::nullopt;
        return prefixedInteger(digits, hex ? 16 : 8);
    }
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    std::string_view integer = text.substr(integerStart, i - integerStart);
    bool hasPoint = false;
    std::string_view fraction;
    if (i < text.size() && text[i] == '.') {
        hasPoint = true;
        const std::size_t fractionStart = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    // At least one digit is needed on either side of the point, which refuses "-", "+" and "."
    // alone.
    if (integer.empty() && fraction.empty()) return std::nullopt;
    std::string_view exponentSign;
    std::string_view exponent;
    bool hasExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        hasExponent = true;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponentSign = text.substr(i++, 1);
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        exponent = text.substr(exponentStart, i - exponentStart);
        if (exponent.empty()) return std::nullopt;
    }
    // Any leftover character makes the text a string, as in "1.2.3" or "12px".
    if (i != text.size()) return std::nullopt;

    std::string out;
    out.reserve(text.size() + 2);
    if (negative) out += '-';
    while (integer.size() > 1 && integer[0] == '0') integer.remove_prefix(1);
    if (integer.empty() || integer == "0") out += '0';
    else out += integer;
    if (hasPoint) {
        out += '.';
        if (fraction.empty()) out += '0';
        else out += fraction;
    }
    if (hasExponent) {
        out += 'e';
        out += exponentSign;
        out += exponent;
    }
    return out;
}

// Decides the type of an unquoted scalar. Words match in the three listed spellings, so "nULL"
// stays a string, and so does a text that numberText refuses, such as a hexadecimal value too
// large for 64 bits.
JSONValue resolvePlain(std::string_view text) {
    if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL") return JSONValue::null();
    if (text == "true" || text == "True" || text == "TRUE") return JSONValue::boolean(true);
    if (text == "false" || text == "False" || text == "FALSE") return JSONValue::boolean(false);
    // Cheap refusal first: a number starts with a digit, a sign or a point.
    const char first = text[0];
    if (isDigit(first) || first == '+' || first == '-' || first == '.')
        if (auto number = numberText(text)) return JSONValue::number(*number);
    return JSONValue::string(text);
}

// --- Writer rules

bool needsEscape(char32_t c) noexcept {
    return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFEFF;
}

namespace {

// Tells whether the text holds a character that must be written as an escape. ASCII is judged by
// its byte without decoding; tab and line break pass only when the caller can write them as they
// are, as a literal block can.
bool anyNeedsEscape(std::string_view text, bool allowTabAndBreak) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if ((b <= 0x1F || b == 0x7F) && !(allowTabAndBreak && (b == '\t' || b == '\n'))) return true;
            ++i;
            continue;
        }
        const auto decoded = Unicode::decodeScalar(text, i);
        if (needsEscape(decoded.scalar)) return true;
        // Steps at least one byte, so the loop ends even if a decode reports length 0.
        i += std::max<std::size_t>(decoded.length, 1);
    }
    return false;
}

}  // namespace

// Tells whether a string can be written without quotes and be read back as the same string. It is
// used for keys as well as values, so the rules cover both places.
bool isPlainSafe(std::string_view text) {
    if (text.empty()) return false;
    const JSONValue resolved = resolvePlain(text);
    // Text that would come back as another type needs quotes: the strings "12", "true" and "null"
    // all stop here.
    if (!resolved.isString()) return false;
    if (isOneOf(legacyBooleanWords, text) || text == "<<" || isOneOf(specialFloatWords, text)) return false;
    // These characters have a meaning of their own at the start of a scalar, or would be skipped
    // as blanks. The test is broad: "-a" is quoted too, although it would read as a string.
    if (std::string_view("-?:,[]{}#&*!|>'\"%@` \t").find(text.front()) != std::string_view::npos) return false;
    const char last = text.back();
    if (last == ' ' || last == '\t' || last == ':') return false;
    // A colon before a blank would split the text into key and value, and a "#" after a blank
    // would start a comment. "a:b" and "a#b" have neither and stay plain.
    if (text.find(": ") != std::string_view::npos || text.find(" #") != std::string_view::npos ||
        text.find(":\t") != std::string_view::npos || text.find("\t#") != std::string_view::npos)
        return false;
    // At the start of a row these read as the document end marker.
    if (text == "..." || (text.size() > 3 && text.substr(0, 3) == "..." && isBlank(text[3]))) return false;
    return !anyNeedsEscape(text, false);
}

std::string quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto decoded = Unicode::decodeScalar(text, i);
        const char32_t c = decoded.scalar;
        const std::size_t length = std::max<std::size_t>(decoded.length, 1);
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) {
            out += "\\x";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else if (c == 0x2028 || c == 0x2029 || c == 0xFEFF) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    out += '"';
    return out;
}

// Tells whether a string can be written as a literal block, which has no escapes. It needs a line
// break and at least one line with text, so "\n\n" is refused and gets quoted.
bool canWriteLiteral(std::string_view text) {
    if (text.find('\n') == std::string_view::npos) return false;
    if (anyNeedsEscape(text, true)) return false;
    bool sawNonEmpty = false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty()) {
            if (std::all_of(line.begin(), line.end(), isBlank)) return false;
            // literalHeader writes no indentation digit, so the reader measures the first
            // non-blank row. A leading blank there would be counted as indentation and lost from
            // the text.
            if (!sawNonEmpty && isBlank(line[0])) return false;
            sawNonEmpty = true;
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return sawNonEmpty;
}

// Picks the chomping sign that restores the final breaks: "a\nb" gets "|-", "a\n" gets "|", and
// "a\n\n" gets "|+".
std::string_view literalHeader(std::string_view text) noexcept {
    if (text.empty() || text.back() != '\n') return "|-";
    if (text.size() >= 2 && text[text.size() - 2] == '\n') return "|+";
    return "|";
}

// --- Writer

namespace {

// Writes lines straight into one text, each followed by its line break.
// Containers are walked with a stack of their own, not the call stack, so a
// value nested any number of levels deep (engines can build them) is written
// like a shallow one.
class Writer {
public:
    explicit Writer(int width) : width_(width) {}

    void document(const JSONValue& value) {
        if (const auto text = value.stringValue(); text && canWriteLiteral(*text)) {
            out_ += literalHeader(*text);
            out_ += '\n';
            literal(*text, width_);
        } else if (value.isArray() && !value.elements().empty()) {
            open(value, 0);
        } else if (value.isObject() && !value.members().empty()) {
            open(value, 0);
        } else {
            inlineScalar(value);
            out_ += '\n';
        }
        drain();
    }

    std::string take() { return std::move(out_); }

private:
    static constexpr std::size_t noDash = static_cast<std::size_t>(-1);

    // A container being written: the next element or member, the indentation
    // of its lines and, for one that is an item of a sequence, where the "-"
    // goes once it is written (over the first line's indentation).
    struct Frame {
        const JSONValue* value;
        std::size_t next;
        int level;
        std::size_t dashAt;
    };

    void indent(int level) { out_.append(static_cast<std::size_t>(level), ' '); }

    // Queues a container without writing anything. The frame holds a pointer, so the value must
    // outlive the writing, and callers pass non-empty containers because the empty ones are
    // written inline.
    void open(const JSONValue& value, int level, std::size_t dashAt = noDash) {
        stack_.push_back(Frame{&value, 0, level, dashAt});
    }

    void drain() {
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            const JSONValue& value = *frame.value;
            const int level = frame.level;
            if (value.isArray()) {
                const auto& elements = value.elements();
                if (frame.next == elements.size()) {
                    close();
                    continue;
                }
                // The position moves on before anything is opened: open pushes to stack_, which
                // may move its frames and leave the frame reference dangling. The level was copied
                // above for the same reason.
                const JSONValue& item = elements[frame.next++];
                const bool nested =
                    (item.isArray() && !item.elements().empty()) || (item.isObject() && !item.members().empty());
                if (nested) {
                    // Written two columns deeper, then its first line's
                    // indentation becomes "- ": compact nesting, whatever the width.
                    open(item, level + 2, out_.size() + static_cast<std::size_t>(level));
                } else {
                    indent(level);
                    out_ += '-';
                    // Nested containers were handled above, so this writes scalars and empty
                    // containers; the level matters for the body of a literal block.
                    valueAfter(item, width_ + level);
                }
            } else {
                const auto& members = value.members();
                if (frame.next == members.size()) {
                    close();
                    continue;
                }
                const JSONMember& member = members[frame.next++];
                indent(level);
                const std::string_view key = member.key.view();
                if (isPlainSafe(key)) out_ += key;
                else out_ += quoted(key);
                out_ += ':';
                valueAfter(member.value, level + width_);
            }
        }
    }

    void close() {
        const std::size_t dashAt = stack_.back().dashAt;
        stack_.pop_back();
        // The dash waits until now because the first line did not exist when the frame was opened.
        // Output is only appended, so the offset still points at that line: for [[1]] the inner
        // line "  - 1" gets its dash at offset 0 and becomes "- - 1".
        if (dashAt != noDash) out_[dashAt] = '-';
    }

    // The rest of a line that holds "key:" or "-"; a non-empty container is
    // opened, to be written next.
    void valueAfter(const JSONValue& value, int level) {
        if (const auto text = value.stringValue(); text && canWriteLiteral(*text)) {
            out_ += ' ';
            out_ += literalHeader(*text);
            out_ += '\n';
            literal(*text, level);
        } else if (value.isArray() && !value.elements().empty()) {
            out_ += '\n';
            open(value, level);
        } else if (value.isObject() && !value.members().empty()) {
            out_ += '\n';
            open(value, level);
        } else {
            out_ += ' ';
            inlineScalar(value);
            out_ += '\n';
        }
    }

    void literal(std::string_view text, int level) {
        // Final breaks are taken off and written after the body, since each line already ends with
        // one. For "a\n\n" the count is 2: the line "a" brings its own break and one more follows.
        std::size_t trailing = 0;
        while (!text.empty() && text.back() == '\n') {
            text.remove_suffix(1);
            ++trailing;
        }
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            // Empty lines get no indentation, so no trailing spaces are written; the reader takes
            // such short rows as empty.
            if (end > start) {
                indent(level);
                out_ += text.substr(start, end - start);
            }
            out_ += '\n';
            if (end == text.size()) break;
            start = end + 1;
        }
        if (trailing > 1) out_.append(trailing - 1, '\n');
    }

    void inlineScalar(const JSONValue& value) {
        switch (value.kind()) {
        case JSONValueKind::array: out_ += "[]"; break;
        case JSONValueKind::object: out_ += "{}"; break;
        // The number's stored text is written as it is, so no precision is lost. The two container
        // cases are reached with empty containers, because callers open the others.
        case JSONValueKind::number: out_ += value.text(); break;
        case JSONValueKind::boolean: out_ += *value.boolValue() ? "true" : "false"; break;
        case JSONValueKind::null: out_ += "null"; break;
        case JSONValueKind::string: {
            const std::string_view text = value.text();
            if (isPlainSafe(text)) out_ += text;
            else out_ += quoted(text);
            break;
        }
        }
    }

    int width_;
    std::string out_;
    std::vector<Frame> stack_;
};

// The width must be at least 1: with 0 a nested mapping's keys would stand in the same column as
// their parent key and read as its siblings. A request for 0 gives 1, and 20 gives 8.
int clampedWidth(int indent) { return std::clamp(indent, 1, 8); }

}  // namespace

// Takes the width as given, so callers must clamp it first, as emitYAML and fromJSON do.
std::string emitLines(const JSONValue& value, int indent) {
    Writer writer(indent);
    writer.document(value);
    return writer.take();
}

std::string emitYAML(const JSONValue& value, int indent) { return emitLines(value, clampedWidth(indent)); }

Expected<std::string, YAMLError> toJSON(std::string_view text, JSONIndent indent) {
    auto value = parse(text);
    if (!value) return Unexpected(std::move(value.error()));
    std::string out;
    JSONTool::write(*value, out, true, indentUnit(indent));
    return out;
}

Expected<std::string, JSONParseError> fromJSON(std::string_view text, int indent) {
    auto value = JSONParser::parse(text);
    if (!value) return Unexpected(std::move(value.error()));
    return emitLines(*value, clampedWidth(indent));
}

TextOutcome run(std::string_view text, YAMLDirection direction, JSONIndent jsonIndent, int yamlIndent,
                std::int64_t limit) {
    // The blank test comes first, so blank input gives the empty outcome whatever its size. The
    // size limit is checked before either parser sees the text.
    if (Unicode::isBlank(text)) return TextOutcome::empty();
    if (auto message = ToolLimits::tooLargeMessage(text, limit)) return TextOutcome::failure(std::move(*message));
    if (direction == YAMLDirection::jsonToYAML) {
        auto yaml = fromJSON(text, yamlIndent);
        if (!yaml) {
            const JSONParseError& error = yaml.error();
            return TextOutcome::failure("Line " + std::to_string(error.line) + ", column " +
                                        std::to_string(error.column) + ": " + error.message);
        }
        return TextOutcome{std::move(*yaml)};
    }
    auto json = toJSON(text, jsonIndent);
    if (!json) return TextOutcome::failure(json.error().description());
    return TextOutcome{std::move(*json)};
}

}  // namespace YAMLTool

}  // namespace tinkerdesk
