/*
 * Supplies the panel's wording from plain values and keeps no state of its own. The state uses it
 * to build titles, step rows and errors for recipe runs, and the view uses it for labels, messages
 * and accessible names. Recipe titles gain their mark in recipeTitle() and lose it again in
 * withoutRecipeMark(), so both depend on the same recipeMark. Step functions take indexes from 0
 * and print numbers from 1.
 */
#include "Tinkerdesk/QuickPanel/QuickPanelText.h"

#include <QList>

#include <array>

#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk::QuickPanelText {

namespace {

QString sizeText(std::int64_t bytes) { return QString::fromStdString(ByteCount::format(bytes)); }

}  // namespace

// No message means that the evaluation holds a result. The Ctrl+O named here is handled in
// QuickPanelView::keyPressEvent(), so the two must change together.
std::optional<Message> message(const QuickEvaluation& evaluation) {
    if (const auto* tooLarge = std::get_if<QuickEvaluation::TooLarge>(&evaluation.value))
        return Message{QStringLiteral("The clipboard is too large for a quick transform (%1).")
                           .arg(sizeText(tooLarge->byteCount)),
                       QStringLiteral("Open it in the main window instead (Ctrl+O).")};
    if (std::holds_alternative<QuickEvaluation::Empty>(evaluation.value))
        return Message{QStringLiteral("The clipboard is empty."),
                       QStringLiteral("Copy some text, then press the shortcut again.")};
    if (std::holds_alternative<QuickEvaluation::Unrecognised>(evaluation.value))
        return Message{QStringLiteral("Nothing recognised on the clipboard."),
                       QStringLiteral("Type to pick a transform (e.g. “b64e”, “snake”, “sha”) or choose one from "
                                      "the menu.")};
    return std::nullopt;
}

// Only a missing name gives "Recipe", which carries no mark and so gets no symbol. An empty name
// still gives the mark.
QString recipeTitle(const std::optional<QString>& name) {
    return name ? recipeMark + *name : QStringLiteral("Recipe");
}

QString recipeSymbol() { return QStringLiteral("link"); }

// "⛓ Clean" becomes "Clean" with the flag set; "Recipe" or an action's title comes back unchanged
// with the flag off.
Shown withoutRecipeMark(const QString& title) {
    if (!title.startsWith(recipeMark)) return {title, false};
    return {title.mid(recipeMark.size()), true};
}

// The type-ahead matches against the same raw value, so what the user reads is also what they can
// type.
QString actionTitle(QuickAction action) { return QString::fromUtf8(rawValue(action)); }

QString defaultIcon() { return QStringLiteral("wand.and.stars"); }
QString defaultTitle() { return QStringLiteral("Tinkerdesk Quick Panel"); }
QString defaultSubtitle() { return QStringLiteral("Runs the best tool for your clipboard — or type to pick one"); }

QString typeAheadAccessibleName(const QString& typed, const QString& choiceTitle) {
    return QStringLiteral("Type-ahead ") + typed + QStringLiteral(", picks ") + choiceTitle;
}

QString detectionAccessibleName(const QString& toolTitle, const QString& reason) {
    return QStringLiteral("Open ") + toolTitle + QStringLiteral(": ") + reason;
}

QString moreLine(std::int64_t hiddenBytes) {
    return QStringLiteral("… ") + sizeText(hiddenBytes) + QStringLiteral(" more — Return copies everything");
}

QString concealedSummary(const QString& text) {
    // Characters as a reader counts them: a surrogate pair is one.
    const qsizetype count = text.toUcs4().size();
    return QStringLiteral("Concealed text · %1 %2").arg(count).arg(count == 1 ? QStringLiteral("character")
                                                                               : QStringLiteral("characters"));
}

QString previewText(const QString& preview) { return preview.isEmpty() ? QStringLiteral("—") : preview; }

// Index 0 reads "Step 1".
std::string stepLabel(std::size_t index) { return "Step " + std::to_string(index + 1); }

std::string stepValue(const std::string& summary, bool failed) { return failed ? summary + "  ✗" : summary; }

std::string stepError(std::size_t index, const std::string& message) {
    return "Step " + std::to_string(index + 1) + ": " + message;
}

// The hints live in a static array, so the span stays valid after the return. The footer picks
// them by position, so a new order here changes which ones survive in a narrow row.
std::span<const Hint> footerHints() {
    static const std::array<Hint, 4> hints{{
        {QStringLiteral("Return"), QStringLiteral("copy")},
        {QStringLiteral("Ctrl+O"), QStringLiteral("open")},
        {QStringLiteral("a–z"), QStringLiteral("type-ahead")},
        {QStringLiteral("Esc"), QStringLiteral("close")},
    }};
    return hints;
}

}  // namespace tinkerdesk::QuickPanelText
