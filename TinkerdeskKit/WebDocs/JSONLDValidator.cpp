// The JSON-LD validator: every node is checked for @context and @type, the
// fields of its type for presence and form, and the rules particular to the
// type. It never fails; every problem becomes an issue.

#include <algorithm>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Web/URL.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

namespace tinkerdesk::JSONLDSchema {

namespace {

using Severity = JSONLDIssue::Severity;

// A cursor over the scalars of a text, for the date and duration shapes.
// A decimal digit is any scalar of category Nd, as "\d" is to the regular
// expression engine; the end also matches before one final line break, as
// "$" does there.
class Shape {
public:
    // Holds a view, not a copy, so the text must outlive the cursor. A failed digits, digitRun or
    // literal-after-digits sequence may leave the cursor part way; callers that want to try
    // something else save position() first and reset() to it.
    explicit Shape(std::string_view text) noexcept : text_(text) {}

    // Advances by the scalar's encoded length, not by one byte, because digits outside ASCII take
    // several bytes. A decoded length of 0 means nothing is left to read.
    bool digit() noexcept {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text_, at_);
        if (d.length == 0 || !Unicode::isDecimalDigit(d.scalar)) return false;
        at_ += d.length;
        return true;
    }
    bool peekDigit() const noexcept {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text_, at_);
        return d.length > 0 && Unicode::isDecimalDigit(d.scalar);
    }
    // Stops at the first scalar that is no digit and keeps those already read consumed: digits(4)
    // on "20-" returns false with the cursor on "-".
    bool digits(int count) noexcept {
        for (int k = 0; k < count; ++k)
            if (!digit()) return false;
        return true;
    }
    // One or more.
    bool digitRun() noexcept {
        if (!digit()) return false;
        while (digit()) {
        }
        return true;
    }
    // A byte comparison is enough here: in UTF-8 an ASCII byte never occurs inside a longer
    // scalar. On a mismatch the cursor stays put, so alternatives can be tried one after another.
    bool literal(char c) noexcept {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool peek(char c) const noexcept { return at_ < text_.size() && text_[at_] == c; }
    bool atEnd() const noexcept {
        const std::string_view rest = text_.substr(at_);
        if (rest.empty()) return true;
        // CR LF is two scalars, so the single-scalar test below would refuse it; it is accepted
        // here as one line break.
        if (rest == "\r\n") return true;
        const Unicode::DecodedScalar d = Unicode::decodeScalar(rest, 0);
        // The one remaining scalar must fill the whole rest. With "\n\n" left, the decoded length
        // is 1 but the rest is 2, so this is not the end.
        return d.length == rest.size() && Unicode::isNewline(d.scalar);
    }
    std::size_t position() const noexcept { return at_; }
    void reset(std::size_t position) noexcept { at_ = position; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// A run of digits followed by the letter, or nothing consumed.
bool optionalUnit(Shape& s, char unit) {
    // Digits without the expected letter have to be given back, since they may belong to the next
    // unit: in "P3D" the tries for Y, M and W each read "3" and return it before D takes it.
    const std::size_t start = s.position();
    if (s.digitRun() && s.literal(unit)) return true;
    s.reset(start);
    return false;
}

std::string quoted(std::string_view text) { return "“" + MessageQuote::excerpt(text) + "”"; }

void add(std::vector<JSONLDIssue>& issues, Severity severity, std::string path, std::string message) {
    issues.push_back({severity, std::move(path), std::move(message)});
}

// Surrounding blanks are ignored, the scheme is compared without regard to case, and a host must
// be present. A relative path such as "/logo.png" fails, and so does a mailto address.
bool isAbsoluteWebURL(std::string_view text) {
    const std::optional<URL> url = URL::parse(Unicode::trimmedHorizontal(text));
    if (!url) return false;
    // A parsed scheme is ASCII letters, digits, "+", "-" and ".".
    const std::string scheme = ASCII::lowercased(url->scheme());
    return (scheme == "http" || scheme == "https") && url->host() && !url->host()->empty();
}

bool isNumberText(std::string_view text) { return Numbers::parseDouble(text).has_value(); }

// Flattens a value to the texts the form checks can read: one per array element, or one for a
// single value. Elements for which text() gives nothing are left out, so they raise no form issue.
std::vector<std::string> valueTexts(const JSONValue& value) {
    std::vector<std::string> out;
    if (value.isArray()) {
        for (const JSONValue& element : value.elements())
            if (auto t = text(element)) out.push_back(std::move(*t));
    } else if (auto t = text(value)) {
        out.push_back(std::move(*t));
    }
    return out;
}

// Present, and not null, an empty array or a string of blanks.
bool isFilled(const JSONValue* found) {
    if (!found) return false;
    switch (found->kind()) {
        case JSONValueKind::string: return !Unicode::trimmedHorizontal(*found->stringValue()).empty();
        case JSONValueKind::array: return !found->elements().empty();
        case JSONValueKind::null: return false;
        default: return true;
    }
}

// Returns a copy so that an absent member becomes an empty optional, the form in which the callers
// hand it on to text() and integer().
std::optional<JSONValue> at(const JSONValue& node, std::string_view key) {
    if (const JSONValue* found = member(node, key)) return *found;
    return std::nullopt;
}

// True for an absent member, for a value that has no text form and for an empty text alike, so
// callers report all three with one message.
bool textMissing(const std::optional<JSONValue>& value) {
    const std::optional<std::string> t = text(value);
    return !t || t->empty();
}

// Adds at most one issue. @context may be a string, an array or an object, and each form has its
// own rule and message; any other kind, null included, reaches the last line.
void checkContext(const JSONValue& node, const std::string& path, std::vector<JSONLDIssue>& issues) {
    const std::string where = path + ".@context";
    const JSONValue* context = member(node, "@context");
    if (!context) {
        add(issues, Severity::error, where, "Missing @context — use \"https://schema.org\".");
        return;
    }
    if (const auto string = context->stringValue()) {
        if (isSchemaOrg(*string)) {
            // The plain http form names the same vocabulary, so it passes with a hint instead of
            // an error.
            if (string->starts_with("http://")) add(issues, Severity::info, where, "Prefer https://schema.org.");
        } else {
            add(issues, Severity::error, where, "@context " + quoted(*string) + " isn't schema.org.");
        }
        return;
    }
    if (context->isArray()) {
        const auto elements = context->elements();
        // One matching element is enough, because a context array may list further vocabularies
        // beside schema.org. An empty array has no match and is an error.
        if (std::none_of(elements.begin(), elements.end(), [](const JSONValue& v) { return contextNamesSchemaOrg(v); }))
            add(issues, Severity::error, where, "@context doesn't include schema.org.");
        return;
    }
    if (context->isObject()) {
        if (!contextNamesSchemaOrg(*context))
            add(issues, Severity::error, where, "@context object needs \"@vocab\": \"https://schema.org/\".");
        return;
    }
    add(issues, Severity::error, where, "@context must be a string, object or array.");
}

// Works through the field table of the type in two stages: presence first, graded by the field's
// level, then form for values that are there. Optional fields may be absent without an issue, but
// are still checked for form when filled.
void checkFields(const JSONValue& node, JSONLDType type, const std::string& typed, std::vector<JSONLDIssue>& issues) {
    using Kind = JSONLDField::Kind;
    for (const JSONLDField& field : fields(type)) {
        // Paths are made only for the findings, not for every field passed.
        auto where = [&] { return typed + "." + std::string(field.key); };
        const JSONValue* found = valueAt(field.key, node);
        if (!isFilled(found)) {
            if (field.level == JSONLDField::Level::required)
                add(issues, Severity::error, where(), "Required property " + quoted(field.key) + " is missing.");
            else if (field.level == JSONLDField::Level::recommended)
                add(issues, Severity::warning, where(), "Recommended property " + quoted(field.key) + " is missing.");
            // A blank value has no form to check, so a missing field yields one issue at most.
            continue;
        }
        // The remaining kinds have no textual form to verify; leaving here avoids collecting their
        // texts.
        if (field.kind != Kind::url && field.kind != Kind::date && field.kind != Kind::duration &&
            field.kind != Kind::number)
            continue;
        // Each text of an array is judged separately, so two bad addresses in one image list give
        // two warnings at the same path. Malformed dates and durations are errors, while doubtful
        // URLs and numbers are only warnings.
        for (const std::string& t : valueTexts(*found)) {
            switch (field.kind) {
                case Kind::url:
                    if (!isAbsoluteWebURL(t))
                        add(issues, Severity::warning, where(), quoted(t) + " should be an absolute URL.");
                    break;
                case Kind::date:
                    if (!isISODate(t))
                        add(issues, Severity::error, where(),
                            quoted(t) + " isn't an ISO 8601 date (2026-11-15 or 2026-11-15T09:30:00+01:00).");
                    break;
                case Kind::duration:
                    if (!isISODuration(t))
                        add(issues, Severity::error, where(), quoted(t) + " isn't an ISO 8601 duration (e.g. PT1H30M).");
                    break;
                case Kind::number:
                    if (!isNumberText(t)) add(issues, Severity::warning, where(), quoted(t) + " isn't a number.");
                    break;
                default: break;
            }
        }
    }
}

// Collects the questions into one list and then checks each for its type, its name and its answer
// text. The findings are independent, so a single entry can add several issues.
void checkFAQ(const JSONValue& node, const std::string& typed, std::vector<JSONLDIssue>& issues) {
    std::vector<JSONValue> entries;
    if (const JSONValue* main = member(node, "mainEntity")) {
        if (main->isArray()) {
            const auto elements = main->elements();
            entries.assign(elements.begin(), elements.end());
        } else {
            // A lone Question may stand without an array; it is treated as a list of one and
            // reported under index 0.
            entries.push_back(*main);
        }
    }
    if (entries.empty()) {
        add(issues, Severity::error, typed + ".mainEntity", "FAQPage needs at least one Question in mainEntity.");
        return;
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const JSONValue& entry = entries[k];
        const std::string where = typed + ".mainEntity[" + std::to_string(k) + "]";
        if (!entry.isObject()) {
            add(issues, Severity::error, where, "Each entry must be a Question object.");
            // The checks below read members, which only an object has; the other entries are still
            // examined.
            continue;
        }
        const std::vector<std::string> entryTypes = types(entry);
        // A wrong type does not end the entry's checks, so its missing name or answer is reported
        // in the same pass.
        if (std::find(entryTypes.begin(), entryTypes.end(), "Question") == entryTypes.end())
            add(issues, Severity::error, where, "@type should be Question.");
        if (textMissing(at(entry, "name"))) add(issues, Severity::error, where + ".name", "Question text (name) is missing.");
        const JSONValue* answer = member(entry, "acceptedAnswer");
        // An array of answers is reported like an absent one, since only a single object is
        // accepted here. The else-if may then dereference the pointer, which is known to be set.
        if (!answer || !answer->isObject()) {
            add(issues, Severity::error, where + ".acceptedAnswer", "acceptedAnswer is missing.");
        } else if (textMissing(at(*answer, "text"))) {
            add(issues, Severity::error, where + ".acceptedAnswer.text", "Answer text is missing.");
        }
    }
}

// Checks every entry by itself while gathering the positions, then judges the numbering as a whole
// after the loop.
void checkBreadcrumbs(const JSONValue& node, const std::string& typed, std::vector<JSONLDIssue>& issues) {
    const std::string where = typed + ".itemListElement";
    const JSONValue* list = member(node, "itemListElement");
    // An absent list and one that is no array both become an empty span, so one message covers
    // them. The span points into the node, which must stay alive while it is used.
    const JSONValue::ElementSpan items = list && list->isArray() ? list->elements() : JSONValue::ElementSpan{};
    if (items.empty()) {
        add(issues, Severity::error, where, "BreadcrumbList needs itemListElement with ListItems.");
        return;
    }
    if (items.size() == 1) add(issues, Severity::warning, where, "Breadcrumbs usually have at least two items.");
    std::vector<std::int64_t> positions;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const JSONValue& item = items[k];
        const std::string entry = where + "[" + std::to_string(k) + "]";
        if (!item.isObject()) {
            add(issues, Severity::error, entry, "Each entry must be a ListItem object.");
            continue;
        }
        if (const auto position = integer(at(item, "position"))) {
            // Only readable positions are gathered. An entry without one therefore also leaves a
            // gap: positions 1, none, 3 give the error for the second entry and the numbering
            // warning as well.
            positions.push_back(*position);
        } else {
            add(issues, Severity::error, entry + ".position", "position (integer) is missing.");
        }
        const JSONValue* target = member(item, "item");
        std::optional<std::string> name = text(at(item, "name"));
        // The name may sit on the ListItem or on the object it links to. The nested one is
        // consulted only when the outer one is absent; an empty outer name is reported.
        if (!name && target && target->isObject()) name = text(at(*target, "name"));
        if (!name || name->empty()) add(issues, Severity::error, entry + ".name", "name is missing.");
        // The last crumb is the current page and may go without a link. Adding 1 to k, not
        // subtracting 1 from the size, keeps the unsigned arithmetic from wrapping.
        if (!target && k + 1 < items.size())
            add(issues, Severity::error, entry + ".item", "item (URL) is required on every item but the last.");
    }
    if (!positions.empty()) {
        // Sorting makes the test independent of the order in the document: 3, 1, 2 passes. After
        // it, index k must hold k + 1, so a duplicate such as 1, 1, 2 fails at index 1 and a gap
        // such as 1, 3 fails there too.
        std::sort(positions.begin(), positions.end());
        bool running = true;
        for (std::size_t k = 0; k < positions.size(); ++k)
            running = running && positions[k] == static_cast<std::int64_t>(k) + 1;
        if (!running) add(issues, Severity::warning, where, "Positions should run 1, 2, 3… without gaps.");
    }
}

std::size_t characterLength(std::string_view text) { return Unicode::characterCount(text); }

void checkEvent(const JSONValue& node, const std::string& typed, std::vector<JSONLDIssue>& issues) {
    const std::optional<std::string> start = text(at(node, "startDate"));
    const std::optional<std::string> end = text(at(node, "endDate"));
    // The dates are compared as text. Digits of fixed width, largest unit first, make text order
    // follow time order when both are written alike: "2026-11-14" sorts before "2026-11-15". Equal
    // length is required so that a plain date is not set against one with a time, 10 characters
    // against 16 or more.
    if (start && end && isISODate(*start) && isISODate(*end) && *start != *end && *end < *start &&
        characterLength(*start) == characterLength(*end))
        add(issues, Severity::warning, typed + ".endDate", "endDate is before startDate.");
    // Ten characters are exactly YYYY-MM-DD, so a valid date of that length has no time.
    // Characters are counted, not bytes, because the digits may be outside ASCII.
    if (start && isISODate(*start) && characterLength(*start) == 10)
        add(issues, Severity::info, typed + ".startDate", "Add a time and time-zone offset for events.");
}

// A step given as a single object, not an array, counts as no steps. Inside the array, steps that
// are not objects, such as plain strings, are passed over without an issue.
void checkHowTo(const JSONValue& node, const std::string& typed, std::vector<JSONLDIssue>& issues) {
    const JSONValue* list = member(node, "step");
    const JSONValue::ElementSpan steps = list && list->isArray() ? list->elements() : JSONValue::ElementSpan{};
    if (steps.empty()) {
        add(issues, Severity::error, typed + ".step", "HowTo needs at least one step.");
        return;
    }
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const JSONValue& step = steps[k];
        if (!step.isObject()) continue;
        // A step may carry its content in itemListElement instead of text; the mere presence of
        // that member is accepted.
        if (textMissing(at(step, "text")) && !member(step, "itemListElement"))
            add(issues, Severity::error, typed + ".step[" + std::to_string(k) + "].text", "Step text is missing.");
    }
}

}  // namespace

bool isSchemaOrg(std::string_view text) {
    const std::string lower = Unicode::lowercased(text);
    const std::string_view trimmed = ASCII::trimmed(lower, "/ ");
    return trimmed == "https://schema.org" || trimmed == "http://schema.org";
}

// Judges one context entry: a string directly, an object by its @vocab text. An array gives false,
// so a context array nested in another is not searched.
bool contextNamesSchemaOrg(const JSONValue& value) {
    if (const auto string = value.stringValue()) return isSchemaOrg(*string);
    if (value.isObject()) {
        const JSONValue* vocab = member(value, "@vocab");
        if (vocab && vocab->isString()) return isSchemaOrg(*vocab->stringValue());
    }
    return false;
}

// Tests the shape, not the calendar: digit counts and separators matter, ranges don't. Accepted
// are a date alone, or a date, "T" or a space, hours and minutes, then optional seconds, fraction
// and zone.
bool isISODate(std::string_view text) {
    Shape s(text);
    if (!(s.digits(4) && s.literal('-') && s.digits(2) && s.literal('-') && s.digits(2))) return false;
    if (s.atEnd()) return true;
    if (!(s.literal('T') || s.literal(' '))) return false;
    if (!(s.digits(2) && s.literal(':') && s.digits(2))) return false;
    if (s.peek(':')) {
        // Each optional part is tried and undone if incomplete. The undone characters then remain
        // unread, so the final atEnd() refuses the text: "09:30:5" goes back to the second colon
        // and fails there.
        const std::size_t seconds = s.position();
        s.literal(':');
        if (s.digits(2)) {
            if (s.peek('.')) {
                const std::size_t fraction = s.position();
                s.literal('.');
                if (!s.digitRun()) s.reset(fraction);
            }
        } else {
            s.reset(seconds);
        }
    }
    if (s.literal('Z')) return s.atEnd();
    if (s.peek('+') || s.peek('-')) {
        const std::size_t offset = s.position();
        s.literal(s.peek('+') ? '+' : '-');
        if (s.digits(2)) {
            // The result is ignored on purpose, as the colon in the offset is optional: "+01:00"
            // and "+0100" both pass.
            s.literal(':');
            if (s.digits(2)) return s.atEnd();
        }
        s.reset(offset);
    }
    return s.atEnd();
}

// Units must come in the fixed order years, months, weeks, days, then "T" with hours, minutes,
// seconds. Each may be left out, but their order can't change: "P1D2M" stops after the day with
// "2M" unread and is refused.
bool isISODuration(std::string_view text) {
    Shape s(text);
    if (!s.literal('P')) return false;
    // A bare "P" names no amount. Since something must follow it, reaching the end later proves
    // that at least one unit was read.
    if (s.atEnd()) return false;
    optionalUnit(s, 'Y');
    optionalUnit(s, 'M');
    optionalUnit(s, 'W');
    optionalUnit(s, 'D');
    if (s.peek('T')) {
        const std::size_t time = s.position();
        s.literal('T');
        // "T" needs a digit after it. For "PT" the cursor goes back to the "T", which is then left
        // over and makes the result false.
        if (s.peekDigit()) {
            optionalUnit(s, 'H');
            optionalUnit(s, 'M');
            // Only seconds may have a fraction, so they are read by hand. In "PT1.5S" the tries
            // for H and M return the "1", then "1.5" and "S" are taken. In "PT1H30M" nothing is
            // left here and the end is reached.
            const std::size_t seconds = s.position();
            bool matched = false;
            if (s.digitRun()) {
                if (s.peek('.')) {
                    const std::size_t fraction = s.position();
                    s.literal('.');
                    if (!s.digitRun()) s.reset(fraction);
                }
                matched = s.literal('S');
            }
            if (!matched) s.reset(seconds);
            if (s.atEnd()) return true;
        }
        s.reset(time);
    }
    return s.atEnd();
}

bool hasValue(std::string_view key, const JSONValue& node) { return isFilled(valueAt(key, node)); }

namespace {

// Declared ahead because the public checkNode calls it before its definition.
void checkNodeInto(const JSONValue& node, const std::string& path, std::vector<JSONLDIssue>& issues);

}  // namespace

std::vector<JSONLDIssue> checkNode(const JSONValue& node, const std::string& path) {
    std::vector<JSONLDIssue> issues;
    checkNodeInto(node, path, issues);
    return issues;
}

namespace {

// Appends to a list shared by all nodes of a document. The context is checked first and in every
// case; without a usable @type there is no field table to apply, so the checks end there.
void checkNodeInto(const JSONValue& node, const std::string& path, std::vector<JSONLDIssue>& issues) {
    checkContext(node, path, issues);
    const std::vector<std::string> names = types(node);
    if (names.empty()) {
        if (member(node, "@type"))
            add(issues, Severity::error, path + ".@type", "@type must be a string or an array of strings.");
        else
            add(issues, Severity::error, path + ".@type", "Missing @type.");
        return;
    }
    std::optional<JSONLDType> type;
    // The first name that resolves decides which rules apply; later names are not checked against
    // their own fields.
    for (const std::string& name : names)
        if ((type = JSONLDType::resolve(name))) break;
    if (!type) {
        std::string list;
        for (std::size_t k = 0; k < names.size(); ++k) list += (k > 0 ? ", " : "") + names[k];
        add(issues, Severity::info, path + ".@type",
            list + " isn't one of the checked types — only @context and @type were verified.");
        return;
    }
    // Paths show the first name listed, which need not be the one that was resolved.
    const std::string typed = path + " (" + names.front() + ")";
    checkFields(node, *type, typed, issues);
    switch (type->value) {
        case JSONLDType::product:
            // Any one of the three is enough, so this can't be expressed as a required field in
            // the table and is tested here.
            if (!hasValue("offers", node) && !hasValue("review", node) && !hasValue("aggregateRating", node))
                add(issues, Severity::error, typed,
                    "Product needs at least one of offers, review or aggregateRating for rich results.");
            break;
        case JSONLDType::softwareApplication:
            if (!hasValue("aggregateRating", node) && !hasValue("review", node))
                add(issues, Severity::warning, typed,
                    "Add aggregateRating or review — Google requires one for app rich results.");
            break;
        case JSONLDType::localBusiness:
            // hasValue comes first because it is false for an absent address, which makes the
            // dereference after it valid.
            if (hasValue("address", node) && valueAt("address", node)->isString())
                add(issues, Severity::warning, typed + ".address", "Use a PostalAddress object, not a string.");
            break;
        case JSONLDType::faqPage: checkFAQ(node, typed, issues); break;
        case JSONLDType::breadcrumbList: checkBreadcrumbs(node, typed, issues); break;
        case JSONLDType::event: checkEvent(node, typed, issues); break;
        case JSONLDType::howTo: checkHowTo(node, typed, issues); break;
        default: break;
    }
}

}  // namespace

// Runs from cheap to costly: size limit, parsing, splitting into nodes, then the checks of each
// node. A failure in the first three ends the run with a single error at "$"; after that, issues
// gather in document order.
JSONLDReport validate(std::string_view text) {
    JSONLDReport report;
    auto fail = [&](std::string message) {
        report.issues.push_back({Severity::error, "$", std::move(message)});
        return report;
    };
    if (auto message = ToolLimits::tooLargeMessage(text, inputLimit)) return fail(std::move(*message));
    auto document = loadJSON(text);
    if (!document) return fail(document.error().message);
    const std::vector<JSONValue> nodes = documentNodes(*document);
    if (nodes.empty()) return fail("JSON-LD must be an object, an array of objects or an @graph.");
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        // A single node is called "$", several are numbered from 0, so the second of two events
        // appears as "[1] (Event)" in its issues.
        const std::string path = nodes.size() == 1 ? std::string("$") : "[" + std::to_string(k) + "]";
        // The names are moved out of a temporary list, so the node itself is untouched and can be
        // read again by the check below. Repeated types are kept.
        for (std::string& name : types(nodes[k])) report.types.push_back(std::move(name));
        checkNodeInto(nodes[k], path, report.issues);
    }
    return report;
}

}  // namespace tinkerdesk::JSONLDSchema
