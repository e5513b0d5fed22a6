/*
 * Checks the string formats in which the text tools keep their options, and the settings structs
 * built on them. The first three tests work on plain strings: option sets are parsed, encoded and
 * toggled, and the line prefix record is read and changed one field at a time. The saved-options
 * tests go through a Store, covering an empty one, hand-written values and values saved with
 * write. The last test covers line counting, which needs no store.
 */
#include "Tinkerdesk/TextPack/TextPackOptions.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using namespace TextPackOptions;

// Joins the names of an encoded option set; the tests use it both to build stored texts and to
// split encoded ones.
const QChar US(u'\u001F');

// The folder is declared first because the settings path is taken from it, and it is destroyed
// last, after the settings object that uses the file.
struct Store {
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("options.ini")), QSettings::IniFormat));
};

TEST(TextPackSetOption, ReadsTheDefaultMarkTheEmptySetAndSkipsUnknownNames) {
    // Differs from the expected set of every other case, so a parser that fell back too eagerly
    // would be caught. Only the exact text "-" selects it; "--" is just an unknown name and gives
    // an empty set.
    const std::set<StripCharsKind> fallback = {StripCharsKind::punctuation};
    struct Case {
        QString stored;
        std::set<StripCharsKind> kinds;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("-"), fallback},
        {QString(), {}},
        {QStringLiteral("Digits") + US + QStringLiteral("Nonsense") + US + QStringLiteral("Emoji"),
         {StripCharsKind::digits, StripCharsKind::emoji}},
        // Names match exactly, duplicates collapse, empty pieces are dropped.
        {QStringLiteral("digits") + US + US + QStringLiteral("Emoji") + US + QStringLiteral("Emoji"),
         {StripCharsKind::emoji}},
        {QStringLiteral("--"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(parseStripCharsKinds(c.stored, fallback), c.kinds);
    }
}

TEST(TextPackSetOption, WritesNamesInCodePointOrderAndTogglesToAnExplicitList) {
    std::set<WhitespaceFix> every;
    // Filled from the table rather than by hand, so a fix added there joins the round trip below.
    // The expected count of 12, and possibly the first and last names, then need updating.
    for (const auto& row : whitespaceFixTable) every.insert(row.value);
    const QStringList names = encodeWhitespaceFixes(every).split(US);
    // Stops the test on a wrong count, so front and back are not called on an empty list.
    ASSERT_EQ(names.size(), 12);
    EXPECT_EQ(names.front(), QStringLiteral("Collapse Blank Lines"));
    EXPECT_EQ(names.back(), QStringLiteral("Trim Start & End"));
    // Compares UTF-8 bytes because their order equals code point order. Comparing QStrings
    // directly goes by UTF-16 units, which puts U+1F600, stored as a surrogate pair starting with
    // D83D, before U+FF5E.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); }));
    // The fallback passed here is empty, so the full set can only have come from the encoded text.
    EXPECT_EQ(parseWhitespaceFixes(encodeWhitespaceFixes(every), {}), every);
    EXPECT_EQ(encodeWhitespaceFixes({}), QString());

    const std::set<StripCharsKind> fallback = {StripCharsKind::punctuation};
    // The first toggle turns "-" into the list it stands for, changed.
    const QString added = toggledStripCharsKinds(true, StripCharsKind::digits, QStringLiteral("-"), fallback);
    // Digits was added last yet stands first: a toggle writes the list in sorted order, not in the
    // order of the clicks.
    EXPECT_EQ(added, QStringLiteral("Digits") + US + QStringLiteral("Punctuation"));
    const QString removed = toggledStripCharsKinds(false, StripCharsKind::punctuation, QStringLiteral("-"), fallback);
    // Removing the last kind must not yield "-", which would switch punctuation back on at the
    // next read.
    EXPECT_EQ(removed, QString());
    EXPECT_TRUE(parseStripCharsKinds(removed, fallback).empty());  // empty, not the default
    EXPECT_EQ(toggledWhitespaceFixes(true, WhitespaceFix::trimLines, QString(), {}), QStringLiteral("Trim Lines"));
}

TEST(TextPackLinePrefixOption, ABrokenRecordReadsAsDefaultsAndOneChangeStoresAWholeRecord) {
    const LinePrefixOptions defaults;
    // Covers an empty text, JSON that breaks off, valid JSON of the wrong type, and an object that
    // lacks most fields.
    for (const QString& stored : {QString(), QStringLiteral("{"), QStringLiteral("[]"),
                                  QStringLiteral(R"({"prefix":"- "})")}) {
        SCOPED_TRACE(stored.toStdString());
        EXPECT_EQ(readLinePrefixOptions(stored), defaults);
    }
    // A complete record with one field missing reads as defaults too.
    LinePrefixOptions changed;
    // Two fields move away from the defaults, so reading the complete record back cannot be
    // confused with a fallback, and their loss shows once a field is missing.
    changed.prefix = "* ";
    changed.wrap = LinePrefixWrap::brackets;
    const QString complete = encodeLinePrefixOptions(changed);
    EXPECT_EQ(readLinePrefixOptions(complete), changed);
    QString missing = complete;
    // Cuts one field out of the encoded text together with its trailing comma, so what remains is
    // still valid JSON. The match depends on the encoder writing no spaces and on another field
    // following this one.
    missing.replace(QStringLiteral("\"skipEmpty\":true,"), QString());
    // If the encoder's layout changed, the replacement would find nothing and the next check would
    // run on a complete record; this stops the test first.
    ASSERT_NE(missing, complete);
    EXPECT_EQ(readLinePrefixOptions(missing), defaults);

    // Changing a field of an incomplete record starts from the defaults, so the "* " prefix and
    // the brackets are lost and the result holds only the new number flag.
    const QString written = withLinePrefixOption(missing, &LinePrefixOptions::number, true);
    LinePrefixOptions expected;
    expected.number = true;
    EXPECT_EQ(readLinePrefixOptions(written), expected);
    // The member pointer selects the field, so one helper reads a bool, an enum and a string from
    // the same record.
    EXPECT_TRUE(linePrefixOption(written, &LinePrefixOptions::number));
    EXPECT_EQ(linePrefixOption(written, &LinePrefixOptions::wrap), LinePrefixWrap::doubleQuotes);
    EXPECT_EQ(linePrefixOption(withLinePrefixOption(written, &LinePrefixOptions::suffix, std::string(";")),
                               &LinePrefixOptions::suffix),
              ";");
}

TEST(TextPackSavedOptions, NothingStoredReadsAsTheTableDefaults) {
    Store store;
    // Each group is compared with its own default-constructed struct. That alone would accept a
    // changed default, which is why a few values are spelled out at the end.
    EXPECT_EQ(ReverseTextSettings::read(*store.defaults), ReverseTextSettings{});
    EXPECT_EQ(ShuffleSettings::read(*store.defaults), ShuffleSettings{});
    EXPECT_EQ(TextBinarySettings::read(*store.defaults), TextBinarySettings{});
    EXPECT_EQ(SlugifySettings::read(*store.defaults), SlugifySettings{});
    EXPECT_EQ(StripCharsSettings::read(*store.defaults), StripCharsSettings{});
    EXPECT_EQ(CiphersSettings::read(*store.defaults), CiphersSettings{});
    EXPECT_EQ(MorseSettings::read(*store.defaults), MorseSettings{});
    const ShuffleSettings shuffle;
    EXPECT_EQ(shuffle.seed, QStringLiteral("42"));
    EXPECT_EQ(shuffle.count, 5);
    EXPECT_EQ(StripCharsSettings{}.kinds(), (std::set<StripCharsKind>{StripCharsKind::punctuation}));
    EXPECT_EQ(CiphersSettings{}.options.key, "TULIP");
}

TEST(TextPackSavedOptions, StoredValuesReadExactlyAndAnythingElseFallsBack) {
    Store store;
    auto& d = *store.defaults;
    struct EnumCase {
        QString key;
        QString stored;
        // Reads the settings anew when called, so a row can be built before its value is stored
        // and still see it.
        std::function<bool()> check;
    };
    // A key may appear with both a known and an unknown text: "ATBASH" falls back to rot13 because
    // case counts, and "Encode" falls back to automatic because the stored name is the label with
    // the arrow. For numbers, "-4" shows that a leading minus sign is accepted, while "twelve"
    // gives the default of 5.
    const std::vector<EnumCase> cases = {
        {TextPackKeys::cipherKind, QStringLiteral("rot13"),
         [&] { return CiphersSettings::read(d).options.kind == CipherKind::rot13; }},
        {TextPackKeys::cipherKind, QStringLiteral("Vigen\u00E8re"),
         [&] { return CiphersSettings::read(d).options.kind == CipherKind::vigenere; }},
        {TextPackKeys::cipherKind, QStringLiteral("ATBASH"),
         [&] { return CiphersSettings::read(d).options.kind == CipherKind::rot13; }},
        {TextPackKeys::morseDirection, QStringLiteral("Text \u2192 Code"),
         [&] { return MorseSettings::read(d).direction == MorseDirection::encode; }},
        {TextPackKeys::morseDirection, QStringLiteral("Encode"),
         [&] { return MorseSettings::read(d).direction == MorseDirection::automatic; }},
        {TextPackKeys::morseSymbols, QStringLiteral("\u00B7 \u2212"),
         [&] { return MorseSettings::read(d).symbols == MorseSymbols::dots; }},
        {TextPackKeys::binaryUnit, QStringLiteral("UTF-16 Units"),
         [&] { return TextBinarySettings::read(d).options.unit == TextBinaryUnit::utf16; }},
        {TextPackKeys::binarySeparator, QStringLiteral("New Line"),
         [&] { return TextBinarySettings::read(d).options.separator == TextBinarySeparator::newline; }},
        {TextPackKeys::reverseMode, QStringLiteral("Upside Down"),
         [&] { return ReverseTextSettings::read(d).mode == ReverseTextMode::upsideDown; }},
        {TextPackKeys::slugStyle, QStringLiteral("File Name"),
         [&] { return SlugifySettings::read(d).options.style == SlugStyle::fileName; }},
        {TextPackKeys::shuffleMode, QStringLiteral("Scramble"),
         [&] { return ShuffleSettings::read(d).mode == ShuffleMode::scramble; }},
        // Numbers: text of digits reads, anything else falls back.
        {TextPackKeys::shuffleCount, QStringLiteral("12"), [&] { return ShuffleSettings::read(d).count == 12; }},
        {TextPackKeys::shuffleCount, QStringLiteral("twelve"), [&] { return ShuffleSettings::read(d).count == 5; }},
        {TextPackKeys::cipherShift, QStringLiteral("-4"), [&] { return CiphersSettings::read(d).options.shift == -4; }},
        // Booleans: the settings file's words, else the default.
        {TextPackKeys::shuffleKeepEnds, QStringLiteral("false"),
         [&] { return !ShuffleSettings::read(d).keepEnds; }},
        {TextPackKeys::shuffleKeepEnds, QStringLiteral("maybe"), [&] { return ShuffleSettings::read(d).keepEnds; }},
    };
    for (const EnumCase& c : cases) {
        SCOPED_TRACE((c.key + QStringLiteral(" = ") + c.stored).toStdString());
        d.setValue(c.key, c.stored);
        EXPECT_TRUE(c.check());
        // The rows share one store, so the key is cleared to let the next row start from defaults.
        d.remove(c.key);
    }
}

TEST(TextPackSavedOptions, WrittenValuesReadBack) {
    Store store;
    auto& d = *store.defaults;
    write(d, TextPackKeys::binaryDecode, true);
    // Enums are saved as their raw text, the same form the readers match against; rawValue does
    // that conversion.
    write(d, TextPackKeys::binaryFormat, rawValue(TextBinaryFormat::hex));
    write(d, TextPackKeys::slugMaxLength, std::int64_t{40});
    write(d, TextPackKeys::slugSeparator, QStringLiteral("_"));
    // The kinds are listed in a different order than in the check below, which compares sets, so
    // only membership counts.
    write(d, TextPackKeys::stripKinds, encodeStripCharsKinds({StripCharsKind::emoji, StripCharsKind::digits}));
    const TextBinarySettings binary = TextBinarySettings::read(d);
    EXPECT_TRUE(binary.decode);
    EXPECT_EQ(binary.options.format, TextBinaryFormat::hex);
    const SlugifySettings slug = SlugifySettings::read(d);
    EXPECT_EQ(slug.options.maxLength, 40);
    EXPECT_EQ(slug.options.separator, "_");
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside them would otherwise split the macro's arguments.
    EXPECT_EQ(StripCharsSettings::read(d).kinds(), (std::set<StripCharsKind>{StripCharsKind::digits, StripCharsKind::emoji}));
}

// The expected count is the number of line feeds, plus one when text follows the last of them. So
// "a\nb" gives 1 + 1 = 2, "a\n\n" gives 2 + 0 = 2, and "a\rb" has no line feed and gives 0 + 1 =
// 1.
TEST(CountLines, CountsLineFeedsAndIgnoresCarriageReturns) {
    struct Case {
        const char* text;
        std::int64_t lines;
    };
    const std::vector<Case> cases = {
        {"", 0}, {"a", 1}, {"\n", 1}, {"a\nb", 2}, {"a\n\n", 2}, {"a\rb", 1}, {"a\r\nb\r\n", 2}, {"\n\n\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(countLines(std::string_view(c.text)), c.lines);
        // The QString overload must agree with the one for UTF-8 bytes, so both run on the same
        // table.
        EXPECT_EQ(countLines(QString::fromUtf8(c.text)), c.lines);
    }
}

}  // namespace
}  // namespace tinkerdesk
