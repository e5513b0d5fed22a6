// JSON → PHP array literal → JSON over arbitrary JSON, in every layout: the
// literal reads back as the document in PHP's array model: objects whose
// keys are 0, 1, 2 … (and empty objects) become lists, a repeated key keeps
// its first place and its last value, number texts are lower-cased and -0 is
// 0, and a number of 400 bytes or more (without its sign) is the shortest
// text of its double.
//
// Input: one option byte (bits 0-2 the indent, bit 3 long syntax, bit 4 a
// return statement), then the JSON text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/PHPArrayConverter.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"

using namespace tinkerdesk;
using fuzzcheck::check;

namespace {

// The reader keeps a number's text as written while it is a JSON number
// literal of at most 399 bytes (the pack's rule for number texts); a longer
// one it reads as a double and writes in the shortest text that reads back
// the same.
constexpr std::size_t longestNumberLiteral = 399;

std::string phpNumber(std::string text) {
    for (char& c : text)
        if (c == 'E') c = 'e';
    if (text == "-0") return "0";
    const std::string_view sign = text.starts_with('-') ? "-" : "";
    const std::string_view digits = std::string_view(text).substr(sign.size());
    if (digits.size() <= longestNumberLiteral) return text;
    const std::optional<double> d = Numbers::parseDouble(digits);
    check(d.has_value());
    std::string shortest = Numbers::shortestText(*d);
    if (shortest.starts_with('.')) shortest.insert(0, "0");
    return std::string(sign) + shortest;
}

JSONValue phpModel(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::number: return JSONValue::number(phpNumber(std::string(value.text())));
    case JSONValueKind::array: {
        JSONValue::Elements elements;
        for (const JSONValue& e : value.elements()) elements.push_back(phpModel(e));
        return JSONValue::array(std::move(elements));
    }
    case JSONValueKind::object: {
        JSONValue::Members members;
        std::unordered_map<std::string, std::size_t> at;
        for (const JSONMember& m : value.members()) {
            auto [slot, inserted] = at.try_emplace(m.key.str(), members.size());
            if (inserted) members.push_back({m.key, phpModel(m.value)});
            else members[slot->second].value = phpModel(m.value);
        }
        bool list = true;
        for (std::size_t k = 0; list && k < members.size(); ++k) list = members[k].key.view() == std::to_string(k);
        if (list) {
            JSONValue::Elements elements;
            for (JSONMember& m : members) elements.push_back(m.value);
            return JSONValue::array(std::move(elements));
        }
        return JSONValue::object(std::move(members));
    }
    default: return value;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto parsed = JSONParser::parse(text);
    if (!parsed) return 0;
    PHPArrayOptions options;
    options.indent = data[0] & 7;
    options.longSyntax = (data[0] & 8) != 0;
    options.returnStatement = (data[0] & 16) != 0;
    const DataConversion written = PHPArrayConverter::convert(text, DataDirection::reverse, options);
    // A number beyond the double range would be PHP's INF: the writer
    // refuses it, and only it.
    if (written.error) {
        check(written.error->message.starts_with("The number ") &&
              written.error->message.find("beyond the range of PHP") != std::string::npos);
        return 0;
    }
    const DataConversion back = PHPArrayConverter::convert(written.output, DataDirection::forward, options);
    check(!back.error);
    auto read = JSONParser(back.output, JSONParseOptions::strict, 1000).parseDocument();
    check(read.has_value());
    check(JSONTool::serialize(*read, false) == JSONTool::serialize(phpModel(*parsed), false));
    return 0;
}
