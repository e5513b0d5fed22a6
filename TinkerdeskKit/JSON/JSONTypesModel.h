#pragma once
// The JSON-to-types tool's options and the model its renderers write: the
// declarations a sample's shapes need, named from the keys they sit under
// (type names from keys, element names from plural keys, reserved names
// avoided, clashes numbered, identical shapes under the same name reused).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONShape.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

// --- Options

enum class TypeLanguage : std::uint8_t { swift, typeScript };

inline constexpr std::array<TypeLanguage, 2> allTypeLanguages = {TypeLanguage::swift, TypeLanguage::typeScript};

// "Swift", "TypeScript": the raw value, which is also the id.
std::string_view rawValue(TypeLanguage language) noexcept;
std::optional<TypeLanguage> typeLanguage(std::string_view rawValue) noexcept;

// How TypeScript object declarations are written.
enum class TSDeclarationStyle : std::uint8_t { interface, typeAlias };

inline constexpr std::array<TSDeclarationStyle, 2> allTSDeclarationStyles = {TSDeclarationStyle::interface,
                                                                             TSDeclarationStyle::typeAlias};

// "interface", "type".
std::string_view rawValue(TSDeclarationStyle style) noexcept;
std::optional<TSDeclarationStyle> tsDeclarationStyle(std::string_view rawValue) noexcept;

struct TypeGenOptions {
    std::string rootName;     // the user's text; see JSONTypesTool::rootTypeName
    bool mutableProperties;   // Swift "var" instead of "let"
    TSDeclarationStyle tsStyle;

    friend bool operator==(const TypeGenOptions&, const TypeGenOptions&) = default;
};

// --- Model

struct TypeRef {
    enum class Tag : std::uint8_t { array, named, union_, unknown, null, bool_, int_, double_, string };

    struct Kind {
        Tag tag = Tag::unknown;
        std::vector<TypeRef> refs;  // array: the element; union: the members
        std::string name;           // named: the declared type

        Kind() = default;
        Kind(Tag t) : tag(t) {}  // NOLINT: implicit, for the payload-free cases
        static Kind array(TypeRef element);
        static Kind named(std::string name);
        static Kind unionOf(std::vector<TypeRef> members);

        const TypeRef& element() const { return refs.front(); }  // of an array

        friend bool operator==(const Kind& a, const Kind& b);
    };

    Kind kind;
    bool nullable = false;  // always true for null

    friend bool operator==(const TypeRef& a, const TypeRef& b);
};

struct TypeDecl {
    struct Field {
        std::string key;  // the JSON key exactly
        TypeRef type;
        bool optional = false;

        friend bool operator==(const Field&, const Field&) = default;
    };

    std::string name;  // unique within the model
    std::vector<Field> fields;

    friend bool operator==(const TypeDecl&, const TypeDecl&) = default;
};

struct TypeModel {
    TypeRef root;
    std::string rootName;
    std::vector<TypeDecl> decls;  // in declaration order: pre-order over the shapes

    friend bool operator==(const TypeModel&, const TypeModel&) = default;
};

// --- Naming and building

namespace JSONTypesTool {

// The words of a key, each reduced to its ASCII letters and digits; words
// left empty are dropped (so "café" gives "caf", "日本" nothing).
std::vector<std::string> identifierWords(std::string_view key);

// user_profile → UserProfile, userID → UserID, 2fa → Type2fa, "--" → Field.
std::string typeName(std::string_view key);

// user_id → userId, ID → id, FirstName → firstName, 3d → _3d, "--" → field.
std::string propertyName(std::string_view key);

// The element name hint for an array under key: categories → category,
// boxes → box, users → user; a key with no plural ending gets "Item"
// (status → statusItem).
std::string singularName(std::string_view key);

// The user's root name as a type name: "Root" when it has no words.
std::string rootTypeName(std::string_view userRootName);

// Declarations for every object shape of the value, the top-level object
// under rootName itself and a top-level array's elements under
// rootName + "Element".
TypeModel buildModel(const JSONValue& value, std::string_view rootName);

}  // namespace JSONTypesTool

}  // namespace tinkerdesk
