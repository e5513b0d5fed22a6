// Large arrays are read and written by a few threads. The input gives the
// records (pieces split at 0xFF bytes, the last one also put before the
// closing bracket, so errors, repairs and second documents land late), and
// they are repeated until the text is past the threads' threshold (small in
// fuzz builds). The
// threaded reader must give the one reader's documents, node count, repairs
// or error, and a document's threaded text must be the one thread's text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

Expected<JSONSequenceParse, JSONParseError> oneReader(std::string_view text, JSONParseOptions options) {
    JSONParser parser(text, options);
    auto documents = parser.parseDocuments();
    if (!documents) return Unexpected(std::move(documents).error());
    return JSONSequenceParse{std::move(documents).value(), parser.repairReport(), parser.nodeCount()};
}

std::string oneWriter(const JSONValue& value, bool pretty) {
    std::string out;
    // Any byte limit keeps the writer on the calling thread; false is "not
    // cut short".
    check(!JSONTool::write(value, out, pretty, "  ", 0, false, JSONTool::noByteLimit - 1));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > JSONTool::parallelReadBytes) return 0;
    const bool lenient = (data[0] & 1) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\xff', start);
        pieces.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string_view tail = pieces.size() > 1 ? pieces.back() : std::string_view();
    if (pieces.size() > 1) pieces.pop_back();
    std::size_t recordBytes = 0;
    for (std::string_view piece : pieces) recordBytes += piece.size() + 1;
    if (recordBytes < 4) return 0;  // too many copies for a fuzzing step

    std::string text = "[";
    text.reserve(2 * JSONTool::parallelReadBytes + recordBytes + tail.size());
    for (std::size_t k = 0; text.size() < JSONTool::parallelReadBytes + JSONTool::parallelReadBytes / 4; ++k) {
        if (k > 0) text += ',';
        text += pieces[k % pieces.size()];
    }
    text += tail;
    text += ']';

    // Unwrapping escaped text ([\"a\"] read as a string's contents) is a
    // fallback after the one reader fails, which the plain parser here does
    // not take; it is fuzzed on its own, so the threads are compared without it.
    const JSONParseOptions options = (lenient ? JSONParseOptions::lenient : JSONParseOptions::strict)
                                         .removing(JSONParseOptions::stringWrappedDocument);
    const auto expected = oneReader(text, options);
    const auto read = JSONTool::parseSequence(text, options);
    check(read.has_value() == expected.has_value());
    if (!expected) {
        check(read.error() == expected.error());
        return 0;
    }
    check(read->nodeCount == expected->nodeCount);
    check(read->repairs == expected->repairs);
    check(read->documents.size() == expected->documents.size());
    for (std::size_t d = 0; d < expected->documents.size(); ++d) {
        check(read->documents[d] == expected->documents[d]);
        for (const bool pretty : {false, true})
            check(JSONTool::serialize(read->documents[d], pretty) == oneWriter(expected->documents[d], pretty));
    }
    return 0;
}
