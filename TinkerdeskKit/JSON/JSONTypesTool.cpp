/*
 * Chains the stages from sample text to declarations: the text overload of generate parses and
 * hands the value to the other overload, which builds a type model and renders it, while run adds
 * the blank and size checks and turns a parse error into a message.
 */
#include "TinkerdeskKit/JSON/JSONTypesTool.h"

#include <charconv>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONTypesTool {

namespace {

void appendDecimal(std::string& out, std::int64_t n) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    // to_chars writes no terminating null; result.ptr marks the end.
    out.append(buffer, result.ptr);
}

}  // namespace

std::string generate(const JSONValue& value, TypeLanguage language, const TypeGenOptions& options) {
    TypeModel model = buildModel(value, rootTypeName(options.rootName));
    if (language == TypeLanguage::typeScript) return TSTypeRenderer{std::move(model), options}.render();
    return SwiftTypeRenderer{std::move(model), options}.render();
}

Expected<std::string, JSONParseError> generate(std::string_view text, TypeLanguage language,
                                               const TypeGenOptions& options) {
    Expected<JSONValue, JSONParseError> parsed = JSONParser(text).parseDocument();
    if (!parsed) return Unexpected(std::move(parsed).error());
    return generate(*parsed, language, options);
}

TextOutcome run(std::string_view text, TypeLanguage language, const TypeGenOptions& options, std::int64_t limit) {
    // Tested before the size, so whitespace longer than limit still gives the empty outcome.
    if (Unicode::isBlank(text)) return TextOutcome::empty();
    // Must precede generate, which applies no limit itself.
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(text, limit))
        return TextOutcome::failure(std::move(*message));
    Expected<std::string, JSONParseError> output = generate(text, language, options);
    if (!output) {
        const JSONParseError& error = output.error();
        std::string message = "Line ";
        appendDecimal(message, error.line);
        message += ", column ";
        appendDecimal(message, error.column);
        message += ": ";
        message += error.message;
        return TextOutcome::failure(std::move(message));
    }
    return TextOutcome{std::move(*output)};
}

}  // namespace tinkerdesk::JSONTypesTool
