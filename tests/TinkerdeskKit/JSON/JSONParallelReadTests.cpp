// A large array of records is read by a few threads, cut at commas that look
// like ones between records. Whatever the cuts hit, the documents, node
// count, repairs and errors of parseSequence must be the one reader's: cuts
// that land deeper in the tree or inside strings, errors and repairs late in
// the text, a nesting too deep, and a second document after the array. The
// texts are just past JSONTool::parallelReadBytes. On a machine with one
// core the threads are not used and the results still agree.

#include "TinkerdeskKit/JSON/JSONParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;

namespace {

// The one reader, without threads.
Expected<JSONSequenceParse, JSONParseError> oneReader(std::string_view text, JSONParseOptions options) {
    JSONParser parser(text, options);
    auto documents = parser.parseDocuments();
    if (!documents) return Unexpected(std::move(documents).error());
    return JSONSequenceParse{std::move(documents).value(), parser.repairReport(), parser.nodeCount()};
}

// An array of records, each made by record(k), just past the threshold,
// with tail inserted before the closing bracket and after after it.
template <class Record>
std::string records(Record record, std::string_view tail = {}, std::string_view after = {}) {
    std::string text = "[";
    for (int k = 0; text.size() < JSONTool::parallelReadBytes + JSONTool::parallelReadBytes / 20; ++k) {
        if (k > 0) text += ',';
        text += record(k);
    }
    text += tail;
    text += ']';
    text += after;
    return text;
}

std::string plainRecord(int k) {
    const std::string id = std::to_string(k);
    return R"({"id":)" + id + R"(,"name":"User )" + id + R"( caf\u00e9 \"q\"","tags":["a","b"],"nested":{"k":null,)"
           R"("score":-1.5e3},"ok":true})";
}

// Records whose children are records too, with the same first key: nearly
// every "},{" that looks like a cut is a level down.
std::string deepCuts(int k) {
    std::string text = R"({"id":)" + std::to_string(k) + R"(,"kids":[)";
    for (int i = 0; i < 40; ++i) text += (i > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + "}";
    return text + "]}";
}

// Records with the bytes of a cut inside a string (its quotes escaped there).
std::string stringCuts(int k) {
    return R"({"s":")" + std::string(200, 'x') + R"(},{\"s\":},\n{)" + std::to_string(k) + R"("})";
}

TEST(JSONParallelRead, ResultsAreTheOneReadersWhereverTheCutsLand) {
    // Modes only where they read the text differently: strict JSON reads
    // the same in both.
    const std::vector<JSONParseOptions> strict{JSONParseOptions::strict};
    const std::vector<JSONParseOptions> lenient{JSONParseOptions::lenient};
    const std::vector<JSONParseOptions> both{JSONParseOptions::strict, JSONParseOptions::lenient};
    struct Case {
        const char* name;
        std::string text;
        const std::vector<JSONParseOptions>& modes;
    };
    const Case cases[] = {
        {"plain records", records(plainRecord), both},
        {"blanks around", "\n  " + records(plainRecord) + " \r\n", lenient},
        {"cuts a level down", records(deepCuts), lenient},
        {"cuts inside strings", records(stringCuts), strict},
        {"error in the last record", records(plainRecord, R"(,{"id":})"), strict},
        {"trailing comma", records(plainRecord, ","), both},
        {"comment late", records(plainRecord, R"(,{"id":1 /* note */})"), lenient},
        {"single quotes late", records(plainRecord, R"(,{'id':1})"), lenient},
        {"cut bytes in a single-quoted string", records(plainRecord, R"(,{"id":'},{"id":1}'})"), lenient},
        {"raw control character late", records(plainRecord, ",{\"s\":\"a\tb\"}"), both},
        {"too deep late", records(plainRecord, "," + std::string(100, '[') + std::string(100, ']')), strict},
        {"deepest allowed late", records(plainRecord, "," + std::string(99, '[') + std::string(99, ']')), strict},
        {"second document", records(plainRecord, {}, "\n{\"next\":1}"), lenient},
        {"text after the array", records(plainRecord, {}, " x"), lenient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GE(c.text.size(), JSONTool::parallelReadBytes);
        for (const JSONParseOptions options : c.modes) {
            const auto expected = oneReader(c.text, options);
            const auto read = JSONTool::parseSequence(c.text, options);
            ASSERT_EQ(read.has_value(), expected.has_value()) << options.rawValue;
            if (!expected) {
                EXPECT_EQ(read.error(), expected.error()) << options.rawValue;
                continue;
            }
            EXPECT_EQ(read->nodeCount, expected->nodeCount) << options.rawValue;
            EXPECT_EQ(read->repairs, expected->repairs) << options.rawValue;
            // Comparing the texts keeps a failure's message short.
            ASSERT_EQ(read->documents.size(), expected->documents.size()) << options.rawValue;
            for (std::size_t d = 0; d < expected->documents.size(); ++d)
                EXPECT_TRUE(JSONTool::serialize(read->documents[d], false) ==
                            JSONTool::serialize(expected->documents[d], false))
                    << options.rawValue;
        }
    }
}

}  // namespace
