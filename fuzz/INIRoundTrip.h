/*
 * Predicts what a JSON object should look like after a trip through the INI converter and aborts
 * when the real trip differs. checkINIRoundTrip writes the input and reads the text back with the
 * same options, while the expect functions build a second tree straight from the parsed input. For
 * INI, one pass fills the root keys and a second the sections; the other two formats share a
 * single flattening walk. Both trees are then compared as serialized text. A change to the
 * writer's naming or losses needs the same change here.
 */
#pragma once
// JSON → INI, .env or .properties → JSON: when the writer accepts a document,
// its text reads back (without type inference or nesting) as exactly the
// tree the writer's documented losses predict: every scalar becomes its
// text, arrays of containers in INI become their compact JSON, sections come
// back under their dotted names, .env and .properties keep one line per leaf
// under the flattened name, and repeated names gather into arrays.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/INIJSONConverter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk::fuzzcheck {

namespace INI = INIJSONConverter;

// Containers must be handled first, since the scalar text is dereferenced without a test.
inline JSONValue textOf(const JSONValue& value) {
    if (value.isContainer()) return JSONValue::string(JSONTool::serialize(value, false));
    return JSONValue::string(*jsonScalarText(value));
}

// Objects are left to expectINISections, and an empty array leaves no key. [1,2] becomes two
// entries, "1" and "2", under one name, but one container among the elements turns the whole array
// into a single text: [1,[2]] is kept as "[1,[2]]".
inline void expectINIKeys(const JSONValue& object, INI::Node& node) {
    for (const JSONMember& m : object.members()) {
        if (m.value.isObject()) continue;
        if (!m.value.isArray()) {
            node.set(m.key.view(), textOf(m.value), false);
            continue;
        }
        bool nested = false;
        for (const JSONValue& e : m.value.elements()) nested = nested || e.isContainer();
        if (m.value.elements().empty()) continue;
        if (nested) node.set(m.key.view(), textOf(m.value), false);
        else
            for (const JSONValue& e : m.value.elements()) node.set(m.key.view(), textOf(e), true);
    }
}

inline void expectINISections(const JSONValue& object, const std::string& prefix, INI::Node& root) {
    for (const JSONMember& m : object.members()) {
        if (!m.value.isObject()) continue;
        const std::string section = prefix.empty() ? m.key.str() : prefix + "." + m.key.str();
        // A section gets its own node if it is empty or holds at least one member that isn't an
        // object. {"a":{"b":{"x":1}}} therefore gives only "a.b", taken from the root under its
        // full name and not nested in "a".
        bool header = m.value.members().empty();
        for (const JSONMember& inner : m.value.members()) header = header || !inner.value.isObject();
        if (header) expectINIKeys(m.value, *root.childNode(section));
        expectINISections(m.value, section, root);
    }
}

// {"a":{"b":[1,2]}} gives a.b[0] and a.b[1] for .properties, and a_b_0 and a_b_1 before envName
// for .env. Empty objects and arrays reach no leaf and so vanish. An empty name adds no separator.
inline void expectFlat(const std::string& name, const JSONValue& value, bool properties, INI::Node& root) {
    if (value.isObject()) {
        for (const JSONMember& m : value.members())
            expectFlat(name.empty() ? m.key.str() : name + (properties ? "." : "_") + m.key.str(), m.value,
                       properties, root);
        return;
    }
    if (value.isArray()) {
        std::size_t i = 0;
        for (const JSONValue& e : value.elements()) {
            const std::string index = std::to_string(i++);
            expectFlat(properties ? name + "[" + index + "]" : name + "_" + index, e, properties, root);
        }
        return;
    }
    // The path has one part, so dots in a .properties name stay in the key and don't nest.
    root.insert(textOf(value), {properties ? name : INI::envName(name)}, 1);
}

inline void checkINIRoundTrip(const std::uint8_t* data, std::size_t size, INIFormat format) {
    if (size > 16384) return;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = JSONParser::parse(text);
    if (!parsed || !parsed->isObject()) return;
    INIJSONOptions options;
    options.format = format;
    const DataConversion written = INI::convert(text, DataDirection::reverse, options);
    checkShape(written, text);
    if (written.error) return;
    const DataConversion back = INI::convert(written.output, DataDirection::forward, options);
    // Empty output has to read back as the converter's empty result, and returns here before the
    // JSON parse below.
    if (written.output.empty()) {
        check(back == DataConversion::empty());
        return;
    }
    check(!back.error);
    auto read = JSONParser(back.output, JSONParseOptions::strict, 1000).parseDocument();
    check(read.has_value());
    INI::Node expected;
    if (format == INIFormat::ini) {
        expectINIKeys(*parsed, expected);
        expectINISections(*parsed, "", expected);
    } else {
        for (const JSONMember& m : parsed->members())
            expectFlat(m.key.str(), m.value, format == INIFormat::properties, expected);
    }
    check(JSONTool::serialize(*read, false) == JSONTool::serialize(expected.jsonValue(), false));
    check(written.summary == back.summary);
}

}  // namespace tinkerdesk::fuzzcheck
