/*
 * Checks the transform catalog as one table seen through many lookups. allTransforms gives the
 * declaration order, and the tests hold the identifiers, titles, groups, tools and argument
 * details against it, both for chosen rows and across the whole list. Several totals depend on
 * each other: the catalog size, the sum of the group sizes, and the split into transforms with and
 * without an argument. A new transform therefore means changes in more than one test.
 */
#include "TinkerdeskKit/Transforms/TransformID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

TEST(TransformID, DeclarationOrderAndIdentifiers) {
    const std::span<const TransformID> all = allTransforms();
    // The size is checked before the list is indexed, and ASSERT stops the test on a mismatch
    // because the lookups below count from both ends.
    ASSERT_EQ(all.size(), 94u);
    const std::vector<std::string_view> first = {"jsonPretty", "jsonMinify", "jsonSortKeys", "jsonPath"};
    const std::vector<std::string_view> last = {"punycodeDecode", "jq", "script"};
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(rawValue(all[i]), first[i]);
    // Counts back from the end: with 94 transforms and three names, the indexes are 91, 92 and 93.
    for (std::size_t i = 0; i < last.size(); ++i) EXPECT_EQ(rawValue(all[all.size() - last.size() + i]), last[i]);

    std::set<std::string_view> identifiers;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string_view identifier = rawValue(all[i]);
        SCOPED_TRACE(std::string(identifier));
        // Index and identifier must both lead back to the same transform. insert reports false for
        // a text already in the set, so two transforms sharing an identifier fail here.
        EXPECT_EQ(catalogIndex(all[i]), i);
        EXPECT_EQ(transformFromRawValue(identifier), all[i]);
        EXPECT_TRUE(identifiers.insert(identifier).second);
        EXPECT_FALSE(title(all[i]).empty());
    }
}

// Nothing is trimmed or folded before the comparison: another case, a space on either side, or a
// title finds nothing. The last row has an explicit length of 4 to keep the zero byte in the view;
// a lookup that treated it as a C string would wrongly find md5.
TEST(TransformID, RawValueLookupIsExact) {
    const struct {
        std::string_view text;
        std::optional<TransformID> transform;
    } cases[] = {
        {"jsonPretty", TransformID::jsonPretty},
        {"base64URLEncode", TransformID::base64URLEncode},
        {"jq", TransformID::jq},
        {"JSONPretty", std::nullopt},
        {" jsonPretty", std::nullopt},
        {"jsonPretty ", std::nullopt},
        {"", std::nullopt},
        {"Format JSON", std::nullopt},  // a title is no identifier
        {"sha3", std::nullopt},
        {std::string_view("md5\0", 4), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(transformFromRawValue(c.text), c.transform);
    }
}

TEST(TransformID, GroupsInFirstOccurrenceOrder) {
    const std::vector<std::string_view> expected = {"JSON & Data", "Encode & Decode", "Hash",          "Case", "Lines",
                                                    "Format Code", "Convert",         "Find & Replace", "Text", "Scripts"};
    const std::span<const std::string_view> groups = transformGroups();
    EXPECT_EQ(std::vector<std::string_view>(groups.begin(), groups.end()), expected);
    // The comparison above fixes the list of groups; this loop makes sure that no transform
    // belongs to a group outside it.
    for (const TransformID transform : allTransforms())
        EXPECT_NE(std::find(expected.begin(), expected.end(), group(transform)), expected.end()) << rawValue(transform);
}

TEST(TransformID, GroupMenusHoldTheirMembersInDeclarationOrder) {
    // Turns a menu into identifiers, so a mismatch prints readable names.
    const auto names = [](std::span<const TransformID> list) {
        std::vector<std::string_view> out;
        for (const TransformID t : list) out.push_back(rawValue(t));
        return out;
    };
    EXPECT_EQ(names(transforms("Lines")),
              (std::vector<std::string_view>{"sortLines", "sortLinesDescending", "dedupeLines", "reverseLines",
                                             "trimLines", "removeEmptyLines", "numberLines", "prefixLines",
                                             "linesNotInList", "linesInList"}));
    EXPECT_EQ(names(transforms("Hash")), (std::vector<std::string_view>{"md5", "sha1", "sha256", "sha512"}));
    EXPECT_EQ(names(transforms("Scripts")), (std::vector<std::string_view>{"script"}));
    // This group is not one unbroken run of the catalog: ten at the start, ten converters further
    // on and jq near the end make 21. A menu taken as a single slice would come out wrong.
    const std::vector<std::string_view> json = names(transforms("JSON & Data"));
    EXPECT_EQ(json.size(), 21u);  // 0-9, the converters 76-85 and jq
    EXPECT_EQ(json.back(), "jq");
    // An unknown group is no error; it just has no members.
    EXPECT_TRUE(transforms("Nope").empty());

    // A transform missing from its menu, or listed in two, would move the sum away from the size
    // of the catalog.
    std::size_t total = 0;
    for (const std::string_view g : transformGroups()) total += transforms(g).size();
    EXPECT_EQ(total, 94u);
}

// The rows whose metadata differs from the plain "no argument" transform.
TEST(TransformID, ArgumentMetadata) {
    // A missing label and an empty default mean different things. replaceText has "" as its
    // default and still cannot run without an argument, so the default must not be used to tell
    // whether one is needed.
    const struct {
        TransformID transform;
        std::optional<std::string_view> label;
        std::optional<std::string_view> label2;
        std::string_view defaultArgument;
        Tool tool;
    } rows[] = {
        {TransformID::jsonPath, "Expression", std::nullopt, "$..id", Tool::jsonPath},
        {TransformID::regexReplace, "Pattern", "Template ($1)", R"((\w+)@(\w+))", Tool::regex},
        {TransformID::regexExtract, "Pattern", std::nullopt, R"(\b\d+\b)", Tool::regex},
        {TransformID::replaceText, "Find", "Replace with", "", Tool::regex},
        {TransformID::prefixLines, "Prefix", std::nullopt, "- ", Tool::lines},
        {TransformID::regexList, "Pattern", "Template ($0)", R"((\w+)=(\w+))", Tool::regex},
        {TransformID::linesNotInList, "Other list (one per line, or a, b, c)", std::nullopt, "", Tool::listCompare},
        {TransformID::linesInList, "Other list (one per line, or a, b, c)", std::nullopt, "", Tool::listCompare},
        {TransformID::jq, "Filter", "Options (-r, -c, -S)", ".[]", Tool::json},
        {TransformID::script, "Script name", std::nullopt, "", Tool::scripts},
    };
    // Filled from the rows as they are checked, so the second loop can tell which transforms are
    // left and hold them to the plain values.
    std::set<TransformID> withArgument;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(rawValue(row.transform)));
        EXPECT_EQ(argumentLabel(row.transform), row.label);
        EXPECT_EQ(argument2Label(row.transform), row.label2);
        EXPECT_EQ(defaultArgument(row.transform), row.defaultArgument);
        EXPECT_EQ(tool(row.transform), row.tool);
        EXPECT_FALSE(runsWithoutArgument(row.transform));
        withArgument.insert(row.transform);
    }
    std::size_t withoutArgument = 0;
    for (const TransformID transform : allTransforms()) {
        if (withArgument.contains(transform)) continue;
        SCOPED_TRACE(std::string(rawValue(transform)));
        EXPECT_EQ(argumentLabel(transform), std::nullopt);
        EXPECT_EQ(argument2Label(transform), std::nullopt);
        EXPECT_EQ(defaultArgument(transform), "");
        EXPECT_TRUE(runsWithoutArgument(transform));
        ++withoutArgument;
    }
    // 94 in the catalog less the ten rows above. The count also shows that the loop did not skip
    // more than those rows.
    EXPECT_EQ(withoutArgument, 84u);
}

// Comparing whole sets works both ways: a flag missing from a listed transform fails, and so does
// one set on a transform that is not listed. Taking an argument is not enough for
// insertsArgumentText: jsonPath and regexExtract have one and are absent from the set.
TEST(TransformID, FlagsHoldForExactlyTheirTransforms) {
    std::set<TransformID> secrets;
    std::set<TransformID> inserts;
    for (const TransformID transform : allTransforms()) {
        if (handlesSecrets(transform)) secrets.insert(transform);
        if (insertsArgumentText(transform)) inserts.insert(transform);
    }
    EXPECT_EQ(secrets, (std::set<TransformID>{TransformID::jwtPayload, TransformID::jwtHeader}));
    EXPECT_EQ(inserts, (std::set<TransformID>{TransformID::regexReplace, TransformID::replaceText,
                                              TransformID::prefixLines, TransformID::jq, TransformID::script}));
}

// Rows picked from across the catalog, with at least one from each group. Group and tool are
// separate facts: jsonToYAML sits in the "JSON & Data" menu but belongs to Tool::yaml, and
// removeInvisibles is listed under "Convert" but belongs to Tool::stringInspector. Neither can be
// worked out from the other.
TEST(TransformID, SampleRows) {
    const struct {
        TransformID transform;
        std::string_view rawValue;
        std::string_view title;
        std::string_view group;
        Tool tool;
    } rows[] = {
        {TransformID::jsonPretty, "jsonPretty", "Format JSON", "JSON & Data", Tool::json},
        {TransformID::jsonToYAML, "jsonToYAML", "JSON → YAML", "JSON & Data", Tool::yaml},
        {TransformID::escapeUnicode, "escapeUnicode", R"(Escape to \uXXXX)", "Encode & Decode", Tool::escape},
        {TransformID::sha1, "sha1", "SHA-1", "Hash", Tool::hash},
        {TransformID::snake, "snake", "snake_case", "Case", Tool::textCase},
        {TransformID::sortLinesDescending, "sortLinesDescending", "Sort Lines Z→A", "Lines", Tool::lines},
        {TransformID::htmlBeautify, "htmlBeautify", "Beautify HTML", "Format Code", Tool::web},
        {TransformID::removeInvisibles, "removeInvisibles", "Remove Invisible Characters", "Convert",
         Tool::stringInspector},
        {TransformID::replaceText, "replaceText", "Find & Replace", "Find & Replace", Tool::regex},
        {TransformID::unwrapText, "unwrapText", "Unwrap Paragraphs", "Text", Tool::textWrap},
        {TransformID::textToMorse, "textToMorse", "Text → Morse", "Encode & Decode", Tool::morse},
        {TransformID::phpUnserialize, "phpUnserialize", "PHP Unserialize", "JSON & Data", Tool::phpSerialize},
        {TransformID::base58Encode, "base58Encode", "Base58 Encode", "Encode & Decode", Tool::baseN},
        {TransformID::punycodeEncode, "punycodeEncode", "Domain → Punycode", "Encode & Decode", Tool::punycode},
        {TransformID::jq, "jq", "jq Filter", "JSON & Data", Tool::json},
        {TransformID::script, "script", "User Script", "Scripts", Tool::scripts},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.rawValue));
        EXPECT_EQ(rawValue(row.transform), row.rawValue);
        EXPECT_EQ(title(row.transform), row.title);
        EXPECT_EQ(group(row.transform), row.group);
        EXPECT_EQ(tool(row.transform), row.tool);
    }
}

}  // namespace
}  // namespace tinkerdesk
