#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONPackJSON {

namespace {

// ---------------------------------------------------------------------------
// Input

std::optional<JSONPackError> sizeError(std::string_view text) {
    if (auto message = ToolLimits::tooLargeMessage(text, inputLimit)) return JSONPackError(std::move(*message));
    return std::nullopt;
}

JSONPackError blankError(std::optional<std::string_view> label) {
    if (!label) return JSONPackError("Input is empty");
    return JSONPackError(std::string(*label) + " is empty");
}

std::string labelled(std::optional<std::string_view> label, const std::string& message) {
    if (!label) return message;
    return std::string(*label) + " \u2014 " + message;
}

// One run of lines between "---" lines: its text is a slice of the input
// (the lines joined by their own line feeds), firstLine the 0-based index of
// its first line in the whole input.
struct Section {
    std::string_view text;
    std::int64_t firstLine = 0;
};

std::vector<Section> sections(std::string_view text) {
    std::vector<Section> result;
    std::size_t sectionStart = 0;
    std::int64_t sectionFirstLine = 0;
    std::int64_t lineIndex = 0;
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t feed = text.find('\n', lineStart);
        const std::size_t lineEnd = feed == std::string_view::npos ? text.size() : feed;
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (Unicode::trimmed(line) == "---") {
            // The section ends before this line; the line feed that closes its
            // last line is not part of it.
            const std::size_t end = lineStart == sectionStart ? sectionStart : lineStart - 1;
            result.push_back({text.substr(sectionStart, end - sectionStart), sectionFirstLine});
            sectionStart = feed == std::string_view::npos ? text.size() : feed + 1;
            sectionFirstLine = lineIndex + 1;
        }
        if (feed == std::string_view::npos) break;
        lineStart = feed + 1;
        ++lineIndex;
    }
    if (sectionStart <= text.size() && sectionFirstLine <= lineIndex)
        result.push_back({text.substr(sectionStart), sectionFirstLine});
    return result;
}

// ---------------------------------------------------------------------------
// Exact decimal reading of number texts

// A number text as significand × 10^exponent, the significand's digits
// without leading or trailing zeros (empty for zero, whatever its sign).
struct ExactDecimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
    friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
};

// Written exponents saturate here, far beyond any magnitude a double or a
// person means, which keeps the arithmetic below from overflowing. Every
// number the JSON grammar allows still reads, so equality and canonical keys
// always agree on number texts.
constexpr std::int64_t maxExponentMagnitude = 100'000'000'000'000'000;

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// [+-] digits [. digits] [(e|E) [+-] digits], one side of the point possibly
// empty but not both, the whole text consumed.
std::optional<ExactDecimal> readDecimal(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    ExactDecimal result;
    if (i < n && (text[i] == '+' || text[i] == '-')) result.negative = text[i++] == '-';
    const std::size_t integerStart = i;
    while (i < n && isDigit(text[i])) ++i;
    const std::string_view integerPart = text.substr(integerStart, i - integerStart);
    std::string_view fractionPart;
    if (i < n && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < n && isDigit(text[i])) ++i;
        fractionPart = text.substr(fractionStart, i - fractionStart);
    }
    if (integerPart.empty() && fractionPart.empty()) return std::nullopt;
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        const std::size_t digitsStart = i;
        for (; i < n && isDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), maxExponentMagnitude);
        if (i == digitsStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return std::nullopt;
    if (static_cast<std::int64_t>(fractionPart.size()) > maxExponentMagnitude) return std::nullopt;

    std::string digits;
    digits.reserve(integerPart.size() + fractionPart.size());
    digits.append(integerPart);
    digits.append(fractionPart);
    exponent -= static_cast<std::int64_t>(fractionPart.size());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return ExactDecimal{};  // zero
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    result.digits = digits.substr(first, last + 1 - first);
    result.exponent = exponent;
    return result;
}

// Plain positional text ("1.5", "100", "0.0025"); when that would need more
// than this many padding zeros, digits and exponent ("1e400"), which no plain
// text can be mistaken for.
constexpr std::int64_t maxPlainPadding = 160;

std::string decimalText(const ExactDecimal& d) {
    if (d.digits.empty()) return "0";
    std::string out;
    if (d.negative) out.push_back('-');
    const auto count = static_cast<std::int64_t>(d.digits.size());
    if (d.exponent >= 0) {
        if (d.exponent > maxPlainPadding) {
            out += d.digits;
            out += 'e';
            out += Numbers::integerText(d.exponent);
            return out;
        }
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent), '0');
        return out;
    }
    const std::int64_t pointAt = count + d.exponent;  // digits before the point
    if (pointAt > 0) {
        out.append(d.digits, 0, static_cast<std::size_t>(pointAt));
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(pointAt));
        return out;
    }
    if (-pointAt > maxPlainPadding) {
        out += d.digits;
        out += 'e';
        out += Numbers::integerText(d.exponent);
        return out;
    }
    out += "0.";
    out.append(static_cast<std::size_t>(-pointAt), '0');
    out += d.digits;
    return out;
}

bool numberTextsEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto decimalA = readDecimal(a);
    if (decimalA) {
        if (const auto decimalB = readDecimal(b)) return *decimalA == *decimalB;
    }
    const auto doubleA = Numbers::parseDouble(a);
    const auto doubleB = Numbers::parseDouble(b);
    if (doubleA) return doubleB && *doubleA == *doubleB;
    return !doubleB;
}

// Keys match under canonical equivalence, as everywhere in the JSON model;
// a key's composed form is its identity in maps.
std::string composedKey(std::string_view key) {
    return Unicode::isASCII(key) ? std::string(key) : Unicode::nfc(key);
}

// Below this many members a backwards scan beats building a map.
constexpr std::size_t smallObjectMembers = 8;

}  // namespace

// ---------------------------------------------------------------------------

Expected<JSONValue, JSONPackError> parse(std::string_view text, std::optional<std::string_view> label) {
    if (auto error = sizeError(text)) return Unexpected(std::move(*error));
    if (Unicode::isBlank(text)) return Unexpected(blankError(label));
    auto parsed = JSONTool::parse(text, JSONParseOptions::lenient);
    if (!parsed) {
        const JSONParseError& error = parsed.error();
        return Unexpected(JSONPackError(labelled(label, error.message), error.line, error.column));
    }
    return std::move(parsed->value);
}

Expected<std::vector<JSONValue>, JSONPackError> parseDocuments(std::string_view text,
                                                               std::optional<std::string_view> label) {
    if (auto error = sizeError(text)) return Unexpected(std::move(*error));
    std::vector<Section> kept = sections(text);
    std::erase_if(kept, [](const Section& s) { return Unicode::isBlank(s.text); });
    if (kept.empty()) return Unexpected(blankError(label));

    std::vector<JSONValue> documents;
    for (const Section& section : kept) {
        auto parsed = JSONTool::parseSequence(section.text, JSONParseOptions::lenient);
        if (!parsed) {
            const JSONParseError& error = parsed.error();
            return Unexpected(
                JSONPackError(labelled(label, error.message), error.line + section.firstLine, error.column));
        }
        if (documents.empty()) {
            documents = std::move(parsed->documents);
        } else {
            documents.insert(documents.end(), std::make_move_iterator(parsed->documents.begin()),
                             std::make_move_iterator(parsed->documents.end()));
        }
    }
    return documents;
}

std::string preview(const JSONValue& value, std::int64_t max) { return JSONTool::compactPreview(value, max); }

bool semanticEquals(const JSONValue& a, const JSONValue& b) {
    // An explicit work list of pairs still to compare, so that deep values
    // (engines build them deeper than the parser allows) never recurse.
    std::vector<std::pair<const JSONValue*, const JSONValue*>> work;
    work.emplace_back(&a, &b);
    // A repeated key is matched occurrence by occurrence: the first "a" of one
    // object with the first "a" of the other, and so on. Member order does
    // not matter otherwise, every value equals itself, and the rule is the
    // one canonicalKey follows (its stable sort keeps repeats in order).
    struct Occurrences {
        std::vector<const JSONValue*> values;
        std::size_t matched = 0;
    };
    std::unordered_map<std::string, Occurrences> byKey;
    while (!work.empty()) {
        const auto [x, y] = work.back();
        work.pop_back();
        if (x->isObject() && y->isObject()) {
            const JSONValue::MemberSpan xs = x->members();
            const JSONValue::MemberSpan ys = y->members();
            if (xs.size() != ys.size()) return false;
            if (ys.size() <= smallObjectMembers) {
                for (std::size_t i = 0; i < xs.size(); ++i) {
                    const std::string_view key = xs[i].key.view();
                    std::size_t occurrence = 0;
                    for (std::size_t k = 0; k < i; ++k) occurrence += Unicode::textEquals(xs[k].key.view(), key);
                    const JSONValue* match = nullptr;
                    for (const JSONMember& candidate : ys) {
                        if (!Unicode::textEquals(candidate.key.view(), key)) continue;
                        if (occurrence-- == 0) {
                            match = &candidate.value;
                            break;
                        }
                    }
                    if (!match) return false;
                    work.emplace_back(&xs[i].value, match);
                }
            } else {
                byKey.clear();
                byKey.reserve(ys.size());
                for (const JSONMember& member : ys) byKey[composedKey(member.key.view())].values.push_back(&member.value);
                for (const JSONMember& member : xs) {
                    const auto found = byKey.find(composedKey(member.key.view()));
                    if (found == byKey.end() || found->second.matched == found->second.values.size()) return false;
                    work.emplace_back(&member.value, found->second.values[found->second.matched++]);
                }
            }
        } else if (x->isArray() && y->isArray()) {
            const JSONValue::ElementSpan xs = x->elements();
            const JSONValue::ElementSpan ys = y->elements();
            if (xs.size() != ys.size()) return false;
            for (std::size_t i = xs.size(); i-- > 0;) work.emplace_back(&xs[i], &ys[i]);
        } else if (x->isNumber() && y->isNumber()) {
            if (!numberTextsEqual(x->text(), y->text())) return false;
        } else if (x->isContainer() || y->isContainer() || !(*x == *y)) {
            return false;
        }
    }
    return true;
}

std::string canonicalKey(const JSONValue& value) {
    struct Frame {
        const JSONValue* container;
        // For objects: the members' composed keys with their values, sorted.
        std::vector<std::pair<std::string, const JSONValue*>> members;
        std::size_t next = 0;
    };
    std::string out;
    std::vector<Frame> stack;

    auto emit = [&](const JSONValue& v) {
        switch (v.kind()) {
        case JSONValueKind::object: {
            Frame frame{&v, {}, 0};
            frame.members.reserve(v.members().size());
            for (const JSONMember& member : v.members())
                frame.members.emplace_back(composedKey(member.key.view()), &member.value);
            // Composed UTF-8 in byte order is scalar order; stable, so repeated
            // keys keep their stored order.
            std::stable_sort(frame.members.begin(), frame.members.end(),
                             [](const auto& l, const auto& r) { return l.first < r.first; });
            out.push_back('{');
            stack.push_back(std::move(frame));
            break;
        }
        case JSONValueKind::array:
            out.push_back('[');
            stack.push_back(Frame{&v, {}, 0});
            break;
        case JSONValueKind::number:
            out += "n:";
            if (const auto decimal = readDecimal(v.text())) {
                out += decimalText(*decimal);
            } else {
                out += v.text();
            }
            break;
        case JSONValueKind::string: {
            const std::string_view text = v.text();
            JSONTool::appendQuoted(out, Unicode::isASCII(text) ? std::string(text) : Unicode::nfc(text));
            break;
        }
        case JSONValueKind::boolean: out += *v.boolValue() ? "true" : "false"; break;
        case JSONValueKind::null: out += "null"; break;
        }
    };

    emit(value);
    while (!stack.empty()) {
        Frame& top = stack.back();
        const bool isObject = top.container->isObject();
        const std::size_t count = isObject ? top.members.size() : top.container->elements().size();
        if (top.next == count) {
            out.push_back(isObject ? '}' : ']');
            stack.pop_back();
            continue;
        }
        if (top.next > 0) out.push_back(',');
        const std::size_t index = top.next++;
        if (isObject) {
            JSONTool::appendQuoted(out, top.members[index].first);
            out.push_back(':');
            const JSONValue* child = top.members[index].second;
            emit(*child);  // may grow the stack; top is not used after this
        } else {
            const JSONValue* child = &top.container->elements()[index];
            emit(*child);
        }
    }
    return out;
}

bool isIntegerText(std::string_view numberText) {
    // Digits alone are an integer however long they are. The words the
    // lenient reader keeps as numbers (NaN, Infinity) have no "." or "e"
    // either, but they are not integers: the double reading below says so.
    std::string_view digits = numberText;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) return true;
    const auto value = Numbers::parseDouble(numberText);
    return value && std::isfinite(*value) && std::trunc(*value) == *value;
}

std::string_view typeName(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::object: return "object";
    case JSONValueKind::array: return "array";
    case JSONValueKind::string: return "string";
    case JSONValueKind::number: return isIntegerText(value.text()) ? "integer" : "number";
    case JSONValueKind::boolean: return "boolean";
    case JSONValueKind::null: return "null";
    }
    return "null";
}

std::string numberText(double value) {
    if (std::isfinite(value) && std::fabs(value) < 1e15 && std::trunc(value) == value)
        return Numbers::integerText(static_cast<std::int64_t>(value));
    return Numbers::shortestText(value);
}

JSONValue number(double value, int decimals) {
    if (decimals != 0) return JSONValue::number(Numbers::fixed(value, decimals));
    return JSONValue::number(numberText(std::round(value)));
}

}  // namespace tinkerdesk::JSONPackJSON
