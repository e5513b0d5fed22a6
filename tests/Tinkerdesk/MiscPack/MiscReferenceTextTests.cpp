// The words of the .gitignore, licence and ASCII/Unicode screens: pure
// functions over the engines' data, in tables of cases.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "MiscPackTestSupport.h"
#include "Tinkerdesk/MiscPack/MiscASCIIText.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreText.h"
#include "Tinkerdesk/MiscPack/MiscLicenseText.h"
#include "Tinkerdesk/MiscPack/MiscPackText.h"

namespace tinkerdesk {
namespace {

namespace Text = MiscPackText;

// The stored value is split at commas and each piece is looked up by exact identifier. Pieces that
// name no template drop out, and the rest keep their order: in "macos,,nosuch,vim" the empty piece
// and "nosuch" go, which leaves macos and vim.
TEST(MiscGitignoreText, TheSelectionKeepsKnownPiecesAsStoredInOrder) {
    struct Case {
        const char* stored;
        QStringList selection;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"macos,swift,xcode", {"macos", "swift", "xcode"}},
        {"macos,,nosuch,vim", {"macos", "vim"}},
        {"vim,vim", {"vim", "vim"}},            // repeats stay
        {",,,", {}},
        {" macos,vim ", {}},                    // pieces are not trimmed
        {"MacOS,node", {"node"}},               // identifiers match exactly
        {"mac,node", {"node"}},                 // an alias is no identifier
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::gitignoreSelection(QString::fromUtf8(c.stored)), c.selection) << c.stored;
}

// The toggle works on the known pieces, so unknown ones vanish from the stored value whether the
// id is added or removed. Only one occurrence goes per toggle: "vim,node,vim" becomes "node,vim",
// and vim is still selected afterwards.
TEST(MiscGitignoreText, ToggleRemovesTheFirstOccurrenceOrAppendsAndDropsUnknownPieces) {
    struct Case {
        const char* stored;
        const char* id;
        // The complete string to store next, not a list. Taking out the last identifier gives the
        // empty string, which the selection test reads back as nothing selected.
        const char* after;
    };
    const std::vector<Case> cases = {
        {"macos,swift,xcode", "node", "macos,swift,xcode,node"},
        {"macos,swift,xcode", "swift", "macos,xcode"},
        {"macos,,nosuch,vim", "node", "macos,vim,node"},
        {"macos,,nosuch,vim", "macos", "vim"},
        {"vim,node,vim", "vim", "node,vim"},
        {"", "go", "go"},
        {"go", "go", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::gitignoreToggled(QString::fromUtf8(c.stored), QString::fromUtf8(c.id)),
                  QString::fromUtf8(c.after))
            << c.stored << " / " << c.id;
}

TEST(MiscGitignoreText, SearchingOnlyWithMoreThanSpacesAndTabs) {
    // A null string and one made of blanks both count as no search, while blanks around a real
    // letter, as in " n ", do not cancel it.
    const std::vector<std::pair<QString, bool>> cases = {{QString(), false},
                                                         {QStringLiteral("   "), false},
                                                         {QStringLiteral("\t \t"), false},
                                                         {QStringLiteral(" n "), true},
                                                         {QStringLiteral("xyz"), true}};
    for (const auto& [query, searching] : cases) EXPECT_EQ(Text::gitignoreSearching(query), searching) << query.toStdString();
}

TEST(MiscGitignoreText, HeaderDetailRowHelpAndNoMatch) {
    // The first argument is the number selected and the second the number of templates. The total
    // shows only while nothing is selected.
    EXPECT_EQ(Text::gitignoreTemplatesDetail(3, 48), QStringLiteral("3 selected"));
    EXPECT_EQ(Text::gitignoreTemplatesDetail(1, 48), QStringLiteral("1 selected"));
    EXPECT_EQ(Text::gitignoreTemplatesDetail(0, 48), QStringLiteral("48"));
    // The query is quoted exactly as typed, so its leading space must survive inside the curly
    // quotes.
    EXPECT_EQ(Text::gitignoreNoMatch(QStringLiteral(" xyz")), QStringLiteral("No template matches \u201C xyz\u201D"));
    // The lookup result is dereferenced without a check, so the ids used here must exist in the
    // engine's template table. A template with no further names to show gives its title alone;
    // otherwise an em dash and the comma-separated names follow.
    EXPECT_EQ(Text::gitignoreRowHelp(*Gitignore::templateFor("emacs")), QStringLiteral("Emacs"));
    EXPECT_EQ(Text::gitignoreRowHelp(*Gitignore::templateFor("vim")), QStringLiteral("Vim \u2014 neovim, nvim"));
    // The order is a position counted from one, which leaves 0 free to mean not selected: swift is
    // second in the list and gives 2, vim is absent and gives 0.
    EXPECT_EQ(Text::gitignoreOrder({"macos", "swift"}, QStringLiteral("swift")), 2);
    EXPECT_EQ(Text::gitignoreOrder({"macos", "swift"}, QStringLiteral("vim")), 0);
    const std::vector<std::pair<GitignoreTemplate::Kind, const char*>> sections = {
        {GitignoreTemplate::Kind::os, "Operating Systems"},
        {GitignoreTemplate::Kind::editor, "Editors & IDEs"},
        {GitignoreTemplate::Kind::language, "Languages & Frameworks"},
        {GitignoreTemplate::Kind::tool, "Tools"}};
    for (const auto& [kind, title] : sections) EXPECT_EQ(Text::gitignoreSectionTitle(kind), QString::fromUtf8(title));
}

TEST(MiscGitignoreText, StatusCountsTemplatesPatternsAndDuplicates) {
    // The expected attribution is taken from the function itself, so its wording may change
    // without touching the table. Only the mention of CC0 is pinned.
    const QString attribution = Text::gitignoreAttribution();
    EXPECT_TRUE(attribution.contains(QStringLiteral("CC0"))) << attribution.toStdString();
    struct Case {
        int selected;
        int patterns;
        int duplicates;
        bool dedupe;
        // Empty when no template is selected, so the status line then has no success text at all
        // rather than a count of zero.
        std::optional<QString> ok;
        // The duplicate count takes the attribution's place only when the option is on and
        // something was removed. The last two rows describe the same selection: 47 patterns with 7
        // repeats become 40 once they are removed, and with the option off all 47 are counted and
        // the attribution stays.
        QString trailing;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, true, std::nullopt, attribution},
        {1, 1, 0, true, QStringLiteral("1 template \u00B7 1 pattern"), attribution},
        {2, 5, 1, true, QStringLiteral("2 templates \u00B7 5 patterns"), QStringLiteral("1 duplicate removed")},
        {3, 40, 7, true, QStringLiteral("3 templates \u00B7 40 patterns"), QStringLiteral("7 duplicates removed")},
        // With the option off the attribution stands, whatever repeats.
        {3, 47, 7, false, QStringLiteral("3 templates \u00B7 47 patterns"), attribution},
    };
    for (const Case& c : cases) {
        // The output is built by hand with just the two counts set, so the status must come from
        // these numbers and not from any generated text.
        GitignoreOutput output;
        output.patternCount = c.patterns;
        output.duplicatesRemoved = c.duplicates;
        const StatusLineValues values = Text::gitignoreStatus(c.selected, output, c.dedupe);
        EXPECT_EQ(values.ok, c.ok) << c.selected << " " << c.patterns;
        EXPECT_EQ(values.trailing, c.trailing) << c.selected << " " << c.patterns;
        EXPECT_FALSE(values.error || values.errorText);
    }
}

// --- Licences

TEST(MiscLicenseText, TheFullNameIsTheFirstGecosField) {
    // The name is whatever stands before the first comma, and the whole field if there is none.
    // The input is bytes read as UTF-8. When adding cases, mind that a hex escape swallows every
    // hex digit after it: \xA4 ends here only because "m" is not one.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Ada Lovelace,Room 1,555-0100,555-0101,ada@example.org", "Ada Lovelace"},
        {"Ada Lovelace", "Ada Lovelace"},
        {"", ""},
        {",Room 1,,", ""},  // a GECOS field with no name in it
        {"Zo\xC3\xAB Kr\xC3\xA4mer,,,", "Zo\u00EB Kr\u00E4mer"},
    };
    for (const auto& [gecos, name] : cases) EXPECT_EQ(Text::gecosFullName(gecos), QString::fromUtf8(name)) << gecos;
}

TEST(MiscLicenseText, DefaultsUseTheGivenNameAndYearAndForeignValuesFallBack) {
    testing::MiscStore store;
    // A reference into the store, so the store has to live as long as the test uses it.
    auto& d = *store.defaults;
    Text::LicenseSettings defaults;
    defaults.holder = QStringLiteral("Ada Lovelace");
    defaults.year = QStringLiteral("2026");
    // With nothing stored, the result must equal a default-constructed settings object in every
    // field its comparison covers, apart from the holder and year filled in above. The year
    // arrives as a number and is kept as text.
    EXPECT_EQ(Text::readLicenseSettings(d, QStringLiteral("Ada Lovelace"), 2026), defaults);
    // An account without a name leaves the field empty (the engine writes its placeholder).
    EXPECT_EQ(Text::readLicenseSettings(d, QString(), 2026).holder, QString());

    struct Case {
        const QString* key;
        // A stored value wins over the given default even when it is empty: the row with an empty
        // holder must read back empty, not as "Ada Lovelace".
        QVariant stored;
        // A predicate rather than an expected value, because the rows check fields of different
        // types.
        std::function<bool(const Text::LicenseSettings&)> reads;
    };
    // Choices are matched by their exact raw text. "apache-2.0" differs only in case and still
    // falls back to MIT, and "Header", which is a title on screen, is not the stored form "File
    // header" and falls back to the licence text.
    const std::vector<Case> cases = {
        {&MiscLicenseKeys::kind, QStringLiteral("Apache-2.0"), [](auto& s) { return s.kind == LicenseKind::apache2; }},
        {&MiscLicenseKeys::kind, QStringLiteral("apache-2.0"), [](auto& s) { return s.kind == LicenseKind::mit; }},
        {&MiscLicenseKeys::kind, QStringLiteral("WTFPL"), [](auto& s) { return s.kind == LicenseKind::mit; }},
        {&MiscLicenseKeys::output, QStringLiteral("File header"),
         [](auto& s) { return s.output == MiscLicenseOutput::header; }},
        {&MiscLicenseKeys::output, QStringLiteral("Header"),
         [](auto& s) { return s.output == MiscLicenseOutput::license; }},
        {&MiscLicenseKeys::comment, QStringLiteral("--"), [](auto& s) { return s.comment == MiscCommentStyle::dashes; }},
        {&MiscLicenseKeys::comment, QStringLiteral("/*"), [](auto& s) { return s.comment == MiscCommentStyle::slashes; }},
        // Texts are stored exactly as typed, blanks and all.
        {&MiscLicenseKeys::holder, QStringLiteral("  Acme  "), [](auto& s) { return s.holder == QStringLiteral("  Acme  "); }},
        {&MiscLicenseKeys::holder, QString(), [](auto& s) { return s.holder.isEmpty(); }},
        {&MiscLicenseKeys::year, QStringLiteral("2020\u20132026"),
         [](auto& s) { return s.year == QStringLiteral("2020\u20132026"); }},
    };
    for (const Case& c : cases) {
        d.setValue(*c.key, c.stored);
        EXPECT_TRUE(c.reads(Text::readLicenseSettings(d, QStringLiteral("Ada Lovelace"), 2026)))
            << c.key->toStdString() << " = " << c.stored.toString().toStdString();
        // Each case removes its key again, so the next one starts from an empty store and is not
        // helped or spoiled by an earlier value.
        d.remove(*c.key);
    }
}

TEST(MiscLicenseText, StatusNamesTheLicenceAndWhetherFieldsAreUsed) {
    // Which hint appears depends on licence and output together: the full GPL text has no fields
    // to fill, but its file header does, so the same licence appears below with both hints.
    const QString fills = QStringLiteral("name and year fill the copyright line");
    const QString fixed = QStringLiteral("full official text \u2014 no fields to fill");
    struct Case {
        LicenseKind kind;
        MiscLicenseOutput output;
        const char* ok;
        QString trailing;
    };
    const std::vector<Case> cases = {
        {LicenseKind::mit, MiscLicenseOutput::license, "MIT License \u00B7 SPDX MIT", fills},
        {LicenseKind::gpl3, MiscLicenseOutput::license, "GNU GPL v3 \u00B7 SPDX GPL-3.0-or-later", fixed},
        {LicenseKind::gpl3, MiscLicenseOutput::header, "GNU GPL v3 \u00B7 SPDX GPL-3.0-or-later", fills},
        {LicenseKind::apache2, MiscLicenseOutput::license, "Apache License 2.0 \u00B7 SPDX Apache-2.0", fills},
    };
    for (const Case& c : cases) {
        const StatusLineValues values = Text::licenseStatus(c.kind, c.output);
        EXPECT_EQ(values.ok, QString::fromUtf8(c.ok));
        EXPECT_EQ(values.trailing, c.trailing) << c.ok;
        EXPECT_FALSE(values.error || values.errorText);
    }
}

TEST(MiscLicenseText, ModeWordsAndSaveNames) {
    using O = MiscLicenseOutput;
    EXPECT_EQ(Text::licenseSuggestedName(O::license), QStringLiteral("LICENSE"));
    EXPECT_EQ(Text::licenseSuggestedName(O::header), QStringLiteral("header.txt"));
    EXPECT_EQ(Text::licenseSaveTitle(O::license), QStringLiteral("Save as LICENSE\u2026"));
    EXPECT_EQ(Text::licenseSaveTitle(O::header), QStringLiteral("Save\u2026"));
    EXPECT_EQ(Text::licenseSaveHelp(O::license), QStringLiteral("Save as LICENSE"));
    EXPECT_EQ(Text::licenseSaveHelp(O::header), QStringLiteral("Save the header"));
    // The short title and the longer label are separate texts. "File header", the label, is also
    // the raw value the settings accept for this output, while the title "Header" is not.
    EXPECT_EQ(Text::licenseOutputTitle(O::license), QStringLiteral("LICENSE"));
    EXPECT_EQ(Text::licenseOutputTitle(O::header), QStringLiteral("Header"));
    EXPECT_EQ(Text::licenseOutputLabel(O::license), QStringLiteral("Licence text"));
    EXPECT_EQ(Text::licenseOutputLabel(O::header), QStringLiteral("File header"));
    std::vector<std::string_view> markers;
    for (MiscCommentStyle style : allMiscCommentStyles) markers.push_back(rawValue(style));
    // This pins both the markers and their order in the list of styles. The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(markers, (std::vector<std::string_view>{"//", "#", "--", ";"}));
    EXPECT_EQ(Text::copyleftWord(LicenseComparisonRow::Copyleft::library), QStringLiteral("Library"));
    EXPECT_EQ(Text::licenseUseHelp(LicenseKind::mpl2), QStringLiteral("Use Mozilla Public License 2.0"));
    // The wording of the summaries is left open; a licence kind added to the list must only come
    // with a text that is not empty.
    for (LicenseKind kind : allLicenseKinds) EXPECT_FALSE(Text::licenseSummary(kind).isEmpty()) << rawValue(kind);
}

TEST(MiscLicenseText, TheShownTextHandsTheFieldsAndMarkerToTheEngine) {
    // The kind is left at its default throughout, and the one object is changed step by step, so
    // each check below depends on the assignments before it.
    Text::LicenseSettings s;
    s.holder = QStringLiteral("Ada Lovelace");
    s.year = QStringLiteral("2026");
    EXPECT_TRUE(Text::licenseText(s).contains(QStringLiteral("Copyright (c) 2026 Ada Lovelace")))
        << Text::licenseText(s).left(200).toStdString();
    s.holder.clear();
    EXPECT_TRUE(Text::licenseText(s).contains(QStringLiteral("[fullname]")));
    s.output = MiscLicenseOutput::header;
    for (MiscCommentStyle style : allMiscCommentStyles) {
        s.comment = style;
        const QString text = Text::licenseText(s);
        const QString marker = Text::qt(rawValue(style));
        // Empty lines are skipped because they could not start with the marker. A line holding the
        // marker alone is still checked.
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(marker)) << line.toStdString();
    }
}

// --- ASCII and Unicode

TEST(MiscASCIIText, CopyCharacterGivesControlsAndSpaceTheirOwnCharacter) {
    // The table is indexed by character code, so row 65 must be the one for "A". Reordering or
    // filtering the rows would break these lookups.
    const auto& rows = ASCIITable::rows();
    struct Case {
        int code;
        QString character;
        QString decimal;
    };
    const std::vector<Case> cases = {{65, QStringLiteral("A"), QStringLiteral("65")},
                                     {32, QStringLiteral(" "), QStringLiteral("32")},
                                     {9, QStringLiteral("\t"), QStringLiteral("9")},
                                     {10, QStringLiteral("\n"), QStringLiteral("10")},
                                     {0, QString(QChar(u'\0')), QStringLiteral("0")},
                                     {127, QString(QChar(u'\x7F')), QStringLiteral("127")},
                                     {126, QStringLiteral("~"), QStringLiteral("126")}};
    for (const Case& c : cases) {
        const ASCIITableRow& row = rows.at(static_cast<std::size_t>(c.code));
        EXPECT_EQ(Text::asciiCopyText(row, Text::ASCIICopy::character), c.character) << c.code;
        // For code 0 this matters most: QString carries its own length, so the copied text must be
        // one NUL character and not an empty string.
        EXPECT_EQ(Text::asciiCopyText(row, Text::ASCIICopy::character).size(), 1) << c.code;
        EXPECT_EQ(Text::asciiCopyText(row, Text::ASCIICopy::decimal), c.decimal) << c.code;
    }
    // 65 is 4 times 16 plus 1, hence 0x41.
    EXPECT_EQ(Text::asciiCopyText(rows.at(65), Text::ASCIICopy::hex), QStringLiteral("0x41"));
}

TEST(MiscASCIIText, CountsHintsAndNames) {
    EXPECT_EQ(Text::asciiCount(128), QStringLiteral("128 of 128"));
    EXPECT_EQ(Text::asciiCount(0), QStringLiteral("0 of 128"));
    // The trailing space of the query is kept inside the quotes, as in the .gitignore screen's
    // message.
    EXPECT_EQ(Text::asciiNoMatch(QStringLiteral("zz ")), QStringLiteral("No ASCII character matches \u201Czz \u201D"));
    EXPECT_EQ(Text::asciiStatus(3).trailing,
              QStringLiteral("double-click copies the character \u00B7 right-click for more"));
    // Control characters have their caret notation appended after two spaces. For line feed, 10
    // plus 64 is 74, the code of "J". The next check relies on that double space: a printable
    // character such as "A" must not contain one.
    EXPECT_TRUE(Text::asciiNameCell(ASCIITable::rows().at(10)).endsWith(QStringLiteral("  ^J")));
    EXPECT_FALSE(Text::asciiNameCell(ASCIITable::rows().at(65)).contains(QStringLiteral("  ")));
    EXPECT_EQ(Text::asciiPrompt(MiscASCIIMode::ascii), QStringLiteral("Filter: 65, 0x1B, LF, tab, A"));
    EXPECT_EQ(Text::asciiPrompt(MiscASCIIMode::unicode), QStringLiteral("Search: snowman, arrow, U+1F600, \u00E9"));
    EXPECT_EQ(Text::asciiQueryLabel(MiscASCIIMode::ascii), QStringLiteral("Filter ASCII table"));
    EXPECT_EQ(Text::asciiQueryLabel(MiscASCIIMode::unicode), QStringLiteral("Search Unicode characters"));
    EXPECT_EQ(rawValue(MiscASCIIMode::unicode), "Unicode");
}

TEST(MiscASCIIText, GridHeaderCountsAndBlockRange) {
    // The block is fetched by position, so this test expects Latin-1 Supplement to stay second in
    // the engine's list.
    const UnicodeBlockInfo latin1 = ASCIITable::blocks().at(1);
    // The start is bare hex without the "U+" that the grid header puts in front.
    EXPECT_EQ(Text::blockStart(latin1), QStringLiteral("80"));
    struct Case {
        bool searching;
        // Used only while searching. Up to 499 the number is exact, and at 500 it gets a plus
        // sign. In the last case the 96 is ignored, and the header shows the block's name and its
        // range instead.
        std::size_t count;
        Text::GridHeader header;
    };
    const std::vector<Case> cases = {
        {true, 12, {QStringLiteral("Results"), QStringLiteral("12 characters")}},
        {true, 0, {QStringLiteral("Results"), QStringLiteral("0 characters")}},
        {true, 499, {QStringLiteral("Results"), QStringLiteral("499 characters")}},
        {true, 500, {QStringLiteral("Results"), QStringLiteral("500+ characters")}},
        {false, 96, {QStringLiteral("Latin-1 Supplement"), QStringLiteral("U+80\u2013U+FF")}},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::unicodeGridHeader(c.searching, c.count, latin1), c.header) << c.count;
    EXPECT_EQ(Text::unicodeNoResults(true, QStringLiteral("qqq")),
              QStringLiteral("No character matches \u201Cqqq\u201D in the common blocks"));
    // Outside a search the query plays no part in the message, which speaks of the block having
    // nothing to show.
    EXPECT_EQ(Text::unicodeNoResults(false, QString()), QStringLiteral("No assigned characters"));
    const std::vector<std::pair<QString, bool>> searches = {
        {QString(), false}, {QStringLiteral("  \t"), false}, {QStringLiteral(" arrow "), true}};
    for (const auto& [query, searching] : searches) EXPECT_EQ(Text::unicodeSearching(query), searching);
}

TEST(MiscASCIIText, GlyphWordsAndStatus) {
    // value() throws if the engine has no row for this character, which fails the test here
    // instead of letting it go on with an empty row.
    const UnicodeCharRow e = ASCIITable::charRow(U'\u00E9').value();
    // The expected texts are assembled from the row's own name, so they check the words around it
    // and not the spelling of the Unicode name.
    const QString name = Text::qt(e.name);
    EXPECT_EQ(Text::glyphLabel(e), QStringLiteral("\u00E9"));
    EXPECT_EQ(Text::glyphTooltip(e), QStringLiteral("U+00E9 ") + name + QStringLiteral(" \u2014 click to copy"));
    EXPECT_EQ(Text::glyphAxLabel(e), name + QStringLiteral(", U+00E9"));
    EXPECT_EQ(Text::unicodeStatus(e).ok, QStringLiteral("U+00E9 copied \u00B7 ") + name);
    // Before anything has been copied there is no success text, only the trailing hint.
    EXPECT_EQ(Text::unicodeStatus(std::nullopt).ok, std::nullopt);
    EXPECT_EQ(Text::unicodeStatus(std::nullopt).trailing, QStringLiteral("click a character to copy it"));
    UnicodeCharRow blank = e;
    // A copy of the row with its glyph removed stands for a character that has nothing to draw.
    // Its label must be a middle dot, so the cell is not left blank.
    blank.glyph.clear();
    EXPECT_EQ(Text::glyphLabel(blank), QStringLiteral("\u00B7"));
    // An astral scalar is one character of two UTF-16 units.
    EXPECT_EQ(Text::scalarText(U'\U0001F600'), QStringLiteral("\U0001F600"));
    const auto columns = Text::unicodeCardColumns(e);
    // These two size checks are assertions, so the test stops here rather than read past the end
    // of a column below.
    ASSERT_EQ(columns[0].size(), 4u);
    ASSERT_EQ(columns[1].size(), 4u);
    EXPECT_EQ(columns[0][0].value, QStringLiteral("\u00E9"));
    EXPECT_FALSE(columns[0][3].code);  // the block's name is plain text
    // The last entry of the second column is the decimal code: E9 is 14 times 16 plus 9, which is
    // 233.
    EXPECT_EQ(columns[1][3].value, QStringLiteral("233"));
}

}  // namespace
}  // namespace tinkerdesk
