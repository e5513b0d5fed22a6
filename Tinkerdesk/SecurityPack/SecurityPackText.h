#pragma once
// The words and number texts the security screens share: the value line's
// empty mark, the secret field's reveal button, the swap button, and the
// grouped-integer and elapsed-time formatters. Pure functions, so they are
// tested without widgets; each tool keeps its own words in its own file.

#include <QLocale>
#include <QString>

#include <cstdint>

namespace tinkerdesk::SecurityPackText {

// What a value line shows for an empty value (an em dash).
inline const QString emptyValue = QStringLiteral("\u2014");
// The value line's name for assistive technology: "label: value".
QString valueAccessibleLabel(const QString& label, const QString& value);

// The reveal button of a secret field titled title: "Show Passphrase"
// while masked, "Hide Passphrase" while revealed, and its symbol.
QString revealHelp(const QString& title, bool revealed);
QString revealSymbol(bool revealed);

inline const QString swapTitle = QStringLiteral("Swap");
inline const QString swapSymbol = QStringLiteral("arrow.left.arrow.right");
inline const QString swapHelp = QStringLiteral("Convert the output back");

// The integer grouped as the locale writes numbers (through ICU):
// 600000 reads "600,000" in en_US, "600.000" in de_DE. Plain digits when
// the formatter gives nothing.
QString groupedInteger(std::int64_t value, const QLocale& locale);

// A duration in seconds: under one second the rounded milliseconds
// ("250 ms", halves away from zero), else seconds with one decimal
// ("1.5 s"), always with a full stop. A negative or non-finite duration
// reads "0 ms".
QString elapsedText(double seconds);

}  // namespace tinkerdesk::SecurityPackText
