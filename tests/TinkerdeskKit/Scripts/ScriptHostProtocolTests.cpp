// The wire format between the engine and its helper: requests and results
// come back as sent, and every cut or corrupted message is refused rather
// than read past its end.

#include <gtest/gtest.h>

#include "TinkerdeskKit/Scripts/ScriptHostProtocol.h"

using namespace tinkerdesk;
using namespace tinkerdesk::ScriptHostProtocol;

namespace {

TEST(ScriptHostProtocol, MessagesRoundTripAndCutsAreRefused) {
    const Request request{"a b.js", "function main() {}", {std::string("x\0y", 3), {{1, 2}, {-3, 4}}}, "/scripts", 1.75};
    const std::string bytes = encodeRequest(request);
    EXPECT_EQ(decodeRequest(bytes), request);
    Request noFolder = request;
    noFolder.scriptsDirectory.reset();
    EXPECT_EQ(decodeRequest(encodeRequest(noFolder)), noFolder);

    const Result outcome = ScriptOutcome{"text", {{7, 0}}, {"one", ""}, 2, true};
    const Result failure = Unexpected(ScriptError{"boom"});
    EXPECT_EQ(decodeResult(encodeResult(outcome)), outcome);
    EXPECT_EQ(decodeResult(encodeResult(failure)), failure);

    for (const std::string& whole : {bytes, encodeResult(outcome), encodeResult(failure)}) {
        const bool isRequest = whole == bytes;
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const std::string_view part(whole.data(), cut);
            EXPECT_FALSE(isRequest ? decodeRequest(part).has_value() : decodeResult(part).has_value()) << cut;
        }
        EXPECT_FALSE(isRequest ? decodeRequest(whole + "x").has_value() : decodeResult(whole + "x").has_value());
    }
    // A count far beyond the bytes that follow is refused before anything is reserved.
    std::string huge = encodeResult(outcome);
    huge.replace(5 + 8 + 8 + 4, 8, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 8));
    EXPECT_FALSE(decodeResult(huge).has_value());
}

}  // namespace
