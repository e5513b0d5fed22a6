#include "TinkerdeskKit/TextPack/TextPackLines.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk::TextPackLines {

bool isBlank(std::string_view text) {
    if (Unicode::isASCII(text)) return std::all_of(text.begin(), text.end(), [](char c) { return ASCII::isIn(c, ASCII::whitespace); });
    bool blank = true;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        blank = Unicode::isWhitespace(character);
        return blank;
    });
    return blank;
}

namespace {

template <class Line>
std::string join(std::string_view input, const std::vector<Line>& lines) {
    const std::string_view lineBreak = textPackLineBreak(input);
    std::size_t size = lines.size() * lineBreak.size();
    for (const Line& line : lines) size += line.size();
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append(lineBreak);
        out.append(lines[i]);
    }
    if (!lines.empty() && textPackEndsWithLineBreak(input)) out.append(lineBreak);
    return out;
}

}  // namespace

std::string joinLikeInput(std::string_view input, const std::vector<std::string_view>& lines) {
    return join(input, lines);
}
std::string joinLikeInput(std::string_view input, const std::vector<std::string>& lines) { return join(input, lines); }

}  // namespace tinkerdesk::TextPackLines
