#pragma once

// Small builders and readers shared by the JSON test files.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk::test {

// The strict parse of text; a failure fails the calling test and gives null.
inline JSONValue json(std::string_view text) {
    auto parsed = JSONTool::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? *parsed : JSONValue();
}

inline std::string compact(const JSONValue& value) { return JSONTool::serialize(value, false); }

inline JSONValue num(std::string_view t) { return JSONValue::number(t); }
inline JSONValue str(std::string_view t) { return JSONValue::string(t); }
inline JSONValue obj(std::vector<JSONMember> m) { return JSONValue::object(std::move(m)); }
inline JSONValue arr(std::vector<JSONValue> e) { return JSONValue::array(std::move(e)); }

inline std::string repeated(std::string_view piece, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += piece;
    return out;
}

}  // namespace tinkerdesk::test
