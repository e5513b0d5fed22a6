#include "TinkerdeskKit/JQ/JQValueSupport.h"

#include <gtest/gtest.h>

using namespace tinkerdesk;

TEST(JQValueSupport, UniqueMembersKeepFirstPositionAndLastValue) {
    const JSONValue::Members in{{"a", JSONValue::number("1")},
                                {"b", JSONValue::number("2")},
                                {"a", JSONValue::number("3")},
                                {"\xC3\xA9", JSONValue::number("4")},
                                {"e\xCC\x81", JSONValue::number("5")}};
    const JSONValue::Members expected{{"a", JSONValue::number("3")},
                                      {"b", JSONValue::number("2")},
                                      {"\xC3\xA9", JSONValue::number("5")}};
    EXPECT_EQ(uniqueMembersKeepingLast(in), expected);
    EXPECT_TRUE(uniqueMembersKeepingLast({}).empty());
}
