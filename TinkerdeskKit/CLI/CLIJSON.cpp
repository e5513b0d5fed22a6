/*
 * Turns a Value tree into JSON text by walking it recursively and appending every piece to one
 * output string. Two walkers share that pattern: one tracks the nesting depth to indent its lines,
 * the other writes no whitespace between tokens. Strings and keys go through the same quoting
 * function, and key order comes from the map behind Object, so nothing is sorted here.
 */
#include "TinkerdeskKit/CLI/CLIJSON.h"

#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk::CLIJSON {

namespace {

// depth is the nesting level of the value itself. The caller has already indented the line it
// starts on, so only the lines after the first are indented here: at depth 1, members get four
// spaces and the closing bracket two.
void append(std::string& out, const Value& value, std::size_t depth) {
    const std::string inner((depth + 1) * 2, ' ');
    const std::string outer(depth * 2, ' ');
    if (const auto* text = std::get_if<std::string>(&value.content)) {
        JSONTool::appendQuoted(out, *text);
    } else if (const auto* number = std::get_if<Number>(&value.content)) {
        // Number text is copied without quotes or conversion, so it must already be a valid JSON
        // number.
        out += number->text;
    } else if (const auto* array = std::get_if<Array>(&value.content)) {
        // An empty array still spans three lines: the opening bracket, a blank line, then the
        // indented closing bracket.
        if (array->empty()) {
            out += "[\n\n" + outer + "]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < array->size(); ++i) {
            out += inner;
            append(out, (*array)[i], depth + 1);
            out += i + 1 < array->size() ? ",\n" : "\n";
        }
        out += outer + "]";
    } else if (const auto* object = std::get_if<Object>(&value.content)) {
        if (object->empty()) {
            out += "{\n\n" + outer + "}";
            return;
        }
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, member] : *object) {
            out += inner;
            JSONTool::appendQuoted(out, key);
            out += " : ";
            append(out, member, depth + 1);
            // i is raised before the test, so it counts the members written so far: of two
            // members, the first gives 1 < 2 and a comma, the second 2 < 2 and a bare newline.
            out += ++i < object->size() ? ",\n" : "\n";
        }
        out += outer + "}";
    }
}

// Follows the same cases as append, but needs no depth because nothing is indented; an empty array
// or object comes out as [] or {}.
void appendCompact(std::string& out, const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value.content)) {
        JSONTool::appendQuoted(out, *text);
    } else if (const auto* number = std::get_if<Number>(&value.content)) {
        out += number->text;
    } else if (const auto* array = std::get_if<Array>(&value.content)) {
        out += '[';
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i > 0) out += ',';
            appendCompact(out, (*array)[i]);
        }
        out += ']';
    } else if (const auto* object = std::get_if<Object>(&value.content)) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : *object) {
            if (!first) out += ',';
            first = false;
            JSONTool::appendQuoted(out, key);
            out += ':';
            appendCompact(out, member);
        }
        out += '}';
    }
}

}  // namespace

std::string writeCompact(const Value& value) {
    std::string out;
    appendCompact(out, value);
    return out;
}

std::string write(const Value& value) {
    std::string out;
    append(out, value, 0);
    out += '\n';
    return out;
}

}  // namespace tinkerdesk::CLIJSON
