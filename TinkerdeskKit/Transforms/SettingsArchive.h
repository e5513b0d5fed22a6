#pragma once
// The settings archive: the one JSON file that carries a user's settings and
// saved recipes from one installation to another,
//   {"appVersion": …, "defaults": {key: {"type": …, "value": …}, …},
//    "exported": "2026-01-01T00:00:00Z", "format": "app.vantrell.tinkerdesk.settings",
//    "recipes": […], "version": 1}
// written pretty-printed with sorted keys and read back leniently: a bad
// setting or recipe is dropped, never the whole file.
//
// Pure: the application reads its settings store into a DefaultsDomain,
// hands it over, and writes the bytes itself (and the reverse on import).

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

namespace tinkerdesk {

// A value as the application's settings store holds it, with the store's own
// type information (so a stored Boolean stays a Boolean, not a number).
struct DefaultsMapEntry;

struct DefaultsValue {
    struct Date {
        std::chrono::system_clock::time_point time;
        friend bool operator==(const Date&, const Date&) = default;
    };
    using List = std::vector<DefaultsValue>;
    using Map = std::vector<DefaultsMapEntry>;  // in the store's order
    // A value of a kind the library has no name for.
    using Other = std::monostate;

    std::variant<Other, bool, std::int64_t, double, std::string, List, Bytes, Date, Map> value;

    friend bool operator==(const DefaultsValue& a, const DefaultsValue& b);
};

struct DefaultsMapEntry {
    std::string key;
    DefaultsValue value;
    friend bool operator==(const DefaultsMapEntry&, const DefaultsMapEntry&) = default;
};

// The persistent settings of the application: key → value.
using DefaultsDomain = std::map<std::string, DefaultsValue>;

// A value a portable setting may hold.
struct SettingValue {
    // In the order of the type names "bool", "int", "double", "string", "strings", "data".
    std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>, Bytes> value;

    // The kind of a settings-store value, or nothing for dates, maps, lists
    // holding anything but texts, and values of no known kind.
    static std::optional<SettingValue> fromDefaultsValue(const DefaultsValue& value);
    // The value to store back.
    DefaultsValue defaultsValue() const;

    // The entry's "type": "bool", "int", "double", "string", "strings" or "data".
    std::string_view typeName() const noexcept;

    friend bool operator==(const SettingValue&, const SettingValue&) = default;
};

// {"type": "<type name>", "value": …}; bytes as padded standard Base64. A
// double that is not finite has no JSON form: nothing.
std::optional<JSONValue> toJSON(const SettingValue& value);
// The strict reading: "Unknown value type" for a type name outside the six,
// "Invalid Base64" for data that is not in the written form, a type mismatch
// for a value of another JSON kind (an "int" must be a whole number that fits
// in 64 bits).
Expected<SettingValue, PipelineDecodingError> settingValueFromJSON(const JSONValue& value);

struct SettingsArchive {
    using Clock = std::chrono::system_clock;

    static constexpr std::string_view formatID = "app.vantrell.tinkerdesk.settings";
    static constexpr std::int64_t currentVersion = 1;
    // Larger inputs are refused before they are parsed.
    static constexpr std::size_t maxBytes = 2'000'000;

    // What the export and import dialogs offer and say: the file name
    // offered for saving, and the alerts above the error's description.
    static constexpr std::string_view offeredFileName = "Tinkerdesk Settings.json";
    static constexpr std::string_view exportFailedMessage = "Couldn't export the settings.";
    static constexpr std::string_view importFailedMessage = "Couldn't import the settings.";

    struct ImportError {
        std::string message;  // also the text the user sees
        friend bool operator==(const ImportError&, const ImportError&) = default;
    };
    struct EncodingError {
        std::string message;
        friend bool operator==(const EncodingError&, const EncodingError&) = default;
    };

    std::string format{formatID};
    std::int64_t version = currentVersion;
    std::string appVersion;  // of the exporting application; may be empty
    Clock::time_point exported;
    std::map<std::string, SettingValue> defaults;  // portable entries only
    std::vector<Recipe> recipes;                   // in order

    SettingsArchive(std::string appVersion, Clock::time_point exported, std::map<std::string, SettingValue> defaults,
                    std::vector<Recipe> recipes);

    // The archive of a settings domain: every portable key whose value has a
    // kind; the rest is left out without notice.
    static SettingsArchive make(const DefaultsDomain& domain, std::vector<Recipe> recipes, std::string appVersion,
                                Clock::time_point now);

    // The file's text, keys sorted at every level, dates in whole seconds;
    // fails only for a double setting that is not finite.
    Expected<std::string, EncodingError> encoded() const;

    // The archive in a file's bytes. Fails with "The file is too large to be
    // a Tinkerdesk settings file." over maxBytes, "This isn't a Tinkerdesk
    // settings file." when the header does not read or names another format,
    // and "This settings file is from a newer version of Tinkerdesk." above
    // currentVersion. The body is read leniently and never fails; keys that
    // are not portable are dropped.
    static Expected<SettingsArchive, ImportError> decode(std::string_view bytes);

    // The saved recipes without those an imported recipe replaces (same id),
    // then the imported ones in file order. An id repeated within the
    // imported list would make two recipes one; each later repeat is given a
    // fresh id instead, so both survive and ids stay unique.
    static std::vector<Recipe> merge(std::span<const Recipe> saved, std::span<const Recipe> imported);

    // Whether a settings key belongs in an archive: not the platform's and
    // the toolkit's own keys, window and split positions, history and session
    // state (the lists of recently opened files included), nor the keys that
    // decide what is loaded, trusted or recorded without asking (an imported
    // file must not be able to change those).
    static bool isPortable(std::string_view key) noexcept;

    friend bool operator==(const SettingsArchive&, const SettingsArchive&) = default;
};

// The strict reading of a whole archive: all six members required, every
// setting and recipe read strictly, no portability filter.
Expected<SettingsArchive, PipelineDecodingError> settingsArchiveFromJSON(const JSONValue& value);

}  // namespace tinkerdesk
