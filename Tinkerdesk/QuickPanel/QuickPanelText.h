#pragma once
// The quick panel's words, as pure functions of what they describe.

#include <QString>

#include <cstdint>
#include <span>

#include "TinkerdeskKit/Quick/QuickRunner.h"

namespace tinkerdesk::QuickPanelText {

// A message block: the words for an outcome that carries no result.
struct Message {
    QString title;
    QString text;
    friend bool operator==(const Message&, const Message&) = default;
};

// The block for tooLarge, empty and unrecognised; nothing for a result.
std::optional<Message> message(const QuickEvaluation& evaluation);

// What a recipe's title starts with: "⛓ " and then its name.
inline const QString recipeMark = QStringLiteral("⛓ ");
// "⛓ " and the recipe's name, or "Recipe" when it is gone.
QString recipeTitle(const std::optional<QString>& name);
// The kit's symbol that the card draws in place of the mark: the chain is
// missing from the fonts of many desktops, the icon set is always there.
QString recipeSymbol();
// A title as the card shows it: without the recipe mark, and whether it
// had one (then drawn as the symbol before it).
struct Shown {
    QString text;
    bool recipe = false;
};
Shown withoutRecipeMark(const QString& title);
QString actionTitle(QuickAction action);

// The header when no result is shown.
QString defaultIcon();
QString defaultTitle();
QString defaultSubtitle();

QString typeAheadAccessibleName(const QString& typed, const QString& choiceTitle);
QString detectionAccessibleName(const QString& toolTitle, const QString& reason);
// The line under a cut output: "… 1.5 MB more — Return copies everything".
QString moreLine(std::int64_t hiddenBytes);
// What stands for concealed text until the user asks to see it.
QString concealedSummary(const QString& text);
// "—" for an empty preview.
QString previewText(const QString& preview);

// Recipe results: the detail row of a step and the run's error.
std::string stepLabel(std::size_t index);
std::string stepValue(const std::string& summary, bool failed);
std::string stepError(std::size_t index, const std::string& message);

// The footer's hints, in order: keys and what they do.
struct Hint {
    QString keys;
    QString label;
};
std::span<const Hint> footerHints();

}  // namespace tinkerdesk::QuickPanelText
