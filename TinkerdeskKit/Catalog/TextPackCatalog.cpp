/*
 * Holds the text tools' specs in one table, built on the first lookup and only read afterwards. A
 * lookup enters through ToolPacks::textPackSpec, which has findPackSpec scan the rows and return a
 * copy of the match. Each row passes through textRow, which fixes what the rows have in common.
 * Longer samples come from the TextPackSamples functions at the end, which return views of string
 * literals that the rows copy into strings of their own.
 */
#include "TinkerdeskKit/Catalog/TextPackSamples.h"
#include "TinkerdeskKit/Catalog/PackCatalogRows.h"

// The text pack's catalogue rows. Every text tool works on a pasted text, so
// every row takes input and has a sample; only find and replace has a second
// text, its rules.

namespace tinkerdesk {

namespace {

using TextRow = PackRow;

// The sample has no default value, so a row without one does not compile. That is what allows
// hasInput to be a plain true here instead of being worked out from the sample.
ToolPackSpec textRow(std::string title, std::string subtitle, std::string symbol, std::vector<std::string> keywords,
                     std::vector<std::string> phrases, ToolSample sample) {
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), ToolCategory::text, std::move(keywords),
                        std::move(phrases), std::move(sample), true);
}

// For tools with a single text. The copy is spelled out because a string_view does not convert to
// std::string implicitly.
ToolSample input(std::string_view text) { return ToolSample(std::string(text)); }

// The static local is initialized once, even when several threads make the first call together,
// and lives until the program ends, so the returned reference stays valid.
const std::vector<TextRow>& textRows() {
    // Running a lambda lets the table be filled step by step and still end up const. It also lets
    // push_back move each row in, where a braced list of rows would copy them.
    static const std::vector<TextRow> rows = [] {
        std::vector<TextRow> table;
        // Give each tool one row: the lookup stops at the first match, so a second row for the
        // same tool would never be returned.
        table.push_back({Tool::wordCounter,
                         textRow("Word Counter", "Words, characters, sentences, reading time and keyword density",
                                 "textformat.123",
                                 {"words", "wordcount", "sentences", "paragraphs", "reading", "density"},
                                 {"word count", "count words", "how many words", "reading time", "speaking time",
                                  "keyword density", "words in essay"},
                                 input(TextPackSamples::essay()))});
        // Calls ToolSample directly because input() passes one text only. The order matters: the
        // text to change comes first, the rules second.
        table.push_back({Tool::findReplace,
                         textRow("Find & Replace", "Replace text with ordered plain or regex rules, in bulk",
                                 "doc.text.magnifyingglass", {"find", "replace", "substitute", "search", "bulk"},
                                 {"find and replace", "search and replace", "replace all", "bulk replace",
                                  "replace text", "multiple replacements"},
                                 ToolSample(std::string(TextPackSamples::findReplaceInput()),
                                            std::string(TextPackSamples::findReplaceRules())))});
        // Four lines, the last with a space in it, so a prefix put on each line can be told apart
        // from one put on each word.
        table.push_back({Tool::linePrefix,
                         textRow("Prefix & Suffix", "Add text to every line, wrap lines in quotes, number lines",
                                 "text.insert", {"prefix", "suffix", "prepend", "append", "numbering", "quote lines"},
                                 {"add prefix to lines", "add suffix to each line", "number lines",
                                  "wrap lines in quotes", "prepend text", "append to each line"},
                                 input("apple\nbanana\ncherry\ndragon fruit"))});
        // Seven items with six separators, each a comma and a space. Splitting on the comma alone
        // leaves a leading space on the last six items; splitting on both characters leaves none.
        table.push_back({Tool::splitJoin,
                         textRow("Split & Join", "Split on a delimiter, join lines, add or remove line breaks",
                                 "arrow.up.arrow.down.square",
                                 {"split", "join", "delimiter", "explode", "implode", "line breaks"},
                                 {"split by comma", "split on delimiter", "join lines", "join with comma",
                                  "remove line breaks", "add line breaks", "one item per line"},
                                 input("red, orange, yellow, green, blue, indigo, violet"))});
        table.push_back({Tool::whitespace,
                         textRow("Whitespace Cleaner", "Trim, collapse spaces, tabs ↔ spaces, straighten quotes",
                                 "eraser", {"whitespace", "spaces", "tabs", "trailing", "nbsp", "tidy"},
                                 {"remove extra spaces", "trim whitespace", "tabs to spaces", "remove trailing spaces",
                                  "straighten quotes", "remove blank lines", "remove zero width spaces"},
                                 input(TextPackSamples::messyWhitespace()))});
        table.push_back({Tool::lineFilter,
                         textRow("Filter Lines", "Keep or remove lines that contain text or match a pattern",
                                 "line.3.horizontal.decrease",
                                 {"filter", "grep", "keep", "containing", "exclude", "duplicate words"},
                                 {"lines containing", "remove lines containing", "keep lines matching",
                                  "delete lines with", "grep lines", "remove duplicate words"},
                                 input(TextPackSamples::logLines()))});
        // Shares its sample with the word counter, so editing the essay changes both tools. The
        // text repeats some words on purpose of a ranking: "on" occurs four times and "Marta"
        // three.
        table.push_back({Tool::wordFrequency,
                         textRow("Word Frequency", "Word and letter frequency tables, most frequent first", "chart.bar",
                                 {"frequency", "occurrences", "histogram", "letters", "tally"},
                                 {"word frequency", "most common words", "letter frequency", "count occurrences",
                                  "frequency table", "top words"},
                                 input(TextPackSamples::essay()))});
        // The greeting holds what reversing by characters must keep whole: an
        // accented letter and an emoji with its skin-tone modifier.
        table.push_back({Tool::reverseText,
                         textRow("Reverse & Flip", "Reverse characters, words or lines; flip text upside down",
                                 "arrow.uturn.left", {"reverse", "flip", "upside", "mirror", "backwards"},
                                 {"reverse text", "upside down text", "backwards text", "mirror text", "flip text",
                                  "reverse words"},
                                 input("Hello, café lovers! 👋🏽\nTinkerdesk flips this text."))});
        // Eight different names in alphabetical order, so a changed order shows at a glance and a
        // picked sample can be checked for repeats.
        table.push_back({Tool::shuffleLines,
                         textRow("Shuffle & Sample", "Shuffle lines or words, pick random samples, scramble letters",
                                 "shuffle", {"shuffle", "randomize", "sample", "scramble", "raffle"},
                                 {"shuffle lines", "random line", "pick random lines", "randomize order",
                                  "scramble words", "draw a winner"},
                                 input("Alice\nBruno\nChloe\nDaniel\nEmma\nFarid\nGrace\nHiro"))});
        // Seven UTF-8 bytes: two ASCII letters, a space and a four-byte emoji.
        table.push_back({Tool::textBinary,
                         textRow("Text ↔ Binary", "Text to binary, octal, decimal and hex character codes and back",
                                 "switch.2", {"binary", "bits", "charcode", "ascii", "octal", "code units"},
                                 {"text to binary", "binary to text", "char codes", "ascii codes", "text to decimal",
                                  "decode binary"},
                                 input("Hi 👋"))});
        // Two titles, one per line. The first brings accents, a colon, digits, an ampersand and an
        // exclamation mark; the second has an apostrophe inside a word.
        table.push_back({Tool::slugify,
                         textRow("Slug Generator", "URL slugs and file-safe names from any text", "link.badge.plus",
                                 {"slug", "slugify", "permalink", "seo", "filename"},
                                 {"url slug", "slugify title", "seo friendly url", "safe file name",
                                  "permalink from title", "remove accents from url"},
                                 input("Crème Brûlée: 10 Tips & Tricks!\nWhat's New in Tinkerdesk"))});
        table.push_back({Tool::stripChars,
                         textRow("Strip Characters", "Remove punctuation, emoji, accents, tags or non-ASCII", "scissors",
                                 {"strip", "punctuation", "emoji", "accents", "diacritics", "non-ascii"},
                                 {"remove punctuation", "remove emoji", "remove accents", "strip html tags",
                                  "remove non ascii", "remove digits"},
                                 input(TextPackSamples::stripSample()))});
        // Plain text to encode: ROT13 turns "Why" into "Jul", and applying it again restores it.
        // Spaces and punctuation are not letters, so ROT13 leaves them as they are.
        table.push_back({Tool::ciphers,
                         textRow("ROT13 & Ciphers", "ROT13, ROT47, Caesar, Atbash and Vigenère", "lock.rotation",
                                 {"rot13", "rot47", "caesar", "cipher", "vigenere", "atbash"},
                                 {"rot13", "caesar cipher", "decode rot13", "vigenere cipher", "shift letters",
                                  "spoiler text"},
                                 input("Why did the developer go broke? Because he used up all his cache!"))});
        // Mixes capitals, small letters and digits. Morse has no letter case, so a trip there and
        // back cannot restore the sample's mix of cases.
        table.push_back({Tool::morse,
                         textRow("Morse & NATO", "Morse code and the NATO phonetic alphabet, both ways",
                                 "dot.radiowaves.left.and.right",
                                 {"morse", "nato", "phonetic", "alphabet", "spelling"},
                                 {"morse code", "text to morse", "morse to text", "nato alphabet", "phonetic spelling",
                                  "spell it out"},
                                 input("SOS Hello world 2026"))});
        table.push_back({Tool::textWrap,
                         textRow("Wrap & Unwrap", "Hard-wrap text at a column or join wrapped paragraphs",
                                 "text.justify", {"wrap", "unwrap", "column", "width", "reflow"},
                                 {"wrap text", "hard wrap", "unwrap text", "wrap at 80 columns", "reflow paragraph",
                                  "line length"},
                                 input(TextPackSamples::wrapSample()))});
        return table;
    }();
    return rows;
}

}  // namespace

// Two paragraphs of three sentences each, split by a blank line, with a full stop, a question mark
// and an exclamation mark all ending sentences. The dash stands between spaces, so splitting at
// spaces alone would yield it as a word. Keep returning a literal here: a view of a local string
// would dangle.
std::string_view TextPackSamples::essay() {
    return "Tinkerdesk keeps every tool on your own machine. Marta opened it on a slow train and formatted a JSON file "
           "in seconds. She liked that nothing left her laptop — not even the clipboard.\n"
           "\n"
           "Why did Marta give up on web tools? Marta says privacy matters more to her than polish. Try it on your "
           "next long journey!";
}

// "grey" also sits inside "grey-green", which a plain rule changes as well.
std::string_view TextPackSamples::findReplaceInput() {
    // The three plain rules each find two matches, spread over the first two lines, and the
    // pattern rule finds the two addresses in the third.
    return "The colour of the catalogue cover is a warm grey.\n"
           "Pick a grey-green colour for the catalogue header.\n"
           "Contact: anna@example.com, ben@example.org";
}

std::string_view TextPackSamples::findReplaceRules() {
    return "colour → color\n"
           "grey → gray\n"
           "catalogue → catalog\n"
           "/([\\w.+-]+)@[\\w-]+\\.\\w+/ → $1@example.net";
}

// The zero-width space follows "button"; the line after the three line
// breaks starts with two tabs.
std::string_view TextPackSamples::messyWhitespace() {
    return "   Release notes   for   version 2   \n"
           "\n"
           "\n"
           "\t\tFixed the “Save” button\u200B — it works now…   Really.  \n"
           "Extra   spaces   between   words.   \n"
           "\n"
           "\n";
}

// Six lines with two INFO, two ERROR, one DEBUG and one WARN: keeping those that contain ERROR
// leaves two, removing them leaves four. The four-letter levels carry an extra space so that the
// messages line up.
std::string_view TextPackSamples::logLines() {
    return "2026-03-14 09:12:01 INFO  Server started on port 8080\n"
           "2026-03-14 09:12:05 DEBUG Loaded 122 tools from the catalogue\n"
           "2026-03-14 09:13:17 ERROR Failed to read settings.json: permission denied\n"
           "2026-03-14 09:13:18 WARN  Falling back to the default settings\n"
           "2026-03-14 09:15:42 INFO  Request completed in 38 ms\n"
           "2026-03-14 09:16:03 ERROR Connection to the cache timed out after 5 s";
}

// Separates options that look alike: removing accents gives "Cafe creme", whereas dropping
// non-ASCII characters takes each precomposed accented letter whole and gives "Caf crme". The
// curly quotes, dash and ellipsis count as both punctuation and non-ASCII, while % and & are
// ASCII. The thumb is two code points, a base and a skin tone, which have to go together.
std::string_view TextPackSamples::stripSample() {
    return "Café crème 👍🏽 is <b>50% off</b> today & “fresh” — hurry… 🎉";
}

// Only \n breaks a line here; the adjacent literals join into one. The opening paragraph runs to
// about 200 characters, so it needs three lines at 80 columns, while the last item fits on one. A
// single line break parts the two list items, so joining at every such break would run them
// together.
std::string_view TextPackSamples::wrapSample() {
    return "Tinkerdesk gathers over a hundred developer tools in one window: formatters, converters, encoders, hashes "
           "and text utilities that work offline and update as you type, with nothing ever sent over the network.\n"
           "\n"
           "- Every tool keeps its input history on this machine, so you can come back to yesterday's work without "
           "pasting it again.\n"
           "- Nothing leaves your computer.";
}

// Gives nullopt for a tool with no row here, after comparing all fifteen. A hit copies the whole
// spec with its strings and lists, so callers may change the result without touching the table.
std::optional<ToolPackSpec> ToolPacks::textPackSpec(Tool tool) {
    return findPackSpec(textRows(), tool);
}

}  // namespace tinkerdesk
