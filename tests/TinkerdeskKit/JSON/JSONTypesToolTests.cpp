/*
 * Checks the JSON-to-type generator by comparing whole generated Swift and TypeScript texts, so
 * spacing, blank lines and declaration order are all part of what is held fixed. Most tests pass
 * JSON through the two helpers below, which call generate and unwrap its result. Others call the
 * renderers directly with type references built by hand, or call run, which puts a blank check and
 * a size limit in front and turns errors into text. The tests share nothing but constants, so they
 * can run in any order.
 */
#include "TinkerdeskKit/JSON/JSONTypesTool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TinkerdeskKit/JSON/ToolLimits.h"

using namespace tinkerdesk;

namespace {

using Tag = TypeRef::Tag;

// The false gives "let" properties in Swift; the options test passes true and gets "var".
const TypeGenOptions defaults{"Root", false, TSDeclarationStyle::interface};

// A failed generation is recorded without stopping the test, and the empty string returned then
// fails the caller's comparison as well. The streamed JSON tells which input it was.
std::string swift(std::string_view json, const TypeGenOptions& options = defaults) {
    auto out = JSONTypesTool::generate(json, TypeLanguage::swift, options);
    EXPECT_TRUE(out.has_value()) << json;
    return out ? *out : std::string();
}

std::string typeScript(std::string_view json, const TypeGenOptions& options = defaults) {
    auto out = JSONTypesTool::generate(json, TypeLanguage::typeScript, options);
    EXPECT_TRUE(out.has_value()) << json;
    return out ? *out : std::string();
}

// Builds the Swift text expected whenever JSONAny occurs in it: the declarations, a blank line,
// the support block and a final newline. Texts passed in must therefore leave off their own last
// newline, unlike expectations written without this helper.
std::string withAnyBlock(std::string text) {
    return text + "\n\n" + std::string(SwiftTypeRenderer::anyValueBlock()) + "\n";
}

TypeRef R(Tag tag, bool nullable = false) { return {tag, nullable}; }
TypeRef Arr(TypeRef element, bool nullable = false) { return {TypeRef::Kind::array(std::move(element)), nullable}; }
// Null is not a member of the union here; it is carried by the nullable flag, which the renderers
// turn into "?" or a trailing "| null".
TypeRef Uni(std::vector<TypeRef> members, bool nullable = false) {
    return {TypeRef::Kind::unionOf(std::move(members)), nullable};
}

constexpr const char* sample = R"({"user_id": 7, "tags": ["a"], "address": {"city": "Oslo", "zip": null}})";

}  // namespace

TEST(JSONTypesTool, WritesTheSampleInBothLanguages) {
    // One renamed key is enough to make CodingKeys list every property of the struct: user_id
    // forces it, so tags and address appear too. Address has no renamed key and gets no enum. The
    // value of zip is never anything but null, so its type is JSONAny?, which brings in the
    // support block.
    EXPECT_EQ(swift(sample), withAnyBlock(R"(struct Root: Codable {
    let userId: Int
    let tags: [String]
    let address: Address

    enum CodingKeys: String, CodingKey {
        case userId = "user_id"
        case tags
        case address
    }
}

struct Address: Codable {
    let city: String
    let zip: JSONAny?
})"));
    // TypeScript keeps the JSON keys as they are, so it needs neither a key mapping nor a support
    // block.
    EXPECT_EQ(typeScript(sample), R"(export interface Root {
  user_id: number;
  tags: string[];
  address: Address;
}

export interface Address {
  city: string;
  zip: null;
}
)");
}

TEST(JSONTypesTool, TopLevelValues) {
    struct Case {
        const char* json;
        std::string swift;
        std::string typeScript;
    };
    // A root that is not an object becomes an alias, and objects inside a root array are named
    // after the root plus "Element". In [1, "a", null] the null makes the element nullable, while
    // the number and string stay a union that Swift can write only as JSONAny. In [{"root": {}}]
    // the alias already holds the name Root, so the object under that key becomes Root2.
    const Case cases[] = {
        {"42", "typealias Root = Int\n", "export type Root = number;\n"},
        {"null", withAnyBlock("typealias Root = JSONAny?"), "export type Root = null;\n"},
        {"[]", withAnyBlock("typealias Root = [JSONAny]"), "export type Root = unknown[];\n"},
        {R"(["a", null])", "typealias Root = [String?]\n", "export type Root = (string | null)[];\n"},
        {R"([1, "a", null])", withAnyBlock("typealias Root = [JSONAny?]"),
         "export type Root = (number | string | null)[];\n"},
        {R"([[1.5]])", "typealias Root = [[Double]]\n", "export type Root = number[][];\n"},
        {R"([{"a": true}])", "typealias Root = [RootElement]\n\nstruct RootElement: Codable {\n    let a: Bool\n}\n",
         "export type Root = RootElement[];\n\nexport interface RootElement {\n  a: boolean;\n}\n"},
        {"{}", "struct Root: Codable {\n}\n", "export interface Root {}\n"},
        {R"([{"root": {}}])",
         "typealias Root = [RootElement]\n\nstruct RootElement: Codable {\n    let root: Root2\n}\n\nstruct Root2: Codable {\n}\n",
         "export type Root = RootElement[];\n\nexport interface RootElement {\n  root: Root2;\n}\n\nexport interface Root2 {}\n"},
        {R"({"a": [[]]})", withAnyBlock("struct Root: Codable {\n    let a: [[JSONAny]]\n}"),
         "export interface Root {\n  a: unknown[][];\n}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(swift(c.json), c.swift) << c.json;
        EXPECT_EQ(typeScript(c.json), c.typeScript) << c.json;
    }
}

TEST(JSONTypesTool, FieldsOptionalityAndNames) {
    struct Case {
        const char* json;
        std::string swift;
        std::string typeScript;
    };
    const Case cases[] = {
        // Optional and nullable: one "?" in Swift, "?" and " | null" in TypeScript.
        {R"([{"a": 1}, {"a": null}, {}])", "typealias Root = [RootElement]\n\nstruct RootElement: Codable {\n    let a: Int?\n}\n",
         "export type Root = RootElement[];\n\nexport interface RootElement {\n  a?: number | null;\n}\n"},
        {R"({"default": 1, "class": "x"})", "struct Root: Codable {\n    let `default`: Int\n    let `class`: String\n}\n",
         "export interface Root {\n  default: number;\n  class: string;\n}\n"},
        {R"({"id": 1, "ID": 2})",
         "struct Root: Codable {\n    let id: Int\n    let id2: Int\n\n    enum CodingKeys: String, CodingKey {\n"
         "        case id\n        case id2 = \"ID\"\n    }\n}\n",
         "export interface Root {\n  id: number;\n  ID: number;\n}\n"},
        {R"({"first name": "x"})",
         "struct Root: Codable {\n    let firstName: String\n\n    enum CodingKeys: String, CodingKey {\n"
         "        case firstName = \"first name\"\n    }\n}\n",
         "export interface Root {\n  \"first name\": string;\n}\n"},
        {R"({"": 1, "$ok_1": 2, "a-b": 3, "caf\u00e9": 4, "2x": 5})",
         "struct Root: Codable {\n    let field: Int\n    let ok1: Int\n    let aB: Int\n    let caf: Int\n    let _2x: Int\n\n"
         "    enum CodingKeys: String, CodingKey {\n        case field = \"\"\n        case ok1 = \"$ok_1\"\n"
         "        case aB = \"a-b\"\n        case caf = \"caf\u00e9\"\n        case _2x = \"2x\"\n    }\n}\n",
         "export interface Root {\n  \"\": number;\n  $ok_1: number;\n  \"a-b\": number;\n  \"caf\u00e9\": number;\n"
         "  \"2x\": number;\n}\n"},
        // A reserved word that differs from its key is escaped in the coding keys too.
        {R"({"Self": 1})",
         "struct Root: Codable {\n    let `self`: Int\n\n    enum CodingKeys: String, CodingKey {\n"
         "        case `self` = \"Self\"\n    }\n}\n",
         "export interface Root {\n  Self: number;\n}\n"},
        {R"({"mixed": [1, "a"], "n": null})", withAnyBlock("struct Root: Codable {\n    let mixed: [JSONAny]\n    let n: JSONAny?\n}"),
         "export interface Root {\n  mixed: (number | string)[];\n  n: null;\n}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(swift(c.json), c.swift) << c.json;
        EXPECT_EQ(typeScript(c.json), c.typeScript) << c.json;
    }
}

TEST(JSONTypesTool, OptionsShapeTheOutput) {
    // With the alias style each declaration ends in "};", and an empty object is written as "{}"
    // followed by a semicolon.
    const TypeGenOptions mutableAlias{"api response", true, TSDeclarationStyle::typeAlias};
    EXPECT_EQ(swift(R"({"a": 1, "b": {}})", mutableAlias),
              "struct ApiResponse: Codable {\n    var a: Int\n    var b: B\n}\n\nstruct B: Codable {\n}\n");
    EXPECT_EQ(typeScript(R"({"a": 1, "b": {}})", mutableAlias),
              "export type ApiResponse = {\n  a: number;\n  b: B;\n};\n\nexport type B = {};\n");
    // The root name is cleaned into a type name: words are joined in capitals, an empty name falls
    // back to Root, and digits get the prefix Type because an identifier cannot start with one.
    const std::pair<const char*, const char*> roots[] = {{"my root", "MyRoot"}, {"", "Root"}, {"123", "Type123"}};
    for (const auto& [given, name] : roots) {
        const TypeGenOptions options{given, false, TSDeclarationStyle::interface};
        EXPECT_EQ(typeScript("1", options), "export type " + std::string(name) + " = number;\n") << given;
        // The element's name is built from the cleaned root name, so "my root" gives
        // MyRootElement.
        EXPECT_EQ(typeScript("[{}]", options),
                  "export type " + std::string(name) + " = " + name + "Element[];\n\nexport interface " + name +
                      "Element {}\n")
            << given;
    }
}

TEST(JSONTypesTool, SwiftStringLiteralsOfKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "\"plain\""},
        {"a\tb", "\"a\\tb\""},
        {"\n\r", "\"\\n\\r\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"\x01", "\"\\u{1}\""},
        {"\x1f\x7f", "\"\\u{1f}\\u{7f}\""},
        {"\u00e9\u2028", "\"\u00e9\u2028\""},
    };
    for (const auto& [key, literal] : cases) EXPECT_EQ(SwiftTypeRenderer::stringLiteral(key), literal) << key;
    // The parser decodes the escape to a real tab, which splits the property name into aB and is
    // escaped again in the coding key.
    EXPECT_EQ(swift(R"({"a\tb": 1})"),
              "struct Root: Codable {\n    let aB: Int\n\n    enum CodingKeys: String, CodingKey {\n"
              "        case aB = \"a\\tb\"\n    }\n}\n");
}

TEST(JSONTypesTool, TypeTexts) {
    struct Case {
        TypeRef ref;
        const char* swift;
        const char* typeScript;
    };
    // Nullability belongs to the level that carries it: in [Int?]? the inner mark is the element's
    // and the outer one the array's. TypeScript needs parentheses around a union or nullable
    // element because [] binds tighter than "|". The null tag stays "null" even when flagged
    // nullable, with no second "| null" added.
    const Case cases[] = {
        {Uni({R(Tag::double_), R(Tag::string)}, true), "JSONAny?", "number | string | null"},
        {Arr(Uni({R(Tag::double_), R(Tag::string)}, true)), "[JSONAny?]", "(number | string | null)[]"},
        {Arr(R(Tag::string, true)), "[String?]", "(string | null)[]"},
        {Arr(R(Tag::int_, true), true), "[Int?]?", "(number | null)[] | null"},
        {Arr(Arr(R(Tag::bool_))), "[[Bool]]", "boolean[][]"},
        {R(Tag::null, true), "JSONAny?", "null"},
        {R(Tag::unknown), "JSONAny", "unknown"},
        {{TypeRef::Kind::named("Address"), true}, "Address?", "Address | null"},
        {Uni({{TypeRef::Kind::named("Item"), false}, Arr(R(Tag::string))}), "JSONAny", "Item | string[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SwiftTypeRenderer::typeText(c.ref), c.swift);
        EXPECT_EQ(TSTypeRenderer::typeText(c.ref), c.typeScript);
    }
}

TEST(JSONTypesTool, AnyValueBlockAndReservedWords) {
    const std::string_view block = SwiftTypeRenderer::anyValueBlock();
    // The other tests take the block from the renderer itself, so they would follow any change to
    // it. These figures pin its extent: 37 newlines and none at the end make 38 lines. An intended
    // edit to the block has to update both numbers.
    EXPECT_EQ(block.size(), 1406u);
    EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 37);
    EXPECT_NE(block.back(), '\n');

    const char* reserved[] = {
        "associatedtype", "class", "deinit", "enum", "extension", "fileprivate", "func", "import", "init",
        "inout", "internal", "let", "open", "operator", "private", "precedencegroup", "protocol", "public",
        "rethrows", "static", "struct", "subscript", "typealias", "var", "break", "case", "catch", "continue",
        "default", "defer", "do", "else", "fallthrough", "for", "guard", "if", "in", "repeat", "return",
        "throw", "switch", "where", "while", "Any", "as", "await", "false", "is", "nil", "self", "Self",
        "super", "throws", "true", "try",
    };
    // Catches a word lost from or added to the list above, which the loop alone would not notice.
    EXPECT_EQ(std::size(reserved), 55u);
    for (const char* word : reserved) EXPECT_TRUE(SwiftTypeRenderer::isReservedWord(word)) << word;
    // The lookup is case-sensitive, so Class is free although class is reserved.
    for (const char* word : {"Int", "type", "get", "set", "Class", ""})
        EXPECT_FALSE(SwiftTypeRenderer::isReservedWord(word)) << word;
}

TEST(JSONTypesTool, RunReportsBlankLargeAndBrokenInput) {
    const std::string spaces = std::string(3000, ' ') + "\n\r\n\t";
    // The text is 3004 bytes against a limit of 10, yet the outcome is empty: the blank check
    // comes before the size check.
    EXPECT_EQ(JSONTypesTool::run(spaces, TypeLanguage::swift, defaults, 10), TextOutcome::empty());
    EXPECT_EQ(JSONTypesTool::run("", TypeLanguage::swift, defaults, 10), TextOutcome::empty());

    // Too large is decided before parsing: this text is not JSON either.
    const std::string large(2000001, 'x');
    // The size is rounded to one decimal, so 2,000,001 bytes reads as 2.0 MB.
    EXPECT_EQ(JSONTypesTool::run(large, TypeLanguage::typeScript, defaults, ToolLimits::liveInputBytes),
              TextOutcome::failure("Input is 2.0 MB \u2014 the limit for live conversion is 2 MB."));

    for (const char* broken : {"{\"a\": }", "[1,\n  2,,]", "{\"a\":1} x", "'single'"}) {
        // The expected text is assembled from the parser's own error, so this checks that run
        // passes on position and message unaltered without fixing the parser's wording here.
        const auto error = JSONTool::parse(broken);
        // Stops the test here if parsing succeeds, since reading error() from a result that holds
        // a value is undefined.
        ASSERT_FALSE(error.has_value()) << broken;
        const std::string expected = "Line " + std::to_string(error.error().line) + ", column " +
                                     std::to_string(error.error().column) + ": " + error.error().message;
        EXPECT_EQ(JSONTypesTool::run(broken, TypeLanguage::swift, defaults, ToolLimits::liveInputBytes),
                  TextOutcome::failure(expected))
            << broken;
        const auto generated = JSONTypesTool::generate(broken, TypeLanguage::swift, defaults);
        ASSERT_FALSE(generated.has_value());
        EXPECT_EQ(generated.error(), error.error());
    }
    const auto second = JSONTypesTool::run("[1,\n  2,,]", TypeLanguage::swift, defaults, 100);
    EXPECT_EQ(second.error.value_or("").rfind("Line 2, column ", 0), 0u) << second.error.value_or("");

    // Three bytes against a limit of 3: input exactly at the limit is still converted.
    EXPECT_EQ(JSONTypesTool::run(" 1 ", TypeLanguage::typeScript, defaults, 3),
              (TextOutcome{"export type Root = number;\n"}));
}

TEST(JSONTypesTool, NestingBeyondTheParserLimitIsAnError) {
    // Brackets nested 101 deep must fail and 100 deep must pass, which fixes the boundary from
    // both sides. The message itself is left open; only an empty output and the presence of an
    // error are required.
    const std::string deep = std::string(101, '[') + std::string(101, ']');
    const TextOutcome outcome = JSONTypesTool::run(deep, TypeLanguage::swift, defaults, ToolLimits::liveInputBytes);
    EXPECT_EQ(outcome.output, "");
    EXPECT_NE(outcome.error, std::nullopt);
    const std::string hundred = std::string(100, '[') + std::string(100, ']');
    EXPECT_EQ(JSONTypesTool::run(hundred, TypeLanguage::typeScript, defaults, ToolLimits::liveInputBytes).error,
              std::nullopt);
}
