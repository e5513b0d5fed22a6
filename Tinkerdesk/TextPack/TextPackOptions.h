#pragma once
// The text pack screens' saved options: one defaults key per option, written
// the moment it changes and read again whenever a screen renders, so they
// survive relaunches. Options are kept in three forms:
//   - plain Booleans, integers and strings, and enums as their raw values;
//   - a set of flags as one string: "-" for the screen's default set (never
//     changed, or reset), else the members' raw values sorted in ascending
//     code-point order and joined by U+001F ("" is the empty set);
//   - the line prefix options as the compact JSON text of one record.
// A missing, wrongly typed or unknown stored value reads as the option's
// default; an unknown name inside a stored set is skipped. GUI thread only.

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/TextPack/Ciphers.h"
#include "TinkerdeskKit/TextPack/LinePrefix.h"
#include "TinkerdeskKit/TextPack/Morse.h"
#include "TinkerdeskKit/TextPack/ReverseText.h"
#include "TinkerdeskKit/TextPack/Shuffle.h"
#include "TinkerdeskKit/TextPack/Slugify.h"
#include "TinkerdeskKit/TextPack/StripChars.h"
#include "TinkerdeskKit/TextPack/TextBinary.h"
#include "TinkerdeskKit/TextPack/WhitespaceCleaner.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// ---------------------------------------------------------------------------
// The Morse screen's own choices

enum class MorseDirection : std::uint8_t { automatic, encode, decode };
inline constexpr std::array<EnumRow<MorseDirection>, 3> morseDirectionTable{{
    {MorseDirection::automatic, "Auto"},
    {MorseDirection::encode, "Text \u2192 Code"},
    {MorseDirection::decode, "Code \u2192 Text"},
}};
inline constexpr std::string_view rawValue(MorseDirection v) noexcept { return enumRawValue(morseDirectionTable, v); }
// Only the exact raw value gives a case.
inline constexpr std::optional<MorseDirection> morseDirectionFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(morseDirectionTable, t);
}

// The dot and dash signs of encoded Morse: ". -" or a middle dot and a minus
// sign.
enum class MorseSymbols : std::uint8_t { ascii, dots };
struct MorseSymbolsRow {
    MorseSymbols value;
    std::string_view rawValue;
    std::string_view dot;
    std::string_view dash;
};
inline constexpr std::array<MorseSymbolsRow, 2> morseSymbolsTable{{
    {MorseSymbols::ascii, ". -", ".", "-"},
    {MorseSymbols::dots, "\u00B7 \u2212", "\u00B7", "\u2212"},
}};
inline constexpr std::string_view rawValue(MorseSymbols v) noexcept { return enumRawValue(morseSymbolsTable, v); }
inline constexpr std::optional<MorseSymbols> morseSymbolsFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(morseSymbolsTable, t);
}

namespace TextPackOptions {

// ---------------------------------------------------------------------------
// Plain values

// The stored Boolean ("true"/"false", "YES"/"NO" in any case, or a
// Boolean), else fallback.
bool readBool(const vantrell::VantrellDefaults& defaults, const QString& key, bool fallback);
// The stored integer (a number, or text of plain decimal digits with an
// optional sign), else fallback.
std::int64_t readInt(const vantrell::VantrellDefaults& defaults, const QString& key, std::int64_t fallback);
// The stored text, else fallback (nothing stored, or a value that is not
// text).
QString readString(const vantrell::VantrellDefaults& defaults, const QString& key, const QString& fallback);
// The stored text as UTF-8, for the enum and set readers.
std::optional<std::string> readText(const vantrell::VantrellDefaults& defaults, const QString& key);

void write(vantrell::VantrellDefaults& defaults, const QString& key, bool value);
void write(vantrell::VantrellDefaults& defaults, const QString& key, std::int64_t value);
void write(vantrell::VantrellDefaults& defaults, const QString& key, const QString& value);
void write(vantrell::VantrellDefaults& defaults, const QString& key, std::string_view rawValue);

// The case whose raw value is exactly the stored text, else fallback.
template <class Row, std::size_t N>
auto readEnum(const vantrell::VantrellDefaults& defaults, const QString& key, const std::array<Row, N>& table,
              decltype(Row::value) fallback) -> decltype(Row::value) {
    const std::optional<std::string> text = readText(defaults, key);
    if (!text) return fallback;
    return enumFromRawValue(table, *text).value_or(fallback);
}

// ---------------------------------------------------------------------------
// Set options

inline constexpr char16_t setSeparator = u'\u001F';
inline const QString defaultSetMark = QStringLiteral("-");

template <class Row, std::size_t N>
std::set<decltype(Row::value)> parseSet(const QString& stored, const std::array<Row, N>& table,
                                        const std::set<decltype(Row::value)>& defaultSet) {
    if (stored == defaultSetMark) return defaultSet;
    std::set<decltype(Row::value)> members;
    for (const QString& piece : stored.split(QChar(setSeparator), Qt::SkipEmptyParts)) {
        const QByteArray utf8 = piece.toUtf8();
        if (auto member = enumFromRawValue(table, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))))
            members.insert(*member);
    }
    return members;
}

template <class Row, std::size_t N>
QString encodeSet(const std::set<decltype(Row::value)>& members, const std::array<Row, N>& table) {
    // UTF-8 byte order is code-point order.
    std::vector<std::string_view> names;
    for (auto member : members) names.push_back(enumRawValue(table, member));
    std::sort(names.begin(), names.end());
    QString stored;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) stored += QChar(setSeparator);
        stored += QString::fromUtf8(names[i].data(), static_cast<qsizetype>(names[i].size()));
    }
    return stored;
}

// The stored string after a checklist toggle: the set as read (with its
// default), with the member inserted or removed, written as an explicit
// list (never "-" again).
template <class Row, std::size_t N>
QString toggledSet(bool on, decltype(Row::value) member, const QString& stored, const std::array<Row, N>& table,
                   const std::set<decltype(Row::value)>& defaultSet) {
    auto members = parseSet(stored, table, defaultSet);
    if (on) members.insert(member);
    else members.erase(member);
    return encodeSet(members, table);
}

std::set<WhitespaceFix> parseWhitespaceFixes(const QString& stored, const std::set<WhitespaceFix>& defaultSet);
std::set<StripCharsKind> parseStripCharsKinds(const QString& stored, const std::set<StripCharsKind>& defaultSet);
QString encodeWhitespaceFixes(const std::set<WhitespaceFix>& fixes);
QString encodeStripCharsKinds(const std::set<StripCharsKind>& kinds);
QString toggledWhitespaceFixes(bool on, WhitespaceFix fix, const QString& stored,
                               const std::set<WhitespaceFix>& defaultSet);
QString toggledStripCharsKinds(bool on, StripCharsKind kind, const QString& stored,
                               const std::set<StripCharsKind>& defaultSet);

// ---------------------------------------------------------------------------
// The line prefix options record

inline const QString linePrefixKey = QStringLiteral("linePrefix.options");

// The record decoded from the stored JSON; its defaults on any failure (the
// empty text, bad JSON, a missing field, a wrong type, an unknown enum text).
LinePrefixOptions readLinePrefixOptions(const QString& stored);
// The record as compact JSON text.
QString encodeLinePrefixOptions(const LinePrefixOptions& options);

// One field of the stored record, and the stored text with one field
// replaced (the rest as read, so a broken text becomes a complete record of
// defaults plus the change).
template <class T>
T linePrefixOption(const QString& stored, T LinePrefixOptions::*field) {
    return readLinePrefixOptions(stored).*field;
}
template <class T>
QString withLinePrefixOption(const QString& stored, T LinePrefixOptions::*field, T value) {
    LinePrefixOptions options = readLinePrefixOptions(stored);
    options.*field = std::move(value);
    return encodeLinePrefixOptions(options);
}

}  // namespace TextPackOptions

// ---------------------------------------------------------------------------
// Line counts

// 0 for the empty text, else 1 plus the line feeds, less 1 when the text ends
// with one. Carriage returns are not counted: CR LF counts once, a lone CR
// does not end a line.
std::int64_t countLines(std::string_view utf8);
std::int64_t countLines(const QString& text);

// ---------------------------------------------------------------------------
// The saved options of the seven transform screens, as each screen reads
// them. Every read takes the defaults again.

namespace TextPackKeys {
inline const QString reverseMode = QStringLiteral("reverseText.mode");
inline const QString shuffleMode = QStringLiteral("shuffleLines.mode");
inline const QString shuffleCount = QStringLiteral("shuffleLines.count");
inline const QString shuffleKeepEnds = QStringLiteral("shuffleLines.keepEnds");
inline const QString shuffleKeepOrder = QStringLiteral("shuffleLines.keepOrder");
inline const QString shuffleDropEmpty = QStringLiteral("shuffleLines.dropEmpty");
inline const QString shuffleUseSeed = QStringLiteral("shuffleLines.useSeed");
inline const QString shuffleSeed = QStringLiteral("shuffleLines.seed");
inline const QString binaryDecode = QStringLiteral("textBinary.decode");
inline const QString binaryFormat = QStringLiteral("textBinary.format");
inline const QString binaryUnit = QStringLiteral("textBinary.unit");
inline const QString binarySeparator = QStringLiteral("textBinary.separator");
inline const QString binaryPad = QStringLiteral("textBinary.pad");
inline const QString binaryPrefixes = QStringLiteral("textBinary.prefixes");
inline const QString binaryUppercase = QStringLiteral("textBinary.uppercase");
inline const QString slugStyle = QStringLiteral("slugify.style");
inline const QString slugSeparator = QStringLiteral("slugify.separator");
inline const QString slugLowercase = QStringLiteral("slugify.lowercase");
inline const QString slugTransliterate = QStringLiteral("slugify.transliterate");
inline const QString slugMaxLength = QStringLiteral("slugify.maxLength");
inline const QString slugRemoveStopWords = QStringLiteral("slugify.removeStopWords");
inline const QString slugSpellSymbols = QStringLiteral("slugify.spellSymbols");
inline const QString stripKinds = QStringLiteral("stripChars.kinds");
inline const QString stripCustom = QStringLiteral("stripChars.custom");
inline const QString stripTidy = QStringLiteral("stripChars.tidy");
inline const QString stripShowChecklist = QStringLiteral("stripChars.showChecklist");
inline const QString cipherKind = QStringLiteral("ciphers.kind");
inline const QString cipherDecode = QStringLiteral("ciphers.decode");
inline const QString cipherShift = QStringLiteral("ciphers.shift");
inline const QString cipherKey = QStringLiteral("ciphers.key");
inline const QString morseAlphabet = QStringLiteral("morse.alphabet");
inline const QString morseDirection = QStringLiteral("morse.direction");
inline const QString morseSymbols = QStringLiteral("morse.symbols");
}  // namespace TextPackKeys

struct ReverseTextSettings {
    ReverseTextMode mode = ReverseTextMode::characters;

    static ReverseTextSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const ReverseTextSettings&, const ReverseTextSettings&) = default;
};

struct ShuffleSettings {
    ShuffleMode mode = ShuffleMode::lines;
    std::int64_t count = 5;
    bool keepEnds = true;
    bool keepOrder = false;
    bool dropEmpty = true;
    bool useSeed = false;
    QString seed = QStringLiteral("42");

    static ShuffleSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const ShuffleSettings&, const ShuffleSettings&) = default;
};

struct TextBinarySettings {
    bool decode = false;
    TextBinaryOptions options;

    static TextBinarySettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const TextBinarySettings&, const TextBinarySettings&) = default;
};

struct SlugifySettings {
    SlugOptions options;

    static SlugifySettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const SlugifySettings&, const SlugifySettings&) = default;
};

struct StripCharsSettings {
    // What "-" stands for: the engine's default selection.
    static std::set<StripCharsKind> defaultKinds() { return StripCharsOptions{}.kinds; }

    QString kindsStorage = TextPackOptions::defaultSetMark;
    QString custom;
    bool tidy = true;
    bool showChecklist = true;

    std::set<StripCharsKind> kinds() const { return TextPackOptions::parseStripCharsKinds(kindsStorage, defaultKinds()); }
    StripCharsOptions options() const;

    static StripCharsSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const StripCharsSettings&, const StripCharsSettings&) = default;
};

struct CiphersSettings {
    CipherOptions options;

    static CiphersSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const CiphersSettings&, const CiphersSettings&) = default;
};

struct MorseSettings {
    MorseAlphabet alphabet = MorseAlphabet::morse;
    MorseDirection direction = MorseDirection::automatic;
    MorseSymbols symbols = MorseSymbols::ascii;

    static MorseSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const MorseSettings&, const MorseSettings&) = default;
};

}  // namespace tinkerdesk
