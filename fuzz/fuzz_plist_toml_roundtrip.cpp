// JSON → TOML → JSON and JSON → property list (XML and binary) → JSON over
// arbitrary JSON: what the writers write reads back as the input, up to the
// losses of each form (nulls dropped, number text normalised; TOML writes
// plain keys before tables; XML leaves out control characters; a number
// beyond the double range reads back as the text "inf").
//
// Input: the JSON text.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/PlistBinaryReader.h"
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"
#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOMLParser.h"
#include "TinkerdeskKit/Platform/Numbers.h"

using namespace tinkerdesk;

namespace {

// Aborting ends the run at once, so the fuzzer keeps the input that broke the rule; unlike assert,
// this still works when NDEBUG is defined.
void check(bool condition) {
    if (!condition) std::abort();
}

// Picks which losses expected() models: only xml strips control characters, and only toml goes
// without the unsigned 64-bit step and the text for infinity.
enum class Form { toml, xml, binary };

// The cast to unsigned char matters where char is signed: bytes from 0x80 up, as in multi-byte
// UTF-8, would otherwise compare as negative and be dropped.
std::string withoutControls(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
    return out;
}

// The value as the form keeps it.
JSONValue expected(const JSONValue& value, Form form) {
    switch (value.kind()) {
        case JSONValueKind::number: {
            // Worked out even for integer text, because an integer that fits neither 64-bit type
            // below falls through to its double.
            const double real = Numbers::parseDouble(value.text()).value_or(0.0);
            if (looksLikeIntegerText(value.text())) {
                std::int64_t integer = 0;
                const std::string_view t = value.text();
                // from_chars reports an error on overflow, so 9223372036854775808 fails here and
                // goes on to the unsigned attempt.
                if (std::from_chars(t.data(), t.data() + t.size(), integer).ec == std::errc())
                    return JSONValue::number(integer);
                std::uint64_t big = 0;
                // The unsigned overload takes no minus sign, so -9223372036854775809 fails here as
                // well and ends as a double.
                if (form != Form::toml && std::from_chars(t.data(), t.data() + t.size(), big).ec == std::errc())
                    return JSONValue::number(std::to_string(big));
            }
            if (form != Form::toml && !std::isfinite(real)) return JSONValue::string(Numbers::shortestText(real));
            return JSONValue::number(Numbers::shortestText(real));
        }
        case JSONValueKind::string:
            return form == Form::xml ? JSONValue::string(withoutControls(value.text())) : value;
        case JSONValueKind::array: {
            JSONValue::Elements elements;
            // Dropping a null closes the gap: [1,null,2] is expected back as [1,2].
            for (const JSONValue& element : value.elements())
                if (!element.isNull()) elements.push_back(expected(element, form));
            return JSONValue::array(std::move(elements));
        }
        case JSONValueKind::object: {
            JSONValue::Members members;
            for (const JSONMember& member : value.members()) {
                if (member.value.isNull()) continue;
                // Stripping can make two different keys equal; both members are then kept, in
                // their original order.
                const std::string key = form == Form::xml ? withoutControls(member.key.view()) : member.key.str();
                members.push_back(JSONMember{JSONText(key), expected(member.value, form)});
            }
            return JSONValue::object(std::move(members));
        }
        // Nulls don't get this far: the container cases skip them, and the entry point handles a
        // null document itself.
        default: return value;
    }
}

// Numbers as doubles' shortest text (TOML rewrites float text).
JSONValue numbersAsDoubles(const JSONValue& value) {
    switch (value.kind()) {
        case JSONValueKind::number: {
            // Integers stay exact, since a double would merge neighbours above 2^53, such as
            // 9007199254740992 and 9007199254740993.
            if (looksLikeIntegerText(value.text())) return value;
            return JSONValue::number(Numbers::shortestText(Numbers::parseDouble(value.text()).value_or(0.0)));
        }
        case JSONValueKind::array: {
            JSONValue::Elements elements;
            for (const JSONValue& element : value.elements()) elements.push_back(numbersAsDoubles(element));
            return JSONValue::array(std::move(elements));
        }
        case JSONValueKind::object: {
            JSONValue::Members members;
            for (const JSONMember& member : value.members())
                members.push_back(JSONMember{member.key, numbersAsDoubles(member.value)});
            return JSONValue::object(std::move(members));
        }
        default: return value;
    }
}

// Keys are compared only within one object, at every depth: {"a":{"a":1}} has no duplicates, while
// [{"a":1,"a":2}] does.
bool hasDuplicateKeys(const JSONValue& value) {
    for (const JSONValue& element : value.elements())
        if (hasDuplicateKeys(element)) return true;
    const auto members = value.members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (hasDuplicateKeys(members[i].value)) return true;
        for (std::size_t j = 0; j < i; ++j)
            if (members[i].key.view() == members[j].key.view()) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JSONValue value;
    try {
        value = DataConversion::parseJSONInput(text);
    } catch (const SourceError&) {
        return 0;
    }

    // A TOML document is itself a table and may not define a key twice, so other values skip this
    // leg and go straight to the property-list ones.
    if (value.isObject() && !hasDuplicateKeys(value)) {
        bool written = true;
        TOMLWrittenDocument toml;
        try {
            toml = TOMLJSONConverter::writeDocument(value);
        } catch (const SourceError& error) {
            written = false;
            // An integer refusal is the only accepted failure; the property-list legs still run
            // afterwards.
            check(error.message.starts_with("The integer "));
        }
        if (written) {
            // This sits outside the try, so an exception while reading back the written text goes
            // uncaught and counts as a failure.
            const JSONValue back = TOMLParser::parseDocument(toml.text).value;
            // Both sides get the same number and key-order treatment, so only real differences
            // remain; the property-list checks below compare directly.
            check(numbersAsDoubles(back).sortedKeys() == numbersAsDoubles(expected(value, Form::toml)).sortedKeys());
        }
    }

    // A nested null can be left out of its container, but a null document would leave nothing to
    // write.
    if (value.isNull()) return 0;
    std::int64_t dropped = 0;
    const Bytes binary = PlistBinaryWriter::encode(value, false, dropped);
    check(PlistBinaryReader(binary).read() == expected(value, Form::binary));

    std::string xml = "<plist>";
    // The counter is passed by reference to both writers, so it starts again from zero for this
    // one.
    dropped = 0;
    check(PlistJSONConverter::writeXML(value, 0, false, dropped, xml));
    xml += "</plist>";
    check(PlistJSONConverter::readXML(xml) == expected(value, Form::xml));
    return 0;
}
