/*
 * Checks, formats, minifies and recognizes XML by putting the same text through two readers.
 * MarkupTool supplies tokens and the depth and nesting checks, and the platform parser then
 * decides whether the document is well-formed. The checks run in that order and the first failure
 * is the one reported. Formatting and minifying still return their output beside a nesting or
 * parser error, but nothing when tokenizing or the depth check fails. Blank text is no error for
 * them or for validation.
 */
#include "TinkerdeskKit/XML/XMLTool.h"

#include <algorithm>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/XMLReader.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::XMLTool {

namespace {

using MarkupTool::Dialect;

// Tokenizes and checks the depth; the output comes from write, the error
// from the nesting check or else the platform parser.
template <class Write>
LocatedOutcome run(std::string_view text, Write write) {
    auto tokens = MarkupTool::tokenize(text, Dialect::xml);
    if (!tokens) return LocatedOutcome{"", std::move(tokens.error())};
    // Comes before write, which therefore never receives tokens nested beyond the limit.
    if (auto deep = MarkupTool::checkDepth(*tokens, text)) return LocatedOutcome{"", std::move(deep)};
    std::string output = write(*tokens);
    // Needs the tokens and so has to run before they are released below. An error found here is
    // kept, and the platform parser is then not asked.
    std::optional<SourceError> error = MarkupTool::checkNesting(*tokens, text);
    // The tokens (about the size of the text) are not needed while the
    // platform parser reads the text once more.
    std::vector<MarkupTool::Token>().swap(*tokens);
    if (!error) error = systemParserError(text);
    return LocatedOutcome{std::move(output), std::move(error)};
}

}  // namespace

std::string expansionLimitMessage() {
    return "Entity references expand to more than " + std::to_string(XMLReader::expansionMultiple) +
           " times the document's size (checked no further)";
}

// Turns a libxml2 error number into a sentence for the user. Related codes share one text, and an
// unlisted code is shown by its number so that it can still be looked up.
std::string message(int code) {
    switch (code) {
    case 4: return "The document is empty";
    case 5:
    case 86: return "Extra content after the root element";
    case 6:
    case 7:
    case 8: return "Invalid character reference";
    case 9: return "Invalid character";
    case 22:
    case 23:
    case 24:
    case 25: return "Bad entity reference (escape & as &amp;)";
    case 26:
    case 27: return "Undeclared entity (escape & as &amp;)";
    case 38: return "\u201C<\u201D is not allowed in an attribute value (use &lt;)";
    case 39: return "Attribute value must be quoted";
    case 40: return "Unterminated attribute value";
    case 41: return "Attribute without a value";
    case 42: return "Attribute defined twice";
    case 43:
    case 44: return "Unterminated quoted literal";
    case 45: return "Unterminated comment";
    case 46:
    case 47: return "Malformed processing instruction";
    case 63: return "Unterminated CDATA section";
    case 64: return "The XML declaration must be at the very start";
    case 65: return "Whitespace required";
    case 68: return "Name expected";
    case 73: return "\u201C>\u201D expected";
    case 74: return "\u201C</\u201D expected";
    case 75: return "\u201C=\u201D expected after an attribute name";
    case 76: return "Mismatched end tag";
    case 77: return "Unexpected end of document (an element is not closed)";
    default: return "The document is not well-formed (libxml2 error " + std::to_string(code) + ")";
    }
}

// Returns nothing when the platform parser accepts the text. Otherwise the kind of failure selects
// the message, and only a parser failure carries a code to translate.
std::optional<SourceError> systemParserError(std::string_view text) {
    const auto failure = XMLReader::firstError(text);
    if (!failure) return std::nullopt;
    std::string text_;
    switch (failure->kind) {
    case XMLReader::FailureKind::expansionLimit: text_ = expansionLimitMessage(); break;
    case XMLReader::FailureKind::externalEntity: text_ = externalEntityMessage; break;
    case XMLReader::FailureKind::parser:
        // Code 0 has no message of its own, so a general sentence is used and no number is shown.
        text_ = failure->code != 0 ? message(failure->code) : "The document is not well-formed";
        break;
    }
    // Line and column are raised to at least 1, so a failure reported without a position points to
    // the start of the document.
    return SourceError{text_, std::max<std::int64_t>(failure->line, 1), std::max<std::int64_t>(failure->column, 1)};
}

// The same checks in the same order as run, without writing any output.
std::optional<SourceError> validate(std::string_view text) {
    if (Unicode::isBlank(text)) return std::nullopt;
    auto tokens = MarkupTool::tokenize(text, Dialect::xml);
    if (!tokens) return std::move(tokens.error());
    if (auto deep = MarkupTool::checkDepth(*tokens, text)) return deep;
    if (auto nesting = MarkupTool::checkNesting(*tokens, text)) return nesting;
    return systemParserError(text);
}

LocatedOutcome format(std::string_view text, int indent) {
    if (Unicode::isBlank(text)) return LocatedOutcome::empty();
    // Tested before any token is made. The error concerns the text as a whole and so has no
    // position.
    if (auto tooLarge = ToolLimits::tooLargeMessage(text, formatLimitBytes))
        return LocatedOutcome{"", SourceError::unplaced(std::move(*tooLarge))};
    // Zero or a negative indent selects a tab; 2 gives two spaces for each level.
    const std::string unit = indent > 0 ? std::string(static_cast<std::size_t>(indent), ' ') : std::string("\t");
    return run(text, [&](const std::vector<MarkupTool::Token>& tokens) {
        return MarkupTool::formatTokens(tokens, Dialect::xml, unit, 100);
    });
}

LocatedOutcome minify(std::string_view text, bool keepComments) {
    if (Unicode::isBlank(text)) return LocatedOutcome::empty();
    return run(text, [&](const std::vector<MarkupTool::Token>& tokens) {
        return MarkupTool::minifyTokens(tokens, Dialect::xml, keepComments);
    });
}

// Goes from cheap tests to costly ones: the opening characters, the size, the last character, and
// only then a full check.
bool looksLikeXML(std::string_view text) {
    const std::string_view rest = Unicode::trimmedStart(text);
    // Text with an XML declaration skips the HTML test, so XHTML that starts with one can still
    // count as XML.
    if (rest.substr(0, 5) != "<?xml") {
        if (rest.empty() || rest[0] != '<') return false;
        // Fourteen characters are just enough for "<!doctype html", the longer of the two
        // prefixes. Lowercasing lets `<!DOCTYPE HTML>` match as well.
        const std::string head = ASCII::lowercased(rest.substr(0, 14));
        if (head.rfind("<!doctype html", 0) == 0 || head.rfind("<html", 0) == 0) return false;
    }
    if (text.size() > detectionLimitBytes) return false;
    const std::string_view trimmed = Unicode::trimmedEnd(rest);
    // Well-formed XML ends with a tag, comment or processing instruction, so a different last
    // character rules it out without parsing.
    if (trimmed.empty() || trimmed.back() != '>') return false;
    // What validate checks, without keeping tokens: only the verdict is asked.
    return MarkupTool::isWellStructured(text, Dialect::xml) && !systemParserError(text).has_value();
}

}  // namespace tinkerdesk::XMLTool
