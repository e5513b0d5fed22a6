/*
 * Turns a pass record's JSON text into a typed ScriptPass. Each reader takes one key, checks its
 * JSON type, fills one field and reports success as a bool. decodePass chains the readers, so a
 * parse error, a non-object or the first bad field ends in the same error, and a half-filled pass
 * is never returned.
 */
#include "TinkerdeskKit/Scripts/ScriptRuntime.h"

#include <cmath>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Scripts/EmbeddedScripts.h"

namespace tinkerdesk::ScriptRuntime {

std::string_view prelude() { return EmbeddedScripts::file("prelude.js"); }

namespace {

const ScriptError unreadable{"The script produced a result that couldn't be read"};

bool readText(const JSONValue& object, std::string_view key, std::string& out) {
    const JSONValue* v = object.find(key);
    if (!v || !v->isString()) return false;
    out = std::string(*v->stringValue());
    return true;
}

// A missing key and an explicit null both succeed and leave out as it was; a value of another type
// fails.
bool readOptionalText(const JSONValue& object, std::string_view key, std::optional<std::string>& out) {
    const JSONValue* v = object.find(key);
    if (!v || v->isNull()) return true;
    if (!v->isString()) return false;
    out = std::string(*v->stringValue());
    return true;
}

bool readFlag(const JSONValue& object, std::string_view key, bool& out) {
    const JSONValue* v = object.find(key);
    if (!v || !v->isBool()) return false;
    out = *v->boolValue();
    return true;
}

// Strings ahead of a bad element have already been appended when this fails, so out is only usable
// on success.
bool readTexts(const JSONValue& object, std::string_view key, std::vector<std::string>& out) {
    const JSONValue* v = object.find(key);
    if (!v || !v->isArray()) return false;
    for (const JSONValue& e : v->elements()) {
        if (!e.isString()) return false;
        out.emplace_back(*e.stringValue());
    }
    return true;
}

bool readCaret(const JSONValue& object, std::optional<std::int64_t>& out) {
    const JSONValue* v = object.find("caret");
    if (!v || v->isNull()) return true;
    if (!v->isNumber()) return false;
    // NaN fails the trunc comparison, and infinity passes it but fails the bound, which also keeps
    // the cast below in range. So 3.0 gives 3, 3.5 is refused, and a negative whole number is
    // accepted.
    std::optional<double> d = v->doubleValue();
    // An integer within the range a string index can have.
    if (!d || std::trunc(*d) != *d || std::fabs(*d) > 9.0e15) return false;
    out = static_cast<std::int64_t>(*d);
    return true;
}

}  // namespace

Expected<ScriptPass, ScriptError> decodePass(std::string_view json) {
    Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(json);
    if (!parsed || !parsed->isObject()) return Unexpected(unreadable);
    const JSONValue& o = *parsed;
    ScriptPass pass;
    if (!readText(o, "full", pass.full) || !readOptionalText(o, "selection", pass.selection) ||
        !readFlag(o, "fullRead", pass.fullRead) || !readFlag(o, "fullWritten", pass.fullWritten) ||
        !readFlag(o, "selectionWritten", pass.selectionWritten) || !readOptionalText(o, "returned", pass.returned) ||
        !readCaret(o, pass.caret) || !readTexts(o, "errors", pass.errors) || !readTexts(o, "infos", pass.infos))
        return Unexpected(unreadable);
    return pass;
}

}  // namespace tinkerdesk::ScriptRuntime
