#include "TinkerdeskKit/JSON/JSONPointer.h"

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONPatch {

namespace {

const char* const openQuote = "\u201C";
const char* const closeQuote = "\u201D";

JSONPatchError mustStartWithSlash(std::string_view text) {
    return {std::string("Invalid JSON Pointer ") + openQuote + std::string(text) + closeQuote + " (must start with /)"};
}

JSONPatchError badEscape(std::string_view text) {
    return {std::string("Invalid escape in JSON Pointer ") + openQuote + std::string(text) + closeQuote +
            " (use ~0 or ~1)"};
}

JSONPatchError missingPath(const JSONPointerTokens& tokens, std::size_t throughIndex) {
    const JSONPointerTokens prefix(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(throughIndex + 1));
    return {std::string("Path ") + openQuote + pointer(prefix) + closeQuote + " doesn't exist"};
}

}  // namespace

bool keysEqual(std::string_view a, std::string_view b) { return Unicode::textEquals(a, b); }

std::string escape(std::string_view token) {
    if (token.find_first_of("~/") == std::string_view::npos) return std::string(token);
    const std::vector<std::size_t> bounds = Unicode::characterBoundaries(token);
    std::string out;
    out.reserve(token.size() + 4);
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const std::string_view character = token.substr(bounds[k], bounds[k + 1] - bounds[k]);
        if (character == "~") out += "~0";
        else if (character == "/") out += "~1";
        else out += character;
    }
    return out;
}

std::string pointer(const JSONPointerTokens& tokens) {
    std::string out;
    for (const std::string& token : tokens) {
        out.push_back('/');
        out += escape(token);
    }
    return out;
}

Expected<JSONPointerTokens, JSONPatchError> parsePointer(std::string_view text) {
    JSONPointerTokens tokens;
    if (text.empty()) return tokens;
    const std::vector<std::size_t> bounds = Unicode::characterBoundaries(text);
    auto character = [&](std::size_t k) { return text.substr(bounds[k], bounds[k + 1] - bounds[k]); };
    const std::size_t count = bounds.size() - 1;
    if (character(0) != "/") return Unexpected(mustStartWithSlash(text));
    tokens.emplace_back();
    for (std::size_t k = 1; k < count; ++k) {
        const std::string_view c = character(k);
        if (c == "/") {
            tokens.emplace_back();
        } else if (c == "~") {
            const std::string_view next = k + 1 < count ? character(k + 1) : std::string_view();
            if (next == "0") tokens.back().push_back('~');
            else if (next == "1") tokens.back().push_back('/');
            else return Unexpected(badEscape(text));
            ++k;
        } else {
            tokens.back() += c;
        }
    }
    return tokens;
}

std::optional<std::int64_t> arrayIndex(std::string_view token) {
    if (token.empty()) return std::nullopt;
    if (token.size() > 1 && token.front() == '0') return std::nullopt;
    constexpr std::int64_t limit = INT64_MAX;
    std::int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

const JSONValue* follow(const JSONValue& container, std::string_view token) {
    if (container.isArray()) {
        const std::optional<std::int64_t> index = arrayIndex(token);
        JSONValue::ElementSpan elements = container.elements();
        if (!index || static_cast<std::uint64_t>(*index) >= elements.size()) return nullptr;
        return &elements[static_cast<std::size_t>(*index)];
    }
    if (container.isObject()) {
        JSONValue::MemberSpan members = container.members();
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            if (keysEqual(it->key.view(), token)) return &it->value;
        }
    }
    return nullptr;
}

Expected<JSONValue, JSONPatchError> get(const JSONPointerTokens& tokens, const JSONValue& document) {
    const JSONValue* current = &document;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        current = follow(*current, tokens[i]);
        if (!current) return Unexpected(missingPath(tokens, i));
    }
    return *current;
}

}  // namespace tinkerdesk::JSONPatch
