#pragma once
// The random picker's words, as pure functions tested without widgets: the
// modes with their verbs, symbols and empty-state texts, the labels, values
// and details of each kind of draw, the reading of the From and To fields,
// the history's texts and the status line.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Misc/RandomPicker.h"

namespace tinkerdesk {

enum class MiscRandomMode { dice, coins, numbers, list, teams };

struct MiscRandomModeRow {
    MiscRandomMode value;
    std::string_view rawValue;  // the tab title and the stored value
    const char* verb;
    const char* symbol;
    const char* emptyText;
};

inline constexpr std::array<MiscRandomModeRow, 5> miscRandomModeTable = {{
    {MiscRandomMode::dice, "Dice", "Roll", "dice", "Roll dice like 2d6+3 or 4d6kh3"},
    {MiscRandomMode::coins, "Coins", "Flip", "circle.lefthalf.filled", "Flip one or more coins"},
    {MiscRandomMode::numbers, "Numbers", "Generate", "number", "Random numbers in a range"},
    {MiscRandomMode::list, "List", "Pick", "list.bullet", "Pick random items from the list"},
    {MiscRandomMode::teams, "Teams", "Make Teams", "person.3", "Split the names into random teams"},
}};

namespace MiscPackText::Random {

QString title(MiscRandomMode mode);
QString verb(MiscRandomMode mode);
QString symbol(MiscRandomMode mode);
QString emptyText(MiscRandomMode mode);
// "Roll (Ctrl+Return)".
QString actionHelp(MiscRandomMode mode);
// "getrandom · Ctrl+Return Roll".
QString trailingText(MiscRandomMode mode);

// The dice detail with the roll's range: "[3, 5] = 8  (range 2–12)".
QString diceDetail(const RandomDiceRoll& roll);
// "1 coin", "5 coins".
QString coinsLabel(std::int64_t coins);
// "Heads" for one coin, else "H T H".
QString coinsValue(const std::vector<bool>& flips);
// Empty for one coin, else "3 heads · 2 tails".
QString coinsDetail(const std::vector<bool>& flips);
// "5–10", "5–10 × 3"; decimals always carry the count.
QString numbersLabel(const QString& from, const QString& to, std::int64_t count, bool decimals);
// Joined by ", " below 13 numbers, else a line each.
QString numbersValue(const QStringList& numbers);
// "2 of 3".
QString listLabel(std::int64_t pickCount, std::size_t items);
// "Team 1: a, b" a line per team.
QString teamsValue(const std::vector<std::vector<std::string>>& teams);
// "3 teams of 7".
QString teamsLabel(std::size_t teams, std::size_t items);
QString shuffledLabel(std::size_t items);

// From and To, spaces and tabs trimmed at both ends.
QString trimmedField(const QString& text);
// A 64-bit whole number in decimal with at most one sign, nothing else.
std::optional<std::int64_t> wholeNumber(const QString& trimmed);
// The whole text as a double in the C locale ("inf" counts).
std::optional<double> decimalNumber(const QString& trimmed);

// A history row's value on one line: every line feed as " · ".
QString historyLine(const QString& value);
// "last 3".
QString historyDetail(std::size_t entries);
// "2d6 · 14:03:07" in the zone given.
QString resultSummary(const QString& label, const QDateTime& date, const QTimeZone& zone);

inline const QString modeKey = QStringLiteral("randomPicker.mode");
inline const QString wholeNumbersError = QStringLiteral("Enter whole numbers for From and To");
inline const QString numbersError = QStringLiteral("Enter numbers for From and To");
inline const QString noItemsError = QStringLiteral("Add some items, one per line");
inline const QString secureSourceName = QStringLiteral("getrandom");
inline const QString resultTitle = QStringLiteral("Result");
inline const QString resultAxName = QStringLiteral("result");
inline const QString historyTitle = QStringLiteral("History");
inline const QString clearTitle = QStringLiteral("Clear");
inline const QString clearHelp = QStringLiteral("Clear history");
inline const QString diceLabel = QStringLiteral("Dice");
inline const QString dicePlaceholder = QStringLiteral("2d6+3, d20, 4d6kh3");
inline const QString diceAccessibleLabel = QStringLiteral("Dice notation");
inline const QString diceHelp =
    QStringLiteral("NdM rolls N dice with M sides; +K adds K; khN / klN keep the highest / lowest N; d% = d100");
inline const std::array<const char*, 7> dicePresets = {"d4", "d6", "d8", "d10", "d12", "d20", "d100"};
inline const QString fromLabel = QStringLiteral("From");
inline const QString toLabel = QStringLiteral("To");
inline const QString numberPlaceholder = QStringLiteral("0");
inline const QString decimalsTitle = QStringLiteral("Decimals");
inline const QString uniqueTitle = QStringLiteral("Unique");
inline const QString uniqueHelp = QStringLiteral("Don\u2019t pick the same item twice");
inline const QString shuffleTitle = QStringLiteral("Shuffle All");
inline const QString shuffleHelp = QStringLiteral("Shuffle the whole list");
inline const QString itemsTitle = QStringLiteral("Items");
inline const QString namesTitle = QStringLiteral("Names");
inline const QString itemsAccessibleLabel = QStringLiteral("Items, one per line");
inline const QString namesAccessibleLabel = QStringLiteral("Names, one per line");

// The steppers' ranges.
inline constexpr int coinsMin = 1, coinsMax = 1000;
inline constexpr int countMin = 1, countMax = 1000;
inline constexpr int placesMin = 0, placesMax = 10;
inline constexpr int pickMin = 1, pickMax = 1000;
inline constexpr int teamsMin = 2, teamsMax = 100;
// "Coins: ", "Count: ", "Places: ", "Pick: ", "Teams: ".
inline const QString coinsPrefix = QStringLiteral("Coins: ");
inline const QString countPrefix = QStringLiteral("Count: ");
inline const QString placesPrefix = QStringLiteral("Places: ");
inline const QString pickPrefix = QStringLiteral("Pick: ");
inline const QString teamsPrefix = QStringLiteral("Teams: ");

// Values of at most this many characters show in the large value font.
inline constexpr qsizetype largeValueLimit = 40;

}  // namespace MiscPackText::Random

}  // namespace tinkerdesk
