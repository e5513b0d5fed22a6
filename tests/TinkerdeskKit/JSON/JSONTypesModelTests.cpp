/*
 * Checks the way from JSON keys and samples to a model of named types. The naming tests cover
 * splitting a key into words, joining words into type and property names, and turning a plural key
 * into an element name. The model tests then run buildModel on whole samples, where those names
 * meet the rules for uniqueness, reuse and order. A model holds a root reference, the root name
 * and an ordered list of declarations, and references point to declarations by name.
 */
#include "TinkerdeskKit/JSON/JSONTypesModel.h"

#include <gtest/gtest.h>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

using Tag = TypeRef::Tag;
using Field = TypeDecl::Field;

TypeRef R(Tag tag, bool nullable = false) { return {tag, nullable}; }
// Carries the name only; the fields are in the declaration of that name in the model's decls.
TypeRef Named(std::string name, bool nullable = false) { return {TypeRef::Kind::named(std::move(name)), nullable}; }
TypeRef Arr(TypeRef element, bool nullable = false) { return {TypeRef::Kind::array(std::move(element)), nullable}; }
TypeRef Uni(std::vector<TypeRef> members, bool nullable = false) {
    return {TypeRef::Kind::unionOf(std::move(members)), nullable};
}

// Keeps the model's order, so comparing the result checks the sequence of declarations along with
// their names.
std::vector<std::string> declNames(const TypeModel& model) {
    std::vector<std::string> names;
    for (const TypeDecl& d : model.decls) names.push_back(d.name);
    return names;
}

}  // namespace

TEST(JSONTypesOptions, RawValueTables) {
    EXPECT_EQ(rawValue(TypeLanguage::swift), "Swift");
    EXPECT_EQ(rawValue(TypeLanguage::typeScript), "TypeScript");
    EXPECT_EQ(typeLanguage("TypeScript"), TypeLanguage::typeScript);
    // Lookup goes by the raw value and not the enumerator's name, so "swift" fails where "Swift"
    // works, and typeAlias is found under "type".
    EXPECT_EQ(typeLanguage("swift"), std::nullopt);
    EXPECT_EQ(allTypeLanguages[0], TypeLanguage::swift);

    EXPECT_EQ(rawValue(TSDeclarationStyle::interface), "interface");
    EXPECT_EQ(rawValue(TSDeclarationStyle::typeAlias), "type");
    EXPECT_EQ(tsDeclarationStyle("type"), TSDeclarationStyle::typeAlias);
    EXPECT_EQ(tsDeclarationStyle("typeAlias"), std::nullopt);
    EXPECT_EQ(allTSDeclarationStyles[1], TSDeclarationStyle::typeAlias);

    // The extra parentheses keep the commas in the braces from being read as macro argument
    // separators.
    EXPECT_EQ((TypeGenOptions{"Root", false, TSDeclarationStyle::interface}),
              (TypeGenOptions{"Root", false, TSDeclarationStyle::interface}));
    EXPECT_FALSE((TypeGenOptions{"Root", true, TSDeclarationStyle::interface}) ==
                 (TypeGenOptions{"Root", false, TSDeclarationStyle::interface}));
}

TEST(JSONTypesNaming, WordsOfKeys) {
    // An upper-case letter starts a word after a lower-case one, or when a lower-case one follows
    // it. So XMLParser breaks before the P, while the B in A1B has neither neighbour and the key
    // stays one word. A digit alone does not split. A key without ASCII letters or digits gives no
    // words, and the callers need a fallback name.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"userId", {"user", "Id"}},
        {"XMLParser", {"XML", "Parser"}},
        {"abc1Def", {"abc1", "Def"}},
        {"ABC1Def", {"ABC1", "Def"}},  // the next character is lower case
        {"A1B", {"A1B"}},
        {"abc123", {"abc123"}},
        {"2fa", {"2fa"}},
        {"user_profile-id now", {"user", "profile", "id", "now"}},
        {"HTTPSConnection", {"HTTPS", "Connection"}},
        {"caf\u00e9_au", {"caf", "au"}},  // accented letters join the word, then drop
        {"na\u00efveName", {"nave", "Name"}},
        {"\u00c9coleNormale", {"cole", "Normale"}},
        {"\u65e5\u672c", {}},
        {"--", {}},
        {"", {}},
        {"\u00bdCup", {"Cup"}},  // a number that is no ASCII digit
    };
    for (const auto& [key, words] : cases) EXPECT_EQ(JSONTypesTool::identifierWords(key), words) << key;
}

TEST(JSONTypesNaming, TypeAndPropertyNames) {
    struct Case {
        const char* key;
        const char* typeName;
        const char* propertyName;
    };
    // Type names raise the first letter of each word and leave the rest, so ID stays ID. Property
    // names lower the whole first word, which turns URLString into urlString. A leading digit gets
    // the prefix Type or an underscore, and a key without words becomes Field or field. The
    // keyword default passes through unchanged as a property name.
    const Case cases[] = {
        {"user_profile", "UserProfile", "userProfile"},
        {"userID", "UserID", "userID"},
        {"ID", "ID", "id"},
        {"FirstName", "FirstName", "firstName"},
        {"first name", "FirstName", "firstName"},
        {"URLString", "URLString", "urlString"},
        {"2fa", "Type2fa", "_2fa"},
        {"3d", "Type3d", "_3d"},
        {"--", "Field", "field"},
        {"", "Field", "field"},
        {"user_id", "UserId", "userId"},
        {"default", "Default", "default"},
        {"my root", "MyRoot", "myRoot"},
        {"123", "Type123", "_123"},
        {"a", "A", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JSONTypesTool::typeName(c.key), c.typeName) << c.key;
        EXPECT_EQ(JSONTypesTool::propertyName(c.key), c.propertyName) << c.key;
    }
}

TEST(JSONTypesNaming, SingularElementNames) {
    // Endings are tried from the most specific. "ies" becomes a lower-case y even after capitals,
    // but needs something before it, so "ies" alone just loses its s. "es" goes after ss, x, sh,
    // ch and z, which is why buses only drops the s. Words in ss, us or is, a lone s and words
    // without a plural s get Item appended, so the result differs from the key in every row.
    const std::pair<const char*, const char*> cases[] = {
        {"categories", "category"}, {"CATEGORIES", "CATEGORy"}, {"ies", "ie"},
        {"addresses", "address"},   {"boxes", "box"},           {"wishes", "wish"},
        {"matches", "match"},       {"quizzes", "quizz"},       {"users", "user"},
        {"Users", "User"},          {"buses", "buse"},          {"status", "statusItem"},
        {"class", "classItem"},     {"analysis", "analysisItem"}, {"data", "dataItem"},
        {"children", "childrenItem"}, {"items", "item"},        {"s", "sItem"},
        {"", "Item"},               {"RootElement", "RootElementItem"},
        {"caf\u00e9s", "caf\u00e9"}, {"e\u0301s", "e\u0301"},
    };
    for (const auto& [key, singular] : cases) EXPECT_EQ(JSONTypesTool::singularName(key), singular) << key;
}

TEST(JSONTypesNaming, RootNames) {
    // A blank name falls back to Root here, where typeName() gives Field for an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {"my root", "MyRoot"}, {"", "Root"}, {"123", "Type123"}, {"  ", "Root"}, {"Response", "Response"},
    };
    for (const auto& [given, name] : cases) EXPECT_EQ(JSONTypesTool::rootTypeName(given), name) << given;
}

TEST(JSONTypesModel, RootReferences) {
    struct Case {
        const char* json;
        TypeRef root;
        std::vector<std::string> decls;
    };
    // Objects in a top-level array take the root name plus Element, and one array further in that
    // name goes through the singular rule and gains Item. Scalars and arrays of scalars declare
    // nothing, while an empty object is still declared.
    const Case cases[] = {
        {R"({"a": 1})", Named("Root"), {"Root"}},
        {R"([{"a": 1}, {"a": 2}])", Arr(Named("RootElement")), {"RootElement"}},
        {R"([[{"a": 1}]])", Arr(Arr(Named("RootElementItem"))), {"RootElementItem"}},
        {R"([{"a": 1}, 5])", Arr(Uni({Named("RootElement"), R(Tag::int_)})), {"RootElement"}},
        {"7", R(Tag::int_), {}},
        {"null", R(Tag::null, true), {}},
        {"[]", Arr(R(Tag::unknown)), {}},
        {"[1, null]", Arr(R(Tag::int_, true)), {}},
        {"{}", Named("Root"), {"Root"}},
        // The root name is made unique like any other.
        {R"({"root": {"x": 1}})", Named("Root"), {"Root", "Root2"}},
        // A top-level array's alias holds the root name, so no declaration takes it.
        {R"([{"root": {"x": 1}}])", Arr(Named("RootElement")), {"RootElement", "Root2"}},
    };
    for (const Case& c : cases) {
        const TypeModel model = JSONTypesTool::buildModel(json(c.json), "Root");
        EXPECT_EQ(model.root, c.root) << c.json;
        EXPECT_EQ(declNames(model), c.decls) << c.json;
        EXPECT_EQ(model.rootName, "Root");
    }
}

TEST(JSONTypesModel, DeclarationNamesAndReuse) {
    struct Case {
        const char* json;
        std::vector<std::string> decls;
    };
    // Equal fields alone do not share a declaration: home and work stay apart because their names
    // differ. When the wanted name matches too, it is reused. In the third row item with x takes
    // Item, item with y takes Item2, and the third item, again with y, adds nothing. String, Type,
    // JSONAny and Data get the suffix Value, and the second data becomes DataValue2 even though
    // its fields are the same.
    const Case cases[] = {
        {R"({"home": {"street": "a"}, "work": {"street": "b"}})", {"Root", "Home", "Work"}},
        {R"({"a": {"item": {"x": 1}}, "item": {"x": 2}})", {"Root", "A", "Item"}},
        {R"({"a": {"item": {"x": 1}}, "b": {"item": {"y": 1}}, "c": {"item": {"y": 2}}})",
         {"Root", "A", "Item", "B", "Item2", "C"}},
        {R"({"data": {"x": 1}, "more": {"data": {"x": 1}}})", {"Root", "DataValue", "More", "DataValue2"}},
        {R"({"items": [{"x": 1}], "categories": [{"y": 1}], "children": [{"z": 1}]})",
         {"Root", "Item", "Category", "ChildrenItem"}},
        {R"({"String": {}, "Type": {}, "JSONAny": {}})", {"Root", "StringValue", "TypeValue", "JSONAnyValue"}},
        {R"({"--": {"a": 1}, "__": {"b": 1}})", {"Root", "Field", "Field2"}},
        // Pre-order: nested declarations follow their parent, siblings in field order.
        {R"({"a": {"b": {"c": {}}}, "d": {}})", {"Root", "A", "B", "C", "D"}},
        // A nullable object is declared once, under its key.
        {R"([{"owner": null}, {"owner": {"id": 1}}])", {"RootElement", "Owner"}},
    };
    for (const Case& c : cases) {
        const TypeModel model = JSONTypesTool::buildModel(json(c.json), "Root");
        EXPECT_EQ(declNames(model), c.decls) << c.json;
    }
}

TEST(JSONTypesModel, FieldsCarryKeysTypesAndOptionality) {
    // Absence and null are kept apart. tags is missing from the second object, so it is optional
    // but not nullable; owner is in both and null once, so it is nullable but not optional. extra
    // appears only in the second object and therefore comes last.
    const TypeModel model = JSONTypesTool::buildModel(
        json(R"([{"id": 1, "tags": ["a"], "owner": null, "mixed": 1},
                   {"id": 2, "owner": {"name": "x"}, "mixed": "s", "extra": 2.5}])"),
        "Root");
    // Stops the test before decls[0] and decls[1] are read from a list that is too short.
    ASSERT_EQ(model.decls.size(), 2u);
    const std::vector<Field> element = {
        {"id", R(Tag::int_), false},
        {"tags", Arr(R(Tag::string)), true},
        {"owner", Named("Owner", true), false},
        {"mixed", Uni({R(Tag::int_), R(Tag::string)}), false},
        {"extra", R(Tag::double_), true},
    };
    EXPECT_EQ(model.decls[0], (TypeDecl{"RootElement", element}));
    EXPECT_EQ(model.decls[1], (TypeDecl{"Owner", {{"name", R(Tag::string), false}}}));
    EXPECT_EQ(model.root, Arr(Named("RootElement")));
}
