#pragma once
// A path as rows and footers show it: a leading home folder followed by "/"
// or the end becomes "~" ("/home/a/x" → "~/x" for the home "/home/a"), and
// nothing else changes, so "/home/ab" stays whole and a home met later in the
// path is left alone. A home of "/" (or none) abbreviates nothing. Trailing
// slashes of the home do not count.

#include <string>
#include <string_view>

namespace tinkerdesk {

std::string abbreviatedHomePath(std::string_view path, std::string_view home);

}  // namespace tinkerdesk
