/*
 * Turns PHP serialize() text into JSON values and JSON values back into that text. In the forward
 * direction one byte cursor moves through the input, and readValue picks a branch by type letter,
 * calling readMembers for containers, which calls readValue again for each key and value. Two
 * pieces of state tie these calls together: the numbered table that references look up, and
 * lastCount_, which each finished value sets for its container to add up. The reverse direction
 * has no state beyond the output string, which serialize extends recursively. Both meet in
 * convert, which turns thrown errors into failure results.
 */
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"

#include <cmath>
#include <limits>
#include <string>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// Requires b to be zero or more, since max - b would itself overflow for a negative b. The counts
// passed here meet that.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) noexcept {
    return a > std::numeric_limits<std::int64_t>::max() - b ? std::numeric_limits<std::int64_t>::max() : a + b;
}

std::string decoded(std::string_view bytes) { return Unicode::validUTF8(bytes); }

}  // namespace

// Takes a byte offset and works out line and column only now, so the reader itself has just one
// position to keep up to date.
void PHPSerializeReader::fail(std::string message, std::int64_t at) const {
    const SourceLocation where = s_.lineAndColumn(at);
    throw SourceError{std::move(message), where.line, where.column};
}

void PHPSerializeReader::expect(char byte, std::string_view context) {
    if (!atEnd() && current() == byte) {
        ++s_.i;
        return;
    }
    fail("Expected \u2018" + std::string(1, byte) + "\u2019 " + std::string(context) + ", found " +
             s_.describeCharacter(s_.i),
         s_.i);
}

// Reads an optional sign, digits and the terminator. The cursor stays at the start until the
// number is accepted, so an error about the number points to its first byte.
std::int64_t PHPSerializeReader::readInteger(char terminator) {
    const std::int64_t start = s_.i;
    const std::size_t n = s_.b.size();
    std::size_t k = static_cast<std::size_t>(s_.i);
    bool negative = false;
    if (k < n && (s_.b[k] == '+' || s_.b[k] == '-')) negative = s_.b[k++] == '-';
    const std::size_t digits = k;
    // Accumulated as a negative number so that the minimum fits.
    std::int64_t value = 0;
    bool overflow = false;
    while (k < n && s_.b[k] >= '0' && s_.b[k] <= '9') {
        const int d = s_.b[k] - '0';
        // Tests before multiplying, because signed overflow is undefined. With value at
        // -922337203685477580, the digit 8 gives exactly the minimum and passes; for 9 the bound
        // becomes -922337203685477579 and the digit is refused.
        if (value < (std::numeric_limits<std::int64_t>::min() + d) / 10) overflow = true;
        else value = value * 10 - d;
        ++k;
    }
    // Without a minus sign, 9223372036854775808 also ends as the minimum, whose negation doesn't
    // fit in 64 bits.
    if (!negative && value == std::numeric_limits<std::int64_t>::min()) overflow = true;
    if (k == digits || overflow) {
        fail("Expected an integer, found " + s_.describeCharacter(static_cast<std::int64_t>(k)), start);
    }
    s_.i = static_cast<std::int64_t>(k);
    expect(terminator, "after the number");
    return negative ? value : -value;
}

// Tries the declared byte length first and accepts it if the closing quote and terminator stand
// right behind it. So a string may itself contain a quote followed by the terminator. The
// terminator depends on the caller: a semicolon after strings and enumeration cases, a colon after
// class names.
std::string PHPSerializeReader::readString(char terminator) {
    const std::int64_t lengthStart = s_.i;
    const std::int64_t length = readInteger(':');
    if (length < 0) fail("Negative string length", lengthStart);
    expect('"', "to open the string");
    const std::size_t n = s_.b.size();
    const std::size_t c = static_cast<std::size_t>(s_.i);
    // The first test keeps the unsigned subtraction in the second from wrapping; the second leaves
    // room for the quote and terminator. For s:5:"hello"; c is 5 and n is 12, so 7 bytes remain
    // and exactly 2 follow the text.
    if (static_cast<std::uint64_t>(length) <= n - c && n - c - static_cast<std::size_t>(length) >= 2) {
        const std::size_t e = c + static_cast<std::size_t>(length);
        if (s_.b[e] == '"' && s_.b[e + 1] == terminator) {
            s_.i = static_cast<std::int64_t>(e + 2);
            return decoded(s_.b.substr(c, e - c));
        }
    }
    const char pair[2] = {'"', terminator};
    // The declared length didn't fit, so the first quote and terminator pair is taken as the end.
    // The result serves the repair and, without it, the byte count in the message. A repaired
    // string that contains such a pair ends there, and reading goes on right after it.
    const std::size_t found = s_.b.find(std::string_view(pair, 2), c);
    if (found != std::string_view::npos && repairLengths_) {
        ++repairs_;
        s_.i = static_cast<std::int64_t>(found + 2);
        return decoded(s_.b.substr(c, found - c));
    }
    // Without a pair up to the end of the input there is no length to report, so this fails even
    // with repairs on.
    const std::string actual = found == std::string_view::npos ? "?" : std::to_string(found - c);
    fail("String length is " + std::to_string(length) + " bytes but the string is " + actual +
             " bytes long (lengths count UTF-8 bytes) \u2014 turn on Repair Lengths to fix",
         lengthStart);
}

// Reads count key and value pairs and the closing brace; the caller has consumed the opening one.
// Whether an array is a list is known only after its last key, so a list and an object are built
// side by side. A class name rules out the list from the start.
JSONValue PHPSerializeReader::readMembers(std::int64_t count, std::int64_t depth, std::int64_t start,
                                          const std::optional<std::string>& className) {
    if (count < 0) fail("Negative element count", start);
    bool isList = !className;
    JSONValue::Members members;
    JSONValue::Elements elements;
    if (className) members.push_back({JSONText("__class"), JSONValue::string(*className)});
    // Starts at 1 for the container itself; each member value then adds its own count.
    std::int64_t total = 1;
    for (std::int64_t k = 0; k < count; ++k) {
        // Catches a count that is too high before the brace would be misread as a key's type
        // letter.
        if (!atEnd() && current() == '}')
            fail("Expected " + std::to_string(count) + " elements but found " + std::to_string(k), s_.i);
        const std::int64_t keyStart = s_.i;
        const JSONValue key = readValue(depth + 1, true);
        std::string keyText;
        if (key.isString()) {
            keyText = key.text();
            // PHP stores protected and private property names behind a prefix enclosed in two NUL
            // bytes. For NUL, *, NUL, id the second NUL is at index 2, so three bytes go and "id"
            // remains. The visibility is not kept in the JSON.
            if (className && !keyText.empty() && keyText[0] == '\0') {
                const std::size_t second = keyText.find('\0', 1);
                if (second != std::string::npos) keyText.erase(0, second + 1);
            }
            isList = false;
        } else if (key.isNumber()) {
            keyText = key.text();
            // Keys must be 0, 1, 2 and so on in that order. Keys 1, 2 or 1, 0 make the array an
            // object.
            if (isList && keyText != std::to_string(k)) isList = false;
        } else {
            fail("Array keys must be integers or strings", keyStart);
        }
        JSONValue value = readValue(depth + 1, false);
        total = saturatingAdd(total, lastCount_);
        if (isList) {
            // Must copy, because the value is moved into members below.
            elements.push_back(value);
        }
        members.push_back({JSONText(keyText), std::move(value)});
        // Once the candidacy ends the list copy is dropped.
        if (!isList && !elements.empty()) elements.clear();
    }
    if (atEnd() || current() != '}')
        fail("Expected \u2018}\u2019 after " + std::to_string(count) + " elements, found " +
                 s_.describeCharacter(s_.i) + " (is the element count right?)",
             s_.i);
    ++s_.i;
    // Set last, since reading the members has overwritten it with their own counts.
    lastCount_ = total;
    // An array without elements is still a list here, so a:0:{} becomes an empty JSON array.
    if (isList) return JSONValue::array(std::move(elements));
    return JSONValue::object(std::move(members));
}

// Consumes exactly one value. The root has depth 0 and 199 is the deepest level accepted, which
// bounds the recursion. With isKey set the value gets no number in the reference table, as PHP
// doesn't number keys either.
JSONValue PHPSerializeReader::readValue(std::int64_t depth, bool isKey) {
    if (depth > 199) throw dataPackNestingError(1, 1);
    ++steps_;
    if (steps_ % 4096 == 0 && token_ && token_->isCancelled()) throw DataPackCancelled{};
    if (atEnd()) fail("Expected a value, found end of input", s_.i);
    const std::int64_t start = s_.i;
    const char letter = current();
    ++s_.i;
    // For values that are complete at once: they take the next number in the table together with
    // their count.
    auto record = [&](JSONValue value, std::int64_t count) {
        lastCount_ = count;
        if (!isKey) {
            values_.push_back(value);
            valueCounts_.push_back(count);
        }
        return value;
    };
    // A container's number is taken before its children's.
    auto reserve = [&]() -> std::size_t {
        // A key has no slot; the largest size_t marks that, and fill then leaves the table alone.
        if (isKey) return std::numeric_limits<std::size_t>::max();
        values_.emplace_back(std::nullopt);
        valueCounts_.push_back(0);
        return values_.size() - 1;
    };
    // Works by index because the table grows while members are read, which can move its storage.
    // It also relies on lastCount_ holding the container's own count, so nothing may read another
    // value between readMembers and this call.
    auto fill = [&](std::size_t slot, JSONValue value) {
        if (slot != std::numeric_limits<std::size_t>::max()) {
            values_[slot] = value;
            valueCounts_[slot] = lastCount_;
        }
        return value;
    };
    if (letter == 'N') {
        expect(';', "after N");
        return record(JSONValue::null(), 1);
    }
    expect(':', "after the type letter");
    switch (letter) {
    case 'b': {
        const std::int64_t v = readInteger(';');
        if (v != 0 && v != 1) fail("Boolean must be 0 or 1", start);
        return record(JSONValue::boolean(v == 1), 1);
    }
    case 'i': return record(JSONValue::number(readInteger(';')), 1);
    case 'd': {
        const std::size_t from = static_cast<std::size_t>(s_.i);
        std::size_t semicolon = s_.b.find(';', from);
        // Lets a missing semicolon reach expect, which then reports the end of the input.
        if (semicolon == std::string_view::npos) semicolon = s_.b.size();
        const std::string text = decoded(s_.b.substr(from, semicolon - from));
        s_.i = static_cast<std::int64_t>(semicolon);
        expect(';', "after the float");
        // JSON has no numbers for these, so they become strings, and serializing that JSON again
        // writes them as strings.
        if (text == "INF" || text == "-INF" || text == "NAN") return record(JSONValue::string(text), 1);
        const std::optional<double> d = Numbers::parseDouble(text);
        if (!d) fail("Invalid float \u2018" + MessageQuote::excerpt(text) + "\u2019", start);
        if (const std::optional<JSONValue> number = jsonNumberValue(*d)) return record(*number, 1);
        return record(JSONValue::string(text), 1);
    }
    case 's': return record(JSONValue::string(readString(';')), 1);
    case 'E': {
        JSONValue::Members members;
        members.push_back({JSONText("__enum"), JSONValue::string(readString(';'))});
        return record(JSONValue::object(std::move(members)), 2);
    }
    case 'a': {
        const std::size_t slot = reserve();
        const std::int64_t count = readInteger(':');
        expect('{', "to open the array");
        return fill(slot, readMembers(count, depth, start, std::nullopt));
    }
    case 'O': {
        const std::size_t slot = reserve();
        const std::string className = readString(':');
        const std::int64_t count = readInteger(':');
        expect('{', "to open the object");
        return fill(slot, readMembers(count, depth, start, className));
    }
    case 'C': {
        const std::size_t slot = reserve();
        const std::string className = readString(':');
        const std::int64_t length = readInteger(':');
        expect('{', "to open the custom data");
        const std::size_t at = static_cast<std::size_t>(s_.i);
        const std::size_t n = s_.b.size();
        // The negative test comes first because the cast would turn -1 into a huge number.
        // Equality with the remaining bytes is refused too, as the closing brace must still follow
        // the payload.
        if (length < 0 || static_cast<std::uint64_t>(length) >= n - at || s_.b[at + static_cast<std::size_t>(length)] != '}')
            fail("Custom-serialized data length " + std::to_string(length) + " doesn't match", start);
        const std::string payload = decoded(s_.b.substr(at, static_cast<std::size_t>(length)));
        // Skips the payload and its brace. The payload stays one opaque text, so values inside it
        // take no reference numbers.
        s_.i = static_cast<std::int64_t>(at + static_cast<std::size_t>(length) + 1);
        JSONValue::Members members;
        members.push_back({JSONText("__class"), JSONValue::string(className)});
        members.push_back({JSONText("__serialized"), JSONValue::string(payload)});
        lastCount_ = 3;
        return fill(slot, JSONValue::object(std::move(members)));
    }
    case 'r':
    case 'R': {
        const std::int64_t index = readInteger(';');
        // References count from 1. In a:2:{i:0;s:1:"x";i:1;R:2;} the array is 1 and "x" is 2, so
        // the second element is a copy of "x".
        if (index < 1 || index > static_cast<std::int64_t>(values_.size()))
            fail("Reference " + std::to_string(index) + " points to no earlier value", start);
        const auto slot = static_cast<std::size_t>(index - 1);
        JSONValue value;
        std::int64_t count;
        if (values_[slot]) {
            value = *values_[slot];
            count = valueCounts_[slot];
        } else {
            // The slot is still empty, so the reference points to a container that encloses it. A
            // marker object stands in for the endless copy: a:1:{i:0;R:1;} becomes a list with one
            // object whose "__recursion" is 1.
            JSONValue::Members members;
            members.push_back({JSONText("__recursion"), JSONValue::number(index)});
            value = JSONValue::object(std::move(members));
            count = 2;
        }
        // Charges the full size of the copied value, not 1. Arrays that each refer twice to the
        // one before double in size at every step and so use up the budget quickly. The check
        // comes before the value is recorded.
        referenced_ = saturatingAdd(referenced_, count);
        if (referenced_ > referenceBudget)
            fail("References stand for more than 1,000,000 values \u2014 the data expands too far to convert", start);
        // r takes a number of its own in the table, while R shares the number of its target.
        // Mixing them up would shift every later reference.
        if (letter == 'r') return record(std::move(value), count);
        lastCount_ = count;
        return value;
    }
    default: break;
    }
    const auto b = static_cast<unsigned char>(letter);
    std::string shown;
    // A lone byte from 0x80 up isn't valid UTF-8, so the character with that code is shown
    // instead: byte 0xE9 appears as é.
    if (b < 0x80) shown = std::string(1, letter);
    else Unicode::appendUTF8(shown, b);
    fail("Unknown type \u2018" + MessageQuote::excerpt(shown) + "\u2019 (expected s, i, d, b, N, a, O, C, E, r or R)",
         start);
}

JSONValue PHPSerializeReader::readDocument() {
    JSONValue value = readValue(0, false);
    if (!atEnd()) fail("Unexpected " + s_.describeCharacter(s_.i) + " after the serialized value", s_.i);
    return value;
}

std::string phpFloatText(std::string_view text) {
    const std::optional<double> d = Numbers::parseDouble(text);
    if (!d) return std::string(text);
    if (std::isinf(*d)) return *d < 0 ? "-INF" : "INF";
    if (std::isnan(*d)) return std::string(text);
    // Whole numbers below 1e15 are written without fraction or exponent, so 2.0 gives 2. The bound
    // also keeps the cast within the integer range.
    if (*d == std::trunc(*d) && std::fabs(*d) < 1e15) return std::to_string(static_cast<std::int64_t>(*d));
    const std::string shortest = std::string(jsonNumberValue(*d)->text());
    const std::size_t e = shortest.find('e');
    if (e == std::string::npos) return shortest;
    // Rewrites the exponent in PHP's form: the mantissa gets a decimal point, the exponent a sign
    // and no leading zeros. 1e-07 becomes 1.0E-7 and 1e25 becomes 1.0E+25.
    std::string mantissa = shortest.substr(0, e);
    if (mantissa.find('.') == std::string::npos) mantissa += ".0";
    std::string exponent = shortest.substr(e + 1);
    std::string sign = "+";
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        sign = exponent.substr(0, 1);
        exponent.erase(0, 1);
    }
    const std::size_t nonZero = exponent.find_first_not_of('0');
    exponent = nonZero == std::string::npos ? "0" : exponent.substr(nonZero);
    return mantissa + "E" + sign + exponent;
}

std::string dataPackByteSize(std::int64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    return Numbers::fixed(static_cast<double>(bytes) / 1024.0, 1) + " KB";
}

namespace PHPSerializeConverter {

// Judges by the first bytes alone, so a match doesn't mean that the text will parse.
bool looksSerialized(std::string_view text) noexcept {
    if (text.starts_with("N;")) return true;
    if (text.size() < 3) return false;
    for (int k = 0; k < 3; ++k)
        if (static_cast<unsigned char>(text[static_cast<std::size_t>(k)]) >= 0x80) return false;
    const char first = text[0];
    // r and R are left out: at the start of a text there is no earlier value for them to name, and
    // the reader would refuse them.
    const bool letter = first == 'a' || first == 's' || first == 'i' || first == 'd' || first == 'b' || first == 'O' ||
                        first == 'C' || first == 'E';
    return letter && text[1] == ':' && (text[2] == '-' || (text[2] >= '0' && text[2] <= '9'));
}

namespace {

// The length counts bytes, and the text is written without escapes because a reader goes by that
// length: é gives s:2:"é";.
void appendString(std::string& out, std::string_view text) {
    out += "s:";
    out += std::to_string(text.size());
    out += ":\"";
    out += text;
    out += "\";";
}

// Leaves out the type letter and the terminator, which differ between class names and enumeration
// cases.
void appendQuotedName(std::string& out, std::string_view text) {
    out += std::to_string(text.size());
    out += ":\"";
    out += text;
    out += '"';
}

std::optional<std::int64_t> integerOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    if (digits[0] == '+') digits.remove_prefix(1);
    return Numbers::parseInteger(digits);
}

}  // namespace

void serialize(const JSONValue& value, std::string& out, std::int64_t depth) {
    switch (value.kind()) {
    case JSONValueKind::null: out += "N;"; return;
    case JSONValueKind::boolean: out += *value.boolValue() ? "b:1;" : "b:0;"; return;
    case JSONValueKind::string: appendString(out, value.text()); return;
    case JSONValueKind::number: {
        const std::string_view text = value.text();
        if (looksLikeIntegerText(text)) {
            // An integer text that yields no 64-bit value falls through and is written as a float.
            if (const auto n = integerOf(text)) {
                out += "i:";
                out += std::to_string(*n);
                out += ';';
                return;
            }
        }
        out += "d:";
        out += phpFloatText(text);
        out += ';';
        return;
    }
    // PHP arrays carry their keys, so positions are written as integer keys: ["a"] gives
    // a:1:{i:0;s:1:"a";}.
    case JSONValueKind::array: {
        const auto elements = value.elements();
        out += "a:";
        out += std::to_string(elements.size());
        out += ":{";
        for (std::size_t k = 0; k < elements.size(); ++k) {
            out += "i:";
            out += std::to_string(k);
            out += ';';
            serialize(elements[k], out, depth + 1);
        }
        out += '}';
        return;
    }
    case JSONValueKind::object: break;
    }
    const auto members = value.members();
    const JSONValue* className = nullptr;
    const JSONValue* payload = nullptr;
    for (const JSONMember& m : members) {
        // With duplicate names the first member counts.
        if (!className && m.key == "__class") className = &m.value;
        if (!payload && m.key == "__serialized") payload = &m.value;
    }
    if (className && className->isString()) {
        // The custom form has room for just the name and the payload, so other members are not
        // written.
        if (payload && payload->isString()) {
            out += "C:";
            appendQuotedName(out, className->text());
            out += ':';
            out += std::to_string(payload->text().size());
            out += ":{";
            out += payload->text();
            out += '}';
            return;
        }
        std::size_t count = 0;
        // Uses the same test as the loop below, so the written count matches the pairs even if
        // "__class" occurs twice.
        for (const JSONMember& m : members) count += m.key == "__class" ? 0 : 1;
        out += "O:";
        appendQuotedName(out, className->text());
        out += ':';
        out += std::to_string(count);
        out += ":{";
        for (const JSONMember& m : members) {
            if (m.key == "__class") continue;
            appendString(out, m.key.view());
            serialize(m.value, out, depth + 1);
        }
        out += '}';
        return;
    }
    // "__enum" has to be the sole member; beside others it is an ordinary array key.
    if (members.size() == 1 && members[0].key == "__enum" && members[0].value.isString()) {
        out += "E:";
        appendQuotedName(out, members[0].value.text());
        out += ';';
        return;
    }
    out += "a:";
    out += std::to_string(members.size());
    out += ":{";
    for (const JSONMember& m : members) {
        const std::string_view key = m.key.view();
        const std::optional<std::int64_t> n = Numbers::parseInteger(key);
        // PHP turns canonical integer strings into integer keys, and comparing the text after a
        // round trip finds just those. "5" becomes i:5; while "05" and "+5" stay strings.
        if (n && Numbers::integerText(*n) == key) {
            out += "i:";
            out += key;
            out += ';';
        } else {
            appendString(out, key);
        }
        serialize(m.value, out, depth + 1);
    }
    out += '}';
}

DataConversion convert(std::string_view input, DataDirection direction, const PHPSerializeOptions& options,
                       const CancellationToken* token) {
    const std::string_view trimmed = Unicode::trimmed(input);
    if (trimmed.empty()) return DataConversion::empty();
    try {
        if (direction == DataDirection::forward) {
            PHPSerializeReader reader(trimmed, options.repairLengths, token);
            const JSONValue value = reader.readDocument();
            std::string out;
            JSONTool::write(value, out, true, indentUnit(options.indent));
            DataConversion result{std::move(out), std::nullopt, dataPackShapeSummary(value), std::nullopt};
            // Repairs change how the input was read, so their number is reported with the result.
            if (reader.repairs() > 0) result.detail = "repaired " + dataPackCount(reader.repairs(), "string length");
            return result;
        }
        const JSONValue value = DataConversion::parseJSONInput(input);
        std::string out;
        serialize(value, out, 0);
        std::string summary = dataPackByteSize(static_cast<std::int64_t>(out.size())) + " serialized";
        return DataConversion{std::move(out), std::nullopt, std::move(summary), std::nullopt};
    } catch (const SourceError& e) {
        return DataConversion::failure(e);
    } catch (const DataPackCancelled& e) {
        return DataConversion::failure(e);
    }
}

}  // namespace PHPSerializeConverter

}  // namespace tinkerdesk
