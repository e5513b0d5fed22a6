/*
 * Turns catalogue, detection and section values into the text, symbol names and numbers that the
 * home grid shows. The functions keep no state and can be called in any order. Text from the
 * catalogue and the detections arrives as UTF-8 views and becomes a QString through one local
 * helper, while some functions build on others here, so a change to the shared one reaches its
 * callers too.
 */
#include "Tinkerdesk/Home/HomeText.h"

#include <cmath>

#include "Tinkerdesk/Foundation/ShellSymbols.h"
#include "TinkerdeskKit/Clipboard/ClipboardPolicy.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace tinkerdesk::HomeText {

namespace {

// Passes the size along because a string_view need not end in a null.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString toolCount(int count) { return QString::number(count) + QStringLiteral(" tools, all on this computer"); }

QString noResults(const QString& query) {
    // The search reads only the first 200 characters; quoting all of a huge
    // paste would stall the label's layout on every keystroke.
    const qsizetype limit = static_cast<qsizetype>(ToolSearch::maximumQueryCharacters);
    QString quoted = query;
    if (quoted.size() > limit) {
        qsizetype cut = limit;
        // Sizes count UTF-16 units. If a surrogate pair fills units 199 and 200, the cut moves
        // from 200 to 199, so no half character is left before the ellipsis.
        if (quoted[cut - 1].isHighSurrogate()) --cut;
        quoted = quoted.left(cut) + QStringLiteral("\u2026");
    }
    return QStringLiteral("No tools match \u201C") + quoted + QStringLiteral("\u201D");
}

QString sectionDetail(const HomeGrid::Section& section) {
    if (section.id == "clipboard") return clipboardDetail;
    return QString::number(section.tools.size());
}

QString sectionSymbol(std::string_view sectionID) {
    if (sectionID == "clipboard") return QStringLiteral("doc.on.clipboard");
    if (sectionID == "pinned") return QStringLiteral("pin");
    if (sectionID == HomeGrid::resultsID) return QStringLiteral("magnifyingglass");
    // A category's section is found by its title, so the section's id must equal that title
    // exactly or the grid symbol is used. The qualified name is needed because HomeText::title is
    // a string that hides the function.
    for (const ToolCategory category : allToolCategories())
        if (sectionID == tinkerdesk::title(category)) return ShellSymbols::forCategory(category);
    return QStringLiteral("square.grid.2x2");
}

// HomeToolCard puts this text in its picture key, so a changed reason gets a new picture.
QString cardSubtitle(Tool tool, const std::optional<Detection>& match, bool showsReason) {
    if (showsReason && match) return qt(match->reason);
    return qt(subtitle(tool));
}

QString cardToolTip(Tool tool, const std::optional<Detection>& match) {
    QString tip = match ? QStringLiteral("Matches the clipboard: ") + qt(match->reason) : qt(subtitle(tool));
    // arg() runs on the suffix alone, so a percent sign in the reason stays as it is.
    if (const auto number = shortcutNumber(tool)) tip += QStringLiteral(" (Ctrl+%1)").arg(*number);
    return tip;
}

QString cardAccessibilityLabel(Tool tool, const std::optional<Detection>& match, bool isNew) {
    QString label = qt(ClipboardMatches::accessibilityLabel(tool, match));
    if (isNew) label += QStringLiteral(", new");
    return label;
}

QString cardAccessibilityHint(Tool tool, const std::optional<Detection>& match, bool showsReason) {
    QString hint = cardSubtitle(tool, match, showsReason);
    if (const auto number = shortcutNumber(tool)) hint += QStringLiteral(". Ctrl+%1").arg(*number);
    return hint;
}

QString pinAction(bool isPinned) { return isPinned ? QStringLiteral("Unpin") : QStringLiteral("Pin to Top"); }

QString pinAccessibilityLabel(Tool tool, bool isPinned) {
    const QString name = qt(tinkerdesk::title(tool));
    // The plus binds tighter than the conditional, so " to top" joins only the pin wording.
    return isPinned ? QStringLiteral("Unpin ") + name : QStringLiteral("Pin ") + name + QStringLiteral(" to top");
}

int confidencePercent(double confidence) {
    // Written as a negation so that NaN also gives 0 and never reaches the cast.
    if (!(confidence > 0)) return 0;
    if (confidence >= 1) return 100;
    // 0.29 × 100 is 28.999… in binary; a hair of slack keeps it at 29.
    return static_cast<int>(std::floor(confidence * 100 + 1e-9));
}

QString markerToolTip(const Detection& match) {
    return QStringLiteral("Matches the clipboard: ") + qt(match.reason) + QStringLiteral(" \u2014 ") +
           QString::number(confidencePercent(match.confidence)) + QStringLiteral("% confident");
}

double markerDotOpacity(double confidence) {
    // Compares the raw confidence: 0.849 reads 84% and gets 0.55.
    if (confidence >= 0.85) return 1.0;
    if (confidence >= 0.6) return 0.55;
    return 0.25;
}

}  // namespace tinkerdesk::HomeText
