/*
 * Writes a type model as Swift or TypeScript source. Each render() collects text blocks: an alias
 * for the root when the root is not itself a declared type, then one block per declaration in
 * model order, and joins them with blank lines. The typeText functions recurse through the
 * references to spell each field's type. Swift output renames keys to valid property names and
 * maps them back with CodingKeys, and adds the JSONAny helper when a type needs it; TypeScript
 * output keeps the keys and quotes those that are not plain identifiers.
 */
#include "TinkerdeskKit/JSON/JSONTypesRender.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

using Tag = TypeRef::Tag;

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Blocks separated by one empty line, with a final line break.
std::string joinedBlocks(const std::vector<std::string>& blocks) { return joined(blocks, "\n\n") + "\n"; }

// The result refers into ref, so it must not outlive the argument.
const TypeRef& throughArrays(const TypeRef& ref) {
    const TypeRef* r = &ref;
    while (r->kind.tag == Tag::array) r = &r->kind.element();
    return *r;
}

// Covers the tags that the Swift typeText spells as JSONAny, at any array depth. The two must
// agree, or the output would use JSONAny without declaring it.
bool isOpen(const TypeRef& ref) {
    const Tag tag = throughArrays(ref).kind.tag;
    return tag == Tag::union_ || tag == Tag::unknown || tag == Tag::null;
}

bool isASCIILetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// --- Swift

std::string_view SwiftTypeRenderer::anyValueBlock() {
    // The generated decoder tries the kinds in turn, and its last branch uses a plain try, so a
    // value that fits nothing reports its error. Numbers are held as Double, so integers beyond
    // 2^53 may lose digits. The recursive cases need no "indirect" because arrays and dictionaries
    // store their elements elsewhere. The text has no final line break; joinedBlocks supplies it.
    static constexpr std::string_view block = R"swift(/// Any JSON value (used where the sample has mixed or unknown types).
enum JSONAny: Codable, Hashable {
    case string(String)
    case number(Double)
    case bool(Bool)
    case array([JSONAny])
    case object([String: JSONAny])
    case null

    init(from decoder: Decoder) throws {
        let container = try decoder.singleValueContainer()
        if container.decodeNil() {
            self = .null
        } else if let value = try? container.decode(Bool.self) {
            self = .bool(value)
        } else if let value = try? container.decode(Double.self) {
            self = .number(value)
        } else if let value = try? container.decode(String.self) {
            self = .string(value)
        } else if let value = try? container.decode([JSONAny].self) {
            self = .array(value)
        } else {
            self = .object(try container.decode([String: JSONAny].self))
        }
    }

    func encode(to encoder: Encoder) throws {
        var container = encoder.singleValueContainer()
        switch self {
        case .string(let value): try container.encode(value)
        case .number(let value): try container.encode(value)
        case .bool(let value): try container.encode(value)
        case .array(let value): try container.encode(value)
        case .object(let value): try container.encode(value)
        case .null: try container.encodeNil()
        }
    }
})swift";
    return block;
}

bool SwiftTypeRenderer::isReservedWord(std::string_view name) {
    // The match is case-sensitive, which is why both "self" and "Self" are listed. The views point
    // at literals, so they stay valid as long as the set does.
    static const std::unordered_set<std::string_view> words = {
        "associatedtype", "class",     "deinit",   "enum",     "extension",       "fileprivate", "func",
        "import",         "init",      "inout",    "internal", "let",             "open",        "operator",
        "private",        "precedencegroup", "protocol", "public", "rethrows",    "static",      "struct",
        "subscript",      "typealias", "var",      "break",    "case",            "catch",       "continue",
        "default",        "defer",     "do",       "else",     "fallthrough",     "for",         "guard",
        "if",             "in",        "repeat",   "return",   "throw",           "switch",      "where",
        "while",          "Any",       "as",       "await",    "false",           "is",          "nil",
        "self",           "Self",      "super",    "throws",   "true",            "try",
    };
    return words.count(name) != 0;
}

std::string SwiftTypeRenderer::typeText(const TypeRef& ref) {
    std::string text;
    switch (ref.kind.tag) {
    // The element's own "?" lands inside the brackets and the array's outside: a nullable array of
    // nullable integers is "[Int?]?".
    case Tag::array: text = "[" + typeText(ref.kind.element()) + "]"; break;
    case Tag::named: text = ref.kind.name; break;
    case Tag::union_:
    case Tag::unknown:
    case Tag::null: text = "JSONAny"; break;
    case Tag::bool_: text = "Bool"; break;
    case Tag::int_: text = "Int"; break;
    case Tag::double_: text = "Double"; break;
    case Tag::string: text = "String"; break;
    }
    // Added after the switch so that each kind, JSONAny included, marks null in the same way.
    if (ref.nullable) text += '?';
    return text;
}

std::string SwiftTypeRenderer::stringLiteral(std::string_view key) {
    std::string out = "\"";
    // Each return below leaves only the callback for the current scalar, not the whole function.
    Unicode::forEachScalar(key, [&](char32_t c, std::size_t offset, std::size_t length) {
        switch (c) {
        case U'\t': out += "\\t"; return;
        case U'\n': out += "\\n"; return;
        case U'\r': out += "\\r"; return;
        case U'"': out += "\\\""; return;
        // Doubling the backslash also keeps a key containing \( from starting a Swift string
        // interpolation.
        case U'\\': out += "\\\\"; return;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            const auto result = std::to_chars(hex, hex + sizeof hex, static_cast<unsigned>(c), 16);
            out += "\\u{";
            out.append(hex, result.ptr);
            out += '}';
        } else if (c == Unicode::replacementCharacter) {
            // Writes the character itself rather than the source bytes, which may not be valid
            // UTF-8 and would spoil the generated text.
            Unicode::appendUTF8(out, c);  // also for malformed bytes
        } else {
            out.append(key.substr(offset, length));
        }
    });
    out += '"';
    return out;
}

namespace {

// Backticks are added only while writing. Clash checks and key comparisons use the bare name, so a
// key "class" still equals its property.
std::string swiftName(const std::string& name) {
    return SwiftTypeRenderer::isReservedWord(name) ? "`" + name + "`" : name;
}

bool keysEqual(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Different bytes settle the matter only when both sides are ASCII; other text can be equal in
    // Unicode terms with different bytes.
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) return false;
    return Unicode::textEquals(a, b);
}

std::string swiftStructure(const TypeDecl& decl, bool mutableProperties) {
    // All names are fixed before any line is written, because the properties and the coding keys
    // must use the same spelling at the same index.
    std::vector<std::string> names;
    names.reserve(decl.fields.size());
    std::set<std::string> taken;
    for (const TypeDecl::Field& field : decl.fields) {
        const std::string base = JSONTypesTool::propertyName(field.key);
        std::string name = base;
        // Different keys can give one property name: "user_id" and "userId" become userId and
        // userId2. Each final name is recorded, so a later key "userId2" moves on to userId22.
        for (int n = 2; taken.count(name); ++n) {
            char digits[16];
            const auto result = std::to_chars(digits, digits + sizeof digits, n);
            name = base + std::string(digits, result.ptr);
        }
        taken.insert(name);
        names.push_back(std::move(name));
    }

    std::vector<std::string> lines;
    lines.push_back("struct " + decl.name + ": Codable {");
    bool needsCodingKeys = false;
    for (std::size_t i = 0; i < decl.fields.size(); ++i) {
        const TypeDecl::Field& field = decl.fields[i];
        std::string type = SwiftTypeRenderer::typeText(field.type);
        if (field.optional && type.back() != '?') type += '?';
        lines.push_back(std::string("    ") + (mutableProperties ? "var" : "let") + " " + swiftName(names[i]) + ": " +
                        type);
        // One differing key is enough to require the enum.
        if (!keysEqual(names[i], field.key)) needsCodingKeys = true;
    }
    if (needsCodingKeys) {
        lines.emplace_back();
        lines.emplace_back("    enum CodingKeys: String, CodingKey {");
        // Once the enum exists it must list every property, since Swift leaves unlisted ones out
        // of coding and then rejects those without a default. Unchanged keys need no raw value, as
        // the case name serves as one.
        for (std::size_t i = 0; i < decl.fields.size(); ++i) {
            std::string line = "        case " + swiftName(names[i]);
            if (!keysEqual(names[i], decl.fields[i].key))
                line += " = " + SwiftTypeRenderer::stringLiteral(decl.fields[i].key);
            lines.push_back(std::move(line));
        }
        lines.emplace_back("    }");
    }
    lines.emplace_back("}");
    return joined(lines, "\n");
}

}  // namespace

std::string SwiftTypeRenderer::render() const {
    std::vector<std::string> blocks;
    // A named root is already declared under its own name. Otherwise the alias gives callers a
    // type to decode, such as "typealias Root = [RootElement]".
    if (model.root.kind.tag != Tag::named) blocks.push_back("typealias " + model.rootName + " = " + typeText(model.root));
    // The root is checked separately because an alias can mention JSONAny when there are no
    // declarations at all.
    bool needsAny = isOpen(model.root);
    for (const TypeDecl& decl : model.decls) {
        blocks.push_back(swiftStructure(decl, options.mutableProperties));
        // Looking through arrays is enough here: a field of a named type is open only inside that
        // type's declaration, which has its own turn in this loop.
        needsAny = needsAny || std::any_of(decl.fields.begin(), decl.fields.end(),
                                           [](const TypeDecl::Field& f) { return isOpen(f.type); });
    }
    if (needsAny) blocks.emplace_back(anyValueBlock());
    return joinedBlocks(blocks);
}

// --- TypeScript

std::string TSTypeRenderer::typeText(const TypeRef& ref) {
    // Returns before the nullable step, so null is written once whatever the flag says.
    if (ref.kind.tag == Tag::null) return "null";
    std::vector<std::string> parts;
    switch (ref.kind.tag) {
    case Tag::named: parts.push_back(ref.kind.name); break;
    case Tag::union_:
        // Members are joined with the same separator as the trailing null, so a nullable union
        // reads "string | number | null".
        for (const TypeRef& member : ref.kind.refs) parts.push_back(typeText(member));
        break;
    case Tag::unknown: parts.emplace_back("unknown"); break;
    case Tag::bool_: parts.emplace_back("boolean"); break;
    case Tag::int_:
    case Tag::double_: parts.emplace_back("number"); break;
    case Tag::string: parts.emplace_back("string"); break;
    case Tag::array: {
        const std::string element = typeText(ref.kind.element());
        // A space shows that the element contains a union. The brackets bind tighter than "|", so
        // without parentheses "string | null[]" would mean a string or an array of nulls. An outer
        // array of such arrays is wrapped again, which is redundant but valid.
        parts.push_back(element.find(' ') != std::string::npos ? "(" + element + ")[]" : element + "[]");
        break;
    }
    case Tag::null: break;
    }
    if (ref.nullable) parts.emplace_back("null");
    return joined(parts, " | ");
}

std::string TSTypeRenderer::memberName(std::string_view key) {
    const auto start = [](char c) { return c == '$' || c == '_' || isASCIILetter(c); };
    // The emptiness test must come first, as key[0] and begin() + 1 need at least one character.
    // Words such as "class" stay unquoted, since TypeScript allows them as member names; "2fa" and
    // "first name" are quoted.
    const bool identifier = !key.empty() && start(key[0]) &&
                            std::all_of(key.begin() + 1, key.end(), [&](char c) { return start(c) || isASCIIDigit(c); });
    return identifier ? std::string(key) : JSONTool::quote(key);
}

std::string TSTypeRenderer::render() const {
    std::vector<std::string> blocks;
    if (model.root.kind.tag != Tag::named)
        blocks.push_back("export type " + model.rootName + " = " + typeText(model.root) + ";");
    for (const TypeDecl& decl : model.decls) {
        std::vector<std::string> members;
        members.reserve(decl.fields.size());
        // A missing key and a null value stay distinct here, unlike in Swift: a field with both is
        // written "name?: string | null;".
        for (const TypeDecl::Field& field : decl.fields)
            members.push_back("  " + memberName(field.key) + (field.optional ? "?" : "") + ": " + typeText(field.type) +
                              ";");
        // An object without fields is written on one line instead of as braces around an empty
        // line.
        const std::string body = members.empty() ? "{}" : "{\n" + joined(members, "\n") + "\n}";
        // Only the alias form is an assignment, so it alone takes "=" and a closing semicolon.
        if (options.tsStyle == TSDeclarationStyle::interface)
            blocks.push_back("export interface " + decl.name + " " + body);
        else
            blocks.push_back("export type " + decl.name + " = " + body + ";");
    }
    return joinedBlocks(blocks);
}

}  // namespace tinkerdesk
