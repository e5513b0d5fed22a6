#pragma once
// The number words screen's words: the outcome of the input under the
// currency and British "and" settings, the picker's items, the five rows of
// forms and the status line. Pure functions, no widgets.

#include <QString>
#include <QStringList>

#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"
#include "TinkerdeskKit/Misc/NumberWords.h"

namespace tinkerdesk::MiscPackText {

namespace NumberWordsWords {
inline const QString prompt = QStringLiteral("1234.56");
inline const QString axLabel = QStringLiteral("Number");
inline const QString emptySymbol = QStringLiteral("textformat.abc");
inline const QString emptyTitle = QStringLiteral("Enter a number \u2014 up to 36 digits, negatives and decimals");
inline const QStringList samples = {QStringLiteral("1234.56"), QStringLiteral("21"), QStringLiteral("1000000000000")};
inline const QString currencyTitle = QStringLiteral("Currency");
inline const QString britishTitle = QStringLiteral("British \u201Cand\u201D");
inline const QString britishHelp = QStringLiteral("one hundred and five");
inline const QString headlineAxName = QStringLiteral("Number in words");
inline const QString cardTitle = QStringLiteral("Forms");
inline const QString noOrdinalInfo = QStringLiteral("Ordinals need a whole number");
inline const QString spelledOut = QStringLiteral("Spelled out");
inline const QString styleHint = QStringLiteral("US style: no \u201Cand\u201D unless British is on");
inline constexpr int labelWidth = 120;
}  // namespace NumberWordsWords

struct NumberWordsOutcome {
    enum class Kind { none, failure, spelled };
    Kind kind = Kind::none;
    QString message;  // failure
    NumberWordsResult result;
    friend bool operator==(const NumberWordsOutcome&, const NumberWordsOutcome&) = default;
};

NumberWordsOutcome numberWordsOutcome(const QString& input, NumberWordsCurrency currency, bool britishAnd);

// "USD — US Dollar".
QString currencyItem(NumberWordsCurrency currency);
// "Cardinal", "Ordinal", "Currency", "Cheque", "Digits"; the ordinal row is
// empty, with its info, for a number that is not whole.
std::vector<Row> numberWordsRows(const NumberWordsResult& result);
StatusLineValues numberWordsStatus(const NumberWordsOutcome& outcome);

}  // namespace tinkerdesk::MiscPackText
