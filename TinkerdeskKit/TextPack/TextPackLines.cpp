/*
 * Joins processed lines back into one text with the line break style and final break of the input
 * they came from, through one template for views and strings.
 */
#include "TinkerdeskKit/TextPack/TextPackLines.h"

#include <algorithm>

#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk::TextPackLines {

namespace {

template <class Line>
std::string join(std::string_view input, const std::vector<Line>& lines) {
    const std::string_view lineBreak = textPackLineBreak(input);
    // One break per line covers those between lines plus a possible final one.
    std::size_t size = lines.size() * lineBreak.size();
    for (const Line& line : lines) size += line.size();
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append(lineBreak);
        out.append(lines[i]);
    }
    // With no lines the result stays empty, even if the input ended in a break.
    if (!lines.empty() && textPackEndsWithLineBreak(input)) out.append(lineBreak);
    return out;
}

}  // namespace

std::string joinLikeInput(std::string_view input, const std::vector<std::string_view>& lines) {
    return join(input, lines);
}
std::string joinLikeInput(std::string_view input, const std::vector<std::string>& lines) { return join(input, lines); }

}  // namespace tinkerdesk::TextPackLines
