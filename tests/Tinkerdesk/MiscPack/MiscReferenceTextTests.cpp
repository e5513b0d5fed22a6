// The words of the .gitignore, licence and ASCII/Unicode screens: pure
// functions over the engines' data, in tables of cases.

#include <gtest/gtest.h>

#include <vector>

#include "Tinkerdesk/MiscPack/MiscGitignoreText.h"

namespace tinkerdesk {
namespace {

namespace Text = MiscPackText;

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

TEST(MiscGitignoreText, ToggleRemovesTheFirstOccurrenceOrAppendsAndDropsUnknownPieces) {
    struct Case {
        const char* stored;
        const char* id;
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
    const std::vector<std::pair<QString, bool>> cases = {{QString(), false},
                                                         {QStringLiteral("   "), false},
                                                         {QStringLiteral("\t \t"), false},
                                                         {QStringLiteral(" n "), true},
                                                         {QStringLiteral("xyz"), true}};
    for (const auto& [query, searching] : cases) EXPECT_EQ(Text::gitignoreSearching(query), searching) << query.toStdString();
}

TEST(MiscGitignoreText, HeaderDetailRowHelpAndNoMatch) {
    EXPECT_EQ(Text::gitignoreTemplatesDetail(3, 48), QStringLiteral("3 selected"));
    EXPECT_EQ(Text::gitignoreTemplatesDetail(1, 48), QStringLiteral("1 selected"));
    EXPECT_EQ(Text::gitignoreTemplatesDetail(0, 48), QStringLiteral("48"));
    EXPECT_EQ(Text::gitignoreNoMatch(QStringLiteral(" xyz")), QStringLiteral("No template matches \u201C xyz\u201D"));
    EXPECT_EQ(Text::gitignoreRowHelp(*Gitignore::templateFor("emacs")), QStringLiteral("Emacs"));
    EXPECT_EQ(Text::gitignoreRowHelp(*Gitignore::templateFor("vim")), QStringLiteral("Vim \u2014 neovim, nvim"));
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
    const QString attribution = Text::gitignoreAttribution();
    EXPECT_TRUE(attribution.contains(QStringLiteral("CC0"))) << attribution.toStdString();
    struct Case {
        int selected;
        int patterns;
        int duplicates;
        bool dedupe;
        std::optional<QString> ok;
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
        GitignoreOutput output;
        output.patternCount = c.patterns;
        output.duplicatesRemoved = c.duplicates;
        const StatusLineValues values = Text::gitignoreStatus(c.selected, output, c.dedupe);
        EXPECT_EQ(values.ok, c.ok) << c.selected << " " << c.patterns;
        EXPECT_EQ(values.trailing, c.trailing) << c.selected << " " << c.patterns;
        EXPECT_FALSE(values.error || values.errorText);
    }
}

}  // namespace
}  // namespace tinkerdesk
