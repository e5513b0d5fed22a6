#pragma once
// Schema.org structured data: the ten entity types the JSON-LD tool's form
// describes with their field tables, the generator that turns a form into
// JSON-LD text, the reader that fills a form from pasted JSON-LD, and the
// offline validator that checks pasted JSON-LD against the rules search
// engines apply to rich results. Everything here is a pure function of its
// arguments over plain values; the fixed tables are built once, on first
// use, and may be read from any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/WebDocs/JSONLDSupport.h"

namespace tinkerdesk {

// The three kinds of repeated list a type can carry.
struct JSONLDListKind {
    enum Case : std::uint8_t { faq, breadcrumb, steps };
    Case value = faq;

    constexpr JSONLDListKind(Case c) noexcept : value(c) {}  // NOLINT: a case is a kind
    // The JSON-LD property holding the list: "mainEntity", "itemListElement", "step".
    std::string_view property() const noexcept;
    // The form's column labels for an item's name and text.
    std::pair<std::string_view, std::string_view> labels() const noexcept;

    friend constexpr bool operator==(JSONLDListKind a, JSONLDListKind b) noexcept { return a.value == b.value; }
};

// One of the ten schema.org types of the form; its raw value is its id.
struct JSONLDType {
    enum Case : std::uint8_t {
        article,
        product,
        organization,
        localBusiness,
        faqPage,
        breadcrumbList,
        event,
        softwareApplication,
        howTo,
        person,
    };
    Case value = article;

    constexpr JSONLDType(Case c) noexcept : value(c) {}  // NOLINT: a case is a type

    // The schema.org type name written into @type ("LocalBusiness").
    std::string_view id() const noexcept;
    // The form's name for it ("Local Business").
    std::string_view title() const noexcept;
    std::optional<JSONLDListKind> listKind() const noexcept;

    // Exact, case-sensitive match of an id.
    static std::optional<JSONLDType> fromRawValue(std::string_view text) noexcept;
    // An id, or one of the more specific schema.org names taken as a type
    // ("Restaurant" is a local business); case-sensitive.
    static std::optional<JSONLDType> resolve(std::string_view text);
    // The ten types in declaration order.
    static std::span<const JSONLDType> allCases() noexcept;
    // The more specific names and the type each stands for.
    static const std::unordered_map<std::string_view, JSONLDType>& aliases();

    friend constexpr bool operator==(JSONLDType a, JSONLDType b) noexcept { return a.value == b.value; }
};

// One field of a type's form.
struct JSONLDField {
    // Levels compare by raw value: required is the smallest.
    enum class Level : std::uint8_t { required = 0, recommended = 1, optional = 2 };
    // multiline is text (the longer texts); list holds comma-separated values.
    enum class Kind : std::uint8_t { text, multiline, url, date, duration, number, list };

    std::string_view key;  // the property; "offers.price" names a nested object's field
    std::string_view label;
    Level level = Level::optional;
    Kind kind = Kind::text;
    std::string_view placeholder;  // also the type's sample value; may be empty

    const std::string_view& id() const noexcept { return key; }
    friend bool operator==(const JSONLDField&, const JSONLDField&) = default;
};

// One entry of a type's list: question and answer, crumb name and URL, or
// step name and instructions.
struct JSONLDListItem {
    std::string name;
    std::string text;
    friend bool operator==(const JSONLDListItem&, const JSONLDListItem&) = default;
};

// The form's content and the generator's input.
struct JSONLDForm {
    JSONLDType type = JSONLDType::article;
    // Field key to entered text; keys outside the type's table are carried
    // but not generated.
    std::unordered_map<std::string, std::string> values;
    std::vector<JSONLDListItem> items;

    // Values trimmed of white space with the empty ones dropped; items whose
    // name and text are both blank (spaces and tabs) dropped, the others kept
    // exactly as they are.
    JSONLDForm trimmed() const;

    friend bool operator==(const JSONLDForm&, const JSONLDForm&) = default;
};

// One finding of the validator.
struct JSONLDIssue {
    enum class Severity : std::uint8_t { error, warning, info };

    Severity severity = Severity::error;
    std::string path;  // "$", "$.@context", "[1] (Product).offers.price"
    std::string message;

    // "error", "warning", "info".
    static std::string_view rawValue(Severity severity) noexcept;
    static std::optional<Severity> severityFromRawValue(std::string_view text) noexcept;
    // Severity, path and message joined by "|".
    std::string id() const;

    friend bool operator==(const JSONLDIssue&, const JSONLDIssue&) = default;
};

// The validator's result.
struct JSONLDReport {
    std::vector<std::string> types;  // every @type text of the checked nodes, in node order
    std::vector<JSONLDIssue> issues;  // in the order they were found

    std::int64_t errors() const noexcept;
    std::int64_t warnings() const noexcept;  // infos count in neither
    bool isValid() const noexcept { return errors() == 0; }

    friend bool operator==(const JSONLDReport&, const JSONLDReport&) = default;
};

namespace JSONLDSchema {

// The largest text the reader and the validator take, in UTF-8 bytes.
inline constexpr std::int64_t inputLimit = 5'000'000;

// The generator's ordered JSON tree.
struct Node {
    enum class Kind : std::uint8_t { string, number, array, object };
    Kind kind = Kind::string;
    std::string text;  // string: the text; number: the number's text
    std::vector<Node> elements;
    std::vector<std::pair<std::string, Node>> pairs;

    static Node string(std::string text);
    static Node number(std::string text);
    static Node array(std::vector<Node> elements = {});
    static Node object(std::vector<std::pair<std::string, Node>> pairs = {});

    friend bool operator==(const Node&, const Node&) = default;
};

// The field table of a type, in form and output order; empty for the FAQ
// page and the breadcrumb list, whose content is their list.
std::span<const JSONLDField> fields(JSONLDType type) noexcept;

// The @type of the nested object the first segment of a dotted key makes.
const std::unordered_map<std::string_view, std::string_view>& nestedTypes();

// --- Generator ---------------------------------------------------------------

// The JSON-LD object of a form, pretty-printed with two-space indents; with
// scriptTag, wrapped in an application/ld+json script element.
std::string generate(const JSONLDForm& form, bool scriptTag);
// The filled example form of a type: its fields' placeholders and, for the
// list types, a fixed list.
JSONLDForm sampleForm(JSONLDType type);

// Steps of the generator, open for testing.
void insert(Node node, std::span<const std::string_view> path, std::vector<std::pair<std::string, Node>>& pairs);
Node itemNode(const JSONLDListItem& item, std::size_t index, JSONLDListKind kind);
std::string render(const Node& node, int level);
std::string quote(std::string_view text);

// --- Reader ------------------------------------------------------------------

// The form of the first node whose @type is one of the ten types (directly
// or by alias), from bare JSON, a script element, an array or an @graph.
Expected<JSONLDForm, WebPackError> parseForm(std::string_view text);

// Steps the reader and the validator share.
// The value of an object's member: one whose key is written exactly so,
// else one whose key is canonically equivalent; nothing for other values.
const JSONValue* member(const JSONValue& object, std::string_view key);
Expected<JSONValue, WebPackError> loadJSON(std::string_view text);
std::vector<JSONValue> documentNodes(const JSONValue& document);
std::vector<std::string> types(const JSONValue& node);
std::optional<JSONLDType> recognisedType(const JSONValue& node);
// Follows the segments from the node, stepping into the first element of an
// array on the way; the final value is returned as it is.
std::optional<JSONValue> value(std::span<const std::string_view> path, const JSONValue& node);
// The same for a dotted key ("offers.price"), without copying: the result
// points into the node and lives as long as it does.
const JSONValue* valueAt(std::string_view key, const JSONValue& node);
std::optional<std::string> text(const std::optional<JSONValue>& value);
std::optional<std::int64_t> integer(const std::optional<JSONValue>& value);
// A dotted key's segments, empty ones left out.
std::vector<std::string_view> segments(std::string_view key);

// --- Validator ---------------------------------------------------------------

// Checks pasted JSON-LD; every problem, unreadable input included, is an
// issue of the report.
JSONLDReport validate(std::string_view text);

std::vector<JSONLDIssue> checkNode(const JSONValue& node, const std::string& path);
bool hasValue(std::string_view key, const JSONValue& node);
bool isSchemaOrg(std::string_view text);
bool contextNamesSchemaOrg(const JSONValue& value);
// The shape of an ISO 8601 date, optionally with a time and an offset.
bool isISODate(std::string_view text);
// The shape of an ISO 8601 duration such as "PT1H30M".
bool isISODuration(std::string_view text);

}  // namespace JSONLDSchema

}  // namespace tinkerdesk

// Types and list kinds hash by their id and property, so they can key sets and maps.
template <>
struct std::hash<tinkerdesk::JSONLDType> {
    std::size_t operator()(tinkerdesk::JSONLDType type) const noexcept {
        return std::hash<std::string_view>{}(type.id());
    }
};

template <>
struct std::hash<tinkerdesk::JSONLDListKind> {
    std::size_t operator()(tinkerdesk::JSONLDListKind kind) const noexcept {
        return std::hash<std::string_view>{}(kind.property());
    }
};
