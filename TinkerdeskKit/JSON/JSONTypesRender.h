#pragma once
// Writes a TypeModel as source text: Swift codable structures (with coding
// keys where JSON keys differ from property names, and a fixed any-value
// type where the sample leaves a type open) or exported TypeScript
// interfaces or type aliases. One renderer value per rendering; rendering
// cannot fail.

#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONTypesModel.h"

namespace tinkerdesk {

struct SwiftTypeRenderer {
    TypeModel model;
    TypeGenOptions options;

    // Blocks separated by one empty line, with one line break at the end.
    std::string render() const;

    // The Swift type of a reference: "[Int?]", "Address?", "JSONAny".
    static std::string typeText(const TypeRef& ref);
    // A key as a Swift string literal: "a\tb", "\u{1}".
    static std::string stringLiteral(std::string_view key);
    // Whether a property name must be written between backquotes.
    static bool isReservedWord(std::string_view name);
    // The any-value type written where a type is mixed or unknown.
    static std::string_view anyValueBlock();
};

struct TSTypeRenderer {
    TypeModel model;
    TypeGenOptions options;

    // Blocks separated by one empty line, with one line break at the end.
    std::string render() const;

    // "number | string | null", "(string | null)[]", "Address".
    static std::string typeText(const TypeRef& ref);
    // The key as it is when it is an identifier ($, _ or ASCII letters, then
    // also digits), otherwise as a JSON string literal.
    static std::string memberName(std::string_view key);
};

}  // namespace tinkerdesk
