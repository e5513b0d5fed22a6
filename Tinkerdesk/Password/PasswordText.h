#pragma once
// The password screen's words and the small rules behind what it shows:
// titles of the modes and presets, the strength rating's label and colour,
// the meter's fill, the rows' accessible names and the status line. Pure
// functions, so they are checked without widgets.

#include <QColor>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Encoding/PasswordTool.h"

namespace tinkerdesk::PasswordText {

// The screen's own titles, in the enumerations' declaration order.
QString modeTitle(PasswordMode mode);                    // "Password", "Passphrase", "Hex", ...
QString stringPresetTitle(RandomStringPreset preset);    // "License Key", "API Key", "Nano ID", "Slug"
QString alphabetPresetTitle(RandomAlphabetPreset preset);  // "Alphanumeric", ..., "Digits"

// "License key (XXXXX-…), API key (api_key_…), Nano ID or slug".
QString presetsHelp();
// "Fixed text before each string, e.g. api_key_".
QString prefixHelp();

// The requested count: the options' count clamped to 1 … 1000.
std::int64_t requestedCount(std::int64_t count);

// The rating as the meter shows it.
QString strengthLabel(PasswordStrength strength);  // "Weak", "Fair", "Strong", "Excellent"
// Red, orange, green, and the product accent for excellent.
QColor strengthColor(PasswordStrength strength, bool dark);
// Bits rounded to the nearest integer, halves away from zero.
std::int64_t roundedBits(double bits);
QString bitsText(double bits);  // "129 bits of entropy"
// The share of the bar the strength colour fills: bits / 128, within 0 … 1.
double meterFill(double bits);
// "Fair, 52 bits of entropy".
QString meterAccessibleLabel(double bits);

// The name a row's copy action is read by: "password 3" in Password mode,
// "string 3" in the others (index is 0-based).
QString axName(PasswordMode mode, int index);
// "Copy password 3": the row's context-menu item and accessible hint.
QString copyRowTitle(PasswordMode mode, int index);
// The rows' background over the primary colour: 6 % while hovered, 3 % on
// the second, fourth … row, else none.
double rowBackgroundOpacity(int index, bool hovering);

// The pane header's detail: the number of strings, none while empty.
std::optional<QString> headerDetail(int count);
// Whether fewer strings came than were asked for (and some came).
bool showsShortfall(int generated, std::int64_t count);
// The shortfall error, or the ok text with "system CSPRNG" trailing.
StatusLineValues statusValues(int generated, std::int64_t count);
// The strings one per line, no line feed after the last.
QString copyAllText(const QStringList& output);

// The stepper labels.
QString lengthLabel(std::int64_t length);  // "Length: 20"
QString wordsLabel(std::int64_t words);    // "Words: 5"
QString groupsLabel(std::int64_t groupSize);  // "Groups of 5", "Groups: off"
// Where the length slider sits: the length within 8 … 128.
int sliderPosition(std::int64_t length);
inline constexpr int sliderMinimum = 8;
inline constexpr int sliderMaximum = 128;

// The custom alphabet's size N in the field's help and accessible name.
QString alphabetHelp(int distinct);            // "62 different characters"
QString alphabetAccessibleLabel(int distinct);  // "Alphabet, 62 different characters"
// Whether the alphabet warning shows: fewer than 2 distinct characters.
bool showsAlphabetWarning(int distinct);

// The count field's text in the locale, and what a typed text stores:
// any integer the locale (or plain digits) writes; nothing for other text.
QString countText(std::int64_t count, const QLocale& locale = QLocale());
std::optional<std::int64_t> parseCount(const QString& text, const QLocale& locale = QLocale());

inline const QString modeLabel = QStringLiteral("Mode");
inline const QString presetsTitle = QStringLiteral("Presets");
inline const QString alphabetPresetsLabel = QStringLiteral("Alphabet presets");
inline const QString regenerateTitle = QStringLiteral("Regenerate");
inline const QString regenerateHelp = QStringLiteral("Generate again (Ctrl+R)");
inline const QString copyAllTitle = QStringLiteral("Copy All");
inline const QString generatedTitle = QStringLiteral("Generated");
inline const QString lengthSliderLabel = QStringLiteral("Length");
inline const QString uppercaseTitle = QStringLiteral("A\u2013Z");
inline const QString lowercaseTitle = QStringLiteral("a\u2013z");
inline const QString digitsTitle = QStringLiteral("0\u20139");
inline const QString symbolsTitle = QStringLiteral("Symbols");
inline const QString avoidLookAlikesTitle = QStringLiteral("Avoid look-alikes");
inline const QString avoidLookAlikesHelp = QStringLiteral("Leaves out 0 O 1 l I | ` ' \"");
inline const QString separatorTitle = QStringLiteral("Separator");
inline const QString capitalizeWordsTitle = QStringLiteral("Capitalise words");
inline const QString addDigitTitle = QStringLiteral("Add a digit");
inline const QString alphabetTitle = QStringLiteral("Alphabet");
inline const QString alphabetWarning = QStringLiteral("Needs at least 2 different characters");
inline const QString prefixTitle = QStringLiteral("Prefix");
inline const QString prefixPrompt = QStringLiteral("none");
inline const QString groupSeparatorLabel = QStringLiteral("Group separator");
inline const QString countTitle = QStringLiteral("Count:");
inline const QString countFieldTitle = QStringLiteral("Count");
inline const QString countAccessibleLabel = QStringLiteral("Number of strings, up to 1000");
inline const QString emptyTitle = QStringLiteral("Nothing to generate with these settings");
inline const QString okStatus = QStringLiteral("Generated locally \u00B7 never saved to history");
inline const QString trailingStatus = QStringLiteral("system CSPRNG");
inline const QString resultsAccessibleLabel = QStringLiteral("Generated strings");

}  // namespace tinkerdesk::PasswordText
