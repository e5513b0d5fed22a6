/*
 * Moves text pack settings between the defaults store and the structs the tools use, and counts
 * lines for the screens. Thin typed readers and writers sit at the bottom; above them, sets of
 * choices are turned to and from one stored text by way of enum tables, and the line prefix
 * options by way of JSON. The read functions of the settings structs build on those readers,
 * passing each field's default-built value as the fallback, so a default is changed in the struct
 * and not here.
 */
#include "Tinkerdesk/TextPack/TextPackOptions.h"

#include <QVariant>

#include <charconv>

#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace TextPackOptions {

bool readBool(const vantrell::VantrellDefaults& defaults, const QString& key, bool fallback) {
    return storedBool(defaults, key, fallback);
}

std::int64_t readInt(const vantrell::VantrellDefaults& defaults, const QString& key, std::int64_t fallback) {
    return storedInt(defaults, key, fallback);
}

QString readString(const vantrell::VantrellDefaults& defaults, const QString& key, const QString& fallback) {
    return storedString(defaults, key, fallback);
}

// Takes no fallback, so a caller can tell an absent text from a stored one; readUTF8 below adds
// the fallback.
std::optional<std::string> readText(const vantrell::VantrellDefaults& defaults, const QString& key) {
    return storedText(defaults, key);
}

// Among these overloads a bare string literal would pick this one, because pointer to bool is a
// standard conversion and beats the conversions to QString and std::string_view. Pass text as one
// of those two types.
void write(vantrell::VantrellDefaults& defaults, const QString& key, bool value) { defaults.setValue(key, value); }

void write(vantrell::VantrellDefaults& defaults, const QString& key, std::int64_t value) {
    // std::int64_t is plain long on some platforms; qlonglong is an integer type QVariant holds
    // directly on all of them.
    defaults.setValue(key, static_cast<qlonglong>(value));
}

void write(vantrell::VantrellDefaults& defaults, const QString& key, const QString& value) {
    defaults.setValue(key, value);
}

void write(vantrell::VantrellDefaults& defaults, const QString& key, std::string_view rawValue) {
    // The length is passed because a string_view need not end in a null character.
    defaults.setValue(key, QString::fromUtf8(rawValue.data(), static_cast<qsizetype>(rawValue.size())));
}

// The default set comes from the caller, which keeps the engine's choice out of this layer;
// WhitespaceSettings::fixes, for one, passes WhitespaceFixes::defaults().
std::set<WhitespaceFix> parseWhitespaceFixes(const QString& stored, const std::set<WhitespaceFix>& defaultSet) {
    return parseSet(stored, whitespaceFixTable, defaultSet);
}

std::set<StripCharsKind> parseStripCharsKinds(const QString& stored, const std::set<StripCharsKind>& defaultSet) {
    return parseSet(stored, stripCharsKindTable, defaultSet);
}

QString encodeWhitespaceFixes(const std::set<WhitespaceFix>& fixes) { return encodeSet(fixes, whitespaceFixTable); }

QString encodeStripCharsKinds(const std::set<StripCharsKind>& kinds) { return encodeSet(kinds, stripCharsKindTable); }

// Works from the stored text and returns the new text without saving it; the caller has to write
// the result for the toggle to last.
QString toggledWhitespaceFixes(bool on, WhitespaceFix fix, const QString& stored,
                               const std::set<WhitespaceFix>& defaultSet) {
    return toggledSet(on, fix, stored, whitespaceFixTable, defaultSet);
}

QString toggledStripCharsKinds(bool on, StripCharsKind kind, const QString& stored,
                               const std::set<StripCharsKind>& defaultSet) {
    return toggledSet(on, kind, stored, stripCharsKindTable, defaultSet);
}

// Falls back as a whole: text that is not JSON, and JSON that fromJSON turns down, both give
// default options, with nothing merged from the rejected record.
LinePrefixOptions readLinePrefixOptions(const QString& stored) {
    // Named so that the bytes outlive the parse; the string_view below only points into this
    // array.
    const QByteArray utf8 = stored.toUtf8();
    auto parsed = JSONParser::parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!parsed) return LinePrefixOptions{};
    return LinePrefixOptions::fromJSON(*parsed).value_or(LinePrefixOptions{});
}

// The inverse of readLinePrefixOptions: the whole record becomes one text, so changing a single
// option means encoding all of them again.
QString encodeLinePrefixOptions(const LinePrefixOptions& options) {
    const std::string text = JSONTool::serialize(options.toJSON(), false);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace TextPackOptions

// A trailing line feed ends the last line and does not open another: "a\nb" and "a\nb\n" both give
// 2, and "\n" alone gives 1. The QString overload must keep the same rule.
std::int64_t countLines(std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::int64_t lines = 1;
    // Bytes can be compared singly because in UTF-8 every byte of a multi-byte character is 0x80
    // or above, so none can pass for a line feed.
    for (char c : utf8)
        if (c == '\n') ++lines;
    // back() needs a non-empty view, which the early return ensures.
    if (utf8.back() == '\n') --lines;
    return lines;
}

std::int64_t countLines(const QString& text) {
    // A line feed is one UTF-16 unit and one UTF-8 byte: counting units
    // gives the byte answer without encoding the text.
    if (text.isEmpty()) return 0;
    // For "a\n\n" this is 1 + 2 = 3, and the trailing line feed brings the result down to 2: the
    // line "a" and one empty line.
    const std::int64_t lines = 1 + text.count(QChar(u'\n'));
    return text.back() == QChar(u'\n') ? lines - 1 : lines;
}

namespace {
using TextPackOptions::readBool;
using TextPackOptions::readEnum;
using TextPackOptions::readInt;
using TextPackOptions::readString;
using TextPackOptions::readText;

// The result owns its text. Callers pass a view of the very field they assign to, as with
// o.separator, and that works because the fallback is copied before the assignment happens.
std::string readUTF8(const vantrell::VantrellDefaults& defaults, const QString& key, std::string_view fallback) {
    return readText(defaults, key).value_or(std::string(fallback));
}
}  // namespace

ReverseTextSettings ReverseTextSettings::read(const vantrell::VantrellDefaults& defaults) {
    ReverseTextSettings s;
    s.mode = readEnum(defaults, TextPackKeys::reverseMode, reverseTextModeTable, s.mode);
    return s;
}

ShuffleSettings ShuffleSettings::read(const vantrell::VantrellDefaults& defaults) {
    ShuffleSettings s;
    s.mode = readEnum(defaults, TextPackKeys::shuffleMode, shuffleModeTable, s.mode);
    // Taken as stored, with no range check at this point, so code that uses the count has to cope
    // with zero, negative or very large values.
    s.count = readInt(defaults, TextPackKeys::shuffleCount, s.count);
    s.keepEnds = readBool(defaults, TextPackKeys::shuffleKeepEnds, s.keepEnds);
    s.keepOrder = readBool(defaults, TextPackKeys::shuffleKeepOrder, s.keepOrder);
    s.dropEmpty = readBool(defaults, TextPackKeys::shuffleDropEmpty, s.dropEmpty);
    s.useSeed = readBool(defaults, TextPackKeys::shuffleUseSeed, s.useSeed);
    // Read whether or not useSeed is on, so a saved seed is still there when the switch is turned
    // back on. It stays text here; nothing in this function parses it as a number.
    s.seed = readString(defaults, TextPackKeys::shuffleSeed, s.seed);
    return s;
}

TextBinarySettings TextBinarySettings::read(const vantrell::VantrellDefaults& defaults) {
    TextBinarySettings s;
    TextBinaryOptions& o = s.options;
    // The direction belongs to the settings struct and not to TextBinaryOptions, so code handed
    // only the options does not learn it. CiphersSettings differs: there decode is part of the
    // options.
    s.decode = readBool(defaults, TextPackKeys::binaryDecode, s.decode);
    o.format = readEnum(defaults, TextPackKeys::binaryFormat, textBinaryFormatTable, o.format);
    o.unit = readEnum(defaults, TextPackKeys::binaryUnit, textBinaryUnitTable, o.unit);
    o.separator = readEnum(defaults, TextPackKeys::binarySeparator, textBinarySeparatorTable, o.separator);
    o.pad = readBool(defaults, TextPackKeys::binaryPad, o.pad);
    o.prefixes = readBool(defaults, TextPackKeys::binaryPrefixes, o.prefixes);
    o.uppercase = readBool(defaults, TextPackKeys::binaryUppercase, o.uppercase);
    return s;
}

SlugifySettings SlugifySettings::read(const vantrell::VantrellDefaults& defaults) {
    SlugifySettings s;
    SlugOptions& o = s.options;
    o.style = readEnum(defaults, TextPackKeys::slugStyle, slugStyleTable, o.style);
    o.separator = readUTF8(defaults, TextPackKeys::slugSeparator, o.separator);
    o.lowercase = readBool(defaults, TextPackKeys::slugLowercase, o.lowercase);
    o.transliterate = readBool(defaults, TextPackKeys::slugTransliterate, o.transliterate);
    o.maxLength = readInt(defaults, TextPackKeys::slugMaxLength, o.maxLength);
    o.removeStopWords = readBool(defaults, TextPackKeys::slugRemoveStopWords, o.removeStopWords);
    o.spellSymbols = readBool(defaults, TextPackKeys::slugSpellSymbols, o.spellSymbols);
    return s;
}

// Builds the engine's options afresh from the saved form on each call. The custom characters go
// from QString to UTF-8, and showChecklist is left out because it is not a field of the options
// set here.
StripCharsOptions StripCharsSettings::options() const {
    StripCharsOptions o;
    o.kinds = kinds();
    o.custom = custom.toStdString();
    o.tidySpaces = tidy;
    return o;
}

StripCharsSettings StripCharsSettings::read(const vantrell::VantrellDefaults& defaults) {
    StripCharsSettings s;
    // Stored in its text form, the same form that toggledStripCharsKinds takes and returns.
    s.kindsStorage = readString(defaults, TextPackKeys::stripKinds, s.kindsStorage);
    s.custom = readString(defaults, TextPackKeys::stripCustom, s.custom);
    s.tidy = readBool(defaults, TextPackKeys::stripTidy, s.tidy);
    s.showChecklist = readBool(defaults, TextPackKeys::stripShowChecklist, s.showChecklist);
    return s;
}

CiphersSettings CiphersSettings::read(const vantrell::VantrellDefaults& defaults) {
    CiphersSettings s;
    CipherOptions& o = s.options;
    o.kind = readEnum(defaults, TextPackKeys::cipherKind, cipherKindTable, o.kind);
    o.decode = readBool(defaults, TextPackKeys::cipherDecode, o.decode);
    // Passed on as stored, without reduction or a range check.
    o.shift = readInt(defaults, TextPackKeys::cipherShift, o.shift);
    o.key = readUTF8(defaults, TextPackKeys::cipherKey, o.key);
    return s;
}

MorseSettings MorseSettings::read(const vantrell::VantrellDefaults& defaults) {
    MorseSettings s;
    s.alphabet = readEnum(defaults, TextPackKeys::morseAlphabet, morseAlphabetTable, s.alphabet);
    s.direction = readEnum(defaults, TextPackKeys::morseDirection, morseDirectionTable, s.direction);
    s.symbols = readEnum(defaults, TextPackKeys::morseSymbols, morseSymbolsTable, s.symbols);
    return s;
}

}  // namespace tinkerdesk
