#pragma once
// The JSON form of every command-line JSON output: two-space indent, " : "
// between key and value, keys in ascending code-point order, "/" and
// non-ASCII characters as themselves, one newline at the end.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tinkerdesk::CLIJSON {

struct Value;
using Array = std::vector<Value>;
// std::map orders UTF-8 keys bytewise, which is code-point order.
using Object = std::map<std::string, Value>;

struct Number {
    std::string text;  // already in its shortest decimal form
};

struct Value {
    std::variant<std::string, Number, Array, Object> content;

    explicit Value(std::string_view text) : content(std::string(text)) {}
    explicit Value(const std::string& text) : content(text) {}
    explicit Value(const char* text) : content(std::string(text)) {}
    explicit Value(Number number) : content(std::move(number)) {}
    explicit Value(Array array) : content(std::move(array)) {}
    explicit Value(Object object) : content(std::move(object)) {}
};

std::string write(const Value& value);
// The same keys and escaping on one line, without spaces and without the final newline.
std::string writeCompact(const Value& value);

}  // namespace tinkerdesk::CLIJSON
