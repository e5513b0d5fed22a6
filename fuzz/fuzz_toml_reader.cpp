// The TOML reader over arbitrary text: it fails with a located message or
// gives JSON, which the TOML writer writes and the reader reads back as the
// same value.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOMLParser.h"

using namespace tinkerdesk;

namespace {

int depth(const JSONValue& value) {
    int deepest = 0;
    for (const JSONValue& element : value.elements()) deepest = std::max(deepest, depth(element));
    for (const JSONMember& member : value.members()) deepest = std::max(deepest, depth(member.value));
    return 1 + deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TOMLDocument document;
    try {
        document = TOMLParser::parseDocument(text);
    } catch (const SourceError& error) {
        if (error.line < 1 || error.column < 1) std::abort();
        return 0;
    }
    if (depth(document.value) >= 200) return 0;
    try {
        const TOMLWrittenDocument written = TOMLJSONConverter::writeDocument(document.value);
        if (!(TOMLParser::parseDocument(written.text).value == document.value)) {
            // Member order may change (plain keys are written before tables);
            // nothing else may.
            if (!(TOMLParser::parseDocument(written.text).value.sortedKeys() == document.value.sortedKeys())) std::abort();
        }
    } catch (const SourceError&) {
        std::abort();
    }
    return 0;
}
