/*
 * Checks the plain functions behind the text tool screens, with no widget made. Text and options
 * are wrapped in a key, a compute function turns the key into an outcome, and other functions turn
 * that outcome into status lines, titles, labels and row counts. Tests either run the real compute
 * step or fill an outcome by hand, so a wording rule can be checked apart from the engine. The
 * last two tests send the same hard input through the tools: text with odd characters, which has
 * to pass without an error, and text over the size limit, which has to give one shared message.
 */
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

// Passed in wherever a status formats numbers, so that 12345 reads "12,345" whatever the locale of
// the machine running the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The key's type follows from the type of the options argument, so a caller must pass exactly the
// options type that the compute function under test takes. The first value is the same 1 in each
// key, which leaves text and options as the only things in which two keys can differ.
template <class Options>
TextPackKey<Options> key(const QString& text, Options options) {
    // The options come in by value and are moved on, so callers can reuse their own options object
    // after the call.
    return {1, text, std::move(options)};
}

// effectiveSeed() takes the fixed-seed switch, the typed seed text and the random seed, in that
// order. The random seed here is 7, so a result of 7 shows that the typed text was passed over.
TEST(ShuffleScreenText, TheFixedSeedIsOneSplitMixStepOverTheTypedSeed) {
    // The first SplitMix64 output of state 0 is a published constant.
    EXPECT_EQ(ShuffleScreenText::effectiveSeed(true, QStringLiteral("0"), 7), 0xE220A8397B1DCDAFull);
    // Spaces around the number are ignored, so " 0 " gives the same seed as "0".
    EXPECT_EQ(ShuffleScreenText::effectiveSeed(true, QStringLiteral(" 0 "), 7), 0xE220A8397B1DCDAFull);
    // Text that is no number must not fall back to the seed of 0, or a typed word and a typed 0
    // would give the same order.
    EXPECT_NE(ShuffleScreenText::effectiveSeed(true, QStringLiteral("zero"), 7), 0xE220A8397B1DCDAFull);
    // With the switch off the random seed comes back as it is, without the mixing step.
    EXPECT_EQ(ShuffleScreenText::effectiveSeed(false, QStringLiteral("0"), 7), 7u);
    // The same fixed seed always gives the same order, whatever the random seed.
    ShuffleSettings fixed;
    // The seed text stays at its default, so both runs below use the same fixed seed.
    fixed.useSeed = true;
    const QString lines = QStringLiteral("a\nb\nc\nd\ne\nf");
    // The 1 and the 2 are the random seeds. Six different lines have 720 possible orders, so a
    // random seed that leaked into the result would most likely show as a difference here.
    EXPECT_EQ(ShuffleScreenText::compute(key(lines, ShuffleScreenText::options(fixed, 1))),
              ShuffleScreenText::compute(key(lines, ShuffleScreenText::options(fixed, 2))));
}

TEST(ShuffleScreenText, StatusTextsCountTheRightThingInEachMode) {
    // The keepEnds flag changes the wording of the scramble rows alone: with it on, the text adds
    // "inside each word".
    struct Case {
        ShuffleMode mode;
        bool keepEnds;
        ShuffleOutcome result;
        QString text;
    };
    // The three numbers of an outcome are output lines, output words and input lines. Each row
    // gives them different values where a mix-up could hide: in the words row a text built from
    // the lines would say 1, not 3, and the sample row needs the first and the last number, 5 of
    // 10.
    const std::vector<Case> cases = {
        {ShuffleMode::lines, true, {{}, 12345, 0, 0}, QStringLiteral("12,345 lines shuffled")},
        {ShuffleMode::words, true, {{}, 1, 3, 1}, QStringLiteral("3 words shuffled")},
        {ShuffleMode::sample, true, {{}, 5, 0, 10}, QStringLiteral("Picked 5 of 10 lines")},
        {ShuffleMode::scramble, true, {}, QStringLiteral("Letters scrambled inside each word")},
        {ShuffleMode::scramble, false, {}, QStringLiteral("Letters scrambled")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ShuffleScreenText::statusText(c.mode, c.keepEnds, c.result, english), c.text);
    }
    // The run counts words between spaces and the lines of both texts.
    ShuffleOptions words;
    words.mode = ShuffleMode::words;
    // Two spaces in a row enclose no word, so "a b  c" counts 3 words and not the 4 pieces that a
    // split at each space would give.
    const ShuffleOutcome counted = ShuffleScreenText::compute(key(QStringLiteral("a b  c"), words));
    EXPECT_EQ(counted.outputWords, 3);
    ShuffleOptions sample;
    sample.mode = ShuffleMode::sample;
    sample.count = 2;
    // The line break at the end closes the fourth line and opens no fifth one, so the sample is 2
    // of 4.
    const ShuffleOutcome picked = ShuffleScreenText::compute(key(QStringLiteral("1\n2\n3\n4\n"), sample));
    EXPECT_EQ(picked.outputLines, 2);
    EXPECT_EQ(picked.inputLines, 4);

    ShuffleSettings settings;
    settings.useSeed = true;
    // The first argument says that the input is empty. There is then no success text, but the note
    // about the fixed seed stays, because it describes the setting and not a result.
    EXPECT_FALSE(ShuffleScreenText::statusValues(true, settings, {}, english).ok);
    EXPECT_EQ(ShuffleScreenText::statusValues(true, settings, {}, english).trailing,
              QStringLiteral("same seed, same result"));
    ShuffleOutcome failed;
    failed.outcome.error = QStringLiteral("too large");
    // An error in the outcome suppresses the success text even though the input is not empty.
    EXPECT_FALSE(ShuffleScreenText::statusValues(false, settings, failed, english).ok);
    EXPECT_EQ(ShuffleScreenText::seedButtonTitle(settings), QStringLiteral("Seed 42"));
    EXPECT_EQ(ShuffleScreenText::seedButtonTitle(ShuffleSettings{}), QStringLiteral("Random"));
    EXPECT_EQ(ShuffleScreenText::inputTitle(ShuffleMode::sample), QStringLiteral("Lines"));
    EXPECT_EQ(ShuffleScreenText::inputTitle(ShuffleMode::scramble), QStringLiteral("Text"));
}

// Three separate rules are covered: how many options differ from their defaults, what the status
// counts, and when the offer to decode appears.
TEST(TextBinaryScreenText, BadgeStatusAndBannerFollowTheirRules) {
    struct BadgeCase {
        TextBinaryOptions options;
        int changed;
    };
    TextBinaryOptions two;
    two.separator = TextBinarySeparator::comma;
    two.pad = false;
    // A copy of the first set, so its two changes carry over and the two below bring the count to
    // 4. This holds as long as padding and uppercase are on by default and prefixes are off.
    TextBinaryOptions four = two;
    four.prefixes = true;
    four.uppercase = false;
    for (const BadgeCase& c : std::vector<BadgeCase>{{{}, 0}, {two, 2}, {four, 4}})
        EXPECT_EQ(TextBinaryScreenText::changedCount(c.options), c.changed);

    struct StatusCase {
        TextBinaryUnit unit;
        bool decode;
        QString input;
        QString status;
    };
    // Units and characters are counted separately. The accented letter takes two bytes in UTF-8,
    // so five characters make 6 bytes. The emoji lies outside the 16-bit range and takes a
    // surrogate pair, so "a" plus emoji makes 1 + 2 = 3 UTF-16 units but 2 characters.
    const std::vector<StatusCase> statuses = {
        {TextBinaryUnit::utf8, false, QStringLiteral("h\u00E9llo"), QStringLiteral("6 utf-8 bytes \u00B7 5 characters")},
        {TextBinaryUnit::codePoints, false, QStringLiteral("h\u00E9llo"), QStringLiteral("5 code points \u00B7 5 characters")},
        {TextBinaryUnit::utf16, false, QStringLiteral("a\U0001F600"), QStringLiteral("3 utf-16 units \u00B7 2 characters")},
        // Decoding counts the decoded text, not the codes.
        {TextBinaryUnit::utf8, true, QStringLiteral("01001000 01101001"), QStringLiteral("2 utf-8 bytes \u00B7 2 characters")},
    };
    for (const StatusCase& c : statuses) {
        SCOPED_TRACE(c.status.toStdString());
        TextBinarySettings settings;
        settings.decode = c.decode;
        settings.options.unit = c.unit;
        const TextBinaryOutcome result = TextBinaryScreenText::compute(key(c.input, settings));
        EXPECT_EQ(TextBinaryScreenText::statusValues(false, settings, result, english).ok, c.status);
    }

    TextBinarySettings decoding;
    decoding.decode = true;
    // The 2 is not a binary digit, so decoding fails as a whole: there is an error and no partial
    // output.
    const TextBinaryOutcome bad = TextBinaryScreenText::compute(key(QStringLiteral("012"), decoding));
    EXPECT_TRUE(bad.outcome.output.isEmpty());
    ASSERT_TRUE(bad.outcome.error);
    EXPECT_FALSE(TextBinaryScreenText::statusValues(false, decoding, bad, english).ok);

    const QString codes = QStringLiteral("01001000 01101001");
    // The arguments are the decode switch, the input and the latest outcome. The offer needs
    // encoding mode, input that reads as codes and an outcome without an error; each check below
    // breaks one of these.
    EXPECT_EQ(TextBinaryScreenText::bannerFormat(false, codes, {}), TextBinaryFormat::binary);
    EXPECT_FALSE(TextBinaryScreenText::bannerFormat(true, codes, {}));
    EXPECT_FALSE(TextBinaryScreenText::bannerFormat(false, QString(), {}));
    EXPECT_FALSE(TextBinaryScreenText::bannerFormat(false, QStringLiteral("hello"), {}));
    TextBinaryOutcome failed;
    failed.outcome.error = QStringLiteral("Input is 65 MB \u2014 the limit for live conversion is 64 MB.");
    EXPECT_FALSE(TextBinaryScreenText::bannerFormat(false, codes, failed));
    EXPECT_EQ(TextBinaryScreenText::bannerText(TextBinaryFormat::binary), QStringLiteral("This looks like binary already"));
    EXPECT_EQ(TextBinaryScreenText::inputLabel(decoding), QStringLiteral("Binary codes to decode"));
    EXPECT_EQ(TextBinaryScreenText::outputLabel(TextBinarySettings{}), QStringLiteral("Binary codes"));
}

// The separator rule depends on the style: a file name cannot go without a separator, and a URL
// slug cannot use a space.
TEST(SlugifyScreenText, StyleChangesMendOnlyTheSeparatorsTheStyleLacks) {
    struct Case {
        SlugStyle to;
        QString separator;
        QString after;
    };
    // The first two rows hold a separator that the new style lacks, and both become "-". The other
    // three are valid in the new style and must come through unchanged, including the empty
    // separator, which a URL slug allows.
    const std::vector<Case> cases = {
        {SlugStyle::fileName, QString(), QStringLiteral("-")},
        {SlugStyle::url, QStringLiteral(" "), QStringLiteral("-")},
        {SlugStyle::fileName, QStringLiteral("_"), QStringLiteral("_")},
        {SlugStyle::url, QStringLiteral("."), QStringLiteral(".")},
        {SlugStyle::url, QString(), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(SlugifyScreenText::separatorAfterStyleChange(c.to, c.separator), c.after);

    SlugOptions options;
    options.maxLength = 50;
    // The length limit is the one option that differs from its default so far.
    EXPECT_EQ(SlugifyScreenText::changedCount(options), 1);
    options.spellSymbols = false;
    options.style = SlugStyle::fileName;  // hidden toggles still count
    // The length limit and the symbol switch make 2. The style has changed as well but is not
    // counted, otherwise this would be 3.
    EXPECT_EQ(SlugifyScreenText::changedCount(options), 2);
    // The last choice is where the two lists differ: URL slugs end with "None", file names with a
    // space, which matches the rule checked above.
    EXPECT_EQ(SlugifyScreenText::separatorChoices(SlugStyle::url).back().title, QStringLiteral("None"));
    EXPECT_EQ(SlugifyScreenText::separatorChoices(SlugStyle::fileName).back().value, QStringLiteral(" "));
    // The extra parentheses keep the commas inside the pair from splitting the macro's arguments.
    EXPECT_EQ(SlugifyScreenText::maxLengthChoices().back(), (std::pair<QString, int>{QStringLiteral("100 Characters"), 100}));

    // A bare line count is enough for the status, so no text has to be slugified here.
    SlugifyOutcome three;
    three.outputLines = 3;
    EXPECT_EQ(SlugifyScreenText::statusValues(false, SlugStyle::url, three, english).ok,
              QStringLiteral("3 slugs \u00B7 one per line"));
    EXPECT_FALSE(SlugifyScreenText::statusValues(false, SlugStyle::url, three, english).trailing);
    // The note on file names shows with empty input too, while the success text below is dropped
    // even though the outcome still says 3 lines.
    EXPECT_EQ(SlugifyScreenText::statusValues(true, SlugStyle::fileName, three, english).trailing,
              QStringLiteral("safe on macOS, Windows and Linux"));
    EXPECT_FALSE(SlugifyScreenText::statusValues(true, SlugStyle::fileName, three, english).ok);
}

// One outcome made by hand feeds the status line, the section heading, the rows and the state of
// the apply button, so the numbers can be compared across all four.
TEST(StripCharsScreenText, StatusSectionAndRowsFollowTheCounts) {
    StripOutcome result;
    // Digits are listed first and emoji have a count of 0. The status puts punctuation first and
    // leaves out the kind that removed nothing. The total below has to be set by hand to match, 3
    // + 12 + 0 = 15.
    result.counts = {{StripCharsKind::digits, 3}, {StripCharsKind::punctuation, 12}, {StripCharsKind::emoji, 0}};
    result.total = 15;
    EXPECT_EQ(StripCharsScreenText::statusValues(false, result).ok, QStringLiteral("punctuation: 12 \u00B7 digits: 3"));
    EXPECT_FALSE(StripCharsScreenText::statusValues(true, result).ok);
    // An outcome without counts and without an error means that the text had none of the chosen
    // characters, which is worth saying; empty input gives no text at all.
    EXPECT_EQ(StripCharsScreenText::statusValues(false, StripOutcome{}).ok, QStringLiteral("Nothing to remove"));
    EXPECT_EQ(StripCharsScreenText::sectionDetail(false, result, english), QStringLiteral("15 removed"));
    EXPECT_FALSE(StripCharsScreenText::sectionDetail(true, result, english));

    struct RowCase {
        bool on;
        bool inputEmpty;
        StripCharsKind kind;
        std::optional<QString> shown;
    };
    // A chosen kind shows its number, or a dash when it removed nothing. Symbols have no entry in
    // the counts and are treated like the 0 of emoji. A kind that is off, or an empty input, shows
    // nothing, even though the outcome holds 3 digits.
    const std::vector<RowCase> rows = {
        {true, false, StripCharsKind::punctuation, QStringLiteral("12")},
        {true, false, StripCharsKind::emoji, QStringLiteral("\u2014")},
        {true, false, StripCharsKind::symbols, QStringLiteral("\u2014")},
        {false, false, StripCharsKind::digits, std::nullopt},
        {true, true, StripCharsKind::digits, std::nullopt},
    };
    for (const RowCase& c : rows) EXPECT_EQ(StripCharsScreenText::rowCount(c.on, c.inputEmpty, c.kind, result), c.shown);
    // The dash on its own would say little when read aloud, so the label turns it into words.
    EXPECT_EQ(StripCharsScreenText::rowCountLabel(QStringLiteral("\u2014")), QStringLiteral("0 removed"));
    EXPECT_EQ(StripCharsScreenText::selectionText(1), QStringLiteral("1 of 10 kinds removed"));
    // Applying needs input and something removed. The second check passes a total of 15 with the
    // empty flag set, which shows that either condition alone disables the button.
    EXPECT_TRUE(StripCharsScreenText::applyDisabled(false, StripOutcome{}));
    EXPECT_TRUE(StripCharsScreenText::applyDisabled(true, result));
    EXPECT_FALSE(StripCharsScreenText::applyDisabled(false, result));
}

TEST(CiphersScreenText, SwapTitlesAndTheShiftTable) {
    struct SwapCase {
        CipherKind kind;
        bool decode;
        bool after;
    };
    // ROT13 and Atbash undo themselves, so swapping leaves the direction as it was, off or on.
    // Caesar and Vigenère need the opposite direction to get the text back, so theirs flips.
    for (const SwapCase& c : std::vector<SwapCase>{{CipherKind::rot13, false, false},
                                                   {CipherKind::atbash, true, true},
                                                   {CipherKind::caesar, false, true},
                                                   {CipherKind::vigenere, true, false}}) {
        CipherOptions options;
        options.kind = c.kind;
        options.decode = c.decode;
        EXPECT_EQ(CiphersScreenText::swapped(options).decode, c.after);
    }
    CipherOptions caesar;
    caesar.kind = CipherKind::caesar;
    caesar.decode = true;
    EXPECT_EQ(CiphersScreenText::inputTitle(caesar), QStringLiteral("Ciphertext"));
    EXPECT_EQ(CiphersScreenText::outputTitle(caesar), QStringLiteral("Plain Text"));
    CipherOptions rot13;
    rot13.decode = true;  // symmetric: the direction does not show
    EXPECT_EQ(CiphersScreenText::inputTitle(rot13), QStringLiteral("Text"));
    EXPECT_EQ(CiphersScreenText::outputTitle(rot13), QStringLiteral("ROT13"));
    EXPECT_EQ(CiphersScreenText::outputLabel(CipherKind::rot13), QStringLiteral("ROT13 output"));

    // There are 25 rows because a shift of 0 or 26 would repeat the text itself. The rows undo a
    // shift: the third row is shift 3, which takes "d" back to "a". The 200 letters are cut to 80
    // in each row.
    const std::vector<CaesarShift> rows = CiphersScreenText::shiftRows(QString(200, QLatin1Char('d')));
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows.front().shift, 1);
    EXPECT_EQ(rows[2].text, std::string(80, 'a'));
    EXPECT_EQ(CiphersScreenText::shiftRowLabel(3, QStringLiteral("abc")), QStringLiteral("Shift 3: abc"));

    EXPECT_EQ(CiphersScreenText::statusValues(true, CipherKind::rot13, {}).trailing,
              QStringLiteral("for puzzles and spoilers, not security"));
    EXPECT_FALSE(CiphersScreenText::statusValues(true, CipherKind::rot13, {}).ok);
    // The lambda is called on the spot so that the options can be filled in within one expression.
    // The key "123" has no letter, which leaves Vigenère without any shift to apply.
    const TextPackOutcome keyless = CiphersScreenText::compute(key(QStringLiteral("abc"), [] {
        CipherOptions o;
        o.kind = CipherKind::vigenere;
        o.key = "123";
        return o;
    }()));
    const StatusLineValues failed = CiphersScreenText::statusValues(false, CipherKind::vigenere, keyless);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.errorText, QStringLiteral("The Vigen\u00E8re key needs at least one letter A\u2013Z"));
}

TEST(MorseScreenText, DirectionDetectionAndStatusTexts) {
    struct DirectionCase {
        MorseAlphabet alphabet;
        MorseDirection direction;
        QString input;
        bool decode;
    };
    // The code part is 14 characters repeated 200 times, 2,800 in all, so the plain words at the
    // end lie beyond the part that is examined.
    const QString longCode = QString(QStringLiteral("... --- ... / ")).repeated(200) + QStringLiteral("plain words");
    // A direction that was set by hand wins over what the text looks like. Automatic mode goes by
    // the text, and empty input counts as something to encode.
    const std::vector<DirectionCase> directions = {
        {MorseAlphabet::morse, MorseDirection::automatic, QStringLiteral("... --- ..."), true},
        {MorseAlphabet::morse, MorseDirection::automatic, QStringLiteral("hello"), false},
        {MorseAlphabet::morse, MorseDirection::encode, QStringLiteral("... --- ..."), false},
        {MorseAlphabet::morse, MorseDirection::decode, QStringLiteral("hello"), true},
        {MorseAlphabet::nato, MorseDirection::automatic, QStringLiteral("Sierra Oscar Sierra"), true},
        {MorseAlphabet::morse, MorseDirection::automatic, QString(), false},
        // Only the first 2,000 characters are looked at.
        {MorseAlphabet::morse, MorseDirection::automatic, longCode, true},
    };
    for (const DirectionCase& c : directions) {
        // Cuts the label short, since one of the inputs is over 2,800 characters long.
        SCOPED_TRACE(c.input.left(20).toStdString());
        MorseSettings settings;
        settings.alphabet = c.alphabet;
        settings.direction = c.direction;
        EXPECT_EQ(MorseScreenText::resolvesToDecode(settings, c.input), c.decode);
    }
    // The argument is the direction in force, already resolved. The result is an explicit
    // direction and not automatic, so detection cannot turn the swap back.
    EXPECT_EQ(MorseScreenText::swappedDirection(true), MorseDirection::encode);
    EXPECT_EQ(MorseScreenText::swappedDirection(false), MorseDirection::decode);

    MorseSettings automatic;
    MorseSettings nato;
    nato.alphabet = MorseAlphabet::nato;
    nato.direction = MorseDirection::encode;
    MorseOutcome clean;
    clean.output = QStringLiteral("SOS");
    MorseOutcome unknown;
    // Ten unknown items, "0" to "9", against a status that names no more than eight of them.
    for (int i = 0; i < 10; ++i) unknown.unknown.push_back(QString(QChar(u'0' + i)));
    const QString eight = QStringLiteral("\u201C0\u201D \u201C1\u201D \u201C2\u201D \u201C3\u201D \u201C4\u201D \u201C5\u201D \u201C6\u201D \u201C7\u201D");
    struct StatusCase {
        MorseSettings settings;
        bool decoding;
        MorseOutcome result;
        std::optional<QString> ok;
        std::optional<QString> error;
    };
    // The word "(detected)" appears with the automatic direction and not with the explicit one of
    // the NATO settings. One and the same list of unknown items gives three messages, because
    // their fate differs: Morse encoding skips them, NATO encoding keeps them, and decoding puts a
    // replacement character in their place.
    const std::vector<StatusCase> statuses = {
        {automatic, true, clean, QStringLiteral("Decoded from Morse (detected)"), std::nullopt},
        {nato, false, clean, QStringLiteral("Encoded as NATO"), std::nullopt},
        {automatic, false, unknown, std::nullopt, QStringLiteral("No Morse for ") + eight + QStringLiteral(" \u2014 skipped")},
        {nato, false, unknown, std::nullopt, QStringLiteral("No code word for ") + eight + QStringLiteral(" \u2014 kept as is")},
        {automatic, true, unknown, std::nullopt, QStringLiteral("Unknown codes (shown as \uFFFD): ") + eight},
    };
    for (const StatusCase& c : statuses) {
        const StatusLineValues values = MorseScreenText::statusValues(false, c.settings, c.decoding, c.result);
        EXPECT_EQ(values.ok, c.ok);
        EXPECT_EQ(values.errorText, c.error);
    }
    EXPECT_EQ(MorseScreenText::statusValues(true, automatic, false, {}).trailing,
              QStringLiteral("letters split by spaces, words by /"));
    EXPECT_FALSE(MorseScreenText::statusValues(true, nato, false, {}).trailing);

    MorseKeyOptions dots;
    dots.middleDot = true;
    // E is a single dot and T a single dash. The option swaps both signs, the dot for a middle dot
    // and the dash for a minus sign, while the slash between words stays.
    EXPECT_EQ(MorseScreenText::compute(key(QStringLiteral("E T"), dots)).output, QStringLiteral("\u00B7 / \u2212"));
}

TEST(TextPackScreenText, LoneSurrogatesNULsAndCarriageReturnsPassEveryEngine) {
    // The two surrogates are kept apart by "ab", so neither finds a partner. The length of 4 in
    // the second entry is needed, because without it the text would end at the first NUL.
    const std::vector<QString> inputs = {
        QString(QChar(0xD800)) + QStringLiteral("ab") + QChar(0xDC00),
        QString::fromUtf16(u"a\0b\0", 4),
        QStringLiteral("one\rtwo\rthree\r"),
        QStringLiteral("\r\n\r\n"),
    };
    for (const QString& input : inputs) {
        // Hex keeps the label readable, as the inputs contain control characters.
        SCOPED_TRACE(input.toUtf8().toHex().toStdString());
        for (ReverseTextMode mode : {ReverseTextMode::characters, ReverseTextMode::lines, ReverseTextMode::mirror})
            EXPECT_FALSE(ReverseTextScreenText::compute(key(input, mode)).error);
        for (ShuffleMode mode : {ShuffleMode::lines, ShuffleMode::words, ShuffleMode::sample, ShuffleMode::scramble}) {
            ShuffleOptions options;
            options.mode = mode;
            EXPECT_FALSE(ShuffleScreenText::compute(key(input, options)).outcome.error);
        }
        const TextBinaryOutcome codes = TextBinaryScreenText::compute(key(input, TextBinarySettings{}));
        EXPECT_FALSE(codes.outcome.error);
        // What was encoded decodes back to the text as UTF-8 carries it.
        TextBinarySettings decoding;
        decoding.decode = true;
        // The comparison is with the input after a trip through UTF-8 and not with the input
        // itself: a lone surrogate has no UTF-8 form and is replaced on the way, so it cannot come
        // back.
        EXPECT_EQ(TextBinaryScreenText::compute(key(codes.outcome.output, decoding)).outcome.output,
                  QString::fromUtf8(input.toUtf8()));
        EXPECT_FALSE(SlugifyScreenText::compute(key(input, SlugOptions{})).outcome.error);
        StripCharsOptions every;
        for (StripCharsKind kind : allStripCharsKinds) every.kinds.insert(kind);
        EXPECT_FALSE(StripCharsScreenText::compute(key(input, every), CancellationToken{}).error);
        // The cipher key stays at its default. Vigenère reports an error for a key without
        // letters, so this loop also relies on the default key having at least one.
        for (CipherKind kind : allCipherKinds) {
            CipherOptions options;
            options.kind = kind;
            EXPECT_FALSE(CiphersScreenText::compute(key(input, options)).error);
        }
        // Decoding text that is no Morse code is not an error either; unknown codes are reported
        // in a list of their own.
        for (bool decode : {false, true}) {
            MorseKeyOptions options;
            options.decode = decode;
            EXPECT_FALSE(MorseScreenText::compute(key(input, options)).error);
        }
    }
}

TEST(TextPackScreenText, PastTheLimitEveryScreenShowsTheSizeMessageAndNoSuccess) {
    // Each dot is one byte in UTF-8, so the text is exactly one byte over the limit. The message
    // rounds the size, which is why both numbers in it read 64 MB.
    const QString large(TextPackLimits::maxBytes + 1, QLatin1Char('.'));
    const QString message = QStringLiteral("Input is 64 MB \u2014 the limit for live conversion is 64 MB.");

    const StripOutcome strip = StripCharsScreenText::compute(key(large, StripCharsOptions{}), CancellationToken{});
    EXPECT_TRUE(strip.output.isEmpty());
    // Empty counts without an error would read as "Nothing to remove", so the status has to look
    // at the error first.
    EXPECT_TRUE(strip.counts.empty());
    const StatusLineValues stripStatus = StripCharsScreenText::statusValues(false, strip);
    EXPECT_EQ(stripStatus.errorText, message);
    EXPECT_FALSE(stripStatus.ok);  // not "Nothing to remove"
    EXPECT_FALSE(StripCharsScreenText::sectionDetail(false, strip, english));
    // A chosen kind without a count normally shows a dash; after a failure the row shows nothing,
    // since nothing was counted.
    EXPECT_FALSE(StripCharsScreenText::rowCount(true, false, StripCharsKind::punctuation, strip));

    const MorseOutcome morse = MorseScreenText::compute(key(large, MorseKeyOptions{}));
    EXPECT_TRUE(morse.output.isEmpty());
    const StatusLineValues morseStatus = MorseScreenText::statusValues(false, MorseSettings{}, true, morse);
    EXPECT_EQ(morseStatus.errorText, message);
    EXPECT_FALSE(morseStatus.ok);

    const TextBinaryOutcome binary = TextBinaryScreenText::compute(key(large, TextBinarySettings{}));
    EXPECT_EQ(binary.outcome.error, message);
    EXPECT_EQ(binary.units, 0);
    EXPECT_FALSE(TextBinaryScreenText::statusValues(false, TextBinarySettings{}, binary, english).ok);
    // Codes would offer the banner, but not while the result holds the
    // size message, which the banner would hide.
    EXPECT_FALSE(TextBinaryScreenText::bannerFormat(false, QStringLiteral("0101 0101"), binary));

    // Reverse and slugify pass the message on in the same error field, so comparing that field is
    // enough here.
    EXPECT_EQ(ReverseTextScreenText::compute(key(large, ReverseTextMode::characters)).error, message);
    EXPECT_EQ(SlugifyScreenText::compute(key(large, SlugOptions{})).outcome.error, message);
}

}  // namespace
}  // namespace tinkerdesk
