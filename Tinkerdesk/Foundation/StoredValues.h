#pragma once
// Where the application keeps its files, how a Boolean setting is read with a
// fallback, and how the stored sidebar layout is read: shared by the
// application model and the subsystems that keep files or flags of their own.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "TinkerdeskKit/Support/EnumTable.h"

#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// $XDG_DATA_HOME/Tinkerdesk, or ~/.local/share/Tinkerdesk when XDG_DATA_HOME
// is unset, empty or relative (as the XDG rules say). The command-line
// program uses the same folder. Not created here: the file writers make it.
std::filesystem::path applicationSupportFolder();

// A path as settings rows show it: a leading home folder followed by "/" or
// the end becomes "~" ("/home/a/x" → "~/x" for the home "/home/a"), and
// nothing else changes, so "/home/ab" stays whole and a home met later in
// the path is left alone. A home of "/" (or none) abbreviates nothing.
QString abbreviatedHomePath(const QString& path, const QString& home);
// Over the user's home folder.
QString abbreviatedHomePath(const QString& path);

// The value of key (a launch argument, the stored value or a registered
// default) when it is a Boolean, else fallback. Settings files and launch
// arguments hold text, so "true"/"false" and "YES"/"NO" (any case) count as
// Booleans; any other text, a number or a missing value gives the fallback.
bool storedBool(const QString& key, bool fallback);
bool storedBool(const vantrell::VantrellDefaults& defaults, const QString& key, bool fallback);

// The other typed readers follow the same rule: the stored value when it has
// the setting's form, else fallback, with nothing reported and the bad value
// left in place until a control writes the key.
// An integer: a number, or text of plain decimal digits with an optional
// sign and outer spaces (settings files and launch arguments hold text).
// Fractions, Booleans and numbers past the 64-bit range give the fallback.
std::int64_t storedInt(const vantrell::VantrellDefaults& defaults, const QString& key, std::int64_t fallback);
// A finite number: an integer or floating value, or text of a decimal
// number in the C locale with outer spaces. Booleans, infinities and NaN
// give the fallback.
double storedDouble(const vantrell::VantrellDefaults& defaults, const QString& key, double fallback);
// A text; any other type gives the fallback.
QString storedString(const vantrell::VantrellDefaults& defaults, const QString& key, const QString& fallback);
// The stored text as UTF-8, nothing when the value is not a text.
std::optional<std::string> storedText(const vantrell::VantrellDefaults& defaults, const QString& key);
// An enumeration kept as its raw value: the case whose raw value is exactly
// the stored text (no trimming, case counts), else fallback.
template <class Row, std::size_t N>
auto storedRawValue(const vantrell::VantrellDefaults& defaults, const QString& key, const std::array<Row, N>& table,
                    decltype(Row::value) fallback) -> decltype(Row::value) {
    const std::optional<std::string> text = storedText(defaults, key);
    if (!text) return fallback;
    return enumFromRawValue(table, *text).value_or(fallback);
}

// The layout stored under SidebarLayout::defaultsKey; the default layout when
// nothing is stored or it does not decode (the bad data stays until the next
// save replaces it).
SidebarLayout loadSidebarLayout();
SidebarLayout loadSidebarLayout(const vantrell::VantrellDefaults& defaults);

}  // namespace tinkerdesk
