/*
 * Wraps the property-list converter and binary writer so that their failures come back as values.
 * Each function runs its work inside located, which turns a thrown exception into the error side
 * of Expected.
 */
#include "TinkerdeskKit/Platform/PropertyList.h"

#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"
#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"

namespace tinkerdesk::PropertyList {

namespace {

// A SourceError passes through unchanged. Anything else is translated inside the handler, where
// the current exception can still be examined.
template <class F>
auto located(F&& body) -> Expected<decltype(body()), SourceError> {
    try {
        return body();
    } catch (const SourceError& error) {
        return Unexpected(error);
    } catch (...) {
        return Unexpected(*DataConversion::failureFromCurrentException().error);
    }
}

}  // namespace

Expected<std::pair<JSONValue, Format>, SourceError> read(ByteView bytes) {
    return located([&] {
        const PlistParsed parsed = PlistJSONConverter::parse(PlistJSONConverter::inputText(bytes));
        // Any format name other than these two counts as OpenStep.
        const Format format = parsed.format == "XML" ? Format::xml : parsed.format == "Binary" ? Format::binary
                                                                                               : Format::openStep;
        return std::pair<JSONValue, Format>(parsed.value, format);
    });
}

Expected<Bytes, SourceError> binaryData(const JSONValue& value) {
    return located([&] {
        std::int64_t dropped = 0;
        return PlistBinaryWriter::encode(value, true, dropped);
    });
}

Expected<std::string, SourceError> xmlText(const JSONValue& value) {
    return located([&] {
        // The converter works on text, so the value is first written out as JSON.
        const DataConversion written = PlistJSONConverter::convert(JSONTool::serialize(value, false),
                                                                   DataDirection::reverse, PlistJSONOptions{});
        // convert reports failure in a field; throwing it lets located deliver it like the others.
        if (written.error) throw *written.error;
        return written.output;
    });
}

}  // namespace tinkerdesk::PropertyList
