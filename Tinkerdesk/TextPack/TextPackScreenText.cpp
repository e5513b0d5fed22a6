/*
 * Computes the results and the wording of the seven transform screens, one namespace per screen,
 * without touching a widget or the defaults store. A compute() function works from a key holding a
 * copy of the text and options, and returns an outcome with either output or an error, plus any
 * tallies the status line needs. The title, label and statusValues() functions then turn settings
 * and that outcome into words. Counting is done in compute(), so a refresh only formats numbers.
 * Where compute() prepares the text itself, a too large input ends it before the engine runs, with
 * nothing but the error set.
 */
#include "Tinkerdesk/TextPack/TextPackScreenText.h"

#include <algorithm>

#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return textPackQt(text); }

// The view borrows the array's storage, so the array has to stay alive and unchanged while the
// view is in use. Callers keep it in a local for that reason.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Unicode scalars of valid UTF-8: every byte that does not continue one.
std::int64_t scalarCount(std::string_view utf8) {
    // Continuation bytes have the form 10xxxxxx. For U+00E9, stored as C3 A9, C3 masks to C0 and
    // is counted, A9 masks to 80 and is not, which gives 1.
    std::int64_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

// Cuts twice so that a long text is never converted whole: first to 8 UTF-16 units per wanted
// character, then to the exact number of characters. For 100 characters the window is 800 units.
// Characters averaging more than 8 units make the result shorter than asked for.
QString textPackDetectionPrefix(const QString& text, std::size_t characters) {
    const qsizetype window = static_cast<qsizetype>(characters * 8);
    const QByteArray utf8 = (text.size() > window ? QStringView(text).left(window) : QStringView(text)).toUtf8();
    return qt(Unicode::prefixCharacters(view(utf8), characters));
}

// ---------------------------------------------------------------------------

namespace ReverseTextScreenText {

QString title(ReverseTextMode mode) { return qt(rawValue(mode)); }
QString description(ReverseTextMode mode) { return qt(help(mode)); }

TextPackOutcome compute(const TextPackKey<ReverseTextMode>& key) {
    return textPackRun(key.text, [&](std::string_view text) { return ReverseText::apply(text, key.options); });
}

// The description is given even when the run failed, so ok and errorText can both be set. An empty
// input drops the description but still passes an error on.
StatusLineValues statusValues(bool inputEmpty, ReverseTextMode mode, const TextPackOutcome& result) {
    StatusLineValues values;
    if (!inputEmpty) values.ok = description(mode);
    values.errorText = result.error;
    return values;
}

}  // namespace ReverseTextScreenText

// ---------------------------------------------------------------------------

namespace ShuffleScreenText {

// The same typed text gives the same seed, and so a repeatable shuffle; randomSeed is ignored in
// that case. Without a typed seed, randomSeed passes through unchanged.
std::uint64_t effectiveSeed(bool useSeed, const QString& seedText, std::uint64_t randomSeed) {
    if (!useSeed) return randomSeed;
    const QByteArray utf8 = seedText.toUtf8();
    // One output step of a generator started at the typed seed's state.
    TextPackSeededRandom generator(TextPackSeededRandom::stateForSeedText(view(utf8)));
    return generator.next();
}

// Depends on its arguments alone, so the caller must pass the same randomSeed again to get equal
// options; a fresh one on each call would mean a new shuffle each time.
ShuffleOptions options(const ShuffleSettings& settings, std::uint64_t randomSeed) {
    ShuffleOptions o;
    o.mode = settings.mode;
    o.count = settings.count;
    o.seed = effectiveSeed(settings.useSeed, settings.seed, randomSeed);
    o.dropEmpty = settings.dropEmpty;
    o.keepEnds = settings.keepEnds;
    o.keepOrder = settings.keepOrder;
    return o;
}

ShuffleOutcome compute(const TextPackKey<ShuffleOptions>& key) {
    ShuffleOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.outcome.error = input.tooLarge;
        return result;
    }
    const std::string output = Shuffle::apply(input.view(), key.options);
    result.outcome.output = qt(output);
    // Both counts come from countLines(), so a final line feed adds no line to either: "a\nb\n"
    // counts as 2.
    result.outputLines = countLines(output);
    result.inputLines = countLines(input.view());
    // Counts runs of bytes other than the space. Repeated spaces add nothing, so "a  b" gives 2,
    // while a tab or line feed does not end a word, so "a\nb" gives 1. Only the words mode shows
    // this number.
    std::int64_t words = 0;
    bool inWord = false;
    for (char c : output) {
        if (c == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    result.outputWords = words;
    return result;
}

// Shows the seed as typed, not the number effectiveSeed() derives from it.
QString seedButtonTitle(const ShuffleSettings& settings) {
    return settings.useSeed ? QStringLiteral("Seed ") + settings.seed : QStringLiteral("Random");
}

QString seedButtonSymbol(const ShuffleSettings& settings) {
    return settings.useSeed ? QStringLiteral("number") : QStringLiteral("dice");
}

QString inputTitle(ShuffleMode mode) {
    return mode == ShuffleMode::words || mode == ShuffleMode::scramble ? QStringLiteral("Text") : QStringLiteral("Lines");
}

QString outputTitle(ShuffleMode mode) {
    return mode == ShuffleMode::sample ? QStringLiteral("Picked") : QStringLiteral("Shuffled");
}

std::optional<QString> statusText(ShuffleMode mode, bool keepEnds, const ShuffleOutcome& result,
                                  const QLocale& locale) {
    // There is no default case, so compilers that check enum switches can report a mode added
    // later. The return after the switch covers a value outside the enum.
    switch (mode) {
    case ShuffleMode::lines:
        return CountedText::counted(formatGroupedInteger(result.outputLines, locale), result.outputLines, u"line") +
               QStringLiteral(" shuffled");
    case ShuffleMode::words:
        return CountedText::counted(formatGroupedInteger(result.outputWords, locale), result.outputWords, u"word") +
               QStringLiteral(" shuffled");
    case ShuffleMode::sample:
        // The noun follows the number of input lines, not the number picked, because it stands
        // after "of".
        return QStringLiteral("Picked ") + formatGroupedInteger(result.outputLines, locale) + QStringLiteral(" of ") +
               CountedText::counted(formatGroupedInteger(result.inputLines, locale), result.inputLines, u"line");
    case ShuffleMode::scramble:
        return keepEnds ? QStringLiteral("Letters scrambled inside each word") : QStringLiteral("Letters scrambled");
    }
    return std::nullopt;
}

// The seed note depends only on useSeed, so it stays up with an empty input or after an error,
// while ok needs both a text and a successful run.
StatusLineValues statusValues(bool inputEmpty, const ShuffleSettings& settings, const ShuffleOutcome& result,
                              const QLocale& locale) {
    StatusLineValues values;
    if (!inputEmpty && !result.outcome.error) values.ok = statusText(settings.mode, settings.keepEnds, result, locale);
    values.errorText = result.outcome.error;
    if (settings.useSeed) values.trailing = sameSeed;
    return values;
}

}  // namespace ShuffleScreenText

// ---------------------------------------------------------------------------

namespace TextBinaryScreenText {

QString directionTitle(bool decode) {
    return decode ? QStringLiteral("Codes \u2192 Text") : QStringLiteral("Text \u2192 Codes");
}
QString title(TextBinaryFormat format) { return qt(rawValue(format)); }
QString title(TextBinaryUnit unit) { return qt(rawValue(unit)); }
QString title(TextBinarySeparator separator) { return qt(rawValue(separator)); }

// Counts the options that differ from their usual values, from 0 to 4: padding off with prefixes
// on gives 2. Format and unit are not counted. The usual values are written out here, so a changed
// default has to be changed here as well.
int changedCount(const TextBinaryOptions& options) {
    return int(options.separator != TextBinarySeparator::space) + int(!options.pad) + int(options.prefixes) +
           int(!options.uppercase);
}

TextBinaryOutcome compute(const TextPackKey<TextBinarySettings>& key) {
    TextBinaryOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.outcome.error = input.tooLarge;
        return result;
    }
    const TextBinaryOptions& options = key.options.options;
    // The tallies describe the plain text side in both directions: the decoded text when decoding,
    // the input when encoding. The decoded string is declared out here because measuredView points
    // into it after the branch has ended.
    std::string measured;
    std::string_view measuredView;
    if (key.options.decode) {
        auto decoded = TextBinary::decode(input.view(), options);
        // Codes that cannot be decoded leave only the engine's message; output and tallies keep
        // their initial values.
        if (!decoded) {
            result.outcome.error = qt(decoded.error().message);
            return result;
        }
        measured = std::move(*decoded);
        result.outcome.output = qt(measured);
        // Taken after the move above, since a view of the string made before it could point at
        // storage that is no longer in use.
        measuredView = measured;
    } else {
        result.outcome.output = qt(TextBinary::encode(input.view(), options));
        measuredView = input.view();
    }
    // One text gives different numbers per unit: U+1F600 alone is 4 in UTF-8, 2 in UTF-16 and 1 in
    // code points.
    switch (options.unit) {
    case TextBinaryUnit::utf8: result.units = static_cast<std::int64_t>(measuredView.size()); break;
    case TextBinaryUnit::utf16:
        // A QString's size is already its number of UTF-16 units, so the Qt strings are measured
        // here and not the UTF-8 view.
        result.units = key.options.decode ? result.outcome.output.size() : key.text.size();
        break;
    case TextBinaryUnit::codePoints: result.units = scalarCount(measuredView); break;
    }
    result.characters = static_cast<std::int64_t>(Unicode::characterCount(measuredView));
    return result;
}

// Looks for codes only while the screen encodes, when text that is already codes suggests the
// wrong direction. Just the first detectionCharacters are examined, so a long text is judged by
// its start and costs no full scan.
std::optional<TextBinaryFormat> bannerFormat(bool decode, const QString& input, const TextBinaryOutcome& result) {
    // A result with an error keeps its message on screen: the banner would
    // take the status line's place and hide it.
    if (decode || input.isEmpty() || result.outcome.error) return std::nullopt;
    const QByteArray prefix = textPackDetectionPrefix(input, detectionCharacters).toUtf8();
    return TextBinary::detect(view(prefix));
}

QString bannerText(TextBinaryFormat format) {
    return QStringLiteral("This looks like ") + title(format).toLower() + QStringLiteral(" already");
}

// The format's name goes to the side that holds the codes: the input when decoding, the output
// when encoding. The three functions below follow the same rule and have to change together with
// this one.
QString inputTitle(const TextBinarySettings& settings) {
    return settings.decode ? title(settings.options.format) : QStringLiteral("Text");
}
QString inputLabel(const TextBinarySettings& settings) {
    return settings.decode ? title(settings.options.format) + QStringLiteral(" codes to decode")
                           : QStringLiteral("Text to encode");
}
QString outputTitle(const TextBinarySettings& settings) {
    return settings.decode ? QStringLiteral("Text") : title(settings.options.format);
}
QString outputLabel(const TextBinarySettings& settings) {
    return settings.decode ? QStringLiteral("Decoded text") : title(settings.options.format) + QStringLiteral(" codes");
}

std::optional<QString> statusText(TextBinaryUnit unit, const TextBinaryOutcome& result, const QLocale& locale) {
    // A run can succeed with nothing to show; it then gets no status text instead of a row of
    // zeros.
    if (result.outcome.error || result.outcome.output.isEmpty()) return std::nullopt;
    return formatGroupedInteger(result.units, locale) + QLatin1Char(' ') + title(unit).toLower() +
           QStringLiteral(" \u00B7 ") +
           CountedText::counted(formatGroupedInteger(result.characters, locale), result.characters, u"character");
}

StatusLineValues statusValues(bool inputEmpty, const TextBinarySettings& settings, const TextBinaryOutcome& result,
                              const QLocale& locale) {
    StatusLineValues values;
    // The helper takes a new key only later, so the result may still belong to the text before it
    // was cleared. Returning here keeps its counts or error off an empty screen.
    if (inputEmpty) return values;
    values.ok = statusText(settings.options.unit, result, locale);
    values.errorText = result.outcome.error;
    return values;
}

}  // namespace TextBinaryScreenText

// ---------------------------------------------------------------------------

namespace SlugifyScreenText {

// The first three separators suit both styles and the last depends on it: file names may use a
// space, URL slugs may use none, stored as the empty string.
std::vector<SeparatorChoice> separatorChoices(SlugStyle style) {
    std::vector<SeparatorChoice> choices = {{QStringLiteral("Hyphen  -"), QStringLiteral("-")},
                                            {QStringLiteral("Underscore  _"), QStringLiteral("_")},
                                            {QStringLiteral("Dot  ."), QStringLiteral(".")}};
    if (style == SlugStyle::fileName) choices.push_back({QStringLiteral("Space"), QStringLiteral(" ")});
    else choices.push_back({QStringLiteral("None"), QString()});
    return choices;
}

// The number is the value stored, and 0 means no limit, which is also how changedCount() reads it.
std::vector<std::pair<QString, int>> maxLengthChoices() {
    std::vector<std::pair<QString, int>> choices = {{QStringLiteral("No Limit"), 0}};
    for (int length : {30, 50, 60, 80, 100}) choices.emplace_back(QString::number(length) + QStringLiteral(" Characters"), length);
    return choices;
}

// Keeps the separator among those separatorChoices() offers for the new style, so the two must
// stay in step. A space becomes "-" on the way to URL slugs, as does the empty separator on the
// way to file names; "_" fits both and is kept.
QString separatorAfterStyleChange(SlugStyle newStyle, const QString& separator) {
    if (newStyle == SlugStyle::fileName && separator.isEmpty()) return QStringLiteral("-");
    if (newStyle == SlugStyle::url && separator == QStringLiteral(" ")) return QStringLiteral("-");
    return separator;
}

// Ranges from 0 to 4, and a length limit adds 1 whatever its size: stop words removed with a limit
// of 60 gives 2. Style, separator and lowercase are not part of the count.
int changedCount(const SlugOptions& options) {
    return int(!options.transliterate) + int(options.removeStopWords) + int(!options.spellSymbols) +
           int(options.maxLength != 0);
}

SlugifyOutcome compute(const TextPackKey<SlugOptions>& key) {
    SlugifyOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.outcome.error = input.tooLarge;
        return result;
    }
    const std::string output = Slugify::apply(input.view(), key.options);
    result.outcome.output = qt(output);
    // Counted on the output, since the status line speaks of the slugs produced. An empty line in
    // the middle counts too, so "a\n\nb\n" gives 3.
    result.outputLines = countLines(output);
    return result;
}

QString outputTitle(SlugStyle style) {
    return style == SlugStyle::fileName ? QStringLiteral("File Names") : QStringLiteral("Slugs");
}

StatusLineValues statusValues(bool inputEmpty, SlugStyle style, const SlugifyOutcome& result, const QLocale& locale) {
    StatusLineValues values;
    if (!inputEmpty && !result.outcome.error)
        values.ok = formatGroupedInteger(result.outputLines, locale) +
                    (style == SlugStyle::url ? QStringLiteral(" slugs") : QStringLiteral(" names")) +
                    QStringLiteral(" \u00B7 one per line");
    values.errorText = result.outcome.error;
    // The note belongs to the style, not to the result, so it shows with an empty input and beside
    // an error.
    if (style == SlugStyle::fileName) values.trailing = fileNameNote;
    return values;
}

}  // namespace SlugifyScreenText

// ---------------------------------------------------------------------------

namespace StripCharsScreenText {

StripOutcome compute(const TextPackKey<StripCharsOptions>& key, const CancellationToken& token) {
    StripOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.error = input.tooLarge;
        return result;
    }
    // The engine gets the token itself, so that it can notice a cancellation while it is still
    // working through the text.
    StripCharsResult stripped = StripChars::apply(input.view(), key.options, &token);
    result.output = qt(stripped.output);
    // Read before the next line moves the counts out, because a total taken from the emptied
    // result could not be relied on.
    result.total = stripped.total();
    result.counts = std::move(stripped.counts);
    return result;
}

QString selectionText(std::size_t selected) {
    // The number of kinds is taken from the table, so a kind added there is reflected here without
    // an edit.
    return QString::number(selected) + QStringLiteral(" of ") + QString::number(allStripCharsKinds.size()) +
           QStringLiteral(" kinds removed");
}

// No detail means there is nothing to report on yet. A finished run that found nothing still reads
// "0 removed".
std::optional<QString> sectionDetail(bool inputEmpty, const StripOutcome& result, const QLocale& locale) {
    if (inputEmpty || result.error) return std::nullopt;
    return formatGroupedInteger(result.total, locale) + QStringLiteral(" removed");
}

// Has three outcomes: no value when the row is off or there is no valid result, the nothingRemoved
// mark when the row is on but found nothing, else the number. A kind absent from the counts is
// treated as 0.
std::optional<QString> rowCount(bool on, bool inputEmpty, StripCharsKind kind, const StripOutcome& result) {
    if (!on || inputEmpty || result.error) return std::nullopt;
    const auto found = result.counts.find(kind);
    const std::int64_t count = found == result.counts.end() ? 0 : found->second;
    return count < 1 ? nothingRemoved : QString::number(count);
}

// Undoes the mark rowCount() uses for zero, so the label has a number in it. This works by
// comparing with the same constant, so pass the string as rowCount() returned it.
QString rowCountLabel(const QString& count) {
    return (count == nothingRemoved ? QStringLiteral("0") : count) + QStringLiteral(" removed");
}

// Goes by the number of removals where TextPackScreen::applyDisabled() compares output with input,
// so no text is read here.
bool applyDisabled(bool working, const StripOutcome& result) { return working || result.total == 0 || result.error; }

StatusLineValues statusValues(bool inputEmpty, const StripOutcome& result) {
    StatusLineValues values;
    if (inputEmpty) return values;
    // Tested before the total: a failed compute() never sets the total, and an untouched one could
    // pass for "Nothing to remove".
    if (result.error) {
        values.errorText = result.error;
        return values;
    }
    if (result.total == 0) {
        values.ok = QStringLiteral("Nothing to remove");
        return values;
    }
    QStringList parts;
    // Walks the table and not the counts, so the parts keep the table's order from run to run.
    // Kinds that removed nothing are left out.
    for (StripCharsKind kind : allStripCharsKinds) {
        const auto found = result.counts.find(kind);
        if (found == result.counts.end() || found->second < 1) continue;
        parts << qt(rawValue(kind)).toLower() + QStringLiteral(": ") + QString::number(found->second);
    }
    values.ok = parts.join(QStringLiteral(" \u00B7 "));
    return values;
}

}  // namespace StripCharsScreenText

// ---------------------------------------------------------------------------

namespace CiphersScreenText {

QString title(CipherKind kind) { return qt(rawValue(kind)); }
QString description(CipherKind kind) { return qt(help(kind)); }
QString directionTitle(bool decode) { return decode ? QStringLiteral("Decode") : QStringLiteral("Encode"); }

TextPackOutcome compute(const TextPackKey<CipherOptions>& key) {
    return textPackRun(key.text, [&](std::string_view text) { return Ciphers::apply(text, key.options); });
}

// A symmetric cipher undoes itself, so it has no decode direction. The decode flag may still be
// true from another cipher chosen earlier; it is ignored here, and the titles read as for
// encoding.
bool decodes(const CipherOptions& options) { return options.decode && !isSymmetric(options.kind); }

QString inputTitle(const CipherOptions& options) {
    return decodes(options) ? QStringLiteral("Ciphertext") : QStringLiteral("Text");
}

QString outputTitle(const CipherOptions& options) {
    return decodes(options) ? QStringLiteral("Plain Text") : title(options.kind);
}

QString outputLabel(CipherKind kind) { return title(kind) + QStringLiteral(" output"); }

// For a symmetric cipher the options come back unchanged, because running it over its own output
// already restores the text. The argument is a copy, so the caller has to save the result for the
// swap to last.
CipherOptions swapped(CipherOptions options) {
    if (!isSymmetric(options.kind)) options.decode = !options.decode;
    return options;
}

// Tries the shifts on the first sampleCharacters of the input only, so the preview rows cost the
// same for a long text as for a short one.
std::vector<CaesarShift> shiftRows(const QString& input) {
    const QByteArray sample = textPackDetectionPrefix(input, sampleCharacters).toUtf8();
    return Ciphers::allShifts(view(sample));
}

QString shiftRowLabel(std::int64_t shift, const QString& sample) {
    return QStringLiteral("Shift ") + QString::number(shift) + QStringLiteral(": ") + sample;
}

QString shiftRowHelp(std::int64_t shift) { return QStringLiteral("Decode with shift ") + QString::number(shift); }

// Here ok and errorText exclude each other, and an empty input sets neither. The trailing note is
// set in every case.
StatusLineValues statusValues(bool inputEmpty, CipherKind kind, const TextPackOutcome& result) {
    StatusLineValues values;
    if (!inputEmpty) {
        if (!result.error) values.ok = description(kind);
        values.errorText = result.error;
    }
    values.trailing = note;
    return values;
}

}  // namespace CiphersScreenText

// ---------------------------------------------------------------------------

namespace MorseScreenText {

QString title(MorseAlphabet alphabet) { return qt(rawValue(alphabet)); }

// A chosen direction wins without looking at the text. Automatic tests the start of the input
// against the selected alphabet only, so NATO words are not noticed while Morse is selected. An
// empty input counts as encoding.
bool resolvesToDecode(const MorseSettings& settings, const QString& input) {
    switch (settings.direction) {
    case MorseDirection::encode: return false;
    case MorseDirection::decode: return true;
    case MorseDirection::automatic: break;
    }
    if (input.isEmpty()) return false;
    const QByteArray prefix = textPackDetectionPrefix(input, detectionCharacters).toUtf8();
    return settings.alphabet == MorseAlphabet::morse ? Morse::looksLikeMorse(view(prefix))
                                                     : NATOAlphabet::looksLikeNATO(view(prefix));
}

// Settles the direction before the key is made, so compute() needs no detection of its own.
// Automatic on text that looks like Morse yields the same options as an explicit decode. The
// symbols are carried for NATO too, where compute() does not use them.
MorseKeyOptions keyOptions(const MorseSettings& settings, const QString& input) {
    return {settings.alphabet, resolvesToDecode(settings, input), settings.symbols == MorseSymbols::dots};
}

MorseOutcome compute(const TextPackKey<MorseKeyOptions>& key) {
    MorseOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.error = input.tooLarge;
        return result;
    }
    const MorseKeyOptions& o = key.options;
    MorseResult converted;
    if (o.alphabet == MorseAlphabet::nato) {
        converted = o.decode ? NATOAlphabet::decode(input.view()) : NATOAlphabet::encode(input.view());
    } else if (o.decode) {
        converted = Morse::decode(input.view());
    } else {
        // Only Morse encoding needs the signs. The flag picks a table row, for instance U+00B7 and
        // U+2212 when middleDot is set.
        const MorseSymbolsRow& symbols = enumEntry(morseSymbolsTable, o.middleDot ? MorseSymbols::dots : MorseSymbols::ascii);
        converted = Morse::encode(input.view(), symbols.dot, symbols.dash);
    }
    result.output = qt(converted.output);
    // Unknown pieces do not make the run fail: the output is kept beside them, and statusValues()
    // reports them.
    for (const std::string& piece : converted.unknown) result.unknown.push_back(qt(piece));
    return result;
}

// Takes the direction in effect, not the stored one, and returns an explicit choice. After a swap
// from automatic the screen therefore stops detecting, and the swapped text cannot turn the
// direction around again.
MorseDirection swappedDirection(bool decoding) { return decoding ? MorseDirection::encode : MorseDirection::decode; }

QString inputTitle(MorseAlphabet alphabet, bool decoding) { return decoding ? title(alphabet) : QStringLiteral("Text"); }
QString outputTitle(MorseAlphabet alphabet, bool decoding) { return decoding ? QStringLiteral("Text") : title(alphabet); }
QString outputLabel(MorseAlphabet alphabet, bool decoding) {
    return decoding ? decodedLabel : title(alphabet) + QStringLiteral(" output");
}

StatusLineValues statusValues(bool inputEmpty, const MorseSettings& settings, bool decoding,
                              const MorseOutcome& result) {
    StatusLineValues values;
    // Set ahead of the early returns, so the Morse note shows with an empty input and beside an
    // error as well.
    if (settings.alphabet == MorseAlphabet::morse) values.trailing = morseNote;
    if (inputEmpty) return values;
    if (result.error) {
        values.errorText = result.error;
        return values;
    }
    // "(detected)" is added only when the stored direction is automatic; decoding says which way
    // that was resolved.
    if (result.unknown.empty()) {
        values.ok = (decoding ? QStringLiteral("Decoded from ") : QStringLiteral("Encoded as ")) + title(settings.alphabet) +
                    (settings.direction == MorseDirection::automatic ? QStringLiteral(" (detected)") : QString());
        return values;
    }
    QStringList quoted;
    // Quotes at most the first 8 pieces to keep the line short; with 12 unknown pieces the last 4
    // are not listed.
    for (std::size_t i = 0; i < result.unknown.size() && i < 8; ++i)
        quoted << QStringLiteral("\u201C") + result.unknown[i] + QStringLiteral("\u201D");
    const QString list = quoted.join(QLatin1Char(' '));
    // Each message tells what became of the pieces: replaced when decoding, kept for NATO, skipped
    // for Morse. The wording has to follow the engines if they come to treat unknown pieces
    // differently.
    if (decoding) values.errorText = QStringLiteral("Unknown codes (shown as \uFFFD): ") + list;
    else if (settings.alphabet == MorseAlphabet::nato)
        values.errorText = QStringLiteral("No code word for ") + list + QStringLiteral(" \u2014 kept as is");
    else values.errorText = QStringLiteral("No Morse for ") + list + QStringLiteral(" \u2014 skipped");
    return values;
}

}  // namespace MorseScreenText

}  // namespace tinkerdesk
