#pragma once
// The INI converter: classic INI with sections, .env variable files and
// .properties files read into JSON, and JSON written back into any of the
// three dialects. Every reader fills the same ordered key tree; a key met
// twice in one place becomes an array of its values.
//
// Readers throw SourceError (and the INI reader DataPackCancelled); the entry
// catches both and never throws.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/DataPack/DataPackNameIndex.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// The dialect choice; the raw value is the id, the title and the name used in
// summaries: "Auto", "INI", ".env", ".properties".
enum class INIFormat : std::uint8_t { auto_, ini, env, properties };

inline constexpr std::array<INIFormat, 4> allINIFormats = {INIFormat::auto_, INIFormat::ini, INIFormat::env,
                                                           INIFormat::properties};

std::string_view rawValue(INIFormat format) noexcept;
// The format whose raw value is exactly text; nothing for any other text.
std::optional<INIFormat> iniFormat(std::string_view rawValue) noexcept;

struct INIJSONOptions {
    INIFormat format = INIFormat::auto_;  // read (forward) or written (reverse); auto_ writes INI
    bool inferTypes = false;              // reading: unquoted true/yes/on, null and numbers become typed
    bool nestKeys = false;                // reading: section names and dotted keys split at "."
    JSONIndent indent = JSONIndent::twoSpaces;  // reading: of the JSON output

    friend bool operator==(const INIJSONOptions&, const INIJSONOptions&) = default;
};

namespace INIJSONConverter {

// Paths made of names (section paths, dotted keys) deeper than this are
// refused, like every other nesting in the Data pack: rendering and freeing
// the tree recurse once per level.
inline constexpr std::size_t maxPathSegments = 200;

// The ordered key tree a reader fills during one conversion.
class Node {
public:
    struct Entry {
        enum class Kind : std::uint8_t { value, values, node };
        Kind kind = Kind::value;
        JSONValue value;                 // kind value; for kind values, the array of them
        std::unique_ptr<Node> node;      // kind node
    };

    // Keys in the order they were first stored; each once.
    const std::vector<std::string>& keys() const noexcept { return keys_; }
    // What a key holds, or null.
    const Entry* entry(std::string_view key) const;
    Entry* entry(std::string_view key);

    // Stores a value under a key that does not hold a child node: a new key
    // holds the value (or a one-value list when asArray), a second value
    // turns it into a list, later ones are appended.
    void set(std::string_view key, JSONValue value, bool asArray);
    // Stores a value under a path of keys below this node, creating child
    // nodes; a piece that holds a value, or a last piece that holds a node,
    // is a conflict (SourceError at the line, column 1).
    void insert(JSONValue value, const std::vector<std::string>& path, std::int64_t line);
    // The child node under key, created (and appended to the keys) when the
    // key is new; null when the key holds a value.
    Node* childNode(std::string_view key);

    JSONValue jsonValue() const;
    // The same object, built by moving the values out and freeing the tree
    // as it goes; the node is empty afterwards. Readers end with it, so the
    // tree and its JSON are never both whole.
    JSONValue release();

private:
    // set with one lookup of the key: false, with nothing stored, when the
    // key holds a child node.
    bool store(std::string_view key, JSONValue& value, bool asArray);

    // Entry k belongs to keys_[k].
    std::vector<std::string> keys_;
    std::vector<Entry> entries_;
    DataPackNameIndex index_;
};

// The dialect a text looks like (never auto_).
INIFormat detect(std::string_view text);

// A value text as JSON: a string unless inference is on and the text was not
// quoted, then true/yes/on, false/no/off and null (any case) and JSON number
// literals are typed.
JSONValue typedValue(std::string_view text, bool quoted, bool inferTypes);

DataConversion convert(std::string_view input, DataDirection direction, const INIJSONOptions& options,
                       const CancellationToken* token = nullptr);

// Readers. count is raised by one per stored entry.
JSONValue readINI(std::string_view input, bool inferTypes, bool nestKeys, std::int64_t& count,
                  const CancellationToken* token = nullptr);
struct INIValue {
    std::string text;
    bool quoted = false;
    friend bool operator==(const INIValue&, const INIValue&) = default;
};
INIValue readINIValue(std::string_view value, std::int64_t line);

JSONValue readEnv(std::string_view input, bool inferTypes, bool nestKeys, std::int64_t& count);

JSONValue readProperties(std::string_view input, bool inferTypes, bool nestKeys, std::int64_t& count);
// True when the text ends with an odd number of backslashes.
bool continuesLine(std::string_view text) noexcept;
std::string unescapeProperties(std::string_view text, std::int64_t line);

// Writers. count is raised by one per written key line.
void writeINIKeys(const JSONValue& object, std::string& out, std::int64_t& count);
void writeINISections(const JSONValue& object, std::string_view prefix, std::int64_t depth, std::string& out,
                      std::int64_t& count);
std::string iniValueText(const JSONValue& value);
void writeFlat(std::string_view name, const JSONValue& value, std::int64_t depth, std::string_view separator,
               bool properties, std::string& out, std::int64_t& count);
std::string envName(std::string_view name);
// The text after "=" of a .env line. Values that a POSIX shell would expand
// or split are written in apostrophes, which both our reader and a shell take
// literally; key names the variable in the error when a value cannot be
// written that way.
std::string envValueText(std::string_view text, bool isString, std::string_view key = {});
std::string escapeProperties(std::string_view text, bool isKey);

}  // namespace INIJSONConverter

}  // namespace tinkerdesk
