#pragma once
// The joining of lines that the line engines of the text pack share, on top
// of the pack's own line and word services.

#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::TextPackLines {

// The lines joined with the text's first line break, with one more at the
// end when the text ended with a line break and there is at least one line.
std::string joinLikeInput(std::string_view input, const std::vector<std::string_view>& lines);
std::string joinLikeInput(std::string_view input, const std::vector<std::string>& lines);

}  // namespace tinkerdesk::TextPackLines
