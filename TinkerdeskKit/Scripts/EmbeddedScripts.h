#pragma once
// The JavaScript files of Scripts/JavaScript/, compiled into the library at
// build time, by their path inside that folder ("prelude.js",
// "modules/csv.js", "samples/Sort JSON Keys.js").

#include <span>
#include <string_view>

namespace tinkerdesk::EmbeddedScripts {

struct Entry {
    std::string_view name;
    std::string_view text;
};

std::span<const Entry> all();

// The file's text; empty when there is no such file.
std::string_view file(std::string_view name);

}  // namespace tinkerdesk::EmbeddedScripts
