/*
 * Carries settings and recipes out and in as one JSON document. Going out, make keeps the defaults
 * that isPortable allows and that have a SettingValue form, and encoded writes them as typed
 * entries beside the recipes. Coming in, decode checks size, format and version, then filters the
 * keys again and leaves out the entries it cannot read; merge joins imported recipes with saved
 * ones. settingsArchiveFromJSON is the strict reader of the same form: it stops at the first fault
 * and applies no key filter.
 */
#include "TinkerdeskKit/Transforms/SettingsArchive.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Support/ISO8601Date.h"
#include "TinkerdeskKit/Support/UUID.h"

namespace tinkerdesk {

namespace {

using Kind = PipelineDecodingError::Kind;
using Clock = SettingsArchive::Clock;

// Indexed by the position of the alternative in SettingValue's variant, so the order here must
// follow the variant's. toJSON switches on the same positions and settingValueFromJSON spells the
// names again: a new type needs a change in all three.
constexpr std::array<std::string_view, 6> typeNames = {"bool", "int", "double", "string", "strings", "data"};

PipelineDecodingError mistyped(std::string_view key, std::string_view expected) {
    return {Kind::typeMismatch, std::string(key),
            "Expected " + std::string(expected) + " for the key “" + std::string(key) + "”."};
}

PipelineDecodingError missingKey(std::string_view key) {
    return {Kind::keyNotFound, std::string(key), "No value for the key “" + std::string(key) + "”."};
}

// The whole number a JSON number stands for, when it is one that fits in 64
// bits: "3", "-0", "3.0" and "3e2" do; "1.5" and "1e19" do not.
std::optional<std::int64_t> wholeNumber(const JSONValue& value) {
    const std::optional<std::string_view> text = value.numberText();
    if (!text) return std::nullopt;
    std::int64_t integer = 0;
    // Tried first because it is exact: 9007199254740993 would become 9007199254740992 on the way
    // through a double. For "3.0" the scan stops at the dot, so end falls short of the text's end
    // and the double path below decides.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), integer);
    if (error == std::errc() && end == text->data() + text->size()) return integer;
    if (text->find_first_of(".eE") == std::string_view::npos) return std::nullopt;  // an integer out of range
    const std::optional<double> number = value.doubleValue();
    // "3e2" arrives as 300.0 and passes; "1.5" is cut to 1 and fails the comparison.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return std::nullopt;
    // 2^63 itself is out of range; every double below it converts exactly.
    if (*number < -9223372036854775808.0 || *number >= 9223372036854775808.0) return std::nullopt;
    // The range check above is what makes this cast defined.
    return static_cast<std::int64_t>(*number);
}

// Writes the shortest text that reads back as the same double: 0.1 gives "0.1" and 3.0 gives "3".
// The longest such text has 24 characters, so the buffer cannot run out. The number must be
// finite, or the text would be "inf" or "nan", which JSON does not have.
std::string numberText(double number) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
}

// A time point for whole seconds, or nothing when the clock cannot hold it.
std::optional<Clock::time_point> timePoint(std::chrono::sys_seconds seconds) {
    // Rounded inwards to whole seconds, so that a date that passes the test can be converted to
    // the clock's own tick without overflow.
    constexpr auto earliest = std::chrono::ceil<std::chrono::seconds>(Clock::time_point::min());
    constexpr auto latest = std::chrono::floor<std::chrono::seconds>(Clock::time_point::max());
    if (seconds.time_since_epoch() < earliest.time_since_epoch() ||
        seconds.time_since_epoch() > latest.time_since_epoch())
        return std::nullopt;
    return Clock::time_point(seconds);
}

// Nothing covers three cases that callers cannot tell apart: not a text, not a date, and a date
// outside the clock's range.
std::optional<Clock::time_point> dateValue(const JSONValue& value) {
    const std::optional<std::string_view> text = value.stringValue();
    if (!text) return std::nullopt;
    const std::optional<std::chrono::sys_seconds> seconds = ISO8601Date::parse(*text);
    if (!seconds) return std::nullopt;
    return timePoint(*seconds);
}

// A member that may be left out; null counts as left out.
const JSONValue* optionalMember(const JSONValue& object, std::string_view key) {
    const JSONValue* member = object.find(key);
    return member && !member->isNull() ? member : nullptr;
}

// What decode must know before it looks at the body. When the optional members are left out,
// appVersion stays empty and exported stays at the clock's epoch.
struct Header {
    std::string format;
    std::int64_t version = 0;
    std::string appVersion;
    Clock::time_point exported;
};

// Reads the header without judging it: decode compares the format and the version. Both are
// required here.
std::optional<Header> readHeader(const JSONValue& root) {
    if (!root.isObject()) return std::nullopt;
    Header header;
    const JSONValue* format = root.find("format");
    const JSONValue* version = root.find("version");
    if (!format || !format->isString() || !version) return std::nullopt;
    header.format = std::string(*format->stringValue());
    const std::optional<std::int64_t> number = wholeNumber(*version);
    if (!number) return std::nullopt;
    header.version = *number;
    // Leaving the member out is fine, but a wrong type is not: {"appVersion": 5} makes the whole
    // header unreadable, while null counts as absent. The same goes for exported.
    if (const JSONValue* appVersion = optionalMember(root, "appVersion")) {
        if (!appVersion->isString()) return std::nullopt;
        header.appVersion = std::string(*appVersion->stringValue());
    }
    if (const JSONValue* exported = optionalMember(root, "exported")) {
        const std::optional<Clock::time_point> date = dateValue(*exported);
        if (!date) return std::nullopt;
        header.exported = *date;
    }
    return header;
}

// Keys matched exactly that never travel: where user scripts are loaded
// from, which hosts are fetched without asking, and what is recorded or
// restored. An archive from elsewhere must not be able to change them.
constexpr std::array<std::string_view, 7> keysThatNeverTravel = {
    "scriptsFolderPath", "jsonFormatter.confirmedHosts", "historyEnabled", "historyRecordSensitive",
    "restoreSession",    "clipboardDetection",           "clipboardAutoOpen",
};

// Compared with letter case and from the first character: a key starting with "NS" stays behind,
// one starting with "ns" is not caught here. The short entries catch every key that begins with
// them, so an option meant to travel must not be named that way.
constexpr std::array<std::string_view, 10> privatePrefixes = {
    "NS", "Apple", "com.apple.", "AK", "SU", "WebKit", "vantrell.", "Vantrell", "_", "tinkerdesk.onboarding",
};

// Found anywhere in the key, with letter case. The dot counts: "editor.history.size" is caught but
// "historyEnabled" is not, which is why that key is in the exact list.
constexpr std::array<std::string_view, 4> privateInfixes = {"Window Frame", "SplitView", "history.", "session."};

// What a key holding paths the user opened names after "recent".
constexpr std::array<std::string_view, 6> openedThings = {"file", "document", "url", "path", "folder", "director"};

// A letter in lower case, a digit as it is, anything else nothing (0).
constexpr char folded(char c) noexcept {
    // Plain ASCII arithmetic, independent of the locale. Bytes of non-ASCII characters fall
    // through to 0 and are therefore skipped like punctuation.
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    return 0;
}

// Where word (lower case) first ends in text from `from` on, the text read
// with letter case and every character but letters and digits ignored;
// npos when it is not there.
std::size_t endOfFolded(std::string_view text, std::size_t from, std::string_view word) noexcept {
    // Tries each start in turn. For "hex.Re-cent" and "recent" the match begins at 4, steps over
    // the hyphen and returns 11, the position just after the "t". The word must not be empty,
    // since its front is read.
    for (std::size_t start = from; start < text.size(); ++start) {
        // An ignored character folds to 0 and so never starts a match.
        if (folded(text[start]) != word.front()) continue;
        std::size_t at = start;
        bool whole = true;
        for (const char want : word) {
            while (at < text.size() && folded(text[at]) == 0) ++at;
            // The text may end while the word is still unfinished; this test must come before
            // text[at] is read.
            if (at == text.size() || folded(text[at]) != want) {
                whole = false;
                break;
            }
            ++at;
        }
        if (whole) return at;
    }
    return std::string_view::npos;
}

// A list of what the user opened lately, under any tool's name and in any
// spelling ("editor.recentFiles", "hex.recently_opened_documents"): the
// paths are history, which a settings file never carries, and a file
// written elsewhere must not plant paths in an "Open Recent" menu either.
// Lists of other things ("recentTools") are options like any other.
bool holdsRecentlyOpened(std::string_view key) noexcept {
    // The first "recent" is enough: whatever follows a later one also follows this one.
    const std::size_t after = endOfFolded(key, 0, "recent");
    if (after == std::string_view::npos) return false;
    // Only the part after "recent" is searched, and the thing may sit inside a longer word:
    // "director" catches both "recentDirectory" and "recentDirectories". In "recentTools" the
    // remaining "Tools" holds none of them, so that key travels.
    for (std::string_view thing : openedThings)
        if (endOfFolded(key, after, thing) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// A list compares by its elements, which come back to this operator.
bool operator==(const DefaultsValue& a, const DefaultsValue& b) { return a.value == b.value; }

// ---------------------------------------------------------------------------
// SettingValue

std::optional<SettingValue> SettingValue::fromDefaultsValue(const DefaultsValue& value) {
    // Each kind keeps its type, so a whole-valued double stays a double and does not turn into an
    // integer.
    if (const auto* flag = std::get_if<bool>(&value.value)) return SettingValue{*flag};
    if (const auto* integer = std::get_if<std::int64_t>(&value.value)) return SettingValue{*integer};
    if (const auto* number = std::get_if<double>(&value.value)) return SettingValue{*number};
    if (const auto* text = std::get_if<std::string>(&value.value)) return SettingValue{*text};
    if (const auto* list = std::get_if<DefaultsValue::List>(&value.value)) {
        std::vector<std::string> texts;
        texts.reserve(list->size());
        for (const DefaultsValue& element : *list) {
            const auto* text = std::get_if<std::string>(&element.value);
            // One element that is not a text refuses the whole list; a shortened list would be a
            // different setting. An empty list passes as an empty list of strings.
            if (!text) return std::nullopt;
            texts.push_back(*text);
        }
        return SettingValue{std::move(texts)};
    }
    if (const auto* bytes = std::get_if<Bytes>(&value.value)) return SettingValue{*bytes};
    // A kind with no counterpart here; make then leaves the key out without an error.
    return std::nullopt;
}

// The way back from fromDefaultsValue: what that function accepted comes out as an equal value.
DefaultsValue SettingValue::defaultsValue() const {
    return std::visit(
        [](const auto& v) -> DefaultsValue {
            using T = std::decay_t<decltype(v)>;
            // Only the list needs rebuilding, because its strings must each be wrapped as a
            // DefaultsValue; the other alternatives are held by both variants as they are.
            if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                DefaultsValue::List list;
                list.reserve(v.size());
                for (const std::string& text : v) list.push_back(DefaultsValue{text});
                return DefaultsValue{std::move(list)};
            } else {
                return DefaultsValue{v};
            }
        },
        value);
}

std::string_view SettingValue::typeName() const noexcept { return typeNames[value.index()]; }

// Gives nothing in one case only, a double that is not finite. The type is written beside the
// value because JSON cannot tell the kinds apart: the double 3.0 and the integer 3 are both
// written as 3, and data looks like any string.
std::optional<JSONValue> toJSON(const SettingValue& setting) {
    JSONValue written;
    // The case numbers are the positions in the variant, in the same order as typeNames.
    switch (setting.value.index()) {
        case 0: written = JSONValue::boolean(std::get<0>(setting.value)); break;
        case 1: written = JSONValue::number(std::get<1>(setting.value)); break;
        case 2: {
            const double number = std::get<2>(setting.value);
            if (!std::isfinite(number)) return std::nullopt;
            written = JSONValue::number(numberText(number));
            break;
        }
        case 3: written = JSONValue::string(std::get<3>(setting.value)); break;
        case 4: {
            JSONValue::Elements texts;
            for (const std::string& text : std::get<4>(setting.value)) texts.push_back(JSONValue::string(text));
            written = JSONValue::array(std::move(texts));
            break;
        }
        // Position 5, the bytes. Encoded by the same codec call that the reader uses to check the
        // text.
        default: written = JSONValue::string(Base64Tool::encode(ByteView(std::get<5>(setting.value)))); break;
    }
    return JSONValue::object({{"type", JSONValue::string(setting.typeName())}, {"value", std::move(written)}});
}

// Reads strictly by the declared type and never guesses from the value: {"type": "int", "value":
// "3"} is refused. A null value counts as present and then fails its type's check.
Expected<SettingValue, PipelineDecodingError> settingValueFromJSON(const JSONValue& entry) {
    if (!entry.isObject()) return Unexpected(PipelineDecodingError{Kind::typeMismatch, "", "Expected an object for a setting."});
    const JSONValue* type = entry.find("type");
    if (!type) return Unexpected(missingKey("type"));
    if (!type->isString()) return Unexpected(mistyped("type", "a string"));
    const JSONValue* value = entry.find("value");
    if (!value) return Unexpected(missingKey("value"));

    const std::string_view name = *type->stringValue();
    if (name == "bool") {
        if (const std::optional<bool> flag = value->boolValue()) return SettingValue{*flag};
        return Unexpected(mistyped("value", "a Boolean"));
    }
    if (name == "int") {
        // Takes "3.0" as 3, so a number rewritten by another JSON tool still reads.
        if (const std::optional<std::int64_t> integer = wholeNumber(*value)) return SettingValue{*integer};
        return Unexpected(mistyped("value", "a whole number"));
    }
    if (name == "double") {
        // A number without a fraction is accepted, as it must be: toJSON writes the double 3.0 as
        // 3.
        const std::optional<double> number = value->isNumber() ? value->doubleValue() : std::nullopt;
        if (number && std::isfinite(*number)) return SettingValue{*number};
        return Unexpected(mistyped("value", "a number"));
    }
    if (name == "string") {
        if (const std::optional<std::string_view> text = value->stringValue()) return SettingValue{std::string(*text)};
        return Unexpected(mistyped("value", "a string"));
    }
    if (name == "strings") {
        if (!value->isArray()) return Unexpected(mistyped("value", "an array of strings"));
        std::vector<std::string> texts;
        texts.reserve(value->elements().size());
        for (const JSONValue& element : value->elements()) {
            const std::optional<std::string_view> text = element.stringValue();
            // All or nothing, as in fromDefaultsValue: one element of another kind refuses the
            // setting.
            if (!text) return Unexpected(mistyped("value", "an array of strings"));
            texts.emplace_back(*text);
        }
        return SettingValue{std::move(texts)};
    }
    if (name == "data") {
        const std::optional<std::string_view> text = value->stringValue();
        if (!text) return Unexpected(mistyped("value", "a string"));
        // The codec forgives white space and missing padding; the file form
        // does not, so only a text that encodes back to itself is taken.
        Expected<Bytes, Base64Error> bytes = Base64Tool::decodeData(*text);
        // "TQ" stands for the single byte "M", but that byte encodes as "TQ==", so the unpadded
        // text is refused.
        if (!bytes || Base64Tool::encode(ByteView(*bytes)) != *text)
            return Unexpected(PipelineDecodingError{Kind::dataCorrupted, "value", "Invalid Base64"});
        return SettingValue{std::move(*bytes)};
    }
    // decode skips such an entry, so an unknown type costs that one setting;
    // settingsArchiveFromJSON fails as a whole.
    return Unexpected(PipelineDecodingError{Kind::dataCorrupted, "type", "Unknown value type"});
}

// ---------------------------------------------------------------------------
// SettingsArchive

SettingsArchive::SettingsArchive(std::string appVersion, Clock::time_point exported,
                                 std::map<std::string, SettingValue> defaults, std::vector<Recipe> recipes)
    : appVersion(std::move(appVersion)),
      exported(exported),
      defaults(std::move(defaults)),
      recipes(std::move(recipes)) {}

// Keys that are not portable and values without a SettingValue form are dropped silently. A double
// that is not finite does get through and is reported later, by encoded.
SettingsArchive SettingsArchive::make(const DefaultsDomain& domain, std::vector<Recipe> recipes, std::string appVersion,
                                      Clock::time_point now) {
    std::map<std::string, SettingValue> defaults;
    for (const auto& [key, value] : domain) {
        if (!isPortable(key)) continue;
        if (std::optional<SettingValue> setting = SettingValue::fromDefaultsValue(value))
            defaults.emplace(key, std::move(*setting));
    }
    return SettingsArchive(std::move(appVersion), now, std::move(defaults), std::move(recipes));
}

namespace {

// Stops at the first setting that has no JSON form, in key order, and names it through failedKey
// when the caller passed one.
std::optional<JSONValue> archiveJSON(const SettingsArchive& archive, std::string* failedKey) {
    JSONValue::Members defaults;
    defaults.reserve(archive.defaults.size());
    for (const auto& [key, setting] : archive.defaults) {
        std::optional<JSONValue> entry = toJSON(setting);
        if (!entry) {
            if (failedKey) *failedKey = key;
            return std::nullopt;
        }
        defaults.push_back({key, std::move(*entry)});
    }
    JSONValue::Elements recipes;
    recipes.reserve(archive.recipes.size());
    for (const Recipe& recipe : archive.recipes) recipes.push_back(toJSON(recipe));
    return JSONValue::object({
        {"appVersion", JSONValue::string(archive.appVersion)},
        {"defaults", JSONValue::object(std::move(defaults))},
        {"exported", JSONValue::string(ISO8601Date::format(archive.exported))},
        {"format", JSONValue::string(archive.format)},
        {"recipes", JSONValue::array(std::move(recipes))},
        {"version", JSONValue::number(archive.version)},
    });
}

}  // namespace

// Fails as a whole rather than writing a file that lacks a setting without saying so.
// Pretty-printed with sorted keys, like the recipes file.
Expected<std::string, SettingsArchive::EncodingError> SettingsArchive::encoded() const {
    std::string failedKey;
    const std::optional<JSONValue> value = archiveJSON(*this, &failedKey);
    if (!value)
        return Unexpected(EncodingError{"Invalid number value (not finite) in JSON write for the key “" + failedKey + "”."});
    return JSONTool::serialize(*value, true, JSONIndent::twoSpaces, true);
}

// Lenient about the body, strict about the header. The size is tested before parsing so that an
// oversized input costs no parse; exactly maxBytes is still accepted.
Expected<SettingsArchive, SettingsArchive::ImportError> SettingsArchive::decode(std::string_view bytes) {
    if (bytes.size() > maxBytes) return Unexpected(ImportError{"The file is too large to be a Tinkerdesk settings file."});
    const ImportError notAnArchive{"This isn't a Tinkerdesk settings file."};
    const Expected<JSONValue, JSONParseError> root = JSONTool::parse(bytes);
    if (!root) return Unexpected(notAnArchive);
    const std::optional<Header> header = readHeader(*root);
    // The format is judged before the version, so another program's file with a high version
    // number is called a foreign file, not a newer one.
    if (!header || header->format != formatID) return Unexpected(notAnArchive);
    // Only newer versions are turned away; any lower number is read in the same way as the current
    // one.
    if (header->version > currentVersion)
        return Unexpected(ImportError{"This settings file is from a newer version of Tinkerdesk."});

    // The body: each setting or recipe that does not read is left out.
    std::map<std::string, SettingValue> defaults;
    // A missing member, or one that is not an object, means no settings, not a failure.
    if (const JSONValue* entries = root->find("defaults"); entries && entries->isObject()) {
        for (const JSONMember& member : entries->members()) {
            const std::string_view key = member.key.view();
            // Filtered again although make filters too: the file may have been written by hand or
            // elsewhere, and keysThatNeverTravel must hold for it as well.
            if (!isPortable(key)) continue;
            Expected<SettingValue, PipelineDecodingError> setting = settingValueFromJSON(member.value);
            if (setting) defaults.insert_or_assign(std::string(key), std::move(*setting));
        }
    }
    std::vector<Recipe> recipes;
    if (const JSONValue* list = root->find("recipes"); list && list->isArray()) {
        for (const JSONValue& element : list->elements()) {
            Expected<Recipe, PipelineDecodingError> recipe = recipeFromJSON(element);
            if (recipe) recipes.push_back(std::move(*recipe));
        }
    }
    // The header's format and version are not handed on; they have served their purpose in the
    // checks above.
    return SettingsArchive(header->appVersion, header->exported, std::move(defaults), std::move(recipes));
}

// Imported recipes win over saved ones with the same id and go to the end. Saved A, B with
// imported B', C, C' (C' repeating C's id) gives A, B', C and C' under a new id.
std::vector<Recipe> SettingsArchive::merge(std::span<const Recipe> saved, std::span<const Recipe> imported) {
    std::set<UUID> importedIDs;
    for (const Recipe& recipe : imported) importedIDs.insert(recipe.id);
    std::vector<Recipe> merged;
    merged.reserve(saved.size() + imported.size());
    for (const Recipe& recipe : saved)
        if (!importedIDs.contains(recipe.id)) merged.push_back(recipe);
    std::set<UUID> taken;
    // Seeded from the kept recipes, not from saved: with B's id already taken, B' would be given a
    // new id instead of replacing B. The seed also keeps a freshly drawn id from matching a kept
    // recipe.
    for (const Recipe& recipe : merged) taken.insert(recipe.id);
    // The first recipe to use an id keeps it; a later twin draws random ids until one is free, so
    // neither is lost.
    for (const Recipe& recipe : imported) {
        merged.push_back(recipe);
        while (!taken.insert(merged.back().id).second) merged.back().id = UUID::random();
    }
    return merged;
}

// The one rule for which keys travel, asked by both make and decode, so a key added to the lists
// is held back in both directions. A key goes through unless one of the four tests below catches
// it; the first three respect letter case, the last does not.
bool SettingsArchive::isPortable(std::string_view key) noexcept {
    if (std::find(keysThatNeverTravel.begin(), keysThatNeverTravel.end(), key) != keysThatNeverTravel.end())
        return false;
    for (std::string_view prefix : privatePrefixes)
        if (key.starts_with(prefix)) return false;
    for (std::string_view infix : privateInfixes)
        if (key.find(infix) != std::string_view::npos) return false;
    return !holdsRecentlyOpened(key);
}

// Takes over what the document says: format and version may have any value of the right type, and
// keys are not tested with isPortable. A caller who needs those checks must use decode or make
// them itself.
Expected<SettingsArchive, PipelineDecodingError> settingsArchiveFromJSON(const JSONValue& root) {
    if (!root.isObject()) return Unexpected(PipelineDecodingError{Kind::typeMismatch, "", "Expected an object for a settings archive."});
    // This presence check comes first because the lines below dereference find directly. A member
    // that is null counts as present and fails its type check instead.
    for (std::string_view key : {"appVersion", "defaults", "exported", "format", "recipes", "version"})
        if (!root.find(key)) return Unexpected(missingKey(key));
    const JSONValue& format = *root.find("format");
    const JSONValue& appVersion = *root.find("appVersion");
    const JSONValue& entries = *root.find("defaults");
    const JSONValue& list = *root.find("recipes");
    if (!format.isString()) return Unexpected(mistyped("format", "a string"));
    const std::optional<std::int64_t> version = wholeNumber(*root.find("version"));
    if (!version) return Unexpected(mistyped("version", "a whole number"));
    if (!appVersion.isString()) return Unexpected(mistyped("appVersion", "a string"));
    // Unlike in decode, the date is required; a value that is not a text ends in the same error as
    // a malformed date.
    const std::optional<Clock::time_point> exported = dateValue(*root.find("exported"));
    if (!exported)
        return Unexpected(PipelineDecodingError{Kind::dataCorrupted, "exported", "Expected a date in ISO 8601 form."});
    if (!entries.isObject()) return Unexpected(mistyped("defaults", "an object"));
    if (!list.isArray()) return Unexpected(mistyped("recipes", "an array"));

    std::map<std::string, SettingValue> defaults;
    for (const JSONMember& member : entries.members()) {
        Expected<SettingValue, PipelineDecodingError> setting = settingValueFromJSON(member.value);
        // Builds the path from the inside out: a bad value under the key "theme" is placed under
        // "defaults", then "theme", then "value".
        if (!setting) return Unexpected(setting.error().within(member.key.view()).within("defaults"));
        defaults.insert_or_assign(member.key.str(), std::move(*setting));
    }
    std::vector<Recipe> recipes;
    const JSONValue::ElementSpan elements = list.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Expected<Recipe, PipelineDecodingError> recipe = recipeFromJSON(elements[i]);
        // One unreadable recipe fails the archive, where decode would leave it out.
        if (!recipe) return Unexpected(recipe.error().within(std::to_string(i)).within("recipes"));
        recipes.push_back(std::move(*recipe));
    }
    SettingsArchive archive(std::string(*appVersion.stringValue()), *exported, std::move(defaults), std::move(recipes));
    // The constructor takes neither format nor version, so the document's own are set afterwards;
    // without this the archive would not show what was read.
    archive.format = std::string(*format.stringValue());
    archive.version = *version;
    return archive;
}

}  // namespace tinkerdesk
