/*
 * Tries three sources in turn, the words of the title, the editor's language and the tool, and
 * puts the extension found behind a fixed stem. The title is lower-cased and split, and its words
 * are looked up in a table from last to first. A lookup that has no answer returns nothing, which
 * passes the question to the next source, and "txt" ends the chain. No state is kept between
 * calls.
 */
#include "TinkerdeskKit/Files/FileExport.h"

#include <array>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::FileExport {

namespace {

// Keys are compared for equality with the words that titleWordsOf cuts, so each must be lower case
// and a single word. Mapping "base64" and "hex" to txt is not the same as leaving them out: a
// match ends the search, so "JSON to Base64" gives "txt" and not "json".
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> titleWords{{
    {"json", "json"},     {"yaml", "yaml"},     {"yml", "yaml"},    {"csv", "csv"},         {"tsv", "tsv"},
    {"sql", "sql"},       {"xml", "xml"},       {"html", "html"},   {"css", "css"},         {"javascript", "js"},
    {"js", "js"},         {"typescript", "ts"}, {"swift", "swift"}, {"python", "py"},       {"markdown", "md"},
    {"kotlin", "kt"},     {"go", "go"},         {"rust", "rs"},     {"fetch", "js"},        {"pem", "pem"},
    {"base64", "txt"},    {"hex", "txt"},       {"codable", "swift"},
}};

std::optional<std::string_view> titleWordExtension(std::string_view word) {
    for (const auto& [w, extension] : titleWords)
        if (w == word) return extension;
    return std::nullopt;
}

std::optional<std::string_view> languageExtension(SyntaxLanguage language) {
    switch (language) {
        case SyntaxLanguage::json: return "json";
        case SyntaxLanguage::yaml: return "yaml";
        case SyntaxLanguage::sql: return "sql";
        case SyntaxLanguage::xml: return "xml";
        case SyntaxLanguage::html: return "html";
        case SyntaxLanguage::css: return "css";
        case SyntaxLanguage::javascript: return "js";
        case SyntaxLanguage::swift: return "swift";
        case SyntaxLanguage::python: return "py";
        case SyntaxLanguage::markdown: return "md";
        // Plain says nothing about the format, so the tool gets its turn.
        case SyntaxLanguage::plain: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string_view> toolExtension(Tool tool) {
    switch (tool) {
        case Tool::json:
        case Tool::jsonPath:
        case Tool::jsonTable: return "json";
        case Tool::jsonTypes: return "swift";
        case Tool::yaml: return "yaml";
        case Tool::sql: return "sql";
        case Tool::xml: return "xml";
        case Tool::web: return "html";
        case Tool::csv: return "csv";
        case Tool::markdown: return "md";
        case Tool::certificate: return "pem";
        case Tool::tomlJson: return "toml";
        case Tool::plistJson: return "plist";
        case Tool::iniJson: return "ini";
        case Tool::jsonLines: return "jsonl";
        case Tool::scssFormat: return "scss";
        case Tool::svgRaster: return "svg";
        // A tool not listed above ends up as "txt" in suggestedExtension, and a newly added one
        // lands here silently.
        default: return std::nullopt;
    }
}

// Words of the lower-cased title: runs of letters, number characters and
// "+" (so "c++" stays one word).
std::vector<std::string> titleWordsOf(std::string_view title) {
    const std::string lower = Unicode::lowercased(title);
    std::vector<std::string> words;
    std::string word;
    Unicode::forEachCharacter(lower, [&](std::string_view character, std::size_t) {
        if (character == "+" || Unicode::isLetter(character) || Unicode::isNumber(character)) {
            word += character;
        } else if (!word.empty()) {
            // A moved-from string has an unspecified value, hence the clear before the next word
            // is collected.
            words.push_back(std::move(word));
            word.clear();
        }
    });
    // A title that ends in a word has no separator after it to store that word.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

std::string suggestedExtension(std::string_view title, SyntaxLanguage language, std::optional<Tool> tool) {
    const std::vector<std::string> words = titleWordsOf(title);
    // Walking backwards makes the last known word win: "JSON to YAML" meets "yaml" first and never
    // gets to "json".
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        if (auto extension = titleWordExtension(*word)) return std::string(*extension);
    if (auto extension = languageExtension(language)) return std::string(*extension);
    if (tool)
        if (auto extension = toolExtension(*tool)) return std::string(*extension);
    return "txt";
}

std::string suggestedFilename(std::string_view title, SyntaxLanguage language, std::optional<Tool> tool, bool isInput) {
    return (isInput ? "input." : "output.") + suggestedExtension(title, language, tool);
}

}  // namespace tinkerdesk::FileExport
