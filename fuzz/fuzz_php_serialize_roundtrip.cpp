// JSON → serialize() text → JSON over arbitrary JSON: the text reads back as
// the document in PHP's model: integers in 64 bits stay, other numbers come
// back as the shortest text of their double (too large ones as the strings
// INF and -INF), objects with "__class" or "__enum" as the objects PHP has
// for them, and objects keyed 0, 1, 2 … (and empty ones) as lists.
//
// Input: the JSON text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"

using namespace tinkerdesk;
using fuzzcheck::check;

namespace {

JSONValue serializeModel(const JSONValue& value);

JSONValue numberModel(std::string_view text) {
    if (looksLikeIntegerText(text))
        if (const auto n = Numbers::parseInteger(text)) return JSONValue::number(Numbers::integerText(*n));
    double d = *Numbers::parseDouble(text);
    if (std::isinf(d)) return JSONValue::string(d < 0 ? "-INF" : "INF");
    // Whole values below 1e15 are written as integers, so -0.0 loses its sign.
    if (d == std::trunc(d) && std::fabs(d) < 1e15) d = static_cast<double>(static_cast<std::int64_t>(d));
    return *jsonNumberValue(d);
}

JSONValue membersModel(const JSONValue& object, const JSONValue* className) {
    JSONValue::Members members;
    if (className) members.push_back({"__class", *className});
    for (const JSONMember& m : object.members()) {
        if (className && m.key == "__class") continue;
        std::string key = m.key.str();
        // Property names are read without PHP's visibility prefix.
        if (className && !key.empty() && key[0] == '\0')
            if (const std::size_t second = key.find('\0', 1); second != std::string::npos) key.erase(0, second + 1);
        members.push_back({JSONText(key), serializeModel(m.value)});
    }
    if (className) return JSONValue::object(std::move(members));
    bool list = true;
    for (std::size_t k = 0; list && k < members.size(); ++k) list = members[k].key.view() == std::to_string(k);
    if (!list) return JSONValue::object(std::move(members));
    JSONValue::Elements elements;
    for (JSONMember& m : members) elements.push_back(m.value);
    return JSONValue::array(std::move(elements));
}

JSONValue serializeModel(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::number: return numberModel(value.text());
    case JSONValueKind::array: {
        JSONValue::Elements elements;
        for (const JSONValue& e : value.elements()) elements.push_back(serializeModel(e));
        return JSONValue::array(std::move(elements));
    }
    case JSONValueKind::object: {
        const JSONValue* className = nullptr;
        const JSONValue* payload = nullptr;
        for (const JSONMember& m : value.members()) {
            if (!className && m.key == "__class") className = &m.value;
            if (!payload && m.key == "__serialized") payload = &m.value;
        }
        if (className && className->isString()) {
            if (payload && payload->isString()) {
                JSONValue::Members members{{"__class", *className}, {"__serialized", *payload}};
                return JSONValue::object(std::move(members));
            }
            return membersModel(value, className);
        }
        return membersModel(value, nullptr);
    }
    default: return value;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = JSONParser::parse(text);
    if (!parsed) return 0;
    const DataConversion written = PHPSerializeConverter::convert(text, DataDirection::reverse, {});
    check(!written.error);
    const DataConversion back = PHPSerializeConverter::convert(written.output, DataDirection::forward, {});
    check(!back.error);
    auto read = JSONParser(back.output, JSONParseOptions::strict, 1000).parseDocument();
    check(read.has_value());
    check(JSONTool::serialize(*read, false) == JSONTool::serialize(serializeModel(*parsed), false));
    return 0;
}
