// The nine output formats of @name nodes and formatted strings
// (@text, @json, @html, @uri, @csv, @tsv, @sh, @base64, @base64d).

#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk {

namespace {

// Both callers pass only numbers, booleans or null here. Containers go through
// JQ::appendCompactJSON instead, which is given the context.
void appendCompact(std::string& out, const JSONValue& value) { JSONTool::write(value, out, false, "  "); }

// A string as itself; every other value as its compact JSON text.
std::string valueText(const JSONValue& value, JQContext& context) {
    // Without this case a string would gain JSON quotes, and @html or @base64 would encode those
    // too.
    if (value.isString()) return std::string(value.text());
    std::string text;
    JQ::appendCompactJSON(text, value, context);
    return text;
}

// Each source character is looked at once, so the & of a written &lt; is not escaped again. Text
// that already holds &lt; does become &amp;lt;.
void appendHTML(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&#39;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

bool isUnreservedURIByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

// Works on bytes, so a character outside ASCII becomes one escape per UTF-8 byte: é (C3 A9) gives
// %C3%A9.
void appendURI(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : text) {
        // char may be signed; shifting a negative value would then index hex outside its sixteen
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreservedURIByte(byte)) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
}

// One field of a @csv or @tsv row.
JQStatus appendDelimitedField(std::string& out, std::string_view format, const JSONValue& element,
                              JQContext& context) {
    switch (element.kind()) {
    case JSONValueKind::string:
        if (format == "csv") {
            out += '"';
            // A quote inside the field is doubled: a"b becomes "a""b".
            for (const char c : element.text()) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        } else {
            // A raw tab or line break would end the field or the row, so each is written as a
            // two-character escape. The backslash is escaped too, which keeps a literal \t in the
            // text distinct from a tab.
            for (const char c : element.text()) {
                switch (c) {
                case '\\': out += "\\\\"; break;
                case '\t': out += "\\t"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                default: out += c;
                }
            }
        }
        return JQStatus::ok();
    case JSONValueKind::number:
    case JSONValueKind::boolean: appendCompact(out, element); return JQStatus::ok();
    // Null adds nothing, but the caller still writes the separators: [1,null,2] gives 1,,2 in csv.
    case JSONValueKind::null: return JQStatus::ok();
    case JSONValueKind::array:
    case JSONValueKind::object: break;
    }
    return context.raise(valueDescription(element) + " is not valid in a " + std::string(format) + " row");
}

JQStatus formatDelimited(std::string_view format, const JSONValue& value, JQContext& context, std::string& out) {
    if (!value.isArray())
        return context.raise(valueDescription(value) + " cannot be " + std::string(format) +
                             "-formatted, only an array can be");
    // applyFormat passes only csv or tsv, so whatever is not csv is tsv.
    const char separator = format == "csv" ? ',' : '\t';
    std::string row;
    bool first = true;
    for (const JSONValue& element : value.elements()) {
        // The work charged grows with the text: a 640-byte string counts 11.
        context.work(1 + element.text().size() / 64);
        // A flag, not row.empty(): after a leading null the row is still empty, yet [null,1] has
        // to give ,1.
        if (!first) row += separator;
        first = false;
        JQ_TRY(appendDelimitedField(row, format, element, context));
    }
    // out is assigned only once every field has succeeded, so an error leaves it as it was.
    out = std::move(row);
    return JQStatus::ok();
}

JQStatus appendShellWord(std::string& out, const JSONValue& value, JQContext& context) {
    if (value.isContainer()) return context.raise(valueDescription(value) + " can not be escaped for shell");
    // Numbers, booleans and null need no quoting. Null is written out as null here, unlike in a
    // csv or tsv row.
    if (!value.isString()) {
        appendCompact(out, value);
        return JQStatus::ok();
    }
    out += '\'';
    for (const char c : value.text()) {
        if (c == '\'') {
            // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped
            // quote is written and the quoting is opened again: it's becomes 'it'\''s'.
            out += "'\\''";
        } else {
            out += c;
        }
    }
    out += '\'';
    return JQStatus::ok();
}

// An array gives one word per element, joined by spaces; any other value is a single word. An
// array or object inside the array raises an error, because appendShellWord takes no containers.
JQStatus formatShell(const JSONValue& value, JQContext& context, std::string& out) {
    std::string words;
    if (!value.isArray()) {
        JQ_TRY(appendShellWord(words, value, context));
    } else {
        bool first = true;
        for (const JSONValue& element : value.elements()) {
            context.work(1 + element.text().size() / 64);
            if (!first) words += ' ';
            first = false;
            JQ_TRY(appendShellWord(words, element, context));
        }
    }
    out = std::move(words);
    return JQStatus::ok();
}

JQStatus formatBase64Decoded(const JSONValue& value, JQContext& context, std::string& out) {
    const Expected<Bytes, Base64Error> bytes = Base64Tool::decodeData(valueText(value, context));
    if (!bytes) return context.raise(valueDescription(value) + " is not valid base64 data");
    // Decoded bytes can be anything, while the result becomes string text, so they are passed
    // through Unicode::validUTF8 first.
    out = Unicode::validUTF8(textOf(*bytes));
    return JQStatus::ok();
}

}  // namespace

namespace JQ {

// The helpers called here build their text apart and assign it last, so out is unchanged when an
// error is raised. The name comes without its @ sign.
JQStatus applyFormat(std::string_view name, const JSONValue& value, JQContext& context, std::string& out) {
    if (name == "text") {
        out = valueText(value, context);
    } else if (name == "json") {
        // appendCompactJSON adds to what is there, while the other branches replace out.
        out.clear();
        JQ::appendCompactJSON(out, value, context);
    } else if (name == "html") {
        std::string html;
        // The JSON text of a container is escaped as a whole, quotes included: ["<"] gives
        // [&quot;&lt;&quot;].
        appendHTML(html, valueText(value, context));
        out = std::move(html);
    } else if (name == "uri") {
        std::string uri;
        appendURI(uri, valueText(value, context));
        out = std::move(uri);
    } else if (name == "csv" || name == "tsv") {
        return formatDelimited(name, value, context, out);
    } else if (name == "sh") {
        return formatShell(value, context, out);
    } else if (name == "base64") {
        // The temporary string lives until the end of the full expression, so the view stays valid
        // during encode.
        out = Base64Tool::encode(std::string_view(valueText(value, context)));
    } else if (name == "base64d") {
        return formatBase64Decoded(value, context, out);
    } else {
        return context.raise(std::string(name) + " is not a valid format");
    }
    return JQStatus::ok();
}

}  // namespace JQ

void registerFormatBuiltins(JQBuiltinRegistry& registry) { registry.setFormatFunction(JQ::applyFormat); }

}  // namespace tinkerdesk
