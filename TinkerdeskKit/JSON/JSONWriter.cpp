#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {

namespace {

struct JSONIndentCase {
    JSONIndent indent;
    std::string_view rawValue;
    std::string_view unit;
};

constexpr std::array<JSONIndentCase, 3> indentCases = {{
    {JSONIndent::twoSpaces, "2 spaces", "  "},
    {JSONIndent::fourSpaces, "4 spaces", "    "},
    {JSONIndent::tab, "Tab", "\t"},
}};

const JSONIndentCase& indentCase(JSONIndent indent) noexcept {
    for (const auto& c : indentCases)
        if (c.indent == indent) return c;
    return indentCases[0];
}

}  // namespace

std::string_view rawValue(JSONIndent indent) noexcept { return indentCase(indent).rawValue; }

std::optional<JSONIndent> jsonIndent(std::string_view text) noexcept {
    for (const auto& c : indentCases)
        if (c.rawValue == text) return c.indent;
    return std::nullopt;
}

std::string_view indentUnit(JSONIndent indent) noexcept { return indentCase(indent).unit; }

namespace JSONTool {

bool write(const JSONValue&, std::string&, bool, std::string_view, std::int64_t, bool, std::int64_t) {
    return false;  // being written
}

std::string serialize(const JSONValue& value, bool pretty, JSONIndent indent, bool sortKeys) {
    std::string out;
    write(value, out, pretty, indentUnit(indent), 0, sortKeys, noByteLimit);
    return out;
}

std::string quote(std::string_view text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    out += text;
    out += '"';
}

std::string compactPreview(const JSONValue& value, std::int64_t) { return serialize(value, false); }

}  // namespace JSONTool

}  // namespace tinkerdesk
