/*
 * Checks the table of gitignore templates, how it is looked up and searched, and how chosen
 * templates are merged into one text. combine takes ids and combineTemplates takes templates
 * directly, which lets the fixtures test the line rules on small bodies. Both return the text with
 * the number of patterns written and the number removed as duplicates. The helpers work out
 * pattern counts from the bodies themselves, so most expected totals follow the table instead of
 * being fixed numbers. No test leaves state behind for another.
 */
#include "TinkerdeskKit/Misc/Gitignore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace tinkerdesk {
namespace {

using Kind = GitignoreTemplate::Kind;

// Keeps the order of the templates, so comparing the result also checks how they were sorted.
std::vector<std::string> idsOf(const std::vector<GitignoreTemplate>& templates) {
    std::vector<std::string> ids;
    for (const GitignoreTemplate& t : templates) ids.push_back(t.id);
    return ids;
}

// Empty pieces are kept: “a\n” split at the line feed gives “a” and “”. Later tests rely on this,
// since the last piece is empty exactly when the text is empty or ends in the separator.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search goes on one character after the start of each match, so overlapping matches count
    // too: “\n*~\n*~\n” holds “\n*~\n” twice, although both share a line feed.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Trimmed non-comment lines of a body.
std::vector<std::string> patternsOf(const std::string& body) {
    std::vector<std::string> out;
    for (std::string line : split(body, '\n')) {
        // For a line of blanks the first search returns npos and erase empties the string; the
        // second then also returns npos, and npos + 1 wraps to 0, which is a valid position in an
        // empty string. Carriage returns aren't trimmed, because a pattern may end in them.
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t") + 1);
        // An escaped “\#” starts with a backslash, so such a line counts as a pattern, as does a
        // negation starting with “!”.
        if (!line.empty() && line.front() != '#') out.push_back(line);
    }
    return out;
}

// The name is derived from the id, so a section heading reads “Fixture first”. id is copied into
// the first member rather than moved, because the name after it still reads it.
GitignoreTemplate fixture(std::string id, std::string body) {
    return GitignoreTemplate{id, "Fixture " + id, Kind::tool, {}, std::move(body)};
}

TEST(Gitignore, KindsReadOnlyTheirDisplayTexts) {
    std::vector<std::string> texts;
    for (Kind kind : allGitignoreKinds) {
        texts.emplace_back(rawValue(kind));
        EXPECT_EQ(gitignoreKind(rawValue(kind)), kind);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Operating Systems", "Editors & IDEs", "Languages & Frameworks", "Tools"}));
    // Reading a kind is exact: a change of case, an added space, a short name or an escaped
    // ampersand finds nothing.
    for (const char* text : {"tools", "Tools ", "", "os", "Editors &amp; IDEs"})
        EXPECT_FALSE(gitignoreKind(text).has_value()) << text;
}

TEST(Gitignore, TableHoldsTheTemplatesInOrderNearTheirSizes) {
    // Pairs an id with a rough body size in bytes; the position in the list is checked as well.
    struct Expected {
        const char* id;
        std::size_t bytes;
    };
    const std::vector<Expected> expected{
    {"macos", 371}, {"windows", 284}, {"linux", 311}, {"vscode", 217}, {"jetbrains", 832}, {"vim", 212},
    {"emacs", 261}, {"sublime", 597}, {"visualstudio", 587}, {"xcode", 353}, {"swift", 492}, {"node", 1089},
    {"nextjs", 242}, {"deno", 22}, {"python", 930}, {"django", 97}, {"jupyter", 86}, {"go", 246},
    {"rust", 281}, {"c", 311}, {"cpp", 339}, {"cmake", 186}, {"zig", 31}, {"java", 222}, {"kotlin", 196},
    {"gradle", 341}, {"maven", 328}, {"android", 438}, {"scala", 181}, {"dotnet", 365}, {"ruby", 407},
    {"rails", 718}, {"php", 214}, {"laravel", 415}, {"flutter", 404}, {"elixir", 93}, {"haskell", 224},
    {"r", 448}, {"latex", 441}, {"unity", 1056}, {"unreal", 902}, {"godot", 268}, {"terraform", 507},
    {"docker", 150}, {"ansible", 17}, {"serverless", 36}, {"dotenv", 25}, {"archives", 244}
    };
    const std::vector<GitignoreTemplate>& table = Gitignore::templates();
    // The loop indexes expected by the table's positions, so a different length must end the test
    // here.
    ASSERT_EQ(table.size(), expected.size());
    std::unordered_set<std::string> ids;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const GitignoreTemplate& t = table[i];
        SCOPED_TRACE(t.id);
        EXPECT_EQ(t.id, expected[i].id);
        // insert reports false for a value already in the set, which makes a repeated id fail.
        EXPECT_TRUE(ids.insert(t.id).second) << "ids are unique";
        EXPECT_TRUE(std::none_of(t.id.begin(), t.id.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        for (const std::string& alias : t.aliases)
            EXPECT_TRUE(std::none_of(alias.begin(), alias.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << alias;
        EXPECT_FALSE(t.name.empty());
        // back() and front() are undefined on an empty string, so this has to stop the test before
        // they are called.
        ASSERT_FALSE(t.body.empty());
        EXPECT_NE(t.body.back(), '\n');
        EXPECT_NE(t.body.front(), '\n');
        // The two checks allow a quarter either way, in whole numbers so that no division rounds:
        // for macos, 371 bytes, a body of 279 to 463 bytes passes.
        EXPECT_GE(t.body.size() * 4, expected[i].bytes * 3) << t.body.size();
        EXPECT_LE(t.body.size() * 4, expected[i].bytes * 5) << t.body.size();
        EXPECT_TRUE(t.body.starts_with("#")) << "a body opens with a comment naming its group";
        const std::vector<std::string> patterns = patternsOf(t.body);
        EXPECT_FALSE(patterns.empty());
        EXPECT_EQ(std::set<std::string>(patterns.begin(), patterns.end()).size(), patterns.size())
            << "no body repeats a pattern, or dedupe would shorten it on its own";
    }
    // Equal copies hash alike; a changed body changes the value.
    GitignoreTemplate copy = table.front();
    EXPECT_EQ(std::hash<GitignoreTemplate>{}(copy), std::hash<GitignoreTemplate>{}(table.front()));
    copy.body += "x";
    EXPECT_NE(copy, table.front());
}

TEST(Gitignore, KindsAndNamesOfSomeTemplates) {
    struct Case {
        const char* id;
        const char* name;
        Kind kind;
        std::vector<std::string> aliases;
    };
    // Aliases are compared in order. They need not be unique across the table: “apple” belongs to
    // both macos and xcode, and cmake has the alias “cpp”, which is also the id of another
    // template.
    const std::vector<Case> cases{
        {"macos", "macOS", Kind::os, {"mac", "osx", "apple", "ds_store"}},
        {"emacs", "Emacs", Kind::editor, {}},
        {"visualstudio", "Visual Studio", Kind::editor, {"vs", "msbuild", "csharp", "c#"}},
        {"xcode", "Xcode", Kind::language, {"ios", "apple", "objective-c", "objc"}},
        {"cmake", "CMake", Kind::tool, {"cpp", "c"}},
        {"php", "PHP / Composer", Kind::language, {"composer", "php"}},
        {"dotenv", "dotenv", Kind::tool, {"env", "secrets", "environment"}},
    };
    for (const Case& c : cases) {
        const std::optional<GitignoreTemplate> t = Gitignore::templateFor(c.id);
        ASSERT_TRUE(t.has_value()) << c.id;
        EXPECT_EQ(t->name, c.name);
        EXPECT_EQ(t->kind, c.kind) << c.id;
        EXPECT_EQ(t->aliases, c.aliases) << c.id;
    }
}

TEST(Gitignore, LookupMatchesIdsExactly) {
    // Only an id finds a template here. “mac” is an alias and “Python” a display name, so neither
    // matches, and a leading space isn't trimmed away; search is the forgiving way in.
    struct Case {
        const char* id;
        const char* name;  // nullptr: no template
    };
    for (const Case& c : std::vector<Case>{{"macos", "macOS"},
                                           {"c", "C"},
                                           {"cpp", "C++"},
                                           {"python", "Python"},
                                           {"Python", nullptr},
                                           {"py", nullptr},
                                           {"mac", nullptr},
                                           {" macos", nullptr},
                                           {"", nullptr}}) {
        const std::optional<GitignoreTemplate> t = Gitignore::templateFor(c.id);
        if (c.name == nullptr) {
            EXPECT_FALSE(t.has_value()) << c.id;
        } else {
            ASSERT_TRUE(t.has_value()) << c.id;
            EXPECT_EQ(t->name, c.name);
        }
    }
}

TEST(Gitignore, SearchPutsIdAndNameMatchesBeforeAliasMatches) {
    struct Case {
        const char* query;
        std::vector<std::string> ids;
    };
    // Within each group the table order holds. For “js”, nextjs comes first through its id
    // although node stands earlier in the table. For “py”, python and jupyter contain the text in
    // their ids, so they precede jetbrains, which the table lists before both. Outer blanks and
    // letter case don't matter, but an inner space, as in “ruby on”, does.
    const std::vector<Case> cases{
        {"js", {"nextjs", "node"}},
        {" JS\t", {"nextjs", "node"}},
        {"react", {"node", "nextjs"}},
        {"py", {"python", "jupyter", "jetbrains", "django"}},
        {"c#", {"visualstudio", "dotnet"}},
        {"apple", {"macos", "xcode"}},
        {"game", {"unity", "unreal", "godot"}},
        {"ruby on", {"rails"}},
        {"#", {"visualstudio", "dotnet"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(Gitignore::search(c.query)), c.ids) << '"' << c.query << '"';
    // A query of blanks filters nothing and returns the whole table in its own order.
    for (const char* everything : {"", " \t "})
        EXPECT_EQ(idsOf(Gitignore::search(everything)), idsOf(Gitignore::templates())) << '"' << everything << '"';
}

TEST(Gitignore, CombiningNothingKnownGivesNothing) {
    for (const std::vector<std::string>& ids :
         std::vector<std::vector<std::string>>{{}, {"nope"}, {"Python", "py", ""}}) {
        // Even with the header asked for, the output stays empty: a header isn't written when
        // there is no section to follow it.
        for (bool header : {false, true}) {
            EXPECT_EQ(Gitignore::combine(ids, true, header), GitignoreOutput{});
            EXPECT_EQ(Gitignore::combine(ids, false, header), GitignoreOutput{});
        }
    }
}

TEST(Gitignore, MacOSWithTheHeader) {
    const GitignoreOutput out = Gitignore::combine({"macos"}, true, true);
    // The Icon pattern really ends in two carriage returns, so the merge may trim blanks and tabs
    // from a line but not “\r”. The comments above the patterns are kept, and patternCount leaves
    // them out.
    EXPECT_EQ(out.text,
              "# Generated by Tinkerdesk \u2014 macOS\n"
              "# Based on github/gitignore (CC0-1.0)\n"
              "\n"
              "### macOS ###\n"
              "# General\n"
              ".DS_Store\n"
              ".AppleDouble\n"
              ".LSOverride\n"
              "# Icon must end with two \\r\n"
              "Icon\r\r\n"
              "# Thumbnails\n"
              "._*\n"
              "# Files that might appear in the root of a volume\n"
              ".DocumentRevisions-V100\n"
              ".fseventsd\n"
              ".Spotlight-V100\n"
              ".TemporaryItems\n"
              ".Trashes\n"
              ".VolumeIcon.icns\n"
              ".com.apple.timemachine.donotpresent\n"
              "# Directories potentially created on remote AFP share\n"
              ".AppleDB\n"
              ".AppleDesktop\n"
              "Network Trash Folder\n"
              "Temporary Items\n"
              ".apdisk\n");
    EXPECT_EQ(out.patternCount, 17);
    EXPECT_EQ(out.duplicatesRemoved, 0);
}

TEST(Gitignore, DedupeLeavesOutPatternsAnEarlierSectionHad) {
    // Counting the patterns from the bodies lets the templates grow without changing this test, as
    // long as linux and vim still share just one pattern.
    const std::size_t linux = patternsOf(Gitignore::templateFor("linux")->body).size();
    const std::size_t vim = patternsOf(Gitignore::templateFor("vim")->body).size();
    const std::size_t macos = patternsOf(Gitignore::templateFor("macos")->body).size();

    const GitignoreOutput deduped = Gitignore::combine({"linux", "vim"}, true, true);
    EXPECT_EQ(deduped.duplicatesRemoved, 1);
    EXPECT_EQ(deduped.patternCount, static_cast<int>(linux + vim - 1));
    // The line feeds on both sides make this count whole lines, not longer patterns that happen to
    // contain “*~”.
    EXPECT_EQ(occurrences(deduped.text, "\n*~\n"), 1u);
    const GitignoreOutput both = Gitignore::combine({"linux", "vim"}, false, true);
    EXPECT_EQ(both.duplicatesRemoved, 0);
    EXPECT_EQ(both.patternCount, static_cast<int>(linux + vim));
    EXPECT_EQ(occurrences(both.text, "\n*~\n"), 2u);

    // Choosing a template twice names it twice in the header, but the second section loses all its
    // patterns and vanishes together with its heading.
    const GitignoreOutput once = Gitignore::combine({"macos", "macos"}, true, true);
    EXPECT_TRUE(once.text.starts_with("# Generated by Tinkerdesk \u2014 macOS, macOS\n"));
    EXPECT_EQ(occurrences(once.text, "### macOS ###"), 1u);
    EXPECT_EQ(once.duplicatesRemoved, static_cast<int>(macos));
    std::string single = Gitignore::combine({"macos"}, true, true).text;
    // The first “macOS” in the text is the one in the header line, so replacing those five
    // characters must be the whole difference between the two outputs.
    EXPECT_EQ(once.text, single.replace(single.find("macOS"), 5, "macOS, macOS"));
    const GitignoreOutput twice = Gitignore::combine({"macos", "macos"}, false, true);
    EXPECT_EQ(occurrences(twice.text, "### macOS ###"), 2u);
    EXPECT_EQ(twice.patternCount, static_cast<int>(2 * macos));

    // The screen's default choice: Swift and Xcode share their user settings.
    const GitignoreOutput apple = Gitignore::combine({"macos", "swift", "xcode"}, true, true);
    EXPECT_EQ(apple.duplicatesRemoved, 1);
    EXPECT_EQ(occurrences(apple.text, "xcuserdata/"), 1u);
    // Repeated “!” lines aren't removed, as the fixtures below show, so a single match means that
    // just one of the three bodies holds it.
    EXPECT_EQ(occurrences(apple.text, "!default.pbxuser"), 1u);
}

TEST(Gitignore, WithoutTheHeaderSectionsAreSeparatedByOneBlankLine) {
    // An unknown id between two known ones is skipped and leaves no extra blank line.
    EXPECT_EQ(Gitignore::combine({"deno", "unknown", "zig"}, true, false).text,
              "# Deno cache\n/.deno/\n\n# Zig build\n.zig-cache/\nzig-out/\n");
    EXPECT_EQ(Gitignore::combine({"deno", "zig"}, true, true).text,
              "# Generated by Tinkerdesk \u2014 Deno, Zig\n# Based on github/gitignore (CC0-1.0)\n\n"
              "### Deno ###\n# Deno cache\n/.deno/\n\n### Zig ###\n# Zig build\n.zig-cache/\nzig-out/\n");

    const std::vector<std::string> all = idsOf(Gitignore::templates());
    for (bool dedupe : {false, true}) {
        const GitignoreOutput out = Gitignore::combine(all, dedupe, false);
        EXPECT_EQ(out.text.find("###"), std::string::npos);
        EXPECT_EQ(out.text.find("# Generated by Tinkerdesk"), std::string::npos);
        EXPECT_EQ(out.text.find("# Based on"), std::string::npos);
        EXPECT_EQ(out.text.find("\n\n\n"), std::string::npos);
        const std::vector<std::string> lines = split(out.text, '\n');
        // split gives an empty last piece when the text ends in a line feed.
        ASSERT_EQ(lines.back(), "") << "one final line feed";
        // The plain text has no headings to count, so the sections are counted in a second run
        // that writes them.
        const std::size_t sections = occurrences(Gitignore::combine(all, dedupe, true).text, "\n### ");
        // The blank lines must be exactly the gaps between sections: two sections have one. The
        // last piece is left out of the count because it comes from the final line feed and isn't
        // a blank line.
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end() - 1, "")), sections - 1);
        // With duplicates removed a section can lose every pattern and disappear, so the count is
        // compared with the whole table only when they are kept.
        if (!dedupe) {
            EXPECT_EQ(sections, all.size());
        }
        for (const std::string& line : lines)
            EXPECT_TRUE(line.empty() || (line.front() != ' ' && line.back() != ' ' && line.back() != '\t')) << line;
    }
}

TEST(Gitignore, CommentsAtTheEndOfABodyAreDropped) {
    // Both bodies end in commented-out patterns.
    const GitignoreOutput python = Gitignore::combine({"python"}, false, false);
    // A comment is written together with the pattern after it. The closing comments have none, so
    // the last pattern ends the text.
    EXPECT_TRUE(python.text.ends_with("\n.ruff_cache/\n"));
    EXPECT_EQ(python.text.find("#.idea/"), std::string::npos);
    EXPECT_TRUE(Gitignore::combine({"ruby"}, false, false).text.ends_with("\n/lib/bundler/man/\n"));
}

TEST(Gitignore, LinesAreTrimmedAndCommentsWaitForAPattern) {
    // The second body loses its “*.log”, but “# logs again” stays and moves on to the next pattern
    // written. Its “!keep.log” is kept although the first body has it: in gitignore the last
    // matching pattern decides, so a repeated negation can still matter. The third body has
    // nothing new and the fourth has no pattern, so neither gets a section.
    const std::vector<GitignoreTemplate> chosen{
        fixture("first", "# logs\n*.log\n!keep.log"),
        fixture("second", "   \n\t\n# logs again\n  *.log\t\n!keep.log\n\n\\#hash\n# trailing"),
        fixture("third", "# nothing new\n*.log"),
        fixture("fourth", "# only a comment"),
    };
    const GitignoreOutput deduped = Gitignore::combineTemplates(chosen, true, false);
    EXPECT_EQ(deduped.text, "# logs\n*.log\n!keep.log\n\n# logs again\n!keep.log\n\\#hash\n");
    EXPECT_EQ(deduped.duplicatesRemoved, 2);
    // Two patterns come from the first body and two from the second, “!keep.log” and “\#hash”. The
    // two removed are the later copies of “*.log”.
    EXPECT_EQ(deduped.patternCount, 4);

    // The header names all four templates, even the fourth, which has no section. With duplicates
    // kept, the patterns add up to 2 + 3 + 1 = 6.
    const GitignoreOutput kept = Gitignore::combineTemplates(chosen, false, true);
    EXPECT_EQ(kept.text,
              "# Generated by Tinkerdesk \u2014 Fixture first, Fixture second, Fixture third, Fixture fourth\n"
              "# Based on github/gitignore (CC0-1.0)\n\n"
              "### Fixture first ###\n# logs\n*.log\n!keep.log\n\n"
              "### Fixture second ###\n# logs again\n*.log\n!keep.log\n\\#hash\n\n"
              "### Fixture third ###\n# nothing new\n*.log\n");
    EXPECT_EQ(kept.duplicatesRemoved, 0);
    EXPECT_EQ(kept.patternCount, 6);
}

TEST(Gitignore, EveryPatternIsWrittenOrCountedAsRemoved) {
    const std::vector<std::string> all = idsOf(Gitignore::templates());
    std::size_t total = 0;
    for (const GitignoreTemplate& t : Gitignore::templates()) total += patternsOf(t.body).size();
    const GitignoreOutput out = Gitignore::combine(all, true, true);
    // Each pattern in the table must end up in one of the two counts, so the merge can't lose a
    // line unnoticed.
    EXPECT_EQ(static_cast<std::size_t>(out.patternCount + out.duplicatesRemoved), total);
    EXPECT_GT(out.duplicatesRemoved, 0);
    std::set<std::string> written;
    // Negations are skipped here because they may be written more than once; any other pattern may
    // appear a single time in the whole text.
    for (const std::string& line : split(out.text, '\n'))
        if (!line.empty() && line.front() != '#' && line.front() != '!') {
            EXPECT_TRUE(written.insert(line).second) << "written twice: " << line;
        }
    EXPECT_EQ(Gitignore::combine(all, false, true).patternCount, static_cast<int>(total));
}

}  // namespace
}  // namespace tinkerdesk
