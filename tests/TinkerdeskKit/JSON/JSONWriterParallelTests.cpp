// Values whose text is past JSONTool::parallelWriteBytes are written by a few
// threads, each a range of the outermost container's children into its own
// measured place. The text must be the one thread's text byte for byte, with
// the awkward children (long texts that escape, non-ASCII text, empty and
// deeply nested containers) falling at the ends of the ranges too. The
// budgeted writer, which appends as it goes on one thread, is the reference.
// On a machine with one core the threads are not used and the texts still
// agree.

#include "TinkerdeskKit/JSON/JSONWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

std::string budgeted(const JSONValue& value, bool pretty, std::string_view unit, std::int64_t depth = 0,
                     std::string prefix = {}) {
    EXPECT_FALSE(JSONTool::write(value, prefix, pretty, unit, depth, false, JSONTool::noByteLimit - 1));
    return prefix;
}

// Child k of a large document, of one of several kinds in turn.
JSONValue child(int k) {
    switch (k % 7) {
    case 0:
        return obj({{JSONText("id"), num(std::to_string(k))},
                    {JSONText("name \"quoted\""), str("Zoë \u674e\u5c0f\u9f99 \U0001F6B2 line\nbreak\ttab")},
                    {JSONText("empty"), obj({})},
                    {JSONText("list"), arr({arr({}), num("-1.5e-3"), JSONValue::boolean(true), JSONValue::null()})}});
    case 1: return str(std::string(static_cast<std::size_t>(40 + k % 90), '\x01'));  // six bytes per byte
    case 2: return arr({});
    case 3: {
        JSONValue deep = str("bottom \\ of it");
        for (int level = 0; level < 300; ++level)
            deep = level % 2 == 0 ? arr({deep, num("1")}) : obj({{JSONText("d"), deep}});
        return deep;
    }
    case 4: return num("123456789012345678901234567890");
    case 5: return str(std::string(static_cast<std::size_t>(3000 + k % 50), 'x') + "\"");
    default: return obj({});
    }
}

// A document whose compact text is just past the threshold: an array, or an
// object with keys of the same kinds.
JSONValue largeDocument(bool object) {
    JSONValue::Elements elements;
    JSONValue::Members members;
    std::size_t size = 0;
    for (int k = 0; size < JSONTool::parallelWriteBytes + JSONTool::parallelWriteBytes / 10; ++k) {
        JSONValue value = child(k);
        size += JSONTool::writtenSize(value, false, {}) + 1;
        const std::string key = k % 5 == 0 ? "key \u00e9\u0002 " + std::to_string(k) : std::to_string(k);
        if (object) members.push_back({JSONText(key), std::move(value)});
        else elements.push_back(std::move(value));
    }
    return object ? obj(std::move(members)) : arr(std::move(elements));
}

TEST(JSONWriterParallel, TextEqualsOneThreadsJustPastTheThreshold) {
    struct Layout {
        bool pretty;
        JSONIndent indent;
    };
    const Layout layouts[] = {{false, JSONIndent::twoSpaces}, {true, JSONIndent::twoSpaces}, {true, JSONIndent::tab}};
    for (bool object : {false, true}) {
        const JSONValue value = largeDocument(object);
        for (const Layout& layout : layouts) {
            const std::string_view unit = layout.pretty ? indentUnit(layout.indent) : std::string_view();
            const std::string whole = JSONTool::serialize(value, layout.pretty, layout.indent);
            ASSERT_GE(whole.size(), JSONTool::parallelWriteBytes);
            EXPECT_EQ(whole.size(), JSONTool::writtenSize(value, layout.pretty, unit));
            // EXPECT_EQ would print megabytes on a failure.
            EXPECT_TRUE(whole == budgeted(value, layout.pretty, unit))
                << "object " << object << ", pretty " << layout.pretty << ", " << rawValue(layout.indent);
        }
    }
}

TEST(JSONWriterParallel, AppendsAtADepthAfterTextAlreadyThere) {
    const JSONValue value = largeDocument(true);
    std::string out = "prefix: ";
    JSONTool::write(value, out, true, "    ", 2);
    EXPECT_TRUE(out == budgeted(value, true, "    ", 2, "prefix: "));
}

TEST(JSONWriterParallel, OneHugeChildAtTheEndOfARange) {
    // Ranges are cut by count, so one range holds nearly all the text, and
    // its last child, a long text that escapes, ends in the spill.
    JSONValue::Elements elements;
    for (int k = 0; k < 32; ++k)
        elements.push_back(k == 15 ? str(std::string(JSONTool::parallelWriteBytes / 2 + 1000, '\\')) : child(k));
    const JSONValue value = arr(std::move(elements));
    for (bool pretty : {false, true}) {
        const std::string whole = JSONTool::serialize(value, pretty);
        ASSERT_GE(whole.size(), JSONTool::parallelWriteBytes);
        EXPECT_TRUE(whole == budgeted(value, pretty, pretty ? "  " : std::string_view())) << pretty;
    }
}

}  // namespace
