/*
 * Turns the formatter screen's state into the strings it shows: labels, titles, the size saving
 * and the status line. The functions keep no state; statusValues() draws the others together,
 * taking the minified case through savingText() and savingPercent(). Sizes are byte counts, not
 * characters.
 */
#include "Tinkerdesk/WebPack/WebSCSSText.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk::WebSCSSText {

namespace {

QString size(std::int64_t bytes) { return QString::fromStdString(ByteCount::format(bytes)); }

}  // namespace

QString indentLabel(int indent) {
    switch (indent) {
    case 0: return QStringLiteral("Tab");
    case 4: return QStringLiteral("4 Spaces");
    default: return QStringLiteral("2 Spaces");
    }
}

// The comparison is made in 64 bits, before any narrowing: a stored 4294967300 is refused here,
// while cast to a 32-bit int first it would pass as 4.
int validIndent(std::int64_t stored) {
    for (int choice : indentChoices)
        if (stored == choice) return choice;
    return defaultIndent;
}

QString dialectLabel(SCSSDialect dialect) { return QString::fromUtf8(rawValue(dialect).data(), qsizetype(rawValue(dialect).size())); }

// A closing line feed counts as opening one more line: "a\nb\n" gives 3.
int lineCount(std::string_view output) {
    if (output.empty()) return 0;
    return 1 + static_cast<int>(std::count(output.begin(), output.end(), '\n'));
}

// From 12288 to 8192 bytes gives 4096 * 100 / 12288 = 33. Growth comes out negative: 100 to 104
// bytes gives -4.
std::int64_t savingPercent(std::int64_t inputBytes, std::int64_t outputBytes) {
    if (inputBytes <= 0) return 0;
    // Integer division truncates towards zero, as the rule asks, without
    // the rounding of a floating quotient at exact percentages.
    return (inputBytes - outputBytes) * 100 / inputBytes;
}

QString savingText(std::int64_t inputBytes, std::int64_t outputBytes) {
    const std::int64_t saving = savingPercent(inputBytes, outputBytes);
    // A minified sheet can come out larger (comments kept, an input already
    // tight); a minus sign before a negative number would read "(−-4%)".
    const QString sign = saving < 0 ? QStringLiteral("+") : QStringLiteral("\u2212");
    return size(inputBytes) + QStringLiteral(" \u2192 ") + size(outputBytes) + QStringLiteral(" (") + sign +
           QString::number(saving < 0 ? -saving : saving) + QStringLiteral("%)");
}

QString outputTitle(bool minify) { return minify ? QStringLiteral("Minified") : QStringLiteral("Formatted"); }

QString outputAccessibleLabel(bool minify) {
    return minify ? QStringLiteral("Minified stylesheet") : QStringLiteral("Formatted stylesheet");
}

QString trailing(bool minify) {
    return minify ? QStringLiteral("// comments dropped \u00B7 strings kept verbatim")
                  : QStringLiteral("// and /* */ comments, #{} and @{} interpolation kept");
}

// An error wins and leaves the trailing note unset. No result, or one with neither error nor
// output, falls through to the placeholder.
StatusLineValues statusValues(const std::optional<SCSSFormatResult>& result, bool minify, std::int64_t inputBytes,
                              int lineCount) {
    StatusLineValues values;
    if (result && result->error) {
        values.error = result->error;
        return values;
    }
    if (result && !result->output.empty()) {
        values.ok = minify ? savingText(inputBytes, static_cast<std::int64_t>(result->output.size()))
                           : QString::number(lineCount) + QStringLiteral(" lines");
        values.trailing = trailing(minify);
        return values;
    }
    values.trailing = placeholder;
    return values;
}

}  // namespace tinkerdesk::WebSCSSText
