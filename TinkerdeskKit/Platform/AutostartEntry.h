#pragma once
// The desktop's autostart entry for the application: where it lives, the text
// written to start the application at login, and what a desktop makes of an
// entry found there (which the desktop or the user may have rewritten).
// Desktop Entry rules: values of string type carry the escapes \s \n \t \r
// and \\; an Exec argument holding a reserved character is double-quoted
// with " ` $ and \ escaped by a backslash inside, and a literal % is %%.
// The string escapes apply over the quoting, so a written backslash doubles
// twice.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::AutostartEntry {

inline constexpr std::string_view fileName = "app.vantrell.tinkerdesk.desktop";

// $XDG_CONFIG_HOME/autostart/<fileName>, with ~/.config standing for a
// configuration home that is empty or relative (unset is passed as empty).
std::filesystem::path location(std::string_view configHome, std::string_view home);

// What the [Desktop Entry] group of an entry holds of the keys that matter
// here; a key written twice counts by its last value, a group written twice
// as one. Booleans read as the desktop reads them ("true" or "1", "false" or
// "0", trailing spaces ignored); any other text leaves the key unset.
// Strings are unescaped. Lines that are neither a group, a comment nor
// "Key=Value" are passed over.
struct Fields {
    bool hasMainGroup = false;
    std::optional<std::string> type;
    std::optional<std::string> name;
    std::optional<std::string> exec;
    std::optional<bool> hidden;
    std::optional<bool> gnomeAutostartEnabled;

    friend bool operator==(const Fields&, const Fields&) = default;
};
Fields read(std::string_view text);

// The entry starts the application at login: neither Hidden=true nor
// X-GNOME-Autostart-enabled=false.
bool startsAtLogin(const Fields& fields);

// One Exec argument as written before the string escapes: % doubled, and
// quoted when it holds a reserved or control character (or is empty).
std::string quoteExecArgument(std::string_view argument);
// A string value with the string escapes applied (a leading space as \s).
std::string escapeString(std::string_view value);
// The arguments of an (already unescaped) Exec value, quotes removed and %%
// read as %; nothing when a quote is left open or ends inside a word.
std::optional<std::vector<std::string>> execArguments(std::string_view exec);

// The whole entry that starts executable (an absolute path) at login.
std::string make(std::string_view executable);

}  // namespace tinkerdesk::AutostartEntry
