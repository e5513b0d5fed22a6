/*
 * Turns failure positions into text and back: location counts a character offset into a line and
 * column, description prints them, and parseLocation recovers them from a message through
 * numberAfter.
 */
#include "TinkerdeskKit/Transforms/SourceError.h"

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// The number right after `word` at its first occurrence in `lowered`. Only a
// run of ASCII digits that fits 64 bits counts; a run of other numeric
// characters (fractions, other scripts' digits) gives nothing.
std::optional<std::int64_t> numberAfter(std::string_view lowered, std::string_view word) {
    const std::size_t at = lowered.find(word);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = lowered.substr(at + word.size());
    std::size_t runEnd = 0;
    Unicode::forEachCharacter(rest, [&](std::string_view character, std::size_t offset) {
        if (!Unicode::isNumber(character)) return false;
        runEnd = offset + character.size();
        return true;
    });
    if (runEnd == 0) return std::nullopt;
    // The whole run is handed over, not its leading digits, so "12½" is refused rather than read
    // as 12.
    return Numbers::parseInteger(rest.substr(0, runEnd));
}

}  // namespace

std::string SourceError::description() const {
    if (!placed) return message;
    return "Line " + Numbers::integerText(line) + ", column " + Numbers::integerText(column) + ": " + message;
}

SourceLocation SourceError::location(std::string_view text, std::int64_t characterOffset) {
    SourceLocation position;
    if (text.empty() || characterOffset <= 0) return position;
    std::int64_t walked = 0;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (character == "\n" || character == "\r\n" || character == "\r") {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
        return ++walked < characterOffset;
    });
    return position;
}

std::optional<ParsedLocation> SourceError::parseLocation(std::string_view message) {
    const std::string lowered = Unicode::lowercased(message);
    const std::optional<std::int64_t> line = numberAfter(lowered, "line ");
    if (!line) return std::nullopt;
    // The column is searched from the start of the message, so it may precede the line, and its
    // absence still leaves a usable result.
    return ParsedLocation{*line, numberAfter(lowered, "column ")};
}

}  // namespace tinkerdesk
