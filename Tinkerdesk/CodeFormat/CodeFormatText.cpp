/*
 * Turns the formatters' results into the words their screens show. The functions keep no state.
 * For each tool a status function fills three separate slots: a success text, the error as the
 * result carries it, and a trailing note. An empty optional leaves its slot without text, so
 * success is withheld by returning nothing, not an empty string.
 */
#include "Tinkerdesk/CodeFormat/CodeFormatText.h"

#include <cstring>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk::CodeFormatText {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Keeps an empty string from reaching the status line as a success text; webStatus needs this when
// sizeComparison returns nothing for an empty input.
std::optional<QString> nonEmpty(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

// For "a\n\nb\n" the pieces are "a", "", "b" and "", so the count is 2. A piece holding only
// spaces or a carriage return still counts.
std::size_t nonEmptyLineCount(std::string_view text) {
    // memchr over a megabyte of output: the count runs once per result.
    std::size_t count = 0;
    std::size_t start = 0;
    // start may equal the size, after a final line feed or for an empty text. The search then
    // covers zero bytes, the piece is empty and not counted, and the missing line feed ends the
    // loop.
    while (start <= text.size()) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
        if (end > start) ++count;
        if (!found) break;
        start = end + 1;
    }
    return count;
}

// --- SQL

QString sqlOutputTitle(bool minify) { return minify ? QStringLiteral("Minified") : QStringLiteral("Formatted"); }
QString sqlOutputLabel(bool minify) { return minify ? QStringLiteral("Minified SQL") : QStringLiteral("Formatted SQL"); }

// Only an empty output withholds the count; an error beside it does not, whereas xmlSuccess
// returns nothing when there is an error.
std::optional<QString> sqlSuccess(const LocatedOutcome& output) {
    if (output.output.empty()) return std::nullopt;
    return QString::number(nonEmptyLineCount(output.output)) + QStringLiteral(" lines");
}

StatusLineValues sqlStatus(const LocatedOutcome& output) {
    StatusLineValues values;
    values.ok = sqlSuccess(output);
    values.error = output.error;
    values.trailing = sqlTrailing;
    return values;
}

// --- XML

QString xmlOutputTitle(bool minify) { return sqlOutputTitle(minify); }
QString xmlOutputLabel(bool minify) { return minify ? QStringLiteral("Minified XML") : QStringLiteral("Formatted XML"); }

// The depth is read from the markup tool's own constant, so the sentence follows that limit if it
// changes.
QString xmlTrailing() {
    return QStringLiteral("validated by libxml2 \u00B7 external entities off \u00B7 depth \u2264 ") +
           QString::number(MarkupTool::maxDepth);
}

std::optional<QString> xmlSuccess(const LocatedOutcome& output) {
    if (output.output.empty() || output.error) return std::nullopt;
    return wellFormed;
}

StatusLineValues xmlStatus(const LocatedOutcome& output) {
    StatusLineValues values;
    values.ok = xmlSuccess(output);
    values.error = output.error;
    values.trailing = xmlTrailing();
    return values;
}

// --- Web

QString languageName(WebLanguage language) { return qt(rawValue(language)); }

SyntaxLanguage highlight(WebLanguage language) {
    switch (language) {
        case WebLanguage::html: return SyntaxLanguage::html;
        case WebLanguage::css: return SyntaxLanguage::css;
        case WebLanguage::javascript: return SyntaxLanguage::javascript;
    }
    // The switch has no default, so compilers can warn when a new language lacks a case. This line
    // covers a value outside the enumeration.
    return SyntaxLanguage::plain;
}

QString webOutputTitle(bool minify) { return minify ? QStringLiteral("Minified") : QStringLiteral("Beautified"); }

bool showsDetectionPill(const std::optional<WebLanguage>& chosen, bool inputEmpty) { return !chosen && !inputEmpty; }

QString sizeComparison(std::size_t inputBytes, std::size_t outputBytes) {
    // Also keeps the division below from dividing by zero.
    if (inputBytes < 1) return {};
    // The nearest whole percent, halves away from zero, in integers so that
    // an exact half is never lost to rounding of a quotient.
    const unsigned long long in = inputBytes;
    const unsigned long long out = outputBytes;
    // Adding half of the divisor before dividing rounds to nearest. For 1000 bytes in and 125 out
    // this is (25000 + 1000) / 2000 = 13, from an exact 12.5. Output larger than the input gives
    // more than 100: 100 in and 150 out is 30100 / 200 = 150.
    const unsigned long long percent = (out * 200 + in) / (2 * in);
    return QString::fromStdString(ByteCount::format(static_cast<std::int64_t>(inputBytes))) + QStringLiteral(" \u2192 ") +
           QString::fromStdString(ByteCount::format(static_cast<std::int64_t>(outputBytes))) + QStringLiteral(" (") +
           QString::number(percent) + QStringLiteral("%)");
}

std::optional<QString> webTrailing(WebLanguage used, bool minify) {
    if (used == WebLanguage::javascript && minify) return asiTrailing;
    return std::nullopt;
}

// The caller supplies inputBytes, and output.inputBytes is not read here. The percentage is
// meaningful only if the size belongs to the text this output was made from. The note follows the
// language the result was made in, so it also appears for detected JavaScript.
StatusLineValues webStatus(const WebOutput& output, std::size_t inputBytes, bool minify) {
    StatusLineValues values;
    if (!output.outcome.output.empty()) values.ok = nonEmpty(sizeComparison(inputBytes, output.outcome.output.size()));
    values.error = output.outcome.error;
    values.trailing = webTrailing(output.language, minify);
    return values;
}

}  // namespace tinkerdesk::CodeFormatText
