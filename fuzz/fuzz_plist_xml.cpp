// The XML property-list reader over arbitrary text: it maps the document as
// the XML reader reads it, and must give what walking the reader's element
// tree gives, the same value or the same located fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"
#include "TinkerdeskKit/DataPack/XMLJSONConverter.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;

namespace {

constexpr std::string_view textElements[] = {"string", "key"};

std::string walked(std::string_view xml) {
    try {
        const auto root = XMLJSONConverter::parseDocument(xml, nullptr, textElements);
        const DataXMLElement* value = root.get();
        if (root->name == "plist") {
            const auto children = root->elementChildren();
            const DataScanner scanner(xml);
            if (children.empty()) throw scanner.error("<plist> is empty", root->offset);
            if (children.size() > 1) throw scanner.error("<plist> must contain exactly one value", root->offset);
            value = children.front();
        }
        return JSONTool::serialize(PlistJSONConverter::readXMLValue(*value, 0, xml), false);
    } catch (const SourceError& e) {
        return e.message + " @" + std::to_string(e.line) + ":" + std::to_string(e.column);
    }
}

std::string streamed(std::string_view xml) {
    try {
        return JSONTool::serialize(PlistJSONConverter::readXML(xml), false);
    } catch (const SourceError& e) {
        return e.message + " @" + std::to_string(e.line) + ":" + std::to_string(e.column);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (streamed(text) != walked(text)) std::abort();
    return 0;
}
