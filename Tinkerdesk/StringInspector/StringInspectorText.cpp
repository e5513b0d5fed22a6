/*
 * Turns the analysis into what the screen displays and reads aloud: statistic cells, glyphs, code
 * points, names, tooltips and row tints. The functions keep no state and work only from their
 * arguments, and hasInvisible() decides both the glyph and the tint, so the two agree on a row.
 */
#include "Tinkerdesk/StringInspector/StringInspectorText.h"

#include <QStringList>

#include <algorithm>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk::StringInspectorText {

using LiveUTF8::qt;

// The last value of a cell is true only for a count of invisibles above zero or for line endings
// whose text starts with "Mixed".
std::vector<StatCell> statCells(const StringStats& stats) {
    const auto count = [](std::size_t n) { return QString::number(static_cast<qulonglong>(n)); };
    const QString endings = qt(stats.lineEndings);
    return {
        {QStringLiteral("Characters"), count(stats.graphemes), false},
        {QStringLiteral("Scalars"), count(stats.scalars), false},
        {QStringLiteral("UTF-16"), count(stats.utf16), false},
        {QStringLiteral("UTF-8 bytes"), count(stats.utf8), false},
        {QStringLiteral("Lines"), count(stats.lines), false},
        {QStringLiteral("Words"), count(stats.words), false},
        {QStringLiteral("Non-ASCII"), count(stats.nonASCII), false},
        {QStringLiteral("Invisible"), count(stats.invisibles), stats.invisibles > 0},
        {QStringLiteral("Line endings"), endings, endings.startsWith(QStringLiteral("Mixed"))},
    };
}

QString graphemesDetail(std::size_t count) {
    // The analysis stops at the limit, so a count equal to it cannot tell whether more followed. A
    // text of exactly that many characters also reads "first".
    if (count >= StringInspector::graphemeLimit)
        return QStringLiteral("first ") + QString::number(static_cast<qulonglong>(StringInspector::graphemeLimit));
    return QString::number(static_cast<qulonglong>(count));
}

bool hasInvisible(const GraphemeInfo& info) {
    return std::any_of(info.scalars.begin(), info.scalars.end(), [](const ScalarInfo& s) { return s.isInvisible; });
}

QString displayGlyph(const GraphemeInfo& info) {
    const std::string& c = info.character;
    // These are replaced by a symbol even when no scalar in them is flagged invisible.
    const bool spelledOut = c == "\n" || c == "\r\n" || c == "\t" || c == " ";
    if (!hasInvisible(info) && !spelledOut) return qt(c);
    // Space, tab and line breaks are tested first to get symbols of their own. Only a character
    // with some other invisible scalar reaches the dotted circle at the end.
    if (c == " ") return QString(QChar(0x2420));
    if (c == "\t") return QString(QChar(0x21E5));
    if (c.find('\n') != std::string::npos) return QString(QChar(0x23CE));
    return QString(QChar(0x25CC));
}

QString codePoints(const GraphemeInfo& info) {
    QStringList parts;
    for (const ScalarInfo& scalar : info.scalars) parts << qt(scalar.codePoint);
    return parts.join(QLatin1Char(' '));
}

QString names(const GraphemeInfo& info) {
    QStringList parts;
    for (const ScalarInfo& scalar : info.scalars) parts << qt(scalar.name);
    return parts.join(QStringLiteral(" + "));
}

QString nameToolTip(const GraphemeInfo& info, bool showUTF8) {
    QStringList lines;
    for (const ScalarInfo& scalar : info.scalars)
        lines << qt(scalar.codePoint) + QLatin1Char(' ') + qt(scalar.name) + QString::fromUtf8(" \u2014 ") +
                     qt(scalar.category);
    // The flag turns this line off, not on: the bytes join the tooltip when showUTF8 is false.
    if (!showUTF8) lines << QStringLiteral("UTF-8: ") + qt(info.utf8Hex);
    return lines.join(QLatin1Char('\n'));
}

QString rowAccessibleLabel(const GraphemeInfo& info) {
    return QString::number(static_cast<qulonglong>(info.id)) + QStringLiteral(", ") + codePoints(info) +
           QStringLiteral(", ") + names(info) + QStringLiteral(", UTF-8 ") + qt(info.utf8Hex);
}

RowTint rowTint(const GraphemeInfo& info) {
    // The invisible tint is tested before the striping, so such a row keeps it whether its id is
    // odd or even. Otherwise id 3 is striped and id 4 is plain.
    if (hasInvisible(info)) return RowTint::invisible;
    return info.id % 2 == 1 ? RowTint::zebra : RowTint::none;
}

// An empty or oversized text has no statistics, so there is nothing to remove; testing that first
// also guards the read of the count.
bool removeEnabled(const InspectorOutput& output) { return output.stats && output.stats->invisibles > 0; }

}  // namespace tinkerdesk::StringInspectorText
