#pragma once
// What the seven transform screens of the text pack compute and say: the
// outcomes their runs deliver (with every count over a whole text made in
// the run, on the pool), the work steps themselves, and their titles,
// badges and status texts as pure functions, so the words are tested
// without widgets.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/TextPack/TextPackCompute.h"
#include "Tinkerdesk/TextPack/TextPackOptions.h"

namespace tinkerdesk {

// The prefix of a text that the GUI thread looks at to detect its kind:
// its first `characters` characters, looked for only within the first
// 8 × characters UTF-16 units so that the cost stays bounded however long
// the text is.
QString textPackDetectionPrefix(const QString& text, std::size_t characters);

// ---------------------------------------------------------------------------
// Reverse text

namespace ReverseTextScreenText {
inline const QString modeLabel = QStringLiteral("Reverse");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputLabel = QStringLiteral("Text to reverse");
inline const QString outputLabel = QStringLiteral("Reversed text");
QString title(ReverseTextMode mode);
QString description(ReverseTextMode mode);
TextPackOutcome compute(const TextPackKey<ReverseTextMode>& key);
StatusLineValues statusValues(bool inputEmpty, ReverseTextMode mode, const TextPackOutcome& result);
}  // namespace ReverseTextScreenText

// ---------------------------------------------------------------------------
// Shuffle

struct ShuffleOutcome {
    TextPackOutcome outcome;
    std::int64_t outputLines = 0;
    std::int64_t outputWords = 0;  // pieces between spaces
    std::int64_t inputLines = 0;

    friend bool operator==(const ShuffleOutcome&, const ShuffleOutcome&) = default;
};

namespace ShuffleScreenText {
inline const QString modeLabel = QStringLiteral("Mode");
inline const QString pickTitle = QStringLiteral("Pick");
inline constexpr int pickMinimum = 1;
inline constexpr int pickMaximum = 100'000;
inline const QString keepOrderTitle = QStringLiteral("Keep Order");
inline const QString keepOrderHelp = QStringLiteral("List the picked lines in their original order");
inline const QString keepEndsTitle = QStringLiteral("Keep First & Last Letter");
inline const QString seedHelp = QStringLiteral("Use a fixed seed to get the same result every time");
inline const QString reshuffleTitle = QStringLiteral("Reshuffle");
inline const QString reshuffleSymbol = QStringLiteral("shuffle");
inline const QString reshuffleHelp = QStringLiteral("Shuffle again (Ctrl+R)");
inline const QString inputLabel = QStringLiteral("Text to shuffle");
inline const QString outputLabel = QStringLiteral("Shuffled output");
inline const QString sameSeed = QStringLiteral("same seed, same result");
inline const QString popoverTitle = QStringLiteral("Seed");
inline const QString useSeedTitle = QStringLiteral("Use a Fixed Seed");
inline const QString seedPlaceholder = QStringLiteral("Seed (number or text)");
inline const QString seedNote = QStringLiteral("The same seed and input always give the same order.");

// The seed the engine starts from: one SplitMix64 step over the typed
// seed's state while a fixed seed is on, else the screen's random seed.
std::uint64_t effectiveSeed(bool useSeed, const QString& seedText, std::uint64_t randomSeed);
ShuffleOptions options(const ShuffleSettings& settings, std::uint64_t randomSeed);
ShuffleOutcome compute(const TextPackKey<ShuffleOptions>& key);
// "Seed 42" with the number symbol, or "Random" with the dice.
QString seedButtonTitle(const ShuffleSettings& settings);
QString seedButtonSymbol(const ShuffleSettings& settings);
QString inputTitle(ShuffleMode mode);
QString outputTitle(ShuffleMode mode);
std::optional<QString> statusText(ShuffleMode mode, bool keepEnds, const ShuffleOutcome& result,
                                  const QLocale& locale = QLocale());
StatusLineValues statusValues(bool inputEmpty, const ShuffleSettings& settings, const ShuffleOutcome& result,
                              const QLocale& locale = QLocale());
}  // namespace ShuffleScreenText

// ---------------------------------------------------------------------------
// Text to binary

struct TextBinaryOutcome {
    TextPackOutcome outcome;
    // The measured text (the decoded output, or the encoded input) in the
    // selected unit and in characters.
    std::int64_t units = 0;
    std::int64_t characters = 0;

    friend bool operator==(const TextBinaryOutcome&, const TextBinaryOutcome&) = default;
};

namespace TextBinaryScreenText {
inline const QString directionLabel = QStringLiteral("Direction");
inline const QString formatLabel = QStringLiteral("Number format");
inline const QString unitLabel = QStringLiteral("Unit");
inline const QString unitHelp =
    QStringLiteral("What each number stands for: a UTF-8 byte, a UTF-16 code unit or a Unicode code point");
inline const QString separatorTitle = QStringLiteral("Separator");
inline const QString padTitle = QStringLiteral("Pad With Zeros");
inline const QString prefixesTitle = QStringLiteral("0b / 0o / 0x Prefixes");
inline const QString uppercaseTitle = QStringLiteral("Uppercase Hex");
inline const QString decodeInstead = QStringLiteral("Decode Instead");
inline constexpr std::size_t detectionCharacters = 4096;

QString directionTitle(bool decode);
QString title(TextBinaryFormat format);
QString title(TextBinaryUnit unit);
QString title(TextBinarySeparator separator);
// How many display options differ from their defaults.
int changedCount(const TextBinaryOptions& options);
TextBinaryOutcome compute(const TextPackKey<TextBinarySettings>& key);
// The format the banner offers: only while encoding a non-empty input whose
// result holds no error, and when the start of the input reads as codes.
std::optional<TextBinaryFormat> bannerFormat(bool decode, const QString& input, const TextBinaryOutcome& result);
QString bannerText(TextBinaryFormat format);
QString inputTitle(const TextBinarySettings& settings);
QString inputLabel(const TextBinarySettings& settings);
QString outputTitle(const TextBinarySettings& settings);
QString outputLabel(const TextBinarySettings& settings);
std::optional<QString> statusText(TextBinaryUnit unit, const TextBinaryOutcome& result,
                                  const QLocale& locale = QLocale());
StatusLineValues statusValues(bool inputEmpty, const TextBinarySettings& settings, const TextBinaryOutcome& result,
                              const QLocale& locale = QLocale());
}  // namespace TextBinaryScreenText

// ---------------------------------------------------------------------------
// Slugify

struct SlugifyOutcome {
    TextPackOutcome outcome;
    std::int64_t outputLines = 0;

    friend bool operator==(const SlugifyOutcome&, const SlugifyOutcome&) = default;
};

namespace SlugifyScreenText {
inline const QString styleLabel = QStringLiteral("Style");
inline const QString separatorTitle = QStringLiteral("Separator");
inline const QString lowercaseTitle = QStringLiteral("Lowercase");
inline const QString transliterateTitle = QStringLiteral("Transliterate Accents (\u00E9 \u2192 e)");
inline const QString stopWordsTitle = QStringLiteral("Remove Stop Words");
inline const QString spellSymbolsTitle = QStringLiteral("Spell Out & @ % + =");
inline const QString maxLengthTitle = QStringLiteral("Maximum Length");
inline const QString inputTitle = QStringLiteral("Titles");
inline const QString inputLabel = QStringLiteral("Titles to turn into slugs");
inline const QString outputLabel = QStringLiteral("Generated slugs");
inline const QString fileNameNote = QStringLiteral("safe on macOS, Windows and Linux");

struct SeparatorChoice {
    QString title;
    QString value;
};
// The separator picker's choices for a style.
std::vector<SeparatorChoice> separatorChoices(SlugStyle style);
// (title, value) of the maximum length picker.
std::vector<std::pair<QString, int>> maxLengthChoices();
// The separator after a style change: "None" has no file-name form and
// "Space" no URL form, so each becomes "-".
QString separatorAfterStyleChange(SlugStyle newStyle, const QString& separator);
int changedCount(const SlugOptions& options);
SlugifyOutcome compute(const TextPackKey<SlugOptions>& key);
QString outputTitle(SlugStyle style);
StatusLineValues statusValues(bool inputEmpty, SlugStyle style, const SlugifyOutcome& result,
                              const QLocale& locale = QLocale());
}  // namespace SlugifyScreenText

// ---------------------------------------------------------------------------
// Strip characters

struct StripOutcome {
    QString output;
    std::map<StripCharsKind, std::int64_t> counts;
    std::int64_t total = 0;
    // Set only for an input past the size limit.
    std::optional<QString> error;

    friend bool operator==(const StripOutcome&, const StripOutcome&) = default;
};

namespace StripCharsScreenText {
inline const QString tidyTitle = QStringLiteral("Tidy Spaces");
inline const QString tidyHelp = QStringLiteral("Collapse the spaces left behind and trim lines");
inline const QString sectionTitle = QStringLiteral("Remove");
inline const QString customPlaceholder = QStringLiteral("Characters");
inline const QString customHelp = QStringLiteral("Every character typed here is removed");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputLabel = QStringLiteral("Text to strip");
inline const QString outputTitle = QStringLiteral("Stripped");
inline const QString outputLabel = QStringLiteral("Stripped text");
inline const QString nothingRemoved = QStringLiteral("\u2014");

StripOutcome compute(const TextPackKey<StripCharsOptions>& key, const CancellationToken& token);
// "1 of 10 kinds removed".
QString selectionText(std::size_t selected);
std::optional<QString> sectionDetail(bool inputEmpty, const StripOutcome& result, const QLocale& locale = QLocale());
// A row's count: nothing unless the kind is on and there is input; "—" for 0.
std::optional<QString> rowCount(bool on, bool inputEmpty, StripCharsKind kind, const StripOutcome& result);
QString rowCountLabel(const QString& count);
bool applyDisabled(bool working, const StripOutcome& result);
StatusLineValues statusValues(bool inputEmpty, const StripOutcome& result);
}  // namespace StripCharsScreenText

// ---------------------------------------------------------------------------
// Ciphers

namespace CiphersScreenText {
inline const QString kindLabel = QStringLiteral("Cipher");
inline const QString directionLabel = QStringLiteral("Direction");
inline const QString shiftTitle = QStringLiteral("Shift");
inline constexpr int shiftMinimum = -25;
inline constexpr int shiftMaximum = 25;
inline const QString keyPlaceholder = QStringLiteral("Key");
inline const QString keyHelp = QStringLiteral("Letters A\u2013Z; other characters are ignored");
inline const QString allShiftsTitle = QStringLiteral("All Shifts");
inline const QString allShiftsSymbol = QStringLiteral("list.number");
inline const QString allShiftsHelp = QStringLiteral("Try every shift to crack a Caesar cipher");
inline const QString inputLabel = QStringLiteral("Text to encode or decode");
inline const QString note = QStringLiteral("for puzzles and spoilers, not security");
inline const QString shiftsTitle = QStringLiteral("Decoded with Each Shift");
inline constexpr std::size_t sampleCharacters = 80;

QString title(CipherKind kind);
QString description(CipherKind kind);
QString directionTitle(bool decode);
TextPackOutcome compute(const TextPackKey<CipherOptions>& key);
bool decodes(const CipherOptions& options);
QString inputTitle(const CipherOptions& options);
QString outputTitle(const CipherOptions& options);
QString outputLabel(CipherKind kind);
// The options after a swap: the direction flips for the ciphers that are
// not their own inverse.
CipherOptions swapped(CipherOptions options);
// The rows of the every-shift table over the first 80 characters.
std::vector<CaesarShift> shiftRows(const QString& input);
QString shiftRowLabel(std::int64_t shift, const QString& sample);
QString shiftRowHelp(std::int64_t shift);
StatusLineValues statusValues(bool inputEmpty, CipherKind kind, const TextPackOutcome& result);
}  // namespace CiphersScreenText

// ---------------------------------------------------------------------------
// Morse

struct MorseKeyOptions {
    MorseAlphabet alphabet = MorseAlphabet::morse;
    bool decode = false;
    bool middleDot = false;

    friend bool operator==(const MorseKeyOptions&, const MorseKeyOptions&) = default;
};

struct MorseOutcome {
    QString output;
    std::vector<QString> unknown;
    // Set only for an input past the size limit.
    std::optional<QString> error;

    friend bool operator==(const MorseOutcome&, const MorseOutcome&) = default;
};

namespace MorseScreenText {
inline const QString alphabetLabel = QStringLiteral("Alphabet");
inline const QString directionLabel = QStringLiteral("Direction");
inline const QString symbolsTitle = QStringLiteral("Symbols");
inline const QString symbolsHelp = QStringLiteral("Dots and dashes as ASCII . - or as \u00B7 \u2212");
inline const QString inputLabel = QStringLiteral("Text or code to convert");
inline const QString decodedLabel = QStringLiteral("Decoded text");
inline const QString morseNote = QStringLiteral("letters split by spaces, words by /");
inline constexpr std::size_t detectionCharacters = 2000;

QString title(MorseAlphabet alphabet);
// Whether the screen decodes: the chosen direction, or for Auto what the
// first 2,000 characters of the input look like.
bool resolvesToDecode(const MorseSettings& settings, const QString& input);
MorseKeyOptions keyOptions(const MorseSettings& settings, const QString& input);
MorseOutcome compute(const TextPackKey<MorseKeyOptions>& key);
// The direction a swap stores: the opposite of the resolved one.
MorseDirection swappedDirection(bool decoding);
QString inputTitle(MorseAlphabet alphabet, bool decoding);
QString outputTitle(MorseAlphabet alphabet, bool decoding);
QString outputLabel(MorseAlphabet alphabet, bool decoding);
StatusLineValues statusValues(bool inputEmpty, const MorseSettings& settings, bool decoding,
                              const MorseOutcome& result);
}  // namespace MorseScreenText

}  // namespace tinkerdesk
