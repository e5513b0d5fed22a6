/*
 * Turns a JSON sample into named type declarations linked by type references. buildModel reduces
 * the value to a shape tree, and one ModelBuilder walks it recursively, passing down a name hint
 * that comes from the enclosing key or the root name. Scalars map straight to a TypeRef, while an
 * object becomes a declaration or reuses one with an equal field list and a fitting name. The used
 * names and registered objects are shared by the whole walk, so the order of traversal decides
 * which object gets the plain name and which a numbered one.
 */
#include "TinkerdeskKit/JSON/JSONTypesModel.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <set>
#include <unordered_set>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/TextCaseTool.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

// --- Option tables

namespace {

constexpr std::array<EnumRow<TypeLanguage>, 2> languageTable = {{
    {TypeLanguage::swift, "Swift"},
    {TypeLanguage::typeScript, "TypeScript"},
}};

// These texts are also what tsDeclarationStyle accepts, so the alias style is found under "type",
// not under its enumerator's name.
constexpr std::array<EnumRow<TSDeclarationStyle>, 2> styleTable = {{
    {TSDeclarationStyle::interface, "interface"},
    {TSDeclarationStyle::typeAlias, "type"},
}};

}  // namespace

std::string_view rawValue(TypeLanguage language) noexcept { return enumRawValue(languageTable, language); }

std::optional<TypeLanguage> typeLanguage(std::string_view rawValue) noexcept {
    return enumFromRawValue(languageTable, rawValue);
}

std::string_view rawValue(TSDeclarationStyle style) noexcept { return enumRawValue(styleTable, style); }

std::optional<TSDeclarationStyle> tsDeclarationStyle(std::string_view rawValue) noexcept {
    return enumFromRawValue(styleTable, rawValue);
}

// --- Type references

TypeRef::Kind TypeRef::Kind::array(TypeRef element) {
    // element() reads refs.front(), so an array kind must hold exactly one reference. Building one
    // from the bare tag would leave refs empty and make element() undefined.
    Kind k(Tag::array);
    k.refs.push_back(std::move(element));
    return k;
}

TypeRef::Kind TypeRef::Kind::named(std::string name) {
    Kind k(Tag::named);
    k.name = std::move(name);
    return k;
}

TypeRef::Kind TypeRef::Kind::unionOf(std::vector<TypeRef> members) {
    Kind k(Tag::union_);
    k.refs = std::move(members);
    return k;
}

bool operator==(const TypeRef::Kind& a, const TypeRef::Kind& b) {
    // Recurses through refs into the TypeRef comparison. Union members are compared in order, so
    // the same members in another order are not equal.
    return a.tag == b.tag && a.name == b.name && a.refs == b.refs;
}

bool operator==(const TypeRef& a, const TypeRef& b) { return a.nullable == b.nullable && a.kind == b.kind; }

namespace JSONTypesTool {

namespace {

bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }
bool isASCIILetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isASCIIDigit(c); }

std::string decimal(std::int64_t n) {
    // The longest 64-bit value, with its sign, takes 20 characters. to_chars writes no terminator,
    // so the end comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

// Whether the last characters, each lower-cased, spell suffix.
bool endsWithIgnoringCase(const std::vector<std::string_view>& chars, std::string_view suffix) {
    // Keeps the unsigned subtraction below from wrapping round for a short key.
    if (chars.size() < suffix.size()) return false;
    const std::size_t start = chars.size() - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const std::string_view c = chars[start + i];
        const char wanted = suffix[i];
        if (c.size() == 1) {
            if (ASCII::lower(c[0]) != wanted) return false;
        } else if (Unicode::lowercased(c) != std::string_view(&wanted, 1)) {
            return false;
        }
    }
    return true;
}

const std::unordered_set<std::string>& reservedTypeNames() {
    // One list serves both output languages, because the model is built without knowing which will
    // be written. It includes JSONAny and CodingKeys, which the Swift renderer declares itself.
    static const std::unordered_set<std::string> names = {
        "String",   "Int",      "Double", "Bool",    "Array",    "Dictionary", "Optional", "Set",
        "Data",     "Date",     "URL",    "Codable", "Decodable", "Encodable", "CodingKeys", "CodingKey",
        "Type",     "Protocol", "Self",   "Any",     "JSONAny",  "Error",      "Result",   "Never",
        "Void",     "Object",   "Number", "Boolean", "Record",   "Function",   "Symbol",
    };
    return names;
}

// Names compare under canonical equivalence; the names built from keys are
// ASCII, so only a caller's root name can need composing.
std::string nameForm(std::string_view name) {
    return Unicode::isASCII(name) ? std::string(name) : Unicode::nfc(name);
}

// candidate, or candidate followed by one or more decimal digits.
bool isNumberedForm(std::string_view name, std::string_view candidate) {
    if (name.size() < candidate.size() || name.substr(0, candidate.size()) != candidate) return false;
    const std::string_view rest = name.substr(candidate.size());
    // all_of is true for an empty rest, so the bare candidate counts too: "User" and "User12" fit
    // "User", "UserItem" does not.
    return std::all_of(rest.begin(), rest.end(), isASCIIDigit);
}

// The naming state of one model build.
class ModelBuilder {
public:
    std::vector<TypeDecl> decls;

    // Takes a name that no declaration may have.
    void reserve(const std::string& name) { used_.insert(nameForm(name)); }

    // hint is the text a nested object is named from. nameAsIs uses it unchanged instead of
    // passing it through typeName, and elementHintAsIs skips the singular form for one array level
    // only. Under the key "users", an array of objects gets the hint "user" and declares User.
    TypeRef resolve(const Shape::Kind& kind, bool nullable, const std::string& hint, bool nameAsIs,
                    bool elementHintAsIs) {
        using Tag = Shape::Tag;
        switch (kind.tag) {
        case Tag::array: {
            const std::string elementHint = elementHintAsIs ? hint : singularName(hint);
            const Shape& element = kind.element();
            // nameAsIs travels on through nested arrays but elementHintAsIs does not. For a root
            // of [[{...}]] named Root, the outer level keeps "RootElement" and the inner one makes
            // it "RootElementItem", which is then declared without respelling.
            TypeRef ref = resolve(element.kind, element.nullable, elementHint, nameAsIs, false);
            return {TypeRef::Kind::array(std::move(ref)), nullable};
        }
        case Tag::object: return resolveObject(kind.fields, nullable, nameAsIs ? hint : typeName(hint));
        case Tag::union_: {
            std::vector<TypeRef> members;
            members.reserve(kind.shapes.size());
            for (const Shape& member : kind.shapes)
                members.push_back(resolve(member.kind, member.nullable, hint, false, false));
            return {TypeRef::Kind::unionOf(std::move(members)), nullable};
        }
        // Ignores the nullable argument, which keeps the rule that a null reference is marked
        // nullable.
        case Tag::null: return {TypeRef::Tag::null, true};
        case Tag::unknown: return {TypeRef::Tag::unknown, nullable};
        case Tag::bool_: return {TypeRef::Tag::bool_, nullable};
        case Tag::int_: return {TypeRef::Tag::int_, nullable};
        case Tag::double_: return {TypeRef::Tag::double_, nullable};
        case Tag::string: return {TypeRef::Tag::string, nullable};
        }
        // Reached only if tag holds no listed enumerator; the switch has no default, so compilers
        // can warn when a new tag is not handled.
        return {TypeRef::Tag::unknown, nullable};
    }

private:
    struct RegistryEntry {
        std::string name;
        std::string form;                       // name under canonical composition
        // Points into the shape tree, so that tree must stay alive and unmoved until the build
        // ends; buildModel holds it in a local for that time.
        const std::vector<ShapeField>* fields;  // owned by the shape being resolved
    };
    std::vector<RegistryEntry> registry_;
    // Also holds names passed to reserve, which have no registry entry and so are blocked but
    // never reused.
    std::set<std::string> used_;  // name forms

    TypeRef resolveObject(const std::vector<ShapeField>& fields, bool nullable, const std::string& candidate) {
        const std::string candidateForm = nameForm(candidate);
        for (const RegistryEntry& entry : registry_) {
            // Numbered names are tried as well. If "User" and "User2" have different fields, a
            // later "user" object with the fields of User2 refers to User2 instead of declaring
            // User3.
            if (isNumberedForm(entry.form, candidateForm) && *entry.fields == fields)
                return {TypeRef::Kind::named(entry.name), nullable};
        }
        std::string name = uniqueTypeName(candidate);
        // Registered before the fields are visited, so an object nested under the same key sees
        // the name as taken: {"user":{"user":{"a":1}}} gives User and User2.
        registry_.push_back({name, nameForm(name), &fields});
        // An index, not a reference: resolving the fields can append to decls and reallocate it.
        const std::size_t index = decls.size();
        // Declared before its fields are resolved, so an object's declaration
        // precedes those of the objects nested in it.
        decls.push_back({name, {}});
        std::vector<TypeDecl::Field> resolved;
        resolved.reserve(fields.size());
        for (const ShapeField& field : fields)
            resolved.push_back({field.key, resolve(field.shape.kind, field.shape.nullable, field.key, false, false),
                                field.optional});
        decls[index].fields = std::move(resolved);
        return {TypeRef::Kind::named(std::move(name)), nullable};
    }

    std::string uniqueTypeName(const std::string& candidate) {
        // A reserved candidate gets its suffix before any number: "Data" becomes DataValue, and
        // the next clash DataValue2.
        const std::string base = reservedTypeNames().count(nameForm(candidate)) ? candidate + "Value" : candidate;
        std::string name = base;
        // Numbering starts at 2 because the unnumbered name counts as the first.
        for (std::int64_t n = 2; used_.count(nameForm(name)); ++n) name = base + decimal(n);
        used_.insert(nameForm(name));
        return name;
    }
};

}  // namespace

std::vector<std::string> identifierWords(std::string_view key) {
    std::vector<std::string> words;
    for (const std::string& word : TextCaseTool::words(key)) {
        std::string ascii;
        // Filtering byte by byte is sound in UTF-8, since no byte of a multi-byte character falls
        // in the ASCII range.
        std::copy_if(word.begin(), word.end(), std::back_inserter(ascii), isASCIILetterOrDigit);
        if (!ascii.empty()) words.push_back(std::move(ascii));
    }
    return words;
}

std::string typeName(std::string_view key) {
    const std::vector<std::string> words = identifierWords(key);
    if (words.empty()) return "Field";
    std::string name;
    for (const std::string& word : words) {
        name += ASCII::upper(word[0]);
        // append(word, 1) copies from position 1 to the end, so inner capitals survive: "user" and
        // "ID" give UserID.
        name.append(word, 1);
    }
    // Neither output language lets an identifier begin with a digit.
    if (isASCIIDigit(name[0])) name.insert(0, "Type");
    return name;
}

std::string propertyName(std::string_view key) {
    const std::vector<std::string> words = identifierWords(key);
    if (words.empty()) return "field";
    std::string name = words[0];
    // A first word without lower-case letters is lowered whole, so "ID" gives id, while "First"
    // loses only its initial capital.
    const bool hasLower = std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (hasLower) name[0] = ASCII::lower(name[0]);
    else std::transform(name.begin(), name.end(), name.begin(), ASCII::lower);
    for (std::size_t i = 1; i < words.size(); ++i) {
        name += ASCII::upper(words[i][0]);
        name.append(words[i], 1);
    }
    if (isASCIIDigit(name[0])) name.insert(name.begin(), '_');
    return name;
}

std::string singularName(std::string_view key) {
    // Works on whole characters, so an "s" carrying a combining mark is not taken for a plural
    // ending and no cut can split a character.
    const std::vector<std::string_view> chars = Unicode::characters(key);
    // The byte length of the key without its last n characters.
    const auto withoutLast = [&](std::size_t n) {
        std::size_t bytes = key.size();
        for (std::size_t i = 0; i < n; ++i) bytes -= chars[chars.size() - 1 - i].size();
        return std::string(key.substr(0, bytes));
    };
    std::string result;
    // The order of the tests matters: "categories" must meet "ies" before the plain "s" rule,
    // which would leave "categorie". The length check keeps a bare "ies" from turning into "y".
    if (endsWithIgnoringCase(chars, "ies") && chars.size() >= 4) {
        result = withoutLast(3) + "y";
    } else if (endsWithIgnoringCase(chars, "sses") || endsWithIgnoringCase(chars, "shes") ||
               endsWithIgnoringCase(chars, "ches") || endsWithIgnoringCase(chars, "xes") ||
               endsWithIgnoringCase(chars, "zes")) {
        result = withoutLast(2);
    } else if (!endsWithIgnoringCase(chars, "s") || endsWithIgnoringCase(chars, "ss") ||
               endsWithIgnoringCase(chars, "us") || endsWithIgnoringCase(chars, "is") || chars.size() < 2) {
        result = std::string(key);
    } else {
        result = withoutLast(1);
    }
    // An unchanged key gets a suffix so that the element's name differs from the one the key
    // itself gives.
    if (result == key) result += "Item";
    return result;
}

std::string rootTypeName(std::string_view userRootName) {
    // Checked first because typeName would answer "Field" for text without words.
    return identifierWords(userRootName).empty() ? std::string("Root") : typeName(userRootName);
}

TypeModel buildModel(const JSONValue& value, std::string_view rootName) {
    // Must outlive builder's work, which keeps pointers to the field lists inside it.
    const Shape top = shape(value);
    ModelBuilder builder;
    const std::string name(rootName);
    TypeRef root;
    if (top.kind.tag == Shape::Tag::array) {
        // The root name goes to the alias of the array, so a nested object
        // under a key of that name must not be declared with it too.
        builder.reserve(name);
        // With the root name Root, the elements become RootElement, and an object under a key
        // "root" becomes Root2.
        root = builder.resolve(top.kind, top.nullable, name + "Element", true, true);
    } else {
        // Nothing is used yet, so a root object gets the root name itself unless that name is
        // reserved.
        root = builder.resolve(top.kind, top.nullable, name, true, false);
    }
    return {std::move(root), name, std::move(builder.decls)};
}

}  // namespace JSONTypesTool

}  // namespace tinkerdesk
