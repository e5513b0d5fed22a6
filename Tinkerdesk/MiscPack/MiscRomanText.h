#pragma once
// The Roman numeral screen's words: the outcome of the input (either
// direction), the headline and its caption, the breakdown rows, the fix
// link of a malformed numeral, the swap's new input and the status line.
// Pure functions, no widgets.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "TinkerdeskKit/Misc/RomanNumerals.h"

namespace tinkerdesk::MiscPackText {

namespace Roman {
inline const QString prompt = QStringLiteral("MCMXC or 1990");
inline const QString axLabel = QStringLiteral("Roman numeral or number");
inline const QString emptySymbol = QStringLiteral("building.columns");
inline const QString emptyTitle = QStringLiteral("Enter a Roman numeral or a number from 1 to 3,999,999");
inline const QStringList samples = {QStringLiteral("MCMXC"), QStringLiteral("2026"), QStringLiteral("IIII")};
inline const QString swapTitle = QStringLiteral("Swap");
inline const QString swapSymbol = QStringLiteral("arrow.left.arrow.right");
inline const QString swapHelp = QStringLiteral("Put the result in the input");
inline const QString cardTitle = QStringLiteral("Breakdown");
inline const QString letterHint =
    QStringLiteral("I 1 \u00B7 V 5 \u00B7 X 10 \u00B7 L 50 \u00B7 C 100 \u00B7 D 500 \u00B7 M 1000");
inline constexpr int labelWidth = 120;
}  // namespace Roman

struct RomanOutcome {
    enum class Kind { none, failure, converted };
    Kind kind = Kind::none;
    RomanNumeralError error;    // failure
    RomanNumeralResult result;  // converted
    friend bool operator==(const RomanOutcome&, const RomanOutcome&) = default;
};

RomanOutcome romanOutcome(const QString& input);

struct RomanHeadline {
    QString value;
    QString caption;
    QString axName;
    friend bool operator==(const RomanHeadline&, const RomanHeadline&) = default;
};
RomanHeadline romanHeadline(const RomanNumeralResult& result);
// "Numeral", "Value", "Parts".
std::vector<Row> romanRows(const RomanNumeralResult& result);
// "Use " and the suggestion; nothing without a suggestion.
std::optional<QString> romanFixTitle(const RomanNumeralError& error);
// The input the swap writes: the numeral for a number, the number for a numeral.
QString romanSwapped(const RomanNumeralResult& result);
StatusLineValues romanStatus(const RomanOutcome& outcome);

}  // namespace tinkerdesk::MiscPackText
