/*
 * These tests pin the exact text that TOMLJSONConverter writes for a JSON value, together with its
 * counts of dropped nulls and written headers. Most of them parse JSON with the json helper, pass
 * the value to writeDocument and compare the result. Others cover the values that TOML cannot
 * hold, which must throw a SourceError, and the quoting of single strings. The last test reads the
 * written text with TOMLParser and expects the same values back.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOMLParser.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;

// One layout case: the JSON to write, the exact TOML expected, and the two counts that
// writeDocument returns beside the text.
struct Written {
    std::string_view name;
    std::string json;
    std::string toml;
    std::int64_t nulls;
    std::int64_t headers;
};

TEST(TOMLWriter, LaysOutTablesAndValues) {
    // A table whose members are all tables gets no header of its own, so x.y is written as [x.y]
    // alone. A table left bare by dropped nulls keeps its header, or it would vanish. Array
    // elements that are tables need a [[p]] line each, even an element holding only a subtable,
    // because that line starts the element. One element that is not an object puts the whole array
    // inline. In the case of nulls dropped everywhere the three are a, the first element of b, and
    // c.d.
    const Written cases[] = {
        {"plain keys before tables", R"({"a":1,"t":{"x":2},"b":3})", "a = 1\nb = 3\n\n[t]\nx = 2\n", 0, 1},
        {"no header for a table of tables", R"({"x":{"y":{"n":1}}})", "[x.y]\nn = 1\n", 0, 1},
        {"empty containers inline", R"({"o":{},"a":[]})", "o = {}\na = []\n", 0, 0},
        {"array of tables", R"({"p":[{"a":1},{"a":2}]})", "[[p]]\na = 1\n\n[[p]]\na = 2\n", 0, 2},
        {"array element of only a table", R"({"p":[{"q":{"n":1}}]})", "[[p]]\n\n[p.q]\nn = 1\n", 0, 2},
        {"mixed array inline", R"({"m":[{"a":1},2]})", "m = [{ a = 1 }, 2]\n", 0, 0},
        {"nulls dropped everywhere", R"({"a":null,"b":[null,1],"c":{"d":null,"e":1}})",
         "b = [1]\n\n[c]\ne = 1\n", 3, 1},
        {"nulls in inline objects", R"({"m":[{"a":null,"b":2},{"c":null},3]})", "m = [{ b = 2 }, {}, 3]\n", 2, 0},
        {"header kept for a table of nulls", R"({"t":{"a":null}})", "[t]\n", 1, 1},
        {"document of one null", R"({"a":null})", "", 1, 0},
        {"quoted keys", R"({"a b":1,"a.b":2,"é":3,"":4,"k_-9":5})",
         "\"a b\" = 1\n\"a.b\" = 2\n\"é\" = 3\n\"\" = 4\nk_-9 = 5\n", 0, 0},
        {"quoted header segments", R"({"a b":{"c":{"d":1}}})", "[\"a b\".c]\nd = 1\n", 0, 1},
        {"multi-line string", R"({"s":"one\ntwo\r\"\\"})", "s = \"\"\"\none\ntwo\\r\\\"\\\\\"\"\"\n", 0, 0},
        {"a lone line feed stays one-line", R"({"s":"\n"})", "s = \"\\n\"\n", 0, 0},
        {"control characters escaped", R"({"s":"\u0001\u007f\b"})", "s = \"\\u0001\\u007F\\b\"\n", 0, 0},
        {"numbers unchanged", R"({"a":1.50,"b":1E5,"c":-0})", "a = 1.50\nb = 1E5\nc = -0\n", 0, 0},
    };
    for (const auto& c : cases) {
        const TOMLWrittenDocument written = TOMLJSONConverter::writeDocument(json(c.json));
        EXPECT_EQ(written.text, c.toml) << c.name;
        EXPECT_EQ(written.nullsDropped, c.nulls) << c.name;
        EXPECT_EQ(written.headersWritten, c.headers) << c.name;
    }
}

TEST(TOMLWriter, SplitsArraysOfEightyOneCharacters) {
    const auto arrayOfLength = [](std::size_t length) {
        // ["…"]: the quotes and brackets take four characters.
        return "{\"a\":[\"" + std::string(length - 4, 'x') + "\"]}";
    };
    // The limit covers the array text alone and not the "a = " before it: 76 letters and four
    // characters of punctuation make 80 and stay on one line. One letter more puts the element on
    // its own line, followed by a comma.
    EXPECT_EQ(TOMLJSONConverter::writeDocument(json(arrayOfLength(80))).text,
              "a = [\"" + std::string(76, 'x') + "\"]\n");
    EXPECT_EQ(TOMLJSONConverter::writeDocument(json(arrayOfLength(81))).text,
              "a = [\n  \"" + std::string(77, 'x') + "\",\n]\n");
    // Counted in characters, not bytes.
    std::string wide;
    // The 76 letters take two bytes each, so the array is 156 bytes long but only 80 characters.
    for (int k = 0; k < 76; ++k) wide += "\u00e9";
    EXPECT_EQ(TOMLJSONConverter::writeDocument(json("{\"a\":[\"" + wide + "\"]}")).text, "a = [\"" + wide + "\"]\n");
}

TEST(TOMLWriter, Fails) {
    // The writer gets a parsed value and not text, so its errors carry the fixed position 1:1.
    for (const std::string top : {"[1]", "\"s\"", "1", "true", "null"}) {
        try {
            TOMLJSONConverter::writeDocument(json(top));
            ADD_FAILURE() << top;
        } catch (const SourceError& error) {
            EXPECT_EQ(error, (SourceError{"TOML documents are tables: the top level must be a JSON object", 1, 1}));
        }
    }
    // Integers beyond TOML's signed 64-bit range are refused by name instead
    // of written as text that no TOML reader accepts.
    const struct {
        std::string json;
        std::string message;
    } outOfRange[] = {
        {R"({"t":{"big":18446744073709551615}})",
         "The integer 18446744073709551615 of \u2018t.big\u2019 is outside TOML\u2019s 64-bit range (write it as a string or a float)"},
        {R"({"a":[1,-9223372036854775809]})",
         "The integer -9223372036854775809 of \u2018a\u2019 is outside TOML\u2019s 64-bit range (write it as a string or a float)"},
        {R"({"a":[{"b":{"c":99999999999999999999}}, 1]})",
         "The integer 99999999999999999999 of \u2018a.b.c\u2019 is outside TOML\u2019s 64-bit range (write it as a string or a float)"},
    };
    for (const auto& c : outOfRange) {
        try {
            TOMLJSONConverter::writeDocument(json(c.json));
            ADD_FAILURE() << c.json;
        } catch (const SourceError& error) {
            EXPECT_EQ(error, (SourceError{c.message, 1, 1}));
        }
    }
    // Both ends of the signed 64-bit range are still accepted.
    EXPECT_NO_THROW(TOMLJSONConverter::writeDocument(json(R"({"a":9223372036854775807,"b":-9223372036854775808})")));
}

TEST(TOMLWriter, QuotesOneLineStrings) {
    EXPECT_EQ(TOMLJSONConverter::quoted(""), "\"\"");
    EXPECT_EQ(TOMLJSONConverter::quoted("a\"b\\c\td\u00e9\x1F"), "\"a\\\"b\\\\c\\td\u00e9\\u001F\"");
}

TEST(TOMLWriter, WhatItWritesReadsBack) {
    const std::string documents[] = {
        R"({"title":"x","owner":{"name":"Tom","dob":"1979-05-27T07:32:00-08:00"},"n":[1,2.5,-3e-7,true,"s"],)"
        R"("servers":[{"ip":"10.0.0.1","roles":["a","b"]},{"ip":"10.0.0.2","meta":{"k v":{"deep":1}}}],)"
        R"("text":"line one\nline \"two\"\r\n\ttabbed","empty":{},"ea":[],"nested":[[1,[2]],{"x":[{"y":1}]}]})",
    };
    for (const std::string& document : documents) {
        // The original value is kept for comparison. The date in it is an ordinary JSON string, so
        // it is written in quotes and comes back as a string.
        const JSONValue value = json(document);
        const TOMLWrittenDocument written = TOMLJSONConverter::writeDocument(value);
        // Plain keys come before tables, so only the member order may differ.
        EXPECT_EQ(compact(TOMLParser::parseDocument(written.text).value.sortedKeys()), compact(value.sortedKeys()))
            << written.text;
    }
}

}  // namespace
}  // namespace tinkerdesk
