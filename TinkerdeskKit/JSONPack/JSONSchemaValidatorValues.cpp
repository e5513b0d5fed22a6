// The keywords that look at one instance value without descending into it:
// "type", "enum" and "const" for every value, the number bounds and
// "multipleOf", and the string length, "pattern" and "format" checks.

#include <cmath>
#include <string>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidation.h"
#include "TinkerdeskKit/Platform/Decimal.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONSchemaValidator {

namespace {

// Shown for each element of a failed "enum" and for a failed "const".
constexpr std::int64_t enumPreviewLength = 30;
// A ninth element and those after it are replaced by a single ellipsis in the message.
constexpr std::size_t enumPreviewCount = 8;
// Longer than the "enum" preview, since a "const" message shows just one value.
constexpr std::int64_t constPreviewLength = 40;

// Counts at or above this are not read as counts.
constexpr double countLimit = 1e15;

// Compares one type name from the schema with the kind of the instance. A number answers to
// "number" and, when its text is that of an integer, to "integer" as well. A name that is not one
// of these matches nothing.
bool matchesTypeName(const JSONValue& instance, std::string_view name) {
    switch (instance.kind()) {
    case JSONValueKind::object: return name == "object";
    case JSONValueKind::array: return name == "array";
    case JSONValueKind::string: return name == "string";
    case JSONValueKind::boolean: return name == "boolean";
    case JSONValueKind::null: return name == "null";
    case JSONValueKind::number:
        return name == "number" || (name == "integer" && JSONPackJSON::isIntegerText(instance.text()));
    }
    // Reached only if kind() holds a value outside the cases above.
    return false;
}

// ---------------------------------------------------------------------------
// Exact decimal divisibility for "multipleOf"

__extension__ typedef unsigned __int128 UInt128;

// The remainder of (digits of `value` followed by `zeros` zeros) divided by
// a divisor of at most 38 digits. Each step multiplies the running remainder
// by ten through additions, which stay below 2 × divisor < 2^128.
UInt128 remainderOf(const std::string& value, std::int64_t zeros, UInt128 divisor) {
    // The remainder so far, below the divisor after each step. For value "15", one zero and
    // divisor 4 it goes 1, then 15 mod 4 = 3, then 30 mod 4 = 2, which is 150 mod 4.
    UInt128 r = 0;
    const auto step = [&](unsigned digit) {
        UInt128 times10 = 0;
        // Adds r ten times instead of multiplying, because r × 10 could pass 128 bits. Both terms
        // are below the divisor, so a single subtraction brings the sum back under it.
        for (int k = 0; k < 10; ++k) {
            times10 += r;
            if (times10 >= divisor) times10 -= divisor;
        }
        // A digit can hold a small divisor several times, as 9 holds 2 four times, so the
        // reduction after this is a loop and not one subtraction.
        times10 += digit;
        while (times10 >= divisor) times10 -= divisor;
        r = times10;
    };
    for (char c : value) step(static_cast<unsigned>(c - '0'));
    // Each zero digit multiplies the remainder by ten, which stands in for the 10^(a − b) factor
    // without writing the long number out.
    for (std::int64_t k = 0; k < zeros; ++k) step(0);
    return r;
}

// Expects decimal digits only, with no sign or point, and at most 38 of them: 10^38 is below
// 2^128, but a number of 39 digits may not fit.
UInt128 significandValue(const std::string& digits) {
    UInt128 v = 0;
    for (char c : digits) v = v * 10 + static_cast<unsigned>(c - '0');
    return v;
}

// Whether value / divisor is a whole number, computed exactly: value is
// A × 10^a and divisor B × 10^b with A and B free of trailing zeros; the
// quotient is whole when B divides A × 10^(a − b), and never when a < b,
// since A is then not a multiple of 10^(b − a).
bool isWholeMultiple(const Decimal& value, const Decimal& divisor) {
    // Zero is a multiple of every divisor and is settled before the exponents are compared, as the
    // rule for a < b holds only for a nonzero value.
    if (value.isZero()) return true;
    // For 1.5 and 0.25 the parts are 15 × 10^-1 and 25 × 10^-2, so the shift is 1 and 150 mod 25 =
    // 0: a multiple. With the two swapped the shift is -1 and the answer is no.
    const std::int64_t shift = static_cast<std::int64_t>(value.exponent()) - divisor.exponent();
    if (shift < 0) return false;
    return remainderOf(value.significand(), shift, significandValue(divisor.significand())) == 0;
}

// Works from the number texts where it can, because doubles mislead: 0.3 / 0.1 comes out slightly
// below 3, while the decimal parts 3 × 10^-1 and 1 × 10^-1 divide evenly. The caller has already
// made sure that the divisor is above zero.
bool isMultipleOf(std::string_view valueText, double value, std::string_view divisorText, double divisor) {
    const auto exactValue = Decimal::parse(valueText);
    const auto exactDivisor = Decimal::parse(divisorText);
    if (exactValue && exactDivisor && !exactDivisor->isZero()) return isWholeMultiple(*exactValue, *exactDivisor);
    // Used when a text has no usable decimal form. The tolerance absorbs rounding in the quotient,
    // and a quotient that overflows to infinity counts as not a multiple.
    const double quotient = value / divisor;
    return std::isfinite(quotient) && std::fabs(quotient - std::round(quotient)) < 1e-9;
}

}  // namespace

// ---------------------------------------------------------------------------
// Readers and helpers

std::optional<double> numberValue(std::string_view key, const JSONValue& schema) {
    // A missing member and one of another kind give the same empty result, so a Boolean
    // "exclusiveMinimum" is not taken for a bound by callers of this function.
    const JSONValue* member = schemaMember(key, schema);
    if (!member || !member->isNumber()) return std::nullopt;
    return Numbers::parseDouble(member->text());
}

// Reads a size bound, or gives nothing when the member is null, not a number, negative or too
// large, in which case the callers skip the keyword. It goes through a double, so 3.0 and 3e0 both
// read as 3.
std::optional<std::int64_t> countValue(const JSONValue* member) {
    if (!member || !member->isNumber()) return std::nullopt;
    const auto value = Numbers::parseDouble(member->text());
    // Written as a negated range so that a NaN, which fails both comparisons, is turned away too.
    // The upper limit also keeps the cast below within the range of int64.
    if (!value || !(*value >= 0 && *value < countLimit)) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

// Puts commas between the items and the conjunction before the last: a, b and c with "or" give "a,
// b or c", two items give "a or b", and one item is returned alone.
std::string joinedList(const std::vector<std::string>& items, std::string_view conjunction) {
    if (items.empty()) return {};
    std::string out;
    // Stops before the last item, which is appended after the conjunction.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (i > 0) out += ", ";
        out += items[i];
    }
    if (items.size() > 1) {
        out += ' ';
        out += conjunction;
        out += ' ';
    }
    out += items.back();
    return out;
}

// The names handled one by one come first, as they have rules of their own or borrow those of a
// related format; the rest are looked up in the format table.
bool formatMatches(std::string_view format, std::string_view value) {
    if (format == "regex") return RegexTool::compile(value, RegexTool::RegexFlags()).has_value();
    if (format == "uri-reference" || format == "iri-reference") return value.find(' ') == std::string_view::npos;
    if (format == "iri") return JSONPackFormats::matches(JSONPackFormat::uri, value);
    // The second test widens the first: text with an "@" anywhere passes even when the plain
    // e-mail rule refuses it.
    if (format == "idn-email")
        return JSONPackFormats::matches(JSONPackFormat::email, value) || value.find('@') != std::string_view::npos;
    if (format == "idn-hostname") return !value.empty();
    if (format == "json-pointer") return value.empty() || value.front() == '/';
    if (const auto known = jsonPackFormat(format)) return JSONPackFormats::matches(*known, value);
    // An unknown format name accepts every string, so a schema with custom formats does not fail
    // because of them.
    return true;
}

// ---------------------------------------------------------------------------
// Any instance

void Validation::checkType(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                           const Path& schemaPath, IssueList& issues) {
    // Without a "type" keyword every kind of value is accepted.
    const JSONValue* type = schemaMember("type", schema);
    if (!type) return;
    // The names are written out only for a message.
    std::vector<std::string> names;
    if (type->isString()) {
        if (matchesTypeName(instance, type->text())) return;
        names.emplace_back(type->text());
    } else if (type->isArray()) {
        // One matching element is enough. The names are collected in a second pass, so a value
        // that matches costs no string copies.
        for (const JSONValue& element : type->elements())
            if (element.isString() && matchesTypeName(instance, element.text())) return;
        for (const JSONValue& element : type->elements())
            if (element.isString()) names.emplace_back(element.text());
    }
    // Also reached when "type" is neither a string nor an array, or is an array without strings.
    // There is nothing to expect then, and no issue is recorded.
    if (names.empty()) return;
    issues.record(instancePath, schemaPath / "type", "type",
                  "Expected " + joinedList(names, "or") + ", got " + std::string(JSONPackJSON::typeName(instance)));
}

// Passes at the first element equal to the instance. An empty array has no such element, so it
// refuses every value.
void Validation::checkEnum(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                           const Path& schemaPath, IssueList& issues) {
    const JSONValue* allowed = schemaMember("enum", schema);
    if (!allowed || !allowed->isArray()) return;
    const JSONValue::ElementSpan elements = allowed->elements();
    for (const JSONValue& element : elements)
        if (JSONPackJSON::semanticEquals(element, instance)) return;
    std::string message = "Must be one of: ";
    for (std::size_t i = 0; i < elements.size() && i < enumPreviewCount; ++i) {
        if (i > 0) message += ", ";
        message += JSONTool::compactPreview(elements[i], enumPreviewLength);
    }
    // Nine elements show the first eight and then the ellipsis; exactly eight show no ellipsis.
    if (elements.size() > enumPreviewCount) message += ", \u2026";
    issues.record(instancePath, schemaPath / "enum", "enum", std::move(message));
}

void Validation::checkConst(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                            const Path& schemaPath, IssueList& issues) {
    // The pointer is null only when the keyword is absent. A "const" of null is a member like
    // others and is compared with the instance.
    const JSONValue* expected = schemaMember("const", schema);
    if (!expected || JSONPackJSON::semanticEquals(*expected, instance)) return;
    issues.record(instancePath, schemaPath / "const", "const",
                  "Must equal " + JSONTool::compactPreview(*expected, constPreviewLength));
}

// ---------------------------------------------------------------------------
// Numbers

void Validation::checkNumberKeywords(std::string_view numberText, const JSONValue& schema,
                                     const Path& instancePath, const Path& schemaPath,
                                     IssueList& issues) {
    // Bounds are compared as doubles, but messages quote the number as it was written. A text that
    // gives no double skips all the checks here.
    const auto parsed = Numbers::parseDouble(numberText);
    if (!parsed) return;
    const double x = *parsed;
    const std::string got = " (got " + std::string(numberText) + ")";

    // These two keywords have two meanings. As Booleans they only change how "minimum" and
    // "maximum" compare; as numbers they are bounds of their own. Because boolValue is empty for a
    // number and numberValue is empty for a Boolean, one keyword cannot act in both ways.
    const JSONValue* exclusiveMinimum = schemaMember("exclusiveMinimum", schema);
    const JSONValue* exclusiveMaximum = schemaMember("exclusiveMaximum", schema);
    // Older drafts make "minimum" and "maximum" exclusive with a Boolean.
    const bool minimumIsExclusive = exclusiveMinimum && exclusiveMinimum->boolValue().value_or(false);
    const bool maximumIsExclusive = exclusiveMaximum && exclusiveMaximum->boolValue().value_or(false);

    // With a minimum of 5, the value 5 passes by default and fails when "exclusiveMinimum" is
    // true.
    if (const auto m = numberValue("minimum", schema)) {
        if (minimumIsExclusive ? x <= *m : x < *m)
            issues.record(instancePath, schemaPath / "minimum", "minimum",
                          std::string(minimumIsExclusive ? "Must be > " : "Must be \u2265 ") +
                              JSONPackJSON::numberText(*m) + got);
    }
    if (const auto m = numberValue("maximum", schema)) {
        if (maximumIsExclusive ? x >= *m : x > *m)
            issues.record(instancePath, schemaPath / "maximum", "maximum",
                          std::string(maximumIsExclusive ? "Must be < " : "Must be \u2264 ") +
                              JSONPackJSON::numberText(*m) + got);
    }
    // The numeric form is independent of "minimum", so a value below both bounds gets two issues.
    if (const auto e = numberValue("exclusiveMinimum", schema); e && x <= *e)
        issues.record(instancePath, schemaPath / "exclusiveMinimum", "exclusiveMinimum",
                      "Must be > " + JSONPackJSON::numberText(*e) + got);
    if (const auto e = numberValue("exclusiveMaximum", schema); e && x >= *e)
        issues.record(instancePath, schemaPath / "exclusiveMaximum", "exclusiveMaximum",
                      "Must be < " + JSONPackJSON::numberText(*e) + got);

    // A zero or negative divisor is passed over without an issue, which also keeps the division in
    // isMultipleOf from meeting zero. The texts go along with the doubles because the exact check
    // needs them.
    if (const JSONValue* multipleOf = schemaMember("multipleOf", schema); multipleOf && multipleOf->isNumber()) {
        const std::string_view divisorText = multipleOf->text();
        const auto divisor = Numbers::parseDouble(divisorText);
        if (divisor && *divisor > 0 && !isMultipleOf(numberText, x, divisorText, *divisor))
            issues.record(instancePath, schemaPath / "multipleOf", "multipleOf",
                          "Must be a multiple of " + std::string(divisorText) + got);
    }
}

// ---------------------------------------------------------------------------
// Strings

void Validation::checkStringKeywords(std::string_view text, const JSONValue& schema, const Path& instancePath,
                                     const Path& schemaPath, IssueList& issues) {
    // Lengths count Unicode scalars: a flag emoji is two.
    const auto length = static_cast<std::int64_t>(Unicode::scalarCount(text));
    // Shared by both length messages, and gives the same scalar count that the bounds are compared
    // with.
    const std::string got = " (got " + Numbers::integerText(length) + ")";
    if (const auto n = countValue(schemaMember("minLength", schema)); n && length < *n)
        issues.record(instancePath, schemaPath / "minLength", "minLength",
                      "Must be at least " + Numbers::integerText(*n) + " character" + std::string(plural(*n)) + got);
    if (const auto n = countValue(schemaMember("maxLength", schema)); n && length > *n)
        issues.record(instancePath, schemaPath / "maxLength", "maxLength",
                      "Must be at most " + Numbers::integerText(*n) + " character" + std::string(plural(*n)) + got);

    if (const JSONValue* pattern = schemaMember("pattern", schema); pattern && pattern->isString()) {
        const std::string_view patternText = pattern->text();
        // A null result means that the pattern itself is invalid. That is recorded as an issue at
        // "pattern", so a broken schema does not pass unnoticed.
        if (const Regex* regex = compiledPattern(patternText)) {
            // The flag is read after the match, so a match that ran out of time is not reported as
            // text that fails the pattern.
            if (!regexMatches(*regex, text) && !regexTimedOut)
                issues.record(instancePath, schemaPath / "pattern", "pattern",
                              "Doesn't match pattern " + std::string(patternText));
        } else {
            issues.record(instancePath, schemaPath / "pattern", "pattern",
                          "Schema pattern " + std::string(patternText) + " is not a valid regular expression");
        }
    }

    // Formats are enforced only on request. The return skips what follows, so checks that do not
    // depend on this option belong above it.
    if (!options.assertFormats) return;
    if (const JSONValue* format = schemaMember("format", schema); format && format->isString()) {
        const std::string_view name = format->text();
        if (!formatMatches(name, text))
            issues.record(instancePath, schemaPath / "format", "format", "Not a valid " + std::string(name));
    }
}

}  // namespace tinkerdesk::JSONSchemaValidator
