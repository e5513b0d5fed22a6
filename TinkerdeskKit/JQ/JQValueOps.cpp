/*
 * Carries out jq's operators and accessors on JSON values: arithmetic, comparison, indexing,
 * slicing, iteration, negation and compact text output. The two binary overloads send comparisons
 * to compareValues and the rest to arithmetic, while index resolves a key through lastMember,
 * arrayIndex, slice or subarrayIndices depending on its kind. Numbers are stored as text and read
 * through plainInteger or readNumber when a computation needs them. Type errors come back as the
 * status from context.raise, whereas exceeding a size limit throws JQAbort, so callers must expect
 * both routes. Loops and copies whose cost grows with the input report it through context.work or
 * context.tick.
 */
#include "TinkerdeskKit/JQ/JQValueOps.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQKeyIndex.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JQ {

namespace {

// Tests eight bytes per step by masking the top bit of each, then finishes the remaining zero to
// seven bytes singly. For 19 bytes that is two words and three single bytes. Empty text counts as
// ASCII.
bool allASCII(std::string_view text) noexcept {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        // Copied with memcpy because the text may start at an address not aligned for a 64-bit
        // read.
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// Object keys are the same key when canonically equivalent. keyASCII says
// whether key is plain ASCII (asked once per lookup, not once per member).
bool keyEquals(std::string_view member, std::string_view key, bool keyASCII) {
    if (member.size() == key.size() && std::memcmp(member.data(), key.data(), key.size()) == 0) return true;
    // Both sides must be ASCII before differing bytes settle the matter. A non-ASCII member can be
    // canonically equivalent to an ASCII key, as the Kelvin sign U+212A is to K, so testing the
    // key alone would miss matches.
    if (keyASCII && allASCII(member)) return false;
    return Unicode::textEquals(member, key);
}

bool keyEquals(std::string_view a, std::string_view b) { return keyEquals(a, b, allASCII(b)); }


// Tries the cheapest reading first: plain integers, then from_chars, then the slower fallback. The
// from_chars result counts only if it consumed the whole text, so a number followed by other
// characters is not accepted half read.
double readNumber(std::string_view text) {
    std::int64_t integer;
    if (plainInteger(text, integer)) return static_cast<double>(integer);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) return value;
    // Out-of-range magnitudes and anything unusual: the C library's reading.
    return JQ::doubleValue(text);
}

// Returns -1, 0 or 1. Identical text is equal without parsing; otherwise the order is that of the
// doubles, so 1 and 1.0 are equal, and so are 9007199254740992 and 9007199254740993, which round
// to the same double.
int compareNumbers(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    const double x = readNumber(a);
    const double y = readNumber(b);
    return (x > y) - (x < y);
}

std::string pairMessage(const JSONValue& left, const JSONValue& right, std::string_view suffix) {
    std::string message = valueDescription(left);
    message += " and ";
    message += valueDescription(right);
    message += suffix;
    return message;
}

// Modulo shares the division wording through the default case. Comparison operators don't get
// here, since both binary overloads divert them before calling arithmetic.
std::string_view suffixOf(JQBinaryOp op) noexcept {
    switch (op) {
    case JQBinaryOp::add: return " cannot be added";
    case JQBinaryOp::subtract: return " cannot be subtracted";
    case JQBinaryOp::multiply: return " cannot be multiplied";
    default: return " cannot be divided";
    }
}

JSONValue stringRepeated(const JSONValue& text, double times, JQContext& context) {
    // Written as a negated test so that NaN, for which every comparison is false, also yields null
    // along with zero and negative counts.
    if (!(times > 0)) return JSONValue::null();
    // A fraction below one still gives one copy, and larger counts are truncated: 0.3 gives 1 and
    // 2.7 gives 2. The cap at 1e9 comes before the cast because converting a double beyond the
    // integer's range is undefined.
    const std::uint64_t count = times < 1 ? 1 : static_cast<std::uint64_t>(std::min(times, 1e9));
    const std::string_view piece = text.text();
    if (piece.empty()) return text;
    // Checked before anything is reserved, so a huge count fails on the limit and not on the
    // allocation.
    checkStringBytes(context, count * piece.size());
    // The text doubles until it is more than half done, then takes the rest
    // of itself: a few large copies instead of count small ones.
    const std::size_t total = static_cast<std::size_t>(count * piece.size());
    std::string out;
    out.reserve(total);
    out.append(piece);
    while (out.size() < total) {
        // What has been written is always a whole number of pieces, so copying from its start
        // continues the pattern. Three bytes repeated five times grow 3, 6, 12 and then take the
        // last 3 to reach 15.
        const std::size_t more = std::min(out.size(), total - out.size());
        context.work(more / 64);
        out.append(out.data(), more);
    }
    return JSONValue::string(out);
}

// UTF-8 byte offset of each scalar of text, and the text's length at the end.
std::vector<std::size_t> scalarOffsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    offsets.reserve(text.size() + 1);
    std::size_t at = 0;
    while (at < text.size()) {
        offsets.push_back(at);
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, at);
        // An undecodable position has length zero and is stepped over as one byte; without that
        // the loop would not advance.
        at += d.length == 0 ? 1 : d.length;
    }
    // The closing entry lets a caller use the scalar count itself as an end position, and makes
    // the number of scalars one less than the size of the list.
    offsets.push_back(text.size());
    return offsets;
}

// movable is &left when the caller gives left up (then a uniquely held
// array can grow in place), else nullptr.
JQStatus arithmetic(JQBinaryOp op, const JSONValue& left, JSONValue* movable, const JSONValue& right,
                    JQContext& context, JSONValue& out) {
    const JSONValueKind lk = left.kind();
    const JSONValueKind rk = right.kind();
    switch (op) {
    case JQBinaryOp::add:
        // Null is the neutral element of addition on either side, so these two tests come before
        // the kinds are compared. Null plus null takes this branch and stays null.
        if (lk == JSONValueKind::null) {
            out = right;
            return JQStatus::ok();
        }
        if (rk == JSONValueKind::null) {
            out = movable ? std::move(*movable) : left;
            return JQStatus::ok();
        }
        // Each break out of the operator switch leads to the shared type error at the end. Two
        // booleans have equal kinds but no case below, so they end there too.
        if (lk != rk) break;
        switch (lk) {
        case JSONValueKind::number: {
            std::int64_t a, b;
            // Two plain integers are added as integers; any other pair goes through double.
            if (plainInteger(left.text(), a) && plainInteger(right.text(), b)) {
                out = JSONValue::number(a + b);
            } else {
                out = numberValue(readNumber(left.text()) + readNumber(right.text()));
            }
            return JQStatus::ok();
        }
        case JSONValueKind::string: {
            const std::string_view a = left.text();
            const std::string_view b = right.text();
            checkStringBytes(context, std::uint64_t{a.size()} + b.size());
            context.work((a.size() + b.size()) / 64);
            std::string joined;
            joined.reserve(a.size() + b.size());
            joined.append(a).append(b);
            out = JSONValue::string(joined);
            return JQStatus::ok();
        }
        case JSONValueKind::array: {
            // Taken before the move below: left and *movable are the same object, so left must not
            // be read once joined has taken its content.
            const std::size_t total = left.childCount() + right.childCount();
            checkArrayLength(context, total);
            JSONValue joined = movable ? std::move(*movable) : left;
            // Adding an empty array returns before mutableElements is called, so no separate copy
            // of the list is requested for nothing.
            if (right.childCount() == 0) {
                out = std::move(joined);
                return JQStatus::ok();
            }
            context.work(right.childCount());
            JSONValue::Elements& elements = joined.mutableElements();
            // insert grows the list geometrically; reserving the exact total
            // would reallocate it at every `+` of a reduce loop.
            const JSONValue::ElementSpan more = right.elements();
            elements.insert(elements.end(), more.begin(), more.end());
            out = std::move(joined);
            return JQStatus::ok();
        }
        case JSONValueKind::object:
            // Object addition and object multiplication differ just in the last argument given to
            // merge.
            out = merge(left.members(), right.members(), false);
            return JQStatus::ok();
        default: break;
        }
        break;
    case JQBinaryOp::subtract:
        if (lk == JSONValueKind::number && rk == JSONValueKind::number) {
            std::int64_t a, b;
            if (plainInteger(left.text(), a) && plainInteger(right.text(), b)) {
                out = JSONValue::number(a - b);
            } else {
                out = numberValue(readNumber(left.text()) - readNumber(right.text()));
            }
            return JQStatus::ok();
        }
        if (lk == JSONValueKind::array && rk == JSONValueKind::array) {
            const JSONValue::ElementSpan removed = right.elements();
            JSONValue::Elements kept;
            kept.reserve(left.childCount());
            // Keeps the order of the left side and drops each occurrence of a removed value:
            // [1,2,1,3] minus [1] is [2,3]. The cost is up to the product of both lengths.
            for (const JSONValue& element : left.elements()) {
                // Every comparison counts as a step, so that large operands
                // still notice the deadline.
                const bool drop = std::any_of(removed.begin(), removed.end(), [&](const JSONValue& r) {
                    context.tick();
                    return compare(element, r) == 0;
                });
                if (!drop) kept.push_back(element);
            }
            out = JSONValue::array(std::move(kept));
            return JQStatus::ok();
        }
        break;
    case JQBinaryOp::multiply:
        // Repetition accepts its operands in either order, so "ab" * 3 and 3 * "ab" both give
        // "ababab".
        if (lk == JSONValueKind::string && rk == JSONValueKind::number) {
            out = stringRepeated(left, readNumber(right.text()), context);
            return JQStatus::ok();
        }
        if (lk == JSONValueKind::number && rk == JSONValueKind::string) {
            out = stringRepeated(right, readNumber(left.text()), context);
            return JQStatus::ok();
        }
        if (lk == JSONValueKind::number && rk == JSONValueKind::number) {
            // Unlike addition and subtraction there is no integer route here: the product is
            // always computed in double.
            out = numberValue(readNumber(left.text()) * readNumber(right.text()));
            return JQStatus::ok();
        }
        if (lk == JSONValueKind::object && rk == JSONValueKind::object) {
            out = merge(left.members(), right.members(), true);
            return JQStatus::ok();
        }
        break;
    case JQBinaryOp::divide:
        if (lk == JSONValueKind::number && rk == JSONValueKind::number) {
            const double divisor = readNumber(right.text());
            if (divisor == 0)
                return context.raise(pairMessage(left, right, " cannot be divided because the divisor is zero"));
            out = numberValue(readNumber(left.text()) / divisor);
            return JQStatus::ok();
        }
        if (lk == JSONValueKind::string && rk == JSONValueKind::string) {
            // Splitting scans the text, so the work is charged by the length of the left string
            // before it starts.
            context.work(left.text().size() / 16);
            const std::vector<std::string_view> pieces = splitString(left.text(), right.text());
            JSONValue::Elements elements;
            elements.reserve(pieces.size());
            for (const std::string_view piece : pieces) elements.push_back(JSONValue::string(piece));
            out = JSONValue::array(std::move(elements));
            return JQStatus::ok();
        }
        break;
    case JQBinaryOp::modulo:
        if (lk == JSONValueKind::number && rk == JSONValueKind::number) {
            const double a = readNumber(left.text());
            const double b = readNumber(right.text());
            // Keeps both operands inside the range of a 64-bit integer before the casts below,
            // which would otherwise be undefined. NaN, infinities and larger magnitudes give null,
            // not an error.
            if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) >= 9e18 || std::fabs(b) >= 9e18) {
                out = JSONValue::null();
                return JQStatus::ok();
            }
            const std::int64_t divisor = static_cast<std::int64_t>(std::trunc(b));
            // Tested after truncation, so a divisor of 0.5 counts as zero and raises the error as
            // well.
            if (divisor == 0)
                return context.raise(pairMessage(left, right, " cannot be divided because the divisor is zero"));
            const std::int64_t dividend = static_cast<std::int64_t>(std::trunc(a));
            // The magnitude test above excludes the smallest 64-bit integer, so this negation
            // can't overflow. The sign of the divisor has no effect and the result takes that of
            // the dividend: 5 % -3 is 2, -5 % 3 is -2, and 5.9 % 2.9 is 5 % 2, which is 1.
            const std::int64_t magnitude = divisor < 0 ? -divisor : divisor;
            out = JSONValue::number(dividend % magnitude);
            return JQStatus::ok();
        }
        break;
    default: break;
    }
    // Reached by each pair of kinds that the operator has no rule for.
    return context.raise(pairMessage(left, right, suffixOf(op)));
}

}  // namespace

bool keysEqual(std::string_view a, std::string_view b) { return keyEquals(a, b); }

// Gives 0 for a value that isn't a number, so a caller that must tell that from a real zero has to
// check the kind first.
double doubleValue(const JSONValue& number) {
    if (!number.isNumber()) return 0;
    return readNumber(number.text());
}

// A size equal to the limit still passes. A negative limit refuses everything, even zero bytes;
// testing it first matters because the cast would turn it into an enormous allowance. Throws
// instead of returning a status, so callers need no error path of their own.
void checkStringBytes(const JQContext& context, std::uint64_t bytes) {
    if (context.limits.maxStringBytes < 0 || bytes > static_cast<std::uint64_t>(context.limits.maxStringBytes))
        throw JQAbort("A string grew too large");
}

// Follows the same rules as checkStringBytes, but against maxCollected: a count equal to the limit
// passes and a negative limit refuses every count.
void checkArrayLength(const JQContext& context, std::uint64_t count) {
    if (context.limits.maxCollected < 0 || count > static_cast<std::uint64_t>(context.limits.maxCollected))
        throw JQAbort("An array grew too large");
}

// Appends to out without clearing it, which is what lets the recursion build one text. Members are
// written as they are stored, so repeated keys all appear. The recursion goes as deep as the
// containers are nested.
void appendCompactJSON(std::string& out, const JSONValue& value, JQContext& context) {
    // Scalars, and containers of a few thousand scalars at most, go to the
    // writer in one piece; larger containers are written member by member.
    constexpr std::size_t wholeLimit = 4096;
    // A container is flat when no child has children of its own, so [1,[],{}] is flat and [1,[2]]
    // is not. The size test comes first and keeps the scan itself to at most 4096 children.
    const auto flat = [](const JSONValue& container) {
        if (container.childCount() > wholeLimit) return false;
        for (const JSONValue& element : container.elements())
            if (element.childCount() > 0) return false;
        for (const JSONMember& member : container.members())
            if (member.value.childCount() > 0) return false;
        return true;
    };
    // The writer's scalars: numbers as stored, strings quoted.
    switch (value.kind()) {
    case JSONValueKind::null: out += "null"; return;
    case JSONValueKind::boolean: out += *value.boolValue() ? "true" : "false"; return;
    case JSONValueKind::number: out += value.text(); return;
    case JSONValueKind::string:
        context.work(value.text().size() / 64);
        JSONTool::appendQuoted(out, value.text());
        return;
    default: break;
    }
    if (value.childCount() == 0 || flat(value)) {
        // out may already hold text from the enclosing containers, so the work is charged on the
        // bytes added here and not on the total length.
        const std::size_t before = out.size();
        JSONTool::write(value, out, false, "");
        context.work(1 + (out.size() - before) / 64);
        return;
    }
    bool first = true;
    if (value.isArray()) {
        out += '[';
        for (const JSONValue& element : value.elements()) {
            if (!first) out += ',';
            first = false;
            // Charged per child in addition to what the recursive call reports.
            context.work(1);
            appendCompactJSON(out, element, context);
        }
        out += ']';
        return;
    }
    out += '{';
    for (const JSONMember& member : value.members()) {
        if (!first) out += ',';
        first = false;
        context.work(1);
        JSONTool::appendQuoted(out, member.key.view());
        out += ':';
        appendCompactJSON(out, member.value, context);
    }
    out += '}';
}

// Searches from the back so that the last of several equal keys wins, and returns nullptr when
// there is none. The result points into the object's own storage and is valid just as long as that
// is unchanged.
const JSONValue* lastMember(const JSONValue& object, std::string_view key) noexcept {
    const JSONValue::MemberSpan members = object.members();
    const bool keyASCII = allASCII(key);
    for (std::size_t i = members.size(); i-- > 0;)
        if (keyEquals(members[i].key.view(), key, keyASCII)) return &members[i].value;
    return nullptr;
}

// Rounds down and then counts negative positions from the end. With three elements 1.7 gives 1, -1
// gives 2, -0.5 floors to -1 and also gives 2, while 3 and -4 give nothing. The 1e15 bound keeps
// the cast to an integer defined.
std::optional<std::size_t> arrayIndex(double position, std::size_t count) noexcept {
    if (!std::isfinite(position) || std::fabs(position) >= 1e15) return std::nullopt;
    std::int64_t i = static_cast<std::int64_t>(std::floor(position));
    if (i < 0) i += static_cast<std::int64_t>(count);
    if (i < 0 || i >= static_cast<std::int64_t>(count)) return std::nullopt;
    return static_cast<std::size_t>(i);
}

// Resolves plain integers without going through double; other spellings, such as fractions, go to
// the overload above and are rounded down there.
std::optional<std::size_t> arrayIndex(std::string_view numberText, std::size_t count) noexcept {
    std::int64_t integer;
    if (plainInteger(numberText, integer)) {
        if (integer < 0) integer += static_cast<std::int64_t>(count);
        if (integer < 0 || integer >= static_cast<std::int64_t>(count)) return std::nullopt;
        return static_cast<std::size_t>(integer);
    }
    return arrayIndex(readNumber(numberText), count);
}

// Turns one end of a slice into a position from 0 to count. Out-of-range bounds are clamped, not
// refused: with five elements -2 becomes 3, -9 becomes 0 and 8 becomes 5. A null bound takes the
// fallback, and out is left unset when the bound is neither null nor a number.
JQStatus sliceBound(const JSONValue& bound, std::size_t fallback, bool roundUp, std::size_t count,
                    JQContext& context, std::size_t& out) {
    if (bound.isNull()) {
        out = fallback;
        return JQStatus::ok();
    }
    if (!bound.isNumber()) return context.raise("Start and end indices of an array slice must be numbers");
    const double d = readNumber(bound.text());
    const auto length = static_cast<double>(count);
    if (!std::isfinite(d)) {
        // NaN is not greater than zero, so it lands on 0 together with negative infinity.
        out = d > 0 ? count : 0;
        return JQStatus::ok();
    }
    // Starts round down and ends round up, so a fractional slice covers each element it touches:
    // 1.2 to 2.5 becomes 1 to 3.
    double position = roundUp ? std::ceil(d) : std::floor(d);
    position = std::clamp(position, -1e15, 1e15);
    if (position < 0) position += length;
    position = std::clamp(position, 0.0, length);
    out = static_cast<std::size_t>(position);
    return JQStatus::ok();
}

// Arrays are cut by element and strings by Unicode scalar, not by byte; null stays null.
JQStatus slice(const JSONValue& value, const JSONValue& from, const JSONValue& to, JQContext& context,
               JSONValue& out) {
    if (value.isNull()) {
        out = JSONValue::null();
        return JQStatus::ok();
    }
    if (value.isArray()) {
        const JSONValue::ElementSpan elements = value.elements();
        std::size_t start, end;
        JQ_TRY(sliceBound(from, 0, false, elements.size(), context, start));
        JQ_TRY(sliceBound(to, elements.size(), true, elements.size(), context, end));
        // A reversed range such as 3 to 1 becomes empty. Without this the iterators below would be
        // in the wrong order, and in the string case the length would wrap around.
        end = std::max(end, start);
        // A slice that covers everything hands back the value itself instead of building a new
        // element list.
        if (start == 0 && end == elements.size()) {
            out = value;
        } else {
            out = JSONValue::array(JSONValue::Elements(elements.begin() + static_cast<std::ptrdiff_t>(start),
                                                       elements.begin() + static_cast<std::ptrdiff_t>(end)));
        }
        return JQStatus::ok();
    }
    if (value.isString()) {
        const std::string_view text = value.text();
        context.work(text.size() / 16);
        // Bounds are resolved in scalars and then mapped to bytes. In "héllo" the offsets are 0,
        // 1, 3, 4, 5, 6, so the slice from 1 to 2 takes two bytes from offset 1, which is "é".
        const std::vector<std::size_t> offsets = scalarOffsets(text);
        const std::size_t scalars = offsets.size() - 1;
        std::size_t start, end;
        JQ_TRY(sliceBound(from, 0, false, scalars, context, start));
        JQ_TRY(sliceBound(to, scalars, true, scalars, context, end));
        end = std::max(end, start);
        out = JSONValue::string(text.substr(offsets[start], offsets[end] - offsets[start]));
        return JQStatus::ok();
    }
    return context.raise("Cannot index " + std::string(jqTypeName(value)) + " with object");
}

// Finds the start of each match, overlapping ones included: [1,2,1] in [1,2,1,2,1] gives 0 and 2.
// An empty sub matches nowhere.
std::vector<std::size_t> subarrayIndices(JSONValue::ElementSpan sub, JSONValue::ElementSpan array, JQContext& context) {
    std::vector<std::size_t> positions;
    if (sub.empty() || sub.size() > array.size()) return positions;
    // Adding on the left avoids subtracting unsigned sizes. Each comparison ticks, since the
    // nested loops can cost the product of both lengths.
    for (std::size_t i = 0; i + sub.size() <= array.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < sub.size() && all; ++k) {
            context.tick();
            all = compare(array[i + k], sub[k]) == 0;
        }
        if (all) positions.push_back(i);
    }
    return positions;
}

// The kind of the key selects the operation: a string looks up a member, a number an element, an
// object slices, and an array searches for itself as a run of elements. A missing member or
// element gives null without an error, and null can be indexed by null, a string, a number or a
// slice object.
JQStatus index(const JSONValue& value, const JSONValue& key, JQContext& context, JSONValue& out) {
    switch (key.kind()) {
    case JSONValueKind::string:
        if (value.isObject()) {
            context.work(value.childCount() / 4);
            const JSONValue* member = lastMember(value, key.text());
            out = member != nullptr ? *member : JSONValue::null();
            return JQStatus::ok();
        }
        if (value.isNull()) {
            out = JSONValue::null();
            return JQStatus::ok();
        }
        return context.raise("Cannot index " + std::string(jqTypeName(value)) + " with \"" + std::string(key.text()) +
                             "\"");
    case JSONValueKind::number:
        if (value.isArray()) {
            const JSONValue::ElementSpan elements = value.elements();
            const std::optional<std::size_t> i = arrayIndex(key.text(), elements.size());
            out = i ? elements[*i] : JSONValue::null();
            return JQStatus::ok();
        }
        if (value.isNull()) {
            out = JSONValue::null();
            return JQStatus::ok();
        }
        break;
    case JSONValueKind::object:
        if (value.isArray() || value.isString() || value.isNull()) {
            // A missing start or end becomes null, which sliceBound reads as the beginning or the
            // end of the value.
            const JSONValue* start = lastMember(key, "start");
            const JSONValue* end = lastMember(key, "end");
            return slice(value, start ? *start : JSONValue::null(), end ? *end : JSONValue::null(), context, out);
        }
        break;
    case JSONValueKind::array:
        if (value.isArray()) {
            const std::vector<std::size_t> positions = subarrayIndices(key.elements(), value.elements(), context);
            JSONValue::Elements numbers;
            numbers.reserve(positions.size());
            for (const std::size_t p : positions) numbers.push_back(JSONValue::number(static_cast<std::int64_t>(p)));
            out = JSONValue::array(std::move(numbers));
            return JQStatus::ok();
        }
        break;
    case JSONValueKind::null:
        if (value.isNull()) {
            out = JSONValue::null();
            return JQStatus::ok();
        }
        break;
    case JSONValueKind::boolean: break;
    }
    return context.raise("Cannot index " + std::string(jqTypeName(value)) + " with " + std::string(jqTypeName(key)));
}

// Lets memberValues and iterate walk the stored members directly in the usual case, and build a
// deduplicated list only when a key repeats.
bool hasDuplicateKeys(JSONValue::MemberSpan members) {
    const std::size_t n = members.size();
    if (n < 2) return false;
    const JQWorkMeter meter;
    meter(n / 8);
    // Keys outside ASCII can be equal without having the same bytes, so one such key sends the
    // whole object to the full deduplication, and a shorter result means a repeat. Past this loop
    // all keys are ASCII and comparing bytes is enough.
    for (const JSONMember& member : members)
        if (!allASCII(member.key.view())) return uniqueMembersKeepingLast(members).size() != n;
    // Up to 16 keys need at most 120 comparisons, which avoids building an index for small
    // objects.
    if (n <= 16) {
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t k = 0; k < i; ++k)
                if (members[i].key.view() == members[k].key.view()) return true;
        return false;
    }
    KeyIndex<std::string_view> seen(n);
    for (const JSONMember& member : members) {
        meter(1);
        if (!seen.tryEmplace(member.key.view(), 0).second) return true;
    }
    return false;
}

// Gives one value per distinct key; where a key repeats, the last value counts, in agreement with
// lastMember.
std::vector<JSONValue> memberValues(const JSONValue& object) {
    std::vector<JSONValue> values;
    const JSONValue::MemberSpan members = object.members();
    values.reserve(members.size());
    if (!hasDuplicateKeys(members)) {
        for (const JSONMember& member : members) values.push_back(member.value);
    } else {
        // The deduplicated members are a temporary list, so their values can be moved out; the
        // object itself is not touched.
        for (JSONMember& member : uniqueMembersKeepingLast(members)) values.push_back(std::move(member.value));
    }
    return values;
}

// Passes on elements or member values in turn, with repeated keys reduced as in memberValues.
// Scalars, null included, raise an error, while an empty container emits nothing and succeeds.
JQStatus iterate(const JSONValue& value, JQContext& context, JQEmit emit) {
    if (value.isArray()) {
        for (const JSONValue& element : value.elements()) JQ_TRY(emit(element));
        return JQStatus::ok();
    }
    if (value.isObject()) {
        const JSONValue::MemberSpan members = value.members();
        if (!hasDuplicateKeys(members)) {
            for (const JSONMember& member : members) JQ_TRY(emit(member.value));
            return JQStatus::ok();
        }
        for (JSONMember& member : uniqueMembersKeepingLast(members)) JQ_TRY(emit(std::move(member.value)));
        return JQStatus::ok();
    }
    return context.raise("Cannot iterate over " + valueDescription(value));
}

// Works on the number's text, so digits that a double couldn't hold survive.
JQStatus negate(const JSONValue& value, JQContext& context, JSONValue& out) {
    if (!value.isNumber()) return context.raise(valueDescription(value) + " cannot be negated");
    const std::string_view text = value.text();
    if (!text.empty() && text[0] == '-') {
        out = JSONValue::number(text.substr(1));
    } else if (readNumber(text) == 0) {
        out = JSONValue::number("0");
    } else {
        std::string negated;
        negated.reserve(text.size() + 1);
        negated += '-';
        negated += text;
        out = JSONValue::number(negated);
    }
    return JQStatus::ok();
}

// Pairs of numbers use this file's compareNumbers and other pairs the general order, so values of
// different kinds can be compared too. The status is always ok.
JQStatus compareValues(JQBinaryOp op, const JSONValue& left, const JSONValue& right, JSONValue& out) {
    const int order =
        left.isNumber() && right.isNumber() ? compareNumbers(left.text(), right.text()) : compare(left, right);
    bool result = false;
    switch (op) {
    case JQBinaryOp::equal: result = order == 0; break;
    case JQBinaryOp::notEqual: result = order != 0; break;
    case JQBinaryOp::less: result = order < 0; break;
    case JQBinaryOp::lessEqual: result = order <= 0; break;
    case JQBinaryOp::greater: result = order > 0; break;
    case JQBinaryOp::greaterEqual: result = order >= 0; break;
    default: break;
    }
    out = JSONValue::boolean(result);
    return JQStatus::ok();
}

// Passes left twice, as the operand to read and as the one that may be moved from. Addition may
// take its content, so the caller must not rely on left afterwards.
JQStatus binary(JQBinaryOp op, JSONValue&& left, const JSONValue& right, JQContext& context, JSONValue& out) {
    if (isComparison(op)) return compareValues(op, left, right, out);
    return arithmetic(op, left, &left, right, context, out);
}

// Passes no movable operand, so left keeps its value and addition starts from a copy.
JQStatus binary(JQBinaryOp op, const JSONValue& left, const JSONValue& right, JQContext& context, JSONValue& out) {
    if (isComparison(op)) return compareValues(op, left, right, out);
    return arithmetic(op, left, nullptr, right, context, out);
}

}  // namespace tinkerdesk::JQ
