/*
 * Answers questions about MIME types and extensions from one shared, read-only table, and hands
 * raw bytes to the sniffer. A pasted text is cut into queries; each is first tested for being a
 * MIME type, and one that is not goes down the extension path, which strips directories and dots
 * before it asks the table. Nothing is kept here between calls. Results are copies, except that
 * the table itself is handed out by reference.
 */
#include "TinkerdeskKit/Security/MIMETool.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/Security/MIMESniffer.h"
#include "TinkerdeskKit/Security/MIMETypeTable.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

using MIMETypeTable::entryForType;

// The top-level names a "type/subtype" query may start with.
constexpr std::string_view topLevelNames[] = {"application", "audio", "example", "font", "haptics", "image",
                                              "message",     "model", "multipart", "text", "video"};

// The type part of a query that reads as a MIME type, parameters removed;
// nothing when the query is not a MIME type at all.
std::optional<std::string_view> mimeTypeQuery(std::string_view query) {
    bool labelled = false;
    if (ASCII::startsWithIgnoringCase(query, "content-type:")) {
        query = query.substr(13);
        labelled = true;
    }
    if (const std::size_t semicolon = query.find(';'); semicolon != std::string_view::npos)
        query = query.substr(0, semicolon);
    // Trimmed after both cuts, as each can leave a space at an edge: "Content-Type: text/html ;
    // charset=utf-8" is " text/html " here.
    query = ASCII::trimmed(query, ASCII::whitespace);
    // A labelled text counts as a type even when the table lacks it, so "content-type: foo" gives
    // a row without a type, not a search for the extension "foo".
    if (labelled || entryForType(query)) return query;
    // From here the text is no type of the table. "image/" and "a/b/c" are left to the extension
    // path, while "image/new" still reads as a type, just an unknown one.
    const std::size_t slash = query.find('/');
    if (slash == std::string_view::npos || slash + 1 == query.size() ||
        query.find('/', slash + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string top = ASCII::lowercased(query.substr(0, slash));
    const std::string_view subtype = query.substr(slash + 1);
    if (subtype.find(' ') != std::string_view::npos) return std::nullopt;
    for (const std::string_view name : topLevelNames)
        if (name == top) return query;
    return std::nullopt;
}

}  // namespace

std::vector<MIMELookupRow> MIMETool::lookup(std::string_view text) {
    std::vector<MIMELookupRow> rows;
    // Views into the caller's text, compared byte for byte: "png" and "PNG" each get a row.
    std::unordered_set<std::string_view> seen;
    std::size_t start = 0;
    // At start == size the last part is empty and dropped; the step past it ends the loop, for an
    // empty text too.
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r' && text[end] != ',' && text[end] != '\t') ++end;
        const std::string_view query = ASCII::trimmed(text.substr(start, end - start), ASCII::whitespace);
        start = end + 1;
        if (query.empty() || !seen.insert(query).second) continue;
        MIMELookupRow row{std::string(query), std::nullopt, {}};
        if (const std::optional<std::string_view> type = mimeTypeQuery(query)) {
            if (const MIMEEntry* entry = entryForType(*type)) {
                row.type = entry->type;
                row.extensions = entry->extensions;
            }
        } else if (std::optional<std::string> type = typeForExtension(query)) {
            // Has to come before the move, which empties type of its usable value.
            row.extensions = extensions(*type);
            row.type = std::move(type);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<MIMEEntry> MIMETool::search(std::string_view filter) {
    std::string_view trimmed = ASCII::trimmed(filter, ASCII::whitespace);
    while (!trimmed.empty() && trimmed.front() == '.') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == '.') trimmed.remove_suffix(1);
    const std::string needle = ASCII::lowercased(trimmed);
    const std::vector<MIMEEntry>& all = table();
    if (needle.empty()) return all;
    std::vector<MIMEEntry> out;
    for (const MIMEEntry& entry : all) {
        bool match = ASCII::lowercased(entry.type).find(needle) != std::string::npos;
        for (std::size_t i = 0; !match && i < entry.extensions.size(); ++i)
            match = ASCII::lowercased(entry.extensions[i]).starts_with(needle);
        if (match) out.push_back(entry);
    }
    return out;
}

std::optional<std::string> MIMETool::typeForExtension(std::string_view text) {
    std::string_view name = ASCII::trimmed(text, ASCII::whitespace);
    // Matters for names without a dot: "dir/png" is cut to "png", but "my dir/png" stays whole and
    // finds nothing.
    if (name.find(' ') == std::string_view::npos)
        if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(dot + 1);
    if (name.empty()) return std::nullopt;
    // "PNG" is found as "png"; "Z" misses as "z" and is found by the second try as written.
    const MIMEEntry* entry = MIMETypeTable::entryForExtension(ASCII::lowercased(name));
    if (!entry) entry = MIMETypeTable::entryForExtension(name);
    if (!entry) return std::nullopt;
    return entry->type;
}

std::vector<std::string> MIMETool::extensions(std::string_view type) {
    const MIMEEntry* entry = entryForType(type);
    return entry ? entry->extensions : std::vector<std::string>{};
}
std::optional<MIMEDetection> MIMETool::detect(ByteView bytes) { return MIMESniffer::detect(bytes); }

const std::vector<MIMEEntry>& MIMETool::table() { return MIMETypeTable::entries(); }

std::size_t MIMETool::typeCount() { return MIMETypeTable::entries().size(); }

std::size_t MIMETool::extensionCount() { return MIMETypeTable::extensionCount(); }

}  // namespace tinkerdesk
