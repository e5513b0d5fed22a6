#pragma once
// The words of the pack screens' shared controls (the options menu, the swap
// button, the seed and count fields, the issue list), with the readers and
// writers of the numbers those fields show.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

namespace tinkerdesk {

namespace PackChromeText {

// "Options", or "Options (3)".
QString optionsTitle(int changed);
// A count grouped the way the locale writes it (through ICU): "1,234".
QString count(qint64 value, const QLocale& locale);
// The value in plain ASCII digits, whatever the locale.
QString plainNumber(qint64 value);
QString seedText(std::uint64_t seed);
// A typed seed: ASCII digits (spaces around allowed) reading as a value from
// 0 to 18,446,744,073,709,551,615; nothing for anything else.
std::optional<std::uint64_t> parseSeed(const QString& text);
// A typed count: the locale's digits and grouping, or plain digits, with an
// optional minus sign; nothing for anything else. Values past the 64-bit
// range saturate, so they clamp like any other value out of range.
std::optional<qint64> parseCount(const QString& text, const QLocale& locale);
qint64 clamped(qint64 value, qint64 lowest, qint64 highest);
// "location: message".
QString issueAccessibleText(const QString& location, const QString& message);

inline const QString optionsSymbol = QStringLiteral("slider.horizontal.3");
inline const QString swapTitle = QStringLiteral("Swap");
inline const QString swapSymbol = QStringLiteral("arrow.left.arrow.right");
inline const QString swapHelp = QStringLiteral("Use the output as input and convert the other way");
inline const QString seedTitle = QStringLiteral("Seed");
inline const QString seedHelp = QStringLiteral("The same seed always gives the same data");
inline const QString newSeedTitle = QStringLiteral("New Seed");
inline const QString newSeedSymbol = QStringLiteral("dice");
inline const QString issueSymbol = QStringLiteral("exclamationmark.circle.fill");
inline const QString issueHint = QStringLiteral("Reveals it in the input");
inline const QString copyMessage = QStringLiteral("Copy Message");
inline const QString copyPath = QStringLiteral("Copy Path");

}  // namespace PackChromeText

}  // namespace tinkerdesk
